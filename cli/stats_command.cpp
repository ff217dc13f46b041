// vantix stats: the statistics table of the projects, as the results window copies it or as JSON.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/result_printers.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/statistics.h"
#include "results/results_document.h"

namespace vantix::cli {
namespace {

// Runs the Statistics operation over the resolved scope and reads its document. A result that is
// not a StatisticsOperation, or one without a document, ends in a UsageError. Otherwise it prints
// JSON or the plain table.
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

Command StatsCommand() {
    Command command;
    command.name = "stats";
    command.summary = "The statistics table: code, comment and total lines, procedures and controls per component";
    command.needsSettings = false;
    // The command has no options of its own, so RunStats itself is the runner.
    command.setup = [](CLI::App&) { return std::function<int(Session&)>(RunStats); };
    return command;
}

}  // namespace vantix::cli
