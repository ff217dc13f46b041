#include "cli/session.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "cli/console_user_interface.h"
#include "localization/resources.h"
#include "platform/headless_platform.h"
#include "platform/text_encoding.h"
#include "shell/add_in_features.h"
#include "shell/connect.h"

namespace vantix::cli {

Session::Session(GlobalOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err), m_progressView(err, isatty(STDERR_FILENO) != 0) {
    platform::HeadlessPlatformOptions platformOptions;
    platformOptions.bRealShell = true;
    m_platform = platform::MakeHeadlessPlatform(platformOptions);
    m_platform.ui = std::make_shared<ConsoleUserInterface>(m_err);
    m_vbe = host::memory::MemoryVBE::Create(m_platform.clipboard);
}

Session::~Session() {
    if (m_connect) m_connect->OnDisconnection(0);
}

platform::HeadlessUserInterface& Session::UserInterface() {
    return static_cast<platform::HeadlessUserInterface&>(*m_platform.ui);
}

shell::Vantix& Session::AddIn() {
    if (!m_connect) {
        if (!m_options.settingsFile.empty() && !std::filesystem::is_regular_file(m_options.settingsFile))
            throw UsageError(m_options.settingsFile + ": settings file not found");
        shell::ConnectionServices services;
        services.platform = m_platform;
        services.sSettingsFilePath = m_options.settingsFile;
        services.progressView = &m_progressView;
        services.errorFormRunner = [this](shell::FormError& form) {
            m_err << "vantix: " << platform::ToUtf8(form.Caption) << ":\n" << platform::ToUtf8(form.TextErrorMessage) << '\n';
        };
        m_connect = std::make_unique<shell::Connect>(std::move(services));
        m_connect->OnConnection(m_vbe, 0, std::make_shared<shell::AddIn>("Vantix3VBA.Connect"));
    }
    shell::Vantix* vantix = m_connect->g_objVantix();
    if (!vantix || !vantix->Toolbar())
        throw UsageError("the add-in could not start: no settings file could be read or created");
    if (m_options.language >= 0) localization::SetLanguage(m_options.language, m_platform.system.get());
    return *vantix;
}

void Session::LoadProjects() {
    for (const auto& dir : m_options.projectDirs) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec))
            throw UsageError(dir + ": not a project folder (no such directory)");
    }
    m_loaded = host::files::LoadProjects(*m_vbe, m_options.projectDirs);
    for (const auto& warning : m_loaded.warnings) m_err << "vantix: warning: " << warning << '\n';
}

std::vector<std::string> Session::SaveProjects() { return host::files::SaveProjects(m_loaded).written; }

void Session::Print(const std::string& windows1252Text) { m_out << platform::ToUtf8(windows1252Text); }

bool Session::ShowProgress() const { return isatty(STDERR_FILENO) != 0; }

}  // namespace vantix::cli

namespace vantix::cli {

std::shared_ptr<operations::IOperation> Session::Operation(long eOperation) {
    AddIn();
    auto features = std::dynamic_pointer_cast<shell::AddInFeatures>(m_connect->Services().features);
    auto operation = features ? features->objOperationOfKind(eOperation) : nullptr;
    if (!operation) throw UsageError("the add-in has no operation " + std::to_string(eOperation));
    return operation;
}

}  // namespace vantix::cli
