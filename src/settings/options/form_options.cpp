/*
 * Keeps the options dialog's control state as plain members and fills it from the current Settings
 * in Load. The click handlers edit that state, and on OK it is validated, turned into a new
 * Settings and handed to the store. Surface describes the same state to a platform form as fields
 * and buttons whose lambdas reach the members through this and through references, so the form
 * must outlive any surface it returns. Load must run before Surface, because it clears and refills
 * ToolbarRows, whose elements the toolbar check boxes capture by reference. m_current is only
 * read, and m_services supplies the dialogs, the help and what is applied after a save.
 */
#include "settings/options/form_options.h"

#include <algorithm>

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "platform/text_number.h"
#include "platform/text_trim.h"
#include "settings/reorderable_list/column_sorter.h"
#include "settings/reorderable_list/list_view_field.h"

namespace vantix::settings {

namespace text = localization::message;

namespace {

// VarType codes of the first ten type prefixes, in caption order.
constexpr int kTypePrefixVarTypes[] = {8, 2, 3, 7, 11, 12, 6, 5, 4, 17};

// Pairs a string id with the placeholder text inserted into a template; the id is loaded as the
// label shown in a variables list.
const std::pair<long, const char*> kVariables[] = {
    {166, "{PROJECT_NAME}"},
    {151, "{MODULE_NAME}"},
    {152, "{MODULE_TYPE}"},
    {157, "{AUTHOR}"},
    {158, "{DATE}"},
    {159, "{TIME}"},
    {155, "{PROCEDURE_NAME}"},
    {156, "{PROCEDURE_TYPE}"},
    {160, "{FUNCTION_RETURN_TYPE_NAME}"},
    {161, "{FUNCTION_RETURN_TYPE_PREFIX}"},
    {154, "{PROCEDURE_BODY}"},
};

// The variable list of a template editor: "{Tab}" and the labels of its variables, sorted.
std::vector<std::pair<std::string, std::string>> VariableList(const localization::Texts& texts,
                                                              std::initializer_list<long> labels) {
    // "{Tab}" inserts a tab character, and label ids with no entry in kVariables are skipped. The
    // sort is stable and by label, so "{Tab}" moves to wherever its label sorts and equal labels
    // keep the order given.
    std::vector<std::pair<std::string, std::string>> list = {{"{Tab}", "\t"}};
    for (long label : labels)
        for (const auto& [id, variable] : kVariables)
            if (id == label) list.push_back({texts.sLoadString(id), variable});
    // Sorted by bColumnTextLess, the same order the code template list uses.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return bColumnTextLess(a.first, b.first); });
    return list;
}

// A template line that, trimmed, is a section header: the settings file cannot hold it.
bool bHasBracketedLine(const std::string& sText) {
    // Checks each LF-separated line, including a last line with no line end. One trailing CR is
    // dropped before trimming, so "a\r\n [X] \r\nb" returns true. Empty text is a single empty
    // line and returns false.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = sText.find('\n', start);
        std::string_view line(sText.data() + start, (end == std::string::npos ? sText.size() : end) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = platform::Trim(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Searches on the stored code, not the caption, and gives -1 when the code is absent. Load raises
// -1 to 0, so a stored language of 7 selects the first entry, the regional-settings one.
long lIndexOf(const std::vector<std::pair<std::string, int>>& entries, int value) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].second == value) return static_cast<long>(i);
    return -1;
}

}  // namespace

// Needs a chosen variable and an enabled text box. The caret is clamped to the text's length
// before inserting and then moved past the insert. With Caret at 3, inserting "{DATE}" leaves it
// at 9, so a second insert follows the first.
void TemplateEditor::InsertVariable() {
    if (ListIndex < 0 || static_cast<std::size_t>(ListIndex) >= Variables.size() || !Text.Enabled) return;
    const std::string& insert = Variables[static_cast<std::size_t>(ListIndex)].second;
    Caret = std::min(Caret, Text.Text.size());
    Text.Text.insert(Caret, insert);
    Caret += insert.size();
}

// Indexed by tab position; a tab at or past kTabCount gives topic 1.
long FormOptions::lHelpTopic(std::size_t tab) {
    constexpr long kTopics[kTabCount] = {1, 2, 5, 4, 3, 8, 6, 9, 7};
    return tab < kTabCount ? kTopics[tab] : 1;
}

// When the services carry no texts, the utilities rows use the English texts.
FormOptions::FormOptions(std::shared_ptr<Settings> current, OptionsServices services)
    : ExternalUtilitiesRows(services.ui.get(), services.texts ? *services.texts : localization::Texts::English(),
                            services.sAddInTitle, services.editUtility),
      m_current(std::move(current)),
      m_services(std::move(services)) {
    // The Tab values index these captions here, in bValidate and in Surface, so the list must stay
    // in the tabs' order.
    TabCaptions = {S(text::GeneralTab),         S(text::NomenclatureTab), S(text::ErrorHandlerTab),
                   S(text::ProcedureHeaderTab), S(text::ModuleHeaderTab), S(text::ShortcutsTab),
                   S(text::CodeTemplatesTab),   S(text::ToolbarTab),      S(text::ExternalUtilitiesTab)};
    FrameUserName = S(text::UserNameFrame);
    FrameDateFormat = S(text::DateFormatFrame);
    FrameMiscellanea = S(text::MiscellaneaFrame);
    OptionWindowsUserNameCaption = S(text::UseWindowsUserName);
    OptionThisUserNameCaption = S(text::UseThisUserName) + ":";
    LabelDateFormat = S(text::UseThisDateFormat) + ":";
    LabelLanguage = S(text::LanguageLabel) + " (" + S(text::LanguageNeedsReload) + "):";
    LabelMaxCharacters = S(text::MaxCharactersPerLineLabel) + ":";
    LabelOpenXML = S(text::OpenXMLFileAfterCreationLabel) + ":";
    LabelXSLT = S(text::XSLTemplateLabel) + ":";
    CheckProcedureHeaderBelowDeclarationCaption = S(text::ProcedureHeaderBelowDeclarationCheck);
    CheckUniqueLineNumbersCaption = S(text::UseUniqueLineNumbersCheck);
    CheckKeepActiveWindowCaption = S(text::KeepActiveWindowOpenCheck);
    LabelIncrement = S(text::IncrementLabel) + ":";
    // Together with bValidateNumber these cap the fields at three and two digits. That allows 0 to
    // 999 characters per line and 0 to 99 for the increment.
    TextMaxCharacters.MaxLength = 3;
    TextIncrement.MaxLength = 2;
    // Each entry pairs the name shown with the language code stored in Settings. The codes are not
    // in list order, so Load and BuildGeneral always go through the pair's second value. The
    // French name's literal is split after its escape so that the following "a" is not read as a
    // further hex digit.
    ComboLanguage.Entries = {{"<" + S(text::RegionalSettingsLanguage) + ">", 0},
                             {"English", 2},
                             {"Espa\xF1ol", 1},
                             {"Fran\xE7"
                              "ais",
                              4},
                             {"Italiano", 3},
                             {"Deutsch", 5},
                             {"Portuguese", 6}};
    // Load selects the first entry for any stored value outside these three.
    ComboOpenXML.Entries = {{S(text::No), 0}, {S(text::Yes), 1}, {S(text::Ask), 2}};

    LabelNomenclatureNote = S(text::NomenclatureNote);
    FrameTypePrefixes = S(text::TypePrefixesFrame);
    LabelResultSuffix = S(text::ResultVariableSuffixLabel) + ":";
    LabelMemberPrefix = S(text::MemberVariablePrefixLabel) + ":";
    // Takes the kTypePrefixCount label ids to follow StringPrefixLabel one after another; Surface
    // derives the control names the same way.
    for (std::size_t i = 0; i < kTypePrefixCount; ++i)
        LabelTypePrefix[i] = S(text::StringPrefixLabel + static_cast<long>(i)) + ":";

    LabelVariables = S(text::VariablesLabel) + ":";
    ErrorHandlerEditor.Caption = TabCaptions[ErrorHandler];
    // Each editor offers only the variables listed for it. Their order here matters only between
    // equal labels, since VariableList sorts.
    ErrorHandlerEditor.Variables = VariableList(Texts(), {154, 155, 156, 160, 161, 151, 152, 166});
    ProcedureHeaderEditor.Caption = TabCaptions[ProcedureHeader];
    ProcedureHeaderEditor.Variables = VariableList(Texts(), {155, 157, 158, 159, 156, 160, 161, 151, 152, 166});
    ModuleHeaderEditor.Caption = TabCaptions[ModuleHeader];
    ModuleHeaderEditor.Variables = VariableList(Texts(), {151, 152, 166, 157, 158, 159});

    LabelButton = S(text::ButtonLabel) + ":";
    LabelShortcut = S(text::ShortcutLabel) + ":";
    LabelToolbar = S(text::ToolbarButtonsLabel);
    CommandAddCaption = S(text::AddButton);
    CommandAddEllipsisCaption = CommandAddCaption + "...";
    CommandEditCaption = S(text::EditButton);
    CommandEditEllipsisCaption = CommandEditCaption + "...";
    CommandRemoveCaption = S(text::RemoveButton);
    CommandOKCaption = S(text::OK);
    CommandCancelCaption = S(text::Cancel);
    CommandHelpCaption = S(text::Help);
}

void FormOptions::Load() {
    const Settings& settings = *m_current;
    Caption = Plain(text::OptionsCommand);

    // An empty stored name means the Windows user name; the text box is then filled but disabled.
    const bool bWindowsName = settings.userName.empty();
    OptionWindowsUserName.Value = bWindowsName;
    OptionThisUserName.Value = !bWindowsName;
    TextUserName.Text = settings.userName;
    TextUserName.Enabled = !bWindowsName;
    TextDateFormat.Text = settings.dateFormat;
    // lIndexOf gives -1 for an unknown code, and max turns that into the first entry.
    ComboLanguage.ListIndex = std::max(0L, lIndexOf(ComboLanguage.Entries, settings.language));
    TextMaxCharacters.Text = std::to_string(settings.MaxCharactersPerLineOrDefault());
    ComboOpenXML.ListIndex = std::max(0L, lIndexOf(ComboOpenXML.Entries, settings.openXmlFileAfterCreation));
    TextXSLT.Text = settings.xslFileName;
    CheckProcedureHeaderBelowDeclaration.Value = settings.procedureHeaderBelowDeclaration;
    CheckUniqueLineNumbers.Value = settings.useUniqueLineNumbersInProject;
    TextIncrement.Text = std::to_string(settings.LineNumberIncrementOrDefault());
    CheckKeepActiveWindow.Value = settings.keepActiveWindowOpenWhenClosingWindows;

    TextResultSuffix.Text = settings.resultVariableSuffix;
    TextMemberPrefix.Text = settings.memberVariablePrefix;
    // The first ten boxes follow kTypePrefixVarTypes, and the last four hold the named prefixes.
    // BuildNomenclatureAndTemplates uses the same mapping, so the two must change together.
    for (std::size_t i = 0; i < std::size(kTypePrefixVarTypes); ++i)
        TextTypePrefix[i].Text = settings.TypePrefix(kTypePrefixVarTypes[i]);
    TextTypePrefix[10].Text = settings.collectionPrefix;
    TextTypePrefix[11].Text = settings.controlPrefix;
    TextTypePrefix[12].Text = settings.objectPrefix;
    TextTypePrefix[13].Text = settings.enumPrefix;

    ErrorHandlerEditor.Text.Text = settings.errorHandlerText;
    ProcedureHeaderEditor.Text.Text = settings.procedureHeaderText;
    ModuleHeaderEditor.Text.Text = settings.moduleHeaderText;

    // Every command can be picked. The reserved shortcut is left out of the choices, so no command
    // can be given it.
    ComboCommands = m_services.commands;
    ComboShortcuts.clear();
    for (const std::string& shortcut : m_services.offeredShortcuts)
        if (!platform::bEqualsIgnoreCase1252(shortcut, kReservedShortcutText)) ComboShortcuts.push_back(shortcut);
    ShortcutRows.clear();
    // Rows appear only for commands that have a shortcut and are not the reserved slot. They keep
    // the order of m_services.commands until an add sorts them.
    for (const OptionsCommand& command : m_services.commands) {
        const std::string shortcut = settings.commandShortcuts.Of(command.slot);
        if (!shortcut.empty() && command.slot != kReservedShortcutSlot)
            ShortcutRows.push_back({command.slot, command.description, shortcut, command.icon});
    }
    // -1 means no row is chosen, and every handler range-checks these indexes before use.
    ShortcutRowsIndex = ShortcutRows.empty() ? -1 : 0;

    // The rows keep the file's order until an add or edit sorts them, so that saving an
    // unchanged list writes it as it was.
    CodeTemplateRows = settings.codeTemplates.All();
    CodeTemplateRowsIndex = CodeTemplateRows.empty() ? -1 : 0;

    // The rows come from the services, not from Settings; BuildLists and CommandOK_Click carry
    // their checked state onward.
    ToolbarRows.clear();
    for (const OptionsToolbarButton& button : m_services.toolbarButtons)
        ToolbarRows.push_back(
            {"K" + std::to_string(button.slot), button.slot, button.caption, button.icon, button.visible});

    ExternalUtilitiesRows.Load(settings.externalUtilities);

    CurrentTab = General;
    // Without a store ReadOnly stays false, but CommandOK_Click then saves nothing and the dialog
    // stays open.
    ReadOnly = m_services.store && m_services.store->IsReadOnly();
    // Only controls with an Enabled flag are disabled here. Toolbar check boxes and the list
    // buttons are greyed through the editable predicate in Surface instead.
    if (ReadOnly) {
        Caption += " (" + S(text::ReadOnly) + ")";
        for (OptionCheck* check : {&OptionWindowsUserName, &OptionThisUserName, &CheckProcedureHeaderBelowDeclaration,
                                   &CheckUniqueLineNumbers, &CheckKeepActiveWindow})
            check->Enabled = false;
        for (OptionText* box :
             {&TextUserName, &TextDateFormat, &TextMaxCharacters, &TextXSLT, &TextIncrement, &TextResultSuffix,
              &TextMemberPrefix, &ErrorHandlerEditor.Text, &ProcedureHeaderEditor.Text, &ModuleHeaderEditor.Text})
            box->Enabled = false;
        for (OptionText& box : TextTypePrefix) box.Enabled = false;
        ComboLanguage.Enabled = ComboOpenXML.Enabled = false;
        // With OK disabled, Cancel is the only way out, so nothing is written.
        CommandOKEnabled = CommandHelpEnabled = false;
        ExternalUtilitiesRows.SetReadOnly(true);
    }
}

// Each option click sets both buttons, because the model has no group that would clear the other
// one.
void FormOptions::OptionWindowsUserName_Click() {
    if (ReadOnly) return;
    OptionWindowsUserName.Value = true;
    OptionThisUserName.Value = false;
    TextUserName.Enabled = false;
}

void FormOptions::OptionThisUserName_Click() {
    if (ReadOnly) return;
    OptionWindowsUserName.Value = false;
    OptionThisUserName.Value = true;
    TextUserName.Enabled = true;
    // Focus names the control the form should focus next.
    Focus = "TextUserName";
}

// The filter is the localized label and "*.xsl" joined by '|'. The dialog starts at the current
// name, and a cancelled dialog leaves the text unchanged.
void FormOptions::CommandXSLT_Click() {
    platform::UserInterface* ui = m_services.ui.get();
    if (ReadOnly || !ui) return;
    platform::FileDialogRequest request;
    request.filter = S(text::XSLFilesFilter) + "|*.xsl";
    request.fileName = TextXSLT.Text;
    if (const std::optional<std::string> chosen = ui->GetOpenFileName(request)) TextXSLT.Text = *chosen;
}

// Without a user interface the message is dropped.
void FormOptions::Message(const std::string& prompt, int buttons) const {
    if (platform::UserInterface* ui = m_services.ui.get()) ui->MsgBox(prompt, buttons, m_services.sAddInTitle);
}

// Without a user interface it answers yes, so removals go ahead without asking.
bool FormOptions::bConfirm() const {
    platform::UserInterface* ui = m_services.ui.get();
    return !ui || ui->MsgBox(S(text::AreYouSure), platform::vbYesNo | platform::vbExclamation,
                             m_services.sAddInTitle) == platform::vbYes;
}

// The sort is stable, so rows sharing a slot keep their relative order.
void FormOptions::SortShortcutRows() {
    std::stable_sort(ShortcutRows.begin(), ShortcutRows.end(),
                     [](const ShortcutRow& a, const ShortcutRow& b) { return a.slot < b.slot; });
}

// Sorted by description, in the same order as the variable lists.
void FormOptions::SortCodeTemplateRows() {
    std::stable_sort(
        CodeTemplateRows.begin(), CodeTemplateRows.end(),
        [](const CodeTemplate& a, const CodeTemplate& b) { return bColumnTextLess(a.Description, b.Description); });
}

// Both picks are required. The first one missing gets the message and the focus, and nothing
// changes.
void FormOptions::CommandAddShortcut_Click() {
    if (ReadOnly) return;
    if (ComboCommandsIndex < 0 || static_cast<std::size_t>(ComboCommandsIndex) >= ComboCommands.size()) {
        Message(Texts().sReplaceStringParameters(S(text::FieldRequired), {Plain(text::ButtonLabel)}),
                platform::vbExclamation);
        Focus = "ComboCommands";
        return;
    }
    if (ComboShortcutsIndex < 0 || static_cast<std::size_t>(ComboShortcutsIndex) >= ComboShortcuts.size()) {
        Message(Texts().sReplaceStringParameters(S(text::FieldRequired), {Plain(text::ShortcutLabel)}),
                platform::vbExclamation);
        Focus = "ComboShortcuts";
        return;
    }
    const OptionsCommand& command = ComboCommands[static_cast<std::size_t>(ComboCommandsIndex)];
    const std::string& shortcut = ComboShortcuts[static_cast<std::size_t>(ComboShortcutsIndex)];
    // A command already listed is found by its description, and only its shortcut is replaced.
    // Picking the same command twice with different shortcuts leaves one row holding the second
    // shortcut.
    auto row = std::find_if(ShortcutRows.begin(), ShortcutRows.end(),
                            [&](const ShortcutRow& r) { return r.command == command.description; });
    if (row != ShortcutRows.end()) {
        row->shortcut = shortcut;
    } else {
        ShortcutRows.push_back({command.slot, command.description, shortcut, command.icon});
    }
    // Rows are sorted by slot after every add, and both picks are cleared for the next entry.
    SortShortcutRows();
    ComboCommandsIndex = -1;
    ComboShortcutsIndex = -1;
    Focus = "ComboCommands";
}

// Only copies the chosen row into the two pickers. Nothing changes until Add is pressed, which
// then replaces that row's shortcut.
void FormOptions::CommandEditShortcut_Click() {
    if (ReadOnly || ShortcutRowsIndex < 0 || static_cast<std::size_t>(ShortcutRowsIndex) >= ShortcutRows.size()) return;
    const ShortcutRow& row = ShortcutRows[static_cast<std::size_t>(ShortcutRowsIndex)];
    ComboCommandsIndex = -1;
    // A picker left at -1 means its command or shortcut is no longer offered. If several entries
    // match, the last one wins.
    for (std::size_t i = 0; i < ComboCommands.size(); ++i)
        if (ComboCommands[i].slot == row.slot) ComboCommandsIndex = static_cast<long>(i);
    ComboShortcutsIndex = -1;
    for (std::size_t i = 0; i < ComboShortcuts.size(); ++i)
        if (platform::bEqualsIgnoreCase1252(ComboShortcuts[i], row.shortcut))
            ComboShortcutsIndex = static_cast<long>(i);
}

// Asks first. After the removal the row above is chosen, or the first row, or none.
void FormOptions::CommandRemoveShortcut_Click() {
    if (ReadOnly || ShortcutRowsIndex < 0 || static_cast<std::size_t>(ShortcutRowsIndex) >= ShortcutRows.size()) return;
    if (!bConfirm()) return;
    ShortcutRows.erase(ShortcutRows.begin() + ShortcutRowsIndex);
    // Removing index 2 of 3 chooses 1, and removing index 0 of 3 chooses the new first row, 0.
    // Removing the only row gives -1.
    ShortcutRowsIndex = ShortcutRows.empty() ? -1 : std::max(0L, ShortcutRowsIndex - 1);
}

// editCodeTemplate fills a blank template and returns false on cancel. The new row is then sorted
// in by description.
void FormOptions::CommandAddCodeTemplate_Click() {
    if (ReadOnly || !m_services.editCodeTemplate) return;
    CodeTemplate codeTemplate;
    if (!m_services.editCodeTemplate(codeTemplate, false)) return;
    CodeTemplateRows.push_back(codeTemplate);
    SortCodeTemplateRows();
}

// Works in read-only mode too, so templates can be viewed. The callback is told ReadOnly, and in
// that mode the copy it edited is thrown away.
void FormOptions::CommandEditCodeTemplate_Click() {
    if (CodeTemplateRowsIndex < 0 || static_cast<std::size_t>(CodeTemplateRowsIndex) >= CodeTemplateRows.size() ||
        !m_services.editCodeTemplate)
        return;
    CodeTemplate codeTemplate = CodeTemplateRows[static_cast<std::size_t>(CodeTemplateRowsIndex)];
    // The row is edited through a copy, so a cancelled edit leaves it untouched.
    if (!m_services.editCodeTemplate(codeTemplate, ReadOnly) || ReadOnly) return;
    CodeTemplateRows[static_cast<std::size_t>(CodeTemplateRowsIndex)] = codeTemplate;
    SortCodeTemplateRows();
}

void FormOptions::CommandRemoveCodeTemplate_Click() {
    if (ReadOnly || CodeTemplateRowsIndex < 0 ||
        static_cast<std::size_t>(CodeTemplateRowsIndex) >= CodeTemplateRows.size())
        return;
    if (!bConfirm()) return;
    CodeTemplateRows.erase(CodeTemplateRows.begin() + CodeTemplateRowsIndex);
    CodeTemplateRowsIndex = CodeTemplateRows.empty() ? -1 : std::max(0L, CodeTemplateRowsIndex - 1);
}

// Ctrl+Tab inside a multi-line template box does not change the tab.
void FormOptions::CtrlTab(bool bFocusInMultiLineText) {
    if (bFocusInMultiLineText) return;
    // Wraps from the last tab back to General.
    CurrentTab = (CurrentTab + 1) % kTabCount;
}

// Trims the box's text in place before checking, so BuildGeneral later reads the trimmed text.
// Empty text passes because all_of over nothing is true.
bool FormOptions::bValidateNumber(OptionText& box, long labelId) {
    box.Text = std::string(platform::Trim(box.Text));
    const bool bDigits = std::all_of(box.Text.begin(), box.Text.end(), [](char ch) { return platform::bIsDigit(ch); });
    // MaxLength 0 means no length limit. " 120 " passes as "120", while "1200" in the three-digit
    // box fails, and so does "-5".
    if (bDigits && (box.MaxLength == 0 || box.Text.size() <= box.MaxLength)) return true;
    Message(Texts().sReplaceStringParameters(S(text::FieldNotValid), {Plain(labelId)}), platform::vbExclamation);
    return false;
}

// The checks run in a fixed order: numbers, then templates, then duplicate shortcuts. They stop at
// the first failure, which shows one message and moves to the tab and control at fault.
bool FormOptions::bValidate() {
    if (!bValidateNumber(TextMaxCharacters, text::MaxCharactersPerLineLabel)) {
        CurrentTab = General;
        Focus = "TextMaxCharacters";
        return false;
    }
    if (!bValidateNumber(TextIncrement, text::IncrementLabel)) {
        CurrentTab = General;
        Focus = "TextIncrement";
        return false;
    }
    // Pairs each template editor with its tab and caption id for the bracketed-line check.
    struct Editor {
        TemplateEditor* editor;
        Tab tab;
        long captionId;
    };
    const Editor editors[] = {{&ErrorHandlerEditor, ErrorHandler, text::ErrorHandlerTab},
                              {&ProcedureHeaderEditor, ProcedureHeader, text::ProcedureHeaderTab},
                              {&ModuleHeaderEditor, ModuleHeader, text::ModuleHeaderTab}};
    for (const auto& [editor, tab, captionId] : editors) {
        // Editors are checked in tab order, and only the first one holding such a line is
        // reported.
        if (!bHasBracketedLine(editor->Text.Text)) continue;
        Message(Texts().sReplaceStringParameters(S(text::FieldNotValid), {Plain(captionId)}), platform::vbExclamation);
        CurrentTab = tab;
        Focus = "TextTemplate";
        return false;
    }
    struct Used {
        std::string shortcut;
        std::string description;
    };
    std::vector<Used> used;
    // Compares each shortcut with all earlier ones, ignoring case. An empty shortcut never clashes
    // and is not recorded.
    auto check = [&](const std::string& shortcut, const std::string& description) {
        if (shortcut.empty()) return true;
        for (const Used& earlier : used) {
            if (!platform::bEqualsIgnoreCase1252(earlier.shortcut, shortcut)) continue;
            Message(Texts().sReplaceStringParameters(S(text::ShortcutDuplicated),
                                                     {shortcut, description, earlier.description}),
                    platform::vbExclamation);
            return false;
        }
        used.push_back({shortcut, description});
        return true;
    };
    // Templates are checked before command rows. If a template and a command both use Ctrl+L in
    // any case, the message names the command first and the template as the earlier user.
    for (const CodeTemplate& codeTemplate : CodeTemplateRows)
        if (!check(codeTemplate.ShortcutText, Plain(text::CodeTemplateColumn) + " '" + codeTemplate.Description + "'"))
            return false;
    for (const ShortcutRow& row : ShortcutRows)
        if (!check(row.shortcut, Plain(text::ButtonLabel) + " '" + row.command + "'")) return false;
    return true;
}

// Copies the General tab into settings. Fields this tab does not show come from m_current, so a
// save keeps them.
void FormOptions::BuildGeneral(Settings& settings) const {
    const Settings& current = *m_current;
    // A name is saved only when "use this name" is chosen; otherwise the empty name selects the
    // Windows user name.
    settings.userName = OptionThisUserName.Value ? std::string(platform::Trim(TextUserName.Text)) : std::string();
    settings.dateFormat = std::string(platform::Trim(TextDateFormat.Text));
    // With no language chosen, the field keeps the value a new Settings starts with.
    if (ComboLanguage.ListIndex >= 0)
        settings.language = ComboLanguage.Entries[static_cast<std::size_t>(ComboLanguage.ListIndex)].second;
    // The fields hold digits only (checked when OK was pressed); an empty one is 0.
    auto number = [](const std::string& digits) { return platform::ParseInt32(digits).value_or(0); };
    settings.maxCharactersPerLine = number(TextMaxCharacters.Text);
    settings.openXmlFileAfterCreation =
        ComboOpenXML.ListIndex >= 0 ? ComboOpenXML.Entries[static_cast<std::size_t>(ComboOpenXML.ListIndex)].second : 0;
    settings.xslFileName = std::string(platform::Trim(TextXSLT.Text));
    settings.procedureHeaderBelowDeclaration = CheckProcedureHeaderBelowDeclaration.Value;
    settings.useUniqueLineNumbersInProject = CheckUniqueLineNumbers.Value;
    settings.lineNumberIncrement = number(TextIncrement.Text);
    settings.keepActiveWindowOpenWhenClosingWindows = CheckKeepActiveWindow.Value;
    // These settings have no control in the dialog and pass through unchanged.
    settings.subclassIde = current.subclassIde;
    settings.projectExplorerContextMenus = current.projectExplorerContextMenus;
    settings.lineNumberingVersion2 = current.lineNumberingVersion2;
}

// Copies these fields untrimmed, unlike the General tab's texts.
void FormOptions::BuildNomenclatureAndTemplates(Settings& settings) const {
    settings.resultVariableSuffix = TextResultSuffix.Text;
    settings.memberVariablePrefix = TextMemberPrefix.Text;
    for (std::size_t i = 0; i < std::size(kTypePrefixVarTypes); ++i)
        settings.SetTypePrefix(kTypePrefixVarTypes[i], TextTypePrefix[i].Text);
    settings.collectionPrefix = TextTypePrefix[10].Text;
    settings.controlPrefix = TextTypePrefix[11].Text;
    settings.objectPrefix = TextTypePrefix[12].Text;
    settings.enumPrefix = TextTypePrefix[13].Text;
    settings.errorHandlerText = ErrorHandlerEditor.Text.Text;
    settings.procedureHeaderText = ProcedureHeaderEditor.Text.Text;
    settings.moduleHeaderText = ModuleHeaderEditor.Text.Text;
}

void FormOptions::BuildLists(Settings& settings) const {
    // Shortcuts are set one row at a time, templates are added in row order, and the utilities
    // come from the utilities rows.
    for (const ShortcutRow& row : ShortcutRows) settings.commandShortcuts.Set(row.slot, row.shortcut);
    settings.externalUtilities = ExternalUtilitiesRows.Utilities();
    for (const CodeTemplate& codeTemplate : CodeTemplateRows) settings.codeTemplates.Add(codeTemplate);
    // Buttons the dialog does not list keep their visibility.
    settings.toolbarButtons = m_current->toolbarButtons;
    // Each listed button's checked state overrides the visibility copied above.
    for (const ToolbarRow& row : ToolbarRows) settings.toolbarButtons.SetVisible(row.slot, row.checked);
}

// Builds into a new object, so m_current stays as loaded and a cancel or a failed save changes
// nothing.
std::shared_ptr<Settings> FormOptions::BuildSettings() const {
    auto settings = std::make_shared<Settings>();
    BuildGeneral(*settings);
    BuildNomenclatureAndTemplates(*settings);
    BuildLists(*settings);
    return settings;
}

void FormOptions::CommandOK_Click() {
    if (ReadOnly || !CommandOKEnabled) return;
    platform::UserInterface* ui = m_services.ui.get();
    // Validation, building and saving run under the hourglass, which is reset before any later
    // return.
    if (ui) ui->SetMousePointer(platform::MousePointer::Hourglass);
    const bool bValid = bValidate();
    const std::shared_ptr<Settings> settings = bValid ? BuildSettings() : nullptr;
    // The save is tried only for valid input with a store present. Invalid input or a failed save
    // leaves the dialog open with its edits.
    const bool bSaved = settings && m_services.store && m_services.store->Save(settings, m_services.owner);
    if (ui) ui->SetMousePointer(platform::MousePointer::Default);
    if (!bSaved) return;
    // The toolbar changes only once the settings that record it are written.
    if (m_services.applyToolbarVisibility) {
        std::vector<std::pair<int, bool>> visibility;
        for (const ToolbarRow& row : ToolbarRows) visibility.push_back({row.slot, row.checked});
        m_services.applyToolbarVisibility(visibility);
    }
    // Utility buttons are rebuilt from the list just saved, so they match what was written.
    if (m_services.rebuildUtilityButtons) m_services.rebuildUtilityButtons(settings->externalUtilities);
    // Saved tells the caller the settings changed, and hiding closes the dialog.
    Saved = true;
    Visible = false;
}

// Hides without saving, so Saved stays false and the edits go unused.
void FormOptions::CommandCancel_Click() { Visible = false; }

// Opens the help topic of the tab now shown; Load disables it in read-only mode.
void FormOptions::CommandHelp_Click() {
    if (CommandHelpEnabled && m_services.showHelp) m_services.showHelp(lHelpTopic(CurrentTab));
}

namespace {

// The lambdas hold box by reference, so the box must outlive the field. Writes through setText are
// dropped while the box is disabled, which extends read-only mode to input through the surface.
platform::FormField TextField(const std::string& name, const std::string& caption, const std::string& frame,
                              OptionText& box, bool multiLine = false) {
    platform::FormField field{name, caption, platform::FieldKind::TextBox, frame};
    field.multiLine = multiLine;
    field.text = [&box] { return box.Text; };
    field.setText = [&box](const std::string& value) {
        if (box.Enabled) box.Text = value;
    };
    field.enabled = [&box] { return box.Enabled; };
    return field;
}

// Works the same way for a check box: reads always succeed, writes only while the box is enabled.
platform::FormField CheckField(const std::string& name, const std::string& caption, const std::string& frame,
                               OptionCheck& check) {
    platform::FormField field{name, caption, platform::FieldKind::CheckBox, frame};
    field.value = [&check] { return check.Value; };
    field.setValue = [&check](bool value) {
        if (check.Enabled) check.Value = value;
    };
    field.enabled = [&check] { return check.Enabled; };
    return field;
}

// The field's text is the chosen entry's caption, or "" when none is chosen.
platform::FormField ChoiceField(const std::string& name, const std::string& caption, const std::string& frame,
                                OptionChoice& choice) {
    platform::FormField field{name, caption, platform::FieldKind::ComboBox, frame};
    field.text = [&choice] {
        return choice.ListIndex >= 0 ? choice.Entries[static_cast<std::size_t>(choice.ListIndex)].first : std::string();
    };
    field.setText = [&choice](const std::string& value) {
        // Matches by caption, ignoring case. An unknown value leaves the choice as it was, a
        // disabled choice ignores every value, and when several captions match the last one is
        // chosen.
        for (std::size_t i = 0; i < choice.Entries.size() && choice.Enabled; ++i)
            if (platform::bEqualsIgnoreCase1252(choice.Entries[i].first, value))
                choice.ListIndex = static_cast<long>(i);
    };
    field.entries = [&choice] {
        std::vector<std::string> entries;
        for (const auto& entry : choice.Entries) entries.push_back(entry.first);
        return entries;
    };
    field.enabled = [&choice] { return choice.Enabled; };
    return field;
}

// A list whose text is the chosen row's text, set by naming a row.
template <class Rows, class TextOf>
platform::FormField ListField(const std::string& name, const std::string& caption, const std::string& frame, Rows& rows,
                              long& index, TextOf textOf) {
    // Reading is range-checked, so a stale index gives "". Setting a name not among the rows keeps
    // the old index, and when several rows match the last one is chosen.
    platform::FormField field{name, caption, platform::FieldKind::ListBox, frame};
    field.text = [&rows, &index, textOf] {
        return index >= 0 && static_cast<std::size_t>(index) < rows.size()
                   ? textOf(rows[static_cast<std::size_t>(index)])
                   : std::string();
    };
    field.setText = [&rows, &index, textOf](const std::string& value) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (platform::bEqualsIgnoreCase1252(textOf(rows[i]), value)) index = static_cast<long>(i);
    };
    field.entries = [&rows, textOf] {
        std::vector<std::string> entries;
        for (const auto& row : rows) entries.push_back(textOf(row));
        return entries;
    };
    field.enabled = [] { return true; };
    return field;
}

// A combo box to choose one of the rows from, without typing.
template <class Rows, class TextOf>
platform::FormField PickField(const std::string& name, const std::string& caption, Rows& rows, long& index,
                              TextOf textOf) {
    // A locked combo, so only listed rows can be chosen. It gets no frame, because place assigns
    // one.
    platform::FormField field = ListField(name, caption, "", rows, index, textOf);
    field.kind = platform::FieldKind::ComboBox;
    field.locked = true;
    return field;
}

// A list view over rows the dialog keeps, one chosen at a time; cellsOf gives a row's columns.
template <class Rows, class CellsOf>
platform::FormField TableField(const std::string& name, std::vector<std::string> columns, Rows& rows, long& index,
                               CellsOf cellsOf) {
    // Each row becomes one FormRow of cells; the selection is a single index or none.
    platform::FormField field{name, "", platform::FieldKind::ListView};
    field.columns = std::move(columns);
    field.rows = [&rows, cellsOf] {
        std::vector<platform::FormRow> shown;
        for (const auto& row : rows) {
            platform::FormRow& added = shown.emplace_back();
            added.cells = cellsOf(row);
        }
        return shown;
    };
    field.selection = [&rows, &index] {
        return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? std::vector<int>{static_cast<int>(index)}
                                                                           : std::vector<int>{};
    };
    field.setSelection = [&rows, &index](const std::vector<int>& selected) {
        // A negative selection turns into a huge size_t and fails the range check, so {-1} clears
        // the choice just as an empty list does.
        index = selected.empty() || static_cast<std::size_t>(selected.front()) >= rows.size() ? -1 : selected.front();
    };
    field.enabled = [] { return true; };
    return field;
}

platform::FormButton Button(const std::string& name, const std::string& caption, std::function<void()> click,
                            std::function<bool()> enabled) {
    // Both flags stay false; only the OK and Cancel buttons below set them.
    platform::FormButton button{name, caption, false, false};
    button.click = std::move(click);
    button.enabled = std::move(enabled);
    return button;
}

}  // namespace

