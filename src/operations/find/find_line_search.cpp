/*
 * Walks a module range by repeated calls to the editor's find, reading each found line's text
 * once, filtering each hit with results::bAcceptMatch and letting the handler's verdict decide
 * where the next find starts.
 */
#include "operations/find/find_line_search.h"

#include "code/guarded.h"
#include "code/line_rules.h"

namespace vantix::operations {

namespace {

// A position on the end line at or beyond lEndColumn counts as past, as does any later line.
bool bIsPastEnd(long lLine, long lColumn, const LineSearchRange& objRange) {
    return lLine > objRange.lEndLine || (lLine == objRange.lEndLine && lColumn >= objRange.lEndColumn);
}

}  // namespace

bool bSearchLines(host::CodeModule& objModule, const LineSearchRange& objRange, const LineSearchOptions& objOptions,
                  const MatchHandler& fnHandler) {
    if (objOptions.sSearchedString.empty()) return true;
    const results::MatchRules rules = objOptions.Rules();
    long lLine = objRange.lStartLine;
    long lColumn = objRange.lStartColumn;
    // The text of the line of the last match, read once however many matches the line holds.
    long lCachedLine = 0;
    std::string sLine;
    while (!bIsPastEnd(lLine, lColumn, objRange)) {
        // Find receives the remaining range in these four, and the code then reads them back as
        // the match's line, start column and end column.
        long lFoundLine = lLine, lStartColumn = lColumn, lEndLine = objRange.lEndLine, lEndColumn = objRange.lEndColumn;
        const bool bFound = code::GuardedRead(
            [&] {
                return objModule.Find(objOptions.sSearchedString, lFoundLine, lStartColumn, lEndLine, lEndColumn, false,
                                      objOptions.bMatchCase, objOptions.bPatternSearch);
            },
            false);
        if (!bFound) return true;
        if (lFoundLine != lCachedLine) {
            sLine = code::sReadLine(objModule, lFoundLine);
            lCachedLine = lFoundLine;
        }
        eMatchVerdict eVerdict = eMatchVerdict::Rejected;
        // A hit refused by the search's own tests never reaches the handler and is handled as
        // rejected.
        if (results::bAcceptMatch(objModule, lFoundLine, sLine, lStartColumn, lEndColumn, rules))
            eVerdict = fnHandler(FoundMatch{lFoundLine, lStartColumn, lEndColumn, sLine});
        switch (eVerdict) {
        case eMatchVerdict::Stop: return false;
        case eMatchVerdict::Recorded:
            lLine = lFoundLine + 1;
            lColumn = 1;
            break;
        case eMatchVerdict::Rejected:
            // Right after the match, so that a match that starts where a rejected one ends is still
            // seen; an empty match moves one column on.
            lLine = lFoundLine;
            // Example: a rejected match at columns 5 to 8 (8 being one past) resumes at column 8;
            // an empty match at column 5 resumes at 6, so the loop cannot find it again.
            lColumn = lEndColumn > lStartColumn ? lEndColumn : lStartColumn + 1;
            break;
        }
    }
    return true;
}

bool bGetModuleRange(host::CodeModule& objModule, LineSearchRange& r_objRange) {
    const long lCount = code::GuardedRead([&] { return objModule.CountOfLines(); }, 0L);
    if (lCount < 1) return false;
    // The end column is the last line's length: a ten-line module ending in "End Sub" gives the
    // range 1,1 to 10,7.
    r_objRange = {1, 1, lCount, static_cast<long>(code::sReadLine(objModule, lCount).size())};
    return true;
}

}  // namespace vantix::operations
