// Replacing the searched text in the lines a string search listed.

#include "code/guarded.h"
#include "code/line_rules.h"
#include "localization/message_ids.h"
#include "platform/user_interface.h"
#include "results/mouse_pointer_guard.h"
#include "results/replace_form.h"
#include "results/tree_results.h"

namespace vantix::results {

// Puts the current replacement text at the front of the combo's list unless it is empty or already
// first; a copy further down stays where it is, so the list can hold duplicates.
void TreeResultsDocument::RememberReplaceText() {
    const std::string& text = controls.ComboReplaceWithText;
    auto& list = controls.ComboReplaceWithList;
    if (!text.empty() && (list.empty() || list.front() != text)) list.insert(list.begin(), text);
}

void TreeResultsDocument::Replace() {
    if (Running()) return;
    RememberReplaceText();
    ResultNode* node = tree.SelectedItem();
    // Only a result line can be replaced from the selection; any other node, or no selection, gets
    // a warning unless the tree has nothing to select.
    if (!node || node->Image != image::ResultLine) {
        if (!tree.bIsEmpty())
            code::ShowMessage(context.code, localization::message::NothingSelected, {}, platform::vbExclamation);
        return;
    }
    // The guard restores the pointer however ReplaceInNode returns.
    MousePointerGuard pointer(context.code.ui);
    ReplaceInNode(node);
}

void TreeResultsDocument::ReplaceAll() {
    if (Running()) return;
    RememberReplaceText();
    if (tree.bIsEmpty()) return;
    // Without a user interface or a text loader the confirmation cannot be asked, so nothing is
    // replaced.
    if (!context.code.ui || !context.code.sLoadText) return;
    const int answer = context.code.ui->MsgBox(context.code.sLoadText(localization::message::AreYouSure, {}),
                                               platform::vbYesNo | platform::vbExclamation,
                                               context.code.sLoadText(code::text_id::AddInTitle, {}));
    if (answer != platform::vbYes) return;
    MousePointerGuard pointer(context.code.ui);
    // Each root is a whole project (or the group); later ones first, as the children are.
    for (std::size_t index = tree.Roots().size(); index > 0; --index) ReplaceInNode(tree.Roots()[index - 1].get());
}

void TreeResultsDocument::EditReplaceText(FormFindReplaceView& view) {
    if (Running()) return;
    FormFindReplace form(context.code.Texts());
    std::string text;
    // ShowWindow returns true on cancel, so the edited text is taken only after OK.
    if (!form.ShowWindow(view, controls.ComboReplaceWithText, text)) controls.ComboReplaceWithText = text;
}

void TreeResultsDocument::ReplaceBelow(ResultNode* node) {
    // Children are walked from last to first, so removing one leaves the indices of those still to
    // visit unchanged.
    for (std::size_t index = node->Children.size(); index > 0; --index) {
        ResultNode* child = node->Children[index - 1].get();
        bool remove = false;
        if (child->Image == image::ResultLine) {
            remove = ReplaceInLine(child);
        } else {
            ReplaceBelow(child);
            // A group whose lines were all replaced and removed is removed in turn.
            remove = !child->HasChildren();
        }
        if (!remove) continue;
        Notify([child](ResultsObserver& observer) { observer.NodeRemoving(*child); });
        // Observers hear of the node before it goes and again after; itemCount drops by what
        // tree.Remove returns for the result-line image.
        itemCount -= tree.Remove(child, image::ResultLine);
        Notify([](ResultsObserver& observer) { observer.NodeRemoved(); });
    }
}

void TreeResultsDocument::ReplaceInNode(ResultNode* node) {
    if (Running() || !node) return;
    if (node->Image == image::ResultLine) {
        if (ReplaceInLine(node)) Remove(node);
        return;
    }
    ReplaceBelow(node);
    // A node that still has lines keeps its place, and the result label is refreshed instead.
    if (!node->HasChildren())
        Remove(node);
    else
        RefreshResultLabel();
}

// Returns true once the line has no further accepted match, including when it had none, so its
// node can go. Returns false when the module cannot be reached or a rewrite fails, which keeps the
// node.
bool TreeResultsDocument::ReplaceInLine(const ResultNode* node) {
    const SearchInfo info = SearchInfoOf(node);
    if (info.line == -1 || !info.component) return false;
    const auto module =
        code::GuardedRead([&] { return info.component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!module) return false;
    const std::string& replacement = controls.ComboReplaceWithText;
    // The stored rules, with whole-word taken from the search that produced this line.
    MatchRules rules = replaceRules;
    rules.bWholeWord = info.flags.wholeWord;
    std::string lineText = code::sReadLine(*module, info.line);
    long column = 1;
    while (column <= static_cast<long>(lineText.size())) {
        long startLine = info.line, startColumn = column, endLine = info.line,
             endColumn = static_cast<long>(lineText.size());
        const bool found = code::GuardedRead(
            [&] {
                return module->Find(info.searched, startLine, startColumn, endLine, endColumn, false,
                                    info.flags.matchCase, info.flags.patternSearch);
            },
            false);
        // An empty match would replace nothing and never move on.
        if (!found || startLine != info.line || endColumn <= startColumn) break;
        if (!bAcceptMatch(*module, info.line, lineText, startColumn, endColumn, rules)) {
            // A rejected match is skipped by searching again from its end column.
            column = endColumn;
            continue;
        }
        // The splice treats endColumn as the first column after the match: on "a+a" with "a"
        // replaced by "bb", the first match 1..2 gives "bb+a", and the search resumes at column 3.
        const std::string newLine = lineText.substr(0, static_cast<std::size_t>(startColumn - 1)) + replacement +
                                    lineText.substr(static_cast<std::size_t>(endColumn - 1));
        if (!code::GuardedCall([&] { module->ReplaceLine(info.line, newLine); })) return false;
        lineText = code::sReadLine(*module, info.line);
        // Resuming past the inserted text keeps a replacement that contains the searched text from
        // being matched again.
        column = startColumn + static_cast<long>(replacement.size());
    }
    return true;
}

}  // namespace vantix::results
