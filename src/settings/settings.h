#pragma once
// Every user option and user list of the add-in, read from and written to the per-user settings
// file. One object is current at a time; the options dialog fills a fresh one and hands it to
// Save of the current one, which writes the file and installs the new object.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/system.h"
#include "platform/text_case.h"
#include "platform/user_interface.h"
#include "settings/code_template.h"
#include "settings/command_keys.h"
#include "settings/error_report.h"
#include "settings/external_utility.h"

namespace vantix::settings {

class IniDocument;
class Settings;

inline constexpr const char* kSettingsFileName = "Vantix3VBA.ini";
inline constexpr const char* kDefaultsFileName = "Vantix3VBAToDeploy.dat";
inline constexpr const char* kSettingsCompanyFolder = "Vantix Software";
inline constexpr const char* kSettingsProductFolder = "Vantix3";

inline constexpr std::int16_t kDefaultMaxNumberOfCharactersPerLine = 70;
inline constexpr std::int16_t kDefaultLineNumberIncrement = 10;

// The services a Settings object needs. ui may be null (nothing is shown).
struct SettingsEnvironment {
    std::shared_ptr<platform::UserInterface> ui;
    std::shared_ptr<platform::System> system;
    std::string sAddInTitle;
    ErrorReport errorReport;
    // The keys of the registered commands; without them no shortcut or toolbar key is read or written.
    CommandKeys commandKeys;
    // The connection's texts; unset, English.
    const localization::Texts* texts = nullptr;

    const localization::Texts& Texts() const { return texts ? *texts : localization::Texts::English(); }
};

// The main object's side of Save: hot keys go before the new settings are installed and come
// back after.
class SettingsOwner {
public:
    virtual ~SettingsOwner() = default;
    virtual void UnregisterHotKeys() = 0;
    virtual void InstallSettings(std::shared_ptr<Settings> settings) = 0;
    virtual void RefreshShortcuts() = 0;
    // The slots of the buttons that lie directly on the toolbar, in creation order; nothing for
    // the standard order.
    virtual std::optional<std::vector<int>> ToolbarButtonSlots() { return std::nullopt; }
};

class Settings {
public:
    // Establishes FilePath in the per-user folder, putting a settings file in place on first use
    // (an earlier file beside the add-in is moved, else the defaults file is copied). FilePath
    // stays empty when that fails; the failure has been shown.
    explicit Settings(SettingsEnvironment environment);
    // Uses the given file as it is, without the first-use steps.
    Settings(SettingsEnvironment environment, std::string filePath);

    // Reads only OPTIONS Language, when the file exists.
    void LoadLanguage();
    // Called with each shortcut-accepting slot and its text, to fill the command table.
    using ShortcutSink = std::function<void(int slot, const std::string& sShortcutText)>;
    // False when FilePath is empty or the file does not exist; reads everything except Language
    // and the toolbar visibility.
    bool Load(const ShortcutSink& fnShortcutSink = {});
    void LoadToolbarButtonsVisibility(std::span<const int> toolbarSlots);
    // The toolbar's buttons in their standard order, for callers without a live toolbar.
    std::vector<int> StandardToolbarButtonSlots() const;
    void LoadToolbarButtonsVisibility();
    // True when the file exists and cannot be written (or cannot be examined).
    bool IsReadOnly() const;
    // Writes newSettings into this object's FilePath, replacing the file as a whole, then
    // (with an owner) unregisters the hot keys, installs the new settings and refreshes the
    // shortcuts. A read-only file returns false silently; a write failure shows message SettingsSaveError and
    // leaves the file and the current settings as they were.
    bool Save(const std::shared_ptr<Settings>& newSettings, SettingsOwner* owner = nullptr);
    // The file text Save writes for these settings.
    std::string sBuildFileText(std::span<const int> toolbarSlots) const;

    // Gives the template its key and shortcut identifier by its position and appends it.
    void AddCodeTemplateToList(CodeTemplate codeTemplate);
    void ClearCodeTemplates();
    // Every template re-keyed by its new position.
    void SetCodeTemplates(std::vector<CodeTemplate> codeTemplates);
    const std::vector<CodeTemplate>& CodeTemplates() const { return m_colCodeTemplates; }
    // Nothing for a key not in the list (keys compare without regard to case).
    const CodeTemplate* CodeTemplateByKey(const std::string& sKey) const;

