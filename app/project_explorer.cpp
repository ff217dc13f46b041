/*
 * Shows the model's projects as a tree whose component entries map back to components through
 * m_components, keyed by item pointer. Rebuild throws away all items and the map together and
 * lists the projects again, grouped into kFolders or sorted by name as m_foldersShown says.
 * Changing the current entry sets the model's selected component, and activating an entry with
 * code asks for its code window. ShowSelected goes the other way, from a component to its entry.
 */
#include "app/project_explorer.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/text_bridge.h"

namespace vantix::app {
namespace {

// Pairs a component type with its folder's caption; a type missing from kFolders has no folder.
struct Folder {
    host::vbext_ComponentType type;
    const char* caption;
};
// In the order the editor shows them.
constexpr Folder kFolders[] = {
    {host::vbext_ct_Document, "Microsoft Excel Objects"},
    {host::vbext_ct_MSForm, "Forms"},
    {host::vbext_ct_StdModule, "Modules"},
    {host::vbext_ct_ClassModule, "Class Modules"},
};

}  // namespace

ProjectExplorer::ProjectExplorer(host::memory::MemoryVBE& vbe, QWidget* parent) : QTreeWidget(parent), m_vbe(vbe) {
    setObjectName(QStringLiteral("projectExplorer"));
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        // Project, folder and hint entries have no component and leave the model's selection as it
        // is.
        if (auto component = ComponentOf(item)) m_vbe.SetSelectedVBComponent(component);
    });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        // Only a component with code can be opened.
        if (auto component = ComponentOf(item); component && component->Code()) emit openCodeRequested(component);
    });
    Rebuild();
}

std::shared_ptr<host::memory::MemoryComponent> ProjectExplorer::ComponentOf(QTreeWidgetItem* item) const {
    auto it = m_components.find(item);
    // An item not in the map, nullptr included, gives nothing.
    return it == m_components.end() ? nullptr : it->second;
}

namespace {

// A project with its folder's name, or its folder's whole path when another project would show
// the same caption (every workbook's project is called VBAProject).
std::vector<QString> ProjectCaptions(const std::vector<std::shared_ptr<host::memory::MemoryProject>>& projects) {
    std::vector<QString> captions;
    for (const auto& project : projects) {
        QString caption = ToQt(project->Name());
        // A folder's path may end with a separator.
        std::filesystem::path path = std::filesystem::path(project->FileName()).lexically_normal();
        // For "/a/Book/" the normal path has no file name, so its parent "/a/Book" gives "Book".
        if (!path.has_filename()) path = path.parent_path();
        const std::string fileName = path.filename().string();
        // A project without a file name shows its name alone.
        if (!fileName.empty()) caption += QStringLiteral(" (") + ToQt(fileName) + QStringLiteral(")");
        captions.push_back(caption);
    }
    std::map<QString, int> uses;
    // Counted case-folded, so "Book" and "book" clash too.
    for (const QString& caption : captions) ++uses[caption.toCaseFolded()];
    for (std::size_t index = 0; index < captions.size(); ++index) {
        // For example, two "VBAProject (Book)" captions become "VBAProject (/a/Book)" and
        // "VBAProject (/b/Book)", using the file name as stored.
        if (uses[captions[index].toCaseFolded()] > 1)
            captions[index] = ToQt(projects[index]->Name()) + QStringLiteral(" (") + ToQt(projects[index]->FileName()) +
                              QStringLiteral(")");
    }
    return captions;
}

}  // namespace

void ProjectExplorer::Rebuild() {
    clear();
    // The map's keys are the items clear() just deleted, so the map is emptied with them.
    m_components.clear();
    const auto& projects = m_vbe.Projects();
    const std::vector<QString> captions = ProjectCaptions(projects);
    if (projects.empty()) {
        // Two short lines, so that a narrow explorer shows them whole.
        for (const QString& text :
             {QStringLiteral("No project open."), QStringLiteral("File \u25B8 Open Project Folder...")}) {
            auto* hint = new QTreeWidgetItem(this, QStringList(text));
            // NoItemFlags keeps the hint from being selected or activated.
            hint->setFlags(Qt::NoItemFlags);
            hint->setToolTip(0, QStringLiteral("Open a folder of exported modules (.bas, .cls, .frm)"));
        }
    }
    for (std::size_t projectIndex = 0; projectIndex < projects.size(); ++projectIndex) {
        const auto& project = projects[projectIndex];
        auto* projectItem = new QTreeWidgetItem(this, QStringList(captions[projectIndex]));
        projectItem->setToolTip(0, ToQt(project->FileName()));
        auto components = project->Components();
        if (!m_foldersShown) {
            // Compared case-insensitively; components with equal names keep the project's order.
            std::stable_sort(components.begin(), components.end(), [](const auto& a, const auto& b) {
                return QString::compare(ToQt(a->Name()), ToQt(b->Name()), Qt::CaseInsensitive) < 0;
            });
            for (const auto& component : components)
                m_components[new QTreeWidgetItem(projectItem, QStringList(ToQt(component->Name())))] = component;
            // This view has no folders, so the grouping below is skipped.
            continue;
        }
        for (const Folder& folder : kFolders) {
            QTreeWidgetItem* folderItem = nullptr;
            for (const auto& component : components) {
                if (component->Type() != folder.type) continue;
                // A folder is made only when its first component appears, so empty folders are not
                // shown. Components whose type is not in kFolders are not listed in this view.
                if (!folderItem)
                    folderItem = new QTreeWidgetItem(projectItem, QStringList(QString::fromLatin1(folder.caption)));
                auto* item = new QTreeWidgetItem(folderItem, QStringList(ToQt(component->Name())));
                m_components[item] = component;
            }
        }
    }
    expandAll();
}

void ProjectExplorer::SetFoldersShown(bool shown) {
    if (shown == m_foldersShown) return;
    // Taken before Rebuild, which discards the items, and found again among the new ones.
    const auto selected = CurrentComponent();
    m_foldersShown = shown;
    Rebuild();
    if (selected) ShowSelected(selected);
}

void ProjectExplorer::ShowSelected(const std::shared_ptr<host::VBComponent>& component) {
    for (const auto& [item, entry] : m_components) {
        if (entry != component) continue;
        // The current entry is changed only when it differs; a component without an entry changes
        // nothing.
        if (currentItem() != item) setCurrentItem(item);
        return;
    }
}

}  // namespace vantix::app
