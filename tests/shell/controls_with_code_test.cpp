// Copy and paste of controls with their event procedures between two forms.

#include <gtest/gtest.h>

#include "shell/controls_with_code/controls_with_code.h"
#include "shell/vantix.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

using host::memory::ControlInfo;

// FormA holds two text boxes whose names share a prefix (Text1 and Text10), a frame with an option
// button inside it, and a CommandOK button. FormB already has its own CommandOK, so pasting there
// has to rename.
class ControlsWithCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        objEditor.Connect();
        host::memory::ProjectInfo info;
        info.name = "Project1";
        project = objEditor.objVBE->AddProject(info);
        formA = project->AddComponent("FormA", host::vbext_ct_MSForm);
        formB = project->AddComponent("FormB", host::vbext_ct_MSForm);
        // OptionA's third field names Frame1, which makes it the frame's child. Selection counting
        // and copying rely on that link.
        formA->SetDesignerControls(
            {ControlInfo{"Text1", "TextBox", "", std::nullopt}, ControlInfo{"Text10", "TextBox", "", std::nullopt},
             ControlInfo{"Frame1", "Frame", "", "Options"}, ControlInfo{"OptionA", "OptionButton", "Frame1", "A"},
             ControlInfo{"CommandOK", "CommandButton", "", "OK"}});
        formB->SetDesignerControls({ControlInfo{"CommandOK", "CommandButton", "", "Close"}});
        // The comment line "' the option" sits directly above OptionA_Click, and the copy test
        // expects it to travel with that procedure.
        formA->Code()->LoadLines({"Option Explicit", "", "Private Sub Text1_Change()", "    Debug.Print 1", "End Sub",
                                  "", "Private Sub Text10_Change()", "End Sub", "", "' the option",
                                  "Private Sub OptionA_Click()", "End Sub", "", "Private Sub CommandOK_Click()",
                                  "    Unload Me", "End Sub"});
        formB->Code()->LoadLines({"Option Explicit"});
        objCommands = std::make_unique<ControlsWithCode>(objEditor.Main());
    }

    // Opens the form's designer window and makes the form the selected component. Copy and paste
    // both take their form from that selection.
    void Activate(const std::shared_ptr<host::memory::MemoryComponent>& form) {
        form->DesignerWindow();
        objEditor.objVBE->SetSelectedVBComponent(form);
    }
    std::vector<std::string> Names(const std::shared_ptr<host::memory::MemoryComponent>& form) {
        std::vector<std::string> names;
        for (const ControlInfo& control : form->DesignerControls()) names.push_back(control.name);
        return names;
    }

    ConnectedEditor objEditor{"controls_with_code"};
    std::shared_ptr<host::memory::MemoryProject> project;
    std::shared_ptr<host::memory::MemoryComponent> formA, formB;
    std::unique_ptr<ControlsWithCode> objCommands;
};

// Selecting a frame counts the frame plus its child controls. Selecting a frame together with one
// of its children counts only the child. The result follows form order, not selection order:
// CommandOK then Text10 yields Text10 then CommandOK. An empty selection yields nothing.
TEST_F(ControlsWithCodeTest, WhichControlsCountAsSelected) {
    struct Case {
        std::vector<std::string> selection;
        std::vector<std::string> counted;
    };
    const Case cases[] = {
        {{"Text1"}, {"Text1"}},
        {{"Frame1"}, {"Frame1", "OptionA"}},
        {{"Frame1", "OptionA"}, {"OptionA"}},  // the frame stands aside for its own selected control
        {{"CommandOK", "Text10"}, {"Text10", "CommandOK"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        formA->Designer()->Select(c.selection);
        EXPECT_EQ(ControlsWithCode::SelectedControlNames(*formA->Designer()), c.counted);
    }
}

// Frame1 brings OptionA along, so the procedures of Text1, OptionA and CommandOK are copied in
// form order, each preceded by CRLF CRLF. The comment above OptionA_Click is kept. Selecting Text1
// must not pull in Text10_Change despite the shared prefix.
TEST_F(ControlsWithCodeTest, CopiesTheControlsProceduresAndPastesThemIntoAnotherForm) {
    Activate(formA);
    formA->Designer()->Select({"Text1", "Frame1", "CommandOK"});
    objCommands->CopyControlWithCode();
    EXPECT_EQ(objCommands->sCopiedCode(),
              "\r\n\r\nPrivate Sub Text1_Change()\r\n    Debug.Print 1\r\nEnd Sub"
              "\r\n\r\n' the option\r\nPrivate Sub OptionA_Click()\r\nEnd Sub"
              "\r\n\r\nPrivate Sub CommandOK_Click()\r\n    Unload Me\r\nEnd Sub");
    EXPECT_EQ(objCommands->sCopiedCode().find("Text10"), std::string::npos);

    Activate(formB);
    objCommands->PasteControlWithCode();
    // Pasted controls are appended after FormB's existing one. The second CommandOK becomes
    // CommandOK1 because that name is taken.
    EXPECT_EQ(Names(formB), (std::vector<std::string>{"CommandOK", "Text1", "Frame1", "OptionA", "CommandOK1"}));
    std::string code = formB->Code()->Lines(1, formB->Code()->CountOfLines());
    EXPECT_NE(code.find("Private Sub OptionA_Click()"), std::string::npos);
    EXPECT_NE(code.find("Private Sub Text1_Change()"), std::string::npos);
    // Pasting into the form it came from is refused with 910, and nothing changes.
    Activate(formA);
    std::size_t controls = formA->DesignerControls().size();
    objCommands->PasteControlWithCode();
    // Only a substring of the last prompt is matched.
    ASSERT_FALSE(objEditor.UI().MsgBoxes().empty());
    EXPECT_NE(objEditor.UI().MsgBoxes().back().prompt.find("can not be the same"), std::string::npos);
    EXPECT_EQ(formA->DesignerControls().size(), controls);
}

// A copy with nothing selected replaces the earlier copy with empty code. The later paste into
// FormB therefore adds no controls and leaves its single code line.
TEST_F(ControlsWithCodeTest, NothingSelectedEmptiesTheClipboardAndTheCode) {
    Activate(formA);
    formA->Designer()->Select({"Text1"});
    objCommands->CopyControlWithCode();
    ASSERT_FALSE(objCommands->sCopiedCode().empty());
    formA->Designer()->Select({});
    objCommands->CopyControlWithCode();
    EXPECT_EQ(objCommands->sCopiedCode(), "");
    Activate(formB);
    objCommands->PasteControlWithCode();
    EXPECT_EQ(Names(formB), std::vector<std::string>{"CommandOK"});
    EXPECT_EQ(formB->Code()->CountOfLines(), 1);
}

// A standard module has no designer, so copy and paste each show one message, which makes exactly
// two boxes. The first of them carries the no-designer text.
TEST_F(ControlsWithCodeTest, WithoutADesignerMessage909) {
    auto module = project->AddComponent("Module1", host::vbext_ct_StdModule);
    objEditor.objVBE->SetSelectedVBComponent(module);
    objCommands->CopyControlWithCode();
    objCommands->PasteControlWithCode();
    ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 2u);
    EXPECT_EQ(objEditor.UI().MsgBoxes().front().prompt, "There is no active designer.");
}

}  // namespace
}  // namespace vantix::shell::testing
