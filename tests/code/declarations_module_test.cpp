// Declarations parsed from modules: procedure records, the module's procedure list, Event
// statements, procedure types and return type names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/declarations.h"
#include "line_rules_fixture.h"

namespace vantix::code {
namespace {

using testing::ReadFixtureLines;
using testing::TestEditor;

// Line is the physical line on which the parameter stands, so the parameters of a continued
// declaration can carry different lines.
struct ExpectedParameter {
    std::string sName;
    std::string sType;
    std::string sDefault;
    bool bOptional;
    bool bByVal;
    long lLine;
};

// The first two fields are the lookup key (procedure name and kind); the rest are the record
// fields expected from objGetProcedureDeclarationInfo.
struct DeclarationCase {
    std::string sProcedure;
    host::vbext_ProcKind eKind;
    std::string sName;
    // Finer than the procedure type used further down: it tells Sub, Function, each Property
    // accessor, Event and Unknown apart.
    int iDeclarationType;
    // eDeclarationScopeNone means no scope keyword was written, which is kept apart from an
    // explicit Public.
    int iScope;
    std::string sReturnType;
    long lLine;
    // The whole statement on one line, with continuation marks and comments removed.
    std::string sDeclaration;
    std::vector<ExpectedParameter> colParameters;
};

// Each test builds its own editor and loads the class fixture into it.
class DeclarationRecordTest : public ::testing::TestWithParam<DeclarationCase> {
protected:
    TestEditor m_objEditor;
};

TEST_P(DeclarationRecordTest, ParsesProcedureDeclaration) {
    const auto& c = GetParam();
    auto objComponent =
        m_objEditor.Add("Class1", ReadFixtureLines("declarations/procedures.cls"), host::vbext_ct_ClassModule);
    // Finds the procedure by name and kind; an unknown name gives an empty pointer, as
    // DeclarationInfoTest checks.
    const auto objInfo = objGetProcedureDeclarationInfo(*objComponent->CodeModule(), c.sProcedure, c.eKind);
    ASSERT_TRUE(objInfo) << c.sProcedure;
    EXPECT_EQ(objInfo->Name, c.sName);
    EXPECT_EQ(objInfo->DeclarationType, c.iDeclarationType) << c.sProcedure;
    EXPECT_EQ(objInfo->Scope, c.iScope) << c.sProcedure;
    EXPECT_EQ(objInfo->ReturnType, c.sReturnType) << c.sProcedure;
    EXPECT_EQ(objInfo->Line, c.lLine) << c.sProcedure;
    EXPECT_EQ(objInfo->ProcKind, c.eKind) << c.sProcedure;
    EXPECT_EQ(objInfo->Declaration, c.sDeclaration) << c.sProcedure;
    // Parameters are compared by position, so the record must keep the order in which they are
    // declared.
    ASSERT_EQ(objInfo->Parameters.size(), c.colParameters.size()) << c.sProcedure;
    for (std::size_t i = 0; i < c.colParameters.size(); ++i) {
        const auto& objActual = objInfo->Parameters[i];
        const auto& objExpected = c.colParameters[i];
        EXPECT_EQ(objActual.Name, objExpected.sName) << c.sProcedure << " #" << i;
        EXPECT_EQ(objActual.Type, objExpected.sType) << c.sProcedure << " #" << i;
        EXPECT_EQ(objActual.DefaultValue, objExpected.sDefault) << c.sProcedure << " #" << i;
        EXPECT_EQ(objActual.IsOptional, objExpected.bOptional) << c.sProcedure << " #" << i;
        EXPECT_EQ(objActual.IsByVal, objExpected.bByVal) << c.sProcedure << " #" << i;
        EXPECT_EQ(objActual.Line, objExpected.lLine) << c.sProcedure << " #" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, DeclarationRecordTest,
    ::testing::Values(
        DeclarationCase{
            "Main", host::vbext_pk_Proc, "Main", eDeclarationTypeSub, eDeclarationScopeNone, "", 6, "Sub Main()", {}},
        // The separator inside the quoted default value does not split the parameter.
        DeclarationCase{"F",
                        host::vbext_pk_Proc,
                        "F",
                        eDeclarationTypeFunction,
                        eDeclarationScopePrivate,
                        "Integer()",
                        9,
                        "Private Static Function F(ByVal a As Long, Optional b As String = \", \") As Integer()",
                        {{"a", "Long", "", false, true, 9}, {"b", "String", "\", \"", true, false, 9}}},
        DeclarationCase{"Value",
                        host::vbext_pk_Get,
                        "Value",
                        eDeclarationTypePropertyGet,
                        eDeclarationScopePublic,
                        "Variant",
                        12,
                        "Public Property Get Value() As Variant",
                        {}},
        // Return types are read for Function and Property Get only.
        DeclarationCase{"Value",
                        host::vbext_pk_Let,
                        "Value",
                        eDeclarationTypePropertyLet,
                        eDeclarationScopePublic,
                        "",
                        16,
                        "Public Property Let Value(ByVal vNew As Variant)",
                        {{"vNew", "Variant", "", false, true, 16}}},
        // Three physical lines with a comment on the last: each parameter on its own line.
        DeclarationCase{"Split3",
                        host::vbext_pk_Proc,
                        "Split3",
                        eDeclarationTypeFunction,
                        eDeclarationScopeFriend,
                        "Variant",
                        20,
                        "Friend Function Split3(ByVal sText As String, ByVal sDelimiter As String, "
                        "Optional ByVal lLimit As Long = -1) As Variant",
                        {{"sText", "String", "", false, true, 20},
                         {"sDelimiter", "String", "", false, true, 21},
                         {"lLimit", "Long", "-1", true, true, 22}}},
        DeclarationCase{"Class_Initialize",
                        host::vbext_pk_Proc,
                        "Class_Initialize",
                        eDeclarationTypeSub,
                        eDeclarationScopePrivate,
                        "",
                        25,
                        "Private Sub Class_Initialize()",
                        {}}));

struct StatementCase {
    std::vector<std::string> colLines;
    std::string sName;
    int iDeclarationType;
    int iScope;
    std::string sReturnType;
    // Array parameters keep their "()" in the name, as in "a()" and "values()".
    std::vector<std::string> colParameterNames;
};

class DeclarationStatementTest : public ::testing::TestWithParam<StatementCase> {
protected:
    TestEditor m_objEditor;
};

TEST_P(DeclarationStatementTest, ParsesStatementAtLine) {
    const auto& c = GetParam();
    auto objComponent = m_objEditor.Add("Module1", c.colLines);
    const auto objInfo = objGetDeclarationInfo(*objComponent->CodeModule(), 1);
    ASSERT_TRUE(objInfo) << c.colLines[0];
    EXPECT_EQ(objInfo->Name, c.sName) << c.colLines[0];
    EXPECT_EQ(objInfo->DeclarationType, c.iDeclarationType) << c.colLines[0];
    EXPECT_EQ(objInfo->Scope, c.iScope) << c.colLines[0];
    EXPECT_EQ(objInfo->ReturnType, c.sReturnType) << c.colLines[0];
    std::vector<std::string> colNames;
    for (const auto& objParameter : objInfo->Parameters) colNames.push_back(objParameter.Name);
    EXPECT_EQ(colNames, c.colParameterNames) << c.colLines[0];
}

// Property Set gives PropertySet, and Static alone gives no scope. Type characters are dropped
// from names ("F$" becomes F), and such a function gets an empty return type. In a one-line
// procedure the parameters end at the colon. "Run:" needs no parentheses. An empty line inside an
// open parameter list is passed over. "Private Property Bad()" has no Get, Let or Set, so its type
// is Unknown while its Private scope is still read.
INSTANTIATE_TEST_SUITE_P(
    Statements, DeclarationStatementTest,
    ::testing::Values(
        StatementCase{{"Public Property Set Target(ByVal objTarget As Object)", "End Property"},
                      "Target",
                      eDeclarationTypePropertySet,
                      eDeclarationScopePublic,
                      "",
                      {"objTarget"}},
        StatementCase{
            {"Static Sub Counter()", "End Sub"}, "Counter", eDeclarationTypeSub, eDeclarationScopeNone, "", {}},
        StatementCase{{"Function Sum(ParamArray values() As Variant) As Double", "End Function"},
                      "Sum",
                      eDeclarationTypeFunction,
                      eDeclarationScopeNone,
                      "Double",
                      {"values()"}},
        // The return type follows the parenthesis that closes the parameter list, never a
        // parameter's own ") As ".
        StatementCase{{"Function WithArrayParam(a() As Long)", "End Function"},
                      "WithArrayParam",
                      eDeclarationTypeFunction,
                      eDeclarationScopeNone,
                      "",
                      {"a()"}},
        StatementCase{{"Function Typed(a() As Long, b() As String) As Date", "End Function"},
                      "Typed",
                      eDeclarationTypeFunction,
                      eDeclarationScopeNone,
                      "Date",
                      {"a()", "b()"}},
        StatementCase{{"Function Quoted(Optional s As String = \") As X\") As Long", "End Function"},
                      "Quoted",
                      eDeclarationTypeFunction,
                      eDeclarationScopeNone,
                      "Long",
                      {"s"}},
        // Keywords in any letter case and spacing; type characters belong to the type; a comma
        // needs no blank after it.
        StatementCase{
            {"private  function  total (byval a as long,optional  byref extra as variant) as long", "end function"},
            "total",
            eDeclarationTypeFunction,
            eDeclarationScopePrivate,
            "long",
            {"a", "extra"}},
        StatementCase{{"PUBLIC PROPERTY GET Value() AS Variant", "END PROPERTY"},
                      "Value",
                      eDeclarationTypePropertyGet,
                      eDeclarationScopePublic,
                      "Variant",
                      {}},
        StatementCase{{"Function F$(ByVal s$, n&)", "End Function"},
                      "F",
                      eDeclarationTypeFunction,
                      eDeclarationScopeNone,
                      "",
                      {"s", "n"}},
        // A one-line procedure: the statement after the colon is no parameter.
        StatementCase{{"Private Sub Tight(): End Sub"}, "Tight", eDeclarationTypeSub, eDeclarationScopePrivate, "", {}},
        StatementCase{{"Sub Both(a, b): Debug.Print a: End Sub"},
                      "Both",
                      eDeclarationTypeSub,
                      eDeclarationScopeNone,
                      "",
                      {"a", "b"}},
        // Any comma outside strings and parentheses separates parameters.
        StatementCase{
            {"Sub Tight(a,b, c)", "End Sub"}, "Tight", eDeclarationTypeSub, eDeclarationScopeNone, "", {"a", "b", "c"}},
        StatementCase{{"public Sub Lower()", "End Sub"}, "Lower", eDeclarationTypeSub, eDeclarationScopePublic, "", {}},
        // An empty parameter list may be left out.
        StatementCase{{"Public Property Get FullName As String", "End Property"},
                      "FullName",
                      eDeclarationTypePropertyGet,
                      eDeclarationScopePublic,
                      "String",
                      {}},
        StatementCase{{"Sub Run: Beep: End Sub"}, "Run", eDeclarationTypeSub, eDeclarationScopeNone, "", {}},
        // A parameter list still open at an empty line goes on after it.
        StatementCase{
            {"Public Function Join3(ByVal a As String, _", "", "    ByVal b As String) As String", "End Function"},
            "Join3",
            eDeclarationTypeFunction,
            eDeclarationScopePublic,
            "String",
            {"a", "b"}},
        StatementCase{{"Private Property Bad()", "End Property"},
                      "Bad",
                      eDeclarationTypeUnknown,
                      eDeclarationScopePrivate,
                      "",
                      {}}));

// The continuation mark is dropped and the empty and blank lines that follow add nothing, so the
// statement reads "Sub A(x,".
TEST(DeclarationInfoTest, ContinuedStatementStopsAtEmptyLineAndBlankGivesNothing) {
    TestEditor objEditor;
    auto objComponent = objEditor.Add("Module1", {"Sub A(x, _", "", "   "});
    auto& objModule = *objComponent->CodeModule();
    const auto objInfo = objGetDeclarationInfo(objModule, 1);
    ASSERT_TRUE(objInfo);
    EXPECT_EQ(objInfo->Declaration, "Sub A(x,");
    // An empty line, a line of spaces only and a line past the end of the module all give no
    // record.
    EXPECT_FALSE(objGetDeclarationInfo(objModule, 2));
    EXPECT_FALSE(objGetDeclarationInfo(objModule, 3));
    EXPECT_FALSE(objGetDeclarationInfo(objModule, 99));
    EXPECT_FALSE(objGetProcedureDeclarationInfo(objModule, "Missing", host::vbext_pk_Proc));
}

TEST(ProcedureListTest, ListsEveryProcedureInLineOrderWithKeys) {
    TestEditor objEditor;
    auto objComponent =
        objEditor.Add("Class1", ReadFixtureLines("declarations/procedures.cls"), host::vbext_ct_ClassModule);
    // true asks for keys; each key is the name, an underscore and the kind's number, so Value Get
    // is "Value_3" and Value Let is "Value_1".
    const auto col = colGetProcedureDeclarations(objEditor.Context(), *objComponent->CodeModule(), true);
    ASSERT_TRUE(col);
    std::vector<std::string> colNames;
    // Entries come in line order; the kind is printed as its number: 0 for a plain procedure, 1
    // for Let and 3 for Get.
    for (const auto& objInfo : *col) colNames.push_back(objInfo->Name + "/" + std::to_string(objInfo->ProcKind));
    EXPECT_EQ(colNames,
              (std::vector<std::string>{"Main/0", "F/0", "Value/3", "Value/1", "Split3/0", "Class_Initialize/0"}));
    // Property Get and Let of one property are separate entries under different keys.
    ASSERT_TRUE(col->Item("Value_3"));
    EXPECT_EQ(col->Item("Value_3")->DeclarationType, eDeclarationTypePropertyGet);
    ASSERT_TRUE(col->Item("Value_1"));
    EXPECT_EQ(col->Item("Value_1")->DeclarationType, eDeclarationTypePropertyLet);
    EXPECT_TRUE(col->Exists("Class_Initialize_0"));
    EXPECT_TRUE(objEditor.UI().MsgBoxes().empty());
}

TEST(ProcedureListTest, UnkeyedListAndModulesWithoutProcedures) {
    TestEditor objEditor;
    auto objComponent = objEditor.Add("Module1", ReadFixtureLines("declarations/return_types.bas"));
    // false gives an unkeyed list: all 7 procedures are present but none can be found by key.
    const auto col = colGetProcedureDeclarations(objEditor.Context(), *objComponent->CodeModule(), false);
    ASSERT_TRUE(col);
    EXPECT_EQ(col->Count(), 7);
    EXPECT_FALSE(col->Exists("NoType_0"));

    // A module with no lines and one with only declarations both give an empty collection, not an
    // empty pointer, so an empty pointer always means failure.
    for (const auto& colLines : std::vector<std::vector<std::string>>{{}, {"Option Explicit", "Dim x As Long"}}) {
        auto objEmpty = objEditor.Add("Empty" + std::to_string(colLines.size()), colLines);
        const auto colEmpty = colGetProcedureDeclarations(objEditor.Context(), *objEmpty->CodeModule(), true);
        ASSERT_TRUE(colEmpty);
        EXPECT_EQ(colEmpty->Count(), 0);
    }
}

// With keys requested, two Sub A in one module cause an exclamation message naming the component
// and the procedure, and an empty pointer instead of a partial list.
TEST(ProcedureListTest, DuplicateProcedureShowsMessageAndGivesNothing) {
    TestEditor objEditor;
    auto objComponent = objEditor.Add("Module1", {"Sub A()", "End Sub", "Sub A()", "End Sub"});
    const auto col = colGetProcedureDeclarations(objEditor.Context(), *objComponent->CodeModule(), true);
    EXPECT_FALSE(col);
    ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 1u);
    const auto& objMessage = objEditor.UI().MsgBoxes()[0];
    EXPECT_EQ(objMessage.prompt, "The file Module1 has the procedure 'A' duplicated.");
    EXPECT_EQ(objMessage.buttons, platform::vbOKOnly | platform::vbExclamation);
    EXPECT_EQ(objMessage.title, "Vantix 3.0");
}

TEST(EventListTest, ListsEventStatementsOfDeclarations) {
    TestEditor objEditor;
    auto objComponent =
        objEditor.Add("Class1", ReadFixtureLines("declarations/procedures.cls"), host::vbext_ct_ClassModule);
    // Takes the component rather than its code module; items are numbered from 1 in line order.
    const auto col = colGetEventDeclarations(objComponent);
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 2);
    const auto objChanged = col->Item(1L);
    EXPECT_EQ(objChanged->Name, "Changed");
    EXPECT_EQ(objChanged->DeclarationType, eDeclarationTypeEvent);
    EXPECT_EQ(objChanged->Scope, eDeclarationScopePublic);
    EXPECT_EQ(objChanged->Line, 2);
    ASSERT_EQ(objChanged->Parameters.size(), 1u);
    EXPECT_EQ(objChanged->Parameters[0].Name, "Index");
    EXPECT_EQ(objChanged->Parameters[0].Type, "Integer");
    EXPECT_TRUE(objChanged->Parameters[0].IsByVal);
    const auto objClosed = col->Item(2L);
    EXPECT_EQ(objClosed->Name, "Closed");
    EXPECT_EQ(objClosed->Scope, eDeclarationScopeNone);
    EXPECT_EQ(objClosed->Declaration, "Event Closed()");
    EXPECT_TRUE(objClosed->Parameters.empty());

