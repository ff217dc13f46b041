// vantix line-numbers add|remove: numbers the procedures of the projects, or takes the numbers away,
// and saves the changed files (or shows them as a diff), naming them.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/saving.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/operation_types.h"

namespace vantix::cli {
namespace {

// One table row per action; it supplies both the names CLI11 accepts and the operation kind chosen
// for each name.
struct LineNumbersAction {
    const char* name;
    operations::OperationKind kind;
};

constexpr LineNumbersAction kActions[] = {
    {"add", operations::OperationKind::AddLineNumbers},
    {"remove", operations::OperationKind::RemoveLineNumbers},
};

// With --diff the projects load read-only and nothing is saved; otherwise they open for saving.
// Always returns 0; the JSON report is printed only with --json.
int RunLineNumbers(Session& session, const std::string& sAction, operations::OperationKind kind, bool bDiff) {
    session.LoadProjects(bDiff ? Session::Access::Read : Session::Access::Save);
    RunOperationOverScope(session, kind);
    const SavedFiles saved = SaveOrDiff(session, bDiff);
    if (session.Options().json) {
        nlohmann::ordered_json report{{"command", "line-numbers " + sAction}};
        AddSavedFiles(report, saved, bDiff);
        session.Out() << report.dump(2) << '\n';
    }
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
        auto bDiff = std::make_shared<bool>(false);
        std::vector<std::string> colNames;
        for (const LineNumbersAction& action : kActions) colNames.push_back(action.name);
        // IsMember accepts only the names in the table, here "add" and "remove".
        sub.add_option("ACTION", *sAction, "add or remove")->required()->check(CLI::IsMember(colNames));
        AddDiffFlag(sub, *bDiff);
        return std::function<int(Session&)>([sAction, bDiff](Session& session) {
            // CLI11 has checked the action against the table's names.
            operations::OperationKind kind = kActions[0].kind;
            for (const LineNumbersAction& action : kActions)
                if (*sAction == action.name) kind = action.kind;
            return RunLineNumbers(session, *sAction, kind, *bDiff);
        });
    };
    return command;
}

}  // namespace vantix::cli
