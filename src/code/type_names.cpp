/*
 * Resolves type names written in Basic source to a kind and the project or library that declares
 * them, lists type names for pickers, and reads an enumeration's members. bGetTypeKind is the main
 * entry. A dotted name goes straight to the project or library it names. Any other name tries the
 * intrinsic table, then the current project, then each reference of the project in order. Project
 * searches match a component by name, then look for an "Enum" or "Type" declaration in declaration
 * sections through bFindInLines, which skips matches that stand inside comments. Library answers
 * come from the type libraries that ctx.libraries finds for references. Host reads go through
 * GuardedRead and GuardedCall with a fallback value.
 */
#include "code/type_names.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/integer_literal.h"
#include "code/line_rules.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::code {

namespace {

// Passed as the end column of every Find, so each search runs to the end of its last line.
constexpr long LastColumn = 99999;

// One row of the intrinsic-name table; iIntrinsicTypeKind takes the first row whose name matches
// exactly, so "Control" and "Object" both give the object kind.
struct NamedKind {
    std::string_view name;
    int kind;
};

// Compared case-sensitively: "long" is not the intrinsic type.
constexpr auto IntrinsicTypes = std::to_array<NamedKind>({
    {"Boolean", eTypeKindBoolean},
    {"Byte", eTypeKindByte},
    {"Currency", eTypeKindCurrency},
    {"Date", eTypeKindDate},
    {"Decimal", eTypeKindDecimal},
    {"Double", eTypeKindDouble},
    {"Integer", eTypeKindInteger},
    {"Long", eTypeKindLong},
    {"Single", eTypeKindSingle},
    {"String", eTypeKindString},
    {"Variant", eTypeKindVariant},
    {"Control", eTypeKindObject},
    {"Object", eTypeKindObject},
});

// One row of the variant-type table that bMapVarType scans; an unlisted variant type is not an
// error there but becomes the object kind.
struct VarTypeKind {
    int varType;
    int kind;
};

// Variant types 22 and 23 are the machine-sized integers, Long on the platform's 32-bit ABI.
constexpr auto VarTypeKinds = std::to_array<VarTypeKind>({
    {2, eTypeKindInteger},
    {18, eTypeKindInteger},
    {22, eTypeKindLong},
    {23, eTypeKindLong},
    {3, eTypeKindLong},
    {19, eTypeKindLong},
    {4, eTypeKindSingle},
    {5, eTypeKindDouble},
    {6, eTypeKindCurrency},
    {7, eTypeKindDate},
    {8, eTypeKindString},
    {30, eTypeKindString},
    {31, eTypeKindString},
    {11, eTypeKindBoolean},
    {12, eTypeKindVariant},
    {14, eTypeKindDecimal},
    {16, eTypeKindByte},
    {17, eTypeKindByte},
});

// Maps a kind back to its written name; sIntrinsicTypeName answers "Object" for any kind left out
// of this table, including the object, enum and collection kinds.
struct KindName {
    int kind;
    std::string_view name;
};

constexpr auto KindNames = std::to_array<KindName>({
    {eTypeKindBoolean, "Boolean"},
    {eTypeKindByte, "Byte"},
    {eTypeKindCurrency, "Currency"},
    {eTypeKindDate, "Date"},
    {eTypeKindDecimal, "Decimal"},
    {eTypeKindDouble, "Double"},
    {eTypeKindInteger, "Integer"},
    {eTypeKindLong, "Long"},
    {eTypeKindSingle, "Single"},
    {eTypeKindString, "String"},
    {eTypeKindVariant, "Variant"},
});

// The option field is a pointer to member, so sGetKindPrefix reads the configured prefix for a
// kind out of whatever TypePrefixOptions it is given.
struct KindPrefix {
    int kind;
    std::string TypePrefixOptions::*option;
};

constexpr auto KindPrefixes = std::to_array<KindPrefix>({
    {eTypeKindObject, &TypePrefixOptions::Object},
    {eTypeKindEnum, &TypePrefixOptions::Enum},
    {eTypeKindBoolean, &TypePrefixOptions::Boolean},
    {eTypeKindByte, &TypePrefixOptions::Byte},
    {eTypeKindCurrency, &TypePrefixOptions::Currency},
    {eTypeKindDate, &TypePrefixOptions::Date},
    {eTypeKindDouble, &TypePrefixOptions::Double},
    {eTypeKindInteger, &TypePrefixOptions::Integer},
    {eTypeKindLong, &TypePrefixOptions::Long},
    {eTypeKindSingle, &TypePrefixOptions::Single},
    {eTypeKindString, &TypePrefixOptions::String},
    {eTypeKindVariant, &TypePrefixOptions::Variant},
    {eTypeKindCollection, &TypePrefixOptions::Collection},
    {eTypeKindControl, &TypePrefixOptions::Control},
});

// The library whose controls are exactly these names, whatever its type flags say.
constexpr std::string_view IntrinsicControlLibrary = "VB";
// Consulted only for the library whose name equals IntrinsicControlLibrary; bIsLibraryControl
// answers from this list alone there.
constexpr std::array<std::string_view, 20> IntrinsicControls{{
    "PictureBox",  "Label",   "TextBox",    "Frame",      "CommandButton", "CheckBox",     "OptionButton",
    "ComboBox",    "ListBox", "HScrollBar", "VScrollBar", "Timer",         "DriveListBox", "DirListBox",
    "FileListBox", "Shape",   "Line",       "Image",      "Data",          "OLE",
}};

// Compared case-sensitively with starts_with in colGetEnumValues.
constexpr std::string_view CustomValueSetPrefix = "Custom";

// Items are read 1-based up to Count; a null project gives an empty list without any host call.
std::vector<std::shared_ptr<host::VBComponent>> colComponentsOf(const std::shared_ptr<host::VBProject>& objProject) {
    std::vector<std::shared_ptr<host::VBComponent>> components;
    if (!objProject) return components;
    GuardedCall([&] {
        auto collection = objProject->VBComponents();
        const long count = collection->Count();
        for (long i = 1; i <= count; ++i) components.push_back(collection->Item(i));
    });
    return components;
}

std::vector<std::shared_ptr<host::Reference>> colReferencesOf(const std::shared_ptr<host::VBProject>& objProject) {
    std::vector<std::shared_ptr<host::Reference>> references;
    if (!objProject) return references;
    GuardedCall([&] {
        auto collection = objProject->References();
        const long count = collection->Count();
        for (long i = 1; i <= count; ++i) references.push_back(collection->Item(i));
    });
    return references;
}

// A null project counts as locked, and a failed protection read falls back to true, so an
// unreadable project is never searched.
bool bIsLocked(const std::shared_ptr<host::VBProject>& objProject) {
    return !objProject || GuardedRead([&] { return objProject->Protection() == host::vbext_pp_locked; }, true);
}

// Components without a code module give null before the module is read.
std::shared_ptr<host::CodeModule> objCodeModuleOf(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!bHasCodeModule(objComponent)) return nullptr;
    return GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
}

