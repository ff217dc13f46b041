#pragma once
// Where the per-user settings file lives, putting one in place on first use, and how saving
// replaces the current settings: the file is written whole, then the add-in installs the new
// settings. One store serves the add-in for its whole life.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/system.h"
#include "platform/user_interface.h"
#include "settings/command_keys.h"
#include "settings/error_report.h"
#include "settings/settings.h"
#include "settings/settings_reader.h"

namespace vantix::settings {

inline constexpr const char* kSettingsFileName = "Vantix3VBA.ini";
inline constexpr const char* kDefaultsFileName = "Vantix3VBAToDeploy.dat";
inline constexpr const char* kSettingsCompanyFolder = "Vantix Software";
inline constexpr const char* kSettingsProductFolder = "Vantix3";

// The services the store needs. ui may be null (nothing is shown).
struct SettingsEnvironment {
    std::shared_ptr<platform::UserInterface> ui;
    std::shared_ptr<platform::System> system;
    std::string addInTitle;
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

class SettingsStore {
public:
    // Establishes FilePath in the per-user folder, putting a settings file in place on first use
    // (an earlier file beside the add-in is moved, else the defaults file is copied). FilePath
    // stays empty when that fails; the failure has been shown.
    explicit SettingsStore(SettingsEnvironment environment);
    // Uses the given file as it is, without the first-use steps.
    SettingsStore(SettingsEnvironment environment, const std::string& filePath);

    const std::string& FilePath() const { return m_filePath; }
    // A reader of this store's file.
    SettingsReader Reader() const;
    // True when the file exists and cannot be written (or cannot be examined).
    bool IsReadOnly() const;
    // Writes newSettings into the file, replacing it as a whole, then (with an owner) unregisters
    // the hot keys, installs the new settings and refreshes the shortcuts. A read-only file
    // returns false silently; a write failure shows message SettingsSaveError and leaves the file
    // and the current settings as they were.
    bool Save(const std::shared_ptr<Settings>& newSettings, SettingsOwner* owner = nullptr) const;

private:
    void LocateFile();
    bool bPutFileInPlace(const std::string& file, const std::string& addInFolder) const;
    void ShowMessage(const std::string& prompt, int buttons) const;
    // Writes the file with the toolbar keys in the owner's order; false, shown, when that fails.
    bool bWriteFile(const Settings& settings, SettingsOwner* owner) const;

    SettingsEnvironment m_environment;
    std::string m_filePath;
};

}  // namespace vantix::settings
