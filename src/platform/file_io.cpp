#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vantix::platform {

namespace {

struct ErrnoMapping {
    int errnoValue;
    int number;
    const char* description;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, 53, "File not found"},
    {ENOTDIR, 76, "Path not found"},
    {EACCES, 75, "Path/File access error"},
    {EPERM, 75, "Path/File access error"},
    {EROFS, 75, "Path/File access error"},
    {EISDIR, 75, "Path/File access error"},
    {ETXTBSY, 75, "Path/File access error"},
    {EBUSY, 75, "Path/File access error"},
    {ENOSPC, 61, "Disk full"},
    {EDQUOT, 61, "Disk full"},
    {EFBIG, 61, "Disk full"},
    {EMFILE, 67, "Too many files"},
    {ENFILE, 67, "Too many files"},
    {EEXIST, 58, "File already exists"},
    {EIO, 57, "Device I/O error"},
    {ENAMETOOLONG, 52, "Bad file name or number"},
    {ENOMEM, 7, "Out of memory"},
};

bool Fail(FileError* r_error, int errnoValue) {
    if (r_error) *r_error = FileErrorFromErrno(errnoValue);
    return false;
}

timespec Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Temporary files older than this run are not its own.
const timespec kRunStart = Now();

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// File times come from a clock that may run a tick behind the one read here, and a network file
// system's from another machine's: a file changed within this margin of being read is "recent".
constexpr long kRecentSeconds = 2;

constexpr std::string_view kTemporaryPrefix = ".vantix~save~";
constexpr std::size_t kTemporaryHashLength = 8;
constexpr std::size_t kTemporaryRandomLength = 6;  // mkstemp's XXXXXX

std::function<int(WriteStep, const std::string&)>& WriteFaultHook() {
    static std::function<int(WriteStep, const std::string&)> hook;
    return hook;
}

int InjectedFault(WriteStep step, const std::string& target) {
    const auto& hook = WriteFaultHook();
    return hook ? hook(step, target) : 0;
}

bool IsHexDigit(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); }

std::string NameHash(std::string_view name) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint64_t hash = ContentHash(name);
    std::string text(kTemporaryHashLength, '0');
    for (std::size_t i = 0; i < kTemporaryHashLength; ++i, hash >>= 4)
        text[kTemporaryHashLength - 1 - i] = kDigits[hash & 15];
    return text;
}

// ".vantix~save~HHHHHHHH~XXXXXX" -> HHHHHHHH, else empty.
std::string_view TemporaryFileHash(std::string_view file) {
    if (file.size() != kTemporaryPrefix.size() + kTemporaryHashLength + 1 + kTemporaryRandomLength ||
        file.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return {};
    std::string_view hash = file.substr(kTemporaryPrefix.size(), kTemporaryHashLength);
    if (!std::all_of(hash.begin(), hash.end(), IsHexDigit) ||
        file[kTemporaryPrefix.size() + kTemporaryHashLength] != '~')
        return {};
    for (char ch : file.substr(file.size() - kTemporaryRandomLength))
        if (!std::isalnum(static_cast<unsigned char>(ch))) return {};
    return hash;
}

// The file a write must replace: the target of a symbolic link, else the path itself.
std::string ResolveTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    auto target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A target that is not a regular file (a device, a pipe, a terminal) is written where it is.
bool WriteInPlace(const std::string& path, std::string_view data, FileError* r_error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Fail(r_error, errno);
    int failure = 0;
    if (!WriteAll(fd, data)) failure = errno;
    // Devices and pipes that cannot be flushed say so with EINVAL; that is no write error.
    if (failure == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    return failure == 0 || Fail(r_error, failure);
}

}  // namespace

void SetWriteFaultHookForTesting(std::function<int(WriteStep, const std::string& target)> hook) {
    WriteFaultHook() = std::move(hook);
}

std::string TemporaryFileName(std::string_view name) {
    return std::string(kTemporaryPrefix) + NameHash(name) + "~" + std::string(kTemporaryRandomLength, 'X');
}

FileError FileErrorFromErrno(int errnoValue) {
    for (const ErrnoMapping& mapping : kErrnoMappings)
        if (mapping.errnoValue == errnoValue) return {mapping.number, mapping.description};
    return {75, std::string("Path/File access error (") + std::strerror(errnoValue) + ")"};
}

namespace {

constexpr std::uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t MixWord(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * kHashMultiplier;
    return hash ^ (hash >> 29);
}

std::uint64_t WordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

}  // namespace

std::uint64_t ContentHash(std::string_view bytes) {
    // Four independent lanes of eight bytes, so the multiplications overlap instead of waiting on
    // each other: it runs over every file read without showing in a load's time.
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::uint64_t lanes[4];
    for (std::uint64_t lane = 0; lane < 4; ++lane) lanes[lane] = (size + lane) * kHashMultiplier;
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32)
        for (std::size_t lane = 0; lane < 4; ++lane) lanes[lane] = MixWord(lanes[lane], WordAt(data + at + lane * 8));
    std::uint64_t hash = lanes[0];
    for (std::size_t lane = 1; lane < 4; ++lane) hash = MixWord(hash, lanes[lane]);
    for (; at + 8 <= size; at += 8) hash = MixWord(hash, WordAt(data + at));
    std::uint64_t tail = 0;
    std::memcpy(&tail, data + at, size - at);
    hash = (hash ^ tail) * kHashMultiplier;
    return hash ^ (hash >> 32);
}