// The fallback 0 means "no declarations section", which every caller treats as nothing to search.
long lDeclarationLines(host::CodeModule& codeModule) {
    return GuardedRead([&] { return codeModule.CountOfDeclarationLines(); }, 0L);
}

std::string sNameOf(const std::shared_ptr<host::Reference>& reference) {
    return GuardedRead([&] { return reference->Name(); }, std::string());
}

// A failed read falls back to the type-library kind, so such a reference is still offered to the
// library lookups.
host::vbext_RefKind eKindOf(const std::shared_ptr<host::Reference>& reference) {
    return GuardedRead([&] { return reference->Type(); }, host::vbext_rk_TypeLib);
}

}  // namespace

namespace detail {

bool bFindInDeclarations(host::CodeModule& codeModule, const std::string& target, long& line, long& startColumn,
                         long& endColumn) {
    const long lastLine = lDeclarationLines(codeModule);
    if (lastLine <= 0) return false;
    return bFindInLines(codeModule, target, 1, 1, lastLine, line, startColumn, endColumn);
}

bool bFindInLines(host::CodeModule& codeModule, const std::string& target, long lFirstLine, long firstColumn,
                  long lLastLine, long& r_lLine, long& r_lStartColumn, long& r_lEndColumn) {
    // Rejects an empty target, a first line below 1 and an inverted range; a first column below 1
    // is raised to 1 next.
    if (target.empty() || lFirstLine < 1 || lLastLine < lFirstLine) return false;
    long line = lFirstLine;
    long column = std::max(1L, firstColumn);
    while (line <= lLastLine) {
        // Find receives these by reference and rewrites them with the match's position, so they
        // are reset on each pass.
        long startLine = line, startColumn = column, endLine = lLastLine, endColumn = LastColumn;
        const bool found = GuardedRead(
            [&] { return codeModule.Find(target, startLine, startColumn, endLine, endColumn, true, false, false); },
            false);
        // Stops when Find fails, lands past the range, or returns a match before the current
        // position on the same line, so a repeated or wrapped answer cannot loop forever.
        if (!found || startLine > lLastLine || (startLine == line && startColumn < column)) return false;
        // A declaration that was commented out declares nothing.
        if (!bIsInsideComment(sReadLine(codeModule, startLine), startColumn)) {
            r_lLine = startLine;
            r_lStartColumn = startColumn;
            r_lEndColumn = endColumn;
            return true;
        }
        line = startLine;
        column = endColumn;
    }
    return false;
}

std::string sIntrinsicTypeName(int iKind) {
    const auto found =
        std::find_if(KindNames.begin(), KindNames.end(), [&](const KindName& k) { return k.kind == iKind; });
    // Any kind missing from KindNames, such as the object kind, is named "Object".
    return found == KindNames.end() ? std::string("Object") : std::string(found->name);
}

int iIntrinsicTypeKind(const std::string& sTypeName) {
    const auto found = std::find_if(IntrinsicTypes.begin(), IntrinsicTypes.end(),
                                    [&](const NamedKind& k) { return k.name == sTypeName; });
    return found == IntrinsicTypes.end() ? eTypeKindNotFound : found->kind;
}

}  // namespace detail

