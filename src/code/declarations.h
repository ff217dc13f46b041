#pragma once
// Procedure and event declarations parsed into records. The parsing is textual and keyword
// driven: a statement is joined into one logical line, its trailing comment removed, its leading
// keywords peeled one word at a time, and its parameter list cut at ", ". Lines are 1-based;
// every host read is guarded, so nothing here throws for a missing line or procedure.

#include <memory>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "code/keyed_collection.h"
#include "host/vbe.h"

namespace vantix::code {

// DeclarationInfo::DeclarationType.
enum eDeclarationType : int {
    eDeclarationTypeUnknown = 0,
    eDeclarationTypeSub = 1,
    eDeclarationTypeFunction = 2,
    eDeclarationTypePropertyGet = 3,
    eDeclarationTypePropertyLet = 4,
    eDeclarationTypePropertySet = 5,
    eDeclarationTypeEvent = 6,
};

// DeclarationInfo::Scope.
enum eDeclarationScope : int {
    eDeclarationScopeNone = 0,
    eDeclarationScopePrivate = 1,
    eDeclarationScopeFriend = 2,
    eDeclarationScopePublic = 3,
};

// Procedure type code, distinct from the declaration type: a Property of any kind is 3.
enum eProcedureType : int {
    eProcedureTypeNone = 0,
    eProcedureTypeSub = 1,
    eProcedureTypeFunction = 2,
    eProcedureTypeProperty = 3,
};

// One parameter of a declaration.
struct ParameterInfo {
    std::string Name;  // as written; an array parameter keeps its "()"
    bool IsOptional = false;
    std::string Type;  // the word after "As"; empty when there is none
    bool IsByVal = false;
    std::string DefaultValue;  // trimmed text after the first "="
    bool IsParamArray = false;
    std::string LineText;  // raw physical line where the name was found, "" if not found
    long Line = 0;         // that line's number in the module, 0 if not found
};

// One parsed procedure or event declaration.
struct DeclarationInfo {
    std::string Name;
    std::string Declaration;  // one logical line, trailing comment removed, trimmed
    int DeclarationType = eDeclarationTypeUnknown;
    std::vector<ParameterInfo> Parameters;  // in declaration order
    std::string ReturnType;                 // Function and Property Get only
    int Scope = eDeclarationScopeNone;
    long Line = 0;                                        // first line of the statement
    host::vbext_ProcKind ProcKind = host::vbext_pk_Proc;  // set by the caller that knows it
};

using DeclarationCollection = KeyedCollection<DeclarationInfo>;

// Parses the statement that starts at lLine; nothing when the joined statement is empty.
std::shared_ptr<DeclarationInfo> objGetDeclarationInfo(host::CodeModule& codeModule, long lLine);

// Parses one parameter text; lLine is the statement's first line and lines its raw physical
// lines in order (they locate the parameter's line).
ParameterInfo objGetParameterInfo(const std::string& sText, long lLine, const std::vector<std::string>& lines);

// The record parsed at the procedure's body line with ProcKind set; nothing for a missing
// procedure.
std::shared_ptr<DeclarationInfo> objGetProcedureDeclarationInfo(host::CodeModule& codeModule,
                                                                const std::string& sProcName,
                                                                host::vbext_ProcKind eProcKind);

// A procedure as the editor names it: its name and kind.
struct ProcedureRef {
    std::string Name;
    host::vbext_ProcKind ProcKind = host::vbext_pk_Proc;
    // Where this one stands, which differs from what the editor answers by name for a duplicate.
    long StartLine = 0;
    long BodyLine = 0;
    long CountLines = 0;
};

// The module's procedures in line order, as the editor tiles the module after its declarations
// section, without reading their declarations; each procedure once, duplicates included.
std::vector<ProcedureRef> colGetProcedures(host::CodeModule& codeModule);

// Every procedure of the module in line order, walking the module once. With keyed each record
// is keyed by Name "_" ProcKind ("Value_3"); a duplicate key shows message ProcedureDuplicated and gives nothing.
std::shared_ptr<DeclarationCollection> colGetProcedureDeclarations(const CodeContext& ctx, host::CodeModule& codeModule,
                                                                   bool keyed);

// The Event statements of the component's declarations section, in line order; empty for a
// component without code.
std::shared_ptr<DeclarationCollection> colGetEventDeclarations(const std::shared_ptr<host::VBComponent>& objComponent);

// Procedure type code of the procedure: Sub, Function, Property, or 0 when not found.
int iGetProcedureType(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind);

// "Sub", "Function", "Property", or empty for any other code.
std::string sGetProcedureTypeName(int procedureType);

// The return type name written after the parameter list, "Variant" for a Function or Property
// Get without one, empty for a Sub, a Let/Set-only property or a missing procedure.
std::string sGetReturnTypeName(const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcName);

}  // namespace vantix::code
