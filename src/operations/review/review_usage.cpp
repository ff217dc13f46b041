/*
 * Holds a module's lines with an index of every identifier token, and decides whether a name is
 * used within a range of those lines. ModuleText reads the code once, splits it into lines and
 * records each token's line and column. Its statement and logical-line readers join continued
 * lines and cut them at colons. eGetUsage strips a name to its searched form and runs UsageSearch
 * twice: once for the bare name and once for the name right after ":=". Each pass walks the
 * token's index entries, or scans the raw text when the name starts with no identifier character,
 * and judges every match as used, in a comment, or ignored.
 */
#include "operations/review/review_usage.h"

#include <algorithm>

#include "code/declared_names.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

// Returned by reference for lines out of range, so it must outlive every caller.
const std::string kEmptyLine;

// The editor's whole-word test treats only letters and digits as word characters.
bool bIsWordChar(char c) { return platform::bIsLetter1252(c) || platform::bIsDigit(c); }

// Cuts at CR, LF or CR LF, where the pair counts once. The piece after the last line end is always
// added, so "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> SplitModuleText(const std::string& sText) {
    std::vector<std::string> colLines;
    std::size_t lStart = 0;
    for (std::size_t lPos = 0; lPos < sText.size(); ++lPos) {
        if (sText[lPos] != '\r' && sText[lPos] != '\n') continue;
        colLines.push_back(sText.substr(lStart, lPos - lStart));
        if (sText[lPos] == '\r' && lPos + 1 < sText.size() && sText[lPos + 1] == '\n') ++lPos;
        lStart = lPos + 1;
    }
    colLines.push_back(sText.substr(lStart));
    return colLines;
}

// Counts the quotes before lEnd; an odd count means the position lies inside a string literal.
long lCountQuotes(const std::string& sLine, std::size_t lEnd) {
    return static_cast<long>(std::count(sLine.begin(), sLine.begin() + static_cast<long>(lEnd), '"'));
}

// One pass of the search: where its matches are and how a match is judged.
struct PassRules {
    std::string sPrefix;  // ":=" for the second pass
    // When set, a match right after "." belongs to a member of something else and does not count
    // as a use.
    bool bMemberAccessRule = false;
};

// The verdict for a match of sPrefix + sName at 0-based lStart on sLine, or nothing to record.
enum class eMatch { Ignore, CommentLine, Comment, NotFound, Used };

// After a second-pass match, only the end of the line, a space, comma, parenthesis or dot may
// follow; "F x:=count, y" passes because of the comma.
bool bSecondPassFollower(const std::string& sLine, std::size_t lEnd) {
    if (lEnd >= sLine.size()) return true;
    const char c = sLine[lEnd];
    return c == ' ' || c == ',' || c == ')' || c == '(' || c == '.';
}

eMatch eJudgeMatch(const std::string& sLine, std::size_t lStart, std::size_t lLength, const PassRules& rules) {
    const std::size_t lEnd = lStart + lLength;
    // A match touching an underscore is part of a longer name and is dropped; the whole-word test
    // alone would accept it, because it treats "_" as a boundary.
    if ((lEnd < sLine.size() && sLine[lEnd] == '_') || (lStart > 0 && sLine[lStart - 1] == '_')) return eMatch::Ignore;
    if (code::bIsCommentLine(sLine)) return eMatch::CommentLine;
    if (code::bIsInsideComment(sLine, static_cast<long>(lStart))) return eMatch::Comment;
    // Tested only after the comment checks, so quotes inside a comment never hide a comment match.
    if (lCountQuotes(sLine, lStart) % 2 == 1) return eMatch::Ignore;
    if (rules.sPrefix.empty()) {
        // In the first pass, "name:=" is the name of a named argument, not a use.
        if (sLine.compare(lEnd, 2, ":=") == 0) return eMatch::Ignore;
    } else if (!bSecondPassFollower(sLine, lEnd)) {
        return eMatch::Ignore;
    }
    // This also sets the search's state back from comments-only to not found.
    if (rules.bMemberAccessRule && lStart > 0 && sLine[lStart - 1] == '.') return eMatch::NotFound;
    return eMatch::Used;
}

