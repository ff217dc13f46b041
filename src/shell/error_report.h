#pragma once
// The error report: the dialog that names an unexpected failure, its procedure and statement, and
// lets the user copy the text. FormError is the dialog's model; a form runner shows it modally
// (the desktop editor draws it, tests and the command line drive it) and returns when it closes.

#include <functional>
#include <memory>
#include <string>

#include "localization/texts.h"
#include "platform/platform.h"

namespace vantix::shell {

// The report text: the fixed introduction, a blank line and the four named lines, CR LF between.
std::string sBuildErrorReport(const localization::Texts& texts, const std::string& number,
                              const std::string& sDescription, const std::string& procedure, const std::string& sLine);

struct ControlRect {
    long Left = 0;
    long Top = 0;
    long Width = 0;
    long Height = 0;
    bool operator==(const ControlRect&) const = default;
};

class FormError {
public:
    static constexpr const char* kFormName = "FormError";
    // Designed size in twips: also the smallest size the dialog can be given.
    static constexpr long kDesignWidth = 7200;
    static constexpr long kDesignHeight = 4500;

    // sRegistryKey: the add-in's key in the per-user store, where the size persists.
    FormError(platform::Platform& objPlatform, const localization::Texts& texts, std::string sRegistryKey,
              std::string sTitle);

    // Loads the dialog with the text, lets objRunner show it, and closes it with OK when the
    // runner returns with the dialog still open.
    void ShowWindow(const std::string& messageError, const std::function<void(FormError&)>& objRunner);

    // Controls and what they show.
    std::string Caption;
    std::string TextErrorMessage;
    std::string CommandCopyCaption;
    std::string CommandOKCaption;
    ControlRect rectTextErrorMessage;
    ControlRect rectCommandCopy;
    ControlRect rectCommandOK;

    long Left = 0;
    long Top = 0;
    long Width = kDesignWidth;
    long Height = kDesignHeight;
    // Screen size in twips, for centring a dialog that takes a stored size.
    long ScreenWidth = 1920 * 15;
    long ScreenHeight = 1080 * 15;

    bool bIsOpen() const { return m_bOpen; }

    void CommandCopy_Click();
    void CommandOK_Click();
    // The dialog as front ends draw and scripts answer it; valid while the form lives.
    platform::FormSurface Surface();
    // The user drags the border: never below the designed size; the controls follow.
    void Resize(long lWidth, long lHeight);

private:
    void Form_Load();
    void Form_Unload();
    void ArrangeControls();

    platform::Platform& m_objPlatform;
    std::string m_sRegistryKey;
    bool m_bOpen = false;
};

// ShowErrorReport for one connection: knows the title, the registry key and how forms are shown.
class ErrorReporter {
public:
    using FormRunner = std::function<void(FormError&)>;

    ErrorReporter(platform::Platform& objPlatform, const localization::Texts& texts, FormRunner objRunner);

    void SetTitle(const std::string& sTitle) { m_sTitle = sTitle; }
    void SetRegistryKey(const std::string& sRegistryKey) { m_sRegistryKey = sRegistryKey; }

    // Shows the report modally; a failure inside the report is swallowed, never reported again.
    void ShowErrorReport(const std::string& number, const std::string& sDescription, const std::string& procedure,
                         const std::string& sLine);

private:
    platform::Platform& m_objPlatform;
    const localization::Texts& m_texts;
    FormRunner m_objRunner;
    std::string m_sTitle;
    std::string m_sRegistryKey;
};

}  // namespace vantix::shell
