/*
 * Holds the platform services, an in-memory editor built over the platform's clipboard, the
 * projects loaded into that editor, and the add-in's connection to it. Each OpenProjects call adds
 * to the same list of projects. Folder and file listings, the unsaved-change check, reloads and
 * saves all walk that list. The add-in is connected on first request and reused after that. The
 * destructor disconnects it, so OnDisconnection runs before the session's members are destroyed.
 */
#include "app/editor_session.h"

#include "platform/file_io.h"
#include "shell/connect.h"
#include "shell/error_report.h"

namespace vantix::app {

EditorSession::EditorSession(platform::Platform platform)
    : m_platform(std::move(platform)), m_vbe(host::memory::MemoryVBE::Create(m_platform.clipboard)) {}

EditorSession::~EditorSession() { DisconnectAddIn(); }

std::vector<std::string> EditorSession::OpenProjects(const std::vector<std::string>& folders) {
    // The load runs completely before anything is appended, so a LoadError thrown here leaves the
    // session's projects unchanged.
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
    // The Connect object is built only once; later calls only re-check whether the add-in's
    // toolbar exists.
    if (!m_connect) {
        shell::ConnectionServices services;
        services.platform = m_platform;
        services.progressView = m_progressView;
        // The runner reads m_errorReporter when it is called, so a reporter set after connecting
        // still takes effect.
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
    // The add-in is told of the disconnection before its Connect object is destroyed.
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

std::vector<std::string> EditorSession::ComponentFiles() const {
    std::vector<std::string> files;
    for (const auto& project : m_loaded.projects)
        for (const auto& component : project.components) files.push_back(component.path);
    return files;
}

EditorSession::DiskChange EditorSession::ReloadFromDisk(const std::string& path, bool discardEdits) {
    for (auto& project : m_loaded.projects) {
        // Files and in-memory modules are paired by index; the loop stops at the shorter of the
        // two lists.
        for (std::size_t i = 0; i < project.components.size() && i < project.memoryComponents.size(); ++i) {
            if (project.components[i].path != path) continue;
            auto code = project.memoryComponents[i]->Code();
            if (code && code->IsChanged() && !discardEdits) {
                std::string bytes;
                // A file that cannot be read counts as unchanged, so the unsaved edits stay in
                // place.
                if (!platform::ReadWholeFile(path, bytes)) return DiskChange::None;
                // A component with no stamp never matches, so any readable file is reported as
                // Conflict.
                const bool same = i < project.stamps.size() && platform::ContentHash(bytes) == project.stamps[i].hash;
                return same ? DiskChange::None : DiskChange::Conflict;
            }
            std::vector<std::string> warnings;
            // The reload's warnings are dropped here; only success or failure is reported.
            return host::files::ReloadComponent(project, i, warnings) ? DiskChange::Reloaded : DiskChange::None;
        }
    }
    return DiskChange::None;
}

std::vector<std::string> EditorSession::Save() { return host::files::SaveProjects(m_loaded).written; }

}  // namespace vantix::app
