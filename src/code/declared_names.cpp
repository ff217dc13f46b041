#include "code/declared_names.h"

#include <array>

#include "code/line_rules.h"
#include "platform/text_case.h"

namespace vantix::code {

namespace {

constexpr std::array<std::string_view, 3> kScopeWords = {"Private", "Public", "Global"};
// Words after a scope keyword that begin something other than a variable list.
constexpr std::array<std::string_view, 9> kNotVariables = {"Sub",     "Function", "Property", "Event", "Static",
                                                           "Declare", "Enum",     "Type",     "Friend"};
constexpr std::array<std::string_view, 3> kProcedureWords = {"Sub", "Function", "Event"};

bool bIs(std::string_view sWord, std::string_view sKeyword) { return platform::bEqualsIgnoreCase1252(sWord, sKeyword); }

template <std::size_t N>
bool bIsOneOf(std::string_view sWord, const std::array<std::string_view, N>& colKeywords) {
    for (std::string_view sKeyword : colKeywords) {
        if (bIs(sWord, sKeyword)) return true;
    }
    return false;
}

bool bIsDigits(std::string_view sWord) {
    if (sWord.empty()) return false;
    for (char c : sWord) {
        if (!platform::bIsDigit(c)) return false;
    }
    return true;
}

void AddList(std::string_view sList, eDeclaredKind eKind, bool bPrivate, std::vector<DeclaredName>& r_colNames) {
    for (std::string_view sPiece : SplitList(sList)) {
        sPiece = svTrim(sPiece);
        while (!sPiece.empty() && bIsBlank(sPiece.front())) sPiece.remove_prefix(1);
        if (eKind == eDeclaredKind::Variable && bIs(svFirstWord(sPiece), "WithEvents"))
            sPiece = svAfterFirstWord(sPiece);
        const std::string_view sName = svLeadingName(sPiece);
        if (!sName.empty()) r_colNames.push_back({eKind, std::string(sName), bPrivate});
    }
}

void AddOne(std::string_view sText, eDeclaredKind eKind, bool bPrivate, std::vector<DeclaredName>& r_colNames) {
    const std::string_view sName = svLeadingName(svFirstWord(sText));
    if (!sName.empty()) r_colNames.push_back({eKind, std::string(sName), bPrivate});
}

void AddDeclare(std::string_view sText, bool bPrivate, std::vector<DeclaredName>& r_colNames) {
    if (bIs(svFirstWord(sText), "PtrSafe")) sText = svAfterFirstWord(sText);
    const std::string_view sKind = svFirstWord(sText);
    if (bIs(sKind, "Sub") || bIs(sKind, "Function"))
        AddOne(svAfterFirstWord(sText), eDeclaredKind::Declare, bPrivate, r_colNames);
}

void AddModuleLevel(std::string_view sText, std::vector<DeclaredName>& r_colNames) {
    std::string_view sWord = svFirstWord(sText);
    const bool bScope = bIsOneOf(sWord, kScopeWords);
    const bool bPrivateScope = bIs(sWord, "Private");
    std::string_view sRest = svAfterFirstWord(sText);
    if (bScope) {
        sWord = svFirstWord(sRest);
        sRest = svAfterFirstWord(sRest);
    }
    if (bIs(sWord, "Const"))
        AddList(sRest, eDeclaredKind::Constant, !bScope || bPrivateScope, r_colNames);
    else if (bIs(sWord, "Declare"))
        AddDeclare(sRest, bPrivateScope, r_colNames);
    else if (bIs(sWord, "Enum"))
        AddOne(sRest, eDeclaredKind::Enum, bPrivateScope, r_colNames);
    else if (bIs(sWord, "Type"))
        AddOne(sRest, eDeclaredKind::Type, bPrivateScope, r_colNames);
    else if (bIs(sWord, "Dim") && !bScope)
        AddList(sRest, eDeclaredKind::Variable, true, r_colNames);
    else if (bScope && !bIsOneOf(sWord, kNotVariables))
        AddList(svAfterFirstWord(sText), eDeclaredKind::Variable, bPrivateScope, r_colNames);
}

}  // namespace

std::string_view svLeadingName(std::string_view sText) {
    if (sText.empty() || !platform::bIsLetter1252(sText.front())) return {};
    std::size_t lEnd = 1;
    while (lEnd < sText.size() &&
           (platform::bIsLetter1252(sText[lEnd]) || platform::bIsDigit(sText[lEnd]) || sText[lEnd] == '_'))
        ++lEnd;
    return sText.substr(0, lEnd);
}

std::vector<DeclaredName> colGetDeclaredNames(std::string_view sStatement, bool bModuleLevel) {
    std::vector<DeclaredName> colNames;
    if (bModuleLevel) {
        AddModuleLevel(sStatement, colNames);
        return colNames;
    }
    // A line number before the statement is a label, not part of it.
    if (bIsDigits(svFirstWord(sStatement))) sStatement = svAfterFirstWord(sStatement);
    const std::string_view sWord = svFirstWord(sStatement);
    if (bIs(sWord, "Dim") || bIs(sWord, "Static"))
        AddList(svAfterFirstWord(sStatement), eDeclaredKind::Variable, true, colNames);
    else if (bIs(sWord, "Const"))
        AddList(svAfterFirstWord(sStatement), eDeclaredKind::Constant, true, colNames);
    return colNames;
}

bool bIsProcedureHeader(std::string_view sStatement) {
    std::string_view sWord = svFirstWord(sStatement);
    if (bIsOneOf(sWord, kScopeWords) || bIs(sWord, "Friend")) {
        sStatement = svAfterFirstWord(sStatement);
        sWord = svFirstWord(sStatement);
    }
    if (bIs(sWord, "Static")) {
        sStatement = svAfterFirstWord(sStatement);
        sWord = svFirstWord(sStatement);
    }
    if (bIs(sWord, "Declare")) return true;
    if (bIsOneOf(sWord, kProcedureWords)) return !svLeadingName(svAfterFirstWord(sStatement)).empty();
    if (!bIs(sWord, "Property")) return false;
    const std::string_view sKind = svFirstWord(svAfterFirstWord(sStatement));
    return bIs(sKind, "Get") || bIs(sKind, "Let") || bIs(sKind, "Set");
}

std::vector<std::pair<std::size_t, std::size_t>> colGetStatementSpans(std::string_view sCode, bool& r_bCommentFollows) {
    std::vector<std::pair<std::size_t, std::size_t>> colSpans;
    r_bCommentFollows = false;
    std::size_t lStart = 0;
    bool bInString = false;
    bool bStatementStart = true;
    for (std::size_t lPos = 0; lPos < sCode.size(); ++lPos) {
        const char c = sCode[lPos];
        if (bStatementStart && !bIsBlank(c)) {
            bStatementStart = false;
            const std::string_view sRest = sCode.substr(lPos);
            if (platform::bStartsWithIgnoreCase1252(sRest, "Rem") && (sRest.size() == 3 || bIsBlank(sRest[3]))) {
                colSpans.emplace_back(lStart, lPos);
                r_bCommentFollows = true;
                return colSpans;
            }
        }
        if (c == '"') {
            bInString = !bInString;
        } else if (bInString) {
            continue;
        } else if (c == '\'') {
            colSpans.emplace_back(lStart, lPos);
            r_bCommentFollows = true;
            return colSpans;
        } else if (c == ':' && (lPos + 1 >= sCode.size() || sCode[lPos + 1] != '=')) {
            colSpans.emplace_back(lStart, lPos);
            lStart = lPos + 1;
            bStatementStart = true;
        }
    }
    colSpans.emplace_back(lStart, sCode.size());
    return colSpans;
}

}  // namespace vantix::code
