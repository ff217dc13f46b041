/*
 * Starts programs with posix_spawn and opens files or addresses by spawning an opener program,
 * mapping errno values to the editor's error results through FileErrorFromErrno. PosixShell
 * records the pid of each child, reaps the ended ones at each start and on destruction, and can
 * block for all of them with WaitForChildren. RecordingShell stores each request and answers from
 * a queue of results for tests.
 */
#include "platform/shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/text_case.h"

extern char** environ;

namespace vantix::platform {

namespace {

constexpr const char* kOpenableSchemes[] = {"http://", "https://", "ftp://", "mailto:", "file://"};

ShellResult ResultFromErrno(int errnoValue) {
    FileError error = FileErrorFromErrno(errnoValue);
    return {error.number, error.description};
}

// 53 when the folder exists but the file does not, 76 when the folder is missing.
ShellResult MissingPathResult(const std::string& path) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // is_directory with an error code does not throw, so an unreadable or absent folder counts as
    // missing.
    return ResultFromErrno(std::filesystem::is_directory(folder, ec) ? ENOENT : ENOTDIR);
}

// The first executable file of that name in a folder of $PATH; "" when there is none. Searched
// here rather than by the spawn call, so that an unreadable folder on the path does not hide a
// missing program behind an access error, and the current folder is never searched.
std::string sFindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // With $PATH unset, the search uses these three folders.
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The <= makes sure an empty entry after a trailing ':' is still visited, and then skipped.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // Empty and relative entries are skipped: "/opt/bin::bin" searches only /opt/bin.
        if (folder.empty() || folder.front() != '/') continue;
        const std::string candidate = (std::filesystem::path(folder) / name).string();
        struct stat info {};
        // Only a regular file that access allows executing counts; a folder or a non-executable
        // file of that name is passed over.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

}  // namespace

bool bIsOpenableTarget(const std::string& pathOrAddress) {
    if (!pathOrAddress.empty() && pathOrAddress.front() == '/') return true;
    const std::string lower = sLowerCase1252(pathOrAddress);
    return std::any_of(std::begin(kOpenableSchemes), std::end(kOpenableSchemes), [&](const char* scheme) {
        const std::string_view prefix(scheme);
        return lower.size() > prefix.size() && lower.compare(0, prefix.size(), prefix) == 0;
    });
}

// Reaps only children that have already ended; running ones are not waited for.
PosixShell::~PosixShell() { ReapChildren(); }

void PosixShell::ReapChildren() {
    m_colChildren.erase(std::remove_if(m_colChildren.begin(), m_colChildren.end(),
                                       [](pid_t pid) {
                                           int status = 0;
                                           pid_t done = ::waitpid(pid, &status, WNOHANG);
                                           // An entry is removed when its child has ended or is no
                                           // longer this process's child; a child still running
                                           // (0) or any other error keeps the entry.
                                           return done == pid || (done < 0 && errno == ECHILD);
                                       }),
                        m_colChildren.end());
}

void PosixShell::WaitForChildren() {
    for (pid_t pid : m_colChildren) {
        int status = 0;
        // Retries a wait that a signal cut short; any other error gives up on that pid.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }
    m_colChildren.clear();
}

ShellResult PosixShell::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     bool /*bMaximized*/) {
    // Reaping first keeps the pid list from growing with every start.
    ReapChildren();
    if (program.empty()) return ResultFromErrno(ENOENT);

    std::vector<char*> argv;
    // argv[0] is the program as given, not the path that was found; the strings stay alive until
    // the spawn returns.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The child starts with default signal handling and nothing blocked, whatever the editor set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // A name containing "/" is used as given, relative or not; a bare name is searched in $PATH
    // and, when not found, fails with ENOENT without any spawn.
    const std::string executable = program.find('/') == std::string::npos ? sFindInPath(program) : program;
    pid_t pid = 0;
    const int error = executable.empty()
                          ? ENOENT
                          : ::posix_spawn(&pid, executable.c_str(), nullptr, &attributes, argv.data(), environ);
    // The attributes are destroyed on both paths before returning.
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return ResultFromErrno(error);
    m_colChildren.push_back(pid);
    return {};
}

ShellResult PosixShell::OpenWithDefaultProgram(const std::string& pathOrAddress, bool bMaximized) {
    if (!bIsOpenableTarget(pathOrAddress)) return ResultFromErrno(ENOENT);
    // Only absolute paths are checked for existence; addresses go to the opener unchecked.
    if (pathOrAddress.front() == '/') {
        struct stat info {};
        if (::stat(pathOrAddress.c_str(), &info) != 0) return MissingPathResult(pathOrAddress);
    }
    // The target is the opener's single argument, so it cannot split into more than one.
    return StartProgram(m_sOpener, {pathOrAddress}, bMaximized);
}

ShellResult RecordingShell::NextResult() {
    // An empty queue answers success.
    if (m_colResults.empty()) return {};
    ShellResult result = std::move(m_colResults.front());
    m_colResults.pop_front();
    return result;
}

ShellResult RecordingShell::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                         bool bMaximized) {
    m_colRequests.push_back({false, program, arguments, bMaximized});
    return NextResult();
}

ShellResult RecordingShell::OpenWithDefaultProgram(const std::string& pathOrAddress, bool bMaximized) {
    // For an open, the target is recorded as program, with no arguments.
    m_colRequests.push_back({true, pathOrAddress, {}, bMaximized});
    return NextResult();
}

}  // namespace vantix::platform
