#pragma once
// Reads the settings file into Settings: each key read replaces its value, a missing key gives
// its default, and numbers the commands cannot use are replaced by their defaults and named.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "settings/command_keys.h"
#include "settings/error_report.h"
#include "settings/settings.h"

namespace vantix::settings {

class IniDocument;

class SettingsReader {
public:
    // Without command keys no shortcut or toolbar key is read; errorReport hears of a file that
    // exists but cannot be opened.
    SettingsReader(std::string filePath, CommandKeys commandKeys, ErrorReport errorReport = {});

    // Called with each shortcut-accepting slot and its text, to fill the command table.
    using ShortcutSink = std::function<void(int slot, const std::string& shortcutText)>;
    // False when the path is empty or the file does not exist; reads everything except Language
    // and the toolbar visibility.
    bool Read(Settings& settings, const ShortcutSink& shortcutSink = {});
    // Only OPTIONS Language, when the file exists.
    void ReadLanguage(Settings& settings) const;
    // The visibility of the given toolbar buttons; without slots, of the toolbar in its standard
    // order.
    void ReadToolbarVisibility(Settings& settings, std::span<const int> toolbarSlots) const;
    void ReadToolbarVisibility(Settings& settings) const;

    // The option values the last Read could not use and replaced by defaults, one text each.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    void ReadCodeTemplates(const IniDocument& document, Settings& settings) const;
    void ReadExternalUtilities(const IniDocument& document, Settings& settings) const;
    void ReadPrefixes(const IniDocument& document, Settings& settings) const;
    void ReadOptions(const IniDocument& document, Settings& settings);
    void ReadLineOptions(const IniDocument& document, Settings& settings);
    void ReadShortcuts(const IniDocument& document, Settings& settings, const ShortcutSink& shortcutSink) const;
    void ReadHeaderTexts(const IniDocument& document, Settings& settings) const;
    // Reads a number that must lie in first..last, naming it among the warnings when it does not.
    void NoteUnusableNumber(const IniDocument& document, const char* key, std::int32_t first, std::int32_t last,
                            const std::string& defaultText);

    std::string m_filePath;
    CommandKeys m_commandKeys;
    ErrorReport m_errorReport;
    std::vector<std::string> m_warnings;
};

}  // namespace vantix::settings
