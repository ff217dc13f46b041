// The editor of one code template: inserting variables at the text cursor, read-only use and the
// checks of OK, among them the text the settings file could not hold.

#include <gtest/gtest.h>

#include "generate/code_templates/form_code_template.h"
#include "generate_fixture.h"

namespace vantix::generate {
namespace {

using Lines = std::vector<std::string>;

// Adds nothing of its own; it gives the editor tests the name under which the fixture's context,
// forms and prompts are reached.
class CodeTemplateEditorTest : public testing::GenerateTest {};

// The scripted action runs inside ShowWindow while the form is shown, so the form's state can be
// checked and changed before OK closes it.
TEST_F(CodeTemplateEditorTest, VariablesGoInAtTheTextCursor) {
    FormCodeTemplate form(ctx.code(), {"Ctrl+Shift+F"});
    settings::CodeTemplate entry;
    entry.Text = "x = {Value}";
    entry.Description = "Assign";
    bool cancel = true;
    forms.Answer([&form](platform::FormSurface& surface) {
        // The user-defined list is filled from the variables already in the template text before
        // the user touches the form.
        EXPECT_EQ(surface.Field("User-Defined Variables")->entries(), Lines{"Value"});
        // With the cursor at 0 the first variable goes in at the very start; the expected text
        // then has {Target} after {PROCEDURE_NAME}, so each insertion leaves the cursor after what
        // it added.
        form.TextCursor = 0;
        surface.Field("Predefined Variables")->setText("Procedure Name");
        surface.Button("Add Predefined")->click();
        // The surrounding spaces are dropped: the text gets {Target}, and the variable list ends
        // with Target ahead of Value.
        surface.Field("User-Defined Variables")->setText("  Target ");
        surface.Button("Add User-Defined")->click();
        surface.Field("Shortcut")->setText("Ctrl+Shift+F");
        surface.Button("OK")->click();
    });
    // false is the read-only flag; cancel and entry are only written back once the scripted action
    // has closed the form.
    form.ShowWindow(&forms, false, cancel, entry);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(entry.Text, "{PROCEDURE_NAME}{Target}x = {Value}");
    EXPECT_EQ(entry.ShortcutText, "Ctrl+Shift+F");
    EXPECT_EQ(form.UserDefinedVariables, (Lines{"Target", "Value"}));
}

// One refused OK: the description and text typed into the form, and the single message box prompt
// expected.
struct EditorCheckCase {
    const char* name;
    const char* description;
    const char* text;
    const char* message;
};

class CodeTemplateEditorCheckTest : public CodeTemplateEditorTest,
                                    public ::testing::WithParamInterface<EditorCheckCase> {};

// cancel starts false and the entry starts filled, so the asserts show a refused OK changed
// neither.
TEST_P(CodeTemplateEditorCheckTest, OKRefusesAndKeepsTheTemplate) {
    FormCodeTemplate form(ctx.code(), {});
    settings::CodeTemplate entry;
    entry.Text = "old";
    entry.Description = "Old";
    const std::string description = GetParam().description;
    const std::string text = GetParam().text;
    bool cancel = false;
    forms.Answer([&](platform::FormSurface& surface) {
        surface.Field("Description")->setText(description);
        surface.Field("Text")->setText(text);
        surface.Button("OK")->click();
        // A failed check leaves the form shown, which is why the script still has to cancel it.
        EXPECT_TRUE(surface.open());
        surface.Button("Cancel")->click();
    });
    form.ShowWindow(&forms, false, cancel, entry);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(entry.Text, "old");
    EXPECT_EQ(Prompts(), Lines{GetParam().message});
}

// Fields of only spaces count as empty. The third case fails on its middle line, which counts as
// bracketed once its spaces are trimmed, even with ordinary lines around it.
INSTANTIATE_TEST_SUITE_P(Fields, CodeTemplateEditorCheckTest,
                         ::testing::Values(EditorCheckCase{"NoDescription", "  ", "Beep",
                                                           "The field 'Description' is required."},
                                           EditorCheckCase{"NoText", "Beep", "   ", "The field 'Text' is required."},
                                           EditorCheckCase{"BracketedLine", "Array", "x = 1\r\n  [a, b]  \r\ny = 2",
                                                           "The field 'Text' is not valid."}),
                         [](const auto& info) { return std::string(info.param.name); });

// In read-only mode every field is disabled and each button is enabled only when it is the cancel
// button.
TEST_F(CodeTemplateEditorTest, ReadOnlyLeavesOnlyCancel) {
    FormCodeTemplate form(ctx.code(), {});
    settings::CodeTemplate entry;
    entry.Text = "Beep";
    entry.Description = "Beep";
    bool cancel = false;
    forms.Answer([](platform::FormSurface& surface) {
        for (const auto& field : surface.fields) EXPECT_FALSE(field.enabled()) << field.name;
        for (const auto& button : surface.buttons) EXPECT_EQ(button.enabled(), button.isCancel) << button.name;
        surface.Cancel();
    });
    form.ShowWindow(&forms, true, cancel, entry);
    EXPECT_TRUE(cancel);
    // Only a line that starts with the bracket counts: "[x]" is refused, while "a[x]" passes.
    EXPECT_TRUE(bHasBracketedLine("[x]"));
    EXPECT_FALSE(bHasBracketedLine("a[x]"));
}

}  // namespace
}  // namespace vantix::generate
