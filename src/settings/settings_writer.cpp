#include "settings/settings_writer.h"

#include <algorithm>
#include <utility>

#include "platform/text_quote.h"
#include "settings/ini_file.h"
#include "settings/settings_file_keys.h"

namespace vantix::settings {

using namespace file_keys;

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kCommentRule = "; -------------------------------------------";

bool bIsBlankOrQuote(char ch) { return ch == ' ' || ch == '\t' || ch == '"' || ch == '\''; }

// A line break inside a one-line value would start a new line of the file (and could forge a
// section), so it is written as a blank.
std::string SingleLine(std::string value) {
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    return value;
}

// Each key keeps the form its values have always been written in, so a file saved unchanged
// keeps its bytes; where that form would not read back as the value, the value is written as a
// quoted literal instead, which always does.
std::string Written(const std::string& value, std::string form, IniQuoting quoting = IniQuoting::Enclosed) {
    if (sIniValueFromRaw(form, quoting) == value) return form;
    return platform::WriteQuoted(value);
}

// The reader trims blanks and drops one enclosing pair of quotes, so a value with a blank or a
// quote at either end is written inside one more pair of double quotes.
std::string QuotedText(const std::string& text) {
    const std::string value = SingleLine(text);
    if (!value.empty() && (bIsBlankOrQuote(value.front()) || bIsBlankOrQuote(value.back())))
        return Written(value, "\"" + value + "\"");
    return Written(value, value);
}

// Every double quote doubled, without the literal's enclosing pair.
std::string QuotedCommand(const std::string& command) {
    const std::string value = SingleLine(command);
    const std::string literal = platform::WriteQuoted(value);
    return Written(value, literal.substr(1, literal.size() - 2), IniQuoting::DoubledQuotes);
}

std::string QuotedParameters(const std::string& parameters) {
    const std::string value = SingleLine(parameters);
    if (!value.empty() && value.front() == '"') return Written(value, "\"" + value + "\"");
    return Written(value, value);
}

void AppendLine(std::string& text, const std::string& line) {
    text += line;
    text += kLineEnd;
}

void AppendKey(std::string& text, const std::string& key, const std::string& value) {
    AppendLine(text, key + "=" + value);
}

void AppendHeader(std::string& text, const std::string& section) { AppendLine(text, "[" + section + "]"); }

void AppendOptions(std::string& text, const Settings& settings) {
    AppendHeader(text, kSectionOptions);
    AppendKey(text, "Username", QuotedText(settings.userName));
    AppendKey(text, "DateFormat", QuotedText(settings.dateFormat));
    AppendKey(text, "ProcedureHeaderBelowDeclaration", IniBooleanText(settings.procedureHeaderBelowDeclaration));
    AppendKey(text, "Language", std::to_string(settings.language));
    AppendKey(text, "XSLFileName", QuotedText(settings.xslFileName));
    AppendKey(text, "OpenXMLFileAfterCreation", std::to_string(settings.openXmlFileAfterCreation));
    AppendKey(text, "MaxNumberOfCharactersPerLine", std::to_string(settings.maxCharactersPerLine));
    AppendKey(text, "UseUniqueLineNumbersInProject", IniBooleanText(settings.useUniqueLineNumbersInProject));
    AppendKey(text, "KeepActiveWindowOpenWhenClosingWindows",
              IniBooleanText(settings.keepActiveWindowOpenWhenClosingWindows));
    AppendKey(text, "LineNumberIncrement", std::to_string(settings.lineNumberIncrement));
    // These three are not in the dialog: written only when they differ from their defaults.
    if (!settings.subclassIde) AppendKey(text, "SubclassIDE", IniBooleanText(false));
    if (!settings.projectExplorerContextMenus) AppendKey(text, "ProjectExplorerContextMenus", IniBooleanText(false));
    if (settings.lineNumberingVersion2) AppendKey(text, "LineNumberingVersion2", IniBooleanText(true));
    AppendLine(text, "");
}

void AppendToolbar(std::string& text, const Settings& settings, const CommandKeys& commandKeys,
                   std::span<const int> toolbarSlots) {
    AppendHeader(text, kSectionToolbar);
    for (int slot : toolbarSlots) {
        const std::string name = commandKeys.sActionName(slot);
        if (!bIsCommandSlot(slot) || name.empty()) continue;
        AppendKey(text, ToolbarKey(name), IniBooleanText(settings.toolbarButtons.IsVisible(slot)));
    }
    AppendLine(text, "");
}

void AppendNaming(std::string& text, const Settings& settings) {
    AppendHeader(text, kSectionSuffix);
    AppendKey(text, "ResultVariableSuffix", QuotedText(settings.resultVariableSuffix));
    AppendLine(text, "");

    AppendHeader(text, kSectionPrefix);
    for (const TextKey& key : PrefixKeys()) AppendKey(text, key.name, QuotedText(settings.*key.field));
    AppendLine(text, "");
}

void AppendShortcuts(std::string& text, const Settings& settings, const CommandKeys& commandKeys) {
    AppendHeader(text, kSectionShortcuts);
    for (const CommandKey& key : commandKeys.shortcuts)
        AppendKey(text, ShortcutKey(key), QuotedText(settings.commandShortcuts.Of(key.slot)));
    AppendLine(text, "");
}

void AppendExternalUtilities(std::string& text, const Settings& settings) {
    for (std::size_t n = 0; n < settings.externalUtilities.size(); ++n) {
        const ExternalUtility& utility = settings.externalUtilities[n];
        AppendHeader(text, kSectionExternalUtility + std::to_string(n + 1));
        AppendKey(text, "Description", QuotedText(utility.Description));
        AppendKey(text, "Command", QuotedCommand(utility.Command));
        AppendKey(text, "Parameters", QuotedParameters(utility.Parameters));
        AppendKey(text, "Maximized", IniBooleanText(utility.Maximized));
        AppendLine(text, "");
    }
    AppendLine(text, "");
}

void AppendHeaderTexts(std::string& text, const Settings& settings) {
    AppendHeader(text, kSectionModuleHeader);
    AppendLine(text, settings.moduleHeaderText);
    AppendHeader(text, kSectionProcedureHeader);
    AppendLine(text, settings.procedureHeaderText);
    AppendHeader(text, kSectionErrorHandler);
    AppendLine(text, settings.errorHandlerText);
}

void AppendCodeTemplates(std::string& text, const Settings& settings) {
    const std::vector<CodeTemplate>& templates = settings.codeTemplates.All();
    AppendHeader(text, kSectionCodeTemplates);
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const std::string index = std::to_string(i + 1);
        AppendKey(text, "CodeTemplateDescription" + index, QuotedText(templates[i].Description));
        AppendKey(text, "CodeTemplateShortcut" + index, QuotedText(templates[i].ShortcutText));
    }
    AppendLine(text, "");

