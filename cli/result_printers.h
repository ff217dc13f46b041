#pragma once
// How the commands print a results window: as the window copies it, as grep locates lines, or as
// the JSON objects --json prints.

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace vantix::results {
class ResultsDocument;
class ResultList;
class TreeResultsDocument;
}  // namespace vantix::results

namespace vantix::cli {

class Session;

// The text the results window copies, with line feeds for its CR LF, in UTF-8, written as it is made.
void PrintControlContent(std::ostream& out, const results::ResultsDocument& document);

// How a results tree prints: as the window copies it (LF line ends), or one "path:line:column: text"
// line per result, as grep -n and compilers locate lines (--json overrides both).
enum class TreeFormat { Window, Grep };
// Reads --format's value for find and callers (text or grep); UsageError for another.
TreeFormat ParseTreeFormat(const std::string& sFormat, const std::string& sCommand);
// Prints a results tree in that format or as JSON; 1 when it lists anything, else 0.
int PrintResultTree(Session& session, const results::TreeResultsDocument* document, const std::string& sOperation,
                    TreeFormat format = TreeFormat::Window);

// The JSON objects --json prints: a results tree, and the statistics list.
using ResultsJson = nlohmann::ordered_json;
// Each result and row names its project and the project's folder as given; each result also its
// file under that folder and the line as the file counts it.
ResultsJson ResultTreeJson(Session& session, const results::TreeResultsDocument& document,
                           const std::string& sOperation);
ResultsJson StatisticsJson(Session& session, const results::ResultList& list);

}  // namespace vantix::cli
