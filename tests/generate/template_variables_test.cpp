// Template variables: predefined values, user-defined names with their escape, the values dialog
// and the date patterns.

#include <gtest/gtest.h>

#include "generate/variables/date_format.h"
#include "generate/variables/form_code_template_values.h"
#include "generate/variables/template_variables.h"
#include "generate_fixture.h"
#include "platform/short_date.h"

namespace vantix::generate {
namespace {

using testing::Fill;
using testing::GenerateTest;

// "<failed>" marks a pattern that sFormatDateTime refuses and for which it returns no value.
struct DateCase {
    const char* pattern;
    const char* expected;
};

class DatePatternTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DatePatternTest, WritesTheFormatLetters) {
    const LocalDateTime when{2026, 3, 7, 14, 5, 9};
    EXPECT_EQ(sFormatDateTime(when, GetParam().pattern).value_or("<failed>"), GetParam().expected);
}

// Letters are read in any case. mm after hh and n both give minutes. AM/PM and a/p switch to a
// 12-hour clock, so 14 becomes 02 or 2. q is the quarter, month 3 giving 1. y is the day of the
// year, 31 + 28 + 7 = 66. Quoted text and backslash-escaped letters are copied as they are, and an
// unclosed quote or a trailing backslash fails the whole pattern.
INSTANTIATE_TEST_SUITE_P(Patterns, DatePatternTest,
                         ::testing::Values(DateCase{"yyyy-mm-dd", "2026-03-07"}, DateCase{"dd/mm/yyyy", "07/03/2026"},
                                           DateCase{"d/m/yy", "7/3/26"}, DateCase{"dddd, mmmm d", "Saturday, March 7"},
                                           DateCase{"ddd mmm", "Sat Mar"}, DateCase{"hh:mm:ss", "14:05:09"},
                                           DateCase{"h:n", "14:5"}, DateCase{"hh:nn AM/PM", "02:05 PM"},
                                           DateCase{"h a/p", "2 p"}, DateCase{"q", "1"}, DateCase{"y", "66"},
                                           DateCase{"\"day\" d", "day 7"}, DateCase{"\\d d", "d 7"},
                                           DateCase{"YYYY.MM.DD", "2026.03.07"}, DateCase{"\"open", "<failed>"},
                                           DateCase{"yyyy\\", "<failed>"}));

// Each strftime code maps to the matching format letters; %e becomes a single d, without padding,
// and %b becomes mmm.
TEST(ShortDateTest, StrftimeFormatsBecomeFormatLetters) {
    EXPECT_EQ(platform::sFormatLettersOfStrftime("%m/%d/%y"), "mm/dd/yy");
    EXPECT_EQ(platform::sFormatLettersOfStrftime("%d.%m.%Y"), "dd.mm.yyyy");
    EXPECT_EQ(platform::sFormatLettersOfStrftime("%Y-%m-%d"), "yyyy-mm-dd");
    EXPECT_EQ(platform::sFormatLettersOfStrftime("%e %b %Y"), "d mmm yyyy");
}

class TemplateVariablesTest : public GenerateTest {};

// A class module, so MODULE_TYPE gives "Class Module". The return type prefix is the one set just
// above. Total has no underscore, so the control name is empty. {TIME} shows hours and minutes
// only, and {PROCEDURE_BODY} and {I} are left in place.
TEST_F(TemplateVariablesTest, PredefinedVariablesTakeTheEditorsState) {
    auto component = Open("Invoice",
                          {"Option Explicit", "", "Public Function Total() As Currency", "End Function",
                           "Private Sub cmdOK_Click()", "End Sub"},
                          1, 1, host::vbext_ct_ClassModule);
    Options().SetTypePrefix(6, "cur");
    const std::string text =
        "{PROJECT_NAME}.{MODULE_NAME} ({MODULE_TYPE}) by {AUTHOR} on {DATE} at {TIME}\r\n"
        "{PROCEDURE_TYPE} {PROCEDURE_NAME} As {FUNCTION_RETURN_TYPE_NAME} [{FUNCTION_RETURN_TYPE_PREFIX}] "
        "{PROCEDURE_NAME_CONTROL_NAME}|{PROCEDURE_BODY}|{I}";
    EXPECT_EQ(sReplacePredefinedVariables(ctx, text, project, component, "Total", 2),
              "Billing.Invoice (Class Module) by jdoe on 07/03/2026 at 14:05\r\n"
              "Function Total As Currency [cur] |{PROCEDURE_BODY}|{I}");
    // The control name is the part of the procedure name before the underscore: cmdOK_Click gives
    // cmdOK.
    EXPECT_EQ(sReplacePredefinedVariables(ctx, "<{PROCEDURE_NAME_CONTROL_NAME}>", project, component, "cmdOK_Click", 1),
              "<cmdOK>");
    // Without a procedure the procedure values are empty.
    EXPECT_EQ(sReplacePredefinedVariables(ctx, "<{PROCEDURE_NAME}{PROCEDURE_TYPE}{FUNCTION_RETURN_TYPE_NAME}>", project,
                                          component, "", 0),
              "<>");
}

// Form_Load gives Form; Main has no underscore, so the control name is empty rather than the whole
// name.
TEST_F(TemplateVariablesTest, ControlNameIsTheTextBeforeTheFirstUnderscore) {
    auto component = Open("Module1", {""});
    EXPECT_EQ(sReplacePredefinedVariables(ctx, "{PROCEDURE_NAME_CONTROL_NAME}", project, component, "Form_Load", 1),
              "Form");
    EXPECT_EQ(sReplacePredefinedVariables(ctx, "{PROCEDURE_NAME_CONTROL_NAME}", project, component, "Main", 1), "");
}

// Each source is set in turn, from lowest to highest precedence, to show that the store beats the
// settings and the settings beat the system name.
TEST_F(TemplateVariablesTest, AuthorComesFromTheStoreThenTheSettingsThenTheSystem) {
    EXPECT_EQ(sGetAuthor(ctx), "jdoe");
    Options().userName = "Settings Name";
    EXPECT_EQ(sGetAuthor(ctx), "Settings Name");
    store.SetString(testing::kAddInKey, "Username", "Stored Name");
    EXPECT_EQ(sGetAuthor(ctx), "Stored Name");
}

// With no date format option the context's short date format is used. A pattern that fails gives
// an empty date, with no fallback to the short date.
TEST_F(TemplateVariablesTest, DateFollowsTheDateFormatOptionElseTheShortDate) {
    EXPECT_EQ(sGetCurrentDate(ctx), "07/03/2026");
    Options().dateFormat = "yyyy-mm-dd";
    EXPECT_EQ(sGetCurrentDate(ctx), "2026-03-07");
    Options().dateFormat = "\"unclosed";
    EXPECT_EQ(sGetCurrentDate(ctx), "");
}

struct UserVariablesCase {
    const char* text;
    std::vector<std::string> names;
};

class UserVariablesTest : public ::testing::TestWithParam<UserVariablesCase> {};

// Duplicates are found in any case, and the first spelling is kept. A brace escaped with a
// backslash is skipped. Predefined names are skipped only in their exact case, so {Date} is a user
// variable. Names may contain spaces, an unclosed brace is ignored, and "{{a}" yields "{a".
TEST_P(UserVariablesTest, ListsNamesOnceInOrderOfFirstAppearance) {
    EXPECT_EQ(colGetUserDefinedVariables(GetParam().text), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Texts, UserVariablesTest,
                         ::testing::Values(UserVariablesCase{"{Name} {Type} {name}", {"Name", "Type"}},
                                           UserVariablesCase{"\\{x} {y}", {"y"}},
                                           UserVariablesCase{"{DATE}{I}{PROCEDURE_BODY}{Date}", {"Date"}},
                                           UserVariablesCase{"{two words}{", {"two words"}},
                                           UserVariablesCase{"{{a}", {"{a"}}, UserVariablesCase{"no variables", {}}));

// Only the exact spelling {Name} receives the value, so {NAME} stays. \{x} loses its backslash,
// but \{DATE} is still expanded as a predefined variable and keeps the backslash in front of the
// date.
TEST_F(TemplateVariablesTest, ExpansionAsksUserValuesAndUnescapesBraces) {
    auto component = Open("Module1", {""});
    forms.Answer(Fill({{"Name", "Ann"}}, "OK"));
    EXPECT_EQ(sExpandTemplate(ctx, "Greeting", "{Name} {NAME} \\{x} \\{DATE}", project, component, "", 0),
              "Ann {NAME} {x} \\07/03/2026");
    EXPECT_EQ(forms.shown, std::vector<std::string>{"FormCodeTemplateValues"});
}

// Values are put in once: the value "{b}" given for a stays literal instead of becoming B.
TEST_F(TemplateVariablesTest, ValuesAreNotExpandedAgain) {
    auto component = Open("Module1", {""});
    forms.Answer(Fill({{"a", "{b}"}, {"b", "B"}}, "OK"));
    EXPECT_EQ(sExpandTemplate(ctx, "", "{a}-{b}", project, component, "", 0), "{b}-B");
}

// With no queued answer the host cancels the dialog and the whole result is empty; OK with nothing
// typed gives an empty value instead.
TEST_F(TemplateVariablesTest, CancellingTheValuesDialogEmptiesTheExpansion) {
    auto component = Open("Module1", {""});
    EXPECT_EQ(sExpandTemplate(ctx, "", "x = {Value}", project, component, "", 0), "");
    forms.Answer(Fill({}, "OK"));
    EXPECT_EQ(sExpandTemplate(ctx, "", "x = {Value}", project, component, "", 0), "x = ");
}

// The form has one label and then one box per variable, the box named after the variable with its
// caption followed by a colon. Values come back untrimmed. An empty template name drops the quoted
// name from the description, and the unanswered second call is cancelled.
TEST_F(TemplateVariablesTest, ValuesDialogDescribesTheTemplate) {
    FormCodeTemplateValues form(texts);
    bool cancel = false;
    std::vector<std::string> values;
    forms.Answer([&](platform::FormSurface& surface) {
        EXPECT_EQ(surface.caption, "Code Template User-defined Variables Values");
        // The description above the rows, then a box per variable.
        ASSERT_EQ(surface.fields.size(), 3u);
        EXPECT_EQ(surface.fields[0].kind, platform::FieldKind::Label);
        EXPECT_EQ(surface.fields[0].caption,
                  "Enter the user-defined variables values for the code template 'Property':");
        EXPECT_EQ(surface.fields[1].caption, "Name:");
        EXPECT_EQ(surface.fields[2].name, "Type");
        surface.fields[2].setText(" Long ");
        surface.Button("OK")->click();
    });
    form.ShowWindow(&forms, "Property", {"Name", "Type"}, cancel, values);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(values, (std::vector<std::string>{"", " Long "}));
    EXPECT_EQ(form.LabelDescription, "Enter the user-defined variables values for the code template 'Property':");
    form.ShowWindow(&forms, "", {"x"}, cancel, values);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(form.LabelDescription, "Enter the user-defined variables values for the code template:");
}

// The labels are sorted, and {Tab} ends up last because '{' sorts after letters.
// sGetVariableOfLabel turns a label into its variable text, and {Tab} into a tab character.
TEST_F(TemplateVariablesTest, VariableListsAreSortedWithTab) {
    const auto list = colGetVariableList(texts, VariableList::ModuleHeader);
    EXPECT_EQ(list, (std::vector<std::string>{"Author", "Current Date", "Current Time", "Module Name", "Module Type",
                                              "Project Name", "{Tab}"}));
    EXPECT_EQ(sGetVariableOfLabel(texts, "Procedure Body"), "{PROCEDURE_BODY}");
    EXPECT_EQ(sGetVariableOfLabel(texts, "{Tab}"), "\t");
    EXPECT_EQ(colGetVariableList(texts, VariableList::CodeTemplate).size(), 12u);
}

}  // namespace
}  // namespace vantix::generate