    // nullptr gives an empty collection rather than an empty pointer, so Count can be called on
    // the result without a check.
    EXPECT_EQ(colGetEventDeclarations(nullptr)->Count(), 0);
}

TEST(EventListTest, OnlyTheDeclarationsSectionIsRead) {
    TestEditor objEditor;
    // Of the three lines in the declarations section, the commented one and the Private event are
    // not listed; only the Public event is.
    auto objComponent = objEditor.Add("Class1",
                                      {"' Event Commented()", "Private Event Hidden()", "Public  Event TwoSpaces()",
                                       "Sub A()", "Event InBody()", "End Sub"},
                                      host::vbext_ct_ClassModule);
    // Any run of blanks separates the words; the event in the procedure body is not read.
    const auto col = colGetEventDeclarations(objComponent);
    ASSERT_EQ(col->Count(), 1);
    EXPECT_EQ(col->Item(1L)->Name, "TwoSpaces");
}

// iType is coarser than DeclarationType: it only tells Function, Property and Sub apart, or None
// when nothing is found.
struct ProcedureTypeCase {
    std::string sName;
    host::vbext_ProcKind eKind;
    int iType;
    std::string sReturnTypeName;
};

class ProcedureTypeTest : public ::testing::TestWithParam<ProcedureTypeCase> {
protected:
    TestEditor m_objEditor;
};

// iGetProcedureType needs a name and a kind, while sGetReturnTypeName looks up by name alone, so
// the two can disagree for a kind the procedure lacks.
TEST_P(ProcedureTypeTest, FindsTypeAndReturnTypeName) {
    const auto& c = GetParam();
    auto objComponent = m_objEditor.Add("Module1", ReadFixtureLines("declarations/return_types.bas"));
    EXPECT_EQ(iGetProcedureType(*objComponent->CodeModule(), c.sName, c.eKind), c.iType) << c.sName;
    EXPECT_EQ(sGetReturnTypeName(objComponent, c.sName), c.sReturnTypeName) << c.sName;
}

// A Function with no As clause reads as Variant. A Let-only property is a Property with no return
// type name. PropertyChanged is a Sub despite its name. An unknown name gives None. NoType asked
// for as Get gives None, yet its return type name is still Variant because that lookup ignores the
// kind.
INSTANTIATE_TEST_SUITE_P(
    Procedures, ProcedureTypeTest,
    ::testing::Values(ProcedureTypeCase{"NoType", host::vbext_pk_Proc, eProcedureTypeFunction, "Variant"},
                      // An array return type ends with ")" and reads as Variant.
                      ProcedureTypeCase{"Arr", host::vbext_pk_Proc, eProcedureTypeFunction, "Variant"},
                      ProcedureTypeCase{"OnlyLet", host::vbext_pk_Let, eProcedureTypeProperty, ""},
                      ProcedureTypeCase{"PropertyChanged", host::vbext_pk_Proc, eProcedureTypeSub, ""},
                      ProcedureTypeCase{"WithArrayParam", host::vbext_pk_Proc, eProcedureTypeFunction, "Variant"},
                      ProcedureTypeCase{"Typed", host::vbext_pk_Proc, eProcedureTypeFunction, "Date"},
                      // The comment line above the Sub, though it names a Function, is passed over.
                      ProcedureTypeCase{"Commented", host::vbext_pk_Proc, eProcedureTypeSub, ""},
                      ProcedureTypeCase{"Missing", host::vbext_pk_Proc, eProcedureTypeNone, ""},
                      ProcedureTypeCase{"NoType", host::vbext_pk_Get, eProcedureTypeNone, "Variant"}));

TEST(ProcedureTypeOfClassTest, PropertyGetReturnTypeAndContinuedDeclaration) {
    TestEditor objEditor;
    auto objComponent =
        objEditor.Add("Class1", ReadFixtureLines("declarations/procedures.cls"), host::vbext_ct_ClassModule);
    auto& objModule = *objComponent->CodeModule();
    // The Property Get is classed as Property, and the continued Split3 declaration still reads as
    // a Function.
    EXPECT_EQ(iGetProcedureType(objModule, "Value", host::vbext_pk_Get), eProcedureTypeProperty);
    EXPECT_EQ(iGetProcedureType(objModule, "Split3", host::vbext_pk_Proc), eProcedureTypeFunction);
    EXPECT_EQ(sGetReturnTypeName(objComponent, "Value"), "Variant");
    EXPECT_EQ(sGetReturnTypeName(objComponent, "Split3"), "Variant");
    // F is declared as returning "Integer()", and like any array return type it reads as Variant;
    // a null component gives an empty name.
    EXPECT_EQ(sGetReturnTypeName(objComponent, "F"), "Variant");
    EXPECT_EQ(sGetReturnTypeName(nullptr, "F"), "");
}

}  // namespace
}  // namespace vantix::code
