#pragma once
// The results of a string search, a procedure callers run or a source code review: result lines
// under project group, project, folder, component and procedure nodes. A line leads back to its
// code (GoTo), and a search's lines can be replaced in the code (Replace, ReplaceAll).

#include <memory>
#include <string>
#include <vector>

#include "host/vbe.h"
#include "results/replace_match_rules.h"
#include "results/result_tag.h"
#include "results/results_document.h"

namespace vantix::results {

class FormFindReplaceView;

// How the search that found a result line compared, kept in its tag to find the match again.
struct SearchFlags {
    bool wholeWord = false;
    bool matchCase = false;
    bool patternSearch = false;
};

// Where a result line is, what the tree shows for it and what found it.
struct ResultLocation {
    std::shared_ptr<host::VBProject> project;
    std::shared_ptr<host::VBComponent> component;
    // Empty for the declarations section.
    std::string procedure;
    host::vbext_ProcKind procedureKind = host::vbext_pk_Proc;
    long line = 0;
    // 0 when no column is recorded.
    long column = 0;
    std::string nodeText;
    // The line as recorded, to find it again once lines above it were added or removed.
    std::string tagText;
    std::string searched;
    SearchFlags flags;
    FindingKind finding = FindingKind::None;
};

// Where a result node leads: line -1 when it leads nowhere.
struct SearchInfo {
    long line = -1;
    std::string text;
    std::string searched;
    long column = 0;
    SearchFlags flags;
    std::shared_ptr<host::VBComponent> component;
};

// One result line with the texts of the levels above it.
struct ResultItem {
    std::string project;
    std::string projectKey;  // the project node's key, which tells same-named projects apart
    std::string folder;
    std::string component;
    std::string procedure;
    std::string text;
    ResultTag tag;
    FindingKind finding = FindingKind::None;
};

// The entries of the popup menu opened over a node (or over empty space, node null).
struct PopupMenuState {
    bool withSelectedItem = false;
    bool expand = false;
    bool collapse = false;
    bool expandAll = false;
    bool collapseAll = false;
    bool edit = false;
    bool remove = false;
};

class TreeResultsDocument : public ResultsDocument {
public:
    explicit TreeResultsDocument(ResultsContext context);

    // Adds a result line below its project group, project, folder, component and procedure nodes,
    // creating the missing ones. False when a node cannot be added (reported); the walk then stops.
    bool AddResultNode(const ResultLocation& location);

    // Shows the code of a result line or procedure node; tells the user when it leads nowhere.
    void GoTo(const ResultNode* node, bool keepFocus);
    SearchInfo SearchInfoOf(const ResultNode* node);
    // Removes the node with the parents it leaves empty and selects a neighbour at its depth.
    void Remove(ResultNode* node);
    void Expand(ResultNode* node, bool withDescendants);
    void Collapse(ResultNode* node, bool withDescendants);
    PopupMenuState PopupMenuStateOf(const ResultNode* node) const;

    // The replace panel of a string search (replace_in_results.cpp). The rules are those of the
    // search that filled the document; a replace changes only occurrences that pass them.
    void SetReplaceRules(const MatchRules& rules) { replaceRules = rules; }
    const MatchRules& ReplaceRules() const { return replaceRules; }
    // The replacement text as the user typed or chose it.
    void SetReplaceText(const std::string& text) { controls.ComboReplaceWithText = text; }
    // Replaces in the selected result line; asks for a selection when there is none.
    void Replace();
    // Replaces in every listed line once the user confirms.
    void ReplaceAll();
    // Edits the replacement text in a FormFindReplace shown by the front end's view.
    void EditReplaceText(FormFindReplaceView& view);
    // A result line: ReplaceInLine, then the node goes with the parents it leaves empty. Another
    // node: every line below it, removing what was replaced and what is left empty.
    void ReplaceInNode(ResultNode* node);
    // Replaces every accepted occurrence in the node's line; true also when none is left. False
    // when the line cannot be found or a write fails.
    bool ReplaceInLine(const ResultNode* node);

    // Three blanks per level.
    void WriteControlContent(const std::function<void(std::string_view)>& write) const override;
    bool IsEmpty() const override { return tree.bIsEmpty(); }
    long ItemCount() const override { return itemCount; }
    std::vector<ResultItem> ResultItems() const;

    ResultTree& TreeViewResults() { return tree; }
    const ResultTree& TreeViewResults() const { return tree; }

protected:
    void ClearContent() override;
    // Selects the first node and shows the count.
    void FinishRun() override;

private:
    ResultNode* AddNode(ResultNode* parent, const std::string& key, const std::string& text, long nodeImage,
                        bool expanded = false);
    ResultNode* GetOrAddNode(ResultNode* parent, const std::string& key, const std::string& text, long nodeImage);
    ResultNode* ProjectNode(const std::shared_ptr<host::VBProject>& project);
    ResultNode* ComponentNode(const std::shared_ptr<host::VBProject>& project,
                              const std::shared_ptr<host::VBComponent>& component);
    ResultNode* ProcedureNode(const ResultLocation& location);
    std::shared_ptr<host::VBComponent> FindComponent(const ResultNode* componentNode);
    long LocateLine(const ResultNode* procedureNode, host::CodeModule& module, const SearchInfo& info);
    void ShowCode(const SearchInfo& info, long startColumn, long endColumn);
    void SetExpanded(ResultNode* node, bool expanded, bool withDescendants);
    void RefreshResultLabel();
    void RememberReplaceText();
    void ReplaceBelow(ResultNode* node);

    // A search lists line after line of one procedure: the node found for the first of them serves
    // the rest, as long as no node has been removed since.
    struct LastProcedure {
        std::shared_ptr<host::VBProject> project;
        std::shared_ptr<host::VBComponent> component;
        std::string name;
        host::vbext_ProcKind kind = host::vbext_pk_Proc;
        unsigned long removals = 0;
        ResultNode* node = nullptr;
    };

    // Line after line of a replace lies below one project: the project found for the first serves
    // the rest while it still stands at its place in the editor's list under the node's key.
    struct LastProject {
        const ResultNode* node = nullptr;
        long index = 0;
        std::weak_ptr<host::VBProject> project;
    };

    ResultTree tree;
    long itemCount = 0;
    LastProcedure lastProcedure;
    LastProject lastProject;
    MatchRules replaceRules;
};

}  // namespace vantix::results