bool bGetTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                  const std::string& sTypeName, bool searchReferences,
                  const std::shared_ptr<host::CodeModule>& codeModule, std::string& libraryName, int& r_iKind,
                  std::shared_ptr<host::VBComponent>& component) {
    libraryName.clear();
    r_iKind = eTypeKindNotFound;
    component = nullptr;
    if (!objProject || sTypeName.empty()) return false;

    // Splits at the first dot only: "Lib.Widget" gives library "Lib" and type "Widget", and any
    // later dots stay in the type part.
    if (const auto dot = sTypeName.find('.'); dot != std::string::npos) {
        const std::string library = sTypeName.substr(0, dot);
        const std::string type = sTypeName.substr(dot + 1);
        // Set before the lookup, so libraryName keeps the qualifier even when the type is not
        // found.
        libraryName = library;
        // A project of that name wins over a type library of the same name.
        if (auto other = objGetProject(ctx.code, library)) {
            // The module searched first belongs to the current project only.
            const bool same = platform::bEqualsIgnoreCase1252(sGetProjectName(other), sGetProjectName(objProject));
            r_iKind = iGetProjectTypeKind(ctx, other, type, same ? codeModule : nullptr, component);
        } else {
            // Its result lands in r_iKind, which the return below tests, so the boolean is not
            // needed.
            bGetLibraryTypeKind(ctx, objProject, library, type, r_iKind);
        }
        return r_iKind != eTypeKindNotFound;
    }

    // Intrinsic names come before project types, so a class named like an intrinsic type is never
    // reached by an unqualified name.
    if (const int kind = detail::iIntrinsicTypeKind(sTypeName); kind != eTypeKindNotFound) {
        libraryName = std::string(IntrinsicControlLibrary);
        r_iKind = kind;
        return true;
    }

    r_iKind = iGetProjectTypeKind(ctx, objProject, sTypeName, codeModule, component);
    if (r_iKind != eTypeKindNotFound) {
        libraryName = sGetProjectName(objProject);
        return true;
    }
    // Without reference search, only the intrinsic table and the current project are consulted.
    if (!searchReferences) return false;

    // References are tried in project order and the first hit wins; project references search
    // their own components and declarations, and all others go to type libraries.
    for (const auto& reference : colReferencesOf(objProject)) {
        const std::string name = sNameOf(reference);
        if (eKindOf(reference) == host::vbext_rk_Project) {
            auto other = objGetProject(ctx.code, name);
            if (!other) continue;
            r_iKind = iGetProjectTypeKind(ctx, other, sTypeName, nullptr, component);
            if (r_iKind != eTypeKindNotFound) {
                libraryName = sGetProjectName(other);
                return true;
            }
        } else if (bGetLibraryTypeKind(ctx, objProject, name, sTypeName, r_iKind)) {
            libraryName = name;
            return true;
        }
    }
    // Leaves the outputs in their not-found state after every reference has failed.
    r_iKind = eTypeKindNotFound;
    component = nullptr;
    return false;
}

int iGetProjectTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                        const std::string& sName, const std::shared_ptr<host::CodeModule>& codeModule,
                        std::shared_ptr<host::VBComponent>& r_objComponent) {
    r_objComponent = nullptr;
    if (!objProject || sName.empty()) return eTypeKindNotFound;
    // A component of that name wins over an Enum or Type of the same name. It is a collection when
    // bIsCollectionClass says so, and otherwise an object.
    if (auto component = objGetComponent(objProject, sName)) {
        r_objComponent = component;
        return bIsCollectionClass(component) ? eTypeKindCollection : eTypeKindObject;
    }
    // Enum is tried before Type, so a name declared both ways reports the enum kind.
    if (bFindTypeDeclaration(ctx, objProject, "Enum", sName, codeModule, r_objComponent)) return eTypeKindEnum;
    if (bFindTypeDeclaration(ctx, objProject, "Type", sName, codeModule, r_objComponent)) {
        return eTypeKindUserDefinedType;
    }
    return eTypeKindNotFound;
}

bool bFindTypeDeclaration(const TypeContext&, const std::shared_ptr<host::VBProject>& objProject,
                          const std::string& keyword, const std::string& sName,
                          const std::shared_ptr<host::CodeModule>& codeModule,
                          std::shared_ptr<host::VBComponent>& r_objComponent) {
    r_objComponent = nullptr;
    // Locked or null projects are not searched.
    if (sName.empty() || bIsLocked(objProject)) return false;
    // The target is the keyword, one space and the name, e.g. "Enum Colour"; the text is found
    // inside a declaration line, so "Private Enum Colour" also matches.
    const std::string target = keyword + " " + sName;
    long line = 0, startColumn = 0, endColumn = 0;
    // The given module is searched first and reports its parent component. The loop below then
    // covers every component, including that same module again.
    if (codeModule && detail::bFindInDeclarations(*codeModule, target, line, startColumn, endColumn)) {
        r_objComponent = GuardedRead([&] { return codeModule->Parent(); }, std::shared_ptr<host::VBComponent>());
        return true;
    }
    for (const auto& component : colComponentsOf(objProject)) {
        auto module = objCodeModuleOf(component);
        if (module && detail::bFindInDeclarations(*module, target, line, startColumn, endColumn)) {
            r_objComponent = component;
            return true;
        }
    }
    return false;
}

std::shared_ptr<const TypeLibrary> objGetTypeLibrary(const TypeContext& ctx,
                                                     const std::shared_ptr<host::VBProject>& objProject,
                                                     const std::string& referenceName) {
    // Needs the library registry and a name.
    if (!ctx.libraries || referenceName.empty()) return nullptr;
    auto reference = objGetReference(objProject, referenceName);
    // Project references and unknown names give null; only type-library references are looked up.
    if (!reference || eKindOf(reference) != host::vbext_rk_TypeLib) return nullptr;
    return ctx.libraries->objFindForReference(*reference);
}

bool bGetLibraryTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                         const std::string& sLibraryName, const std::string& sTypeName, int& kind) {
    kind = eTypeKindNotFound;
    const auto library = objGetTypeLibrary(ctx, objProject, sLibraryName);
    if (!library) return false;
    // The order is collection, then control, then the type's own kind. A type with Item, Count and
    // hWnd therefore counts as a collection.
    if (bIsLibraryCollection(*library, sTypeName)) {
        kind = eTypeKindCollection;
    } else if (bIsLibraryControl(*library, sTypeName)) {
        kind = eTypeKindControl;
    } else if (const auto* type = library->objResolveAlias(library->objGetType(sTypeName))) {
        // Type kinds other than enum, dispatch and coclass leave the kind not found.
        if (type->Kind == LibraryTypeKind::Enum) kind = eTypeKindEnum;
        if (type->Kind == LibraryTypeKind::Dispatch || type->Kind == LibraryTypeKind::CoClass) kind = eTypeKindObject;
    }
    return kind != eTypeKindNotFound;
}