    for (std::size_t i = 0; i < templates.size(); ++i) {
        AppendHeader(text, kSectionCodeTemplateText + std::to_string(i + 1));
        AppendLine(text, templates[i].Text.substr(0, kMaxCodeTemplateTextLength));
    }
}

}  // namespace

SettingsWriter::SettingsWriter(CommandKeys commandKeys) : m_commandKeys(std::move(commandKeys)) {}

std::string SettingsWriter::FileText(const Settings& settings) const {
    return FileText(settings, m_commandKeys.ToolbarSlots());
}

std::string SettingsWriter::FileText(const Settings& settings, std::span<const int> toolbarSlots) const {
    std::string text;
    AppendLine(text, kCommentRule);
    AppendLine(text, "; DO NOT EDIT THIS FILE BY HAND !");
    AppendLine(text, kCommentRule);
    AppendOptions(text, settings);
    AppendToolbar(text, settings, m_commandKeys, toolbarSlots);
    AppendNaming(text, settings);
    AppendShortcuts(text, settings, m_commandKeys);
    AppendExternalUtilities(text, settings);
    AppendHeaderTexts(text, settings);
    AppendCodeTemplates(text, settings);
    return text;
}

bool SettingsWriter::Write(const std::string& filePath, const Settings& settings, std::span<const int> toolbarSlots,
                           platform::FileError& error) const {
    return platform::WriteFileAtomically(filePath, FileText(settings, toolbarSlots), &error);
}

}  // namespace vantix::settings
