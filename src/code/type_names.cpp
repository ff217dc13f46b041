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

namespace vantix::code {

namespace {

constexpr long LastColumn = 99999;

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
constexpr std::array<std::string_view, 20> IntrinsicControls{{
    "PictureBox",  "Label",   "TextBox",    "Frame",      "CommandButton", "CheckBox",     "OptionButton",
    "ComboBox",    "ListBox", "HScrollBar", "VScrollBar", "Timer",         "DriveListBox", "DirListBox",
    "FileListBox", "Shape",   "Line",       "Image",      "Data",          "OLE",
}};

constexpr std::string_view CustomValueSetPrefix = "Custom";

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

bool bIsLocked(const std::shared_ptr<host::VBProject>& objProject) {
    return !objProject || GuardedRead([&] { return objProject->Protection() == host::vbext_pp_locked; }, true);
}

std::shared_ptr<host::CodeModule> objCodeModuleOf(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!bHasCodeModule(objComponent)) return nullptr;
    return GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
}

long lDeclarationLines(host::CodeModule& objCodeModule) {
    return GuardedRead([&] { return objCodeModule.CountOfDeclarationLines(); }, 0L);
}

std::string sNameOf(const std::shared_ptr<host::Reference>& objReference) {
    return GuardedRead([&] { return objReference->Name(); }, std::string());
}

host::vbext_RefKind eKindOf(const std::shared_ptr<host::Reference>& objReference) {
    return GuardedRead([&] { return objReference->Type(); }, host::vbext_rk_TypeLib);
}

bool bStartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

namespace detail {

bool bFindInDeclarations(host::CodeModule& objCodeModule, const std::string& sTarget, long& r_lLine,
                         long& r_lStartColumn, long& r_lEndColumn) {
    const long lastLine = lDeclarationLines(objCodeModule);
    if (lastLine <= 0) return false;
    return bFindInLines(objCodeModule, sTarget, 1, 1, lastLine, r_lLine, r_lStartColumn, r_lEndColumn);
}

bool bFindInLines(host::CodeModule& objCodeModule, const std::string& sTarget, long lFirstLine, long lFirstColumn,
                  long lLastLine, long& r_lLine, long& r_lStartColumn, long& r_lEndColumn) {
    if (sTarget.empty() || lFirstLine < 1 || lLastLine < lFirstLine) return false;
    long line = lFirstLine;
    long column = std::max(1L, lFirstColumn);
    while (line <= lLastLine) {
        long startLine = line, startColumn = column, endLine = lLastLine, endColumn = LastColumn;
        const bool found = GuardedRead(
            [&] { return objCodeModule.Find(sTarget, startLine, startColumn, endLine, endColumn, true, false, false); },
            false);
        if (!found || startLine > lLastLine || (startLine == line && startColumn < column)) return false;
        // A declaration that was commented out declares nothing.
        if (!bIsInsideComment(sReadLine(objCodeModule, startLine), startColumn)) {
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
    return found == KindNames.end() ? std::string("Object") : std::string(found->name);
}

int iIntrinsicTypeKind(const std::string& sTypeName) {
    const auto found = std::find_if(IntrinsicTypes.begin(), IntrinsicTypes.end(),
                                    [&](const NamedKind& k) { return k.name == sTypeName; });
    return found == IntrinsicTypes.end() ? eTypeKindNotFound : found->kind;
}

}  // namespace detail

bool bGetTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                  const std::string& sTypeName, bool bSearchReferences,
                  const std::shared_ptr<host::CodeModule>& objCodeModule, std::string& r_sLibraryName, int& r_iKind,
                  std::shared_ptr<host::VBComponent>& r_objComponent) {
    r_sLibraryName.clear();
    r_iKind = eTypeKindNotFound;
    r_objComponent = nullptr;
    if (!objProject || sTypeName.empty()) return false;

    if (const auto dot = sTypeName.find('.'); dot != std::string::npos) {
        const std::string library = sTypeName.substr(0, dot);
        const std::string type = sTypeName.substr(dot + 1);
        r_sLibraryName = library;
        if (auto other = objGetProject(ctx.code, library)) {
            // The module searched first belongs to the current project only.
            const bool same = platform::bEqualsIgnoreCase1252(sGetProjectName(other), sGetProjectName(objProject));
            r_iKind = iGetProjectTypeKind(ctx, other, type, same ? objCodeModule : nullptr, r_objComponent);
        } else {
            bGetLibraryTypeKind(ctx, objProject, library, type, r_iKind);
        }
        return r_iKind != eTypeKindNotFound;
    }

    if (const int kind = detail::iIntrinsicTypeKind(sTypeName); kind != eTypeKindNotFound) {
        r_sLibraryName = std::string(IntrinsicControlLibrary);
        r_iKind = kind;
        return true;
    }

    r_iKind = iGetProjectTypeKind(ctx, objProject, sTypeName, objCodeModule, r_objComponent);
    if (r_iKind != eTypeKindNotFound) {
        r_sLibraryName = sGetProjectName(objProject);
        return true;
    }
    if (!bSearchReferences) return false;

    for (const auto& reference : colReferencesOf(objProject)) {
        const std::string name = sNameOf(reference);
        if (eKindOf(reference) == host::vbext_rk_Project) {
            auto other = objGetProject(ctx.code, name);
            if (!other) continue;
            r_iKind = iGetProjectTypeKind(ctx, other, sTypeName, nullptr, r_objComponent);
            if (r_iKind != eTypeKindNotFound) {
                r_sLibraryName = sGetProjectName(other);
                return true;
            }
        } else if (bGetLibraryTypeKind(ctx, objProject, name, sTypeName, r_iKind)) {
            r_sLibraryName = name;
            return true;
        }
    }
    r_iKind = eTypeKindNotFound;
    r_objComponent = nullptr;
    return false;
}

int iGetProjectTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                        const std::string& sName, const std::shared_ptr<host::CodeModule>& objCodeModule,
                        std::shared_ptr<host::VBComponent>& r_objComponent) {
    r_objComponent = nullptr;
    if (!objProject || sName.empty()) return eTypeKindNotFound;
    if (auto component = objGetComponent(objProject, sName)) {
        r_objComponent = component;
        return bIsCollectionClass(component) ? eTypeKindCollection : eTypeKindObject;
    }
    if (bFindTypeDeclaration(ctx, objProject, "Enum", sName, objCodeModule, r_objComponent)) return eTypeKindEnum;
    if (bFindTypeDeclaration(ctx, objProject, "Type", sName, objCodeModule, r_objComponent)) {
        return eTypeKindUserDefinedType;
    }
    return eTypeKindNotFound;
}

bool bFindTypeDeclaration(const TypeContext&, const std::shared_ptr<host::VBProject>& objProject,
                          const std::string& sKeyword, const std::string& sName,
                          const std::shared_ptr<host::CodeModule>& objCodeModule,
                          std::shared_ptr<host::VBComponent>& r_objComponent) {
    r_objComponent = nullptr;
    if (sName.empty() || bIsLocked(objProject)) return false;
    const std::string target = sKeyword + " " + sName;
    long line = 0, startColumn = 0, endColumn = 0;
    if (objCodeModule && detail::bFindInDeclarations(*objCodeModule, target, line, startColumn, endColumn)) {
        r_objComponent = GuardedRead([&] { return objCodeModule->Parent(); }, std::shared_ptr<host::VBComponent>());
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
                                                     const std::string& sReferenceName) {
    if (!ctx.libraries || sReferenceName.empty()) return nullptr;
    auto reference = objGetReference(objProject, sReferenceName);
    if (!reference || eKindOf(reference) != host::vbext_rk_TypeLib) return nullptr;
    return ctx.libraries->objFindForReference(*reference);
}

bool bGetLibraryTypeKind(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                         const std::string& sLibraryName, const std::string& sTypeName, int& r_iKind) {
    r_iKind = eTypeKindNotFound;
    const auto library = objGetTypeLibrary(ctx, objProject, sLibraryName);
    if (!library) return false;
    if (bIsLibraryCollection(*library, sTypeName)) {
        r_iKind = eTypeKindCollection;
    } else if (bIsLibraryControl(*library, sTypeName)) {
        r_iKind = eTypeKindControl;
    } else if (const auto* type = library->objResolveAlias(library->objGetType(sTypeName))) {
        if (type->Kind == LibraryTypeKind::Enum) r_iKind = eTypeKindEnum;
        if (type->Kind == LibraryTypeKind::Dispatch || type->Kind == LibraryTypeKind::CoClass)
            r_iKind = eTypeKindObject;
    }
    return r_iKind != eTypeKindNotFound;
}

bool bIsLibraryCollection(const TypeLibrary& objLibrary, const std::string& sTypeName) {
    const auto* type = objLibrary.objResolveAlias(objLibrary.objGetType(sTypeName));
    return type != nullptr && objGetLibraryMember(objLibrary, *type, "Item") != nullptr &&
           objGetLibraryMember(objLibrary, *type, "Count") != nullptr;
}

bool bIsLibraryControl(const TypeLibrary& objLibrary, const std::string& sTypeName) {
    if (objLibrary.Name() == IntrinsicControlLibrary) {
        return std::any_of(IntrinsicControls.begin(), IntrinsicControls.end(),
                           [&](std::string_view name) { return bTypeNamesEqual(std::string(name), sTypeName); });
    }
    const auto* type = objLibrary.objResolveAlias(objLibrary.objGetType(sTypeName));
    if (type == nullptr) return false;
    return (type->TypeFlags & typeflag::Control) != 0 || objGetLibraryMember(objLibrary, *type, "hWnd") != nullptr;
}

bool bIsCollectionType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                       const std::string& sLibraryName, const std::string& sTypeName) {
    if (sLibraryName.empty() || sTypeName.empty()) return false;
    if (auto project = objGetProject(ctx.code, sLibraryName)) {
        return bIsCollectionClass(objGetComponent(project, sTypeName));
    }
    const auto library = objGetTypeLibrary(ctx, objProject, sLibraryName);
    return library && bIsLibraryCollection(*library, sTypeName);
}

const LibraryMember* objGetLibraryMember(const TypeLibrary& objLibrary, const LibraryType& objType,
                                         const std::string& sMemberName) {
    if (const auto* member = objLibrary.objFindMember(objType, sMemberName, LibraryMemberKind::PropertyGet)) {
        return member;
    }
    return objLibrary.objFindMember(objType, sMemberName, LibraryMemberKind::Method);
}

namespace {

// Maps a variant type to an intrinsic kind and name; false for a type without a value.
bool bMapVarType(int iVarType, std::string& r_sTypeName, int& r_iKind) {
    if (iVarType == vt::Void || iVarType == vt::Empty) return false;
    const auto found = std::find_if(VarTypeKinds.begin(), VarTypeKinds.end(),
                                    [&](const VarTypeKind& v) { return v.varType == iVarType; });
    r_iKind = found == VarTypeKinds.end() ? eTypeKindObject : found->kind;
    r_sTypeName = detail::sIntrinsicTypeName(r_iKind);
    return true;
}

}  // namespace

bool bGetLibraryMemberType(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                           const std::string& sLibraryName, const std::string& sTypeName,
                           const std::string& sMemberName, std::string& r_sLibraryName, std::string& r_sTypeName,
                           int& r_iKind) {
    r_sLibraryName.clear();
    r_sTypeName.clear();
    r_iKind = eTypeKindNotFound;
    const auto library = objGetTypeLibrary(ctx, objProject, sLibraryName);
    return library && detail::bGetMemberTypeInLibrary(ctx, library, sLibraryName, sTypeName, sMemberName,
                                                      r_sLibraryName, r_sTypeName, r_iKind);
}

bool detail::bGetMemberTypeInLibrary(const TypeContext& ctx, const std::shared_ptr<const TypeLibrary>& library,
                                     const std::string& sLibraryName, const std::string& sTypeName,
                                     const std::string& sMemberName, std::string& r_sLibraryName,
                                     std::string& r_sTypeName, int& r_iKind) {
    r_sLibraryName.clear();
    r_sTypeName.clear();
    r_iKind = eTypeKindNotFound;
    const auto* type = library->objResolveAlias(library->objGetType(sTypeName));
    const auto* member = type == nullptr ? nullptr : objGetLibraryMember(*library, *type, sMemberName);
    if (member == nullptr) return false;

    const LibraryTypeRef& ref = member->ReturnType;
    if (!ref.bIsNamed()) return bMapVarType(ref.lVarType, r_sTypeName, r_iKind);

    const bool external = !ref.sLibraryName.empty() && !bTypeNamesEqual(ref.sLibraryName, library->Name());
    const auto owner = external ? (ctx.libraries ? ctx.libraries->objFindByName(ref.sLibraryName) : nullptr) : library;
    const auto* named = owner ? owner->objGetType(ref.sTypeName) : nullptr;
    // An alias of an intrinsic type (a colour is a Long) has that type's kind.
    if (named != nullptr && named->Kind == LibraryTypeKind::Alias && !named->AliasOf.bIsNamed()) {
        return bMapVarType(named->AliasOf.lVarType, r_sTypeName, r_iKind);
    }
    const auto* resolved = owner ? owner->objResolveAlias(named) : nullptr;
    r_sTypeName = resolved != nullptr ? resolved->Name : ref.sTypeName;
    r_sLibraryName = external ? (owner ? owner->Name() : ref.sLibraryName) : sLibraryName;
    r_iKind = resolved != nullptr && resolved->Kind == LibraryTypeKind::Enum ? eTypeKindEnum : eTypeKindObject;
    return true;
}

std::string sGetKindPrefix(int iKind, const TypePrefixOptions& objPrefixes) {
    const auto found =
        std::find_if(KindPrefixes.begin(), KindPrefixes.end(), [&](const KindPrefix& k) { return k.kind == iKind; });
    return found == KindPrefixes.end() ? std::string() : objPrefixes.*(found->option);
}

std::string sGetTypePrefix(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                           const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sTypeName,
                           const TypePrefixOptions& objPrefixes) {
    if (sTypeName.empty()) return {};
    std::string library;
    int kind = eTypeKindNotFound;
    std::shared_ptr<host::VBComponent> declaring;
    bGetTypeKind(ctx, objProject, sTypeName, true, objCodeModuleOf(objComponent), library, kind, declaring);
    return sGetKindPrefix(kind, objPrefixes);
}

namespace {

// A list of names that keeps each name once, ignoring case, in the order added.
class NameList {
public:
    void Add(const std::string& name) {
        if (!name.empty() && m_colKeys.insert(platform::sUpperCase1252(name)).second) m_colNames.push_back(name);
    }
    std::vector<std::string> Take() { return std::move(m_colNames); }

private:
    std::set<std::string> m_colKeys;
    std::vector<std::string> m_colNames;
};

// The enumeration a declarations line names: after a leading "Enum " or an inner " Enum ".
std::string sEnumNameOfLine(const std::string& sRawLine) {
    if (bIsCommentLine(sRawLine)) return {};
    const std::string text = sTrim(sRemoveComment(sRawLine));
    if (bStartsWithKeyword(text, "Enum")) return std::string(svAfterFirstWord(text));
    const auto inner = platform::sUpperCase1252(text).find(" ENUM ");
    return inner == std::string::npos ? std::string() : sTrim(text.substr(inner + 6));
}

void AddEnumNames(host::CodeModule& objCodeModule, NameList& r_colNames) {
    const long lastLine = lDeclarationLines(objCodeModule);
    if (lastLine <= 0) return;
    const std::string text = GuardedRead([&] { return objCodeModule.Lines(1, lastLine); }, std::string());
    for (const auto& line : SplitText(text, "\r\n")) r_colNames.Add(sEnumNameOfLine(line));
}

}  // namespace

std::vector<std::string> colGetTypeNames(const TypeContext&, const std::shared_ptr<host::VBProject>& objProject,
                                         int iListKind) {
    NameList names;
    if (bIsLocked(objProject)) return {};
    for (const auto& component : colComponentsOf(objProject)) {
        switch (iListKind) {
        case eTypeListClasses:
            if (bIsClassModule(component) && !bIsCollectionClass(component)) names.Add(sGetComponentName(component));
            break;
        case eTypeListCollections:
            if (bIsCollectionClass(component)) names.Add(sGetComponentName(component));
            break;
        case eTypeListEnums:
            if (auto module = objCodeModuleOf(component)) AddEnumNames(*module, names);
            break;
        default: return {};
        }
    }
    return names.Take();
}

namespace {

class BusyPointer {
public:
    explicit BusyPointer(platform::UserInterface* ui) : m_objUI(ui) {
        if (m_objUI != nullptr) m_objUI->SetMousePointer(platform::MousePointer::Hourglass);
    }
    ~BusyPointer() {
        if (m_objUI != nullptr) m_objUI->SetMousePointer(platform::MousePointer::Default);
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    platform::UserInterface* m_objUI;
};

void AddOnce(std::vector<std::string>& colList, const std::string& sName) {
    if (std::find(colList.begin(), colList.end(), sName) == colList.end()) colList.push_back(sName);
}

// The classification of a library class for the class lists: 1, 3, or 0 for a control.
int iLibraryClassList(const TypeLibrary& objLibrary, const LibraryType& objType) {
    if (bIsLibraryControl(objLibrary, objType.Name)) return 0;
    return bIsLibraryCollection(objLibrary, objType.Name) ? eTypeListCollections : eTypeListClasses;
}

void FillLibraryTypeNames(const TypeLibrary& objLibrary, std::vector<std::string>& colList, int iListKind) {
    for (const auto& type : objLibrary.Types()) {
        if ((type.TypeFlags & typeflag::Hidden) != 0) continue;
        const bool isClass = type.Kind == LibraryTypeKind::CoClass || type.Kind == LibraryTypeKind::Dispatch;
        switch (iListKind) {
        case eTypeListEnums:
            if (type.Kind == LibraryTypeKind::Enum) AddOnce(colList, type.Name);
            break;
        case eTypeListControls:
            if (type.Kind == LibraryTypeKind::CoClass && bIsLibraryControl(objLibrary, type.Name)) {
                AddOnce(colList, type.Name);
            }
            break;
        case eTypeListClasses:
        case eTypeListCollections:
            if (isClass && iLibraryClassList(objLibrary, type) == iListKind) AddOnce(colList, type.Name);
            break;
        default: return;
        }
    }
}

void FillProjectTypeNames(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                          std::vector<std::string>& colList, int iListKind, bool bIncludeReferencedProjects) {
    for (const auto& name : colGetTypeNames(ctx, objProject, iListKind)) AddOnce(colList, name);
    for (const auto& reference : colReferencesOf(objProject)) {
        if (eKindOf(reference) == host::vbext_rk_Project) {
            if (!bIncludeReferencedProjects) continue;
            if (auto other = objGetProject(ctx.code, sNameOf(reference))) {
                FillProjectTypeNames(ctx, other, colList, iListKind, false);
            }
        } else if (ctx.libraries) {
            if (auto library = ctx.libraries->objFindForReference(*reference)) {
                FillLibraryTypeNames(*library, colList, iListKind);
            }
        }
    }
}

}  // namespace

void FillTypeNames(const TypeContext& ctx, const std::shared_ptr<host::VBProject>& objProject,
                   std::vector<std::string>& colList, int iListKind, bool bIncludeReferencedProjects) {
    BusyPointer busy(ctx.code.ui);
    FillProjectTypeNames(ctx, objProject, colList, iListKind, bIncludeReferencedProjects);
}

namespace {

std::vector<EnumPropertyValue> colLibraryEnumValues(const TypeLibrary& objLibrary, const std::string& sEnumName) {
    std::vector<EnumPropertyValue> values;
    const auto* type = objLibrary.objResolveAlias(objLibrary.objGetType(sEnumName));
    if (type == nullptr || type->Kind != LibraryTypeKind::Enum) return values;
    for (const auto& member : type->Members) values.push_back({member.Name, member.Value});
    return values;
}

std::vector<EnumPropertyValue> colModuleEnumValues(host::CodeModule& objCodeModule, const std::string& sEnumName) {
    std::vector<EnumPropertyValue> values;
    long line = 0, startColumn = 0, endColumn = 0;
    if (!detail::bFindInDeclarations(objCodeModule, "Enum " + sEnumName, line, startColumn, endColumn)) return values;
    const long lastLine = lDeclarationLines(objCodeModule);
    std::int32_t previous = 0;
    for (long current = line + 1; current <= lastLine; ++current) {
        const std::string raw = sReadLine(objCodeModule, current);
        const std::string text = sTrim(sRemoveComment(raw));
        if (text.empty() || bIsCommentLine(raw) || text.front() == '#') continue;
        if (bStartsWithKeyword(text, "End") && bStartsWithKeyword(svAfterFirstWord(text), "Enum")) break;
        const auto equals = text.find('=');
        if (equals == std::string::npos) {
            previous = 0;
            values.push_back({text, 0});
            continue;
        }
        if (const auto parsed = ParseIntegerLiteral(text.substr(equals + 1))) previous = *parsed;
        values.push_back({sTrim(text.substr(0, equals)), previous});
    }
    return values;
}

}  // namespace

std::vector<EnumPropertyValue> colGetEnumValues(const TypeContext& ctx,
                                                const std::shared_ptr<host::VBProject>& objProject,
                                                const std::shared_ptr<host::VBComponent>& objComponent,
                                                const std::string& sLibraryName, const std::string& sEnumName) {
    if (sEnumName.empty()) return {};
    if (auto library = objGetTypeLibrary(ctx, objProject, sLibraryName)) {
        if (bStartsWith(sEnumName, CustomValueSetPrefix) && ctx.libraries) {
            // The value sets of the intrinsic controls are fixed, whatever library names them.
            if (auto fixed = ctx.libraries->objFindByName(std::string(IntrinsicControlLibrary))) {
                auto values = colLibraryEnumValues(*fixed, sEnumName);
                if (!values.empty()) return values;
            }
        }
        return colLibraryEnumValues(*library, sEnumName);
    }
    auto module = objCodeModuleOf(objComponent);
    return module ? colModuleEnumValues(*module, sEnumName) : std::vector<EnumPropertyValue>{};
}

}  // namespace vantix::code
