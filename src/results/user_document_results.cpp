/*
 * Describes the results window's popup menus and toolbar, builds the window with the document that
 * fits an operation, and forwards the window's events to that document. m_tree and m_statistics
 * are the shown document cast to each kind, and the one that does not match is null. Handlers
 * check the pointer for their kind and do nothing for the other. Copy, Export, Cancel and Activate
 * go to the base document whatever its kind.
 */
#include "results/user_document_results.h"

namespace vantix::results {

namespace {

constexpr long kOperationStatistics = 5;

}  // namespace

// Each entry holds the command, caption id, whether it is in the menu with a selected item,
// whether it is in the menu without one, and whether a separator comes before it. Only Copy and
// Export appear in both menus.
const std::vector<ResultsCommandInfo>& ResultsMenuEntries() {
    static const std::vector<ResultsCommandInfo> kEntries{
        {ResultsCommand::Expand, 507, true, false, false},   {ResultsCommand::ExpandAll, 508, true, false, false},
        {ResultsCommand::Collapse, 509, true, false, false}, {ResultsCommand::CollapseAll, 510, true, false, false},
        {ResultsCommand::Edit, 511, true, false, true},      {ResultsCommand::Remove, 512, true, false, false},
        {ResultsCommand::Copy, 513, true, true, true},       {ResultsCommand::Export, 514, true, true, false},
    };
    return kEntries;
}

const std::vector<ToolbarButtonInfo>& ResultsToolbarButtons() {
    // The button index a click reports, mapped to the command it runs.
    static const std::vector<ToolbarButtonInfo> kButtons{
        {1, ResultsCommand::Copy, 714, image::Copy},
        {2, ResultsCommand::Export, 715, image::Export},
    };
    return kButtons;
}

std::shared_ptr<UserDocumentResults> CreateUserDocumentResults(long operation, ResultsContext context) {
    // Operation 5 gets the statistics list; any other value gets a tree.
    if (operation == kOperationStatistics)
        return std::make_shared<UserDocumentResults>(std::make_shared<StatisticsDocument>(std::move(context)));
    return std::make_shared<UserDocumentResults>(std::make_shared<TreeResultsDocument>(std::move(context)));
}

UserDocumentResults::UserDocumentResults(std::shared_ptr<ResultsDocument> shown)
    : m_document(std::move(shown)),
      m_tree(dynamic_cast<TreeResultsDocument*>(m_document.get())),
      m_statistics(dynamic_cast<StatisticsDocument*>(m_document.get())) {}

void UserDocumentResults::CommandCancel_Click() { m_document->Cancel(); }

void UserDocumentResults::CommandReplace_Click() {
    if (m_tree) m_tree->Replace();
}

void UserDocumentResults::CommandReplaceAll_Click() {
    if (m_tree) m_tree->ReplaceAll();
}

void UserDocumentResults::CommandReplaceWith_Click(FormFindReplaceView& view) {
    if (m_tree) m_tree->EditReplaceText(view);
}

void UserDocumentResults::ExecuteCommand(ResultsCommand command) {
    if (m_document->Running()) return;
    if (command == ResultsCommand::Copy) {
        m_document->Copy();
        return;
    }
    if (command == ResultsCommand::Export) {
        m_document->Export();
        return;
    }
    // The remaining commands need the tree. node may be null, and Expand, Collapse and Remove
    // return on null.
    if (!m_tree) return;
    ResultNode* node = m_tree->TreeViewResults().SelectedItem();
    switch (command) {
    case ResultsCommand::Expand: m_tree->Expand(node, false); break;
    case ResultsCommand::ExpandAll: m_tree->Expand(node, true); break;
    case ResultsCommand::Collapse: m_tree->Collapse(node, false); break;
    case ResultsCommand::CollapseAll: m_tree->Collapse(node, true); break;
    case ResultsCommand::Edit:
        // The same image test as PopupMenuStateOf's edit entry.
        if (node && (node->Image == image::ResultLine || node->Image == image::Procedure)) m_tree->GoTo(node, false);
        break;
    case ResultsCommand::Remove: m_tree->Remove(node); break;
    // Already handled above; listed so the switch names every command.
    case ResultsCommand::Copy:
    case ResultsCommand::Export: break;
    }
}

void UserDocumentResults::ToolbarButtons_ButtonClick(int index) {
    // An index no button has runs nothing.
    for (const ToolbarButtonInfo& button : ResultsToolbarButtons()) {
        if (button.index == index) ExecuteCommand(button.command);
    }
}

void UserDocumentResults::TreeViewResults_DblClick(ResultNode* node) {
    // Unlike the Edit command, a double click on a procedure node does nothing.
    if (!m_tree || m_document->Running() || !node || node->Image != image::ResultLine) return;
    m_tree->GoTo(node, false);
}

bool UserDocumentResults::TreeViewResults_KeyDown(int keyCode, bool ctrl) {
    if (m_document->Running()) return false;
    ResultNode* node = m_tree ? m_tree->TreeViewResults().SelectedItem() : nullptr;
    // Enter and Del count as handled even with no selection or in a statistics window. Ctrl keeps
    // the focus in this window.
    if (keyCode == key::kReturn) {
        if (node && node->Image == image::ResultLine) m_tree->GoTo(node, ctrl);
        return true;
    }
    if (keyCode == key::kDelete && !ctrl) {
        if (m_tree) m_tree->Remove(node);
        return true;
    }
    if (keyCode == key::kC && ctrl) {
        m_document->Copy();
        return true;
    }
    return false;
}

bool UserDocumentResults::TreeViewResults_KeyPress(char typed) {
    (void)typed;
    // Every typed character is swallowed.
    return true;
}

bool UserDocumentResults::ListViewResults_KeyDown(int keyCode, bool ctrl) {
    if (m_document->Running() || !ctrl) return false;
    if (keyCode == key::kC) {
        m_document->Copy();
        return true;
    }
    // Ctrl+3 gives column 3. A digit beyond the last column is still swallowed without sorting.
    if (keyCode >= key::kDigit1 && keyCode <= key::kDigit9) {
        long column = keyCode - key::kDigit1 + 1;
        if (m_statistics && column <= static_cast<long>(m_statistics->ListViewResults().Columns().size()))
            m_statistics->Sort(column, SortAction::Toggle, true);
        return true;
    }
    return false;
}

void UserDocumentResults::ListViewResults_ColumnClick(long column) {
    // A column header click toggles the sort on that column.
    if (m_statistics && !m_document->Running()) m_statistics->Sort(column, SortAction::Toggle, true);
}

void UserDocumentResults::UserDocument_Activate() { m_document->Activate(); }

}  // namespace vantix::results
