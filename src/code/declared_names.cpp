/*
 * Reads the names one statement declares by peeling leading keywords one word at a time.
 * colGetDeclaredNames sends module-level text to AddModuleLevel, which drops an optional scope
 * word and routes Const, Declare, Enum, Type, Dim or a bare scoped variable list to AddList,
 * AddOne or AddDeclare. Procedure-level text skips a numeric label and handles only Dim, Static
 * and Const. svLeadingName stops a name at the first character that is not a letter, digit or "_",
 * so type characters, dimensions and "As" clauses fall away. colGetStatementSpans cuts a line into
 * such statements for the caller.
 */
#include "code/declared_names.h"

#include <array>

#include "code/line_rules.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::code {

namespace {

// "Global" counts as a scope word but, unlike "Private", never makes a name private.
constexpr std::array<std::string_view, 3> kScopeWords = {"Private", "Public", "Global"};
// Words after a scope keyword that begin something other than a variable list.
constexpr std::array<std::string_view, 9> kNotVariables = {"Sub",     "Function", "Property", "Event", "Static",
                                                           "Declare", "Enum",     "Type",     "Friend"};
// "Property" is left out because it needs a following Get, Let or Set, which bIsProcedureHeader
// checks on its own.
constexpr std::array<std::string_view, 3> kProcedureWords = {"Sub", "Function", "Event"};

// Case-insensitive under code page 1252, so un-recased text such as "private dim" still matches.
bool bIs(std::string_view word, std::string_view keyword) { return platform::bEqualsIgnoreCase1252(word, keyword); }

template <std::size_t N>
bool bIsOneOf(std::string_view word, const std::array<std::string_view, N>& keywords) {
    for (std::string_view keyword : keywords) {
        if (bIs(word, keyword)) return true;
    }
    return false;
}

// An empty word is not digits, so a statement with no first word is never taken as a labelled one.
bool bIsDigits(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word) {
        if (!platform::bIsDigit(c)) return false;
    }
    return true;
}

// Each list piece yields at most one name. "Private a As Long, WithEvents b As X" gives a and b,
// and a piece that does not start with a letter adds nothing.
void AddList(std::string_view list, eDeclaredKind eKind, bool bPrivate, std::vector<DeclaredName>& names) {
    for (std::string_view piece : SplitList(list)) {
        piece = platform::Trim(piece);
        while (!piece.empty() && bIsBlank(piece.front())) piece.remove_prefix(1);
        // WithEvents is skipped only for variables, because only a variable declaration can carry
        // it.
        if (eKind == eDeclaredKind::Variable && bIs(svFirstWord(piece), "WithEvents")) piece = svAfterFirstWord(piece);
        const std::string_view sName = svLeadingName(piece);
        if (!sName.empty()) names.push_back({eKind, std::string(sName), bPrivate});
    }
}

void AddOne(std::string_view sText, eDeclaredKind eKind, bool bPrivate, std::vector<DeclaredName>& names) {
    const std::string_view sName = svLeadingName(svFirstWord(sText));
    if (!sName.empty()) names.push_back({eKind, std::string(sName), bPrivate});
}

// PtrSafe is optional, and only Sub and Function forms declare a name. "PtrSafe Function GetTick
// Lib ..." gives GetTick.
void AddDeclare(std::string_view sText, bool bPrivate, std::vector<DeclaredName>& names) {
    if (bIs(svFirstWord(sText), "PtrSafe")) sText = svAfterFirstWord(sText);
    const std::string_view kind = svFirstWord(sText);
    if (bIs(kind, "Sub") || bIs(kind, "Function"))
        AddOne(svAfterFirstWord(sText), eDeclaredKind::Declare, bPrivate, names);
}

