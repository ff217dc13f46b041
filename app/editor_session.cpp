#include "app/editor_session.h"

#include "shell/connect.h"
#include "shell/error_report.h"

namespace vantix::app {

EditorSession::EditorSession(platform::Platform platform)
    : m_platform(std::move(platform)), m_vbe(host::memory::MemoryVBE::Create(m_platform.clipboard)) {}

EditorSession::~EditorSession() { DisconnectAddIn(); }

std::vector<std::string> EditorSession::OpenProjects(const std::vector<std::string>& folders) {
    host::files::LoadResult loaded = host::files::LoadProjects(*m_vbe, folders);
    for (auto& project : loaded.projects) m_loaded.projects.push_back(std::move(project));
    return loaded.warnings;
}

std::vector<std::string> EditorSession::ProjectFolders() const {
    std::vector<std::string> folders;
    for (const auto& project : m_loaded.projects) folders.push_back(project.path);
    return folders;
}

bool EditorSession::ConnectAddIn() {
    if (!m_connect) {
        shell::ConnectionServices services;
        services.platform = m_platform;
        services.errorFormRunner = [this](shell::FormError& form) {
            if (m_errorReporter) m_errorReporter(form);
        };
        m_connect = std::make_unique<shell::Connect>(std::move(services));
        m_connect->OnConnection(m_vbe, 0, std::make_shared<shell::AddIn>("Vantix3VBA.Connect"));
    }
    shell::Vantix* vantix = m_connect->g_objVantix();
    return vantix && vantix->Toolbar();
}

void EditorSession::DisconnectAddIn() {
    if (!m_connect) return;
    m_connect->OnDisconnection(0);
    m_connect.reset();
}

shell::Vantix* EditorSession::AddIn() const { return m_connect ? m_connect->g_objVantix() : nullptr; }

bool EditorSession::HasUnsavedChanges() const {
    for (const auto& project : m_loaded.projects) {
        for (const auto& component : project.memoryComponents) {
            if (auto code = component->Code(); code && code->IsChanged()) return true;
        }
    }
    return false;
}

std::vector<std::string> EditorSession::Save() { return host::files::SaveProjects(m_loaded).written; }

}  // namespace vantix::app
