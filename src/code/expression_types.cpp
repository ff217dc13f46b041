/*
 * Resolves the type of an expression written in code to an ExpressionType holding a library, a
 * type name, a kind and a declaring component. bGetExpressionType splits a dotted expression at
 * the position lGetExpressionStart reports and recurses on the part before it. A single name goes
 * to bGetNameType, which tries a fixed order of places: Me, the procedure's own lines, the
 * component's members and controls, document and form components, library globals, engine
 * collections, and then standard modules. Declared types come from bFindDeclaredType, which scans
 * lines for the name and reads an "As" clause after it. bGetMemberType then steps into a member of
 * a resolved type. The generic Object ends resolution, and indexing a collection gives its Item
 * type.
 */
#include "code/expression_types.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::code {

namespace {

// The late-bound type: once reached, any further member also resolves to it.
constexpr std::string_view GenericObject = "Object";
constexpr std::string_view IntrinsicLibrary = "VB";
constexpr std::string_view FormsLibrary = "MSForms";
constexpr std::string_view FormType = "UserForm";
// The member whose type an indexed collection yields.
constexpr std::string_view CollectionItem = "Item";

// Names the forms engine provides without a library type behind them.
constexpr std::array<std::string_view, 2> EngineCollections{{"Forms", "Printers"}};

// Where a declared type's text ends; " *" ends the type of a fixed-length string.
constexpr std::array<std::string_view, 5> TypeTextEnds{{",", " =", ")", " _", " *"}};

// The generic object has no library and no component.
ExpressionType objGenericObject() { return {"", std::string(GenericObject), eTypeKindObject, nullptr}; }

// Only the last character is checked, so "a(1).b" does not count as ending with arguments.
bool bEndsWithArguments(const std::string& sName) { return !sName.empty() && sName.back() == ')'; }

// The name before its argument list.
std::string sNameWithoutArguments(const std::string& sName) {
    // The cut is made at the first "(", so "f(g(1))" gives "f" and "Items(i)" gives "Items".
    return bEndsWithArguments(sName) ? std::string(platform::Trim(sName.substr(0, sName.find('(')))) : sName;
}

std::shared_ptr<host::CodeModule> objCodeModuleOf(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!bHasCodeModule(objComponent)) return nullptr;
    // The fallback is a null module, which every caller tests before use.
    return GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
}

long lDeclarationLines(host::CodeModule& codeModule) {
    // A failed read gives 0, so the declarations section is then treated as empty.
    return GuardedRead([&] { return codeModule.CountOfDeclarationLines(); }, 0L);
}

int iComponentType(const std::shared_ptr<host::VBComponent>& objComponent) {
    return GuardedRead([&] { return static_cast<int>(objComponent->Type()); }, 0);
}

// Items are 1-based. The walk ends as soon as the visitor returns true.
template <class F>
void ForEachComponent(const std::shared_ptr<host::VBProject>& objProject, F&& fnVisit) {
    GuardedCall([&] {
        auto components = objProject->VBComponents();
        const long count = components->Count();
        for (long i = 1; i <= count; ++i) {
            if (fnVisit(components->Item(i))) return;
        }
    });
}

// Classifies a type written in code; the type name loses its library qualifier.
bool bClassifyTypeText(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                       const std::shared_ptr<host::CodeModule>& codeModule, const std::string& typeText,
                       ExpressionType& type) {
    ExpressionType result;
    if (!bGetTypeKind(ctx, objProject, typeText, true, codeModule, result.sLibraryName, result.iKind,
                      result.objComponent)) {
        return false;
    }
    const auto dot = typeText.find('.');
    // Only the text up to the first dot is dropped: "MSForms.TextBox" gives "TextBox". The library
    // name itself comes from bGetTypeKind.
    result.sTypeName = dot == std::string::npos ? typeText : typeText.substr(dot + 1);
    type = result;
    return true;
}

