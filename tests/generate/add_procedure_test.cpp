// The Add Procedure dialog: the text it writes, where it goes, what goes with it, its rules and
// its validation; and every combination of its choices read back by the declaration parser.

#include <gtest/gtest.h>

#include "code/declarations.h"
#include "generate/add_procedure/form_add_procedure.h"
#include "generate/add_procedure/procedure_text.h"
#include "generate_fixture.h"

namespace vantix::generate {
namespace {

using Lines = std::vector<std::string>;
using testing::GenerateTest;

// Fixture for every test in this file. Its options set the prefixes that the expected names below
// depend on, such as m_sName, m_lItems, m_oCustomer and m_eTotal.
class AddProcedureTest : public GenerateTest {
protected:
    void SetUp() override {
        Options().memberVariablePrefix = "m_";
        Options().SetTypePrefix(8, "s");
        Options().SetTypePrefix(3, "l");
        Options().objectPrefix = "o";
        Options().enumPrefix = "e";
        ctx.forms = nullptr;
    }
    // Sets the fields through the surface, as a user or a script does, and clicks Add.
    bool Add(FormAddProcedure& form, const std::vector<std::pair<std::string, std::string>>& fields) {
        platform::FormSurface surface = form.Surface();
        for (const auto& [name, value] : fields) {
            platform::FormField* field = surface.Field(name);
            // A label the surface doesn't know fails the test here. It then returns false before
            // the click, so nothing is written.
            EXPECT_NE(field, nullptr) << name;
            if (!field) return false;
            // A disabled field counts as a failure, but its value is still written, so the test
            // can go on.
            EXPECT_TRUE(field->enabled()) << name;
            // For check boxes and option buttons, only the exact string "true" ticks the field;
            // any other value, including "True", clears it.
            if (field->kind == platform::FieldKind::CheckBox || field->kind == platform::FieldKind::OptionButton)
                field->setValue(value == "true");
            else
                field->setText(value);
        }
        // The result is whether Add accepted the input. The validation cases expect false here,
        // and the other tests assert true.
        return form.CommandAdd_Click();
    }
};

TEST_F(AddProcedureTest, PropertyOfAStringWithMemberVariable) {
    auto component = Open("Invoice", {"Option Explicit", "", "Private Sub Class_Initialize()", "End Sub"}, 1, 1,
                          host::vbext_ct_ClassModule);
    FormAddProcedure form(ctx);
    ASSERT_TRUE(Add(form, {{"Name", "Name"}, {"ComboVB", "String"}}));
    EXPECT_EQ(
        TextOf(component),
        (Lines{"Option Explicit", "Private m_sName As String", "", "Private Sub Class_Initialize()", "End Sub",
               "Public Property Get Name() As String", "", "\tName = m_sName", "", "End Property", "",
               "Public Property Let Name(ByVal sName As String)", "", "\tm_sName = sName", "", "End Property", ""}));
    EXPECT_EQ(Cursor(), (std::pair<long, long>{2, 1}));
}

// Traced by index: [1] is the member, [2] is the Get header with no blank line between them, [4]
// is its body, [8] is the Let header and [10] is its body. The "()" typed into the name stays on
// the member and on the Let parameter, and it moves onto the Get's return type.
TEST_F(AddProcedureTest, ArrayPropertyHasNoByValAndReturnsAnArray) {
    auto component = Open("modList", {"Option Explicit"});
    FormAddProcedure form(ctx);
    ASSERT_TRUE(Add(form, {{"Name", "Items()"}, {"ComboVB", "Long"}}));
    const Lines lines = TextOf(component);
    EXPECT_EQ(lines[1], "Private m_lItems() As Long");
    EXPECT_EQ(lines[2], "Public Property Get Items() As Long()");
    EXPECT_EQ(lines[4], "\tItems = m_lItems");
    // An array parameter is written without ByVal.
    EXPECT_EQ(lines[8], "Public Property Let Items(lItems() As Long)");
    EXPECT_EQ(lines[10], "\tm_lItems = lItems");
}

// Choosing Class switches three things. The prefix becomes "o", the Get assigns with Set, and
// Property Set replaces Property Let. A Class_Terminate is created right after the member
// declaration and releases the member with Set ... = Nothing.
TEST_F(AddProcedureTest, ObjectPropertyUsesSetAndCleansUpInClassTerminate) {
    auto component = Open("Order", {"Option Explicit"}, 1, 1, host::vbext_ct_ClassModule);
    FormAddProcedure form(ctx);
    ASSERT_TRUE(Add(form, {{"Name", "Customer"}, {"Class", "true"}, {"ComboClass", "Customer"}}));
    const Lines lines = TextOf(component);
    const Lines expected{"Option Explicit",
                         "Private m_oCustomer As Customer",
                         "",
                         "Private Sub Class_Terminate",
                         "",
                         "\tSet m_oCustomer = Nothing",
                         "",
                         "End Sub",
                         "Public Property Get Customer() As Customer",
                         "",
                         "\tSet Customer = m_oCustomer",
                         "",
                         "End Property",
                         "",
                         "Public Property Set Customer(oCustomer As Customer)",
                         "",
                         "\tSet m_oCustomer = oCustomer",
                         "",
                         "End Property",
                         ""};
    EXPECT_EQ(lines, expected);
    // A second object property adds its cleanup to the Class_Terminate that now exists.
    ASSERT_TRUE(Add(form, {{"Name", "Shipper"}, {"ComboClass", "Customer"}}));
    const Lines after = TextOf(component);
    EXPECT_EQ(std::count(after.begin(), after.end(), "Private Sub Class_Terminate"), 1);
    EXPECT_NE(std::find(after.begin(), after.end(), "\tSet m_oShipper = Nothing"), after.end());
}

// With the suffix "Result", the function gets a local lResult, which is the type prefix plus the
// suffix. It is returned on its last body line.
TEST_F(AddProcedureTest, FunctionWithResultVariableAndArgumentsOverTwoLines) {
    auto component = Open("modMath", {"Option Explicit"});
    Options().resultVariableSuffix = "Result";
    FormAddProcedure form(ctx);
    // The procedure type is chosen through the form's own method before Add sets the fields, so
    // the Function-only fields are already enabled.
    form.SelectProcedureType(NewProcedureKind::Function);
    ASSERT_TRUE(
        Add(form, {{"Name", "Sum"}, {"ComboVB", "Long"}, {"Arguments", "ByVal a As Long,\r\nByVal b As Long"}}));
    // The CRLF in the arguments splits the header: the first line ends in " _", the second is
    // indented four spaces and carries the closing parenthesis and "As Long".
    EXPECT_EQ(TextOf(component),
              (Lines{"Option Explicit", "Public Function Sum(ByVal a As Long, _", "    ByVal b As Long) As Long", "",
                     "\tDim lResult As Long", "", "", "\tSum = lResult", "", "End Function", ""}));
    EXPECT_EQ(Cursor(), (std::pair<long, long>{5, 1}));
}

TEST_F(AddProcedureTest, SubWithoutArgumentsGetsEmptyParentheses) {
    auto component = Open("modMain", {"Option Explicit"});
    FormAddProcedure form(ctx);
    // A Sub gets no return type; with no arguments its parentheses are left empty.
    ASSERT_TRUE(Add(form, {{"Name", "Main"}, {"Sub", "true"}, {"Private", "true"}}));
    EXPECT_EQ(TextOf(component), (Lines{"Option Explicit", "Private Sub Main()", "", "End Sub", ""}));
    EXPECT_EQ(Cursor(), (std::pair<long, long>{4, 1}));
}

TEST_F(AddProcedureTest, BlankLineAboveAProcedureTakesTheCode) {
    auto component = Open("modMain", {"Option Explicit", "", "", "Sub Main()", "End Sub"}, 3, 1);
    FormAddProcedure form(ctx);
    ASSERT_TRUE(Add(form, {{"Name", "Helper"}, {"Sub", "true"}}));
    EXPECT_EQ(TextOf(component),
              (Lines{"Option Explicit", "", "Public Sub Helper()", "", "End Sub", "", "", "Sub Main()", "End Sub"}));
}

// One module layout, plus the 1-based line where the member declaration is expected to land.
struct MemberPlacementCase {
    const char* name;
    Lines module;
    long declarationLine;
};

class MemberPlacementTest : public AddProcedureTest, public ::testing::WithParamInterface<MemberPlacementCase> {};

// declarationLine is 1-based, so one is subtracted to index TextOf; the cursor must follow the
// declaration to the same line.
TEST_P(MemberPlacementTest, MemberVariableGoesBeforeTheDeclares) {
    auto component = Open("modApi", GetParam().module);
    FormAddProcedure form(ctx);
    ASSERT_TRUE(Add(form, {{"Name", "Count"}, {"ComboVB", "Long"}}));
    EXPECT_EQ(TextOf(component)[static_cast<std::size_t>(GetParam().declarationLine - 1)], "Private m_lCount As Long");
    EXPECT_EQ(Cursor().first, GetParam().declarationLine);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, MemberPlacementTest,
    ::testing::Values(MemberPlacementCase{"BlankLineAbove",
                                          {"Option Explicit", "",
                                           "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long"},
                                          2},
                      MemberPlacementCase{"CodeLineAbove",
                                          {"Option Explicit",
                                           "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long"},
                                          2},
                      MemberPlacementCase{"ContinuedLineAbove",
                                          {"Option Explicit", "Private Const A As String = \"x\" & _", "", "    \"y\"",
                                           "Private Declare Function F Lib \"k\" () As Long"},
                                          5},
                      MemberPlacementCase{"NoDeclareAddsAtTheEndOfTheDeclarations",
                                          {"Option Explicit", "Dim x As Long", "", "Sub Main()", "End Sub"},
                                          3}),
    [](const auto& info) { return std::string(info.param.name); });

// A set of field values the dialog must refuse, and the single prompt it must show.
struct ValidationCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string message;
};

class AddProcedureValidationTest : public AddProcedureTest, public ::testing::WithParamInterface<ValidationCase> {};

// A refusal must do three things: return false, show exactly one prompt, and leave the module as
// it was.
TEST_P(AddProcedureValidationTest, RefusesWithTheFieldsName) {
    auto component = Open("modMain", {"Option Explicit"});
    FormAddProcedure form(ctx);
    EXPECT_FALSE(Add(form, GetParam().fields));
    EXPECT_EQ(Prompts(), Lines{GetParam().message});
    EXPECT_EQ(TextOf(component), Lines{"Option Explicit"});
}

// A name of only spaces counts as empty. When neither accessor is ticked, the message names
// 'Property' rather than either check box.
INSTANTIATE_TEST_SUITE_P(
    Fields, AddProcedureValidationTest,
    ::testing::Values(ValidationCase{"EmptyName", {{"Name", "   "}}, "The field 'Name' is required."},
                      ValidationCase{
                          "EmptyClass", {{"Name", "Owner"}, {"Class", "true"}}, "The field 'Class' is required."},
                      ValidationCase{"NeitherGetNorLet",
                                     {{"Name", "Owner"}, {"Get", "false"}, {"Let/Set", "false"}},
                                     "The field 'Property' is required."}),
    [](const auto& info) { return std::string(info.param.name); });

// Drives the event handlers directly, without a surface, to check which fields each choice enables
// and how the member name is rebuilt.
TEST_F(AddProcedureTest, EnablingFollowsTheProcedureType) {
    FormAddProcedure form(ctx);
    form.TextName_Change("Total");
    EXPECT_EQ(form.TextMemberVariable.Text, "m_Total");  // Boolean has no prefix set
    // Choosing Long rebuilds the member name with its type prefix: "Total" becomes "m_lTotal".
    form.ComboVB_Click("Long");
    EXPECT_EQ(form.TextMemberVariable.Text, "m_lTotal");
    // A Function has no member variable, so the field is both disabled and cleared.
    form.SelectProcedureType(NewProcedureKind::Function);
    EXPECT_FALSE(form.TextMemberVariable.Enabled);
    EXPECT_EQ(form.TextMemberVariable.Text, "");
    EXPECT_TRUE(form.OptionClass.Enabled);
    form.SelectProcedureType(NewProcedureKind::Sub);
    EXPECT_FALSE(form.OptionClass.Enabled);
    EXPECT_FALSE(form.ComboVB.Enabled);
    form.SelectProcedureType(NewProcedureKind::Property);
    // Enum swaps the visible list from ComboVB to ComboEnum and uses the enum prefix, which gives
    // "m_eTotal".
    form.SelectDataType(DataTypeOption::Enum);
    EXPECT_EQ(form.TextMemberVariable.Text, "m_eTotal");
    EXPECT_TRUE(form.ComboEnum.Visible);
    EXPECT_FALSE(form.ComboVB.Visible);
    // A name typed by hand gets only the member prefix when the field loses focus; no type prefix
    // is added.
    form.TextMemberVariable.Text = "count";
    form.TextMemberVariable_LostFocus();
    EXPECT_EQ(form.TextMemberVariable.Text, "m_count");
    // Choosing VB again starts its list from the first entry.
    form.SelectDataType(DataTypeOption::VB);
    EXPECT_EQ(form.ComboVB.Text, "Boolean");
}

// Get is unticked, so Property Set is the only accessor written, and the header and the error
// handler must land on it.
TEST_F(AddProcedureTest, HeaderAndHandlerGoToTheGetAndTheLetOrSet) {
    auto component = Open("Order", {"Option Explicit"}, 1, 1, host::vbext_ct_ClassModule);
    Options().procedureHeaderText = "' {PROCEDURE_NAME}";
    // With the header placed above the declaration, its {PROCEDURE_NAME} line sits directly over
    // the Set header.
    Options().procedureHeaderBelowDeclaration = false;
    // The handler template writes its own line and then the body. The test expects that line two
    // lines below the Set header, after the usual blank line.
    Options().errorHandlerText = "\tOn Error Resume Next\r\n{PROCEDURE_BODY}";
    FormAddProcedure form(ctx);
    form.CheckGet.Value = false;
    ASSERT_TRUE(Add(form, {{"Name", "Owner"},
                           {"Class", "true"},
                           {"ComboClass", "Customer"},
                           {"Add Header", "true"},
                           {"Add Error Handler", "true"}}));
    const Lines lines = TextOf(component);
    const auto set = std::find(lines.begin(), lines.end(), "Public Property Set Owner(oOwner As Customer)");
    ASSERT_NE(set, lines.end());
    EXPECT_EQ(*(set - 1), "' Owner");
    EXPECT_EQ(*(set + 1), "");
    EXPECT_EQ(*(set + 2), "\tOn Error Resume Next");
}

// Every procedure the dialog writes reads back with the name, kind, scope, parameters and return
// type that were asked for.
TEST_F(AddProcedureTest, GeneratedProceduresReadBackAsAsked) {
    // value marks a value type. It expects Property Let and a ByVal last parameter; the others
    // expect Property Set.
    struct DataType {
        DataTypeOption option;
        const char* type;
        bool value;
    };
    const DataType types[] = {{DataTypeOption::VB, "Long", true},
                              {DataTypeOption::VB, "String", true},
                              {DataTypeOption::Class, "Customer", false},
                              {DataTypeOption::Enum, "eColor", true},
                              {DataTypeOption::Collection, "Collection", false}};
    // Indexed by s, in the same order as the Public, Friend and Private options set below.
    const int scopeCodes[] = {code::eDeclarationScopePublic, code::eDeclarationScopeFriend,
                              code::eDeclarationScopePrivate};
    // The argument text typed into the dialog, and the name and type pairs the parser should read
    // back from it. An Optional default does not appear in the type, and an array parameter keeps
    // "()" in its name.
    struct Arguments {
        const char* text;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    // The cases cover no arguments, one ByVal argument, a break with a bare LF, and a line already
    // continued with " _" and a CRLF.
    const Arguments argumentSets[] = {{"", {}},
                                      {"ByVal Index As Long", {{"Index", "Long"}}},
                                      {"a As Long,\nOptional b As String = \"x\"", {{"a", "Long"}, {"b", "String"}}},
                                      {"a As Long, _\r\nb() As Variant", {{"a", "Long"}, {"b()", "Variant"}}}};
    struct Kind {
        NewProcedureKind kind;
        bool get;
        bool letSet;
    };
    const Kind kinds[] = {{NewProcedureKind::Property, true, true},
                          {NewProcedureKind::Property, true, false},
                          {NewProcedureKind::Property, false, true},
                          {NewProcedureKind::Function, false, false},
                          {NewProcedureKind::Sub, false, false}};
    int count = 0;
    // Five kinds, five types, three scopes, four argument sets and two array flags. Array cases
    // are skipped for Function and Sub, which leaves 360 property cases and 120 others, 480 in
    // all. A Sub still loops over the types even though it never applies them.
    for (const Kind& kind : kinds)
        for (const DataType& type : types)
            for (int s = 0; s < 3; ++s)
                for (const Arguments& arguments : argumentSets)
                    for (bool array : {false, true}) {
                        if (array && kind.kind != NewProcedureKind::Property) continue;
                        // Each case gets a fresh class module, C1 to C480, and a unique name, so
                        // its declarations read back alone.
                        const std::string name = "P" + std::to_string(++count);
                        SCOPED_TRACE(name);
                        auto component =
                            Open("C" + std::to_string(count), {"Option Explicit"}, 1, 1, host::vbext_ct_ClassModule);
                        FormAddProcedure form(ctx);
                        form.SelectProcedureType(kind.kind);
                        // A Sub has no data type, so selecting one is skipped.
                        if (kind.kind != NewProcedureKind::Sub) {
                            form.SelectDataType(type.option);
                            form.ComboType_Change(type.option, type.type);
                        }
                        form.CheckGet.Value = kind.get;
                        form.CheckLetSet.Value = kind.letSet;
                        form.OptionPublic.Value = s == 0;
                        form.OptionFriend.Value = s == 1;
                        form.OptionPrivate.Value = s == 2;
                        // "()" is added only to the typed name; the declarations are still looked
                        // up under the bare name.
                        form.TextName_Change(name + (array ? "()" : ""));
                        form.TextArguments.Text = arguments.text;
                        // ASSERT ends the whole loop at the first refused case; SCOPED_TRACE names
                        // it.
                        ASSERT_TRUE(form.CommandAdd_Click());

                        auto declarations =
                            code::colGetProcedureDeclarations(ctx.code(), *component->CodeModule(), false);
                        std::vector<code::DeclarationInfo> found;
                        for (const auto& info : *declarations)
                            if (info->Name == name) found.push_back(*info);
                        std::vector<int> expectedTypes;
                        // Get is expected first, matching the order the dialog writes the
                        // accessors in.
                        if (kind.kind == NewProcedureKind::Property) {
                            if (kind.get) expectedTypes.push_back(code::eDeclarationTypePropertyGet);
                            if (kind.letSet)
                                expectedTypes.push_back(type.value ? code::eDeclarationTypePropertyLet
                                                                   : code::eDeclarationTypePropertySet);
                        } else {
                            expectedTypes.push_back(kind.kind == NewProcedureKind::Function
                                                        ? code::eDeclarationTypeFunction
                                                        : code::eDeclarationTypeSub);
                        }
                        // A missing or extra accessor fails here, before the per-declaration
                        // checks index into expectedTypes.
                        ASSERT_EQ(found.size(), expectedTypes.size());
                        for (std::size_t i = 0; i < found.size(); ++i) {
                            const code::DeclarationInfo& info = found[i];
                            EXPECT_EQ(info.DeclarationType, expectedTypes[i]);
                            EXPECT_EQ(info.Scope, scopeCodes[s]);
                            std::vector<std::pair<std::string, std::string>> parameters;
                            for (const auto& parameter : info.Parameters)
                                parameters.emplace_back(parameter.Name, parameter.Type);
                            auto expected = arguments.parameters;
                            const bool sub = kind.kind == NewProcedureKind::Sub;
                            // Let and Set carry one extra last parameter: the form's type prefix
                            // plus the name, with "()" for arrays, typed as chosen. It is ByVal
                            // only for value types that are not arrays.
                            if (info.DeclarationType == code::eDeclarationTypePropertyLet ||
                                info.DeclarationType == code::eDeclarationTypePropertySet) {
                                const std::string prefix = form.sTypePrefix();
                                expected.emplace_back(prefix + name + (array ? "()" : ""), type.type);
                                EXPECT_EQ(info.Parameters.back().IsByVal, type.value && !array);
                            }
                            EXPECT_EQ(parameters, expected);
                            // A Get returns the chosen type, with "()" for arrays. A Function
                            // returns the plain type, and Let and Set return nothing. A Sub's
                            // return type is not checked.
                            if (info.DeclarationType == code::eDeclarationTypePropertyGet) {
                                EXPECT_EQ(info.ReturnType, std::string(type.type) + (array ? "()" : ""));
                            } else if (info.DeclarationType == code::eDeclarationTypeFunction) {
                                EXPECT_EQ(info.ReturnType, type.type);
                            } else if (!sub) {
                                EXPECT_EQ(info.ReturnType, "");
                            }
                        }
                    }
}

}  // namespace
}  // namespace vantix::generate
