#pragma once
// Whole-file reads and writes with the error numbers the add-in reports (53 file not found,
// 76 path not found, 75 path/file access error, 61 disk full, ...).

#include <string>
#include <string_view>

namespace vantix::platform {

struct FileError {
    int number = 0;
    std::string description;
};

// The editor's error number and description for a system error code.
FileError FileErrorFromErrno(int errnoValue);

bool ReadWholeFile(const std::string& path, std::string& r_data, FileError* r_error = nullptr);

// Writes data to a new temporary file in the target's folder, flushes it to disk and renames it
// over the target, so that readers see the old file or the new one, never a part. On failure the
// temporary file is removed and the target is untouched. An existing target keeps its permission
// bits; a new one gets newFileMode. A symbolic link is followed, so the link stays a link.
bool WriteFileAtomically(const std::string& path, std::string_view data, FileError* r_error = nullptr,
                         unsigned newFileMode = 0644);

}  // namespace vantix::platform
