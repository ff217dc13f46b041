// What the user's clicks and keys do in the results window.

#include "results/user_document_results.h"

namespace vantix::results {

const std::vector<ResultsCommandInfo>& colGetResultsMenuEntries()
{
    // This function-local static is built on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const std::vector<ResultsCommandInfo> kEntries{
        {eResultsCommand::Expand, 507, true, false, false},
        {eResultsCommand::ExpandAll, 508, true, false, false},
        {eResultsCommand::Collapse, 509, true, false, false},
        {eResultsCommand::CollapseAll, 510, true, false, false},
        {eResultsCommand::Edit, 511, true, false, true},
        {eResultsCommand::Remove, 512, true, false, false},
        {eResultsCommand::Copy, 513, true, true, true},
        {eResultsCommand::Export, 514, true, true, false},
    };
    return kEntries;
}

const std::vector<ToolbarButtonInfo>& colGetResultsToolbarButtons()
{
    // Buttons 1 and 2 map to Copy and Export. ToolbarButtons_ButtonClick looks a click up in this
    // table by index.
    static const std::vector<ToolbarButtonInfo> kButtons{
        {1, eResultsCommand::Copy, 714, image::Copy},
        {2, eResultsCommand::Export, 715, image::Export},
    };
    return kButtons;
}

void UserDocumentResults::ExecuteCommand(eResultsCommand eCommand)
{
    // No command acts while a run is in progress, so the tree and list are left to the operation
    // that is filling them.
    if (m_bRunning)
        return;
    // The selection may be null. The expand and remove helpers receive it as it is, and Edit
    // checks it.
    ResultNode* node = m_tree.SelectedItem();
    switch (eCommand) {
    case eResultsCommand::Expand: ExpandNode(node, true, false); break;
    case eResultsCommand::ExpandAll: ExpandNode(node, true, true); break;
    case eResultsCommand::Collapse: ExpandNode(node, false, false); break;
    case eResultsCommand::CollapseAll: ExpandNode(node, false, true); break;
    case eResultsCommand::Edit:
        // Edit accepts procedure nodes as well as result lines, whereas double-click and Return
        // navigate only from result lines.
        if (node && (node->Image == image::ResultLine || node->Image == image::Procedure))
            GoToResult(node, false);
        break;
    case eResultsCommand::Remove: RemoveResultNode(node); break;
    case eResultsCommand::Copy: CopyControlContent(); break;
    case eResultsCommand::Export: ExportControlContent(); break;
    }
}

void UserDocumentResults::ToolbarButtons_ButtonClick(int iIndex)
{
    // An index that matches no button does nothing.
    for (const ToolbarButtonInfo& button : colGetResultsToolbarButtons()) {
        if (button.iIndex == iIndex)
            ExecuteCommand(button.eCommand);
    }
}

void UserDocumentResults::TreeViewResults_DblClick(ResultNode* node)
{
    // Only result lines navigate; double-clicking folders and procedures does nothing here.
    if (m_bRunning || !node || node->Image != image::ResultLine)
        return;
    GoToResult(node, false);
}

bool UserDocumentResults::TreeViewResults_KeyDown(int iKeyCode, bool bCtrl)
{
    if (m_bRunning)
        return false;
    ResultNode* node = m_tree.SelectedItem();
    // Return is reported as handled on any node, even when nothing navigates. Ctrl is passed on to
    // GoToResult as its second argument.
    if (iKeyCode == key::Return) {
        if (node && node->Image == image::ResultLine)
            GoToResult(node, bCtrl);
        return true;
    }
    // Delete removes the node only when Ctrl is not held; Ctrl+Delete falls through to the checks
    // below.
    if (iKeyCode == key::Delete && !bCtrl) {
        RemoveResultNode(node);
        return true;
    }
    if (iKeyCode == key::C && bCtrl) {
        CopyControlContent();
        return true;
    }
    return false;
}

bool UserDocumentResults::TreeViewResults_KeyPress(char chKey)
{
    (void)chKey;
    // Every character returns true, the same value the key-down handler returns for the keys it
    // handles.
    return true;
}

bool UserDocumentResults::ListViewResults_KeyDown(int iKeyCode, bool bCtrl)
{
    // Only Ctrl combinations are handled in the list; plain keys return false.
    if (m_bRunning || !bCtrl)
        return false;
    if (iKeyCode == key::C) {
        CopyControlContent();
        return true;
    }
    if (iKeyCode >= key::Digit1 && iKeyCode <= key::Digit9) {
        // Ctrl+1 sorts column 1 and Ctrl+3 sorts column 3, which requires the digit key codes to
        // be consecutive. With three columns, Ctrl+4 is reported as handled but sorts nothing.
        long lColumn = iKeyCode - key::Digit1 + 1;
        if (lColumn <= static_cast<long>(m_list.Columns().size()))
            SortStatistics(lColumn, eSortAction::Click, true);
        return true;
    }
    return false;
}

void UserDocumentResults::ListViewResults_ColumnClick(long lColumn)
{
    // A header click during a run is ignored.
    if (!m_bRunning)
        SortStatistics(lColumn, eSortAction::Click, true);
}

}  // namespace vantix::results