namespace {

void FillStamp(const struct stat& info, FileStamp& r_stamp) {
    r_stamp.device = info.st_dev;
    r_stamp.inode = info.st_ino;
    r_stamp.size = static_cast<std::uint64_t>(info.st_size);
    r_stamp.modified = info.st_mtim;
    r_stamp.changed = info.st_ctim;
    r_stamp.mode = info.st_mode;
}

// Recent: changed after (or within the clock margin before) `readAt`, or dated in the future.
bool IsRecent(const FileStamp& stamp, const timespec& readAt) {
    timespec margin = readAt;
    margin.tv_sec -= kRecentSeconds;
    return !Before(stamp.changed, margin) || !Before(stamp.modified, margin);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& r_data, FileError* r_error, FileStamp* r_stamp,
                   std::uint64_t maxBytes) {
    const timespec readAt = r_stamp ? Now() : timespec{};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r_data.clear();
        return Fail(r_error, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        r_data.clear();
        return Fail(r_error, EISDIR);
    }
    if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        r_data.clear();
        if (r_error)
            *r_error = {7, "too large (" + std::to_string(info.st_size) + " bytes; the limit is " +
                               std::to_string(maxBytes) + ")"};
        return false;
    }
    // Read straight into the result: sized from the file, grown only if the file grew meanwhile.
    std::size_t size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    // Growing only: the room of an earlier read is reused without being cleared again.
    if (r_data.size() < size + 1) r_data.resize(std::max<std::size_t>(size + 1, 4096));
    std::size_t filled = 0;
    for (;;) {
        if (filled == r_data.size()) r_data.resize(r_data.size() * 2);
        ssize_t got = ::read(fd, r_data.data() + filled, r_data.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            r_data.clear();
            return Fail(r_error, saved);
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled > maxBytes) {
            ::close(fd);
            r_data.clear();
            if (r_error) *r_error = {7, "too large (grew past " + std::to_string(maxBytes) + " bytes while read)"};
            return false;
        }
    }
    r_data.resize(filled);
    if (r_stamp) {
        // Times taken after the read: a change made while it ran shows as a change later.
        if (::fstat(fd, &info) != 0) info = {};
        FillStamp(info, *r_stamp);
        r_stamp->hash = ContentHash(r_data);
        r_stamp->recent = IsRecent(*r_stamp, readAt) || r_stamp->size != filled;
    }
    ::close(fd);
    return true;
}

namespace {

// Immutable and append-only files refuse a rename over them, even as root.
bool IsImmutable(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // File systems without these attributes refuse the request: nothing there stops a rename.
    const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(fd);
    return immutable;
}

}  // namespace

