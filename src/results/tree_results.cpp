/*
 * Builds and edits the result tree of a TreeResultsDocument. AddResultNode walks ProcedureNode,
 * ComponentNode and ProjectNode, and each of them reuses a node found by key or by text before
 * AddNode creates one, so results share their ancestors. AddNode announces NodeAdding before the
 * tree changes and NodeAdded after. itemCount counts result lines: it rises with each added line,
 * drops by what tree.Remove reports, and RefreshResultLabel shows it. Remove and SetExpanded do
 * nothing while a run is in progress. WriteControlContent and ResultItems both read the tree
 * through ForEach with each node's depth.
 */
#include "results/tree_results.h"

#include "code/code_location.h"
#include "localization/message_ids.h"

namespace vantix::results {

namespace {

constexpr long kOperationSearch = 1;

// Returns the declarations text for an empty name. Otherwise it returns the module's line at the
// procedure's body line. If that line cannot be found, or the host raises, it falls back to the
// bare name.
std::string ProcedureText(const localization::Texts& texts, const std::shared_ptr<host::VBComponent>& component,
                          const std::string& procedure, host::vbext_ProcKind kind) {
    if (procedure.empty()) return texts.sLoadString(localization::message::GeneralDeclarations);
    try {
        auto module = component->CodeModule();
        long bodyLine = module ? code::lGetProcBodyLine(*module, procedure, kind) : 0;
        if (bodyLine > 0) return module->Lines(bodyLine, 1);
    } catch (const host::HostError&) {}
    // A procedure the module no longer knows is still listed under its name.
    return procedure;
}

// Only folder nodes swap their image with their state; every other image stays as it is.
void SetNodeExpanded(ResultNode& node, bool expanded) {
    node.Expanded = expanded;
    if (node.Image == image::FolderExpanded || node.Image == image::FolderCollapsed)
        node.Image = expanded ? image::FolderExpanded : image::FolderCollapsed;
}

// Visits the whole subtree, but only nodes with children change state, so leaves keep their
// Expanded flag.
void SetExpandedWithDescendants(ResultNode& node, bool expanded) {
    if (node.HasChildren()) SetNodeExpanded(node, expanded);
    for (auto& child : node.Children) SetExpandedWithDescendants(*child, expanded);
}

}  // namespace

TreeResultsDocument::TreeResultsDocument(ResultsContext context) : ResultsDocument(std::move(context)) {}

void TreeResultsDocument::ClearContent() {
    tree.Clear();
    itemCount = 0;
    controls.TreeViewResultsVisible = true;
    controls.ListViewResultsVisible = false;
    // The replace panel is offered only for a string search.
    controls.PictureReplaceVisible = Operation() == kOperationSearch;
}

void TreeResultsDocument::FinishRun() {
    // Selects the first root, or nothing when the run found no results.
    tree.SetSelectedItem(tree.bIsEmpty() ? nullptr : tree.Roots().front().get());
    RefreshResultLabel();
    Notify([](ResultsObserver& observer) { observer.SelectionChanged(); });
}

void TreeResultsDocument::RefreshResultLabel() {
    // A count of 1 takes the singular text; 0 and 2 take the plural.
    controls.LabelResultCaption = sFormatWholeNumber(itemCount) + " " +
                                  context.code.Texts().sLoadString(itemCount == 1 ? localization::message::ItemSingular
                                                                                  : localization::message::ItemPlural);
}

ResultNode* TreeResultsDocument::AddNode(ResultNode* parent, const std::string& key, const std::string& text,
                                         long nodeImage, bool expanded) {
    try {
        // A used key raises in Add before anything is announced.
        if (key.empty() || !tree.Item(key)) {
            // The row is computed before Add, while the node is not yet in its parent.
            const std::size_t row = tree.InsertionRow(parent, text);
            Notify([parent, row](ResultsObserver& observer) { observer.NodeAdding(parent, row); });
        }
        ResultNode* node = tree.Add(parent, key, text, nodeImage);
        // Expanded is set before NodeAdded so observers see the final state.
        node->Expanded = expanded;
        Notify([node](ResultsObserver& observer) { observer.NodeAdded(*node); });
        return node;
    } catch (const host::HostError& e) {
        // On failure the parent key and the key are reported, and callers receive null.
        ReportFailure(context, e.Number(), e.Description(), "objAddNodeToTreeview",
                      "Set objNode = ctlTreeview.Nodes.Add(vRelative, vRelationship, vKey, sText, lImage)\r\n"
                      "vRelative: " +
                          (parent ? parent->Key : std::string()) + "\r\nvKey: " + key);
        return nullptr;
    }
}

ResultNode* TreeResultsDocument::GetOrAddNode(ResultNode* parent, const std::string& key, const std::string& text,
                                              long nodeImage) {
    // Matches by the shown text among the parent's children, not by key. New nodes start expanded.
    if (ResultNode* existing = tree.FindChildByText(parent, text)) return existing;
    return AddNode(parent, key, text, nodeImage, true);
}

ResultNode* TreeResultsDocument::ProjectNode(const std::shared_ptr<host::VBProject>& project) {
    ResultNode* group = nullptr;
    long projects = 0;
    try {
        // A missing editor or a failing count counts as 0, so the project goes to the root.
        projects = context.code.vbe ? context.code.vbe->VBProjects()->Count() : 0;
    } catch (const host::HostError&) {}
    // The project group node exists only when two or more projects are loaded. Its key and text
    // are the same.
    if (projects >= 2) {
        group = GetOrAddNode(nullptr, ProjectGroupKey(context.code.Texts()), ProjectGroupKey(context.code.Texts()),
                             image::ProjectGroup);
        if (!group) return nullptr;
    }
    // Found by key: two projects may show the same text when only their full file names differ.
    const std::string key = ProjectKeyOf(project);
    if (ResultNode* existing = tree.Item(key)) return existing;
    return AddNode(group, key, ProjectTextOf(project), image::Project, true);
}

ResultNode* TreeResultsDocument::ComponentNode(const std::shared_ptr<host::VBProject>& project,
                                               const std::shared_ptr<host::VBComponent>& component) {
    ResultNode* projectNode = ProjectNode(project);
    if (!projectNode) return nullptr;
    std::string folderText = FolderText(context.code.Texts(), ComponentType(component));
    ResultNode* folder =
        GetOrAddNode(projectNode, projectNode->Key + "_" + folderText, folderText, image::FolderExpanded);
    if (!folder) return nullptr;
    // Set on every call, so folders created earlier are also sorted.
    folder->Sorted = true;
    std::string name = code::sGetComponentName(component);
    if (ResultNode* existing = tree.FindChildByText(folder, name)) return existing;
    return GetOrAddNode(folder, folder->Key + "_" + name, name, ComponentImage(component));
}

ResultNode* TreeResultsDocument::ProcedureNode(const ResultLocation& location) {
    LastProcedure& last = lastProcedure;
    // The cached node is used only while tree.lRemovals() is unchanged, because a removal may have
    // deleted it.
    if (last.node && last.removals == tree.lRemovals() && last.project == location.project &&
        last.component == location.component && last.kind == location.procedureKind && last.name == location.procedure)
        return last.node;
    ResultNode* componentNode = ComponentNode(location.project, location.component);
    if (!componentNode) return nullptr;
    std::string text =
        ProcedureText(context.code.Texts(), location.component, location.procedure, location.procedureKind);
    ResultNode* node = GetOrAddNode(componentNode, componentNode->Key + "_" + text, text, image::Procedure);
    // A failed add stores a null node, and the null check above keeps it from being reused.
    last = {location.project, location.component, location.procedure, location.procedureKind, tree.lRemovals(), node};
    return node;
}

bool TreeResultsDocument::AddResultNode(const ResultLocation& location) {
    // When the document may not change, the line is skipped but true lets the caller go on.
    if (!CanChange()) return true;
    ResultNode* procedureNode = ProcedureNode(location);
    if (!procedureNode) return false;
    ResultNode* line = AddNode(procedureNode, "", location.nodeText, image::ResultLine);
    if (!line) return false;
    // These fields are set after NodeAdded, so NodeChanged below tells observers about them.
    line->ForeColorBlue = true;
    line->Finding = location.finding;
    line->objTag = ResultTag{location.line,
                             location.tagText,
                             location.searched,
                             location.column,
                             location.flags.wholeWord,
                             location.flags.matchCase,
                             location.flags.patternSearch};
    Notify([line](ResultsObserver& observer) { observer.NodeChanged(*line); });
    // Counted only once the line and its ancestors exist.
    ++itemCount;
    return true;
}

void TreeResultsDocument::Remove(ResultNode* node) {
    if (Running() || !node) return;
    // The parents the removal leaves empty go with it.
    ResultNode* top = node;
    int levels = 0;
    // Climbs while the parent has no other child. Removing the only line of procedure P gives top
    // = P and levels = 1.
    while (top->Parent && top->Parent->Children.size() == 1) {
        top = top->Parent;
        ++levels;
    }

    ResultNode* next = tree.NextSibling(top);
    bool fromNext = next != nullptr;
    if (!next) next = tree.PreviousSibling(top);
    // Descends from the neighbour as many levels as were climbed, to reach the removed node's
    // depth. From a next sibling it takes the first child, from a previous one the last child, and
    // it stops at a collapsed or childless node. In the example, P's next sibling P2 leads to P2's
    // first line.
    for (int level = 0; next && level < levels; ++level) {
        if (!next->Expanded || !next->HasChildren()) break;
        next = fromNext ? next->Child() : next->LastChild();
    }

    Notify([top](ResultsObserver& observer) { observer.NodeRemoving(*top); });
    // tree.Remove's return value, given the ResultLine image, is taken from the count, and the
    // label is refreshed.
    itemCount -= tree.Remove(top, image::ResultLine);
    Notify([](ResultsObserver& observer) { observer.NodeRemoved(); });
    RefreshResultLabel();
    tree.SetSelectedItem(next);
    Notify([](ResultsObserver& observer) {
        observer.SelectionChanged();
        observer.ControlsChanged();
    });
}

void TreeResultsDocument::SetExpanded(ResultNode* node, bool expanded, bool withDescendants) {
    if (Running() || !node) return;
    if (withDescendants)
        SetExpandedWithDescendants(*node, expanded);
    else if (node->HasChildren())
        SetNodeExpanded(*node, expanded);
    // Only the node itself is announced, even when its descendants changed.
    Notify([node](ResultsObserver& observer) { observer.NodeChanged(*node); });
}

void TreeResultsDocument::Expand(ResultNode* node, bool withDescendants) { SetExpanded(node, true, withDescendants); }

void TreeResultsDocument::Collapse(ResultNode* node, bool withDescendants) {
    SetExpanded(node, false, withDescendants);
}

PopupMenuState TreeResultsDocument::PopupMenuStateOf(const ResultNode* node) const {
    PopupMenuState state;
    // A null node is the menu over empty space: every entry stays off.
    if (!node) return state;
    state.withSelectedItem = true;
    state.expand = node->HasChildren() && !node->Expanded;
    state.collapse = node->HasChildren() && node->Expanded;
    state.expandAll = node->HasChildren();
    state.collapseAll = node->HasChildren();
    // Edit is offered only for nodes GoTo can show.
    state.edit = node->Image == image::ResultLine || node->Image == image::Procedure;
    state.remove = true;
    return state;
}

void TreeResultsDocument::WriteControlContent(const std::function<void(std::string_view)>& write) const {
    // Holds 16 levels of blanks. Deeper levels are written in pieces: level 20 needs 60 blanks,
    // written as 48 then 12.
    const std::string indent(3 * 16, ' ');
    tree.ForEach([&](const ResultNode& node, int level) {
        for (std::size_t left = static_cast<std::size_t>(level) * 3; left > 0;) {
            const std::size_t step = std::min(left, indent.size());
            write(std::string_view(indent).substr(0, step));
            left -= step;
        }
        write(node.Text);
        write("\r\n");
    });
}

std::vector<ResultItem> TreeResultsDocument::ResultItems() const {
    std::vector<ResultItem> items;
    std::vector<const ResultNode*> path;
    tree.ForEach([&](const ResultNode& node, int level) {
        // Truncating to the level before pushing keeps path as the chain from the root to this
        // node.
        path.resize(static_cast<std::size_t>(level));
        path.push_back(&node);
        // A result line needs four levels above it. Counting back from the line gives procedure,
        // component, folder and project, so a project group root at the top is ignored.
        if (node.Image != image::ResultLine || !node.objTag || path.size() < 5) return;
        std::size_t depth = path.size();
        ResultItem item;
        item.project = path[depth - 5]->Text;
        item.projectKey = path[depth - 5]->Key;
        item.folder = path[depth - 4]->Text;
        item.component = path[depth - 3]->Text;
        item.procedure = path[depth - 2]->Text;
        item.text = node.Text;
        item.tag = *node.objTag;
        item.finding = node.Finding;
        items.push_back(std::move(item));
    });
    return items;
}

}  // namespace vantix::results
