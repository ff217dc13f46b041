/*
 * Builds the error report text and runs the FormError dialog model. For each report, ErrorReporter
 * creates a new FormError and calls ShowWindow. ShowWindow loads the stored size, sets the text,
 * lets the runner show the dialog, and closes it through OK if it is still open, so the size is
 * saved on every path where the runner returns. Surface exposes the model to a front end through
 * lambdas bound to this. Every size change goes through ArrangeControls, which recomputes the
 * control rectangles.
 */
#include "shell/error_report.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "localization/message_ids.h"

namespace vantix::shell {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr long kCopyCaptionID = 587;
constexpr long kOKCaptionID = 275;

// Layout in twips.
constexpr long kMargin = 120;
constexpr long kIconSize = 480;
constexpr long kButtonWidth = 1215;
constexpr long kButtonHeight = 375;
constexpr long kStatusBarHeight = 285;

}  // namespace

std::string sBuildErrorReport(const localization::Texts& texts, const std::string& number,
                              const std::string& sDescription, const std::string& procedure, const std::string& sLine) {
    // The last line has no trailing CR LF.
    std::string sText = texts.sLoadString(localization::message::ErrorReportIntroduction);
    sText += kCrLf;
    sText += kCrLf;
    sText += "Err.Number: " + number + kCrLf;
    sText += "Err.Description: " + sDescription + kCrLf;
    sText += "Procedure: " + procedure + kCrLf;
    sText += "Line: " + sLine;
    return sText;
}

FormError::FormError(platform::Platform& objPlatform, const localization::Texts& texts, std::string sRegistryKey,
                     std::string sTitle)
    : Caption(std::move(sTitle)), m_objPlatform(objPlatform), m_sRegistryKey(std::move(sRegistryKey)) {
    CommandCopyCaption = texts.sLoadString(kCopyCaptionID);
    CommandOKCaption = texts.sLoadString(kOKCaptionID);
    ArrangeControls();
}

// Form_Load must run first: it marks the dialog open and may replace the size before the runner
// sees it.
void FormError::ShowWindow(const std::string& messageError, const std::function<void(FormError&)>& objRunner) {
    Form_Load();
    TextErrorMessage = messageError;
    if (objRunner) objRunner(*this);
    // When the runner has already closed the dialog with OK, m_bOpen is false and the size is not
    // written a second time.
    if (m_bOpen) CommandOK_Click();
}

platform::FormSurface FormError::Surface() {
    platform::FormSurface surface;
    surface.form = kFormName;
    surface.caption = Caption;
    surface.width = Width;
    surface.height = Height;
    surface.minimumWidth = kDesignWidth;
    surface.minimumHeight = kDesignHeight;
    platform::FormField text("TextErrorMessage", "", platform::FieldKind::TextBox);
    text.multiLine = true;
    text.text = [this] { return TextErrorMessage; };
    // The report is read-only: what the user types there changes nothing.
    text.setText = [](const std::string&) {};
    text.enabled = [] { return true; };
    surface.fields.push_back(std::move(text));
    platform::FormButton copy(localization::sControlNameOf(kCopyCaptionID), CommandCopyCaption, false, false);
    copy.click = [this] { CommandCopy_Click(); };
    platform::FormButton ok(localization::sControlNameOf(kOKCaptionID), CommandOKCaption, true, true);
    ok.click = [this] { CommandOK_Click(); };
    for (platform::FormButton* button : {&copy, &ok}) {
        button->enabled = [] { return true; };
        surface.buttons.push_back(std::move(*button));
    }
    surface.open = [this] { return m_bOpen; };
    surface.resize = [this](long width, long height) { Resize(width, height); };
    return surface;
}

void FormError::Form_Load() {
    m_bOpen = true;
    if (!m_objPlatform.store) return;
    // A missing value reads as 0, and either value being 0 keeps the designed size and position.
    const long lWidth = m_objPlatform.store->GetDWord(m_sRegistryKey, std::string(kFormName) + "Width").value_or(0);
    const long lHeight = m_objPlatform.store->GetDWord(m_sRegistryKey, std::string(kFormName) + "Height").value_or(0);
    if (lWidth == 0 || lHeight == 0) return;
    // A stored size smaller than the design is raised to it. The dialog is then centred; for
    // example, Width 9000 on a screen 28800 wide gives Left 9900.
    Width = std::max(lWidth, kDesignWidth);
    Height = std::max(lHeight, kDesignHeight);
    Left = (ScreenWidth - Width) / 2;
    Top = (ScreenHeight - Height) / 2;
    ArrangeControls();
}

// Only the size is stored, not Left or Top, and it is written even when it has not changed.
void FormError::Form_Unload() {
    m_bOpen = false;
    if (!m_objPlatform.store) return;
    m_objPlatform.store->SetDWord(m_sRegistryKey, std::string(kFormName) + "Width", static_cast<std::int32_t>(Width));
    m_objPlatform.store->SetDWord(m_sRegistryKey, std::string(kFormName) + "Height", static_cast<std::int32_t>(Height));
}

void FormError::CommandCopy_Click() {
    if (!m_objPlatform.clipboard) return;
    try {
        // The text is set only after Clear reports success.
        if (m_objPlatform.clipboard->Clear()) {
            m_objPlatform.clipboard->Set(platform::clipboard_format::Text, TextErrorMessage);
        }
    } catch (const std::exception&) {
        // Copy is a convenience; the report stays on screen either way.
    }
}

void FormError::CommandOK_Click() {
    // The guard makes a second OK do nothing, so the size is stored once.
    if (m_bOpen) Form_Unload();
}

void FormError::Resize(long lWidth, long lHeight) {
    Width = std::max(lWidth, kDesignWidth);
    Height = std::max(lHeight, kDesignHeight);
    ArrangeControls();
}

void FormError::ArrangeControls() {
    // The layout runs upward from the bottom edge. At the designed 7200 by 4500, buttonTop is
    // 4500-285-120-375 = 3720, OK's Left is 5865 and Copy's Left is 4530. The text box then starts
    // at 720 and is 6360 wide and 3480 high.
    const long buttonTop = Height - kStatusBarHeight - kMargin - kButtonHeight;
    rectCommandOK = {Width - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight};
    rectCommandCopy = {rectCommandOK.Left - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight};
    const long textLeft = kMargin + kIconSize + kMargin;
    rectTextErrorMessage = {textLeft, kMargin, Width - textLeft - kMargin, buttonTop - kMargin - kMargin};
}

ErrorReporter::ErrorReporter(platform::Platform& objPlatform, const localization::Texts& texts, FormRunner objRunner)
    : m_objPlatform(objPlatform), m_texts(texts), m_objRunner(std::move(objRunner)) {}

void ErrorReporter::ShowErrorReport(const std::string& number, const std::string& sDescription,
                                    const std::string& procedure, const std::string& sLine) {
    try {
        // Each report gets a new form, so nothing carries over from an earlier report. The key and
        // title are whatever SetRegistryKey and SetTitle last gave.
        FormError objForm(m_objPlatform, m_texts, m_sRegistryKey, m_sTitle);
        objForm.ShowWindow(sBuildErrorReport(m_texts, number, sDescription, procedure, sLine), m_objRunner);
    } catch (const std::exception&) {
        // A report about a report would never end; the caller goes on with its own failure path.
    }
}

}  // namespace vantix::shell
