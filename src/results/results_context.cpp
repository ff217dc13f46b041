/*
 * Forwards failures to the optional reporter and formats grouped whole numbers.
 */
#include "results/results_context.h"

namespace vantix::results {

void ReportFailure(const ResultsContext& ctx, int lNumber, const std::string& sDescription,
                   const std::string& sProcedure, const std::string& sLine) {
    if (ctx.ShowErrorReport) ctx.ShowErrorReport(std::to_string(lNumber), sDescription, sProcedure, sLine);
}

std::string sFormatWholeNumber(long long lValue) {
    // Groups the digits of the absolute value and adds the sign back: -1234567 gives "-1,234,567".
    std::string sDigits = std::to_string(lValue < 0 ? -lValue : lValue);
    std::string sGrouped;
    int iCount = 0;
    for (auto it = sDigits.rbegin(); it != sDigits.rend(); ++it) {
        // A comma goes before every third digit counted from the right, and never at the front.
        if (iCount != 0 && iCount % 3 == 0) sGrouped.insert(sGrouped.begin(), ',');
        sGrouped.insert(sGrouped.begin(), *it);
        ++iCount;
    }
    return lValue < 0 ? "-" + sGrouped : sGrouped;
}

}  // namespace vantix::results
