#pragma once
// Starting programs and opening files with the desktop's default program. Programs are started
// with an argument vector, never through a command interpreter, so no argument can add or split
// others. Failures carry the editor's error numbers: 53 file not found, 76 path not found.

#include <deque>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantix::platform {

struct ShellResult {
    int number = 0;  // 0 on success
    std::string description;
    bool bSucceeded() const { return number == 0; }
};

class Shell {
public:
    virtual ~Shell() = default;
    // A program without "/" is looked up in the absolute folders of $PATH. The window state is a
    // wish the desktop may ignore. Returns once the program has started; it is not waited for.
    virtual ShellResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     bool bMaximized) = 0;
    // pathOrAddress is an absolute path or an address with a scheme (http:, https:, ftp:, mailto:,
    // file:); anything else is refused with error 53.
    virtual ShellResult OpenWithDefaultProgram(const std::string& pathOrAddress, bool bMaximized) = 0;
};

// The shell of the desktop: posix_spawn, and the opener program (xdg-open) for default programs.
class PosixShell : public Shell {
public:
    explicit PosixShell(std::string opener = "xdg-open") : m_sOpener(std::move(opener)) {}
    ~PosixShell() override;
    PosixShell(const PosixShell&) = delete;
    PosixShell& operator=(const PosixShell&) = delete;

    ShellResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                             bool bMaximized) override;
    ShellResult OpenWithDefaultProgram(const std::string& pathOrAddress, bool bMaximized) override;
    // Blocks until every program started here has ended (for the command line and tests).
    void WaitForChildren();

private:
    // Collects the exit status of children that have ended, so none stays a zombie.
    void ReapChildren();

    std::string m_sOpener;
    std::vector<pid_t> m_colChildren;
};

// The shell of tests: records every request and answers from a queue of results, else success.
class RecordingShell : public Shell {
public:
    struct Request {
        bool bOpen = false;  // OpenWithDefaultProgram rather than StartProgram
        std::string program;
        std::vector<std::string> arguments;
        bool bMaximized = false;
    };

    ShellResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                             bool bMaximized) override;
    ShellResult OpenWithDefaultProgram(const std::string& pathOrAddress, bool bMaximized) override;

    void QueueResult(ShellResult result) { m_colResults.push_back(std::move(result)); }
    const std::vector<Request>& Requests() const { return m_colRequests; }

private:
    ShellResult NextResult();
    std::deque<ShellResult> m_colResults;
    std::vector<Request> m_colRequests;
};

// True for an absolute path or an address whose scheme a default program may open.
bool bIsOpenableTarget(const std::string& pathOrAddress);

}  // namespace vantix::platform
