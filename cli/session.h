#pragma once
// One run of the command line: the platform services, the in-memory editor with the projects
// loaded from the folders given, and the output conventions (UTF-8 at the edge, JSON or text).

#include <ctime>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/console_form_host.h"
#include "cli/stderr_progress_view.h"
#include "host/files/project_folder.h"
#include "host/memory/memory_vbe.h"
#include "localization/texts.h"
#include "operations/operation_types.h"
#include "platform/file_io.h"
#include "platform/headless_user_interface.h"
#include "platform/platform.h"

namespace vantix::shell {
class Connect;
class Vantix;
class CommandRegistry;
}  // namespace vantix::shell
namespace vantix::operations {
class IOperation;
}  // namespace vantix::operations
namespace vantix::results {
class ResultsDocument;
}  // namespace vantix::results

namespace vantix::cli {

// A failure the user must see: printed as "vantix: <message>" on stderr, exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings file that cannot serve: an error for every command, also those that need no settings.
class SettingsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Session {
public:
    Session(GlobalOptions options, std::ostream& out, std::ostream& err);
    ~Session();

    const GlobalOptions& Options() const { return m_options; }
    platform::Platform& Platform() { return m_platform; }
    host::memory::MemoryVBE& VBE() { return *m_vbe; }
    std::shared_ptr<host::memory::MemoryVBE> VBEPtr() { return m_vbe; }
    host::files::LoadResult& Loaded() { return m_loaded; }

    // Read: the folders are only read; temporary files an interrupted save left are listed.
    // Save: each folder is locked for the rest of the run first (waiting for another run that
    // holds it, unless --no-wait), and those temporary files are removed.
    enum class Access { Read, Save };
    // Loads the project folders (warnings go to stderr). Throws host::files::LoadError.
    void LoadProjects(Access access = Access::Read);
    // Connects the add-in to the editor as the editor would (settings, command table, menus,
    // operations), then applies --language. Throws UsageError when start-up could not finish.
    shell::Vantix& AddIn();
    // The run's texts: the connected add-in's, else the language --language names (the regional
    // settings' without it).
    const localization::Texts& Texts() const;
    // The commands the add-in registers when AddIn connects it; unset: the add-in's own.
    void SetCommandRegistration(std::function<void(shell::CommandRegistry&, shell::Vantix&)> registration) {
        m_commandRegistration = std::move(registration);
    }
    // The results document of the operation object that runs a kind; nullptr before it has one.
    results::ResultsDocument* ResultsDocument(operations::OperationKind kind);
    // The add-in's operation object that runs an operation kind (the one its menus use).
    std::shared_ptr<operations::IOperation> Operation(operations::OperationKind kind);
    // The add-in's user interface, for commands that answer its questions in advance.
    platform::HeadlessUserInterface& UserInterface();
    // The add-in's form host, for commands that answer its dialogs in advance.
    ConsoleFormHost& Forms() { return *m_forms; }

    // Writes back every changed module; returns the paths written.
    std::vector<std::string> SaveProjects();

    // Windows-1252 text to the terminal as UTF-8.
    void Print(const std::string& windows1252Text);
    std::ostream& Out() { return m_out; }
    std::ostream& Err() { return m_err; }
    // True when stderr is a terminal, where long runs show progress.
    bool ShowProgress() const;
    // How many error reports the add-in showed (each printed on stderr).
    int ErrorReportsShown() const { return m_errorReports; }

private:
    GlobalOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    platform::Platform m_platform;
    localization::Texts m_texts;
    std::shared_ptr<ConsoleFormHost> m_forms;
    std::shared_ptr<host::memory::MemoryVBE> m_vbe;
    host::files::LoadResult m_loaded;
    StderrProgressView m_progressView;
    std::unique_ptr<shell::Connect> m_connect;
    std::function<void(shell::CommandRegistry&, shell::Vantix&)> m_commandRegistration;
    std::vector<platform::FolderLock> m_colFolderLocks;
    timespec m_lockedAt{};
    int m_errorReports = 0;

    void CheckProjectFolders() const;
    host::files::LoadLimits Limits() const;
    // A folder without component files is no project: with --recursive the folders below it that
    // hold them take its place; without, UsageError names them.
    void FindProjectFolders();
    void LockProjectFolders();
    void CheckSettingsFile(const std::string& path) const;
};

}  // namespace vantix::cli
