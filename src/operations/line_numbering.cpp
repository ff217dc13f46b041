/*
 * Adds line numbers to procedure bodies and takes them away again, in two styles chosen by the
 * settings. Each body is first read and scanned once (BodyLines, objScanBody) to find the numeric
 * labels its jumps name and whether it already carries numbers. Then each line is classified,
 * rewritten and written back with ReplaceLine only where its text changed. Style 1 carries one
 * counter, m_lLineNumber, across procedures and, with unique numbers in a project, across
 * components. Style 2 counts from 1 in every procedure. Jump targets are never renumbered or
 * stripped, and no counter value is given that a jump already names.
 */
#include "operations/line_numbering.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/jump_targets.h"
#include "code/line_rules.h"
#include "host/host_error.h"
#include "platform/text_case.h"

namespace vantix::operations {

namespace {

// The highest number a line receives; once the counter passes it, numbering starts again at the
// increment.
constexpr long kMaxLineNumber = 65535;
// Width of a style 1 prefix: a number of up to five digits plus at least one blank.
constexpr std::size_t kPrefixWidth = 6;
// Width of a style 2 field; numbers stay well below seven digits, so at least one blank follows
// them.
constexpr std::size_t kPrefixWidthVersion2 = 7;
// Shifted lines get blanks of the same width as a number prefix, so statements keep their column.
constexpr std::string_view kShiftPrefix = "      ";
constexpr std::string_view kShiftPrefixVersion2 = "       ";

// Keywords in any letter case: files written outside the editor are not re-cased.
bool bStartsWith(std::string_view sText, std::string_view sStart)
{
    return platform::bStartsWithIgnoreCase1252(sText, sStart);
}

bool bEndsWith(std::string_view sText, std::string_view sEnd)
{
    // Unlike bStartsWith, this match is exact in letter case.
    return sText.size() >= sEnd.size() && sText.substr(sText.size() - sEnd.size()) == sEnd;
}

bool bStartsWithDigitOneToNine(std::string_view sText)
{
    // A leading "0" never starts a line number; only "1".."9" do.
    return !sText.empty() && sText[0] >= '1' && sText[0] <= '9';
}

// Trailing blanks removed, the text ends with " _".
bool bEndsWithContinuationMark(std::string_view sText)
{
    // A line of blanks only gives npos + 1, which wraps to 0, so the view is empty and the answer
    // is false.
    return bEndsWith(sText.substr(0, sText.find_last_not_of(' ') + 1), " _");
}

bool bStartsWithBlanks(std::string_view sText, std::size_t lCount)
{
    // Also true for a line of blanks at least lCount long, since find_first_not_of then gives
    // npos.
    return sText.size() >= lCount && sText.find_first_not_of(' ') >= lCount;
}

// Statement starts that adding shifts rather than numbers.
constexpr std::array<std::string_view, 3> kShiftedStatements{"Const ", "Static ", "Dim "};
// Each keyword ends in a blank, so "Subtotal = 1" is not taken for a header.
constexpr std::array<std::string_view, 3> kProcedureKeywords{"Function ", "Sub ", "Property "};
// A scope keyword alone is not a header; a procedure keyword must follow it, as in "Public
// Function F()".
constexpr std::array<std::string_view, 3> kScopeKeywords{"Private ", "Friend ", "Public "};

bool bIsProcedureHeader(const std::string& sTrimmed)
{
    // Every keyword above starts with one of these letters; most lines start with another.
    if (sTrimmed.empty() || std::string_view("FSP").find(sTrimmed.front()) == std::string_view::npos)
        return false;
    // Headers without a scope keyword, such as "Sub Main()".
    for (std::string_view sKeyword : kProcedureKeywords) {
        if (bStartsWith(sTrimmed, sKeyword))
            return true;
    }
    for (std::string_view sScope : kScopeKeywords) {
        if (!bStartsWith(sTrimmed, sScope))
            continue;
        // The rest after the scope keyword and its blank, e.g. "Function F()" from "Private
        // Function F()".
        const std::string_view sRest = std::string_view(sTrimmed).substr(sScope.size());
        for (std::string_view sKeyword : kProcedureKeywords) {
            if (bStartsWith(sRest, sKeyword))
                return true;
        }
    }
    return false;
}

bool bIsShiftedStatement(const std::string& sTrimmed)
{
    // bStartsWith ignores case, so the quick first-letter test accepts both cases.
    if (sTrimmed.empty() || std::string_view("CSDcsd").find(sTrimmed.front()) == std::string_view::npos)
        return false;
    for (std::string_view sStart : kShiftedStatements) {
        if (!bStartsWith(sTrimmed, sStart))
            continue;
        // "Dim x: x = 1" holds a statement that can carry a number.
        return sStart != "Dim " || sTrimmed.find(':') == std::string::npos;
    }
    return false;
}

bool bIsLineLabel(const std::string& sTrimmed)
{
    // A label ends in ":"; most lines hold none and need no closer look.
    if (sTrimmed.find(':') == std::string::npos)
        return false;
    // The comment and trailing blanks go first, so "Retry: ' again" reduces to "Retry:" and still
    // counts as a label.
    const std::string sCode = code::sRTrim(code::sRemoveComment(sTrimmed));
    // Lines holding "Case " are not labels even when they end in ":".
    return bEndsWith(sCode, ":") && sTrimmed.find("Case ") == std::string::npos;
}

// Reads one line; a failed read gives nothing so that the caller can keep its previous text.
bool bTryReadLine(host::CodeModule& objCodeModule, long lLine, std::string& r_sText)
{
    // The text goes into the caller's string, so a read that does not complete leaves the caller's
    // earlier text in place.
    return code::GuardedCall([&] { r_sText = objCodeModule.Lines(lLine, 1); });
}

// The lines of a procedure body, read in one call: the editor joins them with CR LF and no line
// holds a break of its own. Where that call fails the lines are read one by one.
class BodyLines {
public:
    // The module is held by reference and must outlive this object.
    BodyLines(host::CodeModule& objCodeModule, long lFirstLine, long lLastLine)
        : m_objCodeModule(objCodeModule), m_lFirstLine(lFirstLine)
    {
        // An empty body (declaration's last line directly above the End line) gives a count below
        // 1 and skips the bulk read.
        const long lCount = lLastLine - lFirstLine + 1;
        if (lCount < 1 || !code::GuardedCall([&] { m_sText = objCodeModule.Lines(lFirstLine, lCount); }))
            return;
        std::size_t lStart = 0;
        for (;;) {
            // Splits on CR LF: "a\r\nb" gives the places (0, 1) and (3, 1).
            const std::size_t lBreak = m_sText.find("\r\n", lStart);
            m_colPlaces.push_back({lStart, (lBreak == std::string::npos ? m_sText.size() : lBreak) - lStart});
            if (lBreak == std::string::npos)
                break;
            lStart = lBreak + 2;
        }
        // Where the pieces do not match the line count, e.g. a trailing break that adds an empty
        // piece, the places are dropped so that every line is read one by one instead of against
        // the wrong offsets.
        if (static_cast<long>(m_colPlaces.size()) != lCount)
            m_colPlaces.clear();
    }

