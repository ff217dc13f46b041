#pragma once
// The code generation commands as the add-in runs them: each reads a fresh context (the settings
// may have been replaced since the last command) and the Add Procedure and MsgBox dialogs are kept
// from their first use until the add-in unloads them.

#include <functional>
#include <memory>
#include <string>

#include "generate/add_procedure/form_add_procedure.h"
#include "generate/generate_context.h"
#include "generate/msgbox/form_msgbox.h"
#include "host/vbe.h"

namespace vantix::generate {

class GenerateCommands {
public:
    using ContextSource = std::function<GenerateContext()>;
    explicit GenerateCommands(ContextSource source);

    void AddModuleHeader();
    // Whether the header went in.
    bool AddProcedureHeader();
    void AddErrorHandler();
    void AddProcedureHeaderAndErrorHandler();
    // Opens Add Procedure with the cursor line's selected text as the name.
    void ShowAddProcedure();
    void AddCodeTemplate();
    // The template whose hot key was pressed; false when no template has that identifier.
    bool InsertCodeTemplateOfShortcut(int iShortcutID);
    void SelectCaseAssistant();
    void ShowMsgBoxAssistant();
    void ConvertPublicVariableToProperty();
    // The dialogs kept between uses go.
    void UnloadForms();

    // The predefined variables of one external-utility argument (no values are asked).
    std::string sExpandUtilityArgument(const std::string& sArgument, const std::shared_ptr<host::VBProject>& objProject,
                                       const std::shared_ptr<host::VBComponent>& objComponent,
                                       const std::string& sProcedureName, int iProcedureType);

    FormAddProcedure* AddProcedureForm() { return addProcedure.get(); }
    FormMsgBox* MsgBoxForm() { return msgBox.get(); }

private:
    FormAddProcedure& AddProcedureDialog(const GenerateContext& ctx);

    ContextSource source;
    std::unique_ptr<FormAddProcedure> addProcedure;
    std::unique_ptr<FormMsgBox> msgBox;
};

// The text the Add Procedure command starts from: the selection on the cursor's line (to the end
// of that line when the selection goes on), trimmed; "" without a code pane.
std::string sGetSelectedTextOfCursorLine(const GenerateContext& ctx);

}  // namespace vantix::generate
