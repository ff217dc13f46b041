// vantix stats: the statistics table of the projects, as the results window copies it or as JSON.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/result_locations.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/statistics.h"
#include "platform/text_encoding.h"
#include "platform/text_trim.h"
#include "results/results_document.h"

namespace vantix::cli {
namespace {

using json = nlohmann::ordered_json;

// JSON keys of the numeric columns 3 to 7, in column order.
constexpr const char* kNumberKeys[] = {"code", "comments", "total", "procedures", "controls"};

// The number a cell shows, without its digit grouping and its " (n%)" share.
long long lCellNumber(const std::string& cell) {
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

int RunStats(Session& session) {
    session.LoadProjects();
    auto operation = std::dynamic_pointer_cast<operations::StatisticsOperation>(
        RunOperationOverScope(session, operations::OperationKind::Statistics));
    const results::StatisticsDocument* document = operation ? operation->udResults() : nullptr;
    if (!document) throw UsageError("stats: the statistics could not be collected");
    if (session.Options().json)
        session.Out() << StatisticsJson(session, document->ListViewResults()).dump(2) << '\n';
    else
        PrintControlContent(session.Out(), *document);
    return 0;
}

}  // namespace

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

Command StatsCommand() {
    Command command;
    command.name = "stats";
    command.summary = "The statistics table: code, comment and total lines, procedures and controls per component";
    command.needsSettings = false;
    command.setup = [](CLI::App&) { return std::function<int(Session&)>(RunStats); };
    return command;
}

}  // namespace vantix::cli
