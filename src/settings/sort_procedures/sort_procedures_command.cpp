/*
 * Runs the Sort Procedures command for the component selected in the editor. It reads that
 * component's code module and its procedures while showing an hourglass pointer, then shows a
 * message and stops when some procedure cannot move. Otherwise it lets the user choose an order in
 * FormSortProcedures and rewrites the module in that order. The rewrite runs inside a
 * DisabledEditor scope, so the editor is enabled again on every way out of the function, including
 * an exception. The progress callback handed to the rewrite also lets the user interface process
 * its events after each procedure.
 */
#include "settings/sort_procedures/sort_procedures_command.h"

#include "code/code_location.h"
#include "code/guarded.h"
#include "localization/message_ids.h"
#include "localization/resources.h"

namespace vantix::settings {

namespace {

// The editor stays disabled from the start of the rewrite to its end, however it ends.
class DisabledEditor {
public:
    // Keeps a reference to the caller's function, so that function must outlive the guard; here it
    // is a member of the services the caller passed in.
    explicit DisabledEditor(const std::function<void(bool)>& setIDEState) : m_setIDEState(setIDEState) {
        if (m_setIDEState) m_setIDEState(false);
    }
    ~DisabledEditor() {
        if (m_setIDEState) m_setIDEState(true);
    }
    DisabledEditor(const DisabledEditor&) = delete;
    DisabledEditor& operator=(const DisabledEditor&) = delete;

private:
    const std::function<void(bool)>& m_setIDEState;
};

}  // namespace

void SortProcedures(const SortProceduresServices& services) {
    const code::CodeContext& ctx = services.context;
    // A missing editor, a component without a code module or a failed read each ends the command
    // silently, with nothing shown.
    if (!ctx.vbe) return;
    const auto component =
        code::GuardedRead([&] { return ctx.vbe->SelectedVBComponent(); }, std::shared_ptr<host::VBComponent>());
    if (!component || !code::bHasCodeModule(component)) return;
    const auto codeModule =
        code::GuardedRead([&] { return component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!codeModule) return;

    if (ctx.ui) ctx.ui->SetMousePointer(platform::MousePointer::Hourglass);
    const auto procedures = code::colGetProcedureDeclarations(ctx, *codeModule, true);
    if (ctx.ui) ctx.ui->SetMousePointer(platform::MousePointer::Default);
    if (!procedures) return;
    // Checked before the dialog opens, so the user is never asked for an order that the rewrite
    // would refuse; the component's name falls back to an empty string when it cannot be read.
    if (const std::string sProcedure = sFindUnmovableProcedure(*codeModule); !sProcedure.empty()) {
        code::ShowMessage(ctx, localization::message::ProceduresNotMovable,
                          {code::GuardedRead([&] { return component->Name(); }, std::string()), sProcedure},
                          platform::vbExclamation);
        return;
    }

    FormSortProcedures form(ctx.ui, ctx.Texts(), services.sAddInTitle);
    form.Load(*procedures);
    if (services.showDialog) services.showDialog(form);
    // A cancelled dialog returns before the editor is disabled, so nothing is changed.
    if (form.Cancelled) return;

    // From here until the function returns, the editor stays disabled.
    DisabledEditor disabled(services.setIDEState);
    if (ctx.ui) ctx.ui->DoEvents();
    const bool bProgressShown =
        services.showProgress &&
        services.showProgress(ctx.Texts().sLoadString(localization::message::OperationInProgress));
    RewriteServices rewrite;
    rewrite.errorReport = services.errorReport;
    // When no progress window could be shown, or there is no progress callback, the rewrite is
    // never stopped by a cancel; the events are processed after every procedure either way.
    rewrite.progress = [&](long lPercent) {
        const bool bGoOn = !bProgressShown || !services.progress || services.progress(lPercent);
        if (ctx.ui) ctx.ui->DoEvents();
        return bGoOn;
    };
    // The outcome is not looked at here; editor failures reach the user through the error report
    // copied into the rewrite services above.
    RewriteProcedures(*codeModule, form.SortedProcedures, rewrite);
    // Only a progress window that was actually shown gets closed.
    if (bProgressShown && services.closeProgress) services.closeProgress();
}

}  // namespace vantix::settings