// True when sName stands at 0-based lColumn of sLine as a whole word of the editor's find.
bool bMatchesAt(const std::string& sLine, std::size_t lColumn, const std::string& sName, bool bWholeWord) {
    if (sLine.compare(lColumn, sName.size(), sName) != 0) return false;
    // The second pass turns the whole-word test off; bSecondPassFollower checks what follows
    // instead.
    if (!bWholeWord) return true;
    if (lColumn > 0 && bIsWordChar(sLine[lColumn - 1])) return false;
    const std::size_t lEnd = lColumn + sName.size();
    return lEnd >= sLine.size() || !bIsWordChar(sLine[lEnd]);
}

// Runs one pass over a range. m_eState keeps the verdict of the last match that was not a use, and
// is returned when no use turns up. The name and rules are held by reference, so a search must end
// before they go away.
class UsageSearch {
public:
    UsageSearch(const ModuleText& objText, const std::string& sName, long lFirstLine, long lFirstColumn, long lLastLine,
                const PassRules& rules)
        : m_objText(objText),
          m_sName(sName),
          m_lFirstLine(lFirstLine),
          m_lFirstColumn(lFirstColumn),
          m_lLastLine(lLastLine),
          m_rules(rules) {}

    eUsage eRun() {
        std::size_t lTokenLength = 0;
        // The leading identifier run of the name is the token looked up in the index.
        while (lTokenLength < m_sName.size() && platform::bIsIdentifierCharacter1252(m_sName[lTokenLength]))
            ++lTokenLength;
        if (lTokenLength == 0) return eRunByScanning();
        const auto* colOccurrences = m_objText.colGetOccurrences(m_sName.substr(0, lTokenLength));
        // The lookup is case-sensitive, so a token never written in this exact case is not found.
        if (!colOccurrences) return eUsage::NotFound;
        // Occurrences are sorted by line, then column. Starting at firstColumn plus the prefix
        // length keeps the whole match, prefix included, at or after the first column: with first
        // column 5 and ":=", the token must stand at column 7 or later.
        auto it =
            std::lower_bound(colOccurrences->begin(), colOccurrences->end(),
                             std::make_pair(m_lFirstLine, m_lFirstColumn + static_cast<long>(m_rules.sPrefix.size())));
        long lSkipLine = 0;
        for (; it != colOccurrences->end() && it->first <= m_lLastLine; ++it) {
            // After a match on a whole comment line, the rest of that line is skipped.
            if (it->first == lSkipLine) continue;
            const std::string& sLine = m_objText.sLine(it->first);
            const std::size_t lColumn = static_cast<std::size_t>(it->second - 1);
            if (!bCandidate(sLine, lColumn)) continue;
            // The start passed on includes the prefix, so the judge sees the whole ":=name".
            if (bTake(sLine, lColumn - m_rules.sPrefix.size(), it->first, lSkipLine)) return eUsage::Used;
        }
        return m_eState;
    }

private:
    // Requires the prefix right before the token, and applies the whole-word test only in the
    // first pass.
    bool bCandidate(const std::string& sLine, std::size_t lColumn) const {
        const std::string& sPrefix = m_rules.sPrefix;
        if (lColumn < sPrefix.size() || sLine.compare(lColumn - sPrefix.size(), sPrefix.size(), sPrefix) != 0)
            return false;
        return bMatchesAt(sLine, lColumn, m_sName, sPrefix.empty());
    }

    // Records one match; true when it settles the search as used.
    bool bTake(const std::string& sLine, std::size_t lStart, long lLine, long& r_lSkipLine) {
        switch (eJudgeMatch(sLine, lStart, m_rules.sPrefix.size() + m_sName.size(), m_rules)) {
        case eMatch::Ignore: return false;
        case eMatch::CommentLine:
            m_eState = eUsage::CommentsOnly;
            r_lSkipLine = lLine;
            return false;
        case eMatch::Comment: m_eState = eUsage::CommentsOnly; return false;
        case eMatch::NotFound: m_eState = eUsage::NotFound; return false;
        case eMatch::Used: return true;
        }
        return false;
    }

