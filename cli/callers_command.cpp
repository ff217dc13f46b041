// vantix callers COMPONENT.PROCEDURE: the lines that call a procedure, as the results window copies
// them or as JSON.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/result_printers.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "code/code_location.h"
#include "operations/procedure_callers.h"
#include "operations/scope_operations.h"
#include "platform/text_case.h"

namespace vantix::cli {

namespace {

// Maps a --kind word to a property procedure kind; only get, let and set are listed, so a Sub or
// Function is reached by leaving --kind out.
struct KindName {
    const char* name;
    host::vbext_ProcKind eKind;
};

constexpr KindName kKinds[] = {
    {"get", host::vbext_pk_Get},
    {"let", host::vbext_pk_Let},
    {"set", host::vbext_pk_Set},
};

// Without --kind a name is looked for as a Sub or Function first, then as each property kind.
constexpr host::vbext_ProcKind kAnyKind[] = {host::vbext_pk_Proc, host::vbext_pk_Get, host::vbext_pk_Let,
                                             host::vbext_pk_Set};

// Gives the kinds Locate tries, in order: all four of kAnyKind for an empty --kind, else the
// single matching kind; the match is exact, so "Get" is refused.
std::vector<host::vbext_ProcKind> colKindsToTry(const std::string& sKind) {
    if (sKind.empty()) return {std::begin(kAnyKind), std::end(kAnyKind)};
    for (const KindName& kind : kKinds) {
        if (sKind == kind.name) return {kind.eKind};
    }
    throw UsageError("callers: --kind must be get, let or set, not '" + sKind + "'");
}

// What Locate found: the project and component holding the procedure and its body line, which is
// above zero whenever Locate returns.
struct Located {
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
    long lBodyLine = 0;
};

// Splits at the first dot, so "Module1.Foo.Bar" gives component "Module1" and procedure "Foo.Bar";
// a missing dot or an empty side is refused. Components are walked project by project in load
// order and matched by name ignoring case; those without a code module are skipped, and the first
// one with a body line above zero for any tried kind wins.
Located Locate(Session& session, const std::string& sTarget, const std::string& sKind) {
    const std::size_t lDot = sTarget.find('.');
    if (lDot == std::string::npos || lDot == 0 || lDot + 1 == sTarget.size())
        throw UsageError("callers: COMPONENT.PROCEDURE expected, not '" + sTarget + "'");
    const std::string sComponent = sFromArgument(sTarget.substr(0, lDot), "callers");
    const std::string sProcedure = sFromArgument(sTarget.substr(lDot + 1), "callers");
    const auto colKinds = colKindsToTry(sKind);
    for (const auto& folder : session.Loaded().projects) {
        for (const auto& objComponent : folder.memoryComponents) {
            if (!platform::bEqualsIgnoreCase1252(objComponent->Name(), sComponent)) continue;
            auto objModule = objComponent->CodeModule();
            if (!objModule) continue;
            for (host::vbext_ProcKind eKind : colKinds) {
                const long lBodyLine = code::lGetProcBodyLine(*objModule, sProcedure, eKind);
                if (lBodyLine > 0) return {folder.project, objComponent, lBodyLine};
            }
        }
    }
    throw UsageError("callers: no procedure " + sTarget + (sKind.empty() ? "" : " (" + sKind + ")") +
                     " in the projects given");
}

int RunCallers(Session& session, const std::string& sTarget, const std::string& sKind, const std::string& sFormat) {
    // The format is checked before the projects load, so a bad --format fails without loading
    // anything.
    const TreeFormat format = ParseTreeFormat(sFormat, "callers");
    session.LoadProjects();
    const Located target = Locate(session, sTarget, sKind);
    // The operation takes its target from the cursor, as the command in the editor does.
    auto objPane = target.objComponent->CodeModule()->CodePane();
    // The pane is shown and the caret put at column 1 of the body line, and the target's project
    // made active, before the operation runs.
    objPane->Show();
    objPane->SetSelection(target.lBodyLine, 1, target.lBodyLine, 1);
    session.VBE().SetActiveVBProject(target.objProject);
    // The scope is the project group, with the target's project and component filled in as well.
    ScopeTarget scope;
    scope.scope = operations::OperationScope::ProjectGroup;
    scope.project = target.objProject;
    scope.component = target.objComponent;
    auto objOperation = std::dynamic_pointer_cast<operations::ProcedureCallersOperation>(
        RunOperationOverScope(session, operations::OperationKind::ProcedureCallers, scope));
    // When the operation is not a ProcedureCallersOperation, the printer gets null instead of
    // results.
    return PrintResultTree(session, objOperation ? objOperation->udResults() : nullptr, "callers", format);
}

}  // namespace

// The options write into shared strings because setup returns a closure that runs after CLI11 has
// parsed; the shared pointers keep that storage alive past setup's return. No settings are needed,
// since the command writes nothing.
Command CallersCommand() {
    Command command;
    command.name = "callers";
    command.summary = "Procedure callers (callers COMPONENT.PROCEDURE PROJECT_DIR...)";
    command.needsSettings = false;
    command.setup = [](CLI::App& sub) {
        auto sTarget = std::make_shared<std::string>();
        auto sKind = std::make_shared<std::string>();
        auto sFormat = std::make_shared<std::string>();
        sub.add_option("COMPONENT.PROCEDURE", *sTarget, "The procedure whose callers are listed")->required();
        sub.add_option("--kind", *sKind,
                       "The property procedure to take: get lists the reads of the property, let and set the "
                       "assignments to it (Let for values, Set for objects); without --kind a Sub or Function of "
                       "that name, else its Property Get");
        sub.add_option("--format", *sFormat,
                       "Output format: text (default, as the results window copies it) or grep "
                       "(path:line:column: text, lines counted as in the file)");
        return std::function<int(Session&)>(
            [sTarget, sKind, sFormat](Session& session) { return RunCallers(session, *sTarget, *sKind, *sFormat); });
    };
    return command;
}

}  // namespace vantix::cli