bool bIsLibraryCollection(const TypeLibrary& library, const std::string& sTypeName) {
    const auto* type = library.objResolveAlias(library.objGetType(sTypeName));
    // A collection is a type that has both an Item and a Count member, each either a property get
    // or a method.
    return type != nullptr && objGetLibraryMember(library, *type, "Item") != nullptr &&
           objGetLibraryMember(library, *type, "Count") != nullptr;
}

bool bIsLibraryControl(const TypeLibrary& library, const std::string& sTypeName) {
    // For the intrinsic control library, type flags and members are ignored.
    if (library.Name() == IntrinsicControlLibrary) {
        return std::any_of(IntrinsicControls.begin(), IntrinsicControls.end(),
                           [&](std::string_view name) { return bTypeNamesEqual(std::string(name), sTypeName); });
    }
    const auto* type = library.objResolveAlias(library.objGetType(sTypeName));
    if (type == nullptr) return false;
    // Elsewhere, either the control type flag or an hWnd member makes a control.
    return (type->TypeFlags & typeflag::Control) != 0 || objGetLibraryMember(library, *type, "hWnd") != nullptr;
}

bool bIsCollectionType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                       const std::string& sLibraryName, const std::string& sTypeName) {
    if (sLibraryName.empty() || sTypeName.empty()) return false;
    // A project of that name is asked first; a missing component gives whatever bIsCollectionClass
    // answers for null.
    if (auto project = objGetProject(ctx.code, sLibraryName)) {
        return bIsCollectionClass(objGetComponent(project, sTypeName));
    }
    const auto library = objGetTypeLibrary(ctx, objProject, sLibraryName);
    return library && bIsLibraryCollection(*library, sTypeName);
}

const LibraryMember* objGetLibraryMember(const TypeLibrary& library, const LibraryType& type,
                                         const std::string& memberName) {
    // A property get is preferred over a method of the same name.
    if (const auto* member = library.objFindMember(type, memberName, LibraryMemberKind::PropertyGet)) {
        return member;
    }
    return library.objFindMember(type, memberName, LibraryMemberKind::Method);
}

namespace {

// Maps a variant type to an intrinsic kind and name; false for a type without a value.
bool bMapVarType(int iVarType, std::string& typeName, int& r_iKind) {
    // Void and Empty report no type, leaving both outputs unchanged.
    if (iVarType == vt::Void || iVarType == vt::Empty) return false;
    const auto found = std::find_if(VarTypeKinds.begin(), VarTypeKinds.end(),
                                    [&](const VarTypeKind& v) { return v.varType == iVarType; });
    // Unlisted variant types become the object kind, which sIntrinsicTypeName then names "Object".
    r_iKind = found == VarTypeKinds.end() ? eTypeKindObject : found->kind;
    typeName = detail::sIntrinsicTypeName(r_iKind);
    return true;
}

}  // namespace

bool bGetLibraryMemberType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                           const std::string& sLibraryName, const std::string& sTypeName, const std::string& memberName,
                           std::string& libraryName, std::string& typeName, int& kind) {
    // The outputs are cleared first, so a failure leaves empty names and the not-found kind.
    libraryName.clear();
    typeName.clear();
    kind = eTypeKindNotFound;
    const auto library = objGetTypeLibrary(ctx, objProject, sLibraryName);
    return library && detail::bGetMemberTypeInLibrary(ctx, library, sLibraryName, sTypeName, memberName, libraryName,
                                                      typeName, kind);
}

