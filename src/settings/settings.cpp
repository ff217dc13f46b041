#include "settings/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/file_io.h"
#include "settings/file_functions.h"
#include "settings/ini_file.h"

namespace vantix::settings {

namespace {

constexpr std::int32_t kMaxSixteenBit = 32767;

constexpr const char* kSectionOptions = "OPTIONS";
constexpr const char* kSectionToolbar = "TOOLBAR_BUTTONS_VISIBILITY";
constexpr const char* kSectionSuffix = "SUFFIX";
constexpr const char* kSectionPrefix = "PREFIX";
constexpr const char* kSectionShortcuts = "SHORTCUTS";
constexpr const char* kSectionExternalUtility = "EXTERNAL_UTILITY";
constexpr const char* kSectionModuleHeader = "MODULE_HEADER";
constexpr const char* kSectionProcedureHeader = "PROCEDURE_HEADER";
constexpr const char* kSectionErrorHandler = "ERROR_HANDLER";
constexpr const char* kSectionCodeTemplates = "CODE_TEMPLATES";
constexpr const char* kSectionCodeTemplateText = "CODE_TEMPLATE_TEXT_";

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kCommentRule = "; -------------------------------------------";

bool bIsBlankOrQuote(char ch) { return ch == ' ' || ch == '\t' || ch == '"' || ch == '\''; }

// A line break inside a one-line value would start a new line of the file (and could forge a
// section), so it is written as a blank.
std::string sSingleLine(std::string sValue) {
    std::replace(sValue.begin(), sValue.end(), '\r', ' ');
    std::replace(sValue.begin(), sValue.end(), '\n', ' ');
    return sValue;
}

// The reader trims blanks and drops one enclosing pair of quotes, so a value with a blank or a
// quote at either end is written inside one more pair of double quotes.
std::string sQuotedText(const std::string& sValue) {
    std::string value = sSingleLine(sValue);
    if (!value.empty() && (bIsBlankOrQuote(value.front()) || bIsBlankOrQuote(value.back()))) return "\"" + value + "\"";
    return value;
}

std::string sQuotedCommand(const std::string& sValue) {
    std::string result;
    for (char ch : sSingleLine(sValue)) {
        result += ch;
        if (ch == '"') result += '"';
    }
    return result;
}

std::string sQuotedParameters(const std::string& sValue) {
    std::string value = sSingleLine(sValue);
    if (!value.empty() && value.front() == '"') return "\"" + value + "\"";
    return value;
}

void AppendLine(std::string& text, const std::string& line) {
    text += line;
    text += kLineEnd;
}

void AppendKey(std::string& text, const std::string& key, const std::string& value) {
    AppendLine(text, key + "=" + value);
}

void AppendHeader(std::string& text, const std::string& section) { AppendLine(text, "[" + section + "]"); }

bool bReadBoolean(const IniDocument& document, const char* section, const std::string& key) {
    return document.sValue(section, key) != "0";
}

void ReadNumber(const IniDocument& document, const char* section, const char* key, std::int32_t& target) {
    bParseIniNumber(document.sValue(section, key), target);
}

// Out-of-range values (the 16-bit accessors cannot return them) count as 0, the "use the
// default" value.
std::int32_t lSixteenBitOrZero(std::int32_t lValue) { return (lValue >= 1 && lValue <= kMaxSixteenBit) ? lValue : 0; }

bool bIsSlot(int slot) { return slot >= kFirstCommandSlot && slot <= kLastCommandSlot; }

}  // namespace

struct Settings::TextKey {
    const char* name;
    std::string Settings::*field;
};

std::span<const Settings::TextKey> Settings::PrefixKeys() {
    static const TextKey kKeys[] = {
        {"MemberVariablePrefix", &Settings::m_sMemberVariablePrefix},
        {"StringPrefix", &Settings::m_sStringPrefix},
        {"IntegerPrefix", &Settings::m_sIntegerPrefix},
        {"LongPrefix", &Settings::m_sLongPrefix},
        {"DatePrefix", &Settings::m_sDatePrefix},
        {"BooleanPrefix", &Settings::m_sBooleanPrefix},
        {"VariantPrefix", &Settings::m_sVariantPrefix},
        {"CurrencyPrefix", &Settings::m_sCurrencyPrefix},
        {"DoublePrefix", &Settings::m_sDoublePrefix},
        {"SinglePrefix", &Settings::m_sSinglePrefix},
        {"BytePrefix", &Settings::m_sBytePrefix},
        {"CollectionPrefix", &Settings::m_sCollectionPrefix},
        {"ControlPrefix", &Settings::m_sControlPrefix},
        {"ObjectPrefix", &Settings::m_sObjectPrefix},
        {"EnumPrefix", &Settings::m_sEnumPrefix},
    };
    return kKeys;
}

std::vector<int> Settings::StandardToolbarButtonSlots() const {
    std::vector<int> slots;
    for (const CommandKey& key : m_objEnvironment.commandKeys.toolbarButtons) slots.push_back(key.slot);
    return slots;
}

Settings::Settings(SettingsEnvironment environment) : m_objEnvironment(std::move(environment)) {
    m_colToolbarButtonVisible.fill(true);
    LocateFile();
}

Settings::Settings(SettingsEnvironment environment, std::string filePath)
    : m_objEnvironment(std::move(environment)), m_sFilePath(sNormalisePath(filePath)) {
    m_colToolbarButtonVisible.fill(true);
}

void Settings::ShowMessage(const std::string& prompt, int buttons) const {
    if (m_objEnvironment.ui) m_objEnvironment.ui->MsgBox(prompt, buttons, m_objEnvironment.sAddInTitle);
}

void Settings::LocateFile() {
    if (!m_objEnvironment.system) return;
    const MessageTarget target{m_objEnvironment.ui.get(), m_objEnvironment.sAddInTitle, &m_objEnvironment.Texts()};
    const std::string addInFolder = sWithTrailingSeparator(m_objEnvironment.system->AddInFolder());
    if (addInFolder.empty()) return;
    std::string folder = sGetApplicationDataFolder(*m_objEnvironment.system);
    if (folder.empty()) return;
    for (const char* subfolder : {kSettingsCompanyFolder, kSettingsProductFolder}) {
        folder += subfolder;
        folder += '/';
        if (!bFolderExists(folder) && !bCreateFolder(folder, true, target)) return;
    }
    const std::string file = folder + kSettingsFileName;
    if (!bFileExists(file, false, target)) {
        const std::string earlierFile = addInFolder + kSettingsFileName;
        if (bFileExists(earlierFile, false, target)) {
            if (!bCopyFile(earlierFile, file, target)) return;
            bDeleteFile(earlierFile);
        } else {
            const std::string defaultsFile = addInFolder + kDefaultsFileName;
            if (!bFileExists(defaultsFile, true, target)) return;
            if (!bCopyFile(defaultsFile, file, target)) return;
        }
    }
    m_sFilePath = file;
}

void Settings::NoteUnusableNumber(const IniDocument& document, const char* key, std::int32_t first, std::int32_t last,
                                  const std::string& sDefault) {
    const std::string sText = document.sValue(kSectionOptions, key);
    std::int32_t number = 0;
    if (sText.empty() || (bParseIniNumber(sText, number) && number >= first && number <= last)) return;
    m_colLoadWarnings.push_back(std::string(key) + "=" + sText + " is not a number from " + std::to_string(first) +
                                " to " + std::to_string(last) + "; " + sDefault + " is used");
}

void Settings::LoadLanguage() {
    if (m_sFilePath.empty() || !bFileExists(m_sFilePath, false, {})) return;
    IniDocument document;
    document.bOpen(m_sFilePath);
    ReadNumber(document, kSectionOptions, "Language", m_lLanguage);
}

bool Settings::Load(const ShortcutSink& fnShortcutSink) {
    if (m_sFilePath.empty() || !bFileExists(m_sFilePath, false, {})) return false;
    IniDocument document;
    platform::FileError error;
    if (!document.bOpen(m_sFilePath, &error) && m_objEnvironment.errorReport)
        m_objEnvironment.errorReport(std::to_string(error.number), error.description, "bGetIniSection",
                                     "Open sIniFile For Input As #iHandle");
    LoadCodeTemplates(document);
    LoadExternalUtilities(document);
    m_sResultVariableSuffix = document.sValue(kSectionSuffix, "ResultVariableSuffix");
    LoadPrefixes(document);
    LoadOptions(document);
    LoadShortcuts(document, fnShortcutSink);
    LoadHeaderTexts(document);
    return true;
}

void Settings::LoadCodeTemplates(const IniDocument& document) {
    ClearCodeTemplates();
    for (int i = 1;; ++i) {
        const std::string index = std::to_string(i);
        CodeTemplate codeTemplate;
        codeTemplate.Description = document.sValue(kSectionCodeTemplates, "CodeTemplateDescription" + index);
        if (codeTemplate.Description.empty()) break;
        codeTemplate.ShortcutText = document.sValue(kSectionCodeTemplates, "CodeTemplateShortcut" + index);
        codeTemplate.Text =
            document.sSectionText(kSectionCodeTemplateText + index, true).substr(0, kMaxCodeTemplateTextLength);
        AddCodeTemplateToList(std::move(codeTemplate));
    }
}

void Settings::LoadExternalUtilities(const IniDocument& document) {
    m_colExternalUtilities.clear();
    for (int n = 1;; ++n) {
        const std::string section = kSectionExternalUtility + std::to_string(n);
        ExternalUtility utility;
        utility.Description = document.sValue(section, "Description");
        if (utility.Description.empty()) break;
        utility.Command = document.sValue(section, "Command");
        utility.Parameters = document.sValue(section, "Parameters");
        utility.Maximized = bReadBoolean(document, section.c_str(), "Maximized");
        m_colExternalUtilities.push_back(std::move(utility));
    }
}

void Settings::LoadPrefixes(const IniDocument& document) {
    for (const TextKey& key : PrefixKeys()) this->*key.field = document.sValue(kSectionPrefix, key.name);
}

void Settings::LoadOptions(const IniDocument& document) {
    m_colLoadWarnings.clear();
    NoteUnusableNumber(document, "Language", 0, 6, "English");
    m_sUsername = document.sValue(kSectionOptions, "Username");
    m_sDateFormat = document.sValue(kSectionOptions, "DateFormat");
    m_bProcedureHeaderBelowDeclaration = bReadBoolean(document, kSectionOptions, "ProcedureHeaderBelowDeclaration");
    m_sXSLFileName = document.sValue(kSectionOptions, "XSLFileName");

    NoteUnusableNumber(document, "OpenXMLFileAfterCreation", 0, 2, "0 (never)");
    ReadNumber(document, kSectionOptions, "OpenXMLFileAfterCreation", m_lOpenXMLFileAfterCreation);
    if (m_lOpenXMLFileAfterCreation < 0 || m_lOpenXMLFileAfterCreation > 2) m_lOpenXMLFileAfterCreation = 0;

    NoteUnusableNumber(document, "MaxNumberOfCharactersPerLine", 0, kMaxSixteenBit,
                       std::to_string(kDefaultMaxNumberOfCharactersPerLine));
    ReadNumber(document, kSectionOptions, "MaxNumberOfCharactersPerLine", m_lMaxNumberOfCharactersPerLine);
    m_lMaxNumberOfCharactersPerLine = lSixteenBitOrZero(m_lMaxNumberOfCharactersPerLine);
    if (m_lMaxNumberOfCharactersPerLine == 0) m_lMaxNumberOfCharactersPerLine = kDefaultMaxNumberOfCharactersPerLine;

    m_bUseUniqueLineNumbersInProject = bReadBoolean(document, kSectionOptions, "UseUniqueLineNumbersInProject");
    m_bKeepActiveWindowOpenWhenClosingWindows =
        bReadBoolean(document, kSectionOptions, "KeepActiveWindowOpenWhenClosingWindows");

    NoteUnusableNumber(document, "LineNumberIncrement", 0, kMaxSixteenBit, std::to_string(kDefaultLineNumberIncrement));
    ReadNumber(document, kSectionOptions, "LineNumberIncrement", m_lLineNumberIncrement);
    m_lLineNumberIncrement = lSixteenBitOrZero(m_lLineNumberIncrement);
    if (m_lLineNumberIncrement == 0) m_lLineNumberIncrement = kDefaultLineNumberIncrement;

    m_bSubclassIDE = bReadBoolean(document, kSectionOptions, "SubclassIDE");
    m_bProjectExplorerContextMenus = bReadBoolean(document, kSectionOptions, "ProjectExplorerContextMenus");
    m_bLineNumberingVersion2 = document.sValue(kSectionOptions, "LineNumberingVersion2") == "1";
}

void Settings::LoadShortcuts(const IniDocument& document, const ShortcutSink& fnShortcutSink) {
    for (const CommandKey& key : m_objEnvironment.commandKeys.shortcuts) {
        m_colCommandShortcut[static_cast<std::size_t>(key.slot)] =
            document.sValue(kSectionShortcuts, std::string("Shortcut") + key.actionName);
        if (fnShortcutSink) fnShortcutSink(key.slot, m_colCommandShortcut[static_cast<std::size_t>(key.slot)]);
    }
}

void Settings::LoadHeaderTexts(const IniDocument& document) {
    m_sModuleHeaderText = document.sSectionText(kSectionModuleHeader, true);
    m_sProcedureHeaderText = document.sSectionText(kSectionProcedureHeader, true);
    m_sErrorHandlerText = document.sSectionText(kSectionErrorHandler, true);
}

void Settings::LoadToolbarButtonsVisibility() { LoadToolbarButtonsVisibility(StandardToolbarButtonSlots()); }

void Settings::LoadToolbarButtonsVisibility(std::span<const int> toolbarSlots) {
    IniDocument document;
    if (!m_sFilePath.empty()) document.bOpen(m_sFilePath);
    for (int slot : toolbarSlots) {
        const std::string sName = m_objEnvironment.commandKeys.sActionName(slot);
        if (!bIsSlot(slot) || sName.empty()) continue;
        m_colToolbarButtonVisible[static_cast<std::size_t>(slot)] =
            bReadBoolean(document, kSectionToolbar, "Button" + sName + "Visible");
    }
}

bool Settings::IsReadOnly() const {
    if (m_sFilePath.empty()) return false;
    struct stat info {};
    if (::stat(m_sFilePath.c_str(), &info) != 0) return errno != ENOENT;
    // No write bit counts as read-only even for a user whom the system would let write anyway,
    // as the read-only attribute does.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(m_sFilePath.c_str(), W_OK) != 0;
}

std::string Settings::sBuildFileText(std::span<const int> toolbarSlots) const {
    std::string text;
    AppendLine(text, kCommentRule);
    AppendLine(text, "; DO NOT EDIT THIS FILE BY HAND !");
    AppendLine(text, kCommentRule);

    AppendHeader(text, kSectionOptions);
    AppendKey(text, "Username", sQuotedText(m_sUsername));
    AppendKey(text, "DateFormat", sQuotedText(m_sDateFormat));
    AppendKey(text, "ProcedureHeaderBelowDeclaration", IniBooleanText(m_bProcedureHeaderBelowDeclaration));
    AppendKey(text, "Language", std::to_string(m_lLanguage));
    AppendKey(text, "XSLFileName", sQuotedText(m_sXSLFileName));
    AppendKey(text, "OpenXMLFileAfterCreation", std::to_string(m_lOpenXMLFileAfterCreation));
    AppendKey(text, "MaxNumberOfCharactersPerLine", std::to_string(m_lMaxNumberOfCharactersPerLine));
    AppendKey(text, "UseUniqueLineNumbersInProject", IniBooleanText(m_bUseUniqueLineNumbersInProject));
    AppendKey(text, "KeepActiveWindowOpenWhenClosingWindows",
              IniBooleanText(m_bKeepActiveWindowOpenWhenClosingWindows));
    AppendKey(text, "LineNumberIncrement", std::to_string(m_lLineNumberIncrement));
    if (!m_bSubclassIDE) AppendKey(text, "SubclassIDE", IniBooleanText(false));
    if (!m_bProjectExplorerContextMenus) AppendKey(text, "ProjectExplorerContextMenus", IniBooleanText(false));
    if (m_bLineNumberingVersion2) AppendKey(text, "LineNumberingVersion2", IniBooleanText(true));
    AppendLine(text, "");

    AppendHeader(text, kSectionToolbar);
    for (int slot : toolbarSlots) {
        const std::string sName = m_objEnvironment.commandKeys.sActionName(slot);
        if (!bIsSlot(slot) || sName.empty()) continue;
        AppendKey(text, "Button" + sName + "Visible", IniBooleanText(ToolbarButtonVisible(slot)));
    }
    AppendLine(text, "");

    AppendHeader(text, kSectionSuffix);
    AppendKey(text, "ResultVariableSuffix", sQuotedText(m_sResultVariableSuffix));
    AppendLine(text, "");

    AppendHeader(text, kSectionPrefix);
    for (const TextKey& key : PrefixKeys()) AppendKey(text, key.name, sQuotedText(this->*key.field));
    AppendLine(text, "");

    AppendHeader(text, kSectionShortcuts);
    for (const CommandKey& key : m_objEnvironment.commandKeys.shortcuts)
        AppendKey(text, std::string("Shortcut") + key.actionName, sQuotedText(CommandShortcut(key.slot)));
    AppendLine(text, "");

    for (std::size_t n = 0; n < m_colExternalUtilities.size(); ++n) {
        const ExternalUtility& utility = m_colExternalUtilities[n];
        AppendHeader(text, kSectionExternalUtility + std::to_string(n + 1));
        AppendKey(text, "Description", sQuotedText(utility.Description));
        AppendKey(text, "Command", sQuotedCommand(utility.Command));
        AppendKey(text, "Parameters", sQuotedParameters(utility.Parameters));
        AppendKey(text, "Maximized", IniBooleanText(utility.Maximized));
        AppendLine(text, "");
    }
    AppendLine(text, "");

    AppendHeader(text, kSectionModuleHeader);
    AppendLine(text, m_sModuleHeaderText);
    AppendHeader(text, kSectionProcedureHeader);
    AppendLine(text, m_sProcedureHeaderText);
    AppendHeader(text, kSectionErrorHandler);
    AppendLine(text, m_sErrorHandlerText);

    AppendHeader(text, kSectionCodeTemplates);
    for (std::size_t i = 0; i < m_colCodeTemplates.size(); ++i) {
        const std::string index = std::to_string(i + 1);
        AppendKey(text, "CodeTemplateDescription" + index, sQuotedText(m_colCodeTemplates[i].Description));
        AppendKey(text, "CodeTemplateShortcut" + index, sQuotedText(m_colCodeTemplates[i].ShortcutText));
    }
    AppendLine(text, "");

    for (std::size_t i = 0; i < m_colCodeTemplates.size(); ++i) {
        AppendHeader(text, kSectionCodeTemplateText + std::to_string(i + 1));
        AppendLine(text, m_colCodeTemplates[i].Text.substr(0, kMaxCodeTemplateTextLength));
    }
    return text;
}

bool Settings::Save(const std::shared_ptr<Settings>& newSettings, SettingsOwner* owner) {
    if (IsReadOnly() || !newSettings) return false;
    std::optional<std::vector<int>> ownerSlots = owner ? owner->ToolbarButtonSlots() : std::nullopt;
    const std::vector<int> toolbarSlots = ownerSlots ? std::move(*ownerSlots) : StandardToolbarButtonSlots();
    platform::FileError error;
    bool written = false;
    if (m_sFilePath.empty())
        error = platform::FileErrorFromErrno(ENOENT);
    else
        written = platform::WriteFileAtomically(m_sFilePath, newSettings->sBuildFileText(toolbarSlots), &error);
    if (!written) {
        ShowMessage(
            m_objEnvironment.Texts().sLoadString(localization::message::SettingsSaveError,
                                                 {m_sFilePath, std::to_string(error.number), error.description}),
            platform::vbCritical);
        return false;
    }
    if (owner) {
        // Installing may destroy this object, so nothing of it is used afterwards.
        owner->UnregisterHotKeys();
        owner->InstallSettings(newSettings);
        owner->RefreshShortcuts();
    }
    return true;
}

void Settings::AddCodeTemplateToList(CodeTemplate codeTemplate) {
    const std::size_t n = m_colCodeTemplates.size();
    codeTemplate.Key = "K" + std::to_string(n);
    codeTemplate.ShortcutID = kFirstCodeTemplateShortcutID + static_cast<int>(n);
    m_colCodeTemplateKeys[codeTemplate.Key] = n;
    m_colCodeTemplates.push_back(std::move(codeTemplate));
}

void Settings::ClearCodeTemplates() {
    m_colCodeTemplates.clear();
    m_colCodeTemplateKeys.clear();
}

void Settings::SetCodeTemplates(std::vector<CodeTemplate> codeTemplates) {
    ClearCodeTemplates();
    for (CodeTemplate& codeTemplate : codeTemplates) AddCodeTemplateToList(std::move(codeTemplate));
}

const CodeTemplate* Settings::CodeTemplateByKey(const std::string& key) const {
    auto it = m_colCodeTemplateKeys.find(key);
    return it == m_colCodeTemplateKeys.end() ? nullptr : &m_colCodeTemplates[it->second];
}

void Settings::SetExternalUtilities(std::vector<ExternalUtility> externalUtilities) {
    m_colExternalUtilities = std::move(externalUtilities);
}

void Settings::AddExternalUtility(ExternalUtility externalUtility) {
    m_colExternalUtilities.push_back(std::move(externalUtility));
}

std::int16_t Settings::MaxNumberOfCharactersPerLine() const {
    const std::int32_t lValue = lSixteenBitOrZero(m_lMaxNumberOfCharactersPerLine);
    return static_cast<std::int16_t>(lValue == 0 ? kDefaultMaxNumberOfCharactersPerLine : lValue);
}

std::int16_t Settings::LineNumberIncrement() const {
    const std::int32_t lValue = lSixteenBitOrZero(m_lLineNumberIncrement);
    return static_cast<std::int16_t>(lValue == 0 ? kDefaultLineNumberIncrement : lValue);
}

std::string Settings::*Settings::TypePrefixMember(int varType) {
    static const std::pair<int, std::string Settings::*> kVarTypes[] = {
        {2, &Settings::m_sIntegerPrefix}, {3, &Settings::m_sLongPrefix},     {4, &Settings::m_sSinglePrefix},
        {5, &Settings::m_sDoublePrefix},  {6, &Settings::m_sCurrencyPrefix}, {7, &Settings::m_sDatePrefix},
        {8, &Settings::m_sStringPrefix},  {11, &Settings::m_sBooleanPrefix}, {12, &Settings::m_sVariantPrefix},
        {17, &Settings::m_sBytePrefix},
    };
    for (const auto& [code, member] : kVarTypes)
        if (code == varType) return member;
    return nullptr;
}

std::string Settings::TypePrefix(int varType) const {
    auto member = TypePrefixMember(varType);
    return member ? this->*member : std::string();
}

void Settings::SetTypePrefix(int varType, std::string sValue) {
    if (auto member = TypePrefixMember(varType)) this->*member = std::move(sValue);
}

std::string Settings::CommandShortcut(int slot) const {
    if (slot == kReservedShortcutSlot) return kReservedShortcutText;
    return bIsSlot(slot) ? m_colCommandShortcut[static_cast<std::size_t>(slot)] : std::string();
}

void Settings::SetCommandShortcut(int slot, std::string sValue) {
    if (slot == kReservedShortcutSlot || !bIsSlot(slot)) return;
    m_colCommandShortcut[static_cast<std::size_t>(slot)] = std::move(sValue);
}

bool Settings::ToolbarButtonVisible(int slot) const {
    return bIsSlot(slot) ? m_colToolbarButtonVisible[static_cast<std::size_t>(slot)] : true;
}

void Settings::SetToolbarButtonVisible(int slot, bool bValue) {
    if (bIsSlot(slot)) m_colToolbarButtonVisible[static_cast<std::size_t>(slot)] = bValue;
}

}  // namespace vantix::settings