    // The line into r_sText, keeping its room; false, and r_sText as it was, when it cannot be read.
    bool bRead(long lLine, std::string& r_sText) const
    {
        // A line before the first wraps to a huge index; the check below catches it before any
        // use.
        const auto lIndex = static_cast<std::size_t>(lLine - m_lFirstLine);
        if (lLine < m_lFirstLine || lIndex >= m_colPlaces.size())
            return bTryReadLine(m_objCodeModule, lLine, r_sText);
        // assign reuses r_sText's capacity, so the loop over a body does not reallocate on every
        // line.
        r_sText.assign(m_sText, m_colPlaces[lIndex].first, m_colPlaces[lIndex].second);
        return true;
    }

    // The line without a copy where the body was read whole, else read into `scratch`; false when
    // it cannot be read.
    bool bView(long lLine, std::string& scratch, std::string_view& r_svText) const
    {
        // The same bounds check as bRead; the view into m_sText stays valid as long as this object
        // does.
        const auto lIndex = static_cast<std::size_t>(lLine - m_lFirstLine);
        if (lLine >= m_lFirstLine && lIndex < m_colPlaces.size()) {
            r_svText = std::string_view(m_sText).substr(m_colPlaces[lIndex].first, m_colPlaces[lIndex].second);
            return true;
        }
        if (!bTryReadLine(m_objCodeModule, lLine, scratch))
            return false;
        // This view points into scratch and is invalid after the next read into it.
        r_svText = scratch;
        return true;
    }

private:
    host::CodeModule& m_objCodeModule;
    long m_lFirstLine;
    std::string m_sText;
    // Offset and length of each line inside m_sText, one pair per body line in order.
    std::vector<std::pair<std::size_t, std::size_t>> m_colPlaces;
};

// What one pass over a procedure body finds: the numeric labels its statements jump to, and
// whether a line starts with a line number (a digit 1 to 9 not on a continued line) that is not
// one of those labels.
struct BodyScan {
    code::JumpTargets objTargets;
    bool bHasLineNumbers = false;
};

// The numbers are gathered first and checked against the targets only after Finish, since a jump
// can name a label further down the body.
BodyScan objScanBody(const BodyLines& objBody, long lFirstLine, long lLastLine)
{
    BodyScan objScan;
    std::vector<unsigned long> colNumbers;
    std::string sScratch;
    // The previous line must survive the next read into the scratch text, hence the copy kept in
    // sPrevious.
    std::string_view svPrevious;
    std::string sPrevious;  // the previous line when it was read into the scratch text
    std::string_view svText;
    for (long lLine = lFirstLine; lLine <= lLastLine; ++lLine) {
        // A line that cannot be read counts as the previous line read again.
        if (!objBody.bView(lLine, sScratch, svText))
            svText = svPrevious;
        // A digit at the start of a line that continues a statement belongs to that statement, not
        // to a line number.
        if (bStartsWithDigitOneToNine(svText) && !bEndsWithContinuationMark(svPrevious))
            colNumbers.push_back(code::LeadingLineNumber(svText));
        // Every line is fed to the targets, numbered or not, so jumps anywhere in the body are
        // seen.
        objScan.objTargets.ReadLine(svText);
        // A view into the scratch text is copied before the next read overwrites it; a view into
        // the body text can be kept as it is.
        if (svText.data() == sScratch.data()) {
            sPrevious.assign(svText);
            svPrevious = sPrevious;
        } else {
            svPrevious = svText;
        }
    }
    // Finish must come before any Contains call below.
    objScan.objTargets.Finish();
    // A body whose only leading numbers are labels its jumps name counts as unnumbered, so removal
    // leaves it alone.
    objScan.bHasLineNumbers = std::any_of(colNumbers.begin(), colNumbers.end(),
                                          [&](unsigned long lNumber) { return !objScan.objTargets.Contains(lNumber); });
    return objScan;
}

// A line that starts with one of the procedure's jump targets: a label the code needs, never a
// line number to renumber or take away.
bool bIsJumpLabel(std::string_view svRaw, bool bContinuation, const code::JumpTargets& objTargets)
{
    // The Empty check skips parsing the number on the common body with no jumps.
    return !bContinuation && !objTargets.Empty() && objTargets.Contains(code::LeadingLineNumber(svRaw));
}

// The counter itself when no jump names it, else the next number on from it that none names.
long lFreeLineNumber(long lNumber, long lIncrement, const code::JumpTargets& objTargets)
{
    // Each step moves on; there are never more targets than steps needed to pass them all.
    for (std::size_t lTries = 0; objTargets.Contains(static_cast<unsigned long>(lNumber)) && lTries < 1u << 20; ++lTries) {
        // Example with increment 10: a target 30 moves the counter to 40; 65530 steps to 65540,
        // past the maximum, and so starts again at 10.
        lNumber += lIncrement;
        if (lNumber > kMaxLineNumber)
            lNumber = lIncrement;
    }
    return lNumber;
}

}  // namespace

// Reads the three numbering options from the settings object, one field each.
LineNumberingSettings ReadLineNumberingSettings(const settings::Settings& objSettings)
{
    LineNumberingSettings objResult;
    objResult.lIncrement = objSettings.LineNumberIncrement();
    objResult.bUseUniqueLineNumbersInProject = objSettings.UseUniqueLineNumbersInProject();
    objResult.bVersion2 = objSettings.LineNumberingVersion2();
    return objResult;
}

// Example: 10 gives "10" and four blanks; 65535 gives "65535 ". Longer numbers get one blank
// appended.
std::string sGetLineNumberPrefix(long lNumber)
{
    std::string sPrefix = std::to_string(lNumber);
    if (sPrefix.size() < kPrefixWidth)
        sPrefix.resize(kPrefixWidth, ' ');
    else
        sPrefix += ' ';
    return sPrefix;
}

// Example: 3 gives "3" and six blanks; no blank is added past seven digits.
std::string sGetLineNumberPrefixVersion2(long lNumber)
{
    std::string sPrefix = std::to_string(lNumber);
    if (sPrefix.size() < kPrefixWidthVersion2)
        sPrefix.resize(kPrefixWidthVersion2, ' ');
    return sPrefix;
}

// Example: "x = 1 _" ends in " _" and "_" alone matches; "my_var" ends in "ar" and does not.
bool bIsContinuedText(const std::string& sPreviousTrimmed)
{
    const std::size_t lLength = sPreviousTrimmed.size();
    const std::string_view sLastTwo =
        lLength > 2 ? std::string_view(sPreviousTrimmed).substr(lLength - 2) : std::string_view(sPreviousTrimmed);
    // The last two characters, blanks trimmed, are "_".
    return sLastTwo == "_" || sLastTwo == " _" || sLastTwo == "_ ";
}

// The order of tests decides: a continued line is shifted before anything else is checked, so a
// continuation that looks like a comment or label is still shifted.
eNumberingAction eClassifyLineForNumbering(const std::string& sTrimmed, const std::string& sRaw,
                                           const std::string& sPreviousTrimmed, const std::string& sLastNumbered)
{
    if (bIsContinuedText(sPreviousTrimmed))
        return eNumberingAction::Shift;
    // A line of blanks only is shifted; a truly empty line is left empty.
    if (sTrimmed.empty())
        return sRaw.empty() ? eNumberingAction::Leave : eNumberingAction::Shift;
    // Compiler directives keep their column and get no prefix.
    if (bStartsWith(sTrimmed, "#"))
        return eNumberingAction::Leave;
    // Comments and Const, Static and Dim declarations cannot carry a number, so they are shifted
    // to keep alignment.
    if (code::bIsCommentLine(sTrimmed) || bIsShiftedStatement(sTrimmed))
        return eNumberingAction::Shift;
    if (bIsProcedureHeader(sTrimmed) || bIsLineLabel(sTrimmed))
        return eNumberingAction::Leave;
    // A Case directly after a numbered Select Case is shifted rather than numbered.
    if (bStartsWith(sLastNumbered, "Select Case") && bStartsWith(sTrimmed, "Case"))
        return eNumberingAction::Shift;
    return eNumberingAction::Number;
}

bool bLineHasNumberPrefix(std::string_view sText)
{
    // Directives are tested on trimmed text, since they may be indented.
    if (bStartsWith(code::svTrim(sText), "#"))
        return false;
    // Six leading blanks count as a prefix too, the form a shifted line takes.
    return bStartsWithDigitOneToNine(sText) || bStartsWithBlanks(sText, kPrefixWidth);
}

// Example: "10    x = 1" loses "10    " and "10 x" loses "10 ", both giving "x"; only the first
// six characters are examined.
std::string_view svRemoveNumberPrefix(std::string_view sText)
{
    std::size_t lCount = 0;
    while (lCount < kPrefixWidth && lCount < sText.size() &&
           (sText[lCount] == ' ' || (sText[lCount] >= '0' && sText[lCount] <= '9')))
        ++lCount;
    return sText.substr(lCount);
}

std::string_view svRemoveLineNumber(std::string_view sRaw, bool bContinuation)
{
    if (bContinuation) {
        // A line of blanks only gives npos, capped at six; the second min keeps short lines in
        // range.
        const std::size_t lBlanks = std::min(sRaw.find_first_not_of(' '), kPrefixWidth);
        // Example: "   & y" loses its three blanks; "          & y" keeps four of its ten.
        return sRaw.substr(std::min(lBlanks, sRaw.size()));
    }
    const std::string_view sTrimmed = code::svTrim(sRaw);
    // The raw text of a directive is kept whole, its indentation included.
    if (bStartsWith(sTrimmed, "#"))
        return sRaw;
    if (bStartsWithDigitOneToNine(sRaw))
        return svRemoveNumberPrefix(sRaw);
    // The classification runs with no previous line and no Select Case, so headers, labels, empty
    // lines and directives keep six blanks of their own indentation.
    if (bStartsWithBlanks(sRaw, kPrefixWidth) &&
        eClassifyLineForNumbering(std::string(sTrimmed), std::string(sRaw), "", "") != eNumberingAction::Leave)
        return sRaw.substr(kPrefixWidth);
    return sRaw;
}

// m_ctx is declared before m_objOperation, so the copy moved into m_ctx is ready when the walk is
// built from it; this object is passed as the walk's event handler.
LineNumberingOperation::LineNumberingOperation(OperationContext ctx, LineNumberingSettingsSource fnSettings)
    : m_ctx(std::move(ctx)), m_fnSettings(std::move(fnSettings)), m_objOperation(m_ctx, *this)
{
}

// A non-positive increment falls back to 10, so the counter always moves forward.
long LineNumberingOperation::lIncrement() const
{
    return m_objSettings.lIncrement > 0 ? m_objSettings.lIncrement : 10;
}

// The search parameters are part of the shared interface and are ignored here.
bool LineNumberingOperation::ExecuteOperation(long eOperation, long eOperationScope,
                                              const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                                              const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                                              bool bHideWindowWhenFinished, const std::string&, bool, bool, bool,
                                              bool, bool)
{
    // The settings are taken once per run, before the walk starts.
    if (m_fnSettings)
        m_objSettings = m_fnSettings();
    return m_objOperation.RunOperation(eOperation, eOperationScope, eComponentFilterWithCode, nullptr, nullptr, false,
                                       objSelectedVBProject, objSelectedVBComponent, bHideWindowWhenFinished);
}

// Each project of a run starts counting at the increment again.
void LineNumberingOperation::BeforeExecuteOperationInProject(long, const std::shared_ptr<host::VBProject>&, bool&)
{
    m_lLineNumber = lIncrement();
}

void LineNumberingOperation::ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                                         const std::shared_ptr<host::VBProject>&,
                                                         const std::shared_ptr<host::VBComponent>& objVBComponent,
                                                         bool& r_bResult)
{
    // A component whose code module cannot be read is skipped and leaves r_bResult as it is.
    const auto objCodeModule = code::GuardedRead([&] { return objVBComponent->CodeModule(); },
                                                     std::shared_ptr<host::CodeModule>());
    if (!objCodeModule)
        return;
    // The procedures in module order. Numbering needs only their names and kinds, so their
    // declarations are not parsed.
    const std::vector<code::ProcedureRef> colProcedures = code::colGetProcedures(*objCodeModule);
    // Numbering never changes the number of lines, so every procedure's bounds can be taken while
    // the editor's procedure index is fresh, before the first line is rewritten.
    std::vector<ProcedureBounds> colBounds;
    colBounds.reserve(colProcedures.size());
    for (const code::ProcedureRef& objProcedure : colProcedures) {
        // Where each one stands: a duplicate's by-name bounds would be the first one's.
        ProcedureBounds objBounds;
        // The first line of the declaration is not needed here; only its last line and the End
        // line bound the body.
        long lDeclarationFirstLine = 0;
        objBounds.lStartLine = objProcedure.StartLine;
        // A procedure whose lines cannot be found is skipped rather than failing the component.
        if (code::bGetProcedureLinesAt(*objCodeModule, objProcedure.StartLine, objProcedure.BodyLine,
                                       objProcedure.CountLines, lDeclarationFirstLine,
                                       objBounds.lDeclarationLastLine, objBounds.lEndLine))
            colBounds.push_back(objBounds);
    }
    // The first failure, only "out of memory", ends the component and the result; later procedures
    // stay as they were.
    for (const ProcedureBounds& objBounds : colBounds) {
        if (!bNumberWithin(eOperation, eOperationScope, *objCodeModule, objBounds)) {
            r_bResult = false;
            return;
        }
    }
}