bool detail::bGetMemberTypeInLibrary(const TypeContext& ctx, const std::shared_ptr<const TypeLibrary>& library,
                                     const std::string& sLibraryName, const std::string& sTypeName,
                                     const std::string& memberName, std::string& libraryName, std::string& typeName,
                                     int& kind) {
    libraryName.clear();
    typeName.clear();
    kind = eTypeKindNotFound;
    const auto* type = library->objResolveAlias(library->objGetType(sTypeName));
    const auto* member = type == nullptr ? nullptr : objGetLibraryMember(*library, *type, memberName);
    if (member == nullptr) return false;

    const LibraryTypeRef& ref = member->ReturnType;
    // A return type without a name is a plain variant type and maps through the variant table.
    if (!ref.bIsNamed()) return bMapVarType(ref.lVarType, typeName, kind);

    // The return type is external only when it names another library; an empty library name means
    // the member's own library.
    const bool external = !ref.sLibraryName.empty() && !bTypeNamesEqual(ref.sLibraryName, library->Name());
    // An external library is found by name in the registry; when it is absent, owner is null and
    // the answer falls back to the names written in the reference.
    const auto owner = external ? (ctx.libraries ? ctx.libraries->objFindByName(ref.sLibraryName) : nullptr) : library;
    const auto* named = owner ? owner->objGetType(ref.sTypeName) : nullptr;
    // An alias of an intrinsic type (a colour is a Long) has that type's kind.
    if (named != nullptr && named->Kind == LibraryTypeKind::Alias && !named->AliasOf.bIsNamed()) {
        return bMapVarType(named->AliasOf.lVarType, typeName, kind);
    }
    const auto* resolved = owner ? owner->objResolveAlias(named) : nullptr;
    // With no resolved type the written type name is kept, and the kind below becomes object.
    typeName = resolved != nullptr ? resolved->Name : ref.sTypeName;
    // For an internal type, the caller's spelling of the library name is reported, not the
    // library's own name.
    libraryName = external ? (owner ? owner->Name() : ref.sLibraryName) : sLibraryName;
    // Every named return type that is not an enum, including records, is reported as the object
    // kind.
    kind = resolved != nullptr && resolved->Kind == LibraryTypeKind::Enum ? eTypeKindEnum : eTypeKindObject;
    return true;
}

std::string sGetKindPrefix(int iKind, const TypePrefixOptions& prefixes) {
    const auto found =
        std::find_if(KindPrefixes.begin(), KindPrefixes.end(), [&](const KindPrefix& k) { return k.kind == iKind; });
    // Kinds without a table row, such as user-defined types or not found, have no prefix.
    return found == KindPrefixes.end() ? std::string() : prefixes.*(found->option);
}

std::string sGetTypePrefix(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                           const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sTypeName,
                           const TypePrefixOptions& prefixes) {
    if (sTypeName.empty()) return {};
    std::string library;
    int kind = eTypeKindNotFound;
    std::shared_ptr<host::VBComponent> declaring;
    // The boolean result is ignored; a failed lookup leaves the not-found kind, which yields an
    // empty prefix. The component's module is searched first.
    bGetTypeKind(ctx, objProject, sTypeName, true, objCodeModuleOf(objComponent), library, kind, declaring);
    return sGetKindPrefix(kind, prefixes);
}

namespace {

// A list of names that keeps each name once, ignoring case, in the order added.
class NameList {
public:
    // Keys are upper-cased, so "colour" after "Colour" is dropped and the first spelling is kept;
    // empty names are ignored.
    void Add(const std::string& name) {
        if (!name.empty() && m_colKeys.insert(platform::sUpperCase1252(name)).second) m_colNames.push_back(name);
    }
    // Moves the names out, so a second call returns an empty list.
    std::vector<std::string> Take() { return std::move(m_colNames); }

private:
    std::set<std::string> m_colKeys;
    std::vector<std::string> m_colNames;
};

// The enumeration a declarations line names: after a leading "Enum " or an inner " Enum ".
std::string sEnumNameOfLine(const std::string& rawLine) {
    // Whole comment lines name nothing; trailing comments are cut before the keyword test.
    if (bIsCommentLine(rawLine)) return {};
    const std::string text(platform::Trim(sRemoveComment(rawLine)));
    if (bStartsWithKeyword(text, "Enum")) return std::string(svAfterFirstWord(text));
    // Finds an inner keyword after a modifier. "Private Enum Colour" gives "Colour". "End Enum"
    // has no blank after its keyword and gives "".
    const auto inner = platform::sUpperCase1252(text).find(" ENUM ");
    return inner == std::string::npos ? std::string() : std::string(platform::Trim(text.substr(inner + 6)));
}

void AddEnumNames(host::CodeModule& codeModule, NameList& names) {
    const long lastLine = lDeclarationLines(codeModule);
    if (lastLine <= 0) return;
    // Reads the whole declarations section in one call and splits it on CRLF.
    const std::string text = GuardedRead([&] { return codeModule.Lines(1, lastLine); }, std::string());
    for (const auto& line : SplitText(text, "\r\n")) names.Add(sEnumNameOfLine(line));
}

}  // namespace

