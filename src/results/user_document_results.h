#pragma once
// The results document (UserDocumentResults): the content of an operation's results tool window,
// as a model independent of any toolkit. In tree mode it lists results under project group,
// project, folder, component and procedure nodes; in list mode (statistics) it holds one row per
// project group, project and component. A front end renders TreeViewResults, ListViewResults and
// Controls() and forwards the user's actions to the methods below.
//
// Per run: ShowWindow (clears, enters the running state), additions during the walk, EndRun.
// While the tool window is hidden, additions do nothing, report success and cancel the run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/vbe.h"
#include "results/progress_display.h"
#include "results/replace_match_rules.h"
#include "results/result_list.h"
#include "results/result_tag.h"
#include "results/result_tree.h"
#include "results/results_context.h"

namespace vantix::results {

class FormFindReplaceView;

// Image numbers of nodes, rows and buttons; what they look like is the front end's choice.
namespace image {
inline constexpr long ProjectGroup = 3;
inline constexpr long Project = 4;
inline constexpr long StdModule = 11;
inline constexpr long ClassModule = 12;
inline constexpr long UserForm = 16;
inline constexpr long ActiveXDesigner = 17;
inline constexpr long WordDocument = 18;
inline constexpr long Worksheet = 19;
inline constexpr long Workbook = 20;
inline constexpr long Session = 21;
inline constexpr long AutoCalcCosts = 22;
inline constexpr long Report = 23;
inline constexpr long NoCodeModule = 24;
inline constexpr long FolderExpanded = 25;
inline constexpr long FolderCollapsed = 26;
inline constexpr long Procedure = 27;
inline constexpr long ResultLine = 28;
inline constexpr long Copy = 29;
inline constexpr long Export = 30;
}  // namespace image

// The programmatic identifier the tool windows are created with.
inline constexpr const char* kResultsProgId = "Vantix3VBA.UserDocumentResults";

// The fixed identity of each operation kind's results window.
struct ResultsWindowInfo {
    long eOperation;
    const char* sGuid;    // remembered position of the tool window
    long lCaptionID;      // caption text, before ": " and the searched text where there is one
};
// Nothing for kinds without a results window.
const ResultsWindowInfo* objGetResultsWindowInfo(long eOperation);

// The five numbers of a statistics row.
struct StatisticsCounts {
    std::int32_t lCodeLines = 0;
    std::int32_t lCommentLines = 0;
    std::int32_t lTotalLines = 0;
    std::int32_t lProcedures = 0;
    std::int32_t lControls = 0;
};

// Click: ascending on a new column, toggled on the same column.
enum class eSortAction { Click, Ascending, Descending };

// Where a result node leads: line -1 when it leads nowhere.
struct SearchInfo {
    long lLine = -1;
    std::string sText;
    std::string sSearched;
    long lColumn = 0;
    bool bWholeWord = false;
    bool bMatchCase = false;
    bool bPatternSearch = false;
    std::shared_ptr<host::VBComponent> objComponent;
};

// One result line with the texts of the levels above it.
struct ResultItem {
    std::string sProject;
    std::string sFolder;
    std::string sComponent;
    std::string sProcedure;
    std::string sText;
    ResultTag tag;
};

// What the front end shows besides the tree and the list.
struct ResultsControls {
    bool TreeViewResultsVisible = true;
    bool ListViewResultsVisible = false;
    bool PictureReplaceVisible = false;
    bool PictureReplaceEnabled = true;
    bool ToolbarButtonsEnabled = true;
    bool StatusBarResultsVisible = false;
    std::string StatusBarResultsText;
    bool ProgressBarResultsVisible = false;
    long ProgressBarResultsValue = 0;
    bool CommandCancelVisible = false;
    bool LabelProgressVisible = false;
    bool LabelResultVisible = false;
    std::string LabelResultCaption;
    std::string ComboReplaceWithText;
    std::vector<std::string> ComboReplaceWithList;
};

// The entries of the popup menu opened over a node (or over empty space, node null).
struct PopupMenuState {
    bool bWithSelectedItem = false;
    bool bExpand = false;
    bool bCollapse = false;
    bool bExpandAll = false;
    bool bCollapseAll = false;
    bool bEdit = false;
    bool bRemove = false;
};

// The entries of the two popup menus and the toolbar, for the front end to build them from.
enum class eResultsCommand { Expand, ExpandAll, Collapse, CollapseAll, Edit, Remove, Copy, Export };

struct ResultsCommandInfo {
    eResultsCommand eCommand;
    long lCaptionID;         // menu caption, or toolbar tooltip
    bool bWithSelectedItem;  // in MenuPopupWithSelectedItem
    bool bWithoutSelectedItem;
    bool bSeparatorBefore;
};
// MenuPopupWithSelectedItem and MenuPopupWithoutSelectedItem in display order.
const std::vector<ResultsCommandInfo>& colGetResultsMenuEntries();

struct ToolbarButtonInfo {
    int iIndex;
    eResultsCommand eCommand;
    long lTooltipID;
    long lImage;
};
const std::vector<ToolbarButtonInfo>& colGetResultsToolbarButtons();

// Key codes the document reacts to.
namespace key {
inline constexpr int Return = 13;
inline constexpr int Delete = 46;
inline constexpr int C = 67;
inline constexpr int Digit1 = 49;
inline constexpr int Digit9 = 57;
}  // namespace key

// Told of every change of a document, so that a front end's view can follow the model.
class ResultsObserver {
public:
    virtual ~ResultsObserver() = default;
    // The tree and the list were cleared (ShowWindow).
    virtual void Reset() {}
    virtual void NodeAdded(const ResultNode& node) { (void)node; }
    // Before the node and its descendants are removed.
    virtual void NodeRemoving(const ResultNode& node) { (void)node; }
    // The node or its descendants changed their expanded state or image.
    virtual void NodeChanged(const ResultNode& node) { (void)node; }
    virtual void SelectionChanged() {}
    // Rows were added, changed or sorted, or the column headers changed.
    virtual void ListChanged() {}
    // Visibility, texts or values of the other controls changed.
    virtual void ControlsChanged() {}
};

class UserDocumentResults : public ProgressDisplay {
public:
    explicit UserDocumentResults(ResultsContext ctx);

