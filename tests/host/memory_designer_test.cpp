/*
 * Tests the designer controls of form components. Controls are looked up by index or by name
 * regardless of case. Selected controls are copied to the clipboard and pasted into another
 * designer, where contained children come along, clashing names get a number appended and the
 * pasted top-level controls become the selection. Damaged clipboard data must be refused without
 * any change, and the editor's built-in copy and paste controls act on the designer whose window
 * was last opened. DesignerCopy gives each test a five-control source and a three-control target.
 */
#include <gtest/gtest.h>

#include "host/memory/memory_vbe.h"
#include "memory_test_support.h"

namespace vantix::host::memory {
namespace {

using testing::Editor;

// Fields are name, type, parent name (empty means the form), optional caption, then left, top,
// width and height, which only Label1 sets.
std::vector<ControlInfo> SourceControls() {
    return {
        {"CommandOK", "CommandButton", "", "OK"},     {"Frame1", "Frame", "", "Options"},
        {"Text1", "TextBox", "Frame1", std::nullopt}, {"Label1", "Label", "Frame1", "Name:", 6, 12.5, 48, 18},
        {"Text10", "TextBox", "", std::nullopt},
    };
}

// Encodes each control as "name<parent" so that order and parents compare in one vector.
std::vector<std::string> Names(const std::vector<ControlInfo>& controls) {
    std::vector<std::string> names;
    for (const auto& c : controls) names.push_back(c.name + "<" + c.parentName);
    return names;
}

std::vector<std::string> SelectedNames(Designer& designer) {
    std::vector<std::string> names;
    for (const auto& c : designer.Selected()) names.push_back(c->Name());
    return names;
}

class DesignerCopy : public ::testing::Test {
protected:
    void SetUp() override {
        source = editor.project->AddComponent("Source", vbext_ct_MSForm);
        target = editor.project->AddComponent("Target", vbext_ct_MSForm);
        source->SetDesignerControls(SourceControls());
        // The target already holds Frame1, CommandOK and CommandOK1, so pasting the same names
        // forces renames.
        target->SetDesignerControls({{"Frame1", "Frame", "", "Existing"},
                                     {"CommandOK", "CommandButton", "", "OK"},
                                     {"CommandOK1", "CommandButton", "", "OK"}});
    }
    Editor editor;
    std::shared_ptr<MemoryComponent> source;
    std::shared_ptr<MemoryComponent> target;
};

TEST_F(DesignerCopy, ControlsKeepTheirOrderParentsAndCaptions) {
    auto designer = source->Designer();
    ASSERT_EQ(designer->Count(), 5);
    EXPECT_EQ(designer->Item(3L)->ParentName(), "Frame1");
    // Name lookup ignores case; Text1 has no caption, so the optional stays empty.
    EXPECT_EQ(designer->Item("label1")->Caption(), "Name:");
    EXPECT_FALSE(designer->Item("Text1")->Caption().has_value());
    EXPECT_THROW(designer->Item("Missing"), HostError);
    EXPECT_THROW(designer->Select({"Missing"}), HostError);
}

TEST_F(DesignerCopy, PasteBringsContainedControlsRenamesClashesAndSelectsThem) {
    auto from = source->Designer();
    auto to = target->Designer();
    EXPECT_FALSE(to->CanPaste());
    from->Select({"Frame1", "CommandOK"});
    from->Copy();
    EXPECT_TRUE(to->CanPaste());
    to->Paste();
    // Pasted controls follow the source order, not the selection order. Each clashing name gets
    // the lowest free number appended: CommandOK1 is taken so CommandOK2 results, and Frame1
    // becomes Frame11. The frame's children come along unselected and point at the new frame name.
    EXPECT_EQ(Names(target->DesignerControls()),
              (std::vector<std::string>{"Frame1<", "CommandOK<", "CommandOK1<", "CommandOK2<", "Frame11<",
                                        "Text1<Frame11", "Label1<Frame11"}));
    // Only the pasted top-level controls are selected, not the children carried along.
    EXPECT_EQ(SelectedNames(*to), (std::vector<std::string>{"CommandOK2", "Frame11"}));
    EXPECT_EQ(to->Item("Label1")->Caption(), "Name:");
    auto label = to->Item("Label1");
    EXPECT_EQ((std::vector<double>{label->Left(), label->Top(), label->Width(), label->Height()}),
              (std::vector<double>{6, 12.5, 48, 18}));
}

TEST_F(DesignerCopy, AChildCopiedAloneLandsOnTheForm) {
    source->Designer()->Select({"Text1"});
    source->Designer()->Copy();
    // A child copied without its container loses its parent and lands on the form.
    target->Designer()->Paste();
    EXPECT_EQ(target->Designer()->Item("Text1")->ParentName(), "");
}

TEST_F(DesignerCopy, NothingSelectedLeavesTheClipboardAlone) {
    editor.clipboard->Set(platform::clipboard_format::Text, "kept");
    // Copying an empty selection writes nothing, so the text stays and nothing becomes pasteable.
    source->Designer()->Select({});
    source->Designer()->Copy();
    EXPECT_EQ(editor.clipboard->Get(platform::clipboard_format::Text), "kept");
    EXPECT_FALSE(target->Designer()->CanPaste());
}

TEST_F(DesignerCopy, DamagedClipboardDataIsRefused) {
    const std::string damaged[] = {"garbage", "VantixFormsControls 2\n99:Name",
                                   "VantixFormsControls 2\n1:A5:Label0:1:01:01:01:0?",
                                   "VantixFormsControls 2\n1:A5:Label0:1:01:x1:01:0-",
                                   // Without positions and sizes, as an older version wrote it.
                                   "VantixFormsControls 1\n1:A5:Label0:-"};
    // Each damaged text must make CanPaste false and Paste throw; the count of 3 afterwards shows
    // that nothing was partly pasted.
    for (const std::string& data : damaged) {
        editor.clipboard->Set(platform::clipboard_format::FormsControls, data);
        EXPECT_FALSE(target->Designer()->CanPaste()) << data;
        EXPECT_THROW(target->Designer()->Paste(), HostError) << data;
    }
    EXPECT_EQ(target->Designer()->Count(), 3);
}

TEST_F(DesignerCopy, TheEditorsCopyAndPasteWorkOnTheActiveDesigner) {
    source->Designer()->Select({"CommandOK"});
    // Opening the source's window makes the built-in copy act on it; opening the target's window
    // then makes paste land there, where CommandOK clashes and becomes CommandOK2.
    source->DesignerWindow();
    auto bar = editor.vbe->CommandBars()->Item("MSForms Control");
    auto controls = bar->Controls();
    std::shared_ptr<CommandBarControl> copy, paste;
    for (long i = 1; i <= controls->Count(); ++i) {
        if (controls->Item(i)->Id() == 19) copy = controls->Item(i);
        if (controls->Item(i)->Id() == 22) paste = controls->Item(i);
    }
    ASSERT_TRUE(copy && paste);
    copy->Execute();
    target->DesignerWindow();
    paste->Execute();
    EXPECT_EQ(SelectedNames(*target->Designer()), (std::vector<std::string>{"CommandOK2"}));
}

TEST_F(DesignerCopy, RenamingAContainerKeepsItsChildren) {
    auto frame = source->Designer()->Item("Frame1");
    // Renaming a container updates its children's parent name; a new name that matches another
    // control regardless of case throws.
    frame->SetName("FrameOptions");
    EXPECT_EQ(source->Designer()->Item("Text1")->ParentName(), "FrameOptions");
    EXPECT_THROW(frame->SetName("commandok"), HostError);
}

}  // namespace
}  // namespace vantix::host::memory
