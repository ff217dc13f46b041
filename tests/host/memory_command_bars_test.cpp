/*
 * Tests the in-memory editor's command bars. It checks that the built-in bars and controls exist,
 * and that added controls, popups and toolbars appear in DescribeCommandBars and vanish when
 * deleted. It checks that click handlers fire only for their own control, in the order added, and
 * can cancel the editor's own action. It also checks that built-in commands act on a shown code
 * pane. FindButton and EditToolbar find controls by Id in the 1-based collections, and
 * BuiltInCommand gives each of its tests a four-line module whose pane is shown before Run
 * executes a control; failures surface as HostError with a number.
 */
#include <gtest/gtest.h>

#include "host/memory/memory_vbe.h"
#include "memory_test_support.h"

namespace vantix::host::memory {
namespace {

using testing::Editor;

// Walks the controls from 1 to Count because the collections are 1-based, and returns the first
// match or null, so callers can test the result directly.
std::shared_ptr<CommandBarControl> FindButton(const std::shared_ptr<CommandBar>& bar, long id) {
    auto controls = bar->Controls();
    for (long i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        // Only controls of type msoControlButton qualify, so a popup carrying the same Id would be
        // passed over.
        if (control->Type() == msoControlButton && control->Id() == id) return control;
    }
    return nullptr;
}

// This toolbar is found by the Id of its first control rather than by a name; bars without
// controls are skipped before Item(1) is read, and null comes back when no bar matches.
std::shared_ptr<CommandBar> EditToolbar(MemoryVBE& vbe) {
    auto bars = vbe.CommandBars();
    for (long i = 1; i <= bars->Count(); ++i) {
        auto bar = bars->Item(i);
        if (bar->Controls()->Count() > 0 && bar->Controls()->Item(1L)->Id() == 2529) return bar;
    }
    return nullptr;
}

TEST(CommandBars, TheEditorsBarsHoldTheBuiltInControlsFeaturesLookFor) {
    Editor editor;
    struct Expected {
        const char* bar;
        std::vector<long> ids;
    };
    // Each bar is looked up by name and must hold every listed button; the bar name and id go into
    // the failure message.
    const Expected expected[] = {
        {"Code Window", {19, 22}},
        {"View", {2555, 2556}},
    };
    auto bars = editor.vbe->CommandBars();
    for (const Expected& e : expected) {
        auto bar = bars->Item(e.bar);
        for (long id : e.ids) EXPECT_TRUE(FindButton(bar, id)) << e.bar << " " << id;
    }
    // These bars need only exist: looking each up by name must not throw.
    for (const char* name :
         {"Tools", "Window", "Project Window", "Immediate Window", "MSForms Control", "MSForms", "Forms", "Menu Bar"}) {
        EXPECT_NO_THROW(bars->Item(name)) << name;
    }
    auto edit = EditToolbar(*editor.vbe);
    ASSERT_TRUE(edit);
    for (long id : {192L, 2552L, 2525L, 2526L, 2527L, 2528L}) EXPECT_TRUE(FindButton(edit, id)) << id;
    // An unknown bar name must throw HostError numbered InvalidProcedureCall; ADD_FAILURE catches
    // the case where Item returns normally instead.
    try {
        bars->Item("No such bar");
        ADD_FAILURE();
    } catch (const HostError& e) {
        EXPECT_EQ(e.Number(), err::InvalidProcedureCall);
    }
}

TEST(CommandBars, AddedControlsAndPopupsShowInTheStructureAndGoWhenDeleted) {
    Editor editor;
    // Snapshot of the whole structure, compared at the end to prove the deletions restore it
    // exactly.
    const std::string before = editor.vbe->DescribeCommandBars();
    auto tools = editor.vbe->CommandBars()->Item("Tools");
    // A popup carries its own CommandBar, which holds its child controls and is named here; the
    // description shows that name after "->".
    auto popup = tools->Controls()->Add(msoControlPopup);
    popup->CommandBar()->SetName("Vantix30Main");
    popup->SetCaption("V&antix");
    popup->SetBeginGroup(true);
    auto button = popup->Controls()->Add(msoControlButton);
    button->SetCaption("&Options...");
    button->SetTag("63");
    button->SetTooltipText("Options");
    button->SetShortcutText("Ctrl+Shift+O");
    // The extra arguments place this button first, as Item(1) then shows, ahead of the bar's
    // existing controls.
    auto first = tools->Controls()->Add(msoControlButton, 1, 1);
    first->SetCaption("First");
    EXPECT_EQ(tools->Controls()->Item(1L), first);
    EXPECT_EQ(button->Parent(), popup->CommandBar());
    EXPECT_EQ(button->Id(), 1);

    const std::string added = editor.vbe->DescribeCommandBars();
    EXPECT_NE(added.find("popup Id=1 \"V&antix\" group -> \"Vantix30Main\""), std::string::npos) << added;
    EXPECT_NE(added.find("button Id=1 \"&Options...\" tag=\"63\" tooltip=\"Options\" "
                         "shortcut=\"Ctrl+Shift+O\""),
              std::string::npos);
    // Properties that do not fit a control's type throw: a popup has no shortcut text and a button
    // has no Controls.
    EXPECT_THROW(popup->ShortcutText(), HostError);
    EXPECT_THROW(button->Controls(), HostError);

    // Deleting the popup also removes its nested button, since the description must match the
    // snapshot again, and the button object still held here then refuses to Execute.
    popup->Delete();
    first->Delete();
    EXPECT_EQ(editor.vbe->DescribeCommandBars(), before);
    EXPECT_THROW(button->Execute(), HostError);
}

TEST(CommandBars, AddedToolbarsAreNamedUniquelyAndDeletable) {
    Editor editor;
    auto bars = editor.vbe->CommandBars();
    long count = bars->Count();
    // A new toolbar starts hidden and of normal type.
    auto toolbar = bars->Add("Vantix 3.0", msoBarTop);
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_EQ(toolbar->Type(), msoBarTypeNormal);
    // Bar names clash regardless of case, so this lower-case copy of the name is refused.
    EXPECT_THROW(bars->Add("vantix 3.0"), HostError);
    toolbar->SetPosition(msoBarFloating);
    toolbar->SetRowIndex(3);
    EXPECT_EQ(toolbar->Position(), msoBarFloating);
    toolbar->Delete();
    EXPECT_EQ(bars->Count(), count);
    // Built-in bars cannot be deleted.
    EXPECT_THROW(bars->Item("Tools")->Delete(), HostError);
}

TEST(CommandBars, ClickReachesEveryHandlerOfThatControlOnly) {
    Editor editor;
    auto tools = editor.vbe->CommandBars()->Item("Tools");
    auto a = tools->Controls()->Add(msoControlButton);
    auto b = tools->Controls()->Add(msoControlButton);
    std::vector<std::string> clicks;
    // Two handlers go on a and one on b; executing a must run only a's, in the order added, and
    // the first handler also checks that it receives the clicked control.
    auto eventsA = editor.vbe->Events()->CommandBarEvents(a);
    eventsA->AddClickHandler(
        [&](const auto& control, bool&, bool&) { clicks.push_back("a1:" + std::to_string(control == a)); });
    // AddClickHandler returns a cookie that later removes just this handler, leaving the other one
    // on a.
    long cookie = editor.vbe->Events()->CommandBarEvents(a)->AddClickHandler(
        [&](const auto&, bool&, bool&) { clicks.push_back("a2"); });
    editor.vbe->Events()->CommandBarEvents(b)->AddClickHandler(
        [&](const auto&, bool&, bool&) { clicks.push_back("b"); });
    a->Execute();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a1:1", "a2"}));
    eventsA->RemoveClickHandler(cookie);
    clicks.clear();
    a->Execute();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a1:1"}));
}

TEST(CommandBars, DisabledControlsAndBarsRefuseToExecute) {
    Editor editor;
    auto tools = editor.vbe->CommandBars()->Item("Tools");
    auto button = tools->Controls()->Add(msoControlButton);
    int clicks = 0;
    editor.vbe->Events()->CommandBarEvents(button)->AddClickHandler([&](const auto&, bool&, bool&) { ++clicks; });
    // A disabled button, or an enabled button on a disabled bar, makes Execute throw without
    // calling the handler; clicks reaches 1 only after both are enabled again.
    button->SetEnabled(false);
    EXPECT_THROW(button->Execute(), HostError);
    button->SetEnabled(true);
    tools->SetEnabled(false);
    EXPECT_THROW(button->Execute(), HostError);
    tools->SetEnabled(true);
    button->Execute();
    EXPECT_EQ(clicks, 1);
}

TEST(CommandBars, PasteFaceTakesTheClipboardPictureOrFails) {
    Editor editor;
    auto button = editor.vbe->CommandBars()->Item("Tools")->Controls()->Add(msoControlButton);
    // PasteFace throws when the clipboard holds no picture, and also when it holds one but is
    // locked.
    EXPECT_THROW(button->PasteFace(), HostError);
    editor.clipboard->Set(platform::clipboard_format::Picture, "BM-bytes");
    editor.clipboard->SetLocked(true);
    EXPECT_THROW(button->PasteFace(), HostError);
    editor.clipboard->SetLocked(false);
    button->PasteFace();
    EXPECT_EQ(button->FacePicture(), "BM-bytes");
}

// The editor's own commands, run through their built-in controls on a code pane.
class BuiltInCommand : public ::testing::Test {
protected:
    // Module M is a four-line Sub holding one statement and one commented statement, which the
    // copy, paste, comment and bookmark tests edit; the pane is shown so the commands have a pane
    // to act on.
    void SetUp() override {
        module = editor.AddModule("M", {"Sub A()", "    x = 1", "    'y = 2", "End Sub"});
        pane = module->CodePane();
        pane->Show();
    }
    // "Edit" is special-cased because that toolbar has no lookup by name here; the ASSERT only
    // ends this helper, not the calling test.
    void Run(const char* bar, long id) {
        auto b = std::string(bar) == "Edit" ? EditToolbar(*editor.vbe) : editor.vbe->CommandBars()->Item(bar);
        auto control = FindButton(b, id);
        ASSERT_TRUE(control) << id;
        control->Execute();
    }
    // Only the start line of the selection is returned.
    long SelectionLine() {
        long a, b, c, d;
        pane->GetSelection(a, b, c, d);
        return a;
    }
    Editor editor;
    std::shared_ptr<MemoryCodeModule> module;
    std::shared_ptr<CodePane> pane;
};

TEST_F(BuiltInCommand, CopyPutsTheSelectedTextOnTheClipboard) {
    pane->SetSelection(1, 5, 2, 6);
    Run("Code Window", 19);
    EXPECT_EQ(editor.clipboard->Get(platform::clipboard_format::Text), "A()\r\n    x");
    editor.clipboard->Set(platform::clipboard_format::Text, "kept");
    // An empty selection copies nothing and leaves the earlier clipboard text in place.
    pane->SetSelection(2, 3, 2, 3);
    Run("Code Window", 19);
    EXPECT_EQ(editor.clipboard->Get(platform::clipboard_format::Text), "kept");
}

TEST_F(BuiltInCommand, PasteReplacesTheSelectionAndLeavesTheCursorAfterIt) {
    editor.clipboard->Set(platform::clipboard_format::Text, "y = 3\r\n    z");
    pane->SetSelection(2, 5, 3, 7);
    Run("Code Window", 22);
    EXPECT_EQ(module->AllLines(), (std::vector<std::string>{"Sub A()", "    y = 3", "    z = 2", "End Sub"}));
    long a, b, c, d;
    pane->GetSelection(a, b, c, d);
    EXPECT_EQ((std::vector<long>{a, b, c, d}), (std::vector<long>{3, 6, 3, 6}));
}

TEST_F(BuiltInCommand, CommentAndUncommentBlockWorkOnTheSelectedLines) {
    pane->SetSelection(2, 3, 4, 1);  // ends at column 1: line 4 is not taken
    // The comment command puts a quote before every taken line, even one that is already
    // commented.
    Run("Edit", 192);
    EXPECT_EQ(module->AllLines(), (std::vector<std::string>{"Sub A()", "'    x = 1", "'    'y = 2", "End Sub"}));
    Run("Edit", 2552);
    Run("Edit", 2552);
    EXPECT_EQ(module->AllLines(), (std::vector<std::string>{"Sub A()", "    x = 1", "    y = 2", "End Sub"}));
}

TEST_F(BuiltInCommand, BookmarksToggleCycleAndMoveWithTheText) {
    pane->SetSelection(2, 1, 2, 1);
    Run("Edit", 2525);
    pane->SetSelection(4, 1, 4, 1);
    Run("Edit", 2525);
    EXPECT_EQ(module->Bookmarks(), (std::vector<long>{2, 4}));
    Run("Edit", 2526);
    EXPECT_EQ(SelectionLine(), 2);  // wraps to the first
    Run("Edit", 2526);
    EXPECT_EQ(SelectionLine(), 4);
    Run("Edit", 2527);
    EXPECT_EQ(SelectionLine(), 2);
    Run("Edit", 2527);
    EXPECT_EQ(SelectionLine(), 4);  // wraps to the last
    module->InsertLines(1, "' top");
    module->DeleteLines(3);  // the bookmarked line goes with it
    EXPECT_EQ(module->Bookmarks(), (std::vector<long>{4}));
    Run("Edit", 2528);
    EXPECT_TRUE(module->Bookmarks().empty());
}

TEST_F(BuiltInCommand, ViewCommandsShowTheLocalsAndWatchWindows) {
    // Each View command must make its window visible; the windows are looked up by type
    // afterwards.
    Run("View", 2555);
    Run("View", 2556);
    EXPECT_TRUE(editor.vbe->FindWindowOfType(vbext_wt_Locals)->Visible());
    EXPECT_TRUE(editor.vbe->FindWindowOfType(vbext_wt_Watch)->Visible());
}

// The handler runs before the editor's copy; while it sets cancelDefault, the clipboard must
// receive no text at all.
TEST_F(BuiltInCommand, ClickHandlersRunFirstAndMayCancelTheEditorsAction) {
    auto copy = FindButton(editor.vbe->CommandBars()->Item("Code Window"), 19);
    bool cancel = true;
    editor.vbe->Events()->CommandBarEvents(copy)->AddClickHandler(
        [&](const auto&, bool&, bool& cancelDefault) { cancelDefault = cancel; });
    pane->SetSelection(1, 1, 1, 4);
    copy->Execute();
    EXPECT_FALSE(editor.clipboard->Has(platform::clipboard_format::Text));
    cancel = false;
    copy->Execute();
    EXPECT_EQ(editor.clipboard->Get(platform::clipboard_format::Text), "Sub");
}

TEST_F(BuiltInCommand, CopyFailsWhenTheClipboardIsLocked) {
    // A locked clipboard makes the copy command throw rather than leave the clipboard as it was.
    pane->SetSelection(1, 1, 1, 4);
    editor.clipboard->SetLocked(true);
    auto copy = FindButton(editor.vbe->CommandBars()->Item("Code Window"), 19);
    EXPECT_THROW(copy->Execute(), HostError);
}

}  // namespace
}  // namespace vantix::host::memory
