/*
 * Tests the in-memory editor object model through the Editor helper, which creates a project
 * before each test body runs. They cover the windows present at startup and collections that count
 * from 1 and ignore case in keys. They also cover component naming rules and kinds, and how
 * showing or closing a code pane moves the active project, component, pane and window. The rest
 * check tool windows that remember positions, close-item state, focus and window handles, and
 * designer windows opened on demand. Failures surface as HostError, and some tests check its
 * number.
 */
#include <gtest/gtest.h>

#include "host/memory/memory_objects.h"
#include "host/memory/memory_vbe.h"
#include "memory_test_support.h"

namespace vantix::host::memory {
namespace {

using testing::Editor;
using testing::ProjectNamed;

// After creation the main window has a nonzero handle, Immediate and the project window are
// visible, Locals and Watch are hidden, and no code pane is active.
TEST(Editor, StartsWithItsToolWindowsAndAMainWindow) {
    Editor editor;
    EXPECT_NE(editor.vbe->MainWindow()->HWnd(), 0);
    EXPECT_EQ(editor.vbe->MainWindow()->Type(), vbext_wt_MainWindow);
    struct Expected {
        vbext_WindowType type;
        bool visible;
    };
    for (Expected e : {Expected{vbext_wt_Immediate, true}, Expected{vbext_wt_Locals, false},
                       Expected{vbext_wt_Watch, false}, Expected{vbext_wt_ProjectWindow, true}}) {
        auto window = editor.vbe->FindWindowOfType(e.type);
        ASSERT_TRUE(window) << e.type;
        EXPECT_EQ(window->Visible(), e.visible) << e.type;
        // Looking a tool window up by its caption must return the same object that
        // FindWindowOfType gave.
        EXPECT_EQ(editor.vbe->Windows()->Item(window->Caption()), window);
    }
    EXPECT_EQ(editor.vbe->ActiveCodePane(), nullptr);
}

// The helper's project is item 1, so the added project is item 2 and is found by name in any
// letter case.
TEST(Editor, CollectionsAreOneBasedAndKeyedWithoutCase) {
    Editor editor;
    auto second = editor.vbe->AddProject(ProjectNamed("Second"));
    editor.project->AddComponent("Module1", vbext_ct_StdModule);
    EXPECT_EQ(editor.vbe->VBProjects()->Count(), 2);
    EXPECT_EQ(editor.vbe->VBProjects()->Item(2), second);
    EXPECT_EQ(editor.vbe->VBProjects()->Item("SECOND"), second);
    auto components = editor.project->VBComponents();
    EXPECT_EQ(components->Item("module1")->Name(), "Module1");
    // Index 3 with two projects, index 0 and unknown names must all raise SubscriptOutOfRange.
    for (auto call : std::vector<std::function<void()>>{
             [&] { editor.vbe->VBProjects()->Item(3); }, [&] { editor.vbe->VBProjects()->Item("Third"); },
             [&] { components->Item(0L); }, [&] { components->Item("Module2"); },
             [&] { editor.vbe->Windows()->Item("No such window"); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const HostError& e) {
            EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
        }
    }
}

// Names clash ignoring case: "a" collides with "A", and renaming to "b" collides with "B". A
// leading digit or a space is rejected, and a rename is found again in any case.
TEST(Editor, ComponentNamesMustBeUniqueAndLegal) {
    Editor editor;
    auto a = editor.project->AddComponent("A", vbext_ct_StdModule);
    editor.project->AddComponent("B", vbext_ct_ClassModule);
    EXPECT_THROW(editor.project->AddComponent("a", vbext_ct_StdModule), HostError);
    EXPECT_THROW(a->SetName("b"), HostError);
    EXPECT_THROW(a->SetName("1st"), HostError);
    EXPECT_THROW(a->SetName("Has Space"), HostError);
    a->SetName("Renamed");
    EXPECT_EQ(editor.project->VBComponents()->Item("renamed"), a);
}

TEST(Editor, ComponentKindsHaveTheirPropertiesAndDesigners) {
    Editor editor;
    auto form = editor.project->AddComponent("UserForm1", vbext_ct_MSForm);
    auto cls = editor.project->AddComponent("Class1", vbext_ct_ClassModule);
    auto doc = editor.project->AddComponent("ThisWorkbook", vbext_ct_Document);
    EXPECT_TRUE(form->Designer());
    EXPECT_FALSE(cls->Designer());
    EXPECT_TRUE(doc->CodeModule());
    EXPECT_EQ(std::get<std::int32_t>(cls->Properties()->Item("Instancing")->Value()), 1);
    // Two sets give a count of 2, and Item(1) is the one set first.
    doc->SetProperty("VBProject", ObjectValue{});
    doc->SetProperty("CodeName", std::string("ThisWorkbook"));
    EXPECT_EQ(doc->Properties()->Count(), 2);
    EXPECT_EQ(doc->Properties()->Item(1)->Name(), "VBProject");
}

// Showing a pane of the second project makes that project active and selects its component; the
// caption "Project - Component (Code)" follows a rename.
TEST(CodePane, ShowOpensItsWindowAndMakesItActive) {
    Editor editor;
    auto other = editor.vbe->AddProject(ProjectNamed("Other"));
    auto component = other->AddComponent("Module1", vbext_ct_StdModule);
    auto pane = component->CodeModule()->CodePane();
    EXPECT_EQ(editor.vbe->ActiveVBProject(), editor.project);
    pane->Show();
    EXPECT_EQ(editor.vbe->ActiveCodePane(), pane);
    EXPECT_EQ(editor.vbe->ActiveVBProject(), other);
    EXPECT_EQ(editor.vbe->SelectedVBComponent(), component);
    EXPECT_EQ(editor.vbe->ActiveWindow(), pane->Window());
    EXPECT_EQ(pane->Window()->Caption(), "Other - Module1 (Code)");
    EXPECT_EQ(editor.vbe->Windows()->Item("other - module1 (code)"), pane->Window());
    component->SetName("Renamed");
    EXPECT_EQ(pane->Window()->Caption(), "Other - Renamed (Code)");
}

// Closing the active code window hides it, removes it from Windows, leaves no active pane and
// makes the other shown code window active; Show brings a closed pane back.
TEST(CodePane, ClosingTheActiveCodeWindowLeavesNoActivePane) {
    Editor editor;
    auto first = editor.project->AddComponent("A", vbext_ct_StdModule)->CodeModule()->CodePane();
    auto second = editor.project->AddComponent("B", vbext_ct_StdModule)->CodeModule()->CodePane();
    first->Show();
    second->Show();
    long windows = editor.vbe->Windows()->Count();
    second->Window()->Close();
    EXPECT_EQ(editor.vbe->ActiveCodePane(), nullptr);
    EXPECT_FALSE(second->Window()->Visible());
    EXPECT_EQ(editor.vbe->Windows()->Count(), windows - 1);
    EXPECT_EQ(editor.vbe->ActiveWindow(), first->Window());
    first->Window()->Close();
    second->Show();
    EXPECT_EQ(editor.vbe->ActiveCodePane(), second);
}

TEST(CodePane, SelectionAndTopLineStayInsideTheModule) {
    Editor editor;
    auto module = editor.AddModule("M", {"a", "bb", "ccc"});
    auto pane = module->CodePane();
    pane->SetSelection(2, 2, 3, 4);
    long a, b, c, d;
    pane->GetSelection(a, b, c, d);
    EXPECT_EQ((std::vector<long>{a, b, c, d}), (std::vector<long>{2, 2, 3, 4}));
    pane->SetSelection(9, 1, 9, 1);
    pane->GetSelection(a, b, c, d);
    EXPECT_EQ(a, 3);
    pane->SetTopLine(50);
    EXPECT_EQ(pane->TopLine(), 3);
    EXPECT_GT(pane->CountOfVisibleLines(), 0);
}

// A new tool window starts hidden and keeps its document, prog id and guid. A closed tool window
// stays in Windows, unlike a closed code window. A window created with the same prog id, and the
// guid in other letters, starts at the last one's place; another prog id starts at 0.
TEST(Windows, ToolWindowsStartHiddenAndKeepTheirDocument) {
    Editor editor;
    auto document = std::make_shared<ToolWindowDocument>();
    auto window = editor.vbe->Windows()->CreateToolWindow("Vantix.Results", "Results", "{guid}", document);
    EXPECT_EQ(window->Type(), vbext_wt_ToolWindow);
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->DocObject(), document);
    auto memoryWindow = std::dynamic_pointer_cast<WindowImpl>(window);
    ASSERT_TRUE(memoryWindow);
    EXPECT_EQ(memoryWindow->ToolWindowProgId(), "Vantix.Results");
    EXPECT_EQ(memoryWindow->ToolWindowGuid(), "{guid}");
    window->SetCaption("Results: Foo");
    EXPECT_EQ(window->Caption(), "Results: Foo");
    // The built-in Immediate window's caption cannot be set.
    EXPECT_THROW(editor.vbe->FindWindowOfType(vbext_wt_Immediate)->SetCaption("x"), HostError);
    window->SetCaption("Results");
    window->SetVisible(true);
    window->SetLeft(10);
    window->SetTop(20);
    EXPECT_TRUE(editor.vbe->Windows()->Item("Results")->Visible());
    EXPECT_EQ(window->Left(), 10);
    EXPECT_EQ(window->Top(), 20);
    window->Close();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(editor.vbe->Windows()->Item("Results"), window);
    // A window created again with the same position key comes back where the last one was.
    auto again = editor.vbe->Windows()->CreateToolWindow("Vantix.Results", "Results 2", "{GUID}", nullptr);
    EXPECT_EQ(again->Left(), 10);
    EXPECT_EQ(again->Top(), 20);
    auto other = editor.vbe->Windows()->CreateToolWindow("Vantix.Other", "Other", "{other}", nullptr);
    EXPECT_EQ(other->Left(), 0);
}

// Only the main window reports a close-item state; for others it is empty and setting it returns
// false.
TEST(Windows, OnlyTheMainWindowHasACloseItem) {
    Editor editor;
    auto main = editor.vbe->MainWindow();
    EXPECT_EQ(main->CloseItemState(), 0);
    EXPECT_TRUE(main->SetCloseItemState(3));
    EXPECT_EQ(main->CloseItemState(), 3);
    auto immediate = editor.vbe->FindWindowOfType(vbext_wt_Immediate);
    EXPECT_FALSE(immediate->CloseItemState().has_value());
    EXPECT_FALSE(immediate->SetCloseItemState(3));
}

// SetFocus shows the hidden Locals window and makes it active; handles differ between windows and
// between separate editors.
TEST(Windows, FocusMakesAWindowActiveAndHandlesDiffer) {
    Editor editor;
    auto immediate = editor.vbe->FindWindowOfType(vbext_wt_Immediate);
    auto locals = editor.vbe->FindWindowOfType(vbext_wt_Locals);
    locals->SetFocus();
    EXPECT_EQ(editor.vbe->ActiveWindow(), locals);
    EXPECT_TRUE(locals->Visible());
    EXPECT_NE(immediate->HWnd(), locals->HWnd());
    Editor second;
    EXPECT_NE(second.vbe->MainWindow()->HWnd(), editor.vbe->MainWindow()->HWnd());
    editor.vbe->SetImmediateText("? 1\r\n 1");
    EXPECT_EQ(editor.vbe->ImmediateText(), "? 1\r\n 1");
}

// DesignerWindow opens the designer, titles it "Project - Form (UserForm)" and selects the form;
// Close leaves no open designer.
TEST(Designer, WindowOpensOnRequestAndSelectsTheForm) {
    Editor editor;
    auto form = editor.project->AddComponent("UserForm1", vbext_ct_MSForm);
    EXPECT_FALSE(form->HasOpenDesigner());
    auto window = form->DesignerWindow();
    EXPECT_TRUE(form->HasOpenDesigner());
    EXPECT_EQ(window->Type(), vbext_wt_Designer);
    EXPECT_EQ(window->Caption(), "VBAProject - UserForm1 (UserForm)");
    EXPECT_EQ(editor.vbe->SelectedVBComponent(), form);
    window->Close();
    EXPECT_FALSE(form->HasOpenDesigner());
}

}  // namespace
}  // namespace vantix::host::memory
