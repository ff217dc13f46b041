#pragma once
// The declared type of an expression as written in code («Me.cboColor.ListIndex»,
// «colItems(3).Kind»), found without compiling: each name is looked up textually in the
// declarations visible from the procedure, in the project's components and in the referenced
// libraries. Lines are 1-based and ranges inclusive. Every lookup is guarded; a failure is "not
// found" and nothing is shown to the user.

#include <memory>
#include <string>

#include "code/type_names.h"

namespace vantix::code {

// A resolution: the library (a project name, a reference name, "VB", or empty for the generic
// object), the type name without qualifier, its kind code, and the declaring component of a
// project type (nothing for library and intrinsic types).
struct ExpressionType {
    std::string sLibraryName;
    std::string sTypeName;
    int iKind = eTypeKindNotFound;
    std::shared_ptr<host::VBComponent> objComponent;
};

// The type of expression written in procedure sProcName of objComponent, or, with a member name,
// of that member of it. The generic object ("Object") ends the resolution: its members have no
// declared type.
bool bGetExpressionType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                        const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcName,
                        host::vbext_ProcKind eProcKind, const std::string& expression, const std::string& memberName,
                        ExpressionType& type);

// One name: Me, the procedure's own declarations, the module's members, forms and documents, the
// libraries' global names, then the standard modules' declarations and members; first hit wins.
bool bGetNameType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                  const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sName,
                  const std::string& sProcName, host::vbext_ProcKind eProcKind, ExpressionType& type);

// The type written after "As" where sName is declared within lines firstLine..lLastLine of the
// module; a name ending in an argument list matches an array or parameterised declaration.
bool bFindDeclaredType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                       const std::shared_ptr<host::CodeModule>& codeModule, const std::string& sName, long firstLine,
                       long lastLine, ExpressionType& type);

// A member of the component: a procedure's return type, a control of its designer, or a
// declaration of its declarations section.
bool bGetModuleMemberType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                          const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sName,
                          ExpressionType& type);

// A control of a UserForm's designer (while the editor accepts commands): its library and class;
// "Controls" is the generic object. Only for UserForms and document modules.
bool bGetControlType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                     const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sName,
                     ExpressionType& type);

// The type of member memberName of type sLibraryName.sTypeName of kind iKind. For a user-defined
// type (kind 3), type.objComponent must hold the declaring component on entry.
bool bGetMemberType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                    const std::string& sLibraryName, const std::string& sTypeName, int iKind,
                    const std::string& memberName, ExpressionType& type);

}  // namespace vantix::code
