/*
 * Connects the add-in's generate commands to their functions. A fresh context is taken from
 * `source` on every call, and the Add Procedure and MsgBox dialogs are kept alive between calls.
 * It also reads the selected text on the cursor's line, which ShowAddProcedure uses to prefill its
 * form.
 */
#include "generate/generate_commands.h"

#include "code/guarded.h"
#include "code/line_rules.h"
#include "generate/active_place.h"
#include "generate/code_templates/code_templates.h"
#include "generate/convert_variable/convert_variable.h"
#include "generate/error_handler/error_handler.h"
#include "generate/headers/headers.h"
#include "generate/select_case/select_case_assistant.h"
#include "generate/variables/template_variables.h"
#include "platform/text_trim.h"

namespace vantix::generate {

// `source` is called again for every command, so each one sees the settings and code window of
// that moment.
GenerateCommands::GenerateCommands(ContextSource contextSource) : source(std::move(contextSource)) {}

void GenerateCommands::AddModuleHeader() { generate::AddModuleHeader(source()); }
bool GenerateCommands::AddProcedureHeader() { return generate::AddProcedureHeader(source()); }
void GenerateCommands::AddErrorHandler() { generate::AddErrorHandler(source()); }
void GenerateCommands::AddProcedureHeaderAndErrorHandler() { generate::AddProcedureHeaderAndErrorHandler(source()); }
void GenerateCommands::AddCodeTemplate() { generate::AddCodeTemplate(source()); }
void GenerateCommands::SelectCaseAssistant() { generate::SelectCaseAssistant(source()); }

bool GenerateCommands::InsertCodeTemplateOfShortcut(int iShortcutID) {
    const GenerateContext ctx = source();
    if (!ctx.settings) return false;
    // The first template with the ID wins; the result is false when there are no settings or no
    // match.
    for (const settings::CodeTemplate& entry : ctx.settings->codeTemplates.All())
        if (entry.ShortcutID == iShortcutID) {
            const settings::CodeTemplate chosen = entry;
            InsertCodeTemplate(ctx, chosen);
            return true;
        }
    return false;
}

// One Add Procedure form is kept alive; later calls point it at the newest context instead of
// building a new one.
FormAddProcedure& GenerateCommands::AddProcedureDialog(const GenerateContext& ctx) {
    if (!addProcedure)
        addProcedure = std::make_unique<FormAddProcedure>(ctx);
    else
        addProcedure->SetContext(ctx);
    return *addProcedure;
}

void GenerateCommands::ShowAddProcedure() {
    const GenerateContext ctx = source();
    AddProcedureDialog(ctx).ShowWindow(0, "", 0, 0, sGetSelectedTextOfCursorLine(ctx), "");
}

void GenerateCommands::ConvertPublicVariableToProperty() {
    const GenerateContext ctx = source();
    generate::ConvertPublicVariableToProperty(ctx, AddProcedureDialog(ctx));
}

void GenerateCommands::ShowMsgBoxAssistant() {
    const GenerateContext ctx = source();
    if (!msgBox)
        msgBox = std::make_unique<FormMsgBox>(ctx);
    else
        msgBox->SetContext(ctx);
    msgBox->ShowWindow();
}

// The forms are destroyed here; the next command that needs one builds it again.
void GenerateCommands::UnloadForms() {
    addProcedure.reset();
    msgBox.reset();
}

std::string GenerateCommands::sExpandUtilityArgument(const std::string& sArgument,
                                                     const std::shared_ptr<host::VBProject>& objProject,
                                                     const std::shared_ptr<host::VBComponent>& objComponent,
                                                     const std::string& sProcedureName, int iProcedureType) {
    return sReplacePredefinedVariables(source(), sArgument, objProject, objComponent, sProcedureName, iProcedureType);
}

std::string sGetSelectedTextOfCursorLine(const GenerateContext& ctx) {
    const ActivePlace place = GetActivePlace(ctx);
    if (!place) return {};
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    // Selection columns are 1-based, and only the selection's first line is read.
    if (!code::GuardedCall([&] { place.pane->GetSelection(startLine, startColumn, endLine, endColumn); })) return {};
    const std::string line = code::sReadLine(*place.module, startLine);
    const std::size_t from = static_cast<std::size_t>(startColumn > 1 ? startColumn - 1 : 0);
    if (from >= line.size()) return {};
    // A selection that runs onto later lines takes the rest of the start line. On one line,
    // columns 5 to 9 give characters 4 to 7 (0-based), which are then trimmed.
    const std::size_t to =
        endLine == startLine ? static_cast<std::size_t>(endColumn > 1 ? endColumn - 1 : 0) : line.size();
    if (to <= from) return {};
    return std::string(platform::Trim(line.substr(from, to - from)));
}

}  // namespace vantix::generate
