#include "operations/procedure_callers_calls.h"

#include <algorithm>

#include "code/code_location.h"
#include "code/declared_names.h"
#include "code/expression_types.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

constexpr std::size_t npos = std::string::npos;

// Declaration statements, where only the code after a ":" can call anything.
bool bIsDeclarationStatement(const std::string& sLine) {
    const std::string_view sWord = code::svFirstWord(sLine);
    return platform::bEqualsIgnoreCase1252(sWord, "Dim") || platform::bEqualsIgnoreCase1252(sWord, "Static") ||
           platform::bEqualsIgnoreCase1252(sWord, "Const");
}

// The statement the occurrence belongs to, trimmed, with where the line's own part starts in it.
struct Statement {
    std::string sText;
    std::string sUpper;
    long lPrefix = 0;  // length of the continued lines before the line's part
    long lOffset = 0;  // index in the raw line where the line's part starts
    // The index in the statement of a 1-based column of the raw line.
    long lIndexOf(long lColumn) const { return std::max(0L, lPrefix + lColumn - 1 - lOffset); }
};

// Narrows the statement to the one of its ":"-separated statements that holds the occurrence, so
// that "Case 1: F = 1" is read as the assignment "F = 1".
void NarrowToOwnStatement(const CallerLine& objLine, Statement& r_objStatement) {
    const long lIndex = r_objStatement.lIndexOf(objLine.lMatchColumn);
    bool bComment = false;
    const auto colSpans = code::colGetStatementSpans(r_objStatement.sText, bComment);
    if (colSpans.size() < 2) return;
    for (const auto& [lBegin, lEnd] : colSpans) {
        if (lIndex < static_cast<long>(lBegin) || lIndex >= static_cast<long>(lEnd)) continue;
        const std::string sPiece = r_objStatement.sText.substr(lBegin, lEnd - lBegin);
        const std::size_t lLeading = std::min(sPiece.find_first_not_of(' '), sPiece.size());
        r_objStatement.sText = std::string(platform::Trim(sPiece));
        r_objStatement.lPrefix -= static_cast<long>(lBegin + lLeading);
        return;
    }
}

bool bGetStatement(const CallerLine& objLine, Statement& r_objStatement) {
    const std::string& sLine = objLine.sLine;
    const std::size_t lLeading = std::min(sLine.find_first_not_of(' '), sLine.size());
    if (!bIsDeclarationStatement(sLine)) {
        const std::string sPreceding = code::sGetPrecedingContinuedLines(objLine.objModule, objLine.lLine);
        r_objStatement.sText = std::string(platform::Trim(sPreceding + std::string(platform::Trim(sLine))));
        r_objStatement.lPrefix = static_cast<long>(sPreceding.size());
        r_objStatement.lOffset = static_cast<long>(lLeading);
        NarrowToOwnStatement(objLine, r_objStatement);
    } else {
        // Only a statement after a colon can call anything on a Dim line.
        const std::size_t lColon = sLine.find(':');
        if (lColon == npos || static_cast<long>(lColon) + 1 >= objLine.lMatchColumn) return false;
        const std::string sRest = sLine.substr(lColon + 1);
        r_objStatement.sText = std::string(platform::Trim(sRest));
        r_objStatement.lOffset = static_cast<long>(lColon + 1 + std::min(sRest.find_first_not_of(' '), sRest.size()));
    }
    r_objStatement.sUpper = platform::sUpperCase1252(r_objStatement.sText);
    return true;
}

bool bIsNamedArgument(const std::string& sUpperTrimmed, const std::string& sUpperName) {
    const std::size_t lFirst = sUpperTrimmed.find(sUpperName);
    if (lFirst == npos || sUpperTrimmed.find(sUpperName, lFirst + 1) != npos) return false;
    return platform::TrimLeft(sUpperTrimmed.substr(lFirst + sUpperName.size())).starts_with(":=");
}

bool bInDeclaration(const CallerLine& objLine) {
    long lFirst = 0, lLast = 0;
    code::GetProcedureDeclarationLines(objLine.objModule, objLine.sProcName, objLine.eProcKind, lFirst, lLast);
    return lFirst > 0 && objLine.lLine >= lFirst && objLine.lLine <= lLast;
}

