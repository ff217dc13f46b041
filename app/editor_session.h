#pragma once
// What the desktop editor holds: the platform services, the in-memory editor with the projects
// loaded from their folders, and the add-in's connection to that editor. The widgets render this
// and forward the user's actions to it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/files/project_folder.h"
#include "host/memory/memory_vbe.h"
#include "platform/platform.h"

namespace vantix::shell {
class Connect;
class FormError;
class Vantix;
}  // namespace vantix::shell

namespace vantix::operations {
class FormProgressView;
}  // namespace vantix::operations

namespace vantix::app {

class EditorSession {
public:
    explicit EditorSession(platform::Platform platform);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    platform::Platform& Platform() { return m_platform; }
    host::memory::MemoryVBE& VBE() { return *m_vbe; }

    // Loads the folders as further projects; returns the warnings of the load. Throws
    // host::files::LoadError (and adds nothing) when a folder holds a broken file.
    std::vector<std::string> OpenProjects(const std::vector<std::string>& folders);
    // The folders loaded so far, in project order.
    std::vector<std::string> ProjectFolders() const;

    // Connects the add-in as the editor does at start-up; false when it could not start.
    bool ConnectAddIn();
    void DisconnectAddIn();
    shell::Vantix* AddIn() const;

    bool HasUnsavedChanges() const;
    // The component files of the loaded projects, to watch for changes by other programs.
    std::vector<std::string> ComponentFiles() const;
    enum class DiskChange { None, Reloaded, Conflict };
    // A component file another program may have changed. None: it holds what was last read or
    // saved (or is no component's). Conflict: it changed and its module has unsaved edits, which
    // are kept unless discardEdits. Reloaded: the module now holds the file's text. Throws
    // host::files::LoadError for a file that cannot be taken in; the module keeps its text.
    DiskChange ReloadFromDisk(const std::string& path, bool discardEdits);
    // Writes every changed module atomically; returns the files written. Throws
    // host::files::SaveError naming each file left unwritten.
    std::vector<std::string> Save();

    // Where the add-in shows the progress of walks without a results window; set before connecting.
    void SetProgressView(operations::FormProgressView* view) { m_progressView = view; }
    // How the add-in's error report dialog is shown; without one it is closed at once.
    void SetErrorReporter(std::function<void(shell::FormError&)> runner) { m_errorReporter = std::move(runner); }

private:
    platform::Platform m_platform;
    std::shared_ptr<host::memory::MemoryVBE> m_vbe;
    host::files::LoadResult m_loaded;
    std::unique_ptr<shell::Connect> m_connect;
    std::function<void(shell::FormError&)> m_errorReporter;
    operations::FormProgressView* m_progressView = nullptr;
};

}  // namespace vantix::app
