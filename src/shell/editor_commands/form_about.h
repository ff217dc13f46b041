#pragma once
// The About window: the product's banner, its version as the build states it, and the product's
// address, which a click opens in the desktop's browser.

#include <string>

#include "localization/texts.h"
#include "platform/form_surface.h"
#include "platform/platform.h"

namespace vantix::shell {

class FormAbout {
public:
    static constexpr const char* kFormName = "FormAbout";
    static constexpr const char* kWebAddress = "https://vantix.dev/";

    FormAbout(platform::Platform& objPlatform, const localization::Texts& texts, std::string sTitle);

    void ShowWindow();
    platform::FormSurface Surface();

    // "Version 3.0.0": the version the build was made as.
    static std::string sVersionText(const localization::Texts& texts);
    // Opens the address; a failure shows message 905 with the address and its reason.
    void LabelWeb_Click();
    void CommandOK_Click() { Visible = false; }

    std::string Caption;
    std::string LabelBanner;
    std::string LabelVersion;
    std::string LabelWeb = kWebAddress;
    bool Visible = false;

private:
    platform::Platform& m_objPlatform;
    const localization::Texts& m_texts;
    std::string m_sTitle;
};

}  // namespace vantix::shell