// A procedure header (also a second header of the same procedure in another #If branch) declares,
// it never calls; only a statement after its ":" on a one-line procedure can.
bool bInProcedureHeader(const Statement& objStatement, const CallerLine& objLine) {
    if (!code::bIsProcedureHeader(objStatement.sText)) return false;
    bool bComment = false;
    const auto colSpans = code::colGetStatementSpans(objStatement.sText, bComment);
    return objStatement.lIndexOf(objLine.lMatchColumn) < static_cast<long>(colSpans.front().second);
}

// A parameter or local of the name, or a module-level variable of another module, hides the
// target from an occurrence that is not reached through an object.
bool bIsHidden(const CallerLine& objLine) {
    const bool bAfterDot =
        objLine.lMatchColumn >= 2 && objLine.sLine[static_cast<std::size_t>(objLine.lMatchColumn - 2)] == '.';
    if (bAfterDot) return false;
    return objLine.bNameDeclaredInProcedure || (!objLine.bOwnComponent && objLine.bNameDeclaredInModule);
}

// Inside a Function or Property Get its name without an argument list is the return value
// ("Set F = New Collection: F.Add x", "If F Is Nothing"), not a call of itself.
bool bIsOwnReturnValue(const CallersTarget& objTarget, const CallerLine& objLine) {
    if (!objTarget.bHasReturnValue || !objLine.bOwnComponent || objLine.eProcKind != objTarget.eKind ||
        !platform::bEqualsIgnoreCase1252(objLine.sProcName, objTarget.sName))
        return false;
    if (objLine.lMatchColumn >= 2 && objLine.sLine[static_cast<std::size_t>(objLine.lMatchColumn - 2)] == '.')
        return false;
    std::size_t lAfter = static_cast<std::size_t>(objLine.lMatchColumn - 1) + objTarget.sName.size();
    while (lAfter < objLine.sLine.size() && code::bIsBlank(objLine.sLine[lAfter])) ++lAfter;
    return lAfter >= objLine.sLine.size() || objLine.sLine[lAfter] != '(';
}

bool bIsObjectKind(int iKind) {
    return iKind == code::eTypeKindNotFound || iKind == code::eTypeKindObject || iKind == code::eTypeKindCollection ||
           iKind == code::eTypeKindControl;
}

// Whether the expression ending sTextBeforeDot can stand for an object of the compared class.
bool bResolveQualifier(const code::TypeContext& objTypes, const CallersTarget& objTarget, const CallerLine& objLine,
                       const std::string& sTextBeforeDot, const std::string& sComparedClass) {
    // The dot lets a leading member access take its object from the enclosing With block.
    const std::string sExpression = code::sGetFullExpression(objLine.objModule, sTextBeforeDot + ".", objLine.lLine,
                                                             objLine.sProcName, objLine.eProcKind);
    if (sExpression.empty()) return true;
    code::ExpressionType objType;
    if (code::bGetExpressionType(objTypes, objLine.objProject, objLine.objComponent, objLine.sProcName,
                                 objLine.eProcKind, sExpression, "", objType)) {
        if (!bIsObjectKind(objType.iKind)) return false;
        const bool bLibrary = !objType.sLibraryName.empty();
        const bool bClass = !objType.sTypeName.empty();
        if (bLibrary && bClass && objType.sTypeName != "Form")
            return platform::bEqualsIgnoreCase1252(objType.sLibraryName, objTarget.sProjectName) &&
                   platform::bEqualsIgnoreCase1252(objType.sTypeName, sComparedClass);
        if (bLibrary || bClass) return true;
        return !code::objGetReference(objLine.objProject, sExpression);
    }
    const auto objComponent = code::objGetComponent(objLine.objProject, sExpression);
    if (objComponent) {
        const bool bModule = code::GuardedRead([&] { return objComponent->Type() == host::vbext_ct_StdModule; }, false);
        return !bModule || platform::bEqualsIgnoreCase1252(sExpression, objTarget.sProjectName);
    }
    if (code::objGetProject(objTypes.code, sExpression) || code::objGetReference(objLine.objProject, sExpression))
        return false;
    return true;
}

