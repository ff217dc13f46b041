// vantix split / combine: breaks long code lines into continued lines, or joins continued lines,
// and saves the changed files.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/operation_types.h"

namespace vantix::cli {
namespace {

int RunSplitCombine(Session& session, operations::OperationKind kind) {
    session.LoadProjects(Session::Access::Save);
    RunOperationOverScope(session, kind);
    session.SaveProjects();
    return 0;
}

Command SplitCombineCommand(const char* sName, const char* sSummary, operations::OperationKind kind) {
    Command command;
    command.name = sName;
    command.summary = sSummary;
    command.setup = [kind](CLI::App&) {
        return std::function<int(Session&)>([kind](Session& session) { return RunSplitCombine(session, kind); });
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