void LineNumberingOperation::NumberCurrentProcedure(long eOperation)
{
    const code::CodeContext& ctx = m_ctx.results.code;
    std::string sProcName;
    host::vbext_ProcKind eProcKind = host::vbext_pk_Proc;
    // Nothing is done when no procedure is at the cursor.
    if (!code::bGetCurrentProcedure(ctx, true, sProcName, eProcKind) || sProcName.empty())
        return;
    const auto objCodeModule = code::GuardedRead([&] { return ctx.vbe->ActiveCodePane()->CodeModule(); },
                                                     std::shared_ptr<host::CodeModule>());
    if (!objCodeModule)
        return;
    // The hourglass is set and reset only where a UI is present.
    if (ctx.ui)
        ctx.ui->SetMousePointer(platform::MousePointer::Hourglass);
    // No declaration found means the procedure is left alone with the pointer restored.
    const auto objDeclaration = code::objGetProcedureDeclarationInfo(*objCodeModule, sProcName, eProcKind);
    if (objDeclaration)
        bNumberProcedure(eOperation, eScopeCurrentProcedure, *objCodeModule, *objDeclaration);
    if (ctx.ui)
        ctx.ui->SetMousePointer(platform::MousePointer::Default);
}

bool LineNumberingOperation::bGetBounds(host::CodeModule& objCodeModule, const std::string& sProcName,
                                        host::vbext_ProcKind eProcKind, ProcedureBounds& r_objBounds)
{
    long lDeclarationFirstLine = 0;
    // Bounds are looked up by name and kind; the first declaration line is read and dropped.
    return code::bGetProcedureLines(objCodeModule, sProcName, eProcKind, r_objBounds.lStartLine,
                                    lDeclarationFirstLine, r_objBounds.lDeclarationLastLine, r_objBounds.lEndLine);
}

