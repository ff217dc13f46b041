#pragma once
// The tag of a result line node: seven fields joined by ">>VX<<" (line, recorded text, searched
// text, column, whole word, match case, pattern search). Flags are written -1 (True) or 0.

#include <optional>
#include <string>

namespace vantix::results {

inline constexpr const char* kTagSeparator = ">>VX<<";

struct ResultTag {
    long lLine = 0;
    std::string sText;      // the line's text as recorded (trimmed)
    std::string sSearched;  // the searched text
    long lColumn = 0;       // 0 when no column is recorded
    bool bWholeWord = false;
    bool bMatchCase = false;
    bool bPatternSearch = false;
};

std::string sJoinResultTag(const ResultTag& tag);
// Nothing unless the text holds exactly seven fields with numeric line, column and flags. A
// recorded or searched text that itself holds the separator makes the tag unreadable.
std::optional<ResultTag> objParseResultTag(const std::string& sTag);

}  // namespace vantix::results
