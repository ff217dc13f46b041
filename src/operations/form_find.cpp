#include "operations/form_find.h"

#include <algorithm>
#include <array>

#include "code/guarded.h"
#include "code/line_rules.h"
#include "localization/resources.h"

namespace vantix::operations {

namespace {

constexpr const char* kGlobalPrefix = "g_";

bool bStartsWith(const std::string& sText, const std::string& sPrefix)
{
    return sText.compare(0, sPrefix.size(), sPrefix) == 0;
}

bool bIsDelimiter(char c)
{
    return code::bIsWordDelimiter(std::string(1, c));
}

}  // namespace

std::string sGetWordAtColumn(const std::string& sLine, long lColumn)
{
    const std::size_t lCursor = std::min(static_cast<std::size_t>(std::max(lColumn, 1L) - 1), sLine.size());
    std::size_t lStart = lCursor;
    while (lStart > 0 && !bIsDelimiter(sLine[lStart - 1]))
        --lStart;
    std::size_t lEnd = lCursor;
    while (lEnd < sLine.size() && !bIsDelimiter(sLine[lEnd]))
        ++lEnd;
    return sLine.substr(lStart, lEnd - lStart);
}

FormFind::FormFind(code::CodeContext ctx, FormFindView* view) : m_ctx(std::move(ctx)), m_view(view)
{
    OptionGroup.Value = true;
    CheckTreatUnderscoreAsWordSeparator.Enabled = false;
    CommandFindNext.Enabled = false;
}

void FormFind::SetCaptions()
{
    using localization::sLoadString;
    Caption = localization::sLoadPlainString(450);
    LabelFind = sLoadString(451) + ":";
    FrameScope = sLoadString(453);
    OptionCurrentProcedure.Caption = sLoadString(454);
    OptionModule.Caption = sLoadString(455);
    OptionProject.Caption = sLoadString(456);
    OptionGroup.Caption = sLoadString(457);
    OptionSelectedText.Caption = sLoadString(458);
    CheckFindWholeWordOnly.Caption = sLoadString(459);
    CheckTreatUnderscoreAsWordSeparator.Caption = sLoadString(460);
    CheckMatchCase.Caption = sLoadString(461);
    CheckPatternSearch.Caption = sLoadString(462);
    CheckExcludeComments.Caption = sLoadString(463);
    FrameOptions = sLoadString(464);
    CommandFindNext.Caption = sLoadString(452);
    CommandCancel.Caption = sLoadString(276);
}

void FormFind::ShowWindow(const std::string& sMemberVariablePrefix)
{
    SetCaptions();
    TopMost = true;
    TakeStartFromCodePane(sMemberVariablePrefix);
    RefreshFindNext();
    Place();
    Visible = true;
    if (m_view && !m_view->ShowModeless(*this))
        m_view->ShowModal(*this);
}

void FormFind::TakeStartFromCodePane(const std::string& sMemberVariablePrefix)
{
    const auto objPane = code::GuardedRead([&] { return m_ctx.vbe ? m_ctx.vbe->ActiveCodePane() : nullptr; },
                                               std::shared_ptr<host::CodePane>());
    long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
    const bool bSelection =
        objPane && code::GuardedCall([&] { objPane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn); });
    if (bSelection && lEndLine > lStartLine) {
        SelectScope(eScopeSelection);
        return;
    }
    std::string sStart;
    if (bSelection) {
        const auto objModule =
            code::GuardedRead([&] { return objPane->CodeModule(); }, std::shared_ptr<host::CodeModule>());
        const std::string sLine = objModule ? code::sReadLine(*objModule, lStartLine) : std::string();
        if (lStartColumn == lEndColumn) {
            sStart = sGetWordAtColumn(sLine, lStartColumn);
        } else if (lStartColumn >= 1 && static_cast<std::size_t>(lStartColumn) <= sLine.size() + 1) {
            sStart = sLine.substr(static_cast<std::size_t>(lStartColumn - 1),
                                  static_cast<std::size_t>(std::max(lEndColumn - lStartColumn, 0L)));
        }
    }
    if (!sStart.empty()) {
        ComboFind.Text = sStart;
        if (bStartsWith(sStart, kGlobalPrefix))
            SelectScope(eScopeProjectGroup);
        else if (!sMemberVariablePrefix.empty() && bStartsWith(sStart, sMemberVariablePrefix))
            SelectScope(eScopeComponent);
    }
    if (OptionSelectedText.Value)
        SelectScope(eScopeProjectGroup);
}

