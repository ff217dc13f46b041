/*
 * Holds everything one command-line run needs: a headless platform with a console user interface
 * and form host, an in-memory editor, the loaded projects and the add-in connection. AddIn
 * connects the add-in lazily, Operation and ResultsDocument call it themselves, and the destructor
 * disconnects it. LoadProjects checks the folders named and replaces them with the project folders
 * found. For a saving run it then locks them and records the time before it deals with leftover
 * temporary files. SaveProjects writes back through the same loaded result and limits.
 */
#include "cli/session.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "cli/console_user_interface.h"
#include "localization/resources.h"
#include "platform/headless_platform.h"
#include "platform/text_encoding.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "shell/connect.h"
#include "shell/operations/operation_commands.h"

namespace vantix::cli {

Session::Session(GlobalOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err), m_progressView(err, isatty(STDERR_FILENO) != 0) {
    platform::HeadlessPlatformOptions platformOptions;
    platformOptions.bRealShell = true;
    m_platform = platform::MakeHeadlessPlatform(platformOptions);
    // The platform's user interface is replaced by a console one writing to err; UserInterface
    // relies on this type.
    m_platform.ui = std::make_shared<ConsoleUserInterface>(m_err);
    m_forms = std::make_shared<ConsoleFormHost>(m_err);
    m_platform.forms = m_forms;
    m_vbe = host::memory::MemoryVBE::Create(m_platform.clipboard);
    // A negative language selects the regional settings; these texts serve only until an add-in is
    // connected.
    m_texts.SetLanguage(m_options.language < 0 ? localization::eLanguageRegional : m_options.language,
                        m_platform.system.get());
}

const localization::Texts& Session::Texts() const {
    const shell::Vantix* vantix = m_connect ? m_connect->g_objVantix() : nullptr;
    return vantix ? vantix->Texts() : m_texts;
}

Session::~Session() {
    // The add-in is disconnected only if AddIn ever connected it.
    if (m_connect) m_connect->OnDisconnection(0);
}

platform::HeadlessUserInterface& Session::UserInterface() {
    return static_cast<platform::HeadlessUserInterface&>(*m_platform.ui);
}

// status with an error_code does not throw. The missing and folder cases get their own messages
// before any other failure or non-regular type. Every failure is a SettingsFileError, which Run
// lets through even for commands that need no settings.
void Session::CheckSettingsFile(const std::string& path) const {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw SettingsFileError(path + ": settings file not found");
    if (status.type() == std::filesystem::file_type::directory)
        throw SettingsFileError(path + ": is a folder, not a settings file");
    if (error || status.type() != std::filesystem::file_type::regular)
        throw SettingsFileError(path + ": not a regular file, so not a settings file");
    std::string text;
    platform::FileError readError;
    if (!platform::ReadWholeFile(path, text, &readError))
        throw SettingsFileError(path + ": settings file cannot be read: " + readError.description);
    if (std::size_t at = settings::FirstBinaryByte(text); at != std::string::npos)
        throw SettingsFileError(path + ": not a settings file (binary data at byte " + std::to_string(at) + ")");
}

shell::Vantix& Session::AddIn() {
    // Connecting happens once; later calls only recheck the add-in and reapply --language. A
    // settings file given on the command line is checked before connecting, so a bad one fails
    // with its own message.
    if (!m_connect) {
        if (!m_options.settingsFile.empty()) CheckSettingsFile(m_options.settingsFile);
        shell::ConnectionServices services;
        services.platform = m_platform;
        services.sSettingsFilePath = m_options.settingsFile;
        services.progressView = &m_progressView;
        services.registerCommands = m_commandRegistration;
        // Each error form the add-in raises is counted, printed as caption and message in UTF-8,
        // then shown modally by the console form host.
        services.errorFormRunner = [this](shell::FormError& form) {
            ++m_errorReports;
            m_err << "vantix: " << platform::ToUtf8(form.Caption) << ":\n"
                  << platform::ToUtf8(form.TextErrorMessage) << '\n';
            platform::FormSurface surface = form.Surface();
            m_forms->Show(surface, platform::Modality::Modal);
        };
        m_connect = std::make_unique<shell::Connect>(std::move(services));
        m_connect->OnConnection(m_vbe, 0, std::make_shared<shell::AddIn>("Vantix3VBA.Connect"));
        if (shell::Vantix* vantix = m_connect->g_objVantix(); vantix && vantix->Settings()) {
            const std::string& settingsFile = vantix->SettingsStore()->FilePath();
            if (!settingsFile.empty()) {
                // A file given with --settings was already checked; only the add-in's own settings
                // file is checked here.
                if (m_options.settingsFile.empty()) CheckSettingsFile(settingsFile);
                // An interrupted first-use copy of the defaults may have left its temporary file.
                const std::filesystem::path settingsPath(settingsFile);
                // Passing true removes the leftovers, as a saving run does in LoadProjects.
                for (const std::string& leftover : platform::LeftoverTemporaryFiles(
                         settingsPath.parent_path().string(), settingsPath.filename().string(), true))
                    m_err << "vantix: removed " << leftover << ", left by an interrupted save\n";
            }
            for (const std::string& warning : vantix->SettingsWarnings())
                m_err << "vantix: warning: " << settingsFile << ": " << warning << '\n';
        }
    }
    shell::Vantix* vantix = m_connect->g_objVantix();
    // Without a toolbar, start-up did not finish; this is the UsageError that Run lets through for
    // commands that need no settings.
    if (!vantix || !vantix->Toolbar())
        throw UsageError("the add-in could not start: no settings file could be read or created");
    // Applied on every call and after connecting, so --language wins over the language the
    // settings chose.
    if (m_options.language >= 0) vantix->Texts().SetLanguage(m_options.language, m_platform.system.get());
    return *vantix;
}

void Session::CheckProjectFolders() const {
    for (const auto& dir : m_options.projectDirs) {
        std::error_code error;
        const auto status = std::filesystem::status(dir, error);
        if (status.type() == std::filesystem::file_type::directory) continue;
        if (status.type() == std::filesystem::file_type::not_found)
            throw UsageError(dir + ": not a project folder (no such directory)");
        if (status.type() == std::filesystem::file_type::regular)
            throw UsageError(dir + ": is a file, not a project folder");
        // Any other file type, or a failed status, is refused, with the error text appended when
        // there is one.
        throw UsageError(dir + ": not a project folder" + (error ? " (" + error.message() + ")" : std::string()));
    }
}

// Folders are locked in one order (by their real paths), so two runs over the same folders never
// wait for each other in a circle.
void Session::LockProjectFolders() {
    std::vector<std::string> folders;
    for (const auto& dir : m_options.projectDirs) {
        std::error_code error;
        // A folder whose real path cannot be found is locked by the name given. Sorting and
        // removing duplicates means a folder named twice, or reached by two paths, is locked only
        // once.
        auto real = std::filesystem::canonical(dir, error);
        folders.push_back(error ? dir : real.string());
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) {
        platform::FolderLock lock;
        platform::FileError error;
        // The first attempt does not wait; only a Busy result leads to the second, waiting
        // attempt, and --no-wait turns that into an error instead.
        platform::FolderLock::Result result = lock.Lock(folder, false, &error);
        if (result == platform::FolderLock::Result::Busy) {
            if (m_options.noWait)
                throw UsageError(folder + ": another vantix run is saving into this folder (--no-wait: not waiting)");
            m_err << "vantix: waiting for another vantix run to finish saving into " << folder << '\n';
            result = lock.Lock(folder, true, &error);
        }
        if (result != platform::FolderLock::Result::Locked)
            throw UsageError(folder + ": cannot lock the folder for saving: " + error.description);
        m_colFolderLocks.push_back(std::move(lock));
    }
    // Every run that writes here holds the lock: a temporary file made before it was taken belongs
    // to no live run, also one made by a holder that died while this run waited.
    ::clock_gettime(CLOCK_REALTIME, &m_lockedAt);
}

void Session::FindProjectFolders() {
    std::vector<std::string> folders;
    for (const std::string& dir : m_options.projectDirs) {
        const bool holds = host::files::HoldsProjectFiles(dir);
        if (holds) folders.push_back(dir);
        // A folder with component files is kept alone without --recursive. With --recursive it is
        // kept and the project folders below it follow. A folder without component files is
        // replaced by those below it under --recursive, and is otherwise an error.
        if (holds && !m_options.recursive) continue;
        const std::vector<std::string> below = host::files::ProjectFoldersBelow(dir);
        if (m_options.recursive && (holds || !below.empty())) {
            folders.insert(folders.end(), below.begin(), below.end());
            continue;
        }
        std::string message = dir + ": no component files (.bas, .cls, .frm, .doccls) in this folder";
        if (below.empty()) throw UsageError(message + " or below it");
        constexpr std::size_t kShown = 10;
        message += "; folders below it that hold them (--recursive takes each as a project):";
        for (std::size_t index = 0; index < below.size() && index < kShown; ++index) message += "\n  " + below[index];
        // With 13 folders below, 10 are listed and the message ends with "and 3 more".
        if (below.size() > kShown) message += "\n  and " + std::to_string(below.size() - kShown) + " more";
        throw UsageError(message);
    }
    // From here on projectDirs holds the project folders found, which locking and loading then
    // use.
    m_options.projectDirs = std::move(folders);
}

void Session::LoadProjects(Access access) {
    CheckProjectFolders();
    FindProjectFolders();
    // Locking comes before the leftover scan, so m_lockedAt is set by the time a saving run passes
    // it as the cutoff for removal.
    if (access == Access::Save) LockProjectFolders();
    for (const auto& dir : m_options.projectDirs) {
        const bool save = access == Access::Save;
        for (const std::string& leftover :
             platform::LeftoverTemporaryFiles(dir, {}, save, save ? &m_lockedAt : nullptr)) {
            if (save)
                m_err << "vantix: removed " << leftover << ", left by an interrupted save\n";
            else
                m_err << "vantix: warning: " << leftover << ": temporary file left by an interrupted save\n";
        }
    }
    m_loaded = host::files::LoadProjects(*m_vbe, m_options.projectDirs, Limits());
    for (const auto& warning : m_loaded.warnings) m_err << "vantix: warning: " << warning << '\n';
}

host::files::LoadLimits Session::Limits() const {
    host::files::LoadLimits limits;
    limits.maxFileBytes = m_options.maxFileBytes;
    return limits;
}

std::vector<std::string> Session::SaveProjects() { return host::files::SaveProjects(m_loaded, Limits()).written; }

void Session::Print(const std::string& windows1252Text) { m_out << platform::ToUtf8(windows1252Text); }

// Asked again on each call rather than reusing the constructor's check.
bool Session::ShowProgress() const { return isatty(STDERR_FILENO) != 0; }

}  // namespace vantix::cli

namespace vantix::cli {

std::shared_ptr<operations::IOperation> Session::Operation(operations::OperationKind kind) {
    AddIn();
    // The operations service is used only when it is an AddInOperations. Any other service, or no
    // object of the kind, is a UsageError naming the kind's number.
    auto operations = std::dynamic_pointer_cast<shell::AddInOperations>(m_connect->Services().operations);
    auto operation = operations ? operations->objOperationOfKind(kind) : nullptr;
    if (!operation) throw UsageError("the add-in has no operation " + std::to_string(operations::NumberOf(kind)));
    return operation;
}

}  // namespace vantix::cli

namespace vantix::cli {

results::ResultsDocument* Session::ResultsDocument(operations::OperationKind kind) {
    AddIn();
    auto operations = std::dynamic_pointer_cast<shell::AddInOperations>(m_connect->Services().operations);
    // Returns null when the service is not an AddInOperations, as well as when no document exists
    // yet.
    return operations ? operations->Operations().objResultsDocument(kind) : nullptr;
}

}  // namespace vantix::cli
