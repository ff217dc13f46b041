#pragma once
// FormOptions: the options dialog as a model. It works on copies: Load fills its controls from the
// current settings, and only OK builds new settings from them and hands them to the store's Save.
// Cancel discards everything.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form_surface.h"
#include "platform/user_interface.h"
#include "settings/code_template.h"
#include "settings/external_utilities/external_utilities_list.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace vantix::settings {

struct OptionText {
    std::string Text;
    bool Enabled = true;
    std::size_t MaxLength = 0;  // 0: no limit
};

struct OptionCheck {
    bool Value = false;
    bool Enabled = true;
};

// A drop-down list whose entries carry the value they save.
struct OptionChoice {
    std::vector<std::pair<std::string, int>> Entries;
    long ListIndex = -1;  // -1: none chosen
    bool Enabled = true;
};

// A template text box with its list of variables (label, what it inserts), sorted by label.
struct TemplateEditor {
    std::string Caption;  // the tab's caption
    OptionText Text;
    std::size_t Caret = 0;  // byte position in Text
    std::vector<std::pair<std::string, std::string>> Variables;
    long ListIndex = 0;
    // Inserts the chosen variable at the caret and puts the caret after it.
    void InsertVariable();
};

// A command that accepts a shortcut, and a toolbar button, as the shell describes them.
struct OptionsCommand {
    int slot = 0;
    std::string description;  // without "..."
    int icon = 0;
};
struct OptionsToolbarButton {
    int slot = 0;
    std::string caption;  // without "&", "..." and ":"
    int icon = 0;
    bool visible = true;
};

struct ShortcutRow {
    int slot = 0;
    std::string command;
    std::string shortcut;
    int icon = 0;
};

struct ToolbarRow {
    std::string key;  // "K" + slot
    int slot = 0;
    std::string caption;
    int icon = 0;
    bool checked = true;
};

// What the dialog needs from the add-in.
struct OptionsServices {
    std::shared_ptr<platform::UserInterface> ui;
    // Where the settings are read from and saved.
    std::shared_ptr<const SettingsStore> store;
    // The connection's texts; unset, English.
    const localization::Texts* texts = nullptr;
    std::string sAddInTitle;
    // The commands that accept a shortcut, in command-table order.
    std::vector<OptionsCommand> commands;
    // The offered key combinations without "None".
    std::vector<std::string> offeredShortcuts;
    // The buttons that lie directly on the toolbar, in toolbar order.
    std::vector<OptionsToolbarButton> toolbarButtons;
    // Runs the code template dialog on a template (read-only or not); true when confirmed.
    std::function<bool(CodeTemplate&, bool bReadOnly)> editCodeTemplate;
    ExternalUtilitiesList::EditUtility editUtility;
    std::function<void(long lTopic)> showHelp;
    // The main object's side of Save (hot keys, installing the new settings).
    SettingsOwner* owner = nullptr;
    // After a successful save: the toolbar buttons' visibility by slot, and the utility buttons
    // rebuilt from the new list.
    std::function<void(const std::vector<std::pair<int, bool>>&)> applyToolbarVisibility;
    std::function<void(const std::vector<ExternalUtility>&)> rebuildUtilityButtons;
    // The editor's tab width, for the template text boxes' tab stops.
    long tabWidth = 4;
};

class FormOptions {
public:
    static constexpr long kWidth = 9000;
    static constexpr long kHeight = 6900;
    static constexpr std::size_t kTabCount = 9;
    enum Tab {
        General,
        Nomenclature,
        ErrorHandler,
        ProcedureHeader,
        ModuleHeader,
        Shortcuts,
        CodeTemplates,
        Toolbar,
        ExternalUtilities
    };

    FormOptions(std::shared_ptr<Settings> current, OptionsServices services);
    FormOptions(const FormOptions&) = delete;
    FormOptions& operator=(const FormOptions&) = delete;

    // Fills every tab from the current settings, selects the first tab, and enters read-only
    // mode when the settings file cannot be written.
    void Load();

    // General.
    void OptionWindowsUserName_Click();
    void OptionThisUserName_Click();
    void CommandXSLT_Click();
    // Shortcuts.
    void CommandAddShortcut_Click();
    void CommandEditShortcut_Click();
    void CommandRemoveShortcut_Click();
    // Code templates.
    void CommandAddCodeTemplate_Click();
    void CommandEditCodeTemplate_Click();
    void CommandRemoveCodeTemplate_Click();
    // Ctrl+Tab: the next tab, from the last back to the first, except in a multi-line text box.
    void CtrlTab(bool bFocusInMultiLineText);

