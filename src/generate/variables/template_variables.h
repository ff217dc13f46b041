#pragma once
// Template variables: "{NAME}" placeholders in the module header, the procedure header, the error
// handler and the code templates. Predefined names are replaced by values of the editor's state;
// any other name is user-defined and its value is asked when the text is inserted. "\{" keeps a
// brace from starting a user-defined variable and is written out as "{" at the end.

#include <memory>
#include <string>
#include <vector>

#include "generate/generate_context.h"
#include "host/vbe.h"

namespace vantix::generate {

// A predefined variable with the id of its label in the editors' variable lists (0: not listed).
struct PredefinedVariable {
    const char* name;
    long labelId;
};

inline constexpr const char* kProcedureBody = "{PROCEDURE_BODY}";
inline constexpr const char* kCursorMarker = "{I}";

// The thirteen predefined variables.
const std::vector<PredefinedVariable>& PredefinedVariables();

// Which editor's variable list (the lists differ; every variable is expanded in every text).
enum class VariableList { ModuleHeader, ProcedureHeader, ErrorHandler, CodeTemplate };
// The list's entries: the labels in the language of texts and "{Tab}", sorted alphabetically.
std::vector<std::string> colGetVariableList(const localization::Texts& texts, VariableList list);
// The text a list entry inserts: its variable, a tab for "{Tab}", "" for an unknown label.
std::string sGetVariableOfLabel(const localization::Texts& texts, const std::string& sLabel);

// The predefined variables replaced, each everywhere, in their fixed order. The procedure values
// are replaced only when sProcedureName is not empty.
std::string sReplacePredefinedVariables(const GenerateContext& ctx, const std::string& sText,
                                        const std::shared_ptr<host::VBProject>& objProject,
                                        const std::shared_ptr<host::VBComponent>& objComponent,
                                        const std::string& sProcedureName, int iProcedureType);

// The user-defined names in order of first appearance, each once ignoring case.
std::vector<std::string> colGetUserDefinedVariables(const std::string& sText);

// Asks the values through the values dialog (FormCodeTemplateValues); "" when cancelled. A text
// without user-defined variables comes back unchanged.
std::string sAskUserDefinedVariables(const GenerateContext& ctx, const std::string& sTitle, const std::string& sText);

// The user's values put in for their names (the escape respected); values in the order of
// colGetUserDefinedVariables.
std::string sReplaceUserDefinedVariables(const std::string& sText, const std::vector<std::string>& colNames,
                                         const std::vector<std::string>& colValues);

// Predefined, then user-defined variables, then every "\{" becomes "{". "" means nothing is to be
// inserted.
std::string sExpandTemplate(const GenerateContext& ctx, const std::string& sTitle, const std::string& sText,
                            const std::shared_ptr<host::VBProject>& objProject,
                            const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcedureName,
                            int iProcedureType);

// The per-user "Username" value, else the settings' user name, else the system's user name.
std::string sGetAuthor(const GenerateContext& ctx);
// {DATE}: the date-format option, else the short date; "" when the option cannot be read.
std::string sGetCurrentDate(const GenerateContext& ctx);
std::string sGetCurrentTime(const GenerateContext& ctx);

// Every occurrence of sFind replaced, left to right, never inside a replacement.
std::string sReplaceAll(const std::string& sText, const std::string& sFind, const std::string& sWith);

}  // namespace vantix::generate
