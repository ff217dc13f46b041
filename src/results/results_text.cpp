// Removing results, expanding nodes, and the text of the whole window (copy and export).

#include <chrono>
#include <fstream>
#include <thread>

#include "code/code_location.h"
#include "localization/resources.h"
#include "platform/user_interface.h"
#include "results/mouse_pointer_guard.h"
#include "results/user_document_results.h"

namespace vantix::results {

namespace {

// Attempts to clear the clipboard before giving up, with a 1 ms pause after each failed one.
constexpr int kClipboardTries = 4;

// Strips only space characters, not tabs, from both ends; "  ab " gives "ab", a text of only
// spaces gives "".
std::string sTrimSpaces(const std::string& sText)
{
    std::size_t lFirst = sText.find_first_not_of(' ');
    if (lFirst == std::string::npos)
        return {};
    return sText.substr(lFirst, sText.find_last_not_of(' ') - lFirst + 1);
}

// Folder nodes also switch between the two folder images to match the new state; other images are
// left as they are.
void SetExpanded(ResultNode& node, bool bExpanded)
{
    node.Expanded = bExpanded;
    if (node.Image == image::FolderExpanded || node.Image == image::FolderCollapsed)
        node.Image = bExpanded ? image::FolderExpanded : image::FolderCollapsed;
}

// Only nodes with children change their expanded state, but the walk reaches every descendant.
void SetExpandedWithDescendants(ResultNode& node, bool bExpanded)
{
    if (node.HasChildren())
        SetExpanded(node, bExpanded);
    for (auto& child : node.Children)
        SetExpandedWithDescendants(*child, bExpanded);
}

}  // namespace

void UserDocumentResults::RemoveResultNode(ResultNode* node)
{
    if (m_bRunning || !node)
        return;
    // The parents the removal leaves empty go with it.
    ResultNode* objTop = node;
    int iLevels = 0;
    // Climbs while the parent has only this child, e.g. removing the single result line of the
    // only procedure of a component takes the procedure and the component node too (iLevels 2).
    while (objTop->Parent && objTop->Parent->Children.size() == 1) {
        objTop = objTop->Parent;
        ++iLevels;
    }

    // The next sibling of the topmost removed node is preferred, else the previous one; the walk
    // then goes down iLevels levels through expanded nodes, to the first child from the next
    // sibling and the last child from the previous, so the selection lands next to what was
    // removed. Without any sibling the selection becomes null.
    ResultNode* objSelect = m_tree.NextSibling(objTop);
    bool bFromNext = objSelect != nullptr;
    if (!objSelect)
        objSelect = m_tree.PreviousSibling(objTop);
    for (int i = 0; objSelect && i < iLevels; ++i) {
        if (!objSelect->Expanded || !objSelect->HasChildren())
            break;
        objSelect = bFromNext ? objSelect->Child() : objSelect->LastChild();
    }

    Notify([objTop](ResultsObserver& o) { o.NodeRemoving(*objTop); });
    // The item count drops by what Remove returns for the ResultLine image, and the result label
    // is refreshed from the new count.
    m_lItemCount -= m_tree.Remove(objTop, image::ResultLine);
    RefreshResultLabel();
    m_tree.SetSelectedItem(objSelect);
    Notify([](ResultsObserver& o) {
        o.SelectionChanged();
        o.ControlsChanged();
    });
}

// List mode writes a tab-separated header line, then each row's space-trimmed text and its sub
// items; tree mode writes every node on its own line, indented three spaces per level.
void UserDocumentResults::WriteControlContent(const std::function<void(std::string_view)>& fnWrite) const
{
    if (m_bListMode) {
        const auto& colColumns = m_list.Columns();
        for (std::size_t i = 0; i < colColumns.size(); ++i) {
            if (i)
                fnWrite("\t");
            fnWrite(colColumns[i].Text);
        }
        fnWrite("\r\n");
        for (const ResultListItem& item : m_list.Items()) {
            fnWrite(sTrimSpaces(item.Text));
            for (const std::string& sSubItem : item.SubItems) {
                fnWrite("\t");
                fnWrite(sSubItem);
            }
            fnWrite("\r\n");
        }
        return;
    }
    const std::string sIndent(3 * 16, ' ');
    m_tree.ForEach([&](const ResultNode& node, int iLevel) {
        // The indent is written in pieces of one 48-space buffer, e.g. level 20 needs 60 spaces,
        // written as 48 and then 12.
        for (std::size_t lLeft = static_cast<std::size_t>(iLevel) * 3; lLeft > 0;) {
            const std::size_t lStep = std::min(lLeft, sIndent.size());
            fnWrite(std::string_view(sIndent).substr(0, lStep));
            lLeft -= lStep;
        }
        fnWrite(node.Text);
        fnWrite("\r\n");
    });
}

std::string UserDocumentResults::sGetControlContent() const
{
    std::string sText;
    WriteControlContent([&](std::string_view sPiece) { sText += sPiece; });
    return sText;
}

void UserDocumentResults::CopyControlContent()
{
    if (m_bRunning)
        return;
    // Emptiness is judged by the mode shown: the list's items in list mode, the tree otherwise.
    if (m_bListMode ? m_list.Items().empty() : m_tree.bIsEmpty())
        return;
    MousePointerGuard pointer(m_ctx.code.ui);
    platform::Clipboard* clipboard = m_ctx.clipboard;
    bool bCleared = false;
    // A null clipboard counts as never cleared, so it ends in message 916 just like a clipboard
    // that stays locked.
    for (int i = 0; clipboard && i < kClipboardTries && !bCleared; ++i) {
        bCleared = clipboard->Clear();
        if (!bCleared)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!bCleared) {
        code::ShowMessage(m_ctx.code, 916, {}, platform::vbCritical);
        return;
    }
    clipboard->Set(platform::clipboard_format::Text, sGetControlContent());
}

void UserDocumentResults::ExportControlContent()
{
    // Without a user interface there is no file dialog, so nothing is exported; a cancelled dialog
    // or an empty name writes nothing either.
    if (m_bRunning || !m_ctx.code.ui)
        return;
    platform::FileDialogRequest request;
    request.filter = localization::sLoadString(204) + "|*.txt";
    std::optional<std::string> sFileName = m_ctx.code.ui->GetSaveFileName(request);
    if (!sFileName || sFileName->empty())
        return;
    MousePointerGuard pointer(m_ctx.code.ui);
    // Binary mode writes the CR LF line ends as they are, with no translation, and trunc replaces
    // any earlier content of the file.
    std::ofstream file(*sFileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        ReportFailure(m_ctx, 75, host::HostError::StandardDescription(75).empty()
                                     ? "Path/File access error"
                                     : host::HostError::StandardDescription(75),
                      "ExportControlContent", "Open sFileName For Output As #iFileHandle");
        return;
    }
    // The text is already in the ANSI code page.
    file << sGetControlContent();
    file.close();
    // Write errors show up on close and are reported as error 57.
    if (!file)
        ReportFailure(m_ctx, 57, "Device I/O error", "ExportControlContent", "Print #iFileHandle, sText");
}

void UserDocumentResults::ExpandNode(ResultNode* node, bool bExpanded, bool bWithDescendants)
{
    if (m_bRunning || !node)
        return;
    if (bWithDescendants)
        SetExpandedWithDescendants(*node, bExpanded);
    else if (node->HasChildren())
        SetExpanded(*node, bExpanded);
    // NodeChanged is told even when nothing changed; it covers the node's descendants as well.
    Notify([node](ResultsObserver& o) { o.NodeChanged(*node); });
}

PopupMenuState UserDocumentResults::GetPopupMenuState(const ResultNode* node) const
{
    PopupMenuState state;
    if (!node || m_bListMode)
        return state;
    state.bWithSelectedItem = true;
    state.bExpand = node->HasChildren() && !node->Expanded;
    state.bCollapse = node->HasChildren() && node->Expanded;
    state.bExpandAll = node->HasChildren();
    state.bCollapseAll = node->HasChildren();
    // Edit is offered for the two node kinds SearchInfoOf can lead to code; without a node or in
    // list mode every flag stays at its default.
    state.bEdit = node->Image == image::ResultLine || node->Image == image::Procedure;
    state.bRemove = true;
    return state;
}

}  // namespace vantix::results
