#pragma once
// The small file functions of the settings store. Paths are built with "/"; "\" is accepted as a
// separator when reading a path. Messages go to the given user interface (none when it is null)
// with the given title, in the given texts' language.

#include <string>

#include "localization/texts.h"
#include "platform/system.h"
#include "platform/user_interface.h"

namespace vantix::settings {

struct MessageTarget {
    platform::UserInterface* ui = nullptr;
    std::string sTitle;
    const localization::Texts* texts = &localization::Texts::English();
};

// "\" turned into "/".
std::string sNormalisePath(const std::string& path);
// The path with one "/" at its end; "" stays "".
std::string sWithTrailingSeparator(const std::string& path);

// The user's application-data folder with a trailing "/", "" when there is none.
std::string sGetApplicationDataFolder(platform::System& system);

bool bFolderExists(const std::string& path);
// Creates one folder. On failure, with showError, shows "Error N (description) creating
// directory:" with the path (error icon).
bool bCreateFolder(const std::string& path, bool showError, const MessageTarget& target);
// With showError, a missing file shows message FileDoesNotExist with the path.
bool bFileExists(const std::string& path, bool showError, const MessageTarget& target);
// Copies the whole file (the target appears complete or not at all). On failure shows
// "Error N (description) copying file to:" with the target path (error icon).
bool bCopyFile(const std::string& source, const std::string& sTarget, const MessageTarget& target);
// Silent; true when the file was deleted.
bool bDeleteFile(const std::string& path);

}  // namespace vantix::settings