FileCheck CheckFileAsRead(const std::string& path, const FileStamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return FileCheck::Missing;
    if ((info.st_mode & 0222) == 0) return FileCheck::ReadOnly;
    if (IsImmutable(path)) return FileCheck::Immutable;
    if (static_cast<std::uint64_t>(info.st_size) != stamp.size) return FileCheck::Changed;
    const bool sameTimes = info.st_dev == stamp.device && info.st_ino == stamp.inode &&
                           SameTime(info.st_mtim, stamp.modified) && SameTime(info.st_ctim, stamp.changed);
    if (sameTimes && !stamp.recent) return FileCheck::Unchanged;
    // Written again since (perhaps with the same bytes), or too soon after the read to tell by the
    // times: the content decides.
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() != stamp.size || ContentHash(bytes) != stamp.hash)
        return FileCheck::Changed;
    return FileCheck::Unchanged;
}

bool StampWrittenFile(const std::string& path, std::uint64_t hash, FileStamp& r_stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    FillStamp(info, r_stamp);
    r_stamp.hash = hash;
    r_stamp.recent = true;
    return true;
}

std::vector<std::string> LeftoverTemporaryFiles(const std::string& folder, const std::string& name, bool removeThem,
                                                const timespec* before) {
    std::vector<std::string> found;
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!directory) return found;
    const std::string wanted = name.empty() ? std::string() : NameHash(name);
    const timespec& limit = before ? *before : kRunStart;
    while (const dirent* entry = ::readdir(directory)) {
        std::string_view hash = TemporaryFileHash(entry->d_name);
        if (hash.empty() || (!wanted.empty() && hash != wanted)) continue;
        std::string path = (std::filesystem::path(folder) / entry->d_name).string();
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !Before(info.st_mtim, limit)) continue;
        if (removeThem && ::unlink(path.c_str()) != 0) continue;
        found.push_back(std::move(path));
    }
    ::closedir(directory);
    std::sort(found.begin(), found.end());
    return found;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

FolderLock::Result FolderLock::Lock(const std::string& folder, bool wait, FileError* r_error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail(r_error, errno);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        if (errno == EINTR) continue;
        int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK) return Result::Busy;
        Fail(r_error, failure);
        return Result::Failed;
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    return Result::Locked;
}

bool WriteFileAtomically(const std::string& path, std::string_view data, FileError* r_error, unsigned newFileMode) {
    // Opened by the name given: links such as /dev/stdout lead to a pipe only when followed by open.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode))
        return WriteInPlace(path, data, r_error);
    const std::filesystem::path targetPath(ResolveTarget(path));
    LeftoverTemporaryFiles(targetPath.has_parent_path() ? targetPath.parent_path().string() : ".",
                           targetPath.filename().string(), true);
    AtomicWriteBatch batch;
    return batch.Stage(path, data, r_error, newFileMode) && batch.Commit(r_error);
}

AtomicWriteBatch::~AtomicWriteBatch() { Discard(0); }

void AtomicWriteBatch::Discard(std::size_t from) {
    for (std::size_t i = from; i < m_colStaged.size(); ++i)
        if (!m_colStaged[i].temp.empty()) ::unlink(m_colStaged[i].temp.c_str());
    m_colStaged.resize(std::min(from, m_colStaged.size()));
}

bool AtomicWriteBatch::Stage(const std::string& path, std::string_view data, FileError* r_error, unsigned newFileMode) {
    m_colStaged.emplace_back();
    if (StageAt(m_colStaged.size() - 1, path, data, r_error, newFileMode)) return true;
    m_colStaged.pop_back();
    return false;
}

void AtomicWriteBatch::MakePlaces(std::size_t count) { m_colStaged.resize(m_colStaged.size() + count); }

