// vantix line-numbers add|remove: numbers the procedures of the projects, or takes the numbers away,
// and saves the changed files.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/operation_types.h"

namespace vantix::cli {
namespace {

struct LineNumbersAction {
    const char* name;
    operations::OperationKind kind;
};

constexpr LineNumbersAction kActions[] = {
    {"add", operations::OperationKind::AddLineNumbers},
    {"remove", operations::OperationKind::RemoveLineNumbers},
};

int RunLineNumbers(Session& session, operations::OperationKind kind) {
    session.LoadProjects(Session::Access::Save);
    RunOperationOverScope(session, kind);
    session.SaveProjects();
    return 0;
}

}  // namespace

Command LineNumbersCommand() {
    Command command;
    command.name = "line-numbers";
    command.summary =
        "Add or remove line numbers (line-numbers add|remove PROJECT_DIR...), changing the files in place";
    command.setup = [](CLI::App& sub) {
        auto sAction = std::make_shared<std::string>();
        std::vector<std::string> colNames;
        for (const LineNumbersAction& action : kActions) colNames.push_back(action.name);
        sub.add_option("ACTION", *sAction, "add or remove")->required()->check(CLI::IsMember(colNames));
        return std::function<int(Session&)>([sAction](Session& session) {
            // CLI11 has checked the action against the table's names.
            operations::OperationKind kind = kActions[0].kind;
            for (const LineNumbersAction& action : kActions)
                if (*sAction == action.name) kind = action.kind;
            return RunLineNumbers(session, kind);
        });
    };
    return command;
}

}  // namespace vantix::cli