    const std::vector<ExternalUtility>& ExternalUtilities() const { return m_colExternalUtilities; }
    void SetExternalUtilities(std::vector<ExternalUtility> externalUtilities);
    void AddExternalUtility(ExternalUtility externalUtility);

    const std::string& FilePath() const { return m_sFilePath; }
    const std::string& Username() const { return m_sUsername; }
    void SetUsername(std::string sValue) { m_sUsername = std::move(sValue); }
    const std::string& DateFormat() const { return m_sDateFormat; }
    void SetDateFormat(std::string sValue) { m_sDateFormat = std::move(sValue); }
    bool ProcedureHeaderBelowDeclaration() const { return m_bProcedureHeaderBelowDeclaration; }
    void SetProcedureHeaderBelowDeclaration(bool bValue) { m_bProcedureHeaderBelowDeclaration = bValue; }
    std::int32_t Language() const { return m_lLanguage; }
    void SetLanguage(std::int32_t lValue) { m_lLanguage = lValue; }
    // Values outside 1..32767 give the default 70.
    std::int16_t MaxNumberOfCharactersPerLine() const;
    void SetMaxNumberOfCharactersPerLine(std::int32_t lValue) { m_lMaxNumberOfCharactersPerLine = lValue; }
    std::int32_t OpenXMLFileAfterCreation() const { return m_lOpenXMLFileAfterCreation; }
    void SetOpenXMLFileAfterCreation(std::int32_t lValue) { m_lOpenXMLFileAfterCreation = lValue; }
    // Values outside 1..32767 give the default 10.
    std::int16_t LineNumberIncrement() const;
    void SetLineNumberIncrement(std::int32_t lValue) { m_lLineNumberIncrement = lValue; }
    bool SubclassIDE() const { return m_bSubclassIDE; }
    void SetSubclassIDE(bool bValue) { m_bSubclassIDE = bValue; }
    bool ProjectExplorerContextMenus() const { return m_bProjectExplorerContextMenus; }
    void SetProjectExplorerContextMenus(bool bValue) { m_bProjectExplorerContextMenus = bValue; }
    bool LineNumberingVersion2() const { return m_bLineNumberingVersion2; }
    void SetLineNumberingVersion2(bool bValue) { m_bLineNumberingVersion2 = bValue; }
    const std::string& ResultVariableSuffix() const { return m_sResultVariableSuffix; }
    void SetResultVariableSuffix(std::string sValue) { m_sResultVariableSuffix = std::move(sValue); }
    const std::string& MemberVariablePrefix() const { return m_sMemberVariablePrefix; }
    void SetMemberVariablePrefix(std::string sValue) { m_sMemberVariablePrefix = std::move(sValue); }
    // By VarType code: 2 Integer, 3 Long, 4 Single, 5 Double, 6 Currency, 7 Date, 8 String,
    // 11 Boolean, 12 Variant, 17 Byte. Other codes read "" and write nothing.
    std::string TypePrefix(int varType) const;
    void SetTypePrefix(int varType, std::string sValue);
    const std::string& CollectionPrefix() const { return m_sCollectionPrefix; }
    void SetCollectionPrefix(std::string sValue) { m_sCollectionPrefix = std::move(sValue); }
    const std::string& ControlPrefix() const { return m_sControlPrefix; }
    void SetControlPrefix(std::string sValue) { m_sControlPrefix = std::move(sValue); }
    const std::string& ObjectPrefix() const { return m_sObjectPrefix; }
    void SetObjectPrefix(std::string sValue) { m_sObjectPrefix = std::move(sValue); }
    const std::string& EnumPrefix() const { return m_sEnumPrefix; }
    void SetEnumPrefix(std::string sValue) { m_sEnumPrefix = std::move(sValue); }
    const std::string& ModuleHeaderText() const { return m_sModuleHeaderText; }
    void SetModuleHeaderText(std::string sValue) { m_sModuleHeaderText = std::move(sValue); }
    const std::string& ProcedureHeaderText() const { return m_sProcedureHeaderText; }
    void SetProcedureHeaderText(std::string sValue) { m_sProcedureHeaderText = std::move(sValue); }
    const std::string& ErrorHandlerText() const { return m_sErrorHandlerText; }
    void SetErrorHandlerText(std::string sValue) { m_sErrorHandlerText = std::move(sValue); }
    const std::string& XSLFileName() const { return m_sXSLFileName; }
    void SetXSLFileName(std::string sValue) { m_sXSLFileName = std::move(sValue); }
    bool UseUniqueLineNumbersInProject() const { return m_bUseUniqueLineNumbersInProject; }
    void SetUseUniqueLineNumbersInProject(bool bValue) { m_bUseUniqueLineNumbersInProject = bValue; }
    bool KeepActiveWindowOpenWhenClosingWindows() const { return m_bKeepActiveWindowOpenWhenClosingWindows; }
    void SetKeepActiveWindowOpenWhenClosingWindows(bool bValue) { m_bKeepActiveWindowOpenWhenClosingWindows = bValue; }
    // Slots 1..76; slot 67 always reads "Ctrl+D" and is never written; other numbers read "".
    std::string CommandShortcut(int slot) const;
    void SetCommandShortcut(int slot, std::string sValue);
    // Slots 1..76 (true elsewhere).
    bool ToolbarButtonVisible(int slot) const;
    void SetToolbarButtonVisible(int slot, bool bValue);

