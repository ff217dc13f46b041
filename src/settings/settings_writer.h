#pragma once
// Writes Settings as the settings file: fixed sections and keys in a fixed order, CR LF line
// ends, and each value quoted so that the reader gives it back as it was.

#include <span>
#include <string>

#include "platform/file_io.h"
#include "settings/command_keys.h"
#include "settings/settings.h"

namespace vantix::settings {

class SettingsWriter {
public:
    // Without command keys no shortcut or toolbar key is written.
    explicit SettingsWriter(CommandKeys commandKeys);

    // The file text for these settings, with the toolbar keys in the order of toolbarSlots;
    // without slots, in the toolbar's standard order.
    std::string FileText(const Settings& settings, std::span<const int> toolbarSlots) const;
    std::string FileText(const Settings& settings) const;
    // Replaces the file as a whole; on failure it is left as it was and error says why.
    bool Write(const std::string& filePath, const Settings& settings, std::span<const int> toolbarSlots,
               platform::FileError& error) const;

private:
    CommandKeys m_commandKeys;
};

}  // namespace vantix::settings
