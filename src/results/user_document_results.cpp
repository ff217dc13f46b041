#include "results/user_document_results.h"

namespace vantix::results {

namespace {

constexpr long kOperationStatistics = 5;

}  // namespace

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
    static const std::vector<ToolbarButtonInfo> kButtons{
        {1, ResultsCommand::Copy, 714, image::Copy},
        {2, ResultsCommand::Export, 715, image::Export},
    };
    return kButtons;
}

std::shared_ptr<UserDocumentResults> CreateUserDocumentResults(long operation, ResultsContext context) {
    if (operation == kOperationStatistics)
        return std::make_shared<UserDocumentResults>(std::make_shared<StatisticsDocument>(std::move(context)));
    return std::make_shared<UserDocumentResults>(std::make_shared<TreeResultsDocument>(std::move(context)));
}

UserDocumentResults::UserDocumentResults(std::shared_ptr<ResultsDocument> shown)
    : document(std::move(shown)),
      tree(dynamic_cast<TreeResultsDocument*>(document.get())),
      statistics(dynamic_cast<StatisticsDocument*>(document.get())) {}

void UserDocumentResults::CommandCancel_Click() { document->Cancel(); }

void UserDocumentResults::CommandReplace_Click() {
    if (tree) tree->Replace();
}

void UserDocumentResults::CommandReplaceAll_Click() {
    if (tree) tree->ReplaceAll();
}

void UserDocumentResults::CommandReplaceWith_Click(FormFindReplaceView& view) {
    if (tree) tree->EditReplaceText(view);
}

void UserDocumentResults::ExecuteCommand(ResultsCommand command) {
    if (document->Running()) return;
    if (command == ResultsCommand::Copy) {
        document->Copy();
        return;
    }
    if (command == ResultsCommand::Export) {
        document->Export();
        return;
    }
    if (!tree) return;
    ResultNode* node = tree->TreeViewResults().SelectedItem();
    switch (command) {
    case ResultsCommand::Expand: tree->Expand(node, false); break;
    case ResultsCommand::ExpandAll: tree->Expand(node, true); break;
    case ResultsCommand::Collapse: tree->Collapse(node, false); break;
    case ResultsCommand::CollapseAll: tree->Collapse(node, true); break;
    case ResultsCommand::Edit:
        if (node && (node->Image == image::ResultLine || node->Image == image::Procedure)) tree->GoTo(node, false);
        break;
    case ResultsCommand::Remove: tree->Remove(node); break;
    case ResultsCommand::Copy:
    case ResultsCommand::Export: break;
    }
}

void UserDocumentResults::ToolbarButtons_ButtonClick(int index) {
    for (const ToolbarButtonInfo& button : ResultsToolbarButtons()) {
        if (button.index == index) ExecuteCommand(button.command);
    }
}

void UserDocumentResults::TreeViewResults_DblClick(ResultNode* node) {
    if (!tree || document->Running() || !node || node->Image != image::ResultLine) return;
    tree->GoTo(node, false);
}

bool UserDocumentResults::TreeViewResults_KeyDown(int keyCode, bool ctrl) {
    if (document->Running()) return false;
    ResultNode* node = tree ? tree->TreeViewResults().SelectedItem() : nullptr;
    if (keyCode == key::Return) {
        if (node && node->Image == image::ResultLine) tree->GoTo(node, ctrl);
        return true;
    }
    if (keyCode == key::Delete && !ctrl) {
        if (tree) tree->Remove(node);
        return true;
    }
    if (keyCode == key::C && ctrl) {
        document->Copy();
        return true;
    }
    return false;
}

bool UserDocumentResults::TreeViewResults_KeyPress(char typed) {
    (void)typed;
    return true;
}

bool UserDocumentResults::ListViewResults_KeyDown(int keyCode, bool ctrl) {
    if (document->Running() || !ctrl) return false;
    if (keyCode == key::C) {
        document->Copy();
        return true;
    }
    if (keyCode >= key::Digit1 && keyCode <= key::Digit9) {
        long column = keyCode - key::Digit1 + 1;
        if (statistics && column <= static_cast<long>(statistics->ListViewResults().Columns().size()))
            statistics->Sort(column, SortAction::Toggle, true);
        return true;
    }
    return false;
}

void UserDocumentResults::ListViewResults_ColumnClick(long column) {
    if (statistics && !document->Running()) statistics->Sort(column, SortAction::Toggle, true);
}

void UserDocumentResults::UserDocument_Activate() { document->Activate(); }

}  // namespace vantix::results