std::vector<std::string> colGetTypeNames(const TypeContext&, const std::shared_ptr<host::VBProject>& objProject,
                                         int listKind) {
    NameList names;
    // A locked or null project lists nothing.
    if (bIsLocked(objProject)) return {};
    for (const auto& component : colComponentsOf(objProject)) {
        switch (listKind) {
        case eTypeListClasses:
            // Collection classes are left out of the class list, as they have their own list.
            if (bIsClassModule(component) && !bIsCollectionClass(component)) names.Add(sGetComponentName(component));
            break;
        case eTypeListCollections:
            if (bIsCollectionClass(component)) names.Add(sGetComponentName(component));
            break;
        case eTypeListEnums:
            if (auto module = objCodeModuleOf(component)) AddEnumNames(*module, names);
            break;
        // Any other list kind, including the control list, gives an empty result.
        default: return {};
        }
    }
    return names.Take();
}

namespace {

class BusyPointer {
public:
    // Shows the hourglass for the object's lifetime; a null interface makes both ends no-ops.
    explicit BusyPointer(platform::UserInterface* ui) : m_objUI(ui) {
        if (m_objUI != nullptr) m_objUI->SetMousePointer(platform::MousePointer::Hourglass);
    }
    // Restores the default pointer rather than the one shown before, also when the fill throws.
    ~BusyPointer() {
        if (m_objUI != nullptr) m_objUI->SetMousePointer(platform::MousePointer::Default);
    }
    // Copying is deleted so the pointer is reset once only.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    platform::UserInterface* m_objUI;
};

void AddOnce(std::vector<std::string>& list, const std::string& sName) {
    // Unlike NameList, the comparison is exact and case-sensitive, and it also covers entries the
    // caller put in the list.
    if (std::find(list.begin(), list.end(), sName) == list.end()) list.push_back(sName);
}

// The classification of a library class for the class lists: 1, 3, or 0 for a control.
int iLibraryClassList(const TypeLibrary& library, const LibraryType& type) {
    // Controls get 0, which matches neither class list kind, so they are left out of both class
    // lists.
    if (bIsLibraryControl(library, type.Name)) return 0;
    return bIsLibraryCollection(library, type.Name) ? eTypeListCollections : eTypeListClasses;
}

void FillLibraryTypeNames(const TypeLibrary& library, std::vector<std::string>& list, int listKind) {
    for (const auto& type : library.Types()) {
        // Hidden types never appear in any list.
        if ((type.TypeFlags & typeflag::Hidden) != 0) continue;
        const bool isClass = type.Kind == LibraryTypeKind::CoClass || type.Kind == LibraryTypeKind::Dispatch;
        switch (listKind) {
        case eTypeListEnums:
            if (type.Kind == LibraryTypeKind::Enum) AddOnce(list, type.Name);
            break;
        case eTypeListControls:
            if (type.Kind == LibraryTypeKind::CoClass && bIsLibraryControl(library, type.Name)) {
                AddOnce(list, type.Name);
            }
            break;
        case eTypeListClasses:
        case eTypeListCollections:
            if (isClass && iLibraryClassList(library, type) == listKind) AddOnce(list, type.Name);
            break;
        // An unknown list kind returns at the first visible type.
        default: return;
        }
    }
}

void FillProjectTypeNames(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                          std::vector<std::string>& list, int listKind, bool includeReferencedProjects) {
    // The project's own names come first, then each reference in project order.
    for (const auto& name : colGetTypeNames(ctx, objProject, listKind)) AddOnce(list, name);
    for (const auto& reference : colReferencesOf(objProject)) {
        if (eKindOf(reference) == host::vbext_rk_Project) {
            if (!includeReferencedProjects) continue;
            if (auto other = objGetProject(ctx.code, sNameOf(reference))) {
                // Passes false, so references of a referenced project are not followed; the
                // recursion stops at one level and cannot cycle.
                FillProjectTypeNames(ctx, other, list, listKind, false);
            }
        } else if (ctx.libraries) {
            if (auto library = ctx.libraries->objFindForReference(*reference)) {
                FillLibraryTypeNames(*library, list, listKind);
            }
        }
    }
}

}  // namespace

