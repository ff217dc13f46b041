/*
 * Turns a ResultTag into tag text and back. sJoinResultTag writes the seven fields in a fixed
 * order, with each flag as -1 or 0. objParseResultTag splits on the separator, requires exactly
 * seven parts, and parses the line, the column and the three flags as numbers. Any tag the join
 * wrote therefore reads back, unless one of its texts contains the separator.
 */
#include "results/result_tag.h"

#include <cstring>
#include <vector>

#include "platform/text_number.h"

namespace vantix::results {

namespace {

std::string sFlag(bool bValue) { return bValue ? "-1" : "0"; }

// r_lValue is left unchanged when the text is not a number.
bool bParseLong(const std::string& sText, long& r_lValue) {
    const auto number = platform::ParseInt32(sText);
    if (number) r_lValue = *number;
    return number.has_value();
}

// Splits at every occurrence and keeps empty parts: "a>>VX<<>>VX<<b" gives three parts, and ""
// gives one empty part.
std::vector<std::string> colSplit(const std::string& sText, const std::string& sSeparator) {
    std::vector<std::string> colParts;
    std::size_t lStart = 0;
    for (;;) {
        std::size_t lAt = sText.find(sSeparator, lStart);
        if (lAt == std::string::npos) {
            colParts.push_back(sText.substr(lStart));
            return colParts;
        }
        colParts.push_back(sText.substr(lStart, lAt - lStart));
        lStart = lAt + sSeparator.size();
    }
}

}  // namespace

std::string sJoinResultTag(const ResultTag& tag) {
    const std::string sSep = kTagSeparator;
    return std::to_string(tag.lLine) + sSep + tag.sText + sSep + tag.sSearched + sSep + std::to_string(tag.lColumn) +
           sSep + sFlag(tag.bWholeWord) + sSep + sFlag(tag.bMatchCase) + sSep + sFlag(tag.bPatternSearch);
}

std::optional<ResultTag> objParseResultTag(const std::string& sTag) {
    std::vector<std::string> colFields = colSplit(sTag, kTagSeparator);
    if (colFields.size() != 7) return std::nullopt;
    ResultTag tag;
    long lWholeWord = 0;
    long lMatchCase = 0;
    long lPattern = 0;
    if (!bParseLong(colFields[0], tag.lLine) || !bParseLong(colFields[3], tag.lColumn) ||
        !bParseLong(colFields[4], lWholeWord) || !bParseLong(colFields[5], lMatchCase) ||
        !bParseLong(colFields[6], lPattern))
        return std::nullopt;
    tag.sText = colFields[1];
    tag.sSearched = colFields[2];
    // Any nonzero number counts as set, so both -1 and 1 read as true.
    tag.bWholeWord = lWholeWord != 0;
    tag.bMatchCase = lMatchCase != 0;
    tag.bPatternSearch = lPattern != 0;
    return tag;
}

}  // namespace vantix::results