    // The observer must outlive the document or be removed (null) first.
    void SetObserver(ResultsObserver* objObserver) { m_objObserver = objObserver; }

    // The tool window holding the document (UserDocument.Parent), set by whoever created it.
    // The tool window that shows the document; the window owns the document, so the document only
    // refers to it.
    void SetParentWindow(const std::shared_ptr<host::Window>& objWindow) { m_objWindow = objWindow; }
    std::shared_ptr<host::Window> ParentWindow() const { return m_objWindow.lock(); }

    // Clears everything, chooses tree or list mode (list for statistics), enters the running
    // state, makes the tool window visible and sets its caption.
    void ShowWindow(long eOperation, const std::string& sCaption);
    void ShowProgressText(const std::string& sText) override;
    void ShowProgress(long lPercent) override;
    // Also true when the tool window was closed during the run.
    bool Cancelled() override;
    void CommandCancel_Click() { m_bCancel = true; }
    // Leaves the running state; selects the first node and shows the count in tree mode.
    void EndRun();

    // Adds a result line below its project group, project, folder, component and procedure nodes,
    // creating the missing ones. An empty procedure name stands for the declarations section.
    // False when a node cannot be added (reported); the walk then stops.
    bool AddResultNode(const std::shared_ptr<host::VBProject>& objProject,
                       const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcName,
                       host::vbext_ProcKind eProcKind, const std::string& sNodeText, long lLine,
                       const std::string& sTagText, const std::string& sSearchedString, long lColumn,
                       bool bWholeWord, bool bMatchCase, bool bPatternSearch);

    // Statistics rows; each returns false when the row cannot be added (reported).
    bool AddProjectGroupRow(const StatisticsCounts& counts);
    bool AddProjectRow(const std::shared_ptr<host::VBProject>& objProject, long eOperationScope,
                       const StatisticsCounts& counts);
    bool AddComponentRow(const std::shared_ptr<host::VBProject>& objProject,
                         const std::shared_ptr<host::VBComponent>& objComponent, long eOperationScope,
                         const StatisticsCounts& counts);
    // Rewrites the numbers of a project row or of the group row, found by key.
    bool UpdateStatisticsRow(const std::string& sKey, const StatisticsCounts& counts);
    // lColumn 1..7. Projects keep their order; the components of each project are ordered.
    void SortStatistics(long lColumn, eSortAction eAction, bool bShowArrow);

    // Keys shared by tree nodes and statistics rows.
    std::string sGetProjectGroupKey() const;
    static std::string sGetProjectKey(const std::shared_ptr<host::VBProject>& objProject);

    // The replace panel of a string search (replace_in_results.cpp). The rules are those of the
    // search that filled the document; a replace changes only occurrences that pass them.
    void SetReplaceRules(const MatchRules& rules) { m_objReplaceRules = rules; }
    const MatchRules& ReplaceRules() const { return m_objReplaceRules; }
    // ComboReplaceWith's text as the user typed or chose it.
    void SetReplaceText(const std::string& sText) { m_controls.ComboReplaceWithText = sText; }
    // Replaces in the selected result line (message 913 when none is selected).
    void CommandReplace_Click();
    // Replaces in every listed line after a Yes to message 810.
    void CommandReplaceAll_Click();
    // Edits the replacement text in a FormFindReplace shown by the front end's view.
    void CommandReplaceWith_Click(FormFindReplaceView& objView);
    // A result line: ReplaceInLine, then the node goes with the parents it leaves empty. Another
    // node: every line below it, removing what was replaced and what is left empty.
    void ReplaceInNode(ResultNode* node);
    // Replaces every accepted occurrence in the node's line; true also when none is left. False
    // when the line cannot be found or a write fails.
    bool ReplaceInLine(const ResultNode* node);

    SearchInfo GetSearchInfoFromNode(const ResultNode* node);
    // Shows the code of a result line or procedure node; message 904 when it leads nowhere.
    void GoToResult(const ResultNode* node, bool bKeepFocus);
    // Removes the node with the parents it leaves empty and selects a neighbour at its depth.
    void RemoveResultNode(ResultNode* node);