// The type text of a declaration whose name ends at lEndColumn of sLine, or "" when the text
// there is not an "As" clause.
std::string sDeclaredTypeText(const std::string& sLine, long lEndColumn, bool indexed) {
    // The text after the name starts at index lEndColumn - 1, clamped at 0, and is empty past the
    // line's end.
    const auto start = static_cast<std::size_t>(std::max(0L, lEndColumn - 1));
    std::string rest = start < sLine.size() ? sLine.substr(start) : std::string();
    // For an indexed name, array bounds come before the As clause: "(1 To 3) As String" is reduced
    // to " As String".
    if (indexed && platform::Trim(rest).starts_with("(")) {
        const auto close = rest.find(')');
        rest = close == std::string::npos ? std::string() : rest.substr(close + 1);
    }
    rest = std::string(platform::Trim(rest));
    // This needs the word As with something after it. Otherwise the match was a use of the name,
    // not its declaration.
    if (!bStartsWithKeyword(rest, "As") || svAfterFirstWord(rest).empty()) return {};
    std::string type(svAfterFirstWord(rest));
    // "As New Collection" gives "Collection".
    if (bStartsWithKeyword(type, "New")) type = std::string(svAfterFirstWord(type));
    std::size_t end = type.size();
    // The earliest end mark wins. "String * 10" gives "String", "Long, b" gives "Long", and "Long
    // = 5" gives "Long".
    for (const auto mark : TypeTextEnds) end = std::min(end, type.find(mark));
    return std::string(platform::Trim(type.substr(0, end)));
}

// Applies the member (if any) to a resolved type, stopping at the generic object.
bool bApplyMember(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                  const std::string& memberName, ExpressionType& type) {
    // The generic object absorbs any member, and its library is cleared.
    if (type.sTypeName == GenericObject) {
        type = objGenericObject();
        return true;
    }
    // With no member, or for the Control type, the type is returned unchanged.
    if (memberName.empty() || type.sTypeName == "Control") return true;
    ExpressionType member;
    // The component travels in the output so that bGetMemberType can find a user-defined type's
    // declaring module.
    member.objComponent = type.objComponent;
    if (!bGetMemberType(ctx, objProject, type.sLibraryName, type.sTypeName, type.iKind, memberName, member)) {
        return false;
    }
    type = member;
    return true;
}

// The type an indexed collection gives: its Item member's type.
bool bItemOfCollection(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                       ExpressionType& type) {
    // A type that is not a collection passes through unchanged, with success.
    if (!bIsCollectionType(ctx, objProject, type.sLibraryName, type.sTypeName)) return true;
    ExpressionType item;
    item.objComponent = type.objComponent;
    if (!bGetMemberType(ctx, objProject, type.sLibraryName, type.sTypeName, type.iKind, std::string(CollectionItem),
                        item)) {
        return false;
    }
    type = item;
    return true;
}

bool bFromLibrary(const TypeContext& ctx, const std::shared_ptr<const TypeLibrary>& library,
                  const std::string& sLibraryName, const std::string& sTypeName, const std::string& memberName,
                  ExpressionType& type) {
    ExpressionType result;
    // A missing library fails before any lookup is made.
    if (!library || !detail::bGetMemberTypeInLibrary(ctx, library, sLibraryName, sTypeName, memberName,
                                                     result.sLibraryName, result.sTypeName, result.iKind)) {
        return false;
    }
    type = result;
    return true;
}

// The global names of the project's libraries: members of application objects and of "Global".
bool bGetLibraryGlobalType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                           const std::string& sName, ExpressionType& r_objType) {
    if (!ctx.libraries) return false;
    bool found = false;
    GuardedCall([&] {
        auto references = objProject->References();
        const long count = references->Count();
        for (long i = 1; i <= count && !found; ++i) {
            auto reference = references->Item(i);
            // Only type-library references can supply globals. The first match across references,
            // in order, wins.
            if (reference->Type() != host::vbext_rk_TypeLib) continue;
            auto library = ctx.libraries->objFindForReference(*reference);
            if (!library) continue;
            for (const auto& type : library->Types()) {
                // A type is global when it carries the AppObject flag or is the coclass named
                // exactly "Global".
                const bool global = (type.TypeFlags & typeflag::AppObject) != 0 ||
                                    (type.Kind == LibraryTypeKind::CoClass && type.Name == "Global");
                if (global && objGetLibraryMember(*library, type, sName) != nullptr &&
                    bFromLibrary(ctx, library, reference->Name(), type.Name, sName, r_objType)) {
                    found = true;
                    break;
                }
            }
        }
    });
    return found;
}