bool LineNumberingOperation::bNumberProcedure(long eOperation, long eOperationScope, host::CodeModule& objCodeModule,
                                              const code::DeclarationInfo& objDeclaration)
{
    // The walk reads the settings in ExecuteOperation; only a current-procedure run reads them
    // here.
    if (m_fnSettings && eOperationScope == eScopeCurrentProcedure)
        m_objSettings = m_fnSettings();
    if (m_objSettings.bVersion2)
        return bNumberProcedureLinesVersion2(eOperation, objCodeModule, objDeclaration);
    return bNumberProcedureLines(eOperation, eOperationScope, objCodeModule, objDeclaration, false);
}

bool LineNumberingOperation::bNumberWithin(long eOperation, long eOperationScope, host::CodeModule& objCodeModule,
                                           const ProcedureBounds& objBounds)
{
    if (m_objSettings.bVersion2)
        return bNumberBodyVersion2(eOperation, objCodeModule, objBounds);
    return bNumberBody(eOperation, eOperationScope, objCodeModule, objBounds, false);
}

bool LineNumberingOperation::bNumberProcedureLines(long eOperation, long eOperationScope,
                                                   host::CodeModule& objCodeModule,
                                                   const code::DeclarationInfo& objDeclaration, bool bForce)
{
    ProcedureBounds objBounds;
    if (!bGetBounds(objCodeModule, objDeclaration.Name, objDeclaration.ProcKind, objBounds)) {
        // With unique numbers over a project, the counter carries on even past a procedure that is
        // skipped.
        if (!(eOperationScope >= eScopeProject && m_objSettings.bUseUniqueLineNumbersInProject))
            m_lLineNumber = lIncrement();
        return true;
    }
    return bNumberBody(eOperation, eOperationScope, objCodeModule, objBounds, bForce);
}

