/*
 * Shows the About window. The constructor fills the caption, banner and version labels. Surface
 * describes the form to the platform's forms service as one read-only multi-line text field plus a
 * web button and an OK button bound to member handlers. ShowWindow sets Visible for as long as the
 * modal show runs. The build stops unless VANTIX_VERSION is defined.
 */
#include "shell/editor_commands/form_about.h"

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/shell.h"

#ifndef VANTIX_VERSION
#error "VANTIX_VERSION comes from the build"
#endif

namespace vantix::shell {

namespace {

constexpr long kAboutCaption = 250;
constexpr long kVersionLabel = 251;
constexpr const char* kBanner = "Vantix: a productivity add-in for the VBA code editor";

}  // namespace

FormAbout::FormAbout(platform::Platform& objPlatform, const localization::Texts& texts, std::string sTitle)
    : m_objPlatform(objPlatform), m_texts(texts), m_sTitle(std::move(sTitle)) {
    Caption = localization::sControlNameOf(kAboutCaption);
    LabelBanner = kBanner;
    LabelVersion = sVersionText(texts);
}

std::string FormAbout::sVersionText(const localization::Texts& texts) {
    // The version is padded to three parts: "2.1" becomes "2.1.0", "3" becomes "3.0.0", and
    // "1.2.3" is left unchanged.
    std::string version = VANTIX_VERSION;
    // major.minor.revision, whatever the build's version leaves out being 0
    int dots = 0;
    for (char c : version) dots += c == '.';
    for (; dots < 2; ++dots) version += ".0";
    // The loaded label text and the version are joined by one space.
    return texts.sLoadString(kVersionLabel) + " " + version;
}

void FormAbout::ShowWindow() {
    // surface.open reads Visible, so the shown window follows this flag. Without a forms service
    // nothing is shown, and Visible drops back to false at once.
    Visible = true;
    platform::FormSurface surface = Surface();
    if (m_objPlatform.forms) m_objPlatform.forms->Show(surface, platform::Modality::Modal);
    Visible = false;
}

void FormAbout::LabelWeb_Click() {
    if (!m_objPlatform.shell) return;
    platform::ShellResult result = m_objPlatform.shell->OpenWithDefaultProgram(LabelWeb, false);
    // A successful open, or no UI to report through, ends here silently. Otherwise the error
    // message takes the link as its argument, with the shell's description added in parentheses.
    if (result.bSucceeded() || !m_objPlatform.ui) return;
    std::string message = m_texts.sLoadString(localization::message::ErrorOpeningFile, {LabelWeb});
    m_objPlatform.ui->MsgBox(message + " (" + result.description + ")", platform::vbCritical, m_sTitle);
}

platform::FormSurface FormAbout::Surface() {
    platform::FormSurface surface;
    surface.form = kFormName;
    surface.caption = Caption;
    surface.width = 6000;
    surface.height = 3000;
    platform::FormField banner{"LabelBanner", "", platform::FieldKind::TextBox};
    // The banner shows three lines: the banner text, the version, and the link.
    banner.text = [this] { return LabelBanner + "\r\n" + LabelVersion + "\r\n" + LabelWeb; };
    // Edits to the banner field are discarded, so its text always comes from the labels.
    banner.setText = [](const std::string&) {};
    banner.multiLine = true;
    banner.enabled = [] { return true; };
    surface.fields.push_back(std::move(banner));
    platform::FormButton web{"LabelWeb", LabelWeb, false, false};
    // Clicking the link runs LabelWeb_Click, which opens it with the default program.
    web.click = [this] { LabelWeb_Click(); };
    web.enabled = [] { return true; };
    platform::FormButton ok{localization::sControlNameOf(localization::message::OK),
                            m_texts.sLoadString(localization::message::OK), true, true};
    ok.click = [this] { CommandOK_Click(); };
    ok.enabled = [] { return true; };
    surface.buttons.push_back(std::move(web));
    surface.buttons.push_back(std::move(ok));
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::shell