void AddModuleLevel(std::string_view sText, std::vector<DeclaredName>& names) {
    std::string_view word = svFirstWord(sText);
    const bool scope = bIsOneOf(word, kScopeWords);
    const bool privateScope = bIs(word, "Private");
    std::string_view rest = svAfterFirstWord(sText);
    if (scope) {
        word = svFirstWord(rest);
        rest = svAfterFirstWord(rest);
    }
    // A Const without a scope word is private. Declare, Enum and Type without one are not. Dim
    // counts only when no scope word precedes it. In the last case the word after the scope is
    // itself the first variable, so the list restarts right after the scope word: "Public x As
    // Long" lists "x As Long".
    if (bIs(word, "Const"))
        AddList(rest, eDeclaredKind::Constant, !scope || privateScope, names);
    else if (bIs(word, "Declare"))
        AddDeclare(rest, privateScope, names);
    else if (bIs(word, "Enum"))
        AddOne(rest, eDeclaredKind::Enum, privateScope, names);
    else if (bIs(word, "Type"))
        AddOne(rest, eDeclaredKind::Type, privateScope, names);
    else if (bIs(word, "Dim") && !scope)
        AddList(rest, eDeclaredKind::Variable, true, names);
    else if (scope && !bIsOneOf(word, kNotVariables))
        AddList(svAfterFirstWord(sText), eDeclaredKind::Variable, privateScope, names);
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

std::vector<DeclaredName> colGetDeclaredNames(std::string_view statement, bool moduleLevel) {
    std::vector<DeclaredName> names;
    if (moduleLevel) {
        AddModuleLevel(statement, names);
        return names;
    }
    // A line number before the statement is a label, not part of it.
    if (bIsDigits(svFirstWord(statement))) statement = svAfterFirstWord(statement);
    const std::string_view word = svFirstWord(statement);
    if (bIs(word, "Dim") || bIs(word, "Static"))
        AddList(svAfterFirstWord(statement), eDeclaredKind::Variable, true, names);
    else if (bIs(word, "Const"))
        AddList(svAfterFirstWord(statement), eDeclaredKind::Constant, true, names);
    return names;
}

bool bIsProcedureHeader(std::string_view statement) {
    std::string_view word = svFirstWord(statement);
    // At most one scope or Friend word and then one Static are peeled, so "Private Static Function
    // F()" reaches "Function".
    if (bIsOneOf(word, kScopeWords) || bIs(word, "Friend")) {
        statement = svAfterFirstWord(statement);
        word = svFirstWord(statement);
    }
    if (bIs(word, "Static")) {
        statement = svAfterFirstWord(statement);
        word = svFirstWord(statement);
    }
    // Declare is accepted without checking what follows it.
    if (bIs(word, "Declare")) return true;
    // Sub, Function and Event need a name after them to count as a header.
    if (bIsOneOf(word, kProcedureWords)) return !svLeadingName(svAfterFirstWord(statement)).empty();
    if (!bIs(word, "Property")) return false;
    const std::string_view kind = svFirstWord(svAfterFirstWord(statement));
    return bIs(kind, "Get") || bIs(kind, "Let") || bIs(kind, "Set");
}

// Example: `a = 1: b = "x:y" ' c` gives spans [0,5) and [6,17) and sets commentFollows. The ":"
// inside the string is ignored, and the last span ends at the comment mark, keeping its blank.
std::vector<std::pair<std::size_t, std::size_t>> colGetStatementSpans(std::string_view code, bool& commentFollows) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    commentFollows = false;
    std::size_t start = 0;
    bool inString = false;
    bool statementStart = true;
    for (std::size_t lPos = 0; lPos < code.size(); ++lPos) {
        const char c = code[lPos];
        if (statementStart && !bIsBlank(c)) {
            statementStart = false;
            const std::string_view rest = code.substr(lPos);
            // Rem counts only at a statement's start and only as a whole word, so "Remark = 1"
            // stays code.
            if (platform::bStartsWithIgnoreCase1252(rest, "Rem") && (rest.size() == 3 || bIsBlank(rest[3]))) {
                spans.emplace_back(start, lPos);
                commentFollows = true;
                return spans;
            }
        }
        // A doubled quote toggles twice, which leaves the string state unchanged.
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            continue;
        } else if (c == '\'') {
            spans.emplace_back(start, lPos);
            commentFollows = true;
            return spans;
        } else if (c == ':' && (lPos + 1 >= code.size() || code[lPos + 1] != '=')) {
            spans.emplace_back(start, lPos);
            start = lPos + 1;
            statementStart = true;
        }
    }
    // The text after the last ":" always adds a span, so a line ending in ":" gives a final empty
    // span.
    spans.emplace_back(start, code.size());
    return spans;
}

}  // namespace vantix::code
