/*
 * Expands the module or procedure header template from the settings and inserts it into the active
 * module. The procedure variant places the header relative to the declaration lines found for the
 * named procedure.
 */
#include "generate/headers/headers.h"

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "generate/active_place.h"
#include "generate/variables/template_variables.h"
#include "host/host_error.h"

namespace vantix::generate {

// Without an active code pane or place nothing happens. The template is expanded with no procedure
// name and type 0, and an empty result inserts nothing.
void AddModuleHeader(const GenerateContext& ctx) {
    if (!code::bCheckActiveCodePane(ctx.code())) return;
    const ActivePlace place = GetActivePlace(ctx);
    if (!place) return;
    const std::string header =
        sExpandTemplate(ctx, "", ctx.settings->moduleHeaderText, place.project, place.component, "", 0);
    if (header.empty()) return;
    try {
        place.module->InsertLines(1, header);
    } catch (const host::HostError& error) {
        if (ctx.ShowErrorReport)
            ctx.ShowErrorReport(std::to_string(error.Number()), error.Description(), "AddModuleHeader",
                                "Call .InsertLines(1, sHeader)");
        return;
    } catch (const std::exception& error) {
        if (ctx.ShowErrorReport)
            ctx.ShowErrorReport("0", error.what(), "AddModuleHeader", "Call .InsertLines(1, sHeader)");
        return;
    }
    code::GoToLine(ctx.code(), 1);
}

bool bAddProcedureHeaderTo(const GenerateContext& ctx, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    const ActivePlace place = GetActivePlace(ctx);
    if (!place) return false;
    // A procedure whose type can't be determined returns false before the template is expanded.
    const int type = code::iGetProcedureType(*place.module, sProcName, eProcKind);
    if (type == code::eProcedureTypeNone) return false;
    const std::string header =
        sExpandTemplate(ctx, "", ctx.settings->procedureHeaderText, place.project, place.component, sProcName, type);
    if (header.empty()) return true;
    long first = 0;
    long last = 0;
    code::GetProcedureDeclarationLines(*place.module, sProcName, eProcKind, first, last);
    if (first == 0) return false;
    const long line = ctx.settings->procedureHeaderBelowDeclaration ? last + 1 : first;
    if (!code::GuardedCall([&] { place.module->InsertLines(line, header); })) return false;
    // Scrolling is best effort: if it fails the result is still true, because the header is
    // already in.
    code::GuardedCall([&] { place.pane->SetTopLine(line); });
    return true;
}

bool AddProcedureHeader(const GenerateContext& ctx) {
    std::string name;
    host::vbext_ProcKind kind = host::vbext_pk_Proc;
    if (!code::bGetCurrentProcedure(ctx.code(), true, name, kind) || name.empty()) return false;
    return bAddProcedureHeaderTo(ctx, name, kind);
}

}  // namespace vantix::generate
