#pragma once
// FormFindReplace: the multi-line dialog in which the results window's replacement text is edited.
// A model: a front end renders it through FormFindReplaceView, in a fixed-pitch font, resizable
// but never below its designed size, centred with the size it had when last closed.

#include <string>

#include "localization/texts.h"
#include "platform/form_surface.h"

namespace vantix::results {

class FormFindReplace;

class FormFindReplaceView {
public:
    virtual ~FormFindReplaceView() = default;
    // Runs the form modally; it ends with CommandOK_Click or CommandCancel_Click.
    virtual void ShowModal(FormFindReplace& form) = 0;
};

class FormFindReplace {
public:
    // Designed size in twips, the smallest the form may take.
    static constexpr long kMinWidth = 4800;
    static constexpr long kMinHeight = 3600;

    explicit FormFindReplace(const localization::Texts& texts);

    // Shows sText for editing; returns true when cancelled, else the edited text in r_sText.
    bool ShowWindow(FormFindReplaceView& objView, const std::string& sText, std::string& r_sText);

    void CommandOK_Click();
    void CommandCancel_Click();
    // The form as front ends draw it; valid while the form lives.
    platform::FormSurface Surface();
    bool IsOpen() const { return m_bOpen; }
    // The user resized the form; sizes below the designed one are raised to it.
    void Form_Resize(long lWidth, long lHeight);

    const std::string& Caption() const { return m_sCaption; }
    const std::string& CommandOKCaption() const { return m_sCommandOKCaption; }
    const std::string& CommandCancelCaption() const { return m_sCommandCancelCaption; }
    std::string TextReplace;
    long Width() const { return m_lWidth; }
    long Height() const { return m_lHeight; }

private:
    const localization::Texts& m_texts;
    std::string m_sCaption;
    std::string m_sCommandOKCaption;
    std::string m_sCommandCancelCaption;
    long m_lWidth = kMinWidth;
    long m_lHeight = kMinHeight;
    bool m_bCancelled = true;
    bool m_bOpen = false;
};

// Shows the form through a form host, modally.
class HostedFindReplaceView : public FormFindReplaceView {
public:
    explicit HostedFindReplaceView(platform::FormHost& host) : host(host) {}
    void ShowModal(FormFindReplace& form) override;

private:
    platform::FormHost& host;
};

}  // namespace vantix::results