    // Names that do not start with an identifier character are rare; they are found by reading
    // the range.
    eUsage eRunByScanning() {
        // Searches the raw text of prefix and name; on the first line it searches only from the
        // first column on.
        const std::string sTarget = m_rules.sPrefix + m_sName;
        const long lLast = std::min(m_lLastLine, m_objText.lCountOfLines());
        for (long lLine = std::max(1L, m_lFirstLine); lLine <= lLast; ++lLine) {
            const std::string& sLine = m_objText.sLine(lLine);
            long lSkipLine = 0;
            const std::size_t lFrom =
                lLine == m_lFirstLine ? static_cast<std::size_t>(std::max(0L, m_lFirstColumn - 1)) : 0;
            // Stops reading a line once a whole-comment-line match has marked it.
            for (std::size_t lPos = sLine.find(sTarget, lFrom); lPos != std::string::npos && lSkipLine != lLine;
                 lPos = sLine.find(sTarget, lPos + sTarget.size())) {
                if (!bMatchesAt(sLine, lPos, sTarget, m_rules.sPrefix.empty())) continue;
                if (bTake(sLine, lPos, lLine, lSkipLine)) return eUsage::Used;
            }
        }
        return m_eState;
    }

    const ModuleText& m_objText;
    const std::string& m_sName;
    long m_lFirstLine;
    long m_lFirstColumn;
    long m_lLastLine;
    const PassRules& m_rules;
    eUsage m_eState = eUsage::NotFound;
};

}  // namespace

// Reads every line in one call. The split is resized to the module's line count, which pads with
// empty lines or drops the trailing piece after the last line end.
ModuleText::ModuleText(host::CodeModule& objCodeModule) {
    const long lCount = code::GuardedRead([&] { return objCodeModule.CountOfLines(); }, 0L);
    if (lCount > 0) {
        const std::string sText = code::GuardedRead([&] { return objCodeModule.Lines(1, lCount); }, std::string());
        m_colLines = SplitModuleText(sText);
        m_colLines.resize(static_cast<std::size_t>(lCount));
    }
    // The index is built even for an empty module, where it stays empty.
    BuildIndex();
}

ModuleText::ModuleText(std::vector<std::string> colLines) : m_colLines(std::move(colLines)) { BuildIndex(); }

const std::string& ModuleText::sLine(long lLine) const {
    if (lLine < 1 || lLine > lCountOfLines()) return kEmptyLine;
    return m_colLines[static_cast<std::size_t>(lLine - 1)];
}

// Records the 1-based line and column of each maximal run of identifier characters, in reading
// order, so every list is ascending as eRun's binary search needs. The keys are views into
// m_colLines, which must not change once they are indexed.
void ModuleText::BuildIndex() {
    for (std::size_t lIndex = 0; lIndex < m_colLines.size(); ++lIndex) {
        const std::string& sLine = m_colLines[lIndex];
        std::size_t lPos = 0;
        while (lPos < sLine.size()) {
            if (!platform::bIsIdentifierCharacter1252(sLine[lPos])) {
                ++lPos;
                continue;
            }
            std::size_t lEnd = lPos;
            while (lEnd < sLine.size() && platform::bIsIdentifierCharacter1252(sLine[lEnd])) ++lEnd;
            m_colIndex[std::string_view(sLine).substr(lPos, lEnd - lPos)].emplace_back(static_cast<long>(lIndex + 1),
                                                                                       static_cast<long>(lPos + 1));
            lPos = lEnd;
        }
    }
}

const std::vector<std::pair<long, long>>* ModuleText::colGetOccurrences(const std::string& sWord) const {
    const auto it = m_colIndex.find(sWord);
    return it == m_colIndex.end() ? nullptr : &it->second;
}

// Gathers the lists of every key equal to sWord when case is ignored, then sorts them back into
// reading order.
std::vector<std::pair<long, long>> ModuleText::colGetOccurrencesIgnoringCase(const std::string& sWord) const {
    std::vector<std::pair<long, long>> colOccurrences;
    for (const auto& [sKey, colPlaces] : m_colIndex) {
        if (platform::bEqualsIgnoreCase1252(sKey, sWord))
            colOccurrences.insert(colOccurrences.end(), colPlaces.begin(), colPlaces.end());
    }
    std::sort(colOccurrences.begin(), colOccurrences.end());
    return colOccurrences;
}

