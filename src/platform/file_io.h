#pragma once
// Whole-file reads and writes with the error numbers the add-in reports (53 file not found,
// 76 path not found, 75 path/file access error, 61 disk full, ...).

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// WriteFileAtomically for many files with one wait for the disk. Stage writes a file's bytes to a
// temporary file beside its target; Commit flushes every staged file to disk, then renames each
// over its target in staging order. A rename that fails stops the commit: the files before it are
// replaced, the rest keep their old bytes. Temporary files never committed are removed.
class AtomicWriteBatch {
public:
    AtomicWriteBatch() = default;
    AtomicWriteBatch(const AtomicWriteBatch&) = delete;
    AtomicWriteBatch& operator=(const AtomicWriteBatch&) = delete;
    ~AtomicWriteBatch();

    bool Stage(const std::string& path, std::string_view data, FileError* r_error = nullptr,
               unsigned newFileMode = 0644);
    // For files staged by several threads at once: make `count` places, then stage each place from
    // one thread with StageAt. Before Commit, every place must be staged or dropped with DropFrom.
    void MakePlaces(std::size_t count);
    bool StageAt(std::size_t place, const std::string& path, std::string_view data, FileError* r_error = nullptr,
                 unsigned newFileMode = 0644);
    // Drops the places from `place` on, removing what they staged.
    void DropFrom(std::size_t place) { Discard(place); }
    std::size_t StagedCount() const { return m_colStaged.size(); }
    // On failure *r_failedIndex is the staged file that was not written (0 when the flush failed
    // and none was).
    bool Commit(FileError* r_error = nullptr, std::size_t* r_failedIndex = nullptr);

private:
    struct Staged {
        std::string temp;
        std::string target;
        std::string folder;
        dev_t device = 0;
    };
    int Flush() const;
    void Discard(std::size_t from);

    std::vector<Staged> m_colStaged;
};

}  // namespace vantix::platform
