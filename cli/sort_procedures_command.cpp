// vantix sort-procedures: puts the procedures of every module (or of --component) in the order a
// column of the Sort Procedures dialog gives, through the add-in's own rewrite, and saves the
// changed files.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "code/code_location.h"
#include "localization/message_ids.h"
#include "settings/sort_procedures/sort_procedures.h"
#include "shell/vantix.h"

namespace vantix::cli {
namespace {

// Pairs each text that --by accepts with the sort key it selects.
struct SortKeyName {
    const char* name;
    settings::ProcedureSortKey key;
};

// The first entry is the fallback key when no name matches the parsed option, and the names of all
// entries form the list CLI11 checks --by against.
constexpr SortKeyName kSortKeys[] = {
    {"name", settings::ProcedureSortKey::Name},
    {"scope", settings::ProcedureSortKey::Scope},
    {"kind", settings::ProcedureSortKey::Kind},
};

// 1 when a module could not be sorted (a duplicate procedure, an editor failure), else 0.
int SortModule(shell::Vantix& addIn, host::VBComponent& component, settings::ProcedureSortKey key) {
    // A component without a code module counts as sorted, so it never raises the exit status.
    std::shared_ptr<host::CodeModule> code = component.CodeModule();
    if (!code) return 0;
    const auto procedures = code::colGetProcedureDeclarations(addIn.CodeContext(), *code, true);
    // A falsy declaration list counts as a failed module, and nothing in the module is touched.
    if (!procedures) return 1;
    // A non-empty name is a procedure that cannot be moved; the message names the component and
    // that procedure, and the module is left as it is with status 1.
    if (const std::string sProcedure = settings::sFindUnmovableProcedure(*code); !sProcedure.empty()) {
        code::ShowMessage(addIn.CodeContext(), localization::message::ProceduresNotMovable,
                          {component.Name(), sProcedure}, platform::vbExclamation);
        return 1;
    }
    // Records the present order as (declaration type, name) pairs, in the same shape the sort
    // returns, so the two can be compared directly.
    std::vector<settings::SortedProcedure> current;
    for (const auto& procedure : *procedures) current.push_back({procedure->DeclarationType, procedure->Name});
    const std::vector<settings::SortedProcedure> order = settings::colSortProcedures(*procedures, key);
    // A module already in order keeps its bytes.
    if (order == current) return 0;
    settings::RewriteServices services;
    // Captures the add-in by reference, which holds because RewriteProcedures runs before
    // SortModule returns.
    services.errorReport = [&addIn](const std::string& n, const std::string& d, const std::string& p,
                                    const std::string& l) { addIn.ErrorReport().ShowErrorReport(n, d, p, l); };
    // Any outcome other than Done counts as a failed module.
    return settings::RewriteProcedures(*code, order, services) == settings::RewriteOutcome::Done ? 0 : 1;
}

int RunSortProcedures(Session& session, settings::ProcedureSortKey key) {
    // Projects are loaded for saving, because the rewrite changes module code in memory and
    // SaveProjects writes it afterwards.
    session.LoadProjects(Session::Access::Save);
    shell::Vantix& addIn = session.AddIn();
    const ScopeTarget target = ResolveScope(session);
    int status = 0;
    if (target.component) {
        status = SortModule(addIn, *target.component, key);
    } else {
        // Status is OR-ed, so one failing module gives exit code 1 while the loop still sorts the
        // remaining modules.
        for (const auto& folder : session.Loaded().projects)
            for (const auto& component : folder.memoryComponents)
                if (code::bHasCodeModule(component)) status |= SortModule(addIn, *component, key);
    }
    // Saving runs even when some module failed, so the modules that did sort keep their new order.
    session.SaveProjects();
    return status;
}

}  // namespace

Command SortProceduresCommand() {
    Command command;
    command.name = "sort-procedures";
    command.summary =
        "Sort the procedures of every module (or --component) by name, scope or kind, changing the files in place";
    command.setup = [](CLI::App& sub) {
        // The string lives in a shared_ptr, so CLI11 can write into it during parsing and the
        // runner returned below can still read it afterwards.
        auto sKey = std::make_shared<std::string>("name");
        std::vector<std::string> colNames;
        for (const SortKeyName& entry : kSortKeys) colNames.push_back(entry.name);
        sub.add_option("--by", *sKey,
                       "the column to sort by: name, scope (Friend, Private, Public) or kind (Function, Property "
                       "Get/Let/Set, Sub); procedures with equal texts keep their order (default: name)")
            ->check(CLI::IsMember(colNames));
        sub.footer(
            "Each procedure moves with the comment lines above it and its member attributes, preceded by one empty "
            "line; the declarations section stays. A module whose procedures are already in order is not written. "
            "A module with a procedure declared twice, or whose conditional compilation block (#If) holds several "
            "procedures, is left as it is and the exit code is 1.");
        return std::function<int(Session&)>([sKey](Session& session) {
            // Starts from the first table entry (name); a matching name replaces it, and IsMember
            // has already rejected any other text.
            settings::ProcedureSortKey key = kSortKeys[0].key;
            for (const SortKeyName& entry : kSortKeys)
                if (*sKey == entry.name) key = entry.key;
            return RunSortProcedures(session, key);
        });
    };
    return command;
}

}  // namespace vantix::cli
