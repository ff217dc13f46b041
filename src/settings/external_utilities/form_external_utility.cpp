/*
 * Models the external-utility dialog. Load copies a utility into three text boxes and a check
 * flag. The handlers browse, validate and set Result, Cancelled and Visible, and Surface exposes
 * the same state to a front end through closures. The caller loads, shows the surface until
 * Visible turns false, then reads Result only when Cancelled is false. The closures capture this
 * and the boxes' addresses, so a surface must not outlive its form.
 */
#include "settings/external_utilities/form_external_utility.h"

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_trim.h"

namespace vantix::settings {

namespace text = localization::message;

FormExternalUtility::FormExternalUtility(platform::UserInterface* ui, const localization::Texts& texts,
                                         std::string sAddInTitle, std::function<void(long)> showHelp,
                                         std::function<std::string(const std::string&)> readDescription)
    : Caption(texts.sLoadString(text::ExternalUtilityCaption)),
      LabelDescription(texts.sLoadString(text::DescriptionLabel) + ":"),
      LabelCommand(texts.sLoadString(text::CommandLabel) + ":"),
      LabelParameters(texts.sLoadString(text::ParametersLabel) + ":"),
      CheckMaximizedCaption(texts.sLoadString(text::OpenInMaximizedWindow)),
      CommandOKCaption(texts.sLoadString(text::OK)),
      CommandCancelCaption(texts.sLoadString(text::Cancel)),
      CommandHelpCaption(texts.sLoadString(text::Help)),
      m_ui(ui),
      m_texts(&texts),
      m_sAddInTitle(std::move(sAddInTitle)),
      m_showHelp(std::move(showHelp)),
      m_readDescription(std::move(readDescription)) {}

void FormExternalUtility::Load(const ExternalUtility& utility, bool bReadOnly) {
    TextDescription.Text = utility.Description;
    TextCommand.Text = utility.Command;
    TextParameters.Text = utility.Parameters;
    CheckMaximized = utility.Maximized;
    ReadOnly = bReadOnly;
    // Only the text boxes carry an Enabled flag. The check box and the buttons report disabled
    // through Surface, which reads ReadOnly.
    for (UtilityTextBox* box : {&TextDescription, &TextCommand, &TextParameters}) box->Enabled = !bReadOnly;
}

void FormExternalUtility::CommandBrowse_Click() {
    // The handler checks ReadOnly itself as well, so a direct call in read-only mode changes
    // nothing.
    if (ReadOnly || !m_ui) return;
    platform::FileDialogRequest request;
    // The folder of the current command, if it has one, becomes the starting folder, with either
    // slash accepted. For example, C:\Tools\x.exe starts the dialog in C:\Tools.
    const std::size_t slash = TextCommand.Text.find_last_of("\\/");
    if (slash != std::string::npos) request.initialFolder = TextCommand.Text.substr(0, slash);
    // The filter alternates label and pattern separated by '|', listing executables first and then
    // all files.
    request.filter = m_texts->sLoadString(text::EXEFilesFilter) + "|*.exe|" +
                     m_texts->sLoadString(text::AllFilesFilter) + " (*.*)|*.*";
    const std::optional<std::string> chosen = m_ui->GetOpenFileName(request);
    if (!chosen) return;
    TextCommand.Text = *chosen;
    // Without a reader the description is cleared, and the chosen program replaces whatever was
    // typed.
    const std::string description = m_readDescription ? m_readDescription(*chosen) : std::string();
    TextDescription.Text = description;
    // A found description is selected so that typing overwrites it, and the focus moves to it
    // either way.
    TextDescription.SelectAll = !description.empty();
    Focus = "TextDescription";
}

void FormExternalUtility::CommandOK_Click() {
    if (ReadOnly) return;
    // Description and command are required, checked in that order. The first one that is blank or
    // only spaces stops OK with a message and takes the focus.
    const std::pair<const UtilityTextBox*, long> required[] = {{&TextDescription, text::DescriptionLabel},
                                                               {&TextCommand, text::CommandLabel}};
    for (const auto& [box, label] : required) {
        if (!platform::Trim(box->Text).empty()) continue;
        if (m_ui)
            m_ui->MsgBox(m_texts->sLoadString(text::FieldRequired, {m_texts->sLoadPlainString(label)}),
                         platform::vbExclamation, m_sAddInTitle);
        Focus = box == &TextDescription ? "TextDescription" : "TextCommand";
        return;
    }
    // The texts are stored untrimmed, since the trim only decides whether a field is empty.
    Result = {TextDescription.Text, TextCommand.Text, TextParameters.Text, CheckMaximized};
    Cancelled = false;
    // Clearing Cancelled marks Result as valid, and clearing Visible ends the surface's open
    // state.
    Visible = false;
}

void FormExternalUtility::CommandCancel_Click() {
    // Cancelled starts out true, so a form hidden without OK reads as cancelled anyway.
    Cancelled = true;
    Visible = false;
}

void FormExternalUtility::CommandHelp_Click() {
    // Help does nothing in read-only mode, matching the enabled state the surface reports for the
    // button.
    if (!ReadOnly && m_showHelp) m_showHelp(kHelpTopic);
}

platform::FormSurface FormExternalUtility::Surface() {
    using platform::FieldKind;
    platform::FormSurface surface;
    surface.form = "FormExternalUtility";
    surface.caption = Caption;
    surface.width = kWidth;
    surface.height = kHeight;
    // Each text box is paired with its message id, which gives the control name, and with its
    // label text.
    const std::pair<UtilityTextBox*, std::pair<long, std::string*>> boxes[] = {
        {&TextDescription, {text::DescriptionLabel, &LabelDescription}},
        {&TextCommand, {text::CommandLabel, &LabelCommand}},
        {&TextParameters, {text::ParametersLabel, &LabelParameters}}};
    for (const auto& [box, label] : boxes) {
        platform::FormField field{localization::sControlNameOf(label.first), *label.second, FieldKind::TextBox};
        // Each closure keeps the box's address and reads or writes it at call time, not when the
        // surface is built.
        field.text = [box = box] { return box->Text; };
        field.setText = [box = box](const std::string& value) {
            box->Text = value;
            // A text set through the surface clears the whole-text selection that browsing may
            // have set.
            box->SelectAll = false;
        };
        field.enabled = [box = box] { return box->Enabled; };
        surface.fields.push_back(std::move(field));
    }
    platform::FormField maximized{localization::sControlNameOf(text::OpenInMaximizedWindow), CheckMaximizedCaption,
                                  FieldKind::CheckBox};
    maximized.value = [this] { return CheckMaximized; };
    maximized.setValue = [this](bool value) {
        // The check box refuses changes while read-only, whereas the text boxes report their own
        // Enabled flag.
        if (!ReadOnly) CheckMaximized = value;
    };
    maximized.enabled = [this] { return !ReadOnly; };
    surface.fields.push_back(std::move(maximized));

    platform::FormButton browse{"CommandBrowse", "...", false, false};
    browse.click = [this] { CommandBrowse_Click(); };
    browse.enabled = [this] { return !ReadOnly; };
    surface.buttons.push_back(std::move(browse));
    platform::FormButton ok{localization::sControlNameOf(text::OK), CommandOKCaption, true, false};
    ok.click = [this] { CommandOK_Click(); };
    ok.enabled = [this] { return !ReadOnly; };
    surface.buttons.push_back(std::move(ok));
    platform::FormButton cancel{localization::sControlNameOf(text::Cancel), CommandCancelCaption, false, true};
    cancel.click = [this] { CommandCancel_Click(); };
    // Cancel is the one button left enabled when the form is read-only.
    cancel.enabled = [] { return true; };
    surface.buttons.push_back(std::move(cancel));
    platform::FormButton help{localization::sControlNameOf(text::Help), CommandHelpCaption, false, false};
    help.click = [this] { CommandHelp_Click(); };
    help.enabled = [this] { return !ReadOnly; };
    surface.buttons.push_back(std::move(help));
    // This reports Visible, which OK and Cancel clear.
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::settings
