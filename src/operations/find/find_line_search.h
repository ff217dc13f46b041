#pragma once
// The line search shared by the string search and procedure callers: asks the editor's find for
// the text over a range, applies the search's own tests (results::bAcceptMatch) and hands each
// surviving match to a handler that records it or rejects it. A line is recorded at most once;
// after a recorded match the search goes on at the next line, after a rejected one right after
// the match. Lines and columns are 1-based; the range end column is inclusive.

#include <functional>
#include <string>

#include "host/vbe.h"
#include "results/replace_match_rules.h"

namespace vantix::operations {

struct LineSearchRange {
    long lStartLine = 1;
    long lStartColumn = 1;
    long lEndLine = 0;
    long lEndColumn = 0;
};

struct LineSearchOptions {
    std::string sSearchedString;
    bool bWholeWord = false;
    bool bTreatUnderscoreAsWordSeparator = false;
    bool bMatchCase = false;
    bool bPatternSearch = false;
    bool bExcludeComments = false;

    results::MatchRules Rules() const { return {bWholeWord, bTreatUnderscoreAsWordSeparator, bExcludeComments}; }
};

// A match that passed the search's tests. sLine is the text of lLine, valid during the call.
struct FoundMatch {
    long lLine;
    long lStartColumn;
    long lEndColumn;  // one past the match
    const std::string& sLine;
};

enum class eMatchVerdict {
    Rejected,  // not an occurrence after all: search on in the same line
    Recorded,  // listed: search on at the next line
    Stop,      // recording failed: end the search
};

using MatchHandler = std::function<eMatchVerdict(const FoundMatch& objMatch)>;

// False only when the handler stopped the search. An empty searched text finds nothing; a failing
// find ends the search as if nothing more were found.
bool bSearchLines(host::CodeModule& objModule, const LineSearchRange& objRange, const LineSearchOptions& objOptions,
                  const MatchHandler& fnHandler);

// Line 1 column 1 to the last line at its length; false for a module without lines.
bool bGetModuleRange(host::CodeModule& objModule, LineSearchRange& r_objRange);

}  // namespace vantix::operations
