/*
 * Fills a Settings object from the settings file, opened as an IniDocument. Read loads code
 * templates, external utilities, the suffix, prefixes, options, shortcuts and header texts, in
 * that order. It leaves out the language and toolbar visibility. ReadLanguage and
 * ReadToolbarVisibility each open the file themselves and are called apart from Read. Option
 * numbers that cannot be used are kept as warning texts in m_warnings, which ReadOptions resets on
 * each read.
 */
#include "settings/settings_reader.h"

#include <utility>

#include "platform/file_io.h"
#include "settings/file_functions.h"
#include "settings/ini_file.h"
#include "settings/settings_file_keys.h"

namespace vantix::settings {

using namespace file_keys;

namespace {

// The largest value of a signed 16-bit option; Settings hands these options out as int16_t.
constexpr std::int32_t kMaxSixteenBit = 32767;

// Any text other than exactly "0" counts as true, so empty text also reads as true.
bool bReadBoolean(const IniDocument& document, const char* section, const std::string& key) {
    return document.sValue(section, key) != "0";
}

// The parse result is not checked here; callers range-check target afterwards where it matters.
void ReadNumber(const IniDocument& document, const char* section, const char* key, std::int32_t& target) {
    bParseIniNumber(document.sValue(section, key), target);
}

// Reads a 16-bit option: values out of range (or 0, "use the default") give the default.
void ReadSixteenBit(const IniDocument& document, const char* key, std::int32_t fallback, std::int32_t& target) {
    ReadNumber(document, kSectionOptions, key, target);
    // For example, 0 or 40000 gives the fallback (70 for line width), while 120 is kept.
    if (target < 1 || target > kMaxSixteenBit) target = fallback;
}

}  // namespace

SettingsReader::SettingsReader(std::string filePath, CommandKeys commandKeys, ErrorReport errorReport)
    : m_filePath(std::move(filePath)), m_commandKeys(std::move(commandKeys)), m_errorReport(std::move(errorReport)) {}

// Only records a warning; the value itself is read and replaced by the callers.
void SettingsReader::NoteUnusableNumber(const IniDocument& document, const char* key, std::int32_t first,
                                        std::int32_t last, const std::string& defaultText) {
    const std::string text = document.sValue(kSectionOptions, key);
    std::int32_t number = 0;
    // Empty text and in-range numbers pass silently. LineNumberIncrement=abc gives
    // "LineNumberIncrement=abc is not a number from 0 to 32767; 10 is used".
    if (text.empty() || (bParseIniNumber(text, number) && number >= first && number <= last)) return;
    m_warnings.push_back(std::string(key) + "=" + text + " is not a number from " + std::to_string(first) + " to " +
                         std::to_string(last) + "; " + defaultText + " is used");
}

void SettingsReader::ReadLanguage(Settings& settings) const {
    // No document is opened for a missing file. Language gets no range check here; ReadOptions
    // only warns about it.
    if (m_filePath.empty() || !bFileExists(m_filePath, false, {})) return;
    IniDocument document;
    document.bOpen(m_filePath);
    ReadNumber(document, kSectionOptions, "Language", settings.language);
}

bool SettingsReader::Read(Settings& settings, const ShortcutSink& shortcutSink) {
    if (m_filePath.empty() || !bFileExists(m_filePath, false, {})) return false;
    IniDocument document;
    platform::FileError error;
    // A failed open is reported when an error report is set, but reading goes on and Read still
    // returns true.
    if (!document.bOpen(m_filePath, &error) && m_errorReport)
        m_errorReport(std::to_string(error.number), error.description, "bGetIniSection",
                      "Open sIniFile For Input As #iHandle");
    ReadCodeTemplates(document, settings);
    ReadExternalUtilities(document, settings);
    settings.resultVariableSuffix = document.sValue(kSectionSuffix, "ResultVariableSuffix");
    ReadPrefixes(document, settings);
    ReadOptions(document, settings);
    ReadShortcuts(document, settings, shortcutSink);
    ReadHeaderTexts(document, settings);
    return true;
}

void SettingsReader::ReadCodeTemplates(const IniDocument& document, Settings& settings) const {
    // Cleared first, so a reload replaces the list instead of appending to it.
    settings.codeTemplates.Clear();
    for (int i = 1;; ++i) {
        const std::string index = std::to_string(i);
        CodeTemplate codeTemplate;
        codeTemplate.Description = document.sValue(kSectionCodeTemplates, "CodeTemplateDescription" + index);
        // The first empty description ends the list. With descriptions 1, 2 and 4 present, only 1
        // and 2 are read.
        if (codeTemplate.Description.empty()) break;
        codeTemplate.ShortcutText = document.sValue(kSectionCodeTemplates, "CodeTemplateShortcut" + index);
        codeTemplate.Text =
            document.sSectionText(kSectionCodeTemplateText + index, true).substr(0, kMaxCodeTemplateTextLength);
        settings.codeTemplates.Add(std::move(codeTemplate));
    }
}

void SettingsReader::ReadExternalUtilities(const IniDocument& document, Settings& settings) const {
    settings.externalUtilities.clear();
    for (int n = 1;; ++n) {
        const std::string section = kSectionExternalUtility + std::to_string(n);
        ExternalUtility utility;
        utility.Description = document.sValue(section, "Description");
        // The same stop rule as for templates applies: a gap in the numbering ends the list.
        if (utility.Description.empty()) break;
        // Only the command is read with doubled-quote handling.
        utility.Command = document.sValue(section, "Command", IniQuoting::DoubledQuotes);
        utility.Parameters = document.sValue(section, "Parameters");
        utility.Maximized = bReadBoolean(document, section.c_str(), "Maximized");
        settings.externalUtilities.push_back(std::move(utility));
    }
}

void SettingsReader::ReadPrefixes(const IniDocument& document, Settings& settings) const {
    for (const TextKey& key : PrefixKeys()) settings.*key.field = document.sValue(kSectionPrefix, key.name);
}

void SettingsReader::ReadOptions(const IniDocument& document, Settings& settings) {
    // Cleared here so the warnings describe only this read.
    m_warnings.clear();
    // Language is only checked against 0..6 here; ReadLanguage reads its value.
    NoteUnusableNumber(document, "Language", 0, 6, "English");
    settings.userName = document.sValue(kSectionOptions, "Username");
    settings.dateFormat = document.sValue(kSectionOptions, "DateFormat");
    settings.procedureHeaderBelowDeclaration =
        bReadBoolean(document, kSectionOptions, "ProcedureHeaderBelowDeclaration");
    settings.xslFileName = document.sValue(kSectionOptions, "XSLFileName");

    NoteUnusableNumber(document, "OpenXMLFileAfterCreation", 0, 2, "0 (never)");
    ReadNumber(document, kSectionOptions, "OpenXMLFileAfterCreation", settings.openXmlFileAfterCreation);
    // Out-of-range values fall back to 0, the default named in the warning above.
    if (settings.openXmlFileAfterCreation < 0 || settings.openXmlFileAfterCreation > 2)
        settings.openXmlFileAfterCreation = 0;
    ReadLineOptions(document, settings);

    settings.subclassIde = bReadBoolean(document, kSectionOptions, "SubclassIDE");
    settings.projectExplorerContextMenus = bReadBoolean(document, kSectionOptions, "ProjectExplorerContextMenus");
    // Only exactly "1" turns this on, so empty text leaves it off, unlike the options read through
    // bReadBoolean.
    settings.lineNumberingVersion2 = document.sValue(kSectionOptions, "LineNumberingVersion2") == "1";
}

void SettingsReader::ReadLineOptions(const IniDocument& document, Settings& settings) {
    // The range starts at 0 so that 0, which ReadSixteenBit silently replaces by the default,
    // draws no warning.
    NoteUnusableNumber(document, "MaxNumberOfCharactersPerLine", 0, kMaxSixteenBit,
                       std::to_string(kDefaultMaxNumberOfCharactersPerLine));
    ReadSixteenBit(document, "MaxNumberOfCharactersPerLine", kDefaultMaxNumberOfCharactersPerLine,
                   settings.maxCharactersPerLine);
    settings.useUniqueLineNumbersInProject = bReadBoolean(document, kSectionOptions, "UseUniqueLineNumbersInProject");
    settings.keepActiveWindowOpenWhenClosingWindows =
        bReadBoolean(document, kSectionOptions, "KeepActiveWindowOpenWhenClosingWindows");
    NoteUnusableNumber(document, "LineNumberIncrement", 0, kMaxSixteenBit, std::to_string(kDefaultLineNumberIncrement));
    ReadSixteenBit(document, "LineNumberIncrement", kDefaultLineNumberIncrement, settings.lineNumberIncrement);
}

void SettingsReader::ReadShortcuts(const IniDocument& document, Settings& settings,
                                   const ShortcutSink& shortcutSink) const {
    // Each registered shortcut is stored and handed to the sink, even when its text is empty.
    for (const CommandKey& key : m_commandKeys.shortcuts) {
        const std::string text = document.sValue(kSectionShortcuts, ShortcutKey(key));
        settings.commandShortcuts.Set(key.slot, text);
        if (shortcutSink) shortcutSink(key.slot, text);
    }
}

void SettingsReader::ReadHeaderTexts(const IniDocument& document, Settings& settings) const {
    settings.moduleHeaderText = document.sSectionText(kSectionModuleHeader, true);
    settings.procedureHeaderText = document.sSectionText(kSectionProcedureHeader, true);
    settings.errorHandlerText = document.sSectionText(kSectionErrorHandler, true);
}

void SettingsReader::ReadToolbarVisibility(Settings& settings) const {
    // Uses the toolbar slots listed by the command keys, for callers without a live toolbar.
    ReadToolbarVisibility(settings, m_commandKeys.ToolbarSlots());
}

void SettingsReader::ReadToolbarVisibility(Settings& settings, std::span<const int> toolbarSlots) const {
    IniDocument document;
    // The result of opening the file is not checked here.
    if (!m_filePath.empty()) document.bOpen(m_filePath);
    for (int slot : toolbarSlots) {
        const std::string name = m_commandKeys.sActionName(slot);
        // Slots outside the command range or without an action name are skipped and keep their
        // current visibility.
        if (!bIsCommandSlot(slot) || name.empty()) continue;
        settings.toolbarButtons.SetVisible(slot, bReadBoolean(document, kSectionToolbar, ToolbarKey(name)));
    }
}

}  // namespace vantix::settings
