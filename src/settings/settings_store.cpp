/*
 * Finds the per-user settings file and saves settings into it. The first constructor runs
 * LocateFile, which builds the company and then the product folder under the application-data
 * folder, creating each one that is missing. It then calls bPutFileInPlace to make sure a file
 * exists there, and m_filePath is set only when that succeeds. Save checks IsReadOnly, writes
 * through bWriteFile, and hands the new settings to the owner only after the write has succeeded.
 * Messages appear only when the environment has a ui.
 */
#include "settings/settings_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/file_io.h"
#include "settings/file_functions.h"
#include "settings/settings_writer.h"

namespace vantix::settings {

// On any failure inside LocateFile, m_filePath stays empty, so later reads find no file and Save
// reports a write error.
SettingsStore::SettingsStore(SettingsEnvironment environment) : m_environment(std::move(environment)) { LocateFile(); }

SettingsStore::SettingsStore(SettingsEnvironment environment, const std::string& filePath)
    : m_environment(std::move(environment)), m_filePath(sNormalisePath(filePath)) {}

SettingsReader SettingsStore::Reader() const {
    return SettingsReader(m_filePath, m_environment.commandKeys, m_environment.errorReport);
}

void SettingsStore::ShowMessage(const std::string& prompt, int buttons) const {
    if (m_environment.ui) m_environment.ui->MsgBox(prompt, buttons, m_environment.addInTitle);
}

void SettingsStore::LocateFile() {
    if (!m_environment.system) return;
    // The folder and file helpers show their failures through the same ui, title and texts as the
    // store.
    const MessageTarget target{m_environment.ui.get(), m_environment.addInTitle, &m_environment.Texts()};
    const std::string addInFolder = sWithTrailingSeparator(m_environment.system->AddInFolder());
    if (addInFolder.empty()) return;
    std::string folder = sGetApplicationDataFolder(*m_environment.system);
    if (folder.empty()) return;
    // The folders nest: the company folder first, then the product folder inside it. A folder that
    // can be neither found nor created ends the search with no path.
    for (const char* subfolder : {kSettingsCompanyFolder, kSettingsProductFolder}) {
        folder += subfolder;
        folder += '/';
        if (!bFolderExists(folder) && !bCreateFolder(folder, true, target)) return;
    }
    const std::string file = folder + kSettingsFileName;
    if (bPutFileInPlace(file, addInFolder)) m_filePath = file;
}

// An existing file stays; else an earlier file beside the add-in is moved, else the defaults
// file is copied.
bool SettingsStore::bPutFileInPlace(const std::string& file, const std::string& addInFolder) const {
    const MessageTarget target{m_environment.ui.get(), m_environment.addInTitle, &m_environment.Texts()};
    if (bFileExists(file, false, target)) return true;
    const std::string earlierFile = addInFolder + kSettingsFileName;
    if (bFileExists(earlierFile, false, target)) {
        // The copy must succeed before the earlier file is deleted, so a failed copy never loses
        // it. The delete's outcome does not change the result.
        if (!bCopyFile(earlierFile, file, target)) return false;
        bDeleteFile(earlierFile);
        return true;
    }
    const std::string defaultsFile = addInFolder + kDefaultsFileName;
    return bFileExists(defaultsFile, true, target) && bCopyFile(defaultsFile, file, target);
}

bool SettingsStore::IsReadOnly() const {
    if (m_filePath.empty()) return false;
    struct stat info {};
    // A missing file is not read-only, because ENOENT gives false. Any other stat failure counts
    // as read-only.
    if (::stat(m_filePath.c_str(), &info) != 0) return errno != ENOENT;
    // No write bit counts as read-only even for a user whom the system would let write anyway,
    // as the read-only attribute does.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // When some write bit is set, the system's own access check decides.
    return ::access(m_filePath.c_str(), W_OK) != 0;
}

bool SettingsStore::bWriteFile(const Settings& settings, SettingsOwner* owner) const {
    // The owner's button order is used when it gives one; otherwise the command keys' standard
    // order.
    std::optional<std::vector<int>> ownerSlots = owner ? owner->ToolbarButtonSlots() : std::nullopt;
    const std::vector<int> toolbarSlots =
        ownerSlots ? std::move(*ownerSlots) : m_environment.commandKeys.ToolbarSlots();
    platform::FileError error;
    // With no path there is nothing to write, and ENOENT gives the message a number and a
    // description.
    if (m_filePath.empty())
        error = platform::FileErrorFromErrno(ENOENT);
    else if (SettingsWriter(m_environment.commandKeys).Write(m_filePath, settings, toolbarSlots, error))
        return true;
    ShowMessage(m_environment.Texts().sLoadString(localization::message::SettingsSaveError,
                                                  {m_filePath, std::to_string(error.number), error.description}),
                platform::vbCritical);
    return false;
}

bool SettingsStore::Save(const std::shared_ptr<Settings>& newSettings, SettingsOwner* owner) const {
    // The file is written before the owner is touched, so a failed write leaves the current
    // settings installed.
    if (IsReadOnly() || !newSettings || !bWriteFile(*newSettings, owner)) return false;
    if (owner) {
        owner->UnregisterHotKeys();
        owner->InstallSettings(newSettings);
        owner->RefreshShortcuts();
    }
    return true;
}

}  // namespace vantix::settings