// Qualified occurrences only: the first, scanning from the match towards the line's start, whose
// object passes the qualifier resolution. 0 when none does.
long lGetQualifiedColumn(const code::TypeContext& objTypes, const CallersTarget& objTarget, const CallerLine& objLine,
                         const std::string& sUpperLine, const std::string& sDotName) {
    const std::string sPreceding = code::sGetPrecedingContinuedLines(objLine.objModule, objLine.lLine);
    const long lMatchEnd = objLine.lMatchColumn - 1 + static_cast<long>(objTarget.sName.size());
    const long lLastStart = lMatchEnd - static_cast<long>(sDotName.size());
    if (lLastStart < 0) return 0;
    for (std::size_t lDot = sUpperLine.rfind(sDotName, static_cast<std::size_t>(lLastStart)); lDot != npos;
         lDot = lDot == 0 ? npos : sUpperLine.rfind(sDotName, lDot - 1)) {
        const std::size_t lAfter = lDot + sDotName.size();
        const std::string sAfter = lAfter < objLine.sLine.size() ? objLine.sLine.substr(lAfter, 1) : std::string();
        if (!code::bIsWordDelimiter(sAfter)) continue;
        if (bResolveQualifier(objTypes, objTarget, objLine, sPreceding + objLine.sLine.substr(0, lDot),
                              objTarget.sComponentName))
            return static_cast<long>(lDot) + 2;
    }
    return 0;
}

// The column of the occurrence for a target without qualifier, 0 when it is not the target.
long lGetUnqualifiedColumn(const code::TypeContext& objTypes, const CallersTarget& objTarget, const CallerLine& objLine,
                           const std::string& sUpperLine, const std::string& sDotName) {
    const std::size_t lDot = sUpperLine.rfind(sDotName);
    if (lDot == npos) return objLine.bOwnComponent || !objLine.bHasLocalProcedure ? objLine.lMatchColumn : 0;
    const std::string sExpression = code::sGetFullExpression(objLine.objModule, objLine.sLine.substr(0, lDot + 1),
                                                             objLine.lLine, objLine.sProcName, objLine.eProcKind);
    if (platform::bEqualsIgnoreCase1252(sExpression, objTarget.sComponentName) ||
        platform::bEqualsIgnoreCase1252(sExpression, objTarget.sProjectName) ||
        (objLine.bOwnComponent && platform::bEqualsIgnoreCase1252(sExpression, "Me")))
        return objLine.lMatchColumn;
    const std::string sPreceding = code::sGetPrecedingContinuedLines(objLine.objModule, objLine.lLine);
    return bResolveQualifier(objTypes, objTarget, objLine, sPreceding + objLine.sLine.substr(0, lDot),
                             objTarget.sComponentName)
               ? objLine.lMatchColumn
               : 0;
}

// An assignment to the name is a call only when the name is also read on the right side.
bool bPassesAssignmentFilter(const CallersTarget& objTarget, const CallerLine& objLine, const Statement& objStatement,
                             const std::string& sUpperName) {
    const std::string& sUpper = objStatement.sUpper;
    if (sUpper.find("THEN " + sUpperName + " = ") != npos) return false;
    const std::size_t lEquals = sUpper.find('=');
    if (lEquals == npos) return true;
    const std::string sLeft(platform::Trim(sUpper.substr(0, lEquals)));
    if (sLeft != sUpperName && sLeft != "SET " + sUpperName && sLeft != "LET " + sUpperName) return true;
    const bool bQualified = !objTarget.sQualifier.empty() && !objLine.bOwnComponent;
    const std::string sRead = (bQualified ? "." : " ") + sUpperName;
    const bool bInTarget = objLine.bOwnComponent && platform::bEqualsIgnoreCase1252(objLine.sProcName, objTarget.sName);
    const std::string sRight = sUpper.substr(lEquals + 1);
    for (std::size_t lPos = sRight.find(sRead); lPos != npos; lPos = sRight.find(sRead, lPos + 1)) {
        const std::size_t lAfter = lPos + sRead.size();
        // Right after the "=" of its own assignment the name is the return value, unless it takes
        // arguments: "F = F(n - 1) * n" calls itself.
        if (bInTarget && lPos == 0 && sRight.compare(lAfter, 1, "(") != 0) continue;
        if (lAfter < sRight.size() && platform::bIsIdentifierCharacter1252(sRight[lAfter])) continue;
        return true;
    }
    return false;
}

