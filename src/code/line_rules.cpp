/*
 * Text helpers for the editor's code lines. They take first words apart, pass over strings and
 * comments, join continued physical lines into one statement, and find where a procedure's
 * declaration and its End statement lie. Reads from a code module go through sReadLine, which
 * gives empty text for lines out of range or unreadable, so the loops here end on empty text
 * rather than on an error. Procedure bounds combine the editor's start, body and line count with a
 * backward search for End Sub, End Function or End Property. The tab width comes from the user
 * store, with a default when it is missing or out of range.
 */
#include "code/line_rules.h"

#include <array>
#include <cstdint>
#include <optional>

#include "code/code_location.h"
#include "code/declared_names.h"
#include "code/guarded.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "platform/user_store.h"

namespace vantix::code {

namespace {

constexpr char kQuote = '"';
constexpr const char* kContinuation = " _";
constexpr const char* kTabWidthKey = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";
constexpr const char* kTabWidthValue = "TabWidth";
constexpr long kDefaultTabWidth = 4;
// The editor's own range for the tab width; anything else is a damaged value.
constexpr long kMinTabWidth = 1;
constexpr long kMaxTabWidth = 32;

constexpr std::array<std::string_view, 3> kEndTargets = {"Function", "Sub", "Property"};
constexpr std::string_view kTypeCharacters = "$%&!#@";

bool bEndsWith(const std::string& sText, const std::string& suffix) {
    return sText.size() >= suffix.size() && sText.compare(sText.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// lGetExpressionStart upper-cases each character before this test, so only upper-case letters need
// to be listed.
bool bIsExpressionCharacter(unsigned char c) {
    constexpr unsigned char kUpperEnye = 0xD1;
    return c == '.' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == kUpperEnye || c == '_' || c == '$';
}

// A continued line's text without its final underscore; the space before it stays as separator.
std::string sWithoutContinuation(const std::string& trimmed) { return trimmed.substr(0, trimmed.size() - 1); }

long lCountOfLines(host::CodeModule& codeModule) {
    // When the count cannot be read it is 0, and sReadLine then treats every line as out of range.
    return GuardedRead([&] { return codeModule.CountOfLines(); }, 0L);
}

}  // namespace

// Words are split at blanks only: for "  End Sub " this gives "End", and svAfterFirstWord gives
// "Sub ".
std::string_view svFirstWord(std::string_view sText) {
    std::size_t lStart = 0;
    while (lStart < sText.size() && bIsBlank(sText[lStart])) ++lStart;
    std::size_t lEnd = lStart;
    while (lEnd < sText.size() && !bIsBlank(sText[lEnd])) ++lEnd;
    return sText.substr(lStart, lEnd - lStart);
}

std::string_view svAfterFirstWord(std::string_view sText) {
    const std::string_view word = svFirstWord(sText);
    // The rest is placed from the word's own position, so the leading blanks skipped by
    // svFirstWord are counted too.
    std::size_t lPos = static_cast<std::size_t>(word.data() - sText.data()) + word.size();
    while (lPos < sText.size() && bIsBlank(sText[lPos])) ++lPos;
    return sText.substr(lPos);
}

bool bStartsWithKeyword(std::string_view sText, std::string_view keyword) {
    return platform::bEqualsIgnoreCase1252(svFirstWord(sText), keyword);
}

bool bIsProcedureEnd(std::string_view statement) {
    // True only for exactly two words, End followed by Function, Sub or Property in any case: "End
    // Sub" matches, while "End If" and "End Sub x" do not.
    if (!bStartsWithKeyword(statement, "End")) return false;
    const std::string_view rest = svAfterFirstWord(statement);
    const std::string_view target = svFirstWord(rest);
    if (!svFirstWord(svAfterFirstWord(rest)).empty()) return false;
    for (std::string_view sEnd : kEndTargets) {
        if (platform::bEqualsIgnoreCase1252(target, sEnd)) return true;
    }
    return false;
}

std::string_view svWithoutTypeCharacter(std::string_view sName) {
    // Removes at most one trailing type character: "Left$" gives "Left", and "x" stays "x".
    if (!sName.empty() && kTypeCharacters.find(sName.back()) != std::string_view::npos) sName.remove_suffix(1);
    return sName;
}

std::vector<std::string_view> SplitList(std::string_view list) {
    // Splits at commas outside strings and parentheses: «a, f(b, c), "x,y"» gives three pieces
    // with their blanks kept. An empty list still gives one empty piece.
    std::vector<std::string_view> pieces;
    bool inString = false;
    long lDepth = 0;
    std::size_t lStart = 0;
    for (std::size_t lPos = 0; lPos < list.size(); ++lPos) {
        const char c = list[lPos];
        if (c == '"')
            inString = !inString;
        else if (inString)
            continue;
        else if (c == '(')
            ++lDepth;
        else if (c == ')')
            --lDepth;
        else if (c == ',' && lDepth <= 0) {
            // A depth driven below zero by a surplus ")" still splits.
            pieces.push_back(list.substr(lStart, lPos - lStart));
            lStart = lPos + 1;
        }
    }
    pieces.push_back(list.substr(lStart));
    return pieces;
}

std::string sReadLine(host::CodeModule& codeModule, long lLine) {
    // The bounds test keeps the ordinary end of a loop free of exceptions.
    if (lLine < 1 || lLine > lCountOfLines(codeModule)) return {};
    return GuardedRead([&] { return codeModule.Lines(lLine, 1); }, std::string());
}

bool bEndsWithContinuation(const std::string& sText) {
    // Read in place: the review asks this of every line.
    return platform::TrimRight(sText).ends_with(kContinuation);
}

bool bIsCommentLine(const std::string& sText) {
    // Left-trimmed only: "Rem " needs its blank.
    const auto lFirst = sText.find_first_not_of(' ');
    if (lFirst == std::string::npos) return false;
    const std::string_view trimmed = std::string_view(sText).substr(lFirst);
    // After leading spaces the line must start with a quote, or with "Rem" and a blank: "Rem x" is
    // a comment, while "Remark" and a bare "Rem" are not.
    return trimmed.starts_with('\'') ||
           (trimmed.size() > 3 && platform::bStartsWithIgnoreCase1252(trimmed, "Rem") && bIsBlank(trimmed[3]));
}

std::string sRemoveEnclosedText(const std::string& sText, const std::string& sOpening, const std::string& sClosing) {
    // An empty delimiter would match everywhere, so the text is returned unchanged.
    if (sOpening.empty() || sClosing.empty()) return sText;
    std::string result = sText;
    std::size_t lFrom = 0;
    for (;;) {
        const std::size_t opening = result.find(sOpening, lFrom);
        if (opening == std::string::npos) break;
        const std::size_t closing = result.find(sClosing, opening + sOpening.size());
        if (closing == std::string::npos) break;
        // The innermost opening: the last one that ends before the closing delimiter.
        const std::size_t inner = result.rfind(sOpening, closing - sOpening.size());
        // Example with "(" and ")": in "a(b(c)d)e" the first closing is at index 5 and the
        // innermost opening at 3, so "(c)" goes first, then "(bd)", leaving "ae". An opening
        // without a closing stays.
        result.erase(inner, closing + sClosing.size() - inner);
        // Nothing before the first opening can open a segment later.
        lFrom = opening;
    }
    return result;
}

bool bIsInsideComment(const std::string& sText, long lColumn) {
    // Only the first lColumn characters count. Strings are removed first, so in «x = "it's" '
    // note» only the second apostrophe counts.
    if (lColumn <= 0) return false;
    const std::string before = sText.substr(0, static_cast<std::size_t>(lColumn));
    const std::string sQuote(1, kQuote);
    return sRemoveEnclosedText(before, sQuote, sQuote).find('\'') != std::string::npos;
}

long lCountOccurrences(const std::string& sText, const std::string& sSearched) {
    // Matches are counted without overlap: "aa" occurs once in "aaa".
    if (sSearched.empty()) return 0;
    long count = 0;
    for (std::size_t lPos = sText.find(sSearched); lPos != std::string::npos;
         lPos = sText.find(sSearched, lPos + sSearched.size()))
        ++count;
    return count;
}

std::string sRemoveComment(const std::string& sText) {
    // Only the first " '" is tested, and the text is cut there when an even number of quotes comes
    // before it: «x = 1 ' note» gives «x = 1».
    const std::size_t mark = sText.find(" '");
    if (mark == std::string::npos) return sText;
    const std::string before = sText.substr(0, mark);
    if (lCountOccurrences(before, std::string(1, kQuote)) % 2 != 0) return sText;
    return before;
}

std::string sGetLogicalLine(host::CodeModule& codeModule, long lLine, std::string& firstLine, long& lastLine) {
    // Joins lines from lLine on while each trimmed line ends in " _". The underscore is dropped
    // and its space kept, so "x = a + _" and "b" give "x = a + b". firstLine receives the raw
    // first line and lastLine the last line read. An empty line stops the join, and lastLine then
    // points at it.
    std::string result;
    firstLine = sReadLine(codeModule, lLine);
    lastLine = lLine;
    for (long current = lLine;; ++current) {
        const std::string raw = current == lLine ? firstLine : sReadLine(codeModule, current);
        lastLine = current;
        if (raw.empty()) break;
        const std::string trimmed(platform::Trim(raw));
        if (!bEndsWith(trimmed, kContinuation)) {
            result += trimmed;
            break;
        }
        result += sWithoutContinuation(trimmed);
    }
    return result;
}

std::string sGetPrecedingContinuedLines(host::CodeModule& codeModule, long lLine) {
    // Pieces are gathered upward and then joined in reverse, so they come out in source order.
    std::vector<std::string> pieces;
    for (long current = lLine - 1; current >= 1; --current) {
        const std::string trimmed(platform::Trim(sReadLine(codeModule, current)));
        if (trimmed.empty() || !bEndsWith(trimmed, kContinuation)) break;
        pieces.push_back(sWithoutContinuation(trimmed));
    }
    std::string result;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) result += *it;
    return result;
}

std::string sGetLogicalLineEndingAt(host::CodeModule& codeModule, long lLine) {
    return sGetPrecedingContinuedLines(codeModule, lLine) + std::string(platform::Trim(sReadLine(codeModule, lLine)));
}

namespace {

// The last physical line of the statement that starts at firstLine; a continued last line of the
// module does not point past the module.
// A parameter list continued onto an empty line goes on after it: the list cannot end there.
long lLastLineOfStatement(host::CodeModule& codeModule, long firstLine) {
    long lLastLine = firstLine;
    const long count = lCountOfLines(codeModule);
    long depth = 0;
    std::string line = sReadLine(codeModule, lLastLine);
    while (lLastLine < count && bEndsWithContinuation(line)) {
        // The depth counts parentheses left open across the continued lines, so blank lines are
        // skipped only inside an open list.
        depth += lCountOccurrences(line, "(") - lCountOccurrences(line, ")");
        line = sReadLine(codeModule, ++lLastLine);
        while (depth > 0 && lLastLine < count && platform::Trim(line).empty())
            line = sReadLine(codeModule, ++lLastLine);
    }
    return lLastLine;
}

}  // namespace

void GetProcedureDeclarationLines(host::CodeModule& codeModule, const std::string& sProcName,
                                  host::vbext_ProcKind eProcKind, long& firstLine, long& lastLine) {
    firstLine = lGetProcBodyLine(codeModule, sProcName, eProcKind);
    // A declaration that is not found gives 0 for both lines.
    lastLine = firstLine == 0 ? 0 : lLastLineOfStatement(codeModule, firstLine);
}

std::string sGetProcedureDeclaration(host::CodeModule& codeModule, const std::string& sProcName,
                                     host::vbext_ProcKind eProcKind) {
    long lFirst = 0;
    long lLast = 0;
    GetProcedureDeclarationLines(codeModule, sProcName, eProcKind, lFirst, lLast);
    if (lFirst == 0) return {};
    std::string result;
    if (lFirst == lLast) {
        result = sReadLine(codeModule, lFirst);
    } else {
        for (long lLine = lFirst; lLine <= lLast; ++lLine) {
            const std::string trimmed(platform::Trim(sReadLine(codeModule, lLine)));
            result += bEndsWith(trimmed, kContinuation) ? sWithoutContinuation(trimmed) : trimmed;
        }
    }
    // The comment is cut after the lines are joined, so only a comment on the last line is
    // dropped, and the result is trimmed once more.
    if (!result.empty()) result = std::string(platform::Trim(sRemoveComment(result)));
    return result;
}

long lGetExpressionStart(const std::string& sText, char cStop) {
    // Walks back from the end and returns the 1-based position of the character that ends the
    // expression: cStop or any other non-expression character outside parentheses. It returns 0
    // when the whole text is expression. For "x = Me.cbo(i).Value" with a space as cStop, the part
    // "(i)" is passed over and the space at position 4 is returned.
    long lDepth = 0;
    for (long lPos = static_cast<long>(sText.size()); lPos >= 1; --lPos) {
        const auto c = static_cast<unsigned char>(platform::chUpperCase1252(sText[static_cast<std::size_t>(lPos - 1)]));
        if (c == static_cast<unsigned char>(cStop)) {
            // A stop character inside parentheses, such as the blank in "f(a b)", does not end the
            // expression.
            if (lDepth > 0) continue;
            return lPos;
        }
        if (bIsExpressionCharacter(c)) continue;
        if (c == ')') {
            ++lDepth;
            continue;
        }
        if (lDepth > 0) {
            if (c == '(') --lDepth;
            continue;
        }
        return lPos;
    }
    return 0;
}

bool bIsWordDelimiter(const std::string& character) {
    // Empty text counts as a delimiter, as when a position lies before the line's start or after
    // its end; text longer than one character never does.
    if (character.empty()) return true;
    if (character.size() != 1) return false;
    return std::string(" ,()[].\t").find(character[0]) != std::string::npos;
}

std::string sGetFullExpression(host::CodeModule& codeModule, const std::string& sText, long lLine,
                               const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    const long lStart = lGetExpressionStart(sText, ' ');
    std::string expression =
        lStart > 0 ? std::string(platform::Trim(sText.substr(static_cast<std::size_t>(lStart)))) : sText;
    long lStartLine = 0;
    long declarationFirst = 0;
    long declarationLast = 0;
    long lEndLine = 0;
    if (expression.starts_with(".") &&
        bGetProcedureLines(codeModule, sProcName, eProcKind, lStartLine, declarationFirst, declarationLast, lEndLine)) {
        long lDepth = 0;
        for (long current = lLine - 1; current > declarationLast; --current) {
            const std::string code(platform::Trim(sRemoveComment(sReadLine(codeModule, current))));
            const std::string_view first = svFirstWord(code);
            const std::string_view rest = svAfterFirstWord(code);
            if (platform::bEqualsIgnoreCase1252(first, "End") && platform::bEqualsIgnoreCase1252(rest, "With")) {
                ++lDepth;
            } else if (platform::bEqualsIgnoreCase1252(first, "With") && !rest.empty()) {
                if (lDepth > 0) {
                    --lDepth;
                    continue;
                }
                expression = std::string(rest) + expression;
                // The walk goes on only while the expression still starts with ".". So "With Me",
                // then "With .cboColor", then ".ListIndex" gives "Me.cboColor.ListIndex".
                if (!expression.starts_with(".")) break;
            }
        }
    }
    // Text typed up to a dot, such as "Me.cboColor.", gives "Me.cboColor".
    if (bEndsWith(expression, ".")) expression.pop_back();
    return expression;
}

bool bGetProcedureLines(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind,
                        long& startLine, long& declarationFirstLine, long& declarationLastLine, long& endLine) {
    declarationFirstLine = 0;
    declarationLastLine = 0;
    endLine = 0;
    startLine = lGetProcStartLine(codeModule, sProcName, eProcKind);
    const long declarationLines = GuardedRead([&] { return codeModule.CountOfDeclarationLines(); }, 0L);
    // A start line not past the declarations section gives no procedure; this also covers a start
    // line of 0.
    if (declarationLines >= startLine) return false;
    const long count = lGetProcCountLines(codeModule, sProcName, eProcKind);
    return bGetProcedureLinesAt(codeModule, startLine, lGetProcBodyLine(codeModule, sProcName, eProcKind), count,
                                declarationFirstLine, declarationLastLine, endLine);
}

bool bGetProcedureLinesAt(host::CodeModule& codeModule, long lStartLine, long lBodyLine, long lCountLines,
                          long& declarationFirstLine, long& declarationLastLine, long& endLine) {
    declarationFirstLine = 0;
    declarationLastLine = 0;
    endLine = 0;
    if (lStartLine <= 0 || lCountLines <= 0 || lBodyLine < lStartLine || lBodyLine >= lStartLine + lCountLines)
        return false;
    // A one-line range ends on its own line, so the search below does not run.
    if (lCountLines == 1) endLine = lStartLine;
    // Blank and comment lines the editor gives to the end of the range are passed over. The End
    // may close the header's own line ("Sub X(): ...: End Sub") after blank lines above it.
    for (long lLine = lStartLine + lCountLines - 1; lLine >= lBodyLine && endLine == 0; --lLine) {
        const std::string sCode = sRemoveComment(sReadLine(codeModule, lLine));
        if (bIsProcedureEnd(std::string(platform::Trim(sCode)))) {
            endLine = lLine;
        } else if (sCode.find(':') != std::string::npos) {
            bool bCommentFollows = false;
            const auto colSpans = colGetStatementSpans(sCode, bCommentFollows);
            const auto& [lBegin, lEnd] = colSpans.back();
            if (bIsProcedureEnd(std::string(platform::Trim(std::string_view(sCode).substr(lBegin, lEnd - lBegin)))))
                endLine = lLine;
        }
    }
    if (endLine == 0) return false;
    declarationFirstLine = lBodyLine;
    declarationLastLine = lLastLineOfStatement(codeModule, lBodyLine);
    return true;
}

bool bGetProcedureLinesOfDeclaration(host::CodeModule& codeModule, long lBodyLine, long& r_lStartLine,
                                     long& declarationFirstLine, long& declarationLastLine, long& endLine) {
    host::ProcedureSpan span;
    r_lStartLine = 0;
    if (!GuardedRead([&] { return codeModule.ProcSpanOfLine(lBodyLine, span); }, false) || span.bodyLine != lBodyLine) {
        declarationFirstLine = declarationLastLine = endLine = 0;
        return false;
    }
    r_lStartLine = span.startLine;
    return bGetProcedureLinesAt(codeModule, span.startLine, span.bodyLine, span.countLines, declarationFirstLine,
                                declarationLastLine, endLine);
}

long lGetTabWidth(platform::UserStore* store) {
    if (store == nullptr) return kDefaultTabWidth;
    const auto lValue =
        GuardedRead([&] { return store->GetDWord(kTabWidthKey, kTabWidthValue); }, std::optional<std::int32_t>());
    // A missing store, an unreadable value, or a value outside 1..32 such as 0, gives 4.
    if (!lValue || *lValue < kMinTabWidth || *lValue > kMaxTabWidth) return kDefaultTabWidth;
    return *lValue;
}

std::string sGetTextBefore(const std::string& sText, const std::string& delimiter) {
    // Returns the trimmed text before the first delimiter, or empty text when there is none: "Dim
    // x As Long" with " As " gives "Dim x".
    const std::size_t lPos = sText.find(delimiter);
    if (lPos == std::string::npos) return {};
    return std::string(platform::Trim(sText.substr(0, lPos)));
}

long lInStrRevBounded(const std::string& sText, const std::string& sSearched, long lStart) {
    // 1-based, like InStrRev: it finds the last match that ends by lStart, with -1 or a start past
    // the end meaning the whole text. For "a.b.c" and "." this gives 4, or 2 with lStart 3. It
    // returns 0 when there is no match, and returns lStart itself for an empty search.
    const long length = static_cast<long>(sText.size());
    if (lStart == -1 || lStart > length) lStart = length;
    if (lStart < 1) return 0;
    if (sSearched.empty()) return lStart;
    const long searched = static_cast<long>(sSearched.size());
    if (searched > lStart) return 0;
    const std::size_t lPos = sText.rfind(sSearched, static_cast<std::size_t>(lStart - searched));
    return lPos == std::string::npos ? 0 : static_cast<long>(lPos) + 1;
}

std::vector<std::string> SplitText(const std::string& sText, const std::string& delimiter) {
    // Empty pieces are kept: "a,,b" gives three pieces, and empty text gives one empty piece. An
    // empty delimiter gives the whole text as the only piece.
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(sText);
        return pieces;
    }
    std::size_t lFrom = 0;
    for (std::size_t lPos = sText.find(delimiter); lPos != std::string::npos; lPos = sText.find(delimiter, lFrom)) {
        pieces.push_back(sText.substr(lFrom, lPos - lFrom));
        lFrom = lPos + delimiter.size();
    }
    pieces.push_back(sText.substr(lFrom));
    return pieces;
}

}  // namespace vantix::code
