// vantix line-numbers add|remove: numbers the procedures of the projects, or takes the numbers away,
// and saves the changed files.
#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/line_numbering.h"

namespace vantix::cli {
namespace {

struct LineNumbersAction {
    const char* name;
    long eOperation;
};

constexpr LineNumbersAction kActions[] = {
    {"add", operations::eOperationAddLineNumbers},
    {"remove", operations::eOperationRemoveLineNumbers},
};

// The action comes first among the positional arguments, before the project folders.
long eTakeAction(GlobalOptions& r_options)
{
    if (r_options.projectDirs.empty())
        throw UsageError("line-numbers: add or remove expected");
    const std::string sAction = r_options.projectDirs.front();
    r_options.projectDirs.erase(r_options.projectDirs.begin());
    for (const LineNumbersAction& action : kActions) {
        if (sAction == action.name) {
            if (r_options.projectDirs.empty())
                throw UsageError("line-numbers " + sAction + ": no project folder given");
            return action.eOperation;
        }
    }
    throw UsageError("line-numbers: '" + sAction + "' is neither add nor remove");
}

int RunLineNumbers(Session& session)
{
    GlobalOptions options = session.Options();
    const long eOperation = eTakeAction(options);
    Session run(options, session.Out(), session.Err());
    run.LoadProjects();
    shell::Vantix& objVantix = run.AddIn();
    AddInIdeState objIdeState(objVantix);
    StderrProgressView view(run);
    operations::LineNumberingOperation objOperation(MakeAddInOperationContext(objVantix, objIdeState, &view),
                                                    [&objVantix] {
        return operations::ReadLineNumberingSettings(*objVantix.Settings());
    });
    RunOperationOverScope(run, objOperation, eOperation);
    run.SaveProjects();
    return 0;
}

}  // namespace

Command LineNumbersCommand()
{
    Command command;
    command.name = "line-numbers";
    command.summary = "Add or remove line numbers (line-numbers add|remove PROJECT_DIR...), changing the files in place";
    command.setup = [](CLI::App& sub) {
        if (CLI::Option* objFolders = sub.get_option_no_throw("PROJECT_DIR"))
            objFolders->description("add or remove, then the project folders: one is the project scope, several "
                                    "the project group");
        return std::function<int(Session&)>(RunLineNumbers);
    };
    return command;
}

}  // namespace vantix::cli
