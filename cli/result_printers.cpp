// The printers every command that fills a results window shares: the window's copied text, grep
// lines and the JSON of results trees and the statistics list.
#include "cli/result_printers.h"

#include <algorithm>
#include <optional>

#include "cli/result_locations.h"
#include "cli/session.h"
#include "platform/text_encoding.h"
#include "platform/text_trim.h"
#include "results/result_list.h"
#include "results/results_document.h"
#include "results/tree_results.h"

namespace vantix::cli {

namespace {

using json = nlohmann::ordered_json;

std::string U(const std::string& sText) { return platform::ToUtf8(sText); }

// JSON keys of the numeric columns 3 to 7, in column order.
constexpr const char* kNumberKeys[] = {"code", "comments", "total", "procedures", "controls"};

// The number a cell shows, without its digit grouping and its " (n%)" share.
long long lCellNumber(const std::string& cell) {
    // Digits accumulate left to right, commas and dots are skipped, and the first other character
    // ends the scan. For example, "1,234 (56%)" stops at the space and gives 1234. A '-' counts as
    // a sign only while no nonzero digit has been read.
    long long lValue = 0;
    bool negative = false;
    for (char c : cell) {
        if (c == '-' && lValue == 0)
            negative = true;
        else if (c >= '0' && c <= '9')
            lValue = lValue * 10 + (c - '0');
        else if (c != ',' && c != '.')
            break;
    }
    return negative ? -lValue : lValue;
}

// Lines are gathered in a buffer and written out whenever it reaches 64 KiB, and once more at the
// end.
void PrintGrepLines(Session& session, const results::TreeResultsDocument& document) {
    const ResultLocations locations(session);
    std::string sLines;
    for (const results::ResultItem& item : document.ResultItems()) {
        const std::optional<FileLocation> location = locations.Locate(item);
        // A result line without a file (none when loaded from folders) still names its component.
        sLines += location ? location->file : U(item.component);
        // Without a file the module line is printed instead of the file line. The column is raised
        // to at least 1, so a column of 0 prints as 1.
        sLines += ':' + std::to_string(location ? location->fileLine : item.tag.lLine) + ':' +
                  std::to_string(std::max(1L, item.tag.lColumn)) + ": ";
        platform::AppendAsUtf8(sLines, item.text);
        sLines += '\n';
        if (sLines.size() >= 64 * 1024) {
            session.Out() << sLines;
            sLines.clear();
        }
    }
    session.Out() << sLines;
}

}  // namespace

// WriteControlContent hands over pieces as it produces them. Each '\r' is dropped, which turns CR
// LF into LF, so "a\r\nb" becomes "a\nb". The output is converted to UTF-8 and flushed every 64
// KiB.
void PrintControlContent(std::ostream& out, const results::ResultsDocument& document) {
    std::string sChunk;
    document.WriteControlContent([&](std::string_view sPiece) {
        std::size_t lStart = 0;
        for (std::size_t lBreak; (lBreak = sPiece.find('\r', lStart)) != std::string_view::npos; lStart = lBreak + 1)
            platform::AppendAsUtf8(sChunk, sPiece.substr(lStart, lBreak - lStart));
        platform::AppendAsUtf8(sChunk, sPiece.substr(lStart));
        if (sChunk.size() >= 64 * 1024) {
            out << sChunk;
            sChunk.clear();
        }
    });
    out << sChunk;
}

// The project comes from the located file's folder, or failing that from the project key, so
// results without a file still name their folder when one matches. projectPath is written only
// when a folder is found, and file and fileLine only when the line is located.
ResultsJson ResultTreeJson(Session& session, const results::TreeResultsDocument& document,
                           const std::string& sOperation) {
    json colResults = json::array();
    const ResultLocations locations(session);
    for (const results::ResultItem& item : document.ResultItems()) {
        const std::optional<FileLocation> location = locations.Locate(item);
        const host::files::ProjectFolder* folder =
            location ? location->folder : locations.FolderOfProjectKey(item.projectKey);
        json result{{"project", U(folder ? folder->project->Name() : item.project)}};
        if (folder) result["projectPath"] = folder->givenPath;
        // update appends these keys after project and projectPath, and ordered_json keeps that
        // order in the output.
        result.update(json{{"folder", U(item.folder)},
                           {"component", U(item.component)},
                           {"procedure", U(item.procedure)},
                           {"line", item.tag.lLine},
                           {"column", item.tag.lColumn},
                           {"text", U(item.text)},
                           {"recorded", U(item.tag.sText)},
                           {"searched", U(item.tag.sSearched)}});
        if (location) {
            result["file"] = location->file;
            result["fileLine"] = location->fileLine;
        }
        colResults.push_back(std::move(result));
    }
    return json{{"operation", sOperation},
                {"caption", U(document.Caption())},
                {"count", document.ItemCount()},
                {"results", colResults}};
}

TreeFormat ParseTreeFormat(const std::string& sFormat, const std::string& sCommand) {
    // An empty value, meaning --format was not given, selects the window text just as "text" does.
    if (sFormat.empty() || sFormat == "text") return TreeFormat::Window;
    if (sFormat == "grep") return TreeFormat::Grep;
    throw UsageError(sCommand + ": unknown format '" + sFormat + "' (text or grep)");
}

// A null document raises a UsageError. --json takes precedence over the requested format, and the
// return value is 1 when the tree lists any item, else 0.
int PrintResultTree(Session& session, const results::TreeResultsDocument* document, const std::string& sOperation,
                    TreeFormat format) {
    if (!document) throw UsageError(sOperation + ": the results could not be collected");
    if (session.Options().json)
        session.Out() << ResultTreeJson(session, *document, sOperation).dump(2) << '\n';
    else if (format == TreeFormat::Grep)
        PrintGrepLines(session, *document);
    else
        PrintControlContent(session.Out(), *document);
    return document->ItemCount() > 0 ? 1 : 0;
}

// Rows keep the list's order. A row whose key matches a loaded folder becomes the current project
// for itself and for the rows after it, until the next matching row. Project group rows get no
// project fields, and rows before the first match get none either.
ResultsJson StatisticsJson(Session& session, const results::ResultList& list) {
    json columns = json::array();
    for (const auto& column : list.Columns()) columns.push_back(platform::ToUtf8(column.Text));
    json rows = json::array();
    const ResultLocations locations(session);
    // A project's row comes before its components' rows.
    const host::files::ProjectFolder* project = nullptr;
    for (const auto& item : list.Items()) {
        json row;
        row["key"] = platform::ToUtf8(item.Key);
        if (const host::files::ProjectFolder* folder = locations.FolderOfProjectKey(item.Key)) project = folder;
        if (project && item.Icon != results::image::ProjectGroup) {
            row["project"] = platform::ToUtf8(project->project->Name());
            row["projectPath"] = project->givenPath;
        }
        row["text"] = platform::ToUtf8(platform::Trim(item.Text));
        row["type"] = platform::ToUtf8(item.SubItems[0]);
        for (std::size_t i = 0; i < std::size(kNumberKeys); ++i)
            row[kNumberKeys[i]] = lCellNumber(item.SubItems[i + 1]);
        rows.push_back(std::move(row));
    }
    return json{{"operation", "stats"}, {"columns", columns}, {"rows", rows}};
}

}  // namespace vantix::cli