bool bHoldsBlank(const std::string& sText) { return sText.find(' ') != npos; }

bool bPassesKindTest(const CallersTarget& objTarget, const CallerLine& objLine, const Statement& objStatement,
                     const std::string& sUpperName, long lReportedColumn) {
    const std::string& sUpper = objStatement.sUpper;
    const std::string sDotAssign = "." + sUpperName + " = ";
    const long lFrom = lReportedColumn > 0 ? std::max(0L, objStatement.lIndexOf(lReportedColumn) - 1) : 0;
    switch (objTarget.eKind) {
    case host::vbext_pk_Get: {
        const std::size_t lPos = sUpper.find(sDotAssign, static_cast<std::size_t>(lFrom));
        if (lPos == npos) return true;
        std::string sBefore = objStatement.sText.substr(0, lPos);
        if (code::bStartsWithKeyword(sBefore, "Set")) sBefore = std::string(code::svAfterFirstWord(sBefore));
        return bHoldsBlank(sBefore);
    }
    case host::vbext_pk_Let: {
        if (objLine.bOwnComponent)
            return sUpper.starts_with(sUpperName + " = ") || sUpper.starts_with("ME" + sDotAssign);
        const std::size_t lPos = sUpper.find(sDotAssign);
        if (lPos == npos || bHoldsBlank(objStatement.sText.substr(0, lPos))) return false;
        return lReportedColumn <= 0 || static_cast<long>(lPos) + 1 >= objStatement.lIndexOf(lReportedColumn);
    }
    case host::vbext_pk_Set:
        return sUpper.starts_with("SET ") &&
               sUpper.find(objLine.bOwnComponent ? sUpperName + " = " : sDotAssign) != npos;
    case host::vbext_pk_Proc: break;
    }
    return true;
}

}  // namespace

long lGetCallColumn(const code::TypeContext& objTypes, const CallersTarget& objTarget, const CallerLine& objLine) {
    Statement objStatement;
    if (!bGetStatement(objLine, objStatement)) return 0;
    const std::string& sLine = objLine.sLine;
    if (objLine.sProcName.empty() || code::bIsCommentLine(sLine)) return 0;
    const auto lQuotes = std::count(
        sLine.begin(), sLine.begin() + std::min<long>(objLine.lMatchColumn - 1, static_cast<long>(sLine.size())), '"');
    if (lQuotes % 2 != 0) return 0;
    const std::string sUpperName = platform::sUpperCase1252(objTarget.sName);
    const std::string sUpperLine = platform::sUpperCase1252(sLine);
    if (bIsNamedArgument(std::string(platform::Trim(sUpperLine)), sUpperName) || bInDeclaration(objLine) ||
        bInProcedureHeader(objStatement, objLine) || bIsHidden(objLine) || bIsOwnReturnValue(objTarget, objLine))
        return 0;

    const std::string sDotName = "." + sUpperName;
    long lColumn = 0;
    long lReportedColumn = 0;
    if (!objTarget.sQualifier.empty()) {
        if (sUpperLine.find(sDotName) != npos || !objLine.bOwnComponent) {
            lColumn = lGetQualifiedColumn(objTypes, objTarget, objLine, sUpperLine, sDotName);
            lReportedColumn = lColumn;
        } else {
            lColumn = objLine.lMatchColumn;
        }
    } else {
        lColumn = lGetUnqualifiedColumn(objTypes, objTarget, objLine, sUpperLine, sDotName);
    }
    if (lColumn == 0) return 0;

    const bool bProperty = objTarget.eKind == host::vbext_pk_Let || objTarget.eKind == host::vbext_pk_Set;
    const bool bInPropertyGet = objLine.bOwnComponent && objLine.eProcKind == host::vbext_pk_Get &&
                                platform::bEqualsIgnoreCase1252(objLine.sProcName, objTarget.sName);
    if ((!bProperty || bInPropertyGet) && !bPassesAssignmentFilter(objTarget, objLine, objStatement, sUpperName))
        return 0;
    if (!bPassesKindTest(objTarget, objLine, objStatement, sUpperName, lReportedColumn)) return 0;
    return lColumn;
}

}  // namespace vantix::operations
