// The MsgBox assistant, the Select Case assistant, code templates and the conversion of a Public
// variable into a property.

#include <gtest/gtest.h>

#include "generate/add_procedure/form_add_procedure.h"
#include "generate/code_templates/code_templates.h"
#include "generate/convert_variable/convert_variable.h"
#include "generate/convert_variable/public_variable.h"
#include "generate/generate_commands.h"
#include "generate/msgbox/form_msgbox.h"
#include "generate/msgbox/msgbox_statement.h"
#include "generate/select_case/select_case_assistant.h"
#include "generate_fixture.h"

namespace vantix::generate {
namespace {

using Lines = std::vector<std::string>;
using testing::Fill;
using testing::GenerateTest;

// One MsgBox choice, the statement text expected from it and the numeric style expected for the
// same choice.
struct StatementCase {
    const char* name;
    MsgBoxChoice choice;
    const char* statement;
    long style;
};

class MsgBoxStatementTest : public ::testing::TestWithParam<StatementCase> {};

// The statement and the style are built separately from the same choice, so both must agree with
// it.
TEST_P(MsgBoxStatementTest, WritesTheCallAndItsStyle) {
    EXPECT_EQ(sBuildMsgBoxStatement(GetParam().choice), GetParam().statement);
    EXPECT_EQ(lMsgBoxStyle(GetParam().choice), GetParam().style);
}

// A defaultButton of 0 leaves out any vbDefaultButton term, as the EmptyPrompt case shows. The
// title stays on Application.Name unless Titled is applied.
MsgBoxChoice Choice(std::string prompt, MsgBoxIcon icon, MsgBoxButtons buttons, int defaultButton = 0) {
    MsgBoxChoice choice;
    choice.prompt = std::move(prompt);
    choice.icon = icon;
    choice.buttons = buttons;
    choice.defaultButton = defaultButton;
    return choice;
}

// Turning off the Application.Name title makes the statement write the given title as a quoted
// string.
MsgBoxChoice Titled(MsgBoxChoice choice, std::string title) {
    choice.applicationNameTitle = false;
    choice.title = std::move(title);
    return choice;
}

// With these flags and a help id, the statement gains three things: vbMsgBoxHelpButton,
// App.HelpFile and the id as the last argument.
MsgBoxChoice Flags(MsgBoxChoice choice, std::string helpId) {
    choice.systemModal = choice.right = choice.rtlReading = true;
    choice.helpId = std::move(helpId);
    return choice;
}

// An empty prompt is still written as "". With no icon and OKOnly, the style argument is left
// empty between two commas. Quotes are doubled in both the prompt and the title.
INSTANTIATE_TEST_SUITE_P(
    Choices, MsgBoxStatementTest,
    ::testing::Values(
        StatementCase{"EmptyPrompt", Choice("", MsgBoxIcon::Exclamation, MsgBoxButtons::OKOnly),
                      "Call MsgBox(\"\", vbExclamation, Application.Name)\r\n", 48},
        StatementCase{"NoIconNoStyle", Choice("text", MsgBoxIcon::None, MsgBoxButtons::OKOnly),
                      "Call MsgBox(\"text\", , Application.Name)\r\n", 0},
        StatementCase{"QuotesDoubled",
                      Titled(Choice("say \"hi\"", MsgBoxIcon::Information, MsgBoxButtons::OKOnly), "A \"B\""),
                      "Call MsgBox(\"say \"\"hi\"\"\", vbInformation, \"A \"\"B\"\"\")\r\n", 64},
        StatementCase{"HelpIdAndFlags", Flags(Choice("x", MsgBoxIcon::Critical, MsgBoxButtons::OKOnly, 1), "12"),
                      "Call MsgBox(\"x\", vbCritical Or vbSystemModal Or vbMsgBoxRight Or vbMsgBoxRtlReading Or "
                      "vbDefaultButton1 Or vbMsgBoxHelpButton, Application.Name, App.HelpFile, 12)\r\n",
                      16 + 4096 + 524288 + 1048576 + 16384},
        StatementCase{"YesNoTwoLinesWithCases",
                      Titled(Choice("A\r\nB", MsgBoxIcon::Question, MsgBoxButtons::YesNo, 2), "T"),
                      "Select Case MsgBox(\"A\" _\r\n                   & vbCrLf & \"B\" _ \r\n                   , "
                      "vbYesNo Or vbQuestion Or vbDefaultButton2, \"T\")\r\n\r\n\tCase vbYes\r\n\r\n\tCase vbNo\r\n"
                      "\r\nEnd Select",
                      4 + 32 + 256},
        StatementCase{"AbortRetryIgnore", Choice("p", MsgBoxIcon::None, MsgBoxButtons::AbortRetryIgnore, 3),
                      "Select Case MsgBox(\"p\", vbAbortRetryIgnore Or vbDefaultButton3, Application.Name)\r\n\r\n"
                      "\tCase vbAbort\r\n\r\n\tCase vbRetry\r\n\r\n\tCase vbIgnore\r\n\r\nEnd Select",
                      2 + 512}),
    [](const auto& info) { return std::string(info.param.name); });

class MsgBoxFormTest : public GenerateTest {};

TEST_F(MsgBoxFormTest, InsertIndentsAndKeepsCodeOnTheLine) {
    auto component = Open("modMain", {"Sub Main()", "        ", "    x = 1", "End Sub"}, 2, 9);
    FormMsgBox form(ctx);
    form.ShowWindow();
    form.Choice.prompt = "Done";
    ASSERT_TRUE(form.CommandInsert_Click());
    EXPECT_EQ(TextOf(component), (Lines{"Sub Main()", "        Call MsgBox(\"Done\", vbExclamation, Application.Name)",
                                        "        ", "    x = 1", "End Sub"}));
    // On a code line, the statement goes above it at the line's own indentation and is followed by
    // an indented blank line. "x = 1" is left unchanged.
    vbe->ActiveCodePane()->SetSelection(4, 5, 4, 5);
    ASSERT_TRUE(form.CommandInsert_Click());
    EXPECT_EQ(TextOf(component),
              (Lines{"Sub Main()", "        Call MsgBox(\"Done\", vbExclamation, Application.Name)", "        ",
                     "    Call MsgBox(\"Done\", vbExclamation, Application.Name)", "    ", "    x = 1", "End Sub"}));
    vbe->ActiveCodePane()->SetSelection(1, 1, 1, 1);
    component->CodeModule()->InsertLines(1, "Option Explicit");
    vbe->ActiveCodePane()->SetSelection(1, 1, 1, 1);
    EXPECT_FALSE(form.CommandInsert_Click());
    EXPECT_EQ(Prompts(), Lines{"The line from the cursor doesn't belong to a procedure."});
}

// Fills the dialog through its labelled fields and buttons, as a user would.
TEST_F(MsgBoxFormTest, SurfaceDrivesTheChoiceAndCopyAndPreview) {
    Open("modMain", {"Sub Main()", "End Sub"}, 1, 1);
    FormMsgBox form(ctx);
    form.ShowWindow();
    platform::FormSurface surface = form.Surface();
    surface.Field("TextTitle")->setText("Billing");
    surface.Field("Text")->setText("Save?");
    surface.Field("vbQuestion")->setValue(true);
    surface.Field("YesNoCancel Cancel")->setValue(true);
    // Only the digits of the help id are kept: "4a2" becomes "42".
    surface.Field("Help ID.")->setText("4a2");
    // Typing a title unticks the Application.Name option.
    EXPECT_FALSE(surface.Field("Application.Name")->value());
    EXPECT_EQ(form.Choice.helpId, "42");
    surface.Button("Copy")->click();
    EXPECT_EQ(ctx.clipboard->Get(platform::clipboard_format::Text).value_or(""), form.sStatement());
    // Ticking "YesNoCancel Cancel" gives vbYesNoCancel together with vbDefaultButton3.
    EXPECT_EQ(form.sStatement().substr(0, 75),
              "Select Case MsgBox(\"Save?\", vbYesNoCancel Or vbQuestion Or vbDefaultButton3");
    // Preview shows a real message box, which the ui double records with the prompt, title and
    // style.
    surface.Button("Preview")->click();
    ASSERT_EQ(ui.MsgBoxes().size(), 1u);
    EXPECT_EQ(ui.MsgBoxes()[0].prompt, "Save?");
    EXPECT_EQ(ui.MsgBoxes()[0].title, "Billing");
    EXPECT_EQ(ui.MsgBoxes()[0].buttons, 3 + 32 + 512 + 16384);
    // Close hides the form and clears the choice, so the next opening starts empty.
    surface.Button("Close")->click();
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(form.Choice.prompt, "");
}

class SelectCaseTest : public GenerateTest {
protected:
    std::shared_ptr<host::memory::MemoryComponent> OpenColors(const std::string& selectLine) {
        return Open("modColors",
                    {"Public Enum eColor", "    Red", "    Green", "    Blue", "End Enum", "", "Public Type TShape",
                     "    FillColor As eColor", "End Type", "", "Sub Paint(ByVal c As eColor)", "    Dim n As Long",
                     "    Dim s As TShape", "    With s", selectLine, "    End With", "End Sub"},
                    15, 5);
    }
};

struct SelectCaseCase {
    const char* name;
    const char* line;
    std::vector<std::string> ticked;  // names set to true; the others are unticked
    Lines inserted;
};

// The dialog's answer first clicks Deselect All, so only the names in ticked are chosen.
class SelectCaseLinesTest : public SelectCaseTest, public ::testing::WithParamInterface<SelectCaseCase> {};

TEST_P(SelectCaseLinesTest, InsertsTheChosenCases) {
    auto component = OpenColors(GetParam().line);
    const auto ticked = GetParam().ticked;
    forms.Answer([ticked](platform::FormSurface& surface) {
        surface.Button("Deselect All")->click();
        for (const std::string& name : ticked) surface.Field(name)->setValue(true);
        surface.Button("OK")->click();
    });
    SelectCaseAssistant(ctx);
    const Lines lines = TextOf(component);
    const Lines inserted(lines.begin() + 15, lines.begin() + 15 + static_cast<long>(GetParam().inserted.size()));
    EXPECT_EQ(inserted, GetParam().inserted);
    EXPECT_EQ(Cursor(), (std::pair<long, long>{18, 1}));
    EXPECT_TRUE(Prompts().empty());
}

// Case Else is added only when not every member is chosen. The Case lines are indented four spaces
// past the Select, and End Select sits at the Select's own indent. Keywords match in any case, and
// parentheses and a trailing comment are accepted. .FillColor is resolved through With s to the
// eColor field.
INSTANTIATE_TEST_SUITE_P(Lines, SelectCaseLinesTest,
                         ::testing::Values(SelectCaseCase{"SomeChosen",
                                                          "    Select Case c",
                                                          {"Red", "Blue"},
                                                          {"", "        Case Red", "", "        Case Blue", "",
                                                           "        Case Else", "", "    End Select"}},
                                           SelectCaseCase{"AllChosen",
                                                          "    select case (c) ' colour",
                                                          {"Red", "Green", "Blue"},
                                                          {"", "        Case Red", "", "        Case Green", "",
                                                           "        Case Blue", "", "    End Select"}},
                                           SelectCaseCase{"NoneChosen",
                                                          "    SELECT CASE .FillColor",
                                                          {},
                                                          {"", "        Case Else", "", "    End Select"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectCaseTest, RefusesLinesAndTypesThatAreNotEnumerations) {
    OpenColors("    Select Case n");
    SelectCaseAssistant(ctx);
    vbe->ActiveCodePane()->SetSelection(12, 1, 12, 1);
    SelectCaseAssistant(ctx);
    EXPECT_EQ(Prompts(), (Lines{"The expression 'n' of the Select Case statement does not return an Enum type.",
                                "The current line does not contain a Select Case <expression> statement."}));
    EXPECT_TRUE(forms.shown.empty());
}

// With no answer queued, the dialog is shown but never confirmed, so the module must not change.
TEST_F(SelectCaseTest, CancelWritesNothing) {
    auto component = OpenColors("    Select Case c");
    const Lines before = TextOf(component);
    SelectCaseAssistant(ctx);
    EXPECT_EQ(TextOf(component), before);
    EXPECT_EQ(forms.shown, Lines{"FormSelectCaseAssistant"});
}

// Fields: the template text, the current line and 1-based column, the text expected back, whether
// that text replaces the current line, and the cursor's line offset and column, with 0 meaning no
// marker.
struct SpliceCase {
    const char* name;
    const char* expansion;
    const char* line;
    long column;
    const char* text;
    bool replace;
    long lineOffset;
    long cursorColumn;
};

class SpliceTest : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(SpliceTest, SplicesIndentsAndFindsTheMarker) {
    const auto& param = GetParam();
    // The last argument is the indent width; each tab in a template becomes four spaces in these
    // cases.
    const TemplateInsertion insertion = SpliceTemplate(param.expansion, param.line, param.column, 4);
    EXPECT_EQ(insertion.text, param.text);
    EXPECT_EQ(insertion.replaceLine, param.replace);
    EXPECT_EQ(insertion.cursorLineOffset, param.lineOffset);
    EXPECT_EQ(insertion.cursorColumn, param.cursorColumn);
}

// In MarkerOnFirstLine, "If {I} Then" is spliced at column 5 of "    x". The marker is removed,
// the next line gets the same indent, and the rest of the line, "x", follows End If. The cursor
// column is 8, just after "    If ". An empty line is not replaced; the text goes above it.
INSTANTIATE_TEST_SUITE_P(Templates, SpliceTest,
                         ::testing::Values(SpliceCase{"MarkerOnFirstLine", "If {I} Then\r\nEnd If", "    x", 5,
                                                      "    If  Then\r\n    End Ifx", true, 0, 8},
                                           SpliceCase{"MarkerOnSecondLine", "Do\r\n\t{I}\r\nLoop", "    ", 5,
                                                      "    Do\r\n        \r\n    Loop", true, 1, 9},
                                           SpliceCase{"EmptyLineGoesAbove", "Dim {I}x", "", 1, "Dim x", false, 0, 5},
                                           SpliceCase{"NoMarkerNoCursor", "\tBeep", "ab", 2, "a    Beepb", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class CodeTemplateTest : public GenerateTest {};

// The selection form and then the values form appear in that order, and each takes the next queued
// answer. {Counter} is asked once but filled in both places it appears.
TEST_F(CodeTemplateTest, ChosenTemplateAsksValuesAndPutsTheCursorAtTheMarker) {
    auto component = Open("modMain", {"Sub Main()", "    ", "End Sub"}, 2, 5);
    settings::CodeTemplate loop;
    loop.Text = "For {Counter} = 1 To {Last}\r\n\t{I}\r\nNext {Counter}";
    loop.Description = "For loop";
    Options().codeTemplates.Add(loop);
    forms.Answer(Fill({{"Code Template", "For loop"}}, "OK"));
    forms.Answer(Fill({{"Counter", "i"}, {"Last", "n"}}, "OK"));
    AddCodeTemplate(ctx);
    EXPECT_EQ(TextOf(component), (Lines{"Sub Main()", "    For i = 1 To n", "        ", "    Next i", "End Sub"}));
    EXPECT_EQ(forms.shown, (Lines{"FormCodeTemplateSelection", "FormCodeTemplateValues"}));
    EXPECT_EQ(Cursor(), (std::pair<long, long>{3, 9}));
}

// Clicking OK with no row chosen prompts and keeps the dialog open, and only Cancel closes it.
// Nothing else is inserted or prompted.
TEST_F(CodeTemplateTest, SelectionWithoutARowAsksForOne) {
    Open("modMain", {"Sub Main()", "End Sub"}, 1, 1);
    settings::CodeTemplate beep;
    beep.Text = "Beep";
    beep.Description = "Beep";
    Options().codeTemplates.Add(beep);
    forms.Answer([](platform::FormSurface& surface) {
        surface.Button("OK")->click();
        EXPECT_TRUE(surface.open());
        surface.Button("Cancel")->click();
    });
    AddCodeTemplate(ctx);
    EXPECT_EQ(Prompts(), Lines{"Select an item from the list."});
}

// In a module with no lines, the template becomes its only line instead of being spliced into one.
TEST_F(CodeTemplateTest, EmptyModuleTakesTheTemplateAsNewLines) {
    auto component = Open("modEmpty", {});
    settings::CodeTemplate text;
    text.Text = "Option Explicit";
    InsertCodeTemplate(ctx, text);
    EXPECT_EQ(TextOf(component), Lines{"Option Explicit"});
}

struct PublicVariableCase {
    const char* line;
    bool recognised;
    const char* name;
    const char* type;
    const char* converted;  // with member variable m_ + prefix + name
};

class PublicVariableTest : public ::testing::TestWithParam<PublicVariableCase> {};

// A line that is read must give back its name, its type (with any qualifier joined by a dot) and
// the Private declaration built with member name "m_x" plus the name.
TEST_P(PublicVariableTest, ReadsOrRefusesTheLine) {
    const auto& param = GetParam();
    const auto variable = ReadPublicVariable(param.line);
    ASSERT_EQ(variable.has_value(), param.recognised);
    if (!variable) return;
    EXPECT_EQ(variable->name, param.name);
    EXPECT_EQ((variable->qualifier.empty() ? "" : variable->qualifier + ".") + variable->type, param.type);
    EXPECT_EQ(sBuildConvertedDeclaration(*variable, "m_x" + variable->name), param.converted);
}

// Several patterns are covered. A trailing comment is kept, and the spacing before it survives, as
// in "Long    ' sum". The keywords are rewritten as Private and As while the name and type keep
// their case. "()" stays on the name, and a qualified type is split at the dot. WithEvents, New,
// Dim, two variables and bounded arrays are refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, PublicVariableTest,
    ::testing::Values(PublicVariableCase{"Public Count As Long ' number of items", true, "Count", "Long",
                                         "Private m_xCount As Long ' number of items"},
                      PublicVariableCase{"public count as long", true, "count", "long", "Private m_xcount As long"},
                      PublicVariableCase{"Public Items() As String", true, "Items()", "String",
                                         "Private m_xItems() As String"},
                      PublicVariableCase{"Public rs As ADODB.Recordset", true, "rs", "ADODB.Recordset",
                                         "Private m_xrs As ADODB.Recordset"},
                      PublicVariableCase{"Public Total     As Long    ' sum", true, "Total", "Long",
                                         "Private m_xTotal As Long    ' sum"},
                      PublicVariableCase{"Public  x As Long", true, "", "Long", "Private m_x As Long"},
                      PublicVariableCase{"Public n   As Integer", true, "n", "Integer", "Private m_xn As Integer"},
                      PublicVariableCase{"Public x      As Long", true, "x", "Long", "Private m_xx  As Long"},
                      PublicVariableCase{"Public WithEvents App As Application", false, "", "", ""},
                      PublicVariableCase{"Public x As New Collection", false, "", "", ""},
                      PublicVariableCase{"Dim x As Long", false, "", "", ""},
                      PublicVariableCase{"Public a As Long, b As Long", false, "", "", ""},
                      PublicVariableCase{"Public a(1 To 3) As Long", false, "", "", ""}));

class ConvertVariableTest : public GenerateTest {};

// The form starts on Function; the conversion must switch it to Property, choose Long and fill in
// m_lCount.
TEST_F(ConvertVariableTest, ReplacesThePublicDeclarationAndAddsTheProperty) {
    Options().memberVariablePrefix = "m_";
    Options().SetTypePrefix(3, "l");
    auto component = Open("Invoice", {"Option Explicit", "Public Count As Long ' number of items"}, 2, 1,
                          host::vbext_ct_ClassModule);
    ctx.forms = nullptr;
    FormAddProcedure form(ctx);
    form.SelectProcedureType(NewProcedureKind::Function);
    ConvertPublicVariableToProperty(ctx, form);
    EXPECT_TRUE(form.OptionProperty.Value);
    EXPECT_EQ(form.ComboVB.Text, "Long");
    EXPECT_EQ(form.TextMemberVariable.Text, "m_lCount");
    ASSERT_TRUE(form.CommandAdd_Click());
    const Lines lines = TextOf(component);
    EXPECT_EQ(lines[1], "Private m_lCount As Long ' number of items");
    EXPECT_EQ(lines[2], "Public Property Get Count() As Long");
    EXPECT_EQ(Cursor(), (std::pair<long, long>{2, 1}));
    // The conversion is over: the next Add declares a new member variable.
    form.TextName_Change("Other");
    ASSERT_TRUE(form.CommandAdd_Click());
    EXPECT_EQ(TextOf(component)[1], "Private m_lCount As Long ' number of items");
    EXPECT_NE(std::find(TextOf(component).begin(), TextOf(component).end(), "Private m_lOther As Long"),
              TextOf(component).end());
}

TEST_F(ConvertVariableTest, RefusedLinesShow927AndAFailedReplacementIsReported) {
    auto component =
        Open("Invoice", {"Public a As Long, b As Long", "Public Count As Long"}, 1, 1, host::vbext_ct_ClassModule);
    ctx.forms = nullptr;
    FormAddProcedure form(ctx);
    ConvertPublicVariableToProperty(ctx, form);
    EXPECT_EQ(Prompts(), Lines{"The current line does not contain a Public <Variable> As <Type> statement."});
    EXPECT_FALSE(form.Visible);
    vbe->ActiveCodePane()->SetSelection(2, 1, 2, 1);
    ConvertPublicVariableToProperty(ctx, form);
    ASSERT_TRUE(form.Visible);
    // The property goes in; replacing the declaration is refused.
    component->Code()->FailNextEdits(7, 1, 1);
    ASSERT_TRUE(form.CommandAdd_Click());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("ConvertPublicVariableToProperty"), std::string::npos);
    EXPECT_EQ(TextOf(component)[1], "Public Count As Long");
    EXPECT_EQ(TextOf(component)[2], "Public Property Get Count() As Long");
}

}  // namespace
}  // namespace vantix::generate

namespace vantix::generate {
namespace {

class GenerateCommandsTest : public testing::GenerateTest {};

// A selection within the cursor line gives its text. A selection running onto the next line gives
// the text from the start column to the end of the cursor line. An empty selection gives "".
TEST_F(GenerateCommandsTest, AddProcedureStartsFromTheSelectionOnTheCursorLine) {
    Open("modMain", {"Sub Main()", "    Total = 1", "End Sub"}, 2, 1);
    struct SelectionCase {
        long l1, c1, l2, c2;
        const char* text;
    };
    for (const SelectionCase& selection : {SelectionCase{2, 5, 2, 10, "Total"}, SelectionCase{2, 5, 3, 2, "Total = 1"},
                                           SelectionCase{2, 20, 2, 20, ""}}) {
        vbe->ActiveCodePane()->SetSelection(selection.l1, selection.c1, selection.l2, selection.c2);
        EXPECT_EQ(sGetSelectedTextOfCursorLine(ctx), selection.text);
    }
    ctx.forms = nullptr;
    // The commands keep a single Add Procedure form: the test expects a choice made on it to
    // survive a second opening, and UnloadForms to drop it.
    GenerateCommands commands([this] { return ctx; });
    vbe->ActiveCodePane()->SetSelection(2, 5, 2, 10);
    commands.ShowAddProcedure();
    ASSERT_NE(commands.AddProcedureForm(), nullptr);
    EXPECT_EQ(commands.AddProcedureForm()->TextName.Text, "Total");
    // The dialog is kept: a choice made lasts until the next opening.
    commands.AddProcedureForm()->SelectProcedureType(NewProcedureKind::Function);
    commands.ShowAddProcedure();
    EXPECT_TRUE(commands.AddProcedureForm()->OptionFunction.Value);
    commands.UnloadForms();
    EXPECT_EQ(commands.AddProcedureForm(), nullptr);
}

TEST_F(GenerateCommandsTest, TemplateHotKeyInsertsItsTemplate) {
    auto component = Open("modMain", {"Sub Main()", "End Sub"}, 2, 1);
    settings::CodeTemplate beep;
    beep.Text = "Beep";
    Options().codeTemplates.Add(beep);
    GenerateCommands commands([this] { return ctx; });
    // Only one template exists, so the second shortcut ID finds nothing and is refused.
    EXPECT_FALSE(commands.InsertCodeTemplateOfShortcut(settings::kFirstCodeTemplateShortcutID + 1));
    EXPECT_TRUE(commands.InsertCodeTemplateOfShortcut(settings::kFirstCodeTemplateShortcutID));
    EXPECT_EQ(TextOf(component), (std::vector<std::string>{"Sub Main()", "BeepEnd Sub"}));
    // {MODULE_NAME} is replaced with the module's name, and the unknown {Name} is left as it is.
    EXPECT_EQ(commands.sExpandUtilityArgument("{MODULE_NAME}:{Name}", project, component, "", 0), "modMain:{Name}");
}

}  // namespace
}  // namespace vantix::generate