bool bIsIntrinsicControl(const TypeContext& ctx, const std::string& sTypeName,
                         std::shared_ptr<const TypeLibrary>& library) {
    // The VB library is looked up by name here, whether or not the project references it.
    library = ctx.libraries ? ctx.libraries->objFindByName(std::string(IntrinsicLibrary)) : nullptr;
    return library && bIsLibraryControl(*library, sTypeName);
}

}  // namespace

bool bGetExpressionType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                        const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcName,
                        host::vbext_ProcKind eProcKind, const std::string& sExpression, const std::string& memberName,
                        ExpressionType& type) {
    // The output is reset so that any failure leaves an empty type.
    type = ExpressionType();
    const std::string expression(platform::Trim(sExpression));
    if (expression.empty() || !objProject) return false;

    const long dot = lGetExpressionStart(expression, '.');
    // When the reported position holds a ".", the part before it is resolved with the part after
    // as its member. memberName is then applied to that result. An empty side on either part
    // fails.
    if (dot > 0 && expression[static_cast<std::size_t>(dot - 1)] == '.') {
        const std::string before = expression.substr(0, static_cast<std::size_t>(dot - 1));
        const std::string after = expression.substr(static_cast<std::size_t>(dot));
        ExpressionType result;
        if (before.empty() || after.empty() ||
            !bGetExpressionType(ctx, objProject, objComponent, sProcName, eProcKind, before, after, result)) {
            return false;
        }
        // The member asked for applies to what the whole dotted expression gives.
        if (!bApplyMember(ctx, objProject, memberName, result)) return false;
        type = result;
        return true;
    }

    ExpressionType result;
    // "Items(1)" is indexed. A trailing ")" without any "(" is not.
    const bool indexed = bEndsWithArguments(expression) && expression.find('(') != std::string::npos;
    bool resolved = false;
    if (indexed) {
        // The bare name is tried first. The whole text is the fallback, and there
        // bFindDeclaredType treats it as indexed and skips array bounds. That is how "Dim a(1 To
        // 3) As String" resolves "a(1)" to String.
        resolved = bGetNameType(ctx, objProject, objComponent, sNameWithoutArguments(expression), sProcName, eProcKind,
                                result) ||
                   bGetNameType(ctx, objProject, objComponent, expression, sProcName, eProcKind, result);
    } else {
        resolved = bGetNameType(ctx, objProject, objComponent, expression, sProcName, eProcKind, result);
    }
    if (!resolved) return false;
    // Indexing a resolved non-Object type gives the Item member's type when it is a collection.
    if (indexed && result.sTypeName != GenericObject && !bItemOfCollection(ctx, objProject, result)) return false;
    if (!bApplyMember(ctx, objProject, memberName, result)) return false;
    type = result;
    return true;
}