bool AtomicWriteBatch::StageAt(std::size_t place, const std::string& path, std::string_view data, FileError* r_error,
                               unsigned newFileMode) {
    const std::string target = ResolveTarget(path);
    const std::filesystem::path targetPath(target);
    std::string folder = targetPath.parent_path().string();
    if (folder.empty()) folder = ".";
    std::string pattern = (std::filesystem::path(folder) / TemporaryFileName(targetPath.filename().string())).string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Even where the rights would allow it (as root), a file the user made read-only stays as it is.
    if (exists && S_ISREG(existing.st_mode) && (existing.st_mode & 0222) == 0) return Fail(r_error, EACCES);
    const mode_t mode = exists ? (existing.st_mode & 0777) : static_cast<mode_t>(newFileMode);

    if (int injected = InjectedFault(WriteStep::Write, target); injected != 0) return Fail(r_error, injected);
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) return Fail(r_error, errno);
    int failure = 0;
    struct stat written {};
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, data) || ::fstat(fd, &written) != 0) failure = errno;
    // The replacement keeps the file's owner and group where the process may give them (as root,
    // or a group the owner belongs to); elsewhere the file becomes the writer's, as any editor's.
    if (failure == 0 && exists && (existing.st_uid != written.st_uid || existing.st_gid != written.st_gid) &&
        ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    // The disk starts on this file while the caller prepares the next; Commit waits for all.
    if (failure == 0) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        ::unlink(tempName.data());
        return Fail(r_error, failure);
    }
    m_colStaged[place] = {tempName.data(), target, folder, written.st_dev};
    return true;
}

// A few files are flushed one by one; many at once with one flush of each file system they are
// on, which costs far less than a flush per file and leaves the same guarantee.
int AtomicWriteBatch::FlushAll() const {
    constexpr std::size_t kFlushOneByOne = 16;
    if (m_colStaged.size() <= kFlushOneByOne) {
        for (const Staged& staged : m_colStaged) {
            int fd = ::open(staged.temp.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return errno;
            int failure = ::fsync(fd) != 0 ? errno : 0;
            ::close(fd);
            if (failure != 0) return failure;
        }
        return 0;
    }
    std::vector<dev_t> flushed;
    for (const Staged& staged : m_colStaged) {
        if (std::find(flushed.begin(), flushed.end(), staged.device) != flushed.end()) continue;
        int fd = ::open(staged.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        int failure = ::syncfs(fd) != 0 ? errno : 0;
        ::close(fd);
        if (failure != 0) return failure;
        flushed.push_back(staged.device);
    }
    return 0;
}

bool AtomicWriteBatch::Commit(FileError* r_error, std::size_t* r_failedIndex) {
    if (r_failedIndex) *r_failedIndex = 0;
    if (!Flush(r_error)) return false;
    for (std::size_t i = 0; i < m_colStaged.size(); ++i) {
        if (!Replace(i, r_error)) {
            if (r_failedIndex) *r_failedIndex = i;
            Finish();
            return false;
        }
    }
    Finish();
    return true;
}

bool AtomicWriteBatch::Flush(FileError* r_error) {
    auto unstaged =
        std::find_if(m_colStaged.begin(), m_colStaged.end(), [](const Staged& s) { return s.temp.empty(); });
    if (unstaged != m_colStaged.end()) {
        Discard(0);
        return Fail(r_error, EINVAL);
    }
    int failure = 0;
    for (const Staged& staged : m_colStaged)
        if ((failure = InjectedFault(WriteStep::Flush, staged.target)) != 0) break;
    if (failure == 0) failure = FlushAll();
    if (failure != 0) {
        Discard(0);
        return Fail(r_error, failure);
    }
    return true;
}

bool AtomicWriteBatch::Replace(std::size_t index, FileError* r_error, const std::function<bool()>& stillReplaceable) {
    if (index >= m_colStaged.size() || m_colStaged[index].temp.empty()) return Fail(r_error, EINVAL);
    Staged& staged = m_colStaged[index];
    int failure = InjectedFault(WriteStep::Replace, staged.target);
    if (failure == 0 && stillReplaceable && !stillReplaceable()) return false;
    if (failure == 0 && ::rename(staged.temp.c_str(), staged.target.c_str()) != 0) failure = errno;
    if (failure != 0) return Fail(r_error, failure);
    staged.temp.clear();
    if (std::find(m_colReplacedFolders.begin(), m_colReplacedFolders.end(), staged.folder) ==
        m_colReplacedFolders.end())
        m_colReplacedFolders.push_back(staged.folder);
    return true;
}

void AtomicWriteBatch::Finish() {
    Discard(0);
    for (const std::string& folder : m_colReplacedFolders) SyncFolder(folder);
    m_colReplacedFolders.clear();
}

}  // namespace vantix::platform
