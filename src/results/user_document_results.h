#pragma once
// The results window's form (UserDocumentResults): what a front end's view calls when the user
// clicks, double-clicks or types in the window. Each event is forwarded to the document the window
// shows, a TreeResultsDocument or a StatisticsDocument, which hold the content and all behaviour;
// the events only pick the node, the column or the command. All are ignored while a run is in
// progress.

#include <memory>
#include <vector>

#include "host/window.h"
#include "results/results_document.h"
#include "results/statistics_results.h"
#include "results/tree_results.h"

namespace vantix::results {

class FormFindReplaceView;

// The entries of the two popup menus and the toolbar, for the front end to build them from.
enum class ResultsCommand { Expand, ExpandAll, Collapse, CollapseAll, Edit, Remove, Copy, Export };

struct ResultsCommandInfo {
    ResultsCommand command;
    long captionId;         // menu caption, or toolbar tooltip
    bool withSelectedItem;  // in MenuPopupWithSelectedItem
    bool withoutSelectedItem;
    bool separatorBefore;
};
// MenuPopupWithSelectedItem and MenuPopupWithoutSelectedItem in display order.
const std::vector<ResultsCommandInfo>& ResultsMenuEntries();

struct ToolbarButtonInfo {
    int index;
    ResultsCommand command;
    long tooltipId;
    long buttonImage;
};
const std::vector<ToolbarButtonInfo>& ResultsToolbarButtons();

// Key codes the window reacts to.
namespace key {
inline constexpr int kReturn = 13;
inline constexpr int kDelete = 46;
inline constexpr int kC = 67;
inline constexpr int kDigit1 = 49;
inline constexpr int kDigit9 = 57;
}  // namespace key

class UserDocumentResults : public host::ToolWindowDocument {
public:
    explicit UserDocumentResults(std::shared_ptr<ResultsDocument> document);

    ResultsDocument& Document() const { return *m_document; }
    // Null when the window shows the other kind.
    TreeResultsDocument* Tree() const { return m_tree; }
    StatisticsDocument* Statistics() const { return m_statistics; }

    void CommandCancel_Click();
    void CommandReplace_Click();
    void CommandReplaceAll_Click();
    void CommandReplaceWith_Click(FormFindReplaceView& view);
    // A popup menu entry; commands that need a node act on the tree's selected item.
    void ExecuteCommand(ResultsCommand command);
    void ToolbarButtons_ButtonClick(int index);
    void TreeViewResults_DblClick(ResultNode* node);
    // True when the key was handled: Enter (Ctrl keeps the focus here), Del, Ctrl+C.
    bool TreeViewResults_KeyDown(int keyCode, bool ctrl);
    // Character keys typed in the tree are swallowed (true).
    bool TreeViewResults_KeyPress(char typed);
    // Ctrl+C copies; Ctrl with a digit sorts by that column when it exists.
    bool ListViewResults_KeyDown(int keyCode, bool ctrl);
    void ListViewResults_ColumnClick(long column);
    // The window became the active window.
    void UserDocument_Activate();

private:
    std::shared_ptr<ResultsDocument> m_document;
    TreeResultsDocument* m_tree = nullptr;
    StatisticsDocument* m_statistics = nullptr;
};

// The form of an operation kind's results window, with its document: the statistics list for
// the statistics run, a tree for the others.
std::shared_ptr<UserDocumentResults> CreateUserDocumentResults(long operation, ResultsContext context);

}  // namespace vantix::results