void FormFind::Place()
{
    const auto objMain = code::GuardedRead([&] { return m_ctx.vbe ? m_ctx.vbe->MainWindow() : nullptr; },
                                               std::shared_ptr<host::Window>());
    const long lMainWidth = objMain ? code::GuardedRead([&] { return objMain->Width(); }, 0L) : 0L;
    const long lMainHeight = objMain ? code::GuardedRead([&] { return objMain->Height(); }, 0L) : 0L;
    Left = std::max((lMainWidth - kWidth) / 2, 0L);
    Top = std::max((lMainHeight - kHeight) / 2, 0L);
}

void FormFind::RefreshFindNext()
{
    CommandFindNext.Enabled = !ComboFind.Text.empty();
}

void FormFind::ComboFind_Change(const std::string& sText)
{
    ComboFind.Text = sText;
    RefreshFindNext();
}

void FormFind::ComboFind_Click(std::size_t iIndex)
{
    if (iIndex < ComboFind.List.size())
        ComboFind.Text = ComboFind.List[iIndex];
    RefreshFindNext();
}

void FormFind::CheckFindWholeWordOnly_Click(bool bValue)
{
    CheckFindWholeWordOnly.Value = bValue;
    CheckTreatUnderscoreAsWordSeparator.Enabled = bValue;
    CheckTreatUnderscoreAsWordSeparator.Value = bValue;
}

void FormFind::SelectScope(long eOperationScope)
{
    OptionSelectedText.Value = eOperationScope == eScopeSelection;
    OptionCurrentProcedure.Value = eOperationScope == eScopeCurrentProcedure;
    OptionModule.Value = eOperationScope == eScopeComponent;
    OptionProject.Value = eOperationScope == eScopeProject;
    OptionGroup.Value = eOperationScope == eScopeProjectGroup;
}

long FormFind::eGetScope() const
{
    const std::array<std::pair<const FindControl*, long>, 5> colOptions{{
        {&OptionGroup, eScopeProjectGroup},
        {&OptionProject, eScopeProject},
        {&OptionModule, eScopeComponent},
        {&OptionCurrentProcedure, eScopeCurrentProcedure},
        {&OptionSelectedText, eScopeSelection},
    }};
    for (const auto& [objOption, eScope] : colOptions) {
        if (objOption->Value)
            return eScope;
    }
    return eScopeProjectGroup;
}

void FormFind::CommandFindNext_Click()
{
    if (ComboFind.Text.empty())
        return;
    const std::string sText = ComboFind.Text;
    auto& colList = ComboFind.List;
    colList.erase(std::remove(colList.begin(), colList.end(), sText), colList.end());
    if (colList.size() >= kRecentCount)
        colList.resize(kRecentCount - 1);
    colList.insert(colList.begin(), sText);

    FindRequest objRequest;
    objRequest.eOperationScope = eGetScope();
    objRequest.sSearchedString = sText;
    objRequest.bWholeWord = CheckFindWholeWordOnly.Value;
    objRequest.bTreatUnderscoreAsWordSeparator = CheckTreatUnderscoreAsWordSeparator.Value;
    objRequest.bMatchCase = CheckMatchCase.Value;
    objRequest.bPatternSearch = CheckPatternSearch.Value;
    objRequest.bExcludeComments = CheckExcludeComments.Value;
    Hide();
    if (OnFindNext)
        OnFindNext(objRequest);
}

void FormFind::CommandCancel_Click()
{
    Hide();
}

void FormFind::Hide()
{
    Visible = false;
    if (m_view)
        m_view->Hide(*this);
}

}  // namespace vantix::operations
