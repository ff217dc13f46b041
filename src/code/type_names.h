#pragma once
// What a type name written in code stands for: an intrinsic type, a class, enumeration or
// user-defined type of a project, or a type of a referenced library. Lookups look at the intrinsic
// names, then the project, then (when asked) its references in order. Every host and library read
// is guarded: anything missing gives "not found" (kind 0), an empty text or an empty list, and
// nothing is shown to the user.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "code/typelib.h"

namespace vantix::code {

// Type kind codes.
enum eTypeKind : int {
    eTypeKindNotFound = 0,
    eTypeKindObject = 1,
    eTypeKindEnum = 2,
    eTypeKindUserDefinedType = 3,
    eTypeKindBoolean = 4,
    eTypeKindByte = 5,
    eTypeKindCurrency = 6,
    eTypeKindDate = 7,
    eTypeKindDecimal = 8,
    eTypeKindDouble = 9,
    eTypeKindInteger = 10,
    eTypeKindLong = 11,
    eTypeKindSingle = 12,
    eTypeKindString = 13,
    eTypeKindVariant = 14,
    eTypeKindCollection = 15,
    eTypeKindControl = 16,
};

// The lists of colGetTypeNames and FillTypeNames.
enum eTypeList : int {
    eTypeListClasses = 1,
    eTypeListControls = 2,
    eTypeListCollections = 3,
    eTypeListEnums = 4,
};

// One member of an enumeration with its value.
struct EnumPropertyValue {
    std::string Name;
    std::int32_t Value = 0;
    bool operator==(const EnumPropertyValue&) const = default;
};

// The naming-prefix options that sGetTypePrefix chooses from.
struct TypePrefixOptions {
    std::string Object;
    std::string Enum;
    std::string Boolean;
    std::string Byte;
    std::string Currency;
    std::string Date;
    std::string Double;
    std::string Integer;
    std::string Long;
    std::string Single;
    std::string String;
    std::string Variant;
    std::string Collection;
    std::string Control;
};

// What type lookups need of a connection: the editor, the shipped library descriptions and
// whether the editor accepts commands now (unset: it does). Borrowed; copy freely.
struct TypeContext {
    CodeContext code;
    std::shared_ptr<const TypeLibraryCatalog> libraries;
    std::function<bool()> bCommandsEnabled;
};

// The kind of sTypeName as seen from the project; codeModule (may be nothing) is searched
// first for Enum and Type declarations. "Lib.Type" is looked up only in that project or reference.
// libraryName is the project's or reference's name, or "VB" for intrinsic types;
// component the declaring component of a project type. False when not found (kind 0).
bool bGetTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                  const std::string& sTypeName, bool searchReferences,
                  const std::shared_ptr<host::CodeModule>& codeModule, std::string& libraryName, int& kind,
                  std::shared_ptr<host::VBComponent>& component);

// 1, 15 (a component of that name), 2 (an Enum), 3 (a Type) or 0.
int iGetProjectTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                        const std::string& sName, const std::shared_ptr<host::CodeModule>& codeModule,
                        std::shared_ptr<host::VBComponent>& component);

// Looks for "<keyword> <name>" (whole word, any case, outside comments) in the declarations section
// of codeModule and then of every component of the project; a locked project is not searched.
bool bFindTypeDeclaration(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                          const std::string& keyword, const std::string& sName,
                          const std::shared_ptr<host::CodeModule>& codeModule,
                          std::shared_ptr<host::VBComponent>& component);

// Kind 1, 2, 15 or 16 of a type of the project's reference sLibraryName.
bool bGetLibraryTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                         const std::string& sLibraryName, const std::string& sTypeName, int& kind);

// The description of the project's type-library reference of that name, or nothing.
std::shared_ptr<const TypeLibrary> objGetTypeLibrary(const TypeContext& ctx,
                                                     const std::shared_ptr<host::VBProject>& objProject,
                                                     const std::string& referenceName);

// A type with both an Item and a Count member.
bool bIsLibraryCollection(const TypeLibrary& library, const std::string& sTypeName);
// In "VB", one of its 20 intrinsic controls; elsewhere a type flagged as a control or with an hWnd.
bool bIsLibraryControl(const TypeLibrary& library, const std::string& sTypeName);

// Whether sLibraryName.sTypeName is a collection class of a project or a collection of a library.
bool bIsCollectionType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                       const std::string& sLibraryName, const std::string& sTypeName);

// The member as a property read, else as a method; nothing when the type has neither.
const LibraryMember* objGetLibraryMember(const TypeLibrary& library, const LibraryType& type,
                                         const std::string& memberName);

// The type of a member of a library type: an intrinsic name with an empty library, or a named
// type with its library (the given one, or the other library that defines it) and kind 2 for an
// enumeration, else 1. Members without a value (methods returning nothing) are not found.
bool bGetLibraryMemberType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                           const std::string& sLibraryName, const std::string& sTypeName, const std::string& memberName,
                           std::string& libraryName, std::string& typeName, int& kind);

// The prefix option of the kind of sTypeName (references searched, the component's module
// first); empty for an empty name and for kinds 0, 3 and 8.
std::string sGetTypePrefix(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                           const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sTypeName,
                           const TypePrefixOptions& prefixes);
// The prefix option of a kind code; empty for kinds without one.
std::string sGetKindPrefix(int iKind, const TypePrefixOptions& prefixes);

// The project's class modules (1), collection classes (3) or enumerations (4), each name once
// (ignoring case), in the project's order; empty for other kinds and for a locked project.
std::vector<std::string> colGetTypeNames(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                                         int listKind);

// Adds to list the names of colGetTypeNames and of the project's references (referenced
// projects one level deep, only with includeReferencedProjects); a name already listed exactly
// is not added again. Shows the busy mouse pointer meanwhile.
void FillTypeNames(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                   std::vector<std::string>& list, int listKind, bool includeReferencedProjects);

// The members of an enumeration: from the library when sLibraryName names a type-library reference
// (the "Custom..." value sets from the VB description), else from the Enum block in the
// component's declarations section.
std::vector<EnumPropertyValue> colGetEnumValues(const TypeContext& ctx,
                                                const std::shared_ptr<host::VBProject>& objProject,
                                                const std::shared_ptr<host::VBComponent>& objComponent,
                                                const std::string& sLibraryName, const std::string& enumName);

namespace detail {

// Finds target (whole word, any case) outside comments from (lFirstLine, firstColumn) to the end
// of lLastLine; the columns are those of the match, the end one past its last character.
bool bFindInLines(host::CodeModule& codeModule, const std::string& target, long lFirstLine, long firstColumn,
                  long lLastLine, long& line, long& startColumn, long& endColumn);
// bFindInLines over the declarations section; false when the module has none.
bool bFindInDeclarations(host::CodeModule& codeModule, const std::string& target, long& line, long& startColumn,
                         long& endColumn);
// bGetLibraryMemberType in a library already opened under the name sLibraryName.
bool bGetMemberTypeInLibrary(const TypeContext& ctx, const std::shared_ptr<const TypeLibrary>& library,
                             const std::string& sLibraryName, const std::string& sTypeName,
                             const std::string& memberName, std::string& libraryName, std::string& typeName, int& kind);
// The intrinsic kind of a type name written in code (case-sensitive), 0 for any other name.
int iIntrinsicTypeKind(const std::string& sTypeName);
// The name of an intrinsic kind; "Object" for every other kind.
std::string sIntrinsicTypeName(int iKind);

}  // namespace detail

}  // namespace vantix::code