    // The option values the last Load could not use and replaced by defaults, one text each.
    const std::vector<std::string>& LoadWarnings() const { return m_colLoadWarnings; }

private:
    struct TextKey;
    static std::span<const TextKey> PrefixKeys();
    void LocateFile();
    void ShowMessage(const std::string& prompt, int buttons) const;
    void LoadCodeTemplates(const IniDocument& document);
    void LoadExternalUtilities(const IniDocument& document);
    void LoadOptions(const IniDocument& document);
    void LoadPrefixes(const IniDocument& document);
    void LoadShortcuts(const IniDocument& document, const ShortcutSink& fnShortcutSink);
    void LoadHeaderTexts(const IniDocument& document);
    static std::string Settings::*TypePrefixMember(int varType);

    void NoteUnusableNumber(const IniDocument& document, const char* key, std::int32_t first, std::int32_t last,
                            const std::string& sDefault);

    SettingsEnvironment m_objEnvironment;
    std::vector<std::string> m_colLoadWarnings;

    std::string m_sFilePath;
    std::string m_sUsername;
    std::string m_sDateFormat;
    bool m_bProcedureHeaderBelowDeclaration = true;
    std::int32_t m_lLanguage = 0;
    std::int32_t m_lMaxNumberOfCharactersPerLine = kDefaultMaxNumberOfCharactersPerLine;
    std::int32_t m_lOpenXMLFileAfterCreation = 0;
    std::int32_t m_lLineNumberIncrement = kDefaultLineNumberIncrement;
    bool m_bSubclassIDE = true;
    bool m_bProjectExplorerContextMenus = true;
    bool m_bLineNumberingVersion2 = false;
    std::string m_sResultVariableSuffix;
    std::string m_sMemberVariablePrefix;
    std::string m_sStringPrefix;
    std::string m_sIntegerPrefix;
    std::string m_sLongPrefix;
    std::string m_sDatePrefix;
    std::string m_sBooleanPrefix;
    std::string m_sVariantPrefix;
    std::string m_sCurrencyPrefix;
    std::string m_sDoublePrefix;
    std::string m_sSinglePrefix;
    std::string m_sBytePrefix;
    std::string m_sCollectionPrefix;
    std::string m_sControlPrefix;
    std::string m_sObjectPrefix;
    std::string m_sEnumPrefix;
    std::string m_sModuleHeaderText;
    std::string m_sProcedureHeaderText;
    std::string m_sErrorHandlerText;
    std::string m_sXSLFileName;
    bool m_bUseUniqueLineNumbersInProject = true;
    bool m_bKeepActiveWindowOpenWhenClosingWindows = true;
    std::vector<CodeTemplate> m_colCodeTemplates;
    std::map<std::string, std::size_t, platform::CaseInsensitiveLess> m_colCodeTemplateKeys;
    std::vector<ExternalUtility> m_colExternalUtilities;
    std::array<std::string, kLastCommandSlot + 1> m_colCommandShortcut{};
    std::array<bool, kLastCommandSlot + 1> m_colToolbarButtonVisible{};
};

}  // namespace vantix::settings
