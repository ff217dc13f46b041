#pragma once
// The project explorer: projects, their folders (Modules, Class Modules, Forms, documents) and
// components. The selected component is the model's SelectedVBComponent.

#include <QTreeWidget>
#include <map>
#include <memory>

#include "host/memory/memory_vbe.h"

namespace vantix::app {

class ProjectExplorer : public QTreeWidget {
    Q_OBJECT
public:
    explicit ProjectExplorer(host::memory::MemoryVBE& vbe, QWidget* parent = nullptr);
    // Lists the model's projects and components anew.
    void Rebuild();
    // Selects the component's entry (the model's selection, when a code window becomes active).
    void ShowSelected(const std::shared_ptr<host::VBComponent>& component);
    // The component of the selected entry; nothing when a project or folder is selected.
    std::shared_ptr<host::memory::MemoryComponent> CurrentComponent() const { return ComponentOf(currentItem()); }
    // Toggle Folders: components grouped in their type's folders, or listed by name under the project.
    void SetFoldersShown(bool shown);
    bool FoldersShown() const { return m_foldersShown; }

signals:
    void openCodeRequested(const std::shared_ptr<host::memory::MemoryComponent>& component);

private:
    std::shared_ptr<host::memory::MemoryComponent> ComponentOf(QTreeWidgetItem* item) const;

    host::memory::MemoryVBE& m_vbe;
    bool m_foldersShown = true;
    std::map<QTreeWidgetItem*, std::shared_ptr<host::memory::MemoryComponent>> m_components;
};

}  // namespace vantix::app