bool LineNumberingOperation::bNumberProcedureLinesVersion2(long eOperation, host::CodeModule& objCodeModule,
                                                           const code::DeclarationInfo& objDeclaration)
{
    ProcedureBounds objBounds;
    if (!bGetBounds(objCodeModule, objDeclaration.Name, objDeclaration.ProcKind, objBounds))
        return true;
    return bNumberBodyVersion2(eOperation, objCodeModule, objBounds);
}

bool LineNumberingOperation::bReplaceLine(host::CodeModule& objCodeModule, long lLine, const std::string& sText)
{
    try {
        objCodeModule.ReplaceLine(lLine, sText);
    } catch (const host::HostError& e) {
        // Only error 7 stops the run; every other replacement failure counts as success and the
        // line keeps its text.
        if (e.Number() != host::err::OutOfMemory)
            return true;
        ShowOutOfMemory(objCodeModule, lLine);
        return false;
    }
    return true;
}

void LineNumberingOperation::ShowOutOfMemory(host::CodeModule& objCodeModule, long lLine)
{
    code::GuardedCall([&] {
        const auto objPane = objCodeModule.CodePane();
        objPane->Show();
        objPane->SetTopLine(lLine < 6 ? lLine : lLine - 4);
    });
    const code::CodeContext& ctx = m_ctx.results.code;
    if (ctx.ui)
        ctx.ui->MsgBox("Out of memory", platform::vbOKOnly | platform::vbCritical,
                       ctx.sLoadText ? ctx.sLoadText(code::text_id::AddInTitle, {}) : std::string());
}

