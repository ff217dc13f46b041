#include "operations/split_combine.h"

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "host/host_error.h"

namespace vantix::operations {

namespace {

constexpr long kDefaultWidth = 70;

bool bIsSeparator(char c)
{
    return c == ',' || c == ' ';
}

std::string sReadLine(host::CodeModule& objCodeModule, long lLine)
{
    return code::GuardedRead([&] { return objCodeModule.Lines(lLine, 1); }, std::string());
}

// Index of the break in sText for the available width lAvailable: the last separator at or before
// that column outside string literals, else the first one after it; npos when there is none.
std::size_t lFindBreak(const std::string& sText, long lAvailable)
{
    std::size_t lLastBefore = std::string::npos;
    bool bInString = false;
    for (std::size_t i = 0; i < sText.size(); ++i) {
        const char c = sText[i];
        if (c == '"') {
            bInString = !bInString;
            continue;
        }
        if (bInString || !bIsSeparator(c))
            continue;
        if (static_cast<long>(i) + 1 <= lAvailable)
            lLastBefore = i;
        else
            return lLastBefore != std::string::npos ? lLastBefore : i;
    }
    return lLastBefore;
}

// Cuts the first piece off r_sRest at lBreak. A run of blanks at the break stays with the piece
// but for its last blank, which the continuation mark " _" stands in for.
std::string sTakePiece(std::string& r_sRest, std::size_t lBreak)
{
    std::size_t lEnd = lBreak;
    while (lEnd + 1 < r_sRest.size() && r_sRest[lEnd + 1] == ' ')
        ++lEnd;
    std::string sPiece = r_sRest[lEnd] == ' ' ? r_sRest.substr(0, lEnd) : r_sRest.substr(0, lEnd + 1);
    r_sRest = code::sTrim(r_sRest.substr(lEnd + 1));
    return sPiece;
}

}  // namespace

SplitCombineSettings ReadSplitCombineSettings(const settings::Settings& objSettings)
{
    SplitCombineSettings objResult;
    objResult.lMaxNumberOfCharactersPerLine = objSettings.MaxNumberOfCharactersPerLine();
    return objResult;
}

bool bIsContinuedLine(const std::string& sText)
{
    return sText.size() >= 2 && sText.compare(sText.size() - 2, 2, " _") == 0;
}

std::string sCombineLines(const std::vector<std::string>& colGroup)
{
    std::string sJoined;
    for (std::size_t i = 0; i < colGroup.size(); ++i) {
        std::string sPiece = i == 0 ? colGroup[i] : code::sLTrim(colGroup[i]);
        if (bIsContinuedLine(colGroup[i]))
            sPiece.pop_back();
        sJoined += sPiece;
    }
    return sJoined;
}

std::vector<std::string> colSplitLine(const std::string& sText, long lWidth, long lTabWidth)
{
    const std::string sTrimmed = code::sTrim(sText);
    if (sTrimmed.empty() || code::bIsCommentLine(sText) || bIsContinuedLine(sText) ||
        static_cast<long>(code::sRemoveComment(sText).size()) <= lWidth)
        return {sText};
    const std::size_t lIndent = sText.find_first_not_of(' ');
    const std::string sIndent = sText.substr(0, lIndent);
    const long lAvailable = lWidth - static_cast<long>(lIndent);

    std::vector<std::string> colPieces;
    std::string sRest = sTrimmed;
    while (static_cast<long>(sRest.size()) > lAvailable) {
        const std::size_t lBreak = lFindBreak(sRest, lAvailable);
        if (lBreak == std::string::npos || lBreak + 1 >= sRest.size())
            break;
        colPieces.push_back(sTakePiece(sRest, lBreak));
    }
    if (colPieces.empty())
        return {sText};
    colPieces.push_back(sRest);

    std::vector<std::string> colLines;
    const std::string sContinuationIndent = sIndent + std::string(static_cast<std::size_t>(std::max(0L, lTabWidth)), ' ');
    for (std::size_t i = 0; i < colPieces.size(); ++i) {
        std::string sLine = (i == 0 ? sIndent : sContinuationIndent) + colPieces[i];
        if (i + 1 < colPieces.size())
            sLine += " _";
        colLines.push_back(std::move(sLine));
    }
    return colLines;
}

SplitCombineLinesOperation::SplitCombineLinesOperation(OperationContext ctx, SplitCombineSettingsSource fnSettings)
    : m_ctx(std::move(ctx)), m_fnSettings(std::move(fnSettings)), m_objOperation(m_ctx, *this)
{
}

void SplitCombineLinesOperation::ReadSettings()
{
    const long lWidth = m_fnSettings ? m_fnSettings().lMaxNumberOfCharactersPerLine : 0;
    m_lWidth = lWidth > 0 ? lWidth : kDefaultWidth;
    m_lTabWidth = code::lGetTabWidth(m_ctx.results.code.store);
}

bool SplitCombineLinesOperation::ExecuteOperation(long eOperation, long eOperationScope,
                                                  const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                                                  const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                                                  bool bHideWindowWhenFinished, const std::string&, bool, bool, bool,
                                                  bool, bool)
{
    ReadSettings();
    return m_objOperation.RunOperation(eOperation, eOperationScope, eComponentFilterWithCode, nullptr, nullptr, false,
                                       objSelectedVBProject, objSelectedVBComponent, bHideWindowWhenFinished);
}

void SplitCombineLinesOperation::ExecuteOperationInComponent(long eOperation, long,
                                                             const std::shared_ptr<host::VBProject>&,
                                                             const std::shared_ptr<host::VBComponent>& objVBComponent,
                                                             bool&)
{
    const auto objCodeModule = code::GuardedRead([&] { return objVBComponent->CodeModule(); },
                                                     std::shared_ptr<host::CodeModule>());
    if (!objCodeModule)
        return;
    const long lCount = code::GuardedRead([&] { return objCodeModule->CountOfLines(); }, 0L);
    lProcessLines(eOperation, *objCodeModule, 1, lCount);
}

void SplitCombineLinesOperation::SplitCombineSelection(long eOperation)
{
    const code::CodeContext& ctx = m_ctx.results.code;
    if (!code::bCheckActiveCodePane(ctx))
        return;
    const auto objPane = code::GuardedRead([&] { return ctx.vbe->ActiveCodePane(); },
                                               std::shared_ptr<host::CodePane>());
    const auto objCodeModule = objPane ? code::GuardedRead([&] { return objPane->CodeModule(); },
                                                               std::shared_ptr<host::CodeModule>())
                                       : nullptr;
    if (!objCodeModule)
        return;
    ReadSettings();
    long lFirstLine = 0;
    long lLastLine = 0;
    bool bSelection = false;
    if (!bGetCurrentRange(*objPane, *objCodeModule, lFirstLine, lLastLine, bSelection))
        return;
    if (ctx.ui)
        ctx.ui->SetMousePointer(platform::MousePointer::Hourglass);
    lProcessLines(eOperation, *objCodeModule, lFirstLine, lLastLine);
    if (bSelection)
        code::GuardedCall([&] { objPane->SetSelection(lFirstLine, 1, lFirstLine, 1); });
    if (ctx.ui)
        ctx.ui->SetMousePointer(platform::MousePointer::Default);
}

bool SplitCombineLinesOperation::bGetCurrentRange(host::CodePane& objPane, host::CodeModule& objCodeModule,
                                                  long& r_lFirstLine, long& r_lLastLine, bool& r_bSelection)
{
    long lStartLine = 0;
    long lStartColumn = 0;
    long lEndLine = 0;
    long lEndColumn = 0;
    code::GuardedCall([&] { objPane.GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn); });
    r_bSelection = lStartLine != lEndLine || lStartColumn != lEndColumn;
    if (r_bSelection) {
        r_lFirstLine = lStartLine;
        r_lLastLine = (lEndColumn == 1 && lEndLine > lStartLine) ? lEndLine - 1 : lEndLine;
        return true;
    }
    auto eProcKind = host::vbext_pk_Proc;
    const std::string sProcName =
        code::GuardedRead([&] { return objCodeModule.ProcOfLine(lStartLine, eProcKind); }, std::string());
    if (sProcName.empty()) {
        r_lFirstLine = 1;
        r_lLastLine = code::GuardedRead([&] { return objCodeModule.CountOfDeclarationLines(); }, 0L);
        return true;
    }
    long lDeclarationFirstLine = 0;
    long lDeclarationLastLine = 0;
    return code::bGetProcedureLines(objCodeModule, sProcName, eProcKind, r_lFirstLine, lDeclarationFirstLine,
                                    lDeclarationLastLine, r_lLastLine);
}

