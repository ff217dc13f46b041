/*
 * Wraps POSIX calls for the settings store's file work, first turning "\" into "/" in each path.
 * Failures appear as a critical message carrying the error number and description, or as a
 * missing-file message. Nothing is shown when the target has no user interface, and bDeleteFile
 * never shows anything.
 */
#include "settings/file_functions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/file_io.h"

namespace vantix::settings {

namespace {

void ShowFileError(const MessageTarget& target, const platform::FileError& error, const std::string& action,
                   const std::string& path) {
    if (!target.ui) return;
    target.ui->MsgBox(
        "Error " + std::to_string(error.number) + " (" + error.description + ") " + action + ":\r\n\r\n" + path,
        platform::vbCritical, target.sTitle);
}

}  // namespace

std::string sNormalisePath(const std::string& path) {
    std::string result = path;
    for (char& ch : result)
        if (ch == '\\') ch = '/';
    return result;
}

std::string sWithTrailingSeparator(const std::string& path) {
    std::string result = sNormalisePath(path);
    if (!result.empty() && result.back() != '/') result += '/';
    return result;
}

std::string sGetApplicationDataFolder(platform::System& system) {
    std::string folder = system.ApplicationDataFolder();
    // Text after the first NUL is dropped before the separator is added. For example, "C:\Data"
    // becomes "C:/Data/", and an empty folder stays "".
    return sWithTrailingSeparator(folder.substr(0, folder.find('\0')));
}

bool bFolderExists(const std::string& path) {
    struct stat info {};
    // A file at the path does not count as a folder.
    return ::stat(sNormalisePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool bCreateFolder(const std::string& sPath, bool showError, const MessageTarget& target) {
    std::string path = sNormalisePath(sPath);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    const int error = errno;
    // An existing folder counts as success, but an existing file of that name does not.
    if (error == EEXIST && bFolderExists(path)) return true;
    // The message shows the path as it was given, not the normalised one.
    if (showError) ShowFileError(target, platform::FileErrorFromErrno(error), "creating directory", sPath);
    return false;
}

bool bFileExists(const std::string& path, bool showError, const MessageTarget& target) {
    struct stat info {};
    // A folder at the path does not count as a file.
    if (::stat(sNormalisePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) return true;
    if (showError && target.ui)
        target.ui->MsgBox(target.texts->sLoadString(localization::message::FileDoesNotExist, {path}),
                          platform::vbCritical, target.sTitle);
    return false;
}

bool bCopyFile(const std::string& source, const std::string& sTarget, const MessageTarget& target) {
    std::string data;
    platform::FileError error;
    // The write is skipped after a failed read, so the error holds whichever step failed first.
    if (platform::ReadWholeFile(sNormalisePath(source), data, &error) &&
        platform::WriteFileAtomically(sNormalisePath(sTarget), data, &error))
        return true;
    ShowFileError(target, error, "copying file to", sTarget);
    return false;
}

bool bDeleteFile(const std::string& path) { return ::unlink(sNormalisePath(path).c_str()) == 0; }

}  // namespace vantix::settings
