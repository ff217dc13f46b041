/*
 * Tests for the type of a dotted expression as seen from a procedure of the TwoProjects fixture,
 * which supplies the App and Core projects, m_objContext and the m_bCommandsEnabled flag. Most
 * cases go through bGetExpressionType and cover forms and their controls, declarations of the
 * procedure, module and project, indexed collections, library object models and user-defined
 * types. The last two tests call bGetMemberType for fixed property types of intrinsic controls and
 * bFindDeclaredType for declarations within a range of lines. Each case compares the found flag
 * and every field of the resulting ExpressionType, including the declaring component.
 */
#include <gtest/gtest.h>

#include "code/expression_types.h"
#include "type_names_fixture.h"

namespace vantix::code {
namespace {

using testing::TwoProjects;

// One row for Check. When member is not empty, it is asked of the type that the whole expression
// resolves to. The library, typeName, kind and declaring fields are compared even when found is
// false, and those rows expect empty names and eTypeKindNotFound.
struct ExpressionCase {
    const char* project;
    const char* component;
    const char* procedure;  // "" outside procedures
    const char* expression;
    const char* member;
    bool found;
    const char* library;
    const char* typeName;
    int kind;
    const char* declaring;  // component, "" for none
};

class ExpressionTypes : public TwoProjects {
protected:
    // SCOPED_TRACE labels each failure with component, procedure, expression and member, because
    // each test runs many rows in one loop. Every lookup passes host::vbext_pk_Proc as the
    // procedure kind.
    void Check(const ExpressionCase& c) {
        SCOPED_TRACE(std::string(c.component) + "." + c.procedure + ": " + c.expression + " / " + c.member);
        const auto project = Project(c.project);
        ExpressionType type;
        EXPECT_EQ(bGetExpressionType(m_objContext, project, Component(project, c.component), c.procedure,
                                     host::vbext_pk_Proc, c.expression, c.member, type),
                  c.found);
        EXPECT_EQ(type.sLibraryName, c.library);
        EXPECT_EQ(type.sTypeName, c.typeName);
        EXPECT_EQ(type.iKind, c.kind);
        // The declaring component is compared by name, and a null objComponent counts as the empty
        // name.
        EXPECT_EQ(type.objComponent ? type.objComponent->Name() : std::string(), c.declaring);
    }
};

// Me resolves to the form itself, in library App and declared by frmMain. Form properties such as
// Caption carry no library, and controls resolve through MSForms. ctlTree, which is known only by
// its class identifier, gives the generic Object, and a member the form lacks is not found.
TEST_F(ExpressionTypes, ResolvesThroughFormsAndTheirLibrary) {
    const ExpressionCase cases[] = {
        {"App", "frmMain", "UserForm_Initialize", "Me", "", true, "App", "frmMain", eTypeKindObject, "frmMain"},
        {"App", "frmMain", "UserForm_Initialize", "Me.Caption", "", true, "", "String", eTypeKindString, ""},
        {"App", "frmMain", "UserForm_Initialize", "Me.Controls", "", true, "", "Object", eTypeKindObject, ""},
        {"App", "frmMain", "UserForm_Initialize", "Me.cboColor", "", true, "MSForms", "ComboBox", eTypeKindObject, ""},
        {"App", "frmMain", "UserForm_Initialize", "Me.cboColor.ListIndex", "", true, "", "Variant", eTypeKindVariant,
         ""},
        {"App", "frmMain", "UserForm_Initialize", "Me.cboColor.Font.Bold", "", true, "", "Boolean", eTypeKindBoolean,
         ""},
        {"App", "frmMain", "UserForm_Initialize", "cboColor.Style", "", true, "MSForms", "fmStyle", eTypeKindEnum, ""},
        // The member asked for applies to the whole dotted expression.
        {"App", "frmMain", "UserForm_Initialize", "Me.cboColor", "MatchEntry", true, "MSForms", "fmMatchEntry",
         eTypeKindEnum, ""},
        // A control known only by its class identifier is the generic object.
        {"App", "frmMain", "UserForm_Initialize", "Me.ctlTree.Nodes", "", true, "", "Object", eTypeKindObject, ""},
        {"App", "modMain", "Run", "frmMain.txtName.Text", "", true, "", "String", eTypeKindString, ""},
        // The forms engine's collections are generic objects.
        {"App", "modMain", "Run", "Forms", "", true, "", "Object", eTypeKindObject, ""},
        {"App", "frmMain", "UserForm_Initialize", "Me.NoSuchMember", "", false, "", "", eTypeKindNotFound, ""},
    };
    for (const auto& c : cases) Check(c);
}

// m_bCommandsEnabled is set before Check because the lookup reads it during the call. With the
// flag off, the control cboColor is not found, but the form property Caption still resolves.
TEST_F(ExpressionTypes, ControlsAreLookedUpOnlyWhileCommandsAreEnabled) {
    m_bCommandsEnabled = false;
    Check({"App", "frmMain", "UserForm_Initialize", "Me.cboColor", "", false, "", "", eTypeKindNotFound, ""});
    Check({"App", "frmMain", "UserForm_Initialize", "Me.Caption", "", true, "", "String", eTypeKindString, ""});
}

// m_lCount is String in Run but Long in CountItems, which shows the local declaration taking
// precedence. Types from the Core project name their declaring class, such as CItem. Once obj is
// the generic Object, deeper members and the member Name still give Object with found true, and
// Unknown fails both alone and with a member after it.
TEST_F(ExpressionTypes, ResolvesDeclarationsOfTheProcedureModuleAndProject) {
    const ExpressionCase cases[] = {
        // Parameters, with types from the referenced project.
        {"App", "modMain", "Run", "eKind", "", true, "Core", "eItemKind", eTypeKindEnum, "CItem"},
        {"App", "modMain", "Run", "colItems", "", true, "Core", "CItems", eTypeKindCollection, "CItems"},
        // A local declaration hides the module's.
        {"App", "modMain", "Run", "m_lCount", "", true, "VB", "String", eTypeKindString, ""},
        {"App", "modMain", "CountItems", "m_lCount", "", true, "VB", "Long", eTypeKindLong, ""},
        {"App", "modMain", "Run", "col", "", true, "VBA", "Collection", eTypeKindCollection, ""},
        {"App", "modMain", "Run", "n", "", true, "VB", "Integer", eTypeKindInteger, ""},
        {"App", "modMain", "Run", "itm", "", true, "Core", "CItem", eTypeKindObject, "CItem"},
        {"App", "modMain", "Run", "itm.Kind", "", true, "Core", "eItemKind", eTypeKindEnum, "CItem"},
        // The generic object stops the resolution.
        {"App", "modMain", "Run", "obj", "", true, "", "Object", eTypeKindObject, ""},
        {"App", "modMain", "Run", "obj.Anything.Else", "", true, "", "Object", eTypeKindObject, ""},
        {"App", "modMain", "Run", "obj", "Name", true, "", "Object", eTypeKindObject, ""},
        // Functions of the module and public variables of standard modules.
        {"App", "modMain", "Run", "CountItems", "", true, "VB", "Long", eTypeKindLong, ""},
        {"App", "frmMain", "UserForm_Initialize", "g_sTitle", "", true, "VB", "String", eTypeKindString, ""},
        {"App", "frmMain", "UserForm_Initialize", "MakeItems(1).Name", "", true, "VB", "String", eTypeKindString, ""},
        {"App", "modMain", "Run", "Unknown", "", false, "", "", eTypeKindNotFound, ""},
        {"App", "modMain", "Run", "Unknown.Member", "", false, "", "", eTypeKindNotFound, ""},
    };
    for (const auto& c : cases) Check(c);
}

// An index gives the collection's item type whatever the index holds, whether "i + 1" or a string
// with a dot such as "a.b". An array is indexed through its dimensions. Chains through ADODB, fso
// and the application's globals end in the type of their last member.
TEST_F(ExpressionTypes, IndexedCollectionsGiveTheirItemType) {
    const ExpressionCase cases[] = {
        {"App", "modMain", "Run", "colItems(3)", "", true, "Core", "CItem", eTypeKindObject, "CItem"},
        {"App", "modMain", "Run", "colItems(3).Kind", "", true, "Core", "eItemKind", eTypeKindEnum, "CItem"},
        {"App", "modMain", "Run", "colItems(i + 1).Name", "", true, "VB", "String", eTypeKindString, ""},
        {"Core", "modTypes", "UseGlobals", "g_colItems(1).Kind", "", true, "Core", "eItemKind", eTypeKindEnum, "CItem"},
        // An array is indexed by its dimensions, not through an Item member.
        {"App", "modMain", "Run", "arr(2).Kind", "", true, "Core", "eItemKind", eTypeKindEnum, "CItem"},
        // Library collections and their members.
        {"App", "modMain", "Run", "rs", "", true, "ADODB", "Recordset", eTypeKindObject, ""},
        {"App", "modMain", "Run", "rs.EOF", "", true, "", "Boolean", eTypeKindBoolean, ""},
        {"App", "modMain", "Run", "rs.Fields(\"a.b\").Type", "", true, "ADODB", "DataTypeEnum", eTypeKindEnum, ""},
        {"App", "modMain", "Run", "rs.Fields(0)", "Value", true, "", "Variant", eTypeKindVariant, ""},
        {"App", "modMain", "Run", "fso.GetFile(sPath).ParentFolder.Files.Count", "", true, "", "Long", eTypeKindLong,
         ""},
        // Library globals lead into the application's object model.
        {"App", "modMain", "Run", "ActiveWorkbook.Worksheets(1).Range(\"A1\").End(xlUp).Row", "", true, "", "Long",
         eTypeKindLong, ""},
        {"App", "modMain", "Run", "ActiveSheet.Range", "", true, "", "Object", eTypeKindObject, ""},
    };
    for (const auto& c : cases) Check(c);
}

// pt is the Core type tPoint declared in modTypes. Its members are read from the type's fields,
// including an indexed array field and an object field, and a field the type lacks (Z) is not
// found.
TEST_F(ExpressionTypes, UserDefinedTypeMembers) {
    const ExpressionCase cases[] = {
        {"App", "modMain", "Run", "pt", "", true, "Core", "tPoint", eTypeKindUserDefinedType, "modTypes"},
        {"App", "modMain", "Run", "pt.Y", "", true, "VB", "Double", eTypeKindDouble, ""},
        {"App", "modMain", "Run", "pt.Tags(2)", "", true, "VB", "String", eTypeKindString, ""},
        {"App", "modMain", "Run", "pt.Owner.Kind", "", true, "Core", "eItemKind", eTypeKindEnum, "CItem"},
        {"App", "modMain", "Run", "pt.Z", "", false, "", "", eTypeKindNotFound, ""},
    };
    for (const auto& c : cases) Check(c);
}

// bGetMemberType is called directly with library "VB", a control class and eTypeKindControl. Enum
// results carry the library "VB" and the String result carries none. A Form asked as an object for
// BorderStyle gives false.
TEST_F(TwoProjects, FixedPropertyTypesOfTheIntrinsicControls) {
    struct Case {
        const char* control;
        const char* property;
        const char* typeName;
        int kind;
    };
    const Case cases[] = {
        {"Label", "Alignment", "CustomAlignmentConstants2", eTypeKindEnum},
        {"CheckBox", "Alignment", "CustomAlignmentConstants1", eTypeKindEnum},
        {"CheckBox", "Value", "CheckBoxConstants", eTypeKindEnum},
        {"TextBox", "Appearance", "CustomAppearanceConstants", eTypeKindEnum},
        {"PictureBox", "ScaleMode", "CustomScaleModeConstants", eTypeKindEnum},
        {"Shape", "FillStyle", "FillStyleConstants", eTypeKindEnum},
        {"TextBox", "Text", "String", eTypeKindString},
    };
    // The Core project has no reference to the VB library: the property types are fixed all the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.property);
        ExpressionType type;
        EXPECT_TRUE(bGetMemberType(m_objContext, m_objCore, "VB", c.control, eTypeKindControl, c.property, type));
        EXPECT_EQ(type.sTypeName, c.typeName);
        EXPECT_EQ(type.iKind, c.kind);
        EXPECT_EQ(type.sLibraryName, c.kind == eTypeKindEnum ? "VB" : "");
    }
    ExpressionType form;
    EXPECT_FALSE(bGetMemberType(m_objContext, m_objCore, "VB", "Form", eTypeKindObject, "BorderStyle", form));
}

TEST_F(TwoProjects, DeclaredTypesSkipTheirDecorations) {
    // The type text ends at a comma, an initializer, a closing parenthesis or a continuation.
    m_objApp->AddComponent("modDecl", host::vbext_ct_StdModule)
        ->Code()
        ->LoadLines({"Option Explicit", "Private Const MAX_ITEMS As Long = 10", "Private a As Integer, b As String",
                     "Private sCode As String * 8", "' x As Double", "Private x As New Collection",
                     "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long",
                     "Public Function Area(ByVal w As Single, h As Double) As Currency", "End Function"});
    const auto module = Module(m_objApp, "modDecl");
    struct Case {
        const char* name;
        long first;
        long last;
        bool found;
        const char* typeName;
    };
    const Case cases[] = {
        {"MAX_ITEMS", 1, 7, true, "Long"}, {"a", 1, 7, true, "Integer"},    {"b", 1, 7, true, "String"},
        {"sCode", 1, 7, true, "String"},   {"x", 1, 7, true, "Collection"}, {"w", 8, 9, true, "Single"},
        {"h", 8, 9, true, "Double"},       {"w", 1, 7, false, ""},          {"", 1, 9, false, ""},
        {"Area", 1, 9, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionType type;
        EXPECT_EQ(bFindDeclaredType(m_objContext, m_objApp, module, c.name, c.first, c.last, type), c.found);
        EXPECT_EQ(type.sTypeName, c.typeName);
    }
}

}  // namespace
}  // namespace vantix::code