long SplitCombineLinesOperation::lProcessLines(long eOperation, host::CodeModule& objCodeModule, long lFirstLine,
                                               long lLastLine)
{
    lLastLine = lCombineLines(objCodeModule, lFirstLine, lLastLine);
    if (eOperation == eOperationSplitLines)
        lLastLine = lSplitLines(objCodeModule, lFirstLine, lLastLine);
    return lLastLine;
}

long SplitCombineLinesOperation::lCombineLines(host::CodeModule& objCodeModule, long lFirstLine, long lLastLine)
{
    long lLine = lFirstLine;
    while (lLine <= lLastLine) {
        std::string sFirst = sReadLine(objCodeModule, lLine);
        if (!bIsContinuedLine(sFirst)) {
            ++lLine;
            continue;
        }
        std::vector<std::string> colGroup{std::move(sFirst)};
        long lGroupLast = lLine;
        while (bIsContinuedLine(colGroup.back()) && lGroupLast < lLastLine)
            colGroup.push_back(sReadLine(objCodeModule, ++lGroupLast));
        // A group still open at the end of the range has no closing line to join onto.
        if (bIsContinuedLine(colGroup.back()))
            break;
        // The first line is replaced before the others go, and put back if they cannot be deleted,
        // so that a failure never loses the group's text.
        const long lRemoved = lGroupLast - lLine;
        if (!code::GuardedCall([&] { objCodeModule.ReplaceLine(lLine, sCombineLines(colGroup)); })) {
            lLine = lGroupLast + 1;
            continue;
        }
        if (!code::GuardedCall([&] { objCodeModule.DeleteLines(lLine + 1, lRemoved); })) {
            code::GuardedCall([&] { objCodeModule.ReplaceLine(lLine, colGroup.front()); });
            lLine = lGroupLast + 1;
            continue;
        }
        lLastLine -= lRemoved;
        ++lLine;
    }
    return lLastLine;
}

long SplitCombineLinesOperation::lSplitLines(host::CodeModule& objCodeModule, long lFirstLine, long lLastLine)
{
    long lLine = lFirstLine;
    while (lLine <= lLastLine) {
        std::string sLine = sReadLine(objCodeModule, lLine);
        // A line no wider than the limit stays whole whatever it holds.
        if (static_cast<long>(sLine.size()) <= m_lWidth) {
            ++lLine;
            continue;
        }
        const std::vector<std::string> colLines = colSplitLine(sLine, m_lWidth, m_lTabWidth);
        if (colLines.size() < 2) {
            ++lLine;
            continue;
        }
        std::string sText = colLines.front();
        for (std::size_t i = 1; i < colLines.size(); ++i)
            sText += "\r\n" + colLines[i];
        if (!code::GuardedCall([&] { objCodeModule.ReplaceLine(lLine, sText); })) {
            ++lLine;
            continue;
        }
        const long lAdded = static_cast<long>(colLines.size()) - 1;
        lLastLine += lAdded;
        lLine += lAdded + 1;
    }
    return lLastLine;
}

}  // namespace vantix::operations