bool LineNumberingOperation::bNumberBody(long eOperation, long eOperationScope, host::CodeModule& objCodeModule,
                                         const ProcedureBounds& objBounds, bool bForce)
{
    // Outside a project-wide unique run, every procedure starts at the increment again.
    if (!(eOperationScope >= eScopeProject && m_objSettings.bUseUniqueLineNumbersInProject))
        m_lLineNumber = lIncrement();
    // The body lies strictly between the declaration's last line and the End line.
    const long lFirstLine = objBounds.lDeclarationLastLine + 1;
    const long lLastLine = objBounds.lEndLine - 1;
    const BodyLines objBody(objCodeModule, lFirstLine, lLastLine);
    const BodyScan objScan = objScanBody(objBody, lFirstLine, lLastLine);
    // bForce makes a removal pass run over a procedure that the scan saw as unnumbered.
    const bool bNumbered = bForce || objScan.bHasLineNumbers;
    const bool bAdding = eOperation == eOperationAddLineNumbers;
    // Removing from a procedure without numbers changes nothing.
    if (!bAdding && !bNumbered)
        return true;

    std::string sPreviousTrimmed;
    std::string sLastNumbered;
    std::string sNew;
    std::string sRaw;
    std::string sTrimmed;
    // bShifted and bNumberedLine together tell whether the procedure received only blank prefixes.
    bool bShifted = false;
    bool bNumberedLine = false;
    for (long lLine = lFirstLine; lLine <= lLastLine; ++lLine) {
        // A line that cannot be read counts as empty.
        if (!objBody.bRead(lLine, sRaw))
            sRaw.clear();
        sTrimmed.assign(code::svTrim(sRaw));
        // Continuation is judged from the previous line's trimmed text, which the swaps below keep
        // current.
        const bool bContinuation = bIsContinuedText(sPreviousTrimmed);
        // A label is left as it is, but it still becomes the previous line for the next test.
        if (bIsJumpLabel(sRaw, bContinuation, objScan.objTargets)) {
            std::swap(sPreviousTrimmed, sTrimmed);
            continue;
        }
        // Removal classes every line as Leave, so only the prefix-stripping branch runs.
        const eNumberingAction eAction =
            bAdding ? eClassifyLineForNumbering(sTrimmed, sRaw, sPreviousTrimmed, sLastNumbered)
                    : eNumberingAction::Leave;
        // The first Case after a numbered Select Case is shifted once; the next Case is numbered.
        if (eAction == eNumberingAction::Shift && !bContinuation && bStartsWith(sTrimmed, "Case") &&
            bStartsWith(sLastNumbered, "Select Case"))
            sLastNumbered.clear();
        // After the swap sTrimmed holds stale text; it is reassigned at the top of the next pass.
        std::swap(sPreviousTrimmed, sTrimmed);
        if (eAction == eNumberingAction::Leave) {
            if (!bNumbered)
                continue;
            // In a numbered procedure a Leave line loses its number or the blank prefix adding
            // would have given it.
            sNew.assign(svRemoveLineNumber(sRaw, bContinuation));
        } else if (eAction == eNumberingAction::Shift) {
            // A Shift line of a numbered procedure already has its prefix from an earlier run.
            if (bNumbered)
                continue;
            sNew.assign(kShiftPrefix).append(sRaw);
            bShifted = true;
        } else {
            // The counter wraps to the increment once it passes 65535.
            if (m_lLineNumber > kMaxLineNumber)
                m_lLineNumber = lIncrement();
            m_lLineNumber = lFreeLineNumber(m_lLineNumber, lIncrement(), objScan.objTargets);
            std::string_view sText = sRaw;
            // Renumbering an already numbered line: the old prefix goes first. A line that turns
            // out to be a comment is shifted, not numbered.
            if (bNumbered && bLineHasNumberPrefix(sRaw)) {
                sText = svRemoveNumberPrefix(sRaw);
                if (code::bIsCommentLine(std::string(sText))) {
                    bShifted = true;
                    if (!bReplaceLine(objCodeModule, lLine, std::string(kShiftPrefix).append(sText)))
                        return false;
                    continue;
                }
            }
            sLastNumbered.assign(code::svTrim(sText));
            // Example: counter 20 and "x = 1" give "20    x = 1"; the counter moves to 30.
            sNew.assign(sGetLineNumberPrefix(m_lLineNumber)).append(sText);
            bNumberedLine = true;
            m_lLineNumber += lIncrement();
        }
        // Unchanged lines are not written, so running twice rewrites nothing the second time.
        if (sNew != sRaw && !bReplaceLine(objCodeModule, lLine, sNew))
            return false;
    }
    // A procedure without numberable lines keeps no blank prefixes.
    if (bAdding && bShifted && !bNumberedLine) {
        // The removal pass may reset the counter, so it is saved and restored to keep numbering
        // across procedures.
        const long lLineNumber = m_lLineNumber;
        // Forced removal takes back the six-blank prefixes from a procedure that got no number.
        const bool bResult = bNumberBody(eOperationRemoveLineNumbers, eOperationScope, objCodeModule, objBounds, true);
        m_lLineNumber = lLineNumber;
        return bResult;
    }
    return true;
}

