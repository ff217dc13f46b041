/*
 * Checks the type-name functions against the TwoProjects fixture. It covers how a name is
 * classified by kind, library and declaring component, how a prefix follows that kind, and how
 * type names are listed for one project or gathered from referenced projects and libraries. It
 * also covers enum member values, the types of library members, and which types count as
 * collections. Most tests are table driven: each row gives the inputs and expected outputs, and a
 * loop calls the function and compares every output. A SCOPED_TRACE or a streamed name ties each
 * failure to its row.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "code/type_names.h"
#include "type_names_fixture.h"

namespace vantix::code {
namespace {

using testing::TwoProjects;

// One row for bGetTypeKind. searchReferences decides whether an unqualified name may be found
// outside App's own code, and the last four fields are the expected outputs.
struct KindCase {
    const char* typeName;
    bool searchReferences;
    const char* moduleFirst;  // module of App searched first, "" for none
    bool found;
    const char* library;
    int kind;
    const char* component;  // declaring component, "" for none
};

TEST_F(TwoProjects, ClassifiesTypeNamesInOrderIntrinsicProjectReferences) {
    // eColor is declared in both modMain and modColors: with modMain searched first it reports
    // modMain, and otherwise modColors. A qualified name such as Core.CItem is found with
    // searchReferences false, while a plain CItems is not.
    const KindCase cases[] = {
        {"Long", true, "", true, "VB", eTypeKindLong, ""},
        {"Object", true, "", true, "VB", eTypeKindObject, ""},
        {"Control", true, "", true, "VB", eTypeKindObject, ""},
        {"Decimal", true, "", true, "VB", eTypeKindDecimal, ""},
        // Intrinsic names are compared case-sensitively; "long" is looked up like any name.
        {"long", true, "", false, "", eTypeKindNotFound, ""},
        {"eColor", true, "modMain", true, "App", eTypeKindEnum, "modMain"},
        {"eColor", true, "", true, "App", eTypeKindEnum, "modColors"},
        {"frmMain", true, "", true, "App", eTypeKindObject, "frmMain"},
        // Through the referenced project.
        {"eItemKind", true, "", true, "Core", eTypeKindEnum, "CItem"},
        {"CItems", true, "", true, "Core", eTypeKindCollection, "CItems"},
        {"CPlain", true, "", true, "Core", eTypeKindObject, "CPlain"},
        {"tPoint", true, "", true, "Core", eTypeKindUserDefinedType, "modTypes"},
        {"Core.CItem", false, "", true, "Core", eTypeKindObject, "CItem"},
        {"Core.eColor", false, "modMain", true, "Core", eTypeKindEnum, "modTypes"},
        {"CItems", false, "", false, "", eTypeKindNotFound, ""},
        // Commented-out declarations declare nothing.
        {"eCommented", true, "", false, "", eTypeKindNotFound, ""},
        // Through the type libraries.
        {"ADODB.Recordset", false, "", true, "ADODB", eTypeKindObject, ""},
        {"ADODB.Fields", false, "", true, "ADODB", eTypeKindCollection, ""},
        {"ADODB.CursorTypeEnum", false, "", true, "ADODB", eTypeKindEnum, ""},
        {"ADODB.Collection", true, "", false, "ADODB", eTypeKindNotFound, ""},
        {"Recordset", true, "", true, "ADODB", eTypeKindObject, ""},
        {"Recordset", false, "", false, "", eTypeKindNotFound, ""},
        {"Collection", true, "", true, "VBA", eTypeKindCollection, ""},
        {"VbMsgBoxResult", true, "", true, "VBA", eTypeKindEnum, ""},
        {"Dictionary", true, "", true, "Scripting", eTypeKindCollection, ""},
        {"MSForms.TextBox", false, "", true, "MSForms", eTypeKindControl, ""},
        {"MSForms.Controls", false, "", true, "MSForms", eTypeKindCollection, ""},
        {"MSForms.UserForm", false, "", true, "MSForms", eTypeKindObject, ""},
        {"VB.Label", false, "", true, "VB", eTypeKindControl, ""},
        // In VB only the intrinsic controls are controls, whatever members a type has.
        {"VB.Form", false, "", true, "VB", eTypeKindObject, ""},
        // An alias is replaced by what it stands for: an intrinsic type is no library type.
        {"stdole.OLE_COLOR", false, "", false, "stdole", eTypeKindNotFound, ""},
        {"stdole.IFontDisp", false, "", true, "stdole", eTypeKindObject, ""},
        // Modules and plain interfaces are not types of variables.
        {"VBA.Interaction", false, "", false, "VBA", eTypeKindNotFound, ""},
        {"Nowhere.Thing", true, "", false, "Nowhere", eTypeKindNotFound, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typeName) + " from " + c.moduleFirst);
        std::string library;
        // kind starts at -1 and library empty, so each row shows what the function writes even on
        // failure; ADODB.Collection, for example, returns false with library "ADODB".
        int kind = -1;
        std::shared_ptr<host::VBComponent> component;
        // An empty moduleFirst passes a null module; otherwise the App module of that name is
        // searched first.
        const auto module = std::string(c.moduleFirst).empty() ? nullptr : Module(m_objApp, c.moduleFirst);
        EXPECT_EQ(
            bGetTypeKind(m_objContext, m_objApp, c.typeName, c.searchReferences, module, library, kind, component),
            c.found);
        EXPECT_EQ(library, c.library);
        EXPECT_EQ(kind, c.kind);
        // A null component compares as an empty name, matching "" in the table.
        EXPECT_EQ(component ? component->Name() : std::string(), c.component);
    }
}

// Locking Core keeps its code from being searched: eColor, which Core's modTypes declares, is not
// found, and both name lists come back empty.
TEST_F(TwoProjects, LockedProjectsAreNotSearched) {
    // A fresh ProjectInfo is passed to SetInfo, so the name is given again along with the
    // protection.
    host::memory::ProjectInfo info;
    info.name = "Core";
    info.protection = host::vbext_pp_locked;
    m_objCore->SetInfo(info);
    std::shared_ptr<host::VBComponent> component;
    EXPECT_FALSE(bFindTypeDeclaration(m_objContext, m_objCore, "Enum", "eColor", nullptr, component));
    EXPECT_EQ(component, nullptr);
    EXPECT_TRUE(colGetTypeNames(m_objContext, m_objCore, eTypeListEnums).empty());
    EXPECT_TRUE(colGetTypeNames(m_objContext, m_objCore, eTypeListClasses).empty());
}

// Each kind takes its TypePrefixOptions field. Decimal and the user-defined tPoint have no field
// set here, so they get "", and so do unknown and empty names.
TEST_F(TwoProjects, PrefixFollowsTheKind) {
    TypePrefixOptions prefixes;
    prefixes.Object = "obj";
    prefixes.Enum = "e";
    prefixes.Long = "l";
    prefixes.String = "s";
    prefixes.Collection = "col";
    prefixes.Control = "ctl";
    prefixes.Variant = "v";
    struct Case {
        const char* typeName;
        const char* prefix;
    };
    const Case cases[] = {
        {"Long", "l"},           {"String", "s"},   {"Decimal", ""}, {"tPoint", ""},
        {"CItems", "col"},       {"CPlain", "obj"}, {"eColor", "e"}, {"MSForms.TextBox", "ctl"},
        {"ADODB.Fields", "col"}, {"Unknown", ""},   {"", ""},
    };
    // Prefixes are looked up from the frmMain component of App.
    const auto form = Component(m_objApp, "frmMain");
    for (const auto& c : cases) {
        EXPECT_EQ(sGetTypePrefix(m_objContext, m_objApp, form, c.typeName, prefixes), c.prefix) << c.typeName;
    }
}

TEST_F(TwoProjects, ListsTheProjectsTypeNamesOnce) {
    using Names = std::vector<std::string>;
    // Names come once each, in the order the components were added: CItem's eItemKind comes before
    // modTypes' eColor and eFlags.
    EXPECT_EQ(colGetTypeNames(m_objContext, m_objCore, eTypeListClasses), (Names{"CItem", "CPlain"}));
    EXPECT_EQ(colGetTypeNames(m_objContext, m_objCore, eTypeListCollections), (Names{"CItems"}));
    EXPECT_EQ(colGetTypeNames(m_objContext, m_objCore, eTypeListEnums), (Names{"eItemKind", "eColor", "eFlags"}));
    // Two modules declare eColor: it is listed once.
    EXPECT_EQ(colGetTypeNames(m_objContext, m_objApp, eTypeListEnums), (Names{"eColor"}));
    // The designer controls on frmMain do not put anything in App's own control list.
    EXPECT_TRUE(colGetTypeNames(m_objContext, m_objApp, eTypeListControls).empty());
}

// Requires exactly one match, so a name listed twice fails just like a missing one.
bool bContains(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name) == 1;
}

// FillTypeNames adds to the vector it is given. With the last argument false, names from
// referenced projects such as CItems stay out.
TEST_F(TwoProjects, FillsListsFromReferencedProjectsAndLibraries) {
    std::vector<std::string> collections;
    FillTypeNames(m_objContext, m_objApp, collections, eTypeListCollections, true);
    for (const char* name : {"CItems", "Collection", "Fields", "Dictionary", "Controls", "Workbooks"}) {
        EXPECT_TRUE(bContains(collections, name)) << name;
    }
    EXPECT_FALSE(bContains(collections, "Recordset"));
    // The pointer is back to Default once filling ends.
    EXPECT_EQ(m_objUI->CurrentMousePointer(), platform::MousePointer::Default);

    std::vector<std::string> withoutProjects;
    FillTypeNames(m_objContext, m_objApp, withoutProjects, eTypeListCollections, false);
    EXPECT_FALSE(bContains(withoutProjects, "CItems"));

    // TextBox is present beforehand, so the test checks that names already in the vector are not
    // added a second time.
    std::vector<std::string> controls{"TextBox"};
    FillTypeNames(m_objContext, m_objApp, controls, eTypeListControls, true);
    // The name given first stays the only one, though two libraries have a TextBox.
    EXPECT_TRUE(bContains(controls, "TextBox"));
    for (const char* name : {"ComboBox", "MultiPage", "PictureBox", "OLE", "Timer"}) {
        EXPECT_TRUE(bContains(controls, name)) << name;
    }
    EXPECT_FALSE(bContains(controls, "UserForm"));

    std::vector<std::string> classes;
    FillTypeNames(m_objContext, m_objApp, classes, eTypeListClasses, true);
    for (const char* name : {"CItem", "CPlain", "Recordset", "Connection", "FileSystemObject", "UserForm"}) {
        EXPECT_TRUE(bContains(classes, name)) << name;
    }
    // Controls, collections and hidden helper types are not classes of this list.
    for (const char* name : {"TextBox", "Fields", "CItems", "ControlWithText"}) {
        EXPECT_FALSE(bContains(classes, name)) << name;
    }

    std::vector<std::string> enums;
    FillTypeNames(m_objContext, m_objApp, enums, eTypeListEnums, true);
    for (const char* name :
         {"eColor", "eItemKind", "VbMsgBoxResult", "CursorTypeEnum", "fmScrollBars", "XlDirection"}) {
        EXPECT_TRUE(bContains(enums, name)) << name;
    }
}

// One row for colGetEnumValues; an empty component means none is passed.
struct EnumCase {
    const char* project;
    const char* component;  // "" for none
    const char* library;
    const char* enumName;
    std::vector<EnumPropertyValue> expected;
};

TEST_F(TwoProjects, EnumerationMembersFromCodeAndLibraries) {
    // A member without a value gets 0, not the previous value plus one: Blue after Green = 5 is 0.
    // Asking CItem for eColor gives nothing, even though Core's modTypes declares it, so the
    // component limits the search to its own declarations.
    const EnumCase cases[] = {
        {"Core", "modTypes", "Core", "eColor", {{"Red", 0}, {"Green", 5}, {"Blue", 0}}},
        // Comments and directives are passed over; a value that is no number takes the previous
        // member line's, and a member without a value has 0.
        {"Core", "modTypes", "Core", "eFlags", {{"fA", 1}, {"fB", 2}, {"fC", 2}, {"fD", -7}, {"fE", 0}, {"fF", 0}}},
        {"Core", "CItem", "Core", "eItemKind", {{"ikNone", 0}, {"ikBook", 5}, {"ikDisc", 0}}},
        {"Core", "CItem", "Core", "eColor", {}},
        {"App",
         "",
         "ADODB",
         "LockTypeEnum",
         {{"adLockUnspecified", -1},
          {"adLockReadOnly", 1},
          {"adLockPessimistic", 2},
          {"adLockOptimistic", 3},
          {"adLockBatchOptimistic", 4}}},
        {"App", "", "VB", "CustomBorderStyleConstants", {{"None", 0}, {"Fixed Single", 1}}},
        {"App", "", "VB", "CustomOLEDropModeConstants2", {{"vbOLEDropNone", 0}, {"vbOLEDropManual", 1}}},
        // The value sets are fixed, whichever library names them.
        {"App", "", "MSForms", "CustomAppearanceConstants", {{"Flat", 0}, {"3D", 1}}},
        {"App", "", "ADODB", "Recordset", {}},
        {"App", "", "Nowhere", "eColor", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.library) + "." + c.enumName);
        const auto project = Project(c.project);
        // Rows for libraries give no component and look the enum up by library and enum name
        // alone.
        const auto component = std::string(c.component).empty() ? nullptr : Component(project, c.component);
        EXPECT_EQ(colGetEnumValues(m_objContext, project, component, c.library, c.enumName), c.expected);
    }
}

// One row for bGetLibraryMemberType; resultLibrary is empty where the member has an intrinsic
// type.
struct MemberCase {
    const char* library;
    const char* typeName;
    const char* member;
    bool found;
    const char* resultLibrary;
    const char* resultType;
    int kind;
};

// library and type start as "x" and kind as -1, so each row proves that all three are overwritten,
// even with empty strings when nothing is found.
TEST_F(TwoProjects, LibraryMemberTypes) {
    // Office is shipped but not referenced by App, so its types are not reachable from App.
    const MemberCase cases[] = {
        {"ADODB", "Recordset", "Fields", true, "ADODB", "Fields", eTypeKindObject},
        {"ADODB", "Recordset", "EOF", true, "", "Boolean", eTypeKindBoolean},
        {"ADODB", "Recordset", "RecordCount", true, "", "Long", eTypeKindLong},
        {"ADODB", "Recordset", "CursorType", true, "ADODB", "CursorTypeEnum", eTypeKindEnum},
        {"ADODB", "Connection", "Execute", true, "ADODB", "Recordset", eTypeKindObject},
        {"ADODB", "Field", "Value", true, "", "Variant", eTypeKindVariant},
        {"ADODB", "Field", "Precision", true, "", "Byte", eTypeKindByte},
        // A method that returns nothing has no type.
        {"ADODB", "Recordset", "MoveNext", false, "", "", eTypeKindNotFound},
        {"ADODB", "Recordset", "Missing", false, "", "", eTypeKindNotFound},
        // A type of another library names that library.
        {"MSForms", "TextBox", "Font", true, "stdole", "Font", eTypeKindObject},
        // An alias of an intrinsic type has that type.
        {"stdole", "StdPicture", "Handle", true, "", "Long", eTypeKindLong},
        {"Scripting", "FileSystemObject", "GetFolder", true, "Scripting", "Folder", eTypeKindObject},
        {"VBA", "Collection", "Count", true, "", "Long", eTypeKindLong},
        {"Excel", "Range", "Offset", true, "Excel", "Range", eTypeKindObject},
        {"Office", "CommandBars", "Count", false, "", "", eTypeKindNotFound},  // not referenced
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.library) + "." + c.typeName + "." + c.member);
        std::string library = "x", type = "x";
        int kind = -1;
        EXPECT_EQ(bGetLibraryMemberType(m_objContext, m_objApp, c.library, c.typeName, c.member, library, type, kind),
                  c.found);
        EXPECT_EQ(library, c.resultLibrary);
        EXPECT_EQ(type, c.resultType);
        EXPECT_EQ(kind, c.kind);
    }
}

// The first field names a project or a library to look in. Object with no library and a type of
// the unreferenced Office both give false.
TEST_F(TwoProjects, CollectionTypesOfProjectsAndLibraries) {
    struct Case {
        const char* library;
        const char* typeName;
        bool collection;
    };
    const Case cases[] = {
        {"Core", "CItems", true},         {"Core", "CItem", false},    {"ADODB", "Fields", true},
        {"ADODB", "Field", false},        {"VBA", "Collection", true}, {"", "Object", false},
        {"Office", "CommandBars", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bIsCollectionType(m_objContext, m_objApp, c.library, c.typeName), c.collection)
            << c.library << "." << c.typeName;
    }
}

}  // namespace
}  // namespace vantix::code
