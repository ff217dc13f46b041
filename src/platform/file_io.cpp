#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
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

}  // namespace

FileError FileErrorFromErrno(int errnoValue) {
    for (const ErrnoMapping& mapping : kErrnoMappings)
        if (mapping.errnoValue == errnoValue) return {mapping.number, mapping.description};
    return {75, std::string("Path/File access error (") + std::strerror(errnoValue) + ")"};
}

bool ReadWholeFile(const std::string& path, std::string& r_data, FileError* r_error) {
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
    }
    r_data.resize(filled);
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view data, FileError* r_error,
                         unsigned newFileMode) {
    AtomicWriteBatch batch;
    return batch.Stage(path, data, r_error, newFileMode) && batch.Commit(r_error);
}

AtomicWriteBatch::~AtomicWriteBatch() { Discard(0); }

void AtomicWriteBatch::Discard(std::size_t from) {
    for (std::size_t i = from; i < m_colStaged.size(); ++i)
        if (!m_colStaged[i].temp.empty()) ::unlink(m_colStaged[i].temp.c_str());
    m_colStaged.resize(std::min(from, m_colStaged.size()));
}

bool AtomicWriteBatch::Stage(const std::string& path, std::string_view data, FileError* r_error,
                             unsigned newFileMode) {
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
    std::string pattern = folder + "/." + targetPath.filename().string() + ".XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    int fd = ::mkstemp(tempName.data());
    if (fd < 0) return Fail(r_error, errno);

    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 0777)
                                                                : static_cast<mode_t>(newFileMode);
    int failure = 0;
    struct stat written {};
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, data) || ::fstat(fd, &written) != 0) failure = errno;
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
int AtomicWriteBatch::Flush() const {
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
    auto unstaged = std::find_if(m_colStaged.begin(), m_colStaged.end(), [](const Staged& s) { return s.temp.empty(); });
    if (unstaged != m_colStaged.end()) {
        if (r_failedIndex) *r_failedIndex = static_cast<std::size_t>(unstaged - m_colStaged.begin());
        Discard(0);
        return Fail(r_error, EINVAL);
    }
    if (int failure = Flush(); failure != 0) {
        Discard(0);
        return Fail(r_error, failure);
    }
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < m_colStaged.size(); ++i) {
        const Staged& staged = m_colStaged[i];
        if (::rename(staged.temp.c_str(), staged.target.c_str()) != 0) {
            int failure = errno;
            if (r_failedIndex) *r_failedIndex = i;
            Discard(i);
            for (const std::string& folder : folders) SyncFolder(folder);
            return Fail(r_error, failure);
        }
        if (std::find(folders.begin(), folders.end(), staged.folder) == folders.end()) folders.push_back(staged.folder);
    }
    m_colStaged.clear();
    for (const std::string& folder : folders) SyncFolder(folder);
    return true;
}

}  // namespace vantix::platform