bool bGetNameType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                  const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sName,
                  const std::string& sProcName, host::vbext_ProcKind eProcKind, ExpressionType& type) {
    type = ExpressionType();
    if (sName.empty() || !objProject) return false;
    // Me is matched in any letter case and resolves to the current component.
    if (platform::bEqualsIgnoreCase1252(sName, "Me")) {
        if (!objComponent) return false;
        type = {sGetProjectName(objProject), sGetComponentName(objComponent), eTypeKindObject, objComponent};
        return true;
    }

    auto module = objCodeModuleOf(objComponent);
    if (module && !sProcName.empty()) {
        const long start = lGetProcStartLine(*module, sProcName, eProcKind);
        const long body = lGetProcBodyLine(*module, sProcName, eProcKind);
        const long count = lGetProcCountLines(*module, sProcName, eProcKind);
        if (start > lDeclarationLines(*module) && body > 0 &&
            bFindDeclaredType(ctx, objProject, module, sName, body, start + count - 1, type)) {
            return true;
        }
    }

    if (objComponent && bGetModuleMemberType(ctx, objProject, objComponent, sName, type)) return true;

    bool found = false;
    // Any document or form component answers to its own name, case-insensitively. The first match
    // stops the walk.
    ForEachComponent(objProject, [&](const std::shared_ptr<host::VBComponent>& component) {
        if (bIsDocumentOrForm(component) && platform::bEqualsIgnoreCase1252(sGetComponentName(component), sName)) {
            type = {sGetProjectName(objProject), sGetComponentName(component), eTypeKindObject, component};
            found = true;
        }
        return found;
    });
    if (found) return true;

    if (bGetLibraryGlobalType(ctx, objProject, sName, type)) return true;
    // This match is exact in letter case, unlike the other name comparisons here.
    if (std::find(EngineCollections.begin(), EngineCollections.end(), sName) != EngineCollections.end()) {
        type = {std::string(IntrinsicLibrary), std::string(GenericObject), eTypeKindObject, nullptr};
        return true;
    }

    // As a last resort, each standard module's declarations and then its members are tried. The
    // first hit stops the walk.
    ForEachComponent(objProject, [&](const std::shared_ptr<host::VBComponent>& component) {
        if (iComponentType(component) != host::vbext_ct_StdModule) return false;
        auto standard = objCodeModuleOf(component);
        if (!standard) return false;
        found = bFindDeclaredType(ctx, objProject, standard, sName, 1, lDeclarationLines(*standard), type) ||
                bGetModuleMemberType(ctx, objProject, component, sName, type);
        return found;
    });
    return found;
}

bool bFindDeclaredType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                       const std::shared_ptr<host::CodeModule>& codeModule, const std::string& sName, long firstLine,
                       long lastLine, ExpressionType& r_objType) {
    r_objType = ExpressionType();
    if (sName.empty() || !codeModule) return false;
    const bool indexed = bEndsWithArguments(sName);
    const std::string name = sNameWithoutArguments(sName);
    if (name.empty()) return false;
    long line = firstLine;
    long column = 1;
    long hitLine = 0, startColumn = 0, endColumn = 0;
    // Each search resumes after the previous hit, so uses of the name without an "As" clause are
    // skipped.
    while (detail::bFindInLines(*codeModule, name, line, column, lastLine, hitLine, startColumn, endColumn)) {
        const std::string type = sDeclaredTypeText(sReadLine(*codeModule, hitLine), endColumn, indexed);
        // The first typed occurrence decides: its classification result is returned, even on
        // failure, and the search does not continue.
        if (!type.empty()) return bClassifyTypeText(ctx, objProject, codeModule, type, r_objType);
        line = hitLine;
        column = endColumn;
    }
    return false;
}

bool bGetModuleMemberType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                          const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sName,
                          ExpressionType& type) {
    type = ExpressionType();
    if (!objComponent || sName.empty()) return false;
    auto module = objCodeModuleOf(objComponent);
    // A procedure named sName wins first, by its return type. Its arguments are stripped for that
    // lookup.
    const std::string returnType = sGetReturnTypeName(objComponent, sNameWithoutArguments(sName));
    if (!returnType.empty() && bClassifyTypeText(ctx, objProject, module, returnType, type)) return true;
    if (bGetControlType(ctx, objProject, objComponent, sName, type)) return true;
    // Module-level declarations come last, after controls.
    return module && bFindDeclaredType(ctx, objProject, module, sName, 1, lDeclarationLines(*module), type);
}

