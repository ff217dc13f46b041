#pragma once
// Whole-file reads and writes with the error numbers the add-in reports (53 file not found,
// 76 path not found, 75 path/file access error, 61 disk full, ...).

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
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

// What a file was when it was read, to tell before replacing it whether anyone changed it since.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t size = 0;
    timespec modified{};
    timespec changed{};
    unsigned mode = 0;
    std::uint64_t hash = 0;  // ContentHash of the bytes read
    // Changed so shortly before it was read that a later change could leave the same times:
    // only the content can tell.
    bool recent = false;
};

// A fast hash of file contents, to notice a change (not a defence against a forger).
std::uint64_t ContentHash(std::string_view bytes);

// Files larger than maxBytes are refused (not read) with a "too large" error. With r_stamp, the
// stamp of the bytes read.
bool ReadWholeFile(const std::string& path, std::string& r_data, FileError* r_error = nullptr,
                   FileStamp* r_stamp = nullptr, std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

enum class FileCheck { Unchanged, Changed, Missing, ReadOnly, Immutable };
// Whether the file at path still holds what was read with this stamp, and whether its mode and
// attributes (immutable, append-only) still let it be replaced. Equal size, times and inode settle
// it, unless the stamp is recent; otherwise the content is read again and compared.
FileCheck CheckFileAsRead(const std::string& path, const FileStamp& stamp);
// The stamp of a file just written with bytes of this ContentHash.
bool StampWrittenFile(const std::string& path, std::uint64_t hash, FileStamp& r_stamp);

// The temporary files the atomic writers make beside a target are named
// ".vantix~save~HHHHHHHH~XXXXXX": a marker nobody types, a hash of the target's file name and
// mkstemp's six characters, short whatever the target's name. Those an interrupted run left in
// folder (for target `name` only, when given) and last changed before `before` (by default, when
// this run started) are leftovers; removeThem deletes them. Returns their paths.
std::vector<std::string> LeftoverTemporaryFiles(const std::string& folder, const std::string& name = {},
                                                bool removeThem = false, const timespec* before = nullptr);
// The temporary file name a write of target `name` uses, with "XXXXXX" for the random part.
std::string TemporaryFileName(std::string_view name);

// The steps of a write where a test can make the system fail: the temporary file's write, the
// flush to disk, and the rename over the target.
enum class WriteStep { Write, Flush, Replace };
// For tests only: called with the target's path before each step; a nonzero return is taken as
// that step's errno. The hook may also act on the target (another program's edit). Empty: none.
void SetWriteFaultHookForTesting(std::function<int(WriteStep, const std::string& target)> hook);

// An advisory lock on a folder for a whole run, so that runs writing into the same folder take
// turns. The lock is on the folder itself: nothing is added to it. Released when destroyed.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    enum class Result { Locked, Busy, Failed };
    // Busy (without waiting) when another process holds the lock and wait is false.
    Result Lock(const std::string& folder, bool wait, FileError* r_error = nullptr);
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Writes data to a new temporary file in the target's folder, flushes it to disk and renames it
// over the target, so that readers see the old file or the new one, never a part. On failure the
// temporary file is removed and the target is untouched. An existing target keeps its permission
// bits; a new one gets newFileMode. A symbolic link is followed, so the link stays a link. A file
// whose mode has no write bits is not replaced (error 75). A target that is not a regular file (a
// device, a pipe) cannot be replaced: it is written in place, each write and the close checked.
// Leftover temporary files of the same target from an interrupted run are removed first.
bool WriteFileAtomically(const std::string& path, std::string_view data, FileError* r_error = nullptr,
                         unsigned newFileMode = 0644);

// WriteFileAtomically for many files with one wait for the disk. Stage writes a file's bytes to a
// temporary file beside its target (keeping the target's mode, and its owner and group where the
// process may); Commit flushes every staged file to disk, then renames each over its target in
// staging order. A rename that fails stops the commit: the files before it are replaced, the rest
// keep their old bytes. Temporary files never committed are removed. A caller that checks each
// target before its rename uses Flush, Replace and Finish instead of Commit.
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
    // Flushes every staged file to disk; on failure removes them all.
    bool Flush(FileError* r_error = nullptr);
    // Renames staged file `index` over its target (after Flush). `stillReplaceable`, when given, is
    // asked immediately before the rename; false leaves the target alone (r_error untouched).
    bool Replace(std::size_t index, FileError* r_error = nullptr, const std::function<bool()>& stillReplaceable = {});
    // Flushes the folders of the files replaced and removes the temporary files not replaced.
    void Finish();

private:
    struct Staged {
        std::string temp;
        std::string target;
        std::string folder;
        dev_t device = 0;
    };
    int FlushAll() const;
    void Discard(std::size_t from);

    std::vector<Staged> m_colStaged;
    std::vector<std::string> m_colReplacedFolders;
};

}  // namespace vantix::platform