// Builds the form's description on each call. The lambdas capture this and member references, so
// the surface is valid only while this form lives and ToolbarRows is not refilled.
platform::FormSurface FormOptions::Surface() {
    using platform::FieldKind;
    const auto name = [](long id) { return localization::sControlNameOf(id); };
    // The buttons that change data share this predicate, so read-only mode greys them. The
    // template and utility Edit buttons stay enabled so entries can still be viewed.
    const auto editable = [this] { return !ReadOnly; };
    platform::FormSurface surface;
    surface.form = "FormOptions";
    surface.caption = Caption;
    surface.width = kWidth;
    surface.height = kHeight;
    auto& fields = surface.fields;
    auto& buttons = surface.buttons;
    surface.pages.assign(TabCaptions.begin(), TabCaptions.end());
    surface.page = [this] { return static_cast<int>(CurrentTab); };
    // Pages out of range are ignored.
    surface.setPage = [this](int page) {
        if (page >= 0 && static_cast<std::size_t>(page) < kTabCount) CurrentTab = static_cast<std::size_t>(page);
    };
    // Each tab is a page: the controls made since the last call sit on it, in the frame the tab
    // draws around them, and the buttons beside the list or text box they work on.
    std::size_t placedFields = 0;
    std::size_t placedButtons = 0;
    // Stamps the page, frame and beside target onto every field and button added since the
    // previous call, so each call closes one group. A control added with no call after it takes
    // the next group's values.
    auto place = [&](const std::string& page, const std::string& frame, const std::string& beside = {}) {
        for (; placedFields < fields.size(); ++placedFields) {
            fields[placedFields].page = page;
            fields[placedFields].frame = frame;
        }
        for (; placedButtons < buttons.size(); ++placedButtons) {
            buttons[placedButtons].page = page;
            buttons[placedButtons].beside = beside;
        }
    };

    const std::string& general = TabCaptions[General];
    platform::FormField windowsName{name(text::UseWindowsUserName), OptionWindowsUserNameCaption,
                                    FieldKind::OptionButton, general};
    windowsName.value = [this] { return OptionWindowsUserName.Value; };
    // Only true is acted on. Selecting one option button goes through its click handler, which
    // clears the other.
    windowsName.setValue = [this](bool value) {
        if (value) OptionWindowsUserName_Click();
    };
    windowsName.enabled = editable;
    fields.push_back(std::move(windowsName));
    platform::FormField thisName{name(text::UseThisUserName), OptionThisUserNameCaption, FieldKind::OptionButton,
                                 general};
    thisName.value = [this] { return OptionThisUserName.Value; };
    thisName.setValue = [this](bool value) {
        if (value) OptionThisUserName_Click();
    };
    thisName.enabled = editable;
    fields.push_back(std::move(thisName));
    // Has no caption: it sits under the "use this name" option in the user-name frame.
    fields.push_back(TextField("TextUserName", "", general, TextUserName));
    place(general, FrameUserName);
    fields.push_back(TextField(name(text::UseThisDateFormat), LabelDateFormat, general, TextDateFormat));
    place(general, FrameDateFormat);
    fields.push_back(ChoiceField(name(text::LanguageLabel), LabelLanguage, general, ComboLanguage));
    fields.push_back(TextField(name(text::MaxCharactersPerLineLabel), LabelMaxCharacters, general, TextMaxCharacters));
    fields.push_back(ChoiceField(name(text::OpenXMLFileAfterCreationLabel), LabelOpenXML, general, ComboOpenXML));
    fields.push_back(TextField(name(text::XSLTemplateLabel), LabelXSLT, general, TextXSLT));
    // The "..." button is placed beside the XSLT field by the call that follows.
    buttons.push_back(Button(
        "CommandXSLT", "...", [this] { CommandXSLT_Click(); }, editable));
    place(general, FrameMiscellanea, name(text::XSLTemplateLabel));
    fields.push_back(CheckField(name(text::ProcedureHeaderBelowDeclarationCheck),
                                CheckProcedureHeaderBelowDeclarationCaption, general,
                                CheckProcedureHeaderBelowDeclaration));
    fields.push_back(CheckField(name(text::UseUniqueLineNumbersCheck), CheckUniqueLineNumbersCaption, general,
                                CheckUniqueLineNumbers));
    fields.push_back(TextField(name(text::IncrementLabel), LabelIncrement, general, TextIncrement));
    fields.push_back(CheckField(name(text::KeepActiveWindowOpenCheck), CheckKeepActiveWindowCaption, general,
                                CheckKeepActiveWindow));
    place(general, FrameMiscellanea);

    const std::string& nomenclature = TabCaptions[Nomenclature];
    fields.push_back(
        TextField(name(text::ResultVariableSuffixLabel), LabelResultSuffix, nomenclature, TextResultSuffix));
    fields.push_back(
        TextField(name(text::MemberVariablePrefixLabel), LabelMemberPrefix, nomenclature, TextMemberPrefix));
    // The first two nomenclature fields sit outside any frame; the prefix boxes go inside
    // FrameTypePrefixes.
    place(nomenclature, "");
    for (std::size_t i = 0; i < kTypePrefixCount; ++i)
        fields.push_back(TextField(name(text::StringPrefixLabel + static_cast<long>(i)), LabelTypePrefix[i],
                                   nomenclature, TextTypePrefix[i]));
    place(nomenclature, FrameTypePrefixes);

    const std::pair<TemplateEditor*, long> editors[] = {{&ErrorHandlerEditor, text::ErrorHandlerTab},
                                                        {&ProcedureHeaderEditor, text::ProcedureHeaderTab},
                                                        {&ModuleHeaderEditor, text::ModuleHeaderTab}};
    // Each template tab gets its multi-line text, its variable list and an Add button beside that
    // list.
    for (const auto& entry : editors) {
        // Named, not a structured binding: the lambdas below capture it.
        TemplateEditor* const editor = entry.first;
        const std::string tab = name(entry.second);
        // The tab caption serves as both the field's page and its frame argument.
        fields.push_back(TextField(tab, editor->Caption, editor->Caption, editor->Text, true));
        platform::FormField variables{tab + " " + name(text::VariablesLabel), LabelVariables, FieldKind::ListBox,
                                      editor->Caption};
        variables.text = [editor] {
            return editor->ListIndex >= 0 && static_cast<std::size_t>(editor->ListIndex) < editor->Variables.size()
                       ? editor->Variables[static_cast<std::size_t>(editor->ListIndex)].first
                       : std::string();
        };
        variables.setText = [editor](const std::string& value) {
            for (std::size_t i = 0; i < editor->Variables.size(); ++i)
                if (platform::bEqualsIgnoreCase1252(editor->Variables[i].first, value))
                    editor->ListIndex = static_cast<long>(i);
        };
        variables.entries = [editor] {
            std::vector<std::string> entries;
            for (const auto& variable : editor->Variables) entries.push_back(variable.first);
            return entries;
        };
        variables.enabled = [] { return true; };
        fields.push_back(std::move(variables));
        buttons.push_back(Button(
            tab + " " + name(text::AddButton), CommandAddCaption,
            [editor] {
                // The surface has no caret, so Add always appends: "Hi" with "{DATE}" chosen
                // becomes "Hi{DATE}".
                editor->Caret = editor->Text.Text.size();
                editor->InsertVariable();
            },
            editable));
        // The editor's caption, set from the tab captions in the constructor, names its page.
        place(editor->Caption, "", tab + " " + name(text::VariablesLabel));
    }

    const std::string& shortcuts = TabCaptions[Shortcuts];
    // Adds the command and shortcut pickers, with the Add button placed beside the shortcut
    // picker.
    fields.push_back(PickField(name(text::ButtonLabel), LabelButton, ComboCommands, ComboCommandsIndex,
                               [](const OptionsCommand& command) { return command.description; }));
    fields.push_back(PickField(name(text::ShortcutLabel), LabelShortcut, ComboShortcuts, ComboShortcutsIndex,
                               [](const std::string& shortcut) { return shortcut; }));
    buttons.push_back(Button(
        name(text::ShortcutsTab) + " " + name(text::AddButton), CommandAddCaption,
        [this] { CommandAddShortcut_Click(); }, editable));
    place(shortcuts, "", name(text::ShortcutLabel));
    const std::string shortcutsName = name(text::ShortcutsTab);
    // The column names come from control ids, and each row shows its command and its shortcut.
    fields.push_back(TableField(shortcutsName, {name(text::ButtonLabel), name(text::ShortcutLabel)}, ShortcutRows,
                                ShortcutRowsIndex, [](const ShortcutRow& row) {
                                    return std::vector<std::string>{row.command, row.shortcut};
                                }));
    // Edit and Remove are greyed in read-only mode, and their handlers also return early then.
    buttons.push_back(Button(
        shortcutsName + " " + name(text::EditButton), CommandEditCaption, [this] { CommandEditShortcut_Click(); },
        editable));
    buttons.push_back(Button(
        shortcutsName + " " + name(text::RemoveButton), CommandRemoveCaption, [this] { CommandRemoveShortcut_Click(); },
        editable));
    place(shortcuts, "", shortcutsName);

    const std::string& templates = TabCaptions[CodeTemplates];
    const std::string templatesName = name(text::CodeTemplatesTab);
    // The first column's header is the localized caption, not a control name.
    platform::FormField templateRows =
        TableField(templatesName, {S(text::CodeTemplateColumn), name(text::ShortcutLabel)}, CodeTemplateRows,
                   CodeTemplateRowsIndex, [](const CodeTemplate& row) {
                       return std::vector<std::string>{row.Description, row.ShortcutText};
                   });
    // Activating a row chooses it and opens it for editing, in read-only mode as well.
    templateRows.activate = [this](int row) {
        CodeTemplateRowsIndex = row;
        CommandEditCodeTemplate_Click();
    };
    fields.push_back(std::move(templateRows));
    buttons.push_back(Button(
        templatesName + " " + name(text::AddButton), CommandAddEllipsisCaption,
        [this] { CommandAddCodeTemplate_Click(); }, editable));
    buttons.push_back(Button(
        templatesName + " " + name(text::EditButton), CommandEditEllipsisCaption,
        [this] { CommandEditCodeTemplate_Click(); }, [] { return true; }));
    buttons.push_back(Button(
        templatesName + " " + name(text::RemoveButton), CommandRemoveCaption,
        [this] { CommandRemoveCodeTemplate_Click(); }, editable));
    place(templates, "", templatesName);

    const std::string& toolbar = TabCaptions[Toolbar];
    // Adds one check box per toolbar button, named and labelled by its caption. The lambdas
    // capture the row by reference.
    for (ToolbarRow& row : ToolbarRows) {
        platform::FormField field{row.caption, row.caption, FieldKind::CheckBox, toolbar};
        field.value = [&row] { return row.checked; };
        // Writes are dropped in read-only mode. The checked state reaches the toolbar only after
        // OK saves.
        field.setValue = [this, &row](bool value) {
            if (!ReadOnly) row.checked = value;
        };
        field.enabled = editable;
        fields.push_back(std::move(field));
    }
    place(toolbar, "");

    const std::string& utilities = TabCaptions[ExternalUtilities];
    const std::string utilitiesName = name(text::ExternalUtilitiesTab);
    ListViewFieldParts utilityParts;
    utilityParts.name = utilitiesName;
    utilityParts.frame = utilities;
    utilityParts.columns = ExternalUtilitiesRows.ColumnHeaders;
    platform::FormField utilityRows = ListViewField(ExternalUtilitiesRows.ListViewExternalUtilities, utilityParts);
    // The surface's rows start at 0 and DblClick receives row + 1, so the first row arrives as 1.
    utilityRows.activate = [this](int row) { ExternalUtilitiesRows.DblClick(row + 1); };
    fields.push_back(std::move(utilityRows));
    buttons.push_back(Button(
        utilitiesName + " " + name(text::AddButton), CommandAddEllipsisCaption,
        [this] { ExternalUtilitiesRows.CommandAdd_Click(); }, editable));
    buttons.push_back(Button(
        utilitiesName + " " + name(text::EditButton), CommandEditEllipsisCaption,
        [this] { ExternalUtilitiesRows.CommandEdit_Click(); }, [] { return true; }));
    buttons.push_back(Button(
        utilitiesName + " " + name(text::RemoveButton), CommandRemoveCaption,
        [this] { ExternalUtilitiesRows.CommandRemove_Click(); }, editable));
    // The utilities list's move buttons are greyed by the same editable predicate.
    for (platform::FormButton& move :
         MoveButtons(ExternalUtilitiesRows.ListViewExternalUtilities, utilitiesName, utilitiesName + " ", editable))
        buttons.push_back(std::move(move));
    place(utilities, "", utilitiesName);

    // The flags make OK the default button and Cancel the cancel button.
    platform::FormButton ok{name(text::OK), CommandOKCaption, true, false};
    ok.click = [this] { CommandOK_Click(); };
    // Greyed whenever CommandOKEnabled is cleared, as Load does in read-only mode.
    ok.enabled = [this] { return CommandOKEnabled; };
    buttons.push_back(std::move(ok));
    // Cancel stays enabled in every mode, so the dialog can always be closed.
    platform::FormButton cancel{name(text::Cancel), CommandCancelCaption, false, true};
    cancel.click = [this] { CommandCancel_Click(); };
    cancel.enabled = [] { return true; };
    buttons.push_back(std::move(cancel));
    buttons.push_back(Button(
        name(text::Help), CommandHelpCaption, [this] { CommandHelp_Click(); }, [this] { return CommandHelpEnabled; }));
    // The form counts as open until OK or Cancel clears Visible.
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::settings