void FillTypeNames(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                   std::vector<std::string>& list, int listKind, bool includeReferencedProjects) {
    // The busy pointer covers the whole fill, including every referenced library.
    BusyPointer busy(ctx.code.ui);
    // Appends to the caller's list without clearing it.
    FillProjectTypeNames(ctx, objProject, list, listKind, includeReferencedProjects);
}

namespace {

std::vector<EnumPropertyValue> colLibraryEnumValues(const TypeLibrary& library, const std::string& enumName) {
    std::vector<EnumPropertyValue> values;
    const auto* type = library.objResolveAlias(library.objGetType(enumName));
    // Only enumerations, after alias resolution, give values; members keep library order.
    if (type == nullptr || type->Kind != LibraryTypeKind::Enum) return values;
    for (const auto& member : type->Members) values.push_back({member.Name, member.Value});
    return values;
}

std::vector<EnumPropertyValue> colModuleEnumValues(host::CodeModule& codeModule, const std::string& enumName) {
    std::vector<EnumPropertyValue> values;
    long line = 0, startColumn = 0, endColumn = 0;
    // Starts at the first "Enum <name>" in the declarations that is not commented out.
    if (!detail::bFindInDeclarations(codeModule, "Enum " + enumName, line, startColumn, endColumn)) return values;
    const long lastLine = lDeclarationLines(codeModule);
    std::int32_t previous = 0;
    // Reads to "End Enum" or the end of the declarations section, whichever comes first.
    for (long current = line + 1; current <= lastLine; ++current) {
        const std::string raw = sReadLine(codeModule, current);
        const std::string text(platform::Trim(sRemoveComment(raw)));
        // Blank lines, comment lines and lines starting with '#' are skipped.
        if (text.empty() || bIsCommentLine(raw) || text.front() == '#') continue;
        // Both words are tested as keywords, so any letter case and spacing of "End Enum" ends the
        // list.
        if (bStartsWithKeyword(text, "End") && bStartsWithKeyword(svAfterFirstWord(text), "Enum")) break;
        const auto equals = text.find('=');
        if (equals == std::string::npos) {
            // A member without "=" is given 0 and resets the running value to 0.
            previous = 0;
            values.push_back({text, 0});
            continue;
        }
        // When the value does not parse, the member repeats the previous value. After "A = 5", a
        // "B = x" that does not parse also gets 5.
        if (const auto parsed = ParseIntegerLiteral(text.substr(equals + 1))) previous = *parsed;
        values.push_back({std::string(platform::Trim(text.substr(0, equals))), previous});
    }
    return values;
}

}  // namespace

std::vector<EnumPropertyValue> colGetEnumValues(const TypeContext& ctx,
                                                const std::shared_ptr<host::VBProject>& objProject,
                                                const std::shared_ptr<host::VBComponent>& objComponent,
                                                const std::string& sLibraryName, const std::string& enumName) {
    if (enumName.empty()) return {};
    // A type-library reference of that name takes precedence over the component's module.
    if (auto library = objGetTypeLibrary(ctx, objProject, sLibraryName)) {
        if (enumName.starts_with(CustomValueSetPrefix) && ctx.libraries) {
            // The value sets of the intrinsic controls are fixed, whatever library names them.
            if (auto fixed = ctx.libraries->objFindByName(std::string(IntrinsicControlLibrary))) {
                auto values = colLibraryEnumValues(*fixed, enumName);
                if (!values.empty()) return values;
            }
        }
        return colLibraryEnumValues(*library, enumName);
    }
    // Without such a library, the component's declarations are read; no module gives no values.
    auto module = objCodeModuleOf(objComponent);
    return module ? colModuleEnumValues(*module, enumName) : std::vector<EnumPropertyValue>{};
}

}  // namespace vantix::code