    // The whole tree (three blanks per level) or list (tab-separated) as text, CR LF line ends.
    std::string sGetControlContent() const;
    // The same text given piece by piece, in order, so that a large result need not be held twice.
    void WriteControlContent(const std::function<void(std::string_view)>& fnWrite) const;
    void CopyControlContent();
    void ExportControlContent();

    void ExpandNode(ResultNode* node, bool bExpanded, bool bWithDescendants);
    PopupMenuState GetPopupMenuState(const ResultNode* node) const;

    // The user's actions; all are ignored while a run is in progress. Commands that need a node
    // act on the tree's selected item.
    void ExecuteCommand(eResultsCommand eCommand);
    void ToolbarButtons_ButtonClick(int iIndex);
    void TreeViewResults_DblClick(ResultNode* node);
    // True when the key was handled: Enter (Ctrl keeps the focus here), Del, Ctrl+C.
    bool TreeViewResults_KeyDown(int iKeyCode, bool bCtrl);
    // Character keys typed in the tree are swallowed (true).
    bool TreeViewResults_KeyPress(char chKey);
    // Ctrl+C copies; Ctrl with a digit sorts by that column when it exists.
    bool ListViewResults_KeyDown(int iKeyCode, bool bCtrl);
    void ListViewResults_ColumnClick(long lColumn);
    // The window became the active window.
    void UserDocument_Activate();

    long eOperation() const { return m_eOperation; }
    bool bListMode() const { return m_bListMode; }
    long lItemCount() const { return m_lItemCount; }
    bool bRunning() const { return m_bRunning; }
    const std::string& Caption() const { return m_sCaption; }
    const ResultsControls& Controls() const { return m_controls; }
    ResultTree& TreeViewResults() { return m_tree; }
    const ResultTree& TreeViewResults() const { return m_tree; }
    ResultList& ListViewResults() { return m_list; }
    const ResultList& ListViewResults() const { return m_list; }
    std::vector<ResultItem> colGetResultItems() const;

private:
    bool bWindowVisible();
    bool bCanChange();
    ResultNode* objAddNodeToTreeview(ResultNode* objRelative, const std::string& sKey, const std::string& sText,
                                     long lImage);
    ResultNode* objGetOrAddNode(ResultNode* objParent, const std::string& sKey, const std::string& sText,
                                long lImage);
    ResultNode* objGetProjectNode(const std::shared_ptr<host::VBProject>& objProject);
    ResultNode* objGetComponentNode(const std::shared_ptr<host::VBProject>& objProject,
                                    const std::shared_ptr<host::VBComponent>& objComponent);
    ResultNode* objGetProcedureNode(const std::shared_ptr<host::VBProject>& objProject,
                                    const std::shared_ptr<host::VBComponent>& objComponent,
                                    const std::string& sProcName, host::vbext_ProcKind eProcKind);
    std::string sGetProcedureText(const std::shared_ptr<host::VBComponent>& objComponent,
                                  const std::string& sProcName, host::vbext_ProcKind eProcKind);
    long lGetComponentImage(const std::shared_ptr<host::VBComponent>& objComponent);
    ResultListItem* objAddListItemToListview(const std::string& sKey, const std::string& sText, long lImage);
    void SetRowCounts(ResultListItem& item, const StatisticsCounts& counts, bool bWithShares);
    std::shared_ptr<host::VBComponent> objFindComponent(const ResultNode* objComponentNode);
    long lLocateLine(const ResultNode* node, host::CodeModule& objModule, const SearchInfo& info);
    void ShowCode(const SearchInfo& info, long lStartColumn, long lEndColumn);
    void RefreshResultLabel();
    void ClearContent();
    void RememberReplaceText();
    void ReplaceBelow(ResultNode* node);

    template <class F>
    void Notify(F&& tell)
    {
        if (m_objObserver)
            tell(*m_objObserver);
    }

    ResultsContext m_ctx;
    ResultsObserver* m_objObserver = nullptr;
    std::weak_ptr<host::Window> m_objWindow;
    long m_eOperation = 0;
    bool m_bListMode = false;
    long m_lItemCount = 0;
    struct ProcedureNodeCache {
        std::shared_ptr<host::VBProject> objProject;
        std::shared_ptr<host::VBComponent> objComponent;
        std::string sProcName;
        host::vbext_ProcKind eProcKind = host::vbext_pk_Proc;
        unsigned long lRemovals = 0;
        ResultNode* objNode = nullptr;
    };
    ProcedureNodeCache m_objLastProcedure;
    bool m_bCancel = false;
    bool m_bRunning = false;
    long m_lSortColumn = 0;
    bool m_bSortDescending = false;
    std::string m_sCaption;
    ResultsControls m_controls;
    ResultTree m_tree;
    ResultList m_list;
    MatchRules m_objReplaceRules;
};

// Folder text of a component type (Modules, Class Modules, Forms, ...), "" for other types.
std::string sGetFolderText(host::vbext_ComponentType eType);

}  // namespace vantix::results
