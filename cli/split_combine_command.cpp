// vantix split / combine: breaks long code lines into continued lines, or joins continued lines,
// and saves the changed files (or shows them as a diff), naming them.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/saving.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/operation_types.h"

namespace vantix::cli {
namespace {

// Loads read-only for --diff and saveable otherwise, runs the operation over the resolved scope,
// then saves or diffs. With --json it prints a report naming the command and the saved files. It
// returns 0 in every case that reaches the end.
int RunSplitCombine(Session& session, const char* sName, operations::OperationKind kind, bool bDiff) {
    session.LoadProjects(bDiff ? Session::Access::Read : Session::Access::Save);
    RunOperationOverScope(session, kind);
    const SavedFiles saved = SaveOrDiff(session, bDiff);
    if (session.Options().json) {
        nlohmann::ordered_json report{{"command", sName}};
        AddSavedFiles(report, saved, bDiff);
        session.Out() << report.dump(2) << '\n';
    }
    return 0;
}

// Shared by split and combine, which differ only in their name, summary and operation kind. The
// --diff flag is bound to a shared bool that the runner captures, so the parsed value is read when
// the command runs.
Command SplitCombineCommand(const char* sName, const char* sSummary, operations::OperationKind kind) {
    Command command;
    command.name = sName;
    command.summary = sSummary;
    command.setup = [sName, kind](CLI::App& sub) {
        auto bDiff = std::make_shared<bool>(false);
        AddDiffFlag(sub, *bDiff);
        return std::function<int(Session&)>(
            [sName, kind, bDiff](Session& session) { return RunSplitCombine(session, sName, kind, *bDiff); });
    };
    return command;
}

}  // namespace

Command SplitCommand() {
    return SplitCombineCommand("split",
                               "Break code lines longer than the settings' maximum width into continued lines, "
                               "changing the files in place",
                               operations::OperationKind::SplitLines);
}

Command CombineCommand() {
    return SplitCombineCommand("combine", "Join continued lines into one line, changing the files in place",
                               operations::OperationKind::CombineLines);
}

}  // namespace vantix::cli