// Joins a line with the lines it continues, each trimmed, and drops the final "_" of each
// continued one: "Dim a, _" followed by "b" gives "Dim a, b". An empty line ends the join.
std::string ModuleText::sGetLogicalLine(long lLine, long& r_lLastLine) const {
    std::string sResult;
    r_lLastLine = lLine;
    for (long lCurrent = lLine; lCurrent <= lCountOfLines(); ++lCurrent) {
        r_lLastLine = lCurrent;
        const std::string& sRaw = sLine(lCurrent);
        if (sRaw.empty()) break;
        const std::string sTrimmed(platform::Trim(sRaw));
        if (sTrimmed.size() < 2 || sTrimmed.compare(sTrimmed.size() - 2, 2, " _") != 0) {
            sResult += sTrimmed;
            break;
        }
        sResult += sTrimmed.substr(0, sTrimmed.size() - 1);
    }
    return sResult;
}

// Splits the logical line that starts at lLine into its colon-separated statements. Each statement
// records where the code after it begins: the line and 1-based column past its ":", or the start
// of the line after the last line read.
std::vector<CodeStatement> ModuleText::colGetStatements(long lLine, long& r_lLastLine) const {
    std::vector<CodeStatement> colStatements;
    std::string sCurrent;
    const auto Emit = [&](long lNextLine, long lNextColumn) {
        std::string sText(platform::Trim(sCurrent));
        while (!sText.empty() && code::bIsBlank(sText.front())) sText.erase(0, 1);
        if (!sText.empty()) colStatements.push_back({std::move(sText), lNextLine, lNextColumn});
        sCurrent.clear();
    };
    bool bComment = false;
    r_lLastLine = lLine;
    for (long lCurrent = lLine; lCurrent <= lCountOfLines(); ++lCurrent) {
        r_lLastLine = lCurrent;
        const std::string& sRaw = sLine(lCurrent);
        if (sRaw.empty()) break;
        const bool bContinued = code::bEndsWithContinuation(sRaw);
        const std::string_view sBody =
            bContinued ? std::string_view(sRaw).substr(0, sRaw.find_last_of('_')) : std::string_view(sRaw);
        // Once a comment has started, the lines that continue it belong to it and are not read.
        if (!bComment) {
            bool bCommentFollows = false;
            const auto colSpans = code::colGetStatementSpans(sBody, bCommentFollows);
            for (std::size_t lIndex = 0; lIndex < colSpans.size(); ++lIndex) {
                sCurrent.append(sBody.substr(colSpans[lIndex].first, colSpans[lIndex].second - colSpans[lIndex].first));
                // Every span but the last on a physical line ends a statement; the last one
                // carries on into the next continued line.
                if (lIndex + 1 < colSpans.size()) Emit(lCurrent, static_cast<long>(colSpans[lIndex].second) + 2);
            }
            bComment = bCommentFollows;
        }
        if (!bContinued) break;
    }
    // The statement still open ends the logical line, so the code after it resumes at column 1 of
    // the next line.
    Emit(r_lLastLine + 1, 1);
    return colStatements;
}

// Cuts at "(" and drops one type-suffix character: "buf(1 To 5)" gives "buf", and "count%" gives
// "count".
std::string sGetSearchedName(const std::string& sName) {
    std::string sResult = sName.substr(0, sName.find('('));
    if (!sResult.empty() && std::string("&%$@#!").find(sResult.back()) != std::string::npos) sResult.pop_back();
    return sResult;
}

eUsage eGetUsage(const ModuleText& objText, const std::string& sName, long lFirstLine, long lLastLine,
                 bool bMemberAccessRule, long lFirstColumn) {
    const std::string sSearched = sGetSearchedName(sName);
    // An empty name, or a range that ends before it starts, finds nothing.
    if (sSearched.empty() || lLastLine < lFirstLine) return eUsage::NotFound;
    const PassRules firstPass{"", bMemberAccessRule};
    const eUsage eFirst = UsageSearch(objText, sSearched, lFirstLine, lFirstColumn, lLastLine, firstPass).eRun();
    if (eFirst == eUsage::Used) return eFirst;
    const PassRules secondPass{":=", bMemberAccessRule};
    const eUsage eSecond = UsageSearch(objText, sSearched, lFirstLine, lFirstColumn, lLastLine, secondPass).eRun();
    // A second-pass use or comment mention wins; otherwise the first pass decides, so a first-pass
    // comments-only result with nothing in the second pass stays comments-only.
    return eSecond == eUsage::NotFound ? eFirst : eSecond;
}

}  // namespace vantix::operations