bool bGetControlType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>&,
                     const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sName,
                     ExpressionType& type) {
    type = ExpressionType();
    if (!bIsDocumentOrForm(objComponent) || sName.empty()) return false;
    // "Controls" is always the generic object on a document or form.
    if (platform::bEqualsIgnoreCase1252(sName, "Controls")) {
        type = objGenericObject();
        return true;
    }
    // When the callback is present and answers false, the designer is not consulted.
    if (ctx.bCommandsEnabled && !ctx.bCommandsEnabled()) return false;
    // A name with arguments is never a designer control.
    if (bEndsWithArguments(sName)) return false;
    auto designer = GuardedRead([&] { return objComponent->Designer(); }, std::shared_ptr<host::Designer>());
    if (!designer) return false;
    auto control = GuardedRead([&] { return designer->Item(sName); }, std::shared_ptr<host::DesignerControl>());
    if (!control) return false;
    const std::string className = GuardedRead([&] { return control->ClassName(); }, std::string());
    if (className.empty()) return false;
    // Another ActiveX control is known only by its class identifier, which names no library type.
    type = className.front() == '{' ? objGenericObject()
                                    : ExpressionType{std::string(FormsLibrary), className, eTypeKindObject, nullptr};
    return true;
}

bool bGetMemberType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                    const std::string& sLibraryName, const std::string& sTypeName, int iKind,
                    const std::string& memberName, ExpressionType& type) {
    // The declaring component is read from the incoming type before the reset. bApplyMember and
    // bItemOfCollection preset it for this purpose.
    const auto declaring = type.objComponent;
    type = ExpressionType();
    if (memberName.empty() || sTypeName.empty()) return false;

    if (iKind == eTypeKindUserDefinedType) {
        auto module = objCodeModuleOf(declaring);
        if (!module) return false;
        long typeLine = 0, endLine = 0, startColumn = 0, endColumn = 0;
        // A user-defined type's members lie between its "Type Name" line and the next "End Type"
        // line within the declarations section.
        if (!detail::bFindInDeclarations(*module, "Type " + sTypeName, typeLine, startColumn, endColumn) ||
            !detail::bFindInLines(*module, "End Type", typeLine + 1, 1, lDeclarationLines(*module), endLine,
                                  startColumn, endColumn)) {
            return false;
        }
        // Members are classified in the declaring component's project, found as the parent of its
        // collection, with objProject as the fallback.
        auto project = GuardedRead([&] { return declaring->Collection()->Parent(); }, objProject);
        return bFindDeclaredType(ctx, project ? project : objProject, module, memberName, typeLine + 1, endLine - 1,
                                 type);
    }

    const bool indexed = bEndsWithArguments(memberName);
    const std::string member = sNameWithoutArguments(memberName);
    bool found = false;
    // The library name is tried as a project and the type name as one of its components, which
    // gives members of class modules and forms.
    if (auto project = objGetProject(ctx.code, sLibraryName)) {
        if (auto component = objGetComponent(project, sTypeName)) {
            found = bGetModuleMemberType(ctx, project, component, member, type);
            // Members a document or form does not declare are looked up on the UserForm type of
            // the forms library.
            if (!found && bIsDocumentOrForm(component)) {
                found = bFromLibrary(ctx, objGetTypeLibrary(ctx, project, std::string(FormsLibrary)),
                                     std::string(FormsLibrary), std::string(FormType), member, type);
            }
        }
    }
    if (!found && sLibraryName == IntrinsicLibrary) {
        // The intrinsic controls' property types are fixed, whether or not the library is referenced.
        std::shared_ptr<const TypeLibrary> intrinsic;
        // Members of the intrinsic controls are resolved from the VB library, whether or not the
        // project references it.
        if (bIsIntrinsicControl(ctx, sTypeName, intrinsic)) {
            found = bFromLibrary(ctx, intrinsic, sLibraryName, sTypeName, member, type);
        }
    }
    if (!found) {
        // The library referenced under sLibraryName is the final source.
        found =
            bFromLibrary(ctx, objGetTypeLibrary(ctx, objProject, sLibraryName), sLibraryName, sTypeName, member, type);
    }
    if (!found) return false;
    // An indexed member such as "Items(1)" gives its collection's Item type.
    if (indexed && type.sTypeName != GenericObject) return bItemOfCollection(ctx, objProject, type);
    return true;
}

}  // namespace vantix::code
