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

signals:
    void openCodeRequested(const std::shared_ptr<host::memory::MemoryComponent>& component);

private:
    std::shared_ptr<host::memory::MemoryComponent> ComponentOf(QTreeWidgetItem* item) const;

    host::memory::MemoryVBE& m_vbe;
    std::map<QTreeWidgetItem*, std::shared_ptr<host::memory::MemoryComponent>> m_components;
};

}  // namespace vantix::app
