#include "cli/session.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "platform/headless_platform.h"
#include "platform/text_encoding.h"

namespace vantix::cli {

Session::Session(GlobalOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err) {
    platform::HeadlessPlatformOptions platformOptions;
    platformOptions.bRealShell = true;
    m_platform = platform::MakeHeadlessPlatform(platformOptions);
    m_vbe = host::memory::MemoryVBE::Create(m_platform.clipboard);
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
