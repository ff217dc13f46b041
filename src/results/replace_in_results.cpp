// Replacing the searched text in the lines a string search listed.

#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/user_interface.h"
#include "results/mouse_pointer_guard.h"
#include "results/replace_form.h"
#include "results/user_document_results.h"

namespace vantix::results {

namespace {

constexpr long kMessageSelectItem = 913;
constexpr long kMessageAreYouSure = 810;

}  // namespace

void UserDocumentResults::RememberReplaceText()
{
    const std::string& sText = m_controls.ComboReplaceWithText;
    auto& colList = m_controls.ComboReplaceWithList;
    if (!sText.empty() && (colList.empty() || colList.front() != sText))
        colList.insert(colList.begin(), sText);
}

void UserDocumentResults::CommandReplace_Click()
{
    if (m_bRunning)
        return;
    RememberReplaceText();
    ResultNode* node = m_tree.SelectedItem();
    if (!node || node->Image != image::ResultLine) {
        if (!m_tree.bIsEmpty())
            code::ShowMessage(m_ctx.code, kMessageSelectItem, {}, platform::vbExclamation);
        return;
    }
    MousePointerGuard pointer(m_ctx.code.ui);
    ReplaceInNode(node);
}

void UserDocumentResults::CommandReplaceAll_Click()
{
    if (m_bRunning)
        return;
    RememberReplaceText();
    if (m_tree.bIsEmpty())
        return;
    if (!m_ctx.code.ui || !m_ctx.code.sLoadText)
        return;
    const int iAnswer = m_ctx.code.ui->MsgBox(m_ctx.code.sLoadText(kMessageAreYouSure, {}),
                                              platform::vbYesNo | platform::vbExclamation,
                                              m_ctx.code.sLoadText(code::text_id::AddInTitle, {}));
    if (iAnswer != platform::vbYes)
        return;
    MousePointerGuard pointer(m_ctx.code.ui);
    // Each root is a whole project (or the group); later ones first, as the children are.
    for (std::size_t i = m_tree.Roots().size(); i > 0; --i)
        ReplaceInNode(m_tree.Roots()[i - 1].get());
}

void UserDocumentResults::CommandReplaceWith_Click(FormFindReplaceView& objView)
{
    if (m_bRunning)
        return;
    FormFindReplace objForm;
    std::string sText;
    if (!objForm.ShowWindow(objView, m_controls.ComboReplaceWithText, sText))
        m_controls.ComboReplaceWithText = sText;
}

void UserDocumentResults::ReplaceBelow(ResultNode* node)
{
    for (std::size_t i = node->Children.size(); i > 0; --i) {
        ResultNode* objChild = node->Children[i - 1].get();
        bool bRemove = false;
        if (objChild->Image == image::ResultLine) {
            bRemove = ReplaceInLine(objChild);
        } else {
            ReplaceBelow(objChild);
            bRemove = !objChild->HasChildren();
        }
        if (bRemove)
            m_lItemCount -= m_tree.Remove(objChild, image::ResultLine);
    }
}

void UserDocumentResults::ReplaceInNode(ResultNode* node)
{
    if (m_bRunning || !node)
        return;
    if (node->Image == image::ResultLine) {
        if (ReplaceInLine(node))
            RemoveResultNode(node);
        return;
    }
    ReplaceBelow(node);
    if (!node->HasChildren())
        RemoveResultNode(node);
    else
        RefreshResultLabel();
}

bool UserDocumentResults::ReplaceInLine(const ResultNode* node)
{
    const SearchInfo info = GetSearchInfoFromNode(node);
    if (info.lLine == -1 || !info.objComponent)
        return false;
    const auto objModule = code::GuardedRead([&] { return info.objComponent->CodeModule(); },
                                                 std::shared_ptr<host::CodeModule>());
    if (!objModule)
        return false;
    const std::string& sReplacement = m_controls.ComboReplaceWithText;
    MatchRules rules = m_objReplaceRules;
    rules.bWholeWord = info.bWholeWord;
    std::string sLine = code::sReadLine(*objModule, info.lLine);
    long lColumn = 1;
    while (lColumn <= static_cast<long>(sLine.size())) {
        long lStartLine = info.lLine, lStartColumn = lColumn, lEndLine = info.lLine,
             lEndColumn = static_cast<long>(sLine.size());
        const bool bFound = code::GuardedRead(
            [&] {
                return objModule->Find(info.sSearched, lStartLine, lStartColumn, lEndLine, lEndColumn, false,
                                       info.bMatchCase, info.bPatternSearch);
            },
            false);
        // An empty match would replace nothing and never move on.
        if (!bFound || lStartLine != info.lLine || lEndColumn <= lStartColumn)
            break;
        if (!bAcceptMatch(*objModule, info.lLine, sLine, lStartColumn, lEndColumn, rules)) {
            lColumn = lEndColumn;
            continue;
        }
        const std::string sNewLine = sLine.substr(0, static_cast<std::size_t>(lStartColumn - 1)) + sReplacement +
                                     sLine.substr(static_cast<std::size_t>(lEndColumn - 1));
        if (!code::GuardedCall([&] { objModule->ReplaceLine(info.lLine, sNewLine); }))
            return false;
        sLine = code::sReadLine(*objModule, info.lLine);
        lColumn = lStartColumn + static_cast<long>(sReplacement.size());
    }
    return true;
}

}  // namespace vantix::results