bool LineNumberingOperation::bNumberBodyVersion2(long eOperation, host::CodeModule& objCodeModule,
                                                 const ProcedureBounds& objBounds)
{
    const bool bAdding = eOperation == eOperationAddLineNumbers;
    const long lFirstLine = objBounds.lDeclarationLastLine + 1;
    const BodyScan objScan = objScanBody(BodyLines(objCodeModule, lFirstLine, objBounds.lEndLine - 1), lFirstLine,
                                         objBounds.lEndLine - 1);
    // Style 2 numbers from 1 in each procedure and never touches m_lLineNumber.
    long lNumber = 1;
    std::string sPreviousRaw;
    std::string sLastNumbered;
    std::string sLastStripped;
    for (long lLine = objBounds.lDeclarationLastLine + 1; lLine < objBounds.lEndLine; ++lLine) {
        std::string sRaw;
        // sRaw is declared inside the loop, so a failed read leaves it empty.
        bTryReadLine(objCodeModule, lLine, sRaw);
        const std::string sTrimmed = code::sTrim(sRaw);
        // The walk stops early at a line that ends the procedure.
        if (code::bIsProcedureEnd(sTrimmed))
            break;
        // Continuation here is tested on the raw previous line, not the trimmed one used in style
        // 1.
        const bool bContinuation = code::bEndsWithContinuation(sPreviousRaw);
        sPreviousRaw = sRaw;
        if (bIsJumpLabel(sRaw, bContinuation, objScan.objTargets)) {
            // Removal strips the line after a continued label as it strips the line after any
            // numbered line; adding leaves that line's own blanks.
            if (!bAdding)
                sLastStripped = sTrimmed;
            continue;
        }

        // Digits on a continuation line are the statement's own, and only blanks are stripped there.
        std::string sText = sRaw;
        const bool bSevenBlanks = bStartsWithBlanks(sRaw, kPrefixWidthVersion2);
        const bool bComment = bStartsWith(sTrimmed, "'");
        const bool bAfterStrippedContinued = bEndsWith(sLastStripped, " _");
        // Example: "3      x = 1" becomes "x = 1". After a stripped line ending in " _", its
        // continuation loses seven blanks instead of digits.
        if (bAfterStrippedContinued ? bSevenBlanks : (!bContinuation && bStartsWithDigitOneToNine(sRaw))) {
            // The min keeps a line shorter than seven characters in range; it becomes empty.
            sText = sRaw.substr(std::min(kPrefixWidthVersion2, sRaw.size()));
            sLastStripped = code::sTrim(sText);
        } else if (!bAdding && bSevenBlanks &&
                   (bComment || (bStartsWith(sLastStripped, "Select Case") && bStartsWith(sTrimmed, "Case")))) {
            // Removal also strips the seven blanks adding gave to comments and to a Case after a
            // stripped Select Case.
            sText = sRaw.substr(kPrefixWidthVersion2);
        }

        std::string sNew = sText;
        if (bAdding) {
            eNumberingAction eAction = eNumberingAction::Number;
            if (bContinuation || bComment)
                eAction = eNumberingAction::Shift;
            else if (sTrimmed.empty() || bStartsWith(sTrimmed, "#") ||
                     (bEndsWith(sTrimmed, ":") && !bStartsWith(sTrimmed, "Case")))
                eAction = eNumberingAction::Leave;
            else if (bStartsWith(sLastNumbered, "Select Case") && bStartsWith(sTrimmed, "Case"))
                eAction = sLastNumbered != sLastStripped ? eNumberingAction::Shift : eNumberingAction::Leave;
            if (eAction == eNumberingAction::Shift) {
                // A continuation or comment is shifted by seven blanks after its old prefix is
                // gone.
                sNew = std::string(kShiftPrefixVersion2) + sText;
            } else if (eAction == eNumberingAction::Number) {
                sLastNumbered = code::sTrim(sText);
                lNumber = lFreeLineNumber(lNumber, 1, objScan.objTargets);
                // Example: lNumber 3 and "x = 1" give "3      x = 1"; the next numbered line gets
                // 4.
                sNew = sGetLineNumberPrefixVersion2(lNumber++) + sText;
            }
        }
        // Only changed lines are written, and only "out of memory" stops the procedure.
        if (sNew != sRaw && !bReplaceLine(objCodeModule, lLine, sNew))
            return false;
    }
    return true;
}

}  // namespace vantix::operations