    // Validates, saves, applies; the dialog closes only when the save succeeded.
    void CommandOK_Click();
    void CommandCancel_Click();
    void CommandHelp_Click();
    // The form as front ends draw and scripts answer it, each field framed by its tab's caption;
    // valid while the form lives.
    platform::FormSurface Surface();

    std::string Caption;
    std::array<std::string, kTabCount> TabCaptions;
    std::size_t CurrentTab = General;
    bool ReadOnly = false;
    std::string Focus;  // the control with the focus, by member name

    // General.
    std::string FrameUserName, FrameDateFormat, FrameMiscellanea;
    std::string OptionWindowsUserNameCaption, OptionThisUserNameCaption;
    OptionCheck OptionWindowsUserName, OptionThisUserName;
    OptionText TextUserName;
    std::string LabelDateFormat;
    OptionText TextDateFormat;
    std::string LabelLanguage;
    OptionChoice ComboLanguage;
    std::string LabelMaxCharacters;
    OptionText TextMaxCharacters;
    std::string LabelOpenXML;
    OptionChoice ComboOpenXML;
    std::string LabelXSLT;
    OptionText TextXSLT;
    std::string CheckProcedureHeaderBelowDeclarationCaption, CheckUniqueLineNumbersCaption,
        CheckKeepActiveWindowCaption;
    OptionCheck CheckProcedureHeaderBelowDeclaration, CheckUniqueLineNumbers, CheckKeepActiveWindow;
    std::string LabelIncrement;
    OptionText TextIncrement;

    // Nomenclature: result suffix, member prefix, then the 14 type prefixes in caption order.
    std::string LabelNomenclatureNote, FrameTypePrefixes;
    std::string LabelResultSuffix, LabelMemberPrefix;
    OptionText TextResultSuffix, TextMemberPrefix;
    static constexpr std::size_t kTypePrefixCount = 14;
    std::array<std::string, kTypePrefixCount> LabelTypePrefix;
    std::array<OptionText, kTypePrefixCount> TextTypePrefix;

    // The three template tabs.
    std::string LabelVariables;
    TemplateEditor ErrorHandlerEditor, ProcedureHeaderEditor, ModuleHeaderEditor;

    // Shortcuts.
    std::string LabelButton, LabelShortcut;
    std::vector<OptionsCommand> ComboCommands;
    long ComboCommandsIndex = -1;
    std::vector<std::string> ComboShortcuts;
    long ComboShortcutsIndex = -1;
    std::vector<ShortcutRow> ShortcutRows;
    long ShortcutRowsIndex = -1;

    // Code templates: rows sorted by description.
    std::vector<CodeTemplate> CodeTemplateRows;
    long CodeTemplateRowsIndex = -1;

    // Toolbar.
    std::string LabelToolbar;
    std::vector<ToolbarRow> ToolbarRows;

    // External utilities.
    ExternalUtilitiesList ExternalUtilitiesRows;

    std::string CommandAddCaption, CommandAddEllipsisCaption, CommandEditCaption, CommandEditEllipsisCaption,
        CommandRemoveCaption, CommandOKCaption, CommandCancelCaption, CommandHelpCaption;
    bool CommandOKEnabled = true;
    bool CommandHelpEnabled = true;

    bool Visible = true;
    bool Saved = false;

    // The help topic of each tab.
    static long lHelpTopic(std::size_t tab);

private:
    const localization::Texts& Texts() const {
        return m_services.texts ? *m_services.texts : localization::Texts::English();
    }
    std::string S(long id) const { return Texts().sLoadString(id); }
    std::string Plain(long id) const { return Texts().sLoadPlainString(id); }
    bool bValidate();
    bool bValidateNumber(OptionText& box, long labelId);
    std::shared_ptr<Settings> BuildSettings() const;
    void BuildGeneral(Settings& settings) const;
    void BuildNomenclatureAndTemplates(Settings& settings) const;
    void BuildLists(Settings& settings) const;
    void SortShortcutRows();
    void SortCodeTemplateRows();
    void Message(const std::string& prompt, int buttons) const;
    bool bConfirm() const;

    std::shared_ptr<Settings> m_current;
    OptionsServices m_services;
};

}  // namespace vantix::settings
