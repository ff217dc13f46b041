#pragma once
// The tests a text found by the editor's find must pass to count as an occurrence of a string
// search: whole word by the language's own separators, the underscore rule and comment exclusion.
// The line search and the replace in the results window share them, so that a replace changes
// exactly the occurrences a search lists. Columns are 1-based; an end column is one past the match.

#include <string_view>

#include "host/vbe.h"

namespace vantix::results {

struct MatchRules {
    bool bWholeWord = false;
    bool bTreatUnderscoreAsWordSeparator = false;
    bool bExcludeComments = false;
};

// The characters that may stand next to a whole-word match. "+", "<" and ">" are not among them.
bool bIsSearchWordSeparator(char c);

// Whether the match lStartColumn..lEndColumn of sLine (line lLine of objModule) passes the rules.
// The module is read only for comment exclusion, to walk up the lines this line continues.
bool bAcceptMatch(host::CodeModule& objModule, long lLine, std::string_view sLine, long lStartColumn, long lEndColumn,
                  const MatchRules& rules);

}  // namespace vantix::results
