/*
 * Decides whether a search hit in a module line may be replaced. bAcceptMatch first applies the
 * whole-word test, which uses a compile-time table of separator bytes and treats the ends of the
 * line as separators. It then applies the comment test, which looks at the line itself and back
 * through the lines that continue into it.
 */
#include "results/replace_match_rules.h"

#include <array>
#include <string>

#include "code/line_rules.h"
#include "platform/text_trim.h"

namespace vantix::results {

namespace {

constexpr std::string_view kWordSeparators{"\t !\"#$%&'()*,-./:;=?@[\\]^_`\xA0\xA1\xBF"};

constexpr std::array<bool, 256> MakeSeparatorTable() {
    std::array<bool, 256> table{};
    for (char c : kWordSeparators) table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr std::array<bool, 256> kSeparatorTable = MakeSeparatorTable();

// The character at a 1-based column, 0 when the column lies outside the line.
char chAt(std::string_view sLine, long lColumn) {
    // Returning 0 lets a match at either end of the line pass the whole-word test, since 0 counts
    // as a separator.
    if (lColumn < 1 || static_cast<std::size_t>(lColumn) > sLine.size()) return '\0';
    return sLine[static_cast<std::size_t>(lColumn - 1)];
}

bool bIsSeparatorOrNothing(char c) { return c == '\0' || bIsSearchWordSeparator(c); }

// A comment line, or a line continuing one, hides everything it holds.
bool bIsInComment(host::CodeModule& objModule, long lLine, std::string_view sLine, long lStartColumn) {
    const std::string sText(sLine);
    if (code::bIsCommentLine(sText)) return true;
    // A match starting past the code part of the line is in its trailing comment: with a
    // 6-character code part, a match from column 9 is.
    if (static_cast<long>(code::sRemoveComment(sText).size()) < lStartColumn) return true;
    // Walks back while the previous lines end in a continuation; a comment line among them carries
    // the comment onto this line.
    for (long lPrevious = lLine - 1; lPrevious >= 1; --lPrevious) {
        const std::string sTrimmed(platform::Trim(code::sReadLine(objModule, lPrevious)));
        if (sTrimmed.empty() || !code::bEndsWithContinuation(sTrimmed)) break;
        if (code::bIsCommentLine(sTrimmed)) return true;
    }
    return false;
}

}  // namespace

bool bIsSearchWordSeparator(char c) { return kSeparatorTable[static_cast<unsigned char>(c)]; }

bool bAcceptMatch(host::CodeModule& objModule, long lLine, std::string_view sLine, long lStartColumn, long lEndColumn,
                  const MatchRules& rules) {
    if (rules.bWholeWord) {
        const char chBefore = chAt(sLine, lStartColumn - 1);
        const char chAfter = chAt(sLine, lEndColumn);
        if (!bIsSeparatorOrNothing(chBefore) || !bIsSeparatorOrNothing(chAfter)) return false;
        // The separator set holds "_", so this rejects "a" in "a_b" unless underscores are to
        // count as separators.
        if (!rules.bTreatUnderscoreAsWordSeparator && (chBefore == '_' || chAfter == '_')) return false;
    }
    return !rules.bExcludeComments || !bIsInComment(objModule, lLine, sLine, lStartColumn);
}

}  // namespace vantix::results
