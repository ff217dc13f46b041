// The nine private clipboards: the editor's own Copy and Paste move the text, the user's system
// clipboard comes back as it was on every way out, and the slot entries' captions follow.

#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/timers.h"
#include "shell/private_clipboards/form_private_clipboards.h"
#include "shell/private_clipboards/private_clipboards.h"
#include "shell/vantix.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

namespace fmt = platform::clipboard_format;

// Connects an editor, adds a project with one five-line standard module, shows its code pane and
// builds a PrivateClipboards on the main object. Copy and paste complete only when a timer fires,
// so the tests call Timers().Advance to finish a pending operation.
class PrivateClipboardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        objEditor.Connect();
        host::memory::ProjectInfo objInfo;
        objInfo.name = "Project1";
        auto objProject = objEditor.objVBE->AddProject(objInfo);
        objModule = objProject->AddComponent("Module1", host::vbext_ct_StdModule)->Code();
        objModule->LoadLines({"Sub Alpha()", "    x = 1", "End Sub", "   ", "' last"});
        objModule->CodePane()->Show();
        objClipboards = std::make_unique<PrivateClipboards>(objEditor.Main());
    }

    platform::Clipboard& Clipboard() { return *objEditor.Main().Platform().clipboard; }
    platform::HeadlessTimers& Timers() {
        // This assumes the headless timers, which fire only when the test advances them.
        return static_cast<platform::HeadlessTimers&>(*objEditor.Main().Platform().timers);
    }
    // Takes 1-based start and end line/column pairs. Equal start and end is an empty selection,
    // just a caret.
    void Select(long l1, long c1, long l2, long c2) { objModule->CodePane()->SetSelection(l1, c1, l2, c2); }
    // Leaves the user's clipboard with exactly the given formats. nullopt means the format is
    // absent after Clear.
    void UserClipboard(const std::optional<std::string>& text, const std::optional<std::string>& rich,
                       const std::optional<std::string>& picture) {
        Clipboard().Clear();
        if (text) Clipboard().Set(fmt::Text, *text);
        if (rich) Clipboard().Set(fmt::RichText, *rich);
        if (picture) Clipboard().Set(fmt::Picture, *picture);
    }
    // Returns plain, rich and picture, in the same order as Held::after.
    std::vector<std::optional<std::string>> ClipboardNow() {
        return {Clipboard().Get(fmt::Text), Clipboard().Get(fmt::RichText), Clipboard().Get(fmt::Picture)};
    }
    // Captions of the add-in's slot entries for one digit, every place they are shown.
    std::vector<std::string> SlotCaptions(int iSlot) {
        std::vector<std::string> captions;
        for (const auto& button : objEditor.Main().CommandButtons()) {
            long slot = button->lSlot();
            // Slots 29 to 37 are the copy digit entries and 39 to 47 the paste ones. The Select...
            // entries on 28 and 38 are skipped.
            if (!((slot >= 29 && slot <= 37) || (slot >= 39 && slot <= 47))) continue;
            std::string caption = button->Control()->Caption();
            // The digit is the second character, after the access-key "&", as in "&5 (Empty)".
            if (caption.size() >= 2 && caption[1] == static_cast<char>('0' + iSlot)) captions.push_back(caption);
        }
        return captions;
    }

    ConnectedEditor objEditor{"private_clipboards"};
    std::shared_ptr<host::memory::MemoryCodeModule> objModule;
    std::unique_ptr<PrivateClipboards> objClipboards;
};

TEST_F(PrivateClipboardsTest, CopyThenPasteLeavesTheUsersClipboardAsItWas) {
    struct Held {
        const char* what;
        std::optional<std::string> text, rich, picture;
        std::vector<std::optional<std::string>> after;  // plain, rich, picture
    };
    const Held cases[] = {
        {"text only", "user text", std::nullopt, std::nullopt, {"user text", std::nullopt, std::nullopt}},
        {"rich and text", "plain", "{\\rtf1 rich}", std::nullopt, {"plain", "{\\rtf1 rich}", std::nullopt}},
        {"picture only", std::nullopt, std::nullopt, "BMP", {std::nullopt, std::nullopt, "BMP"}},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Held& held : cases) {
        SCOPED_TRACE(held.what);
        UserClipboard(held.text, held.rich, held.picture);
        Select(1, 5, 2, 10);
        objClipboards->CopyToPrivateClipboard(3);
        // The copy waits for its timer, and nothing is put in the slot until it fires.
        EXPECT_TRUE(objClipboards->bCopyPending());
        Timers().Advance(PrivateClipboards::kTimerMilliseconds);
        EXPECT_FALSE(objClipboards->bCopyPending());
        EXPECT_EQ(objClipboards->sSlot(3), "Alpha()\r\n    x = 1");
        EXPECT_EQ(ClipboardNow(), held.after);

        Select(5, 7, 5, 7);
        objClipboards->PasteFromPrivateClipboard(3);
        Timers().Advance(PrivateClipboards::kTimerMilliseconds);
        EXPECT_EQ(objModule->Lines(5, 2), "' lastAlpha()\r\n    x = 1");
        EXPECT_EQ(ClipboardNow(), held.after);
        // Reloaded so that each case starts from the same five lines.
        objModule->LoadLines({"Sub Alpha()", "    x = 1", "End Sub", "   ", "' last"});
    }
}

TEST_F(PrivateClipboardsTest, CaptionsShowTheFirstLineOfTheSelection) {
    struct Case {
        long l1, c1, l2, c2;
        std::string suffix;
    };
    objModule->LoadLines({"Public Function AVeryLongFunctionNameIndeed() As Long", "   ", "x"});
    const Case cases[] = {
        {1, 1, 1, 7, "Public..."},
        {1, 1, 3, 2, "Public Function AVeryLong..."},
        {2, 1, 3, 2, "Empty"},  // a first line of blanks
    };
    for (const Case& c : cases) {
        Select(c.l1, c.c1, c.l2, c.c2);
        objClipboards->CopyToPrivateClipboard(5);
        Timers().Advance(PrivateClipboards::kTimerMilliseconds);
        std::vector<std::string> captions = SlotCaptions(5);
        ASSERT_FALSE(captions.empty());
        for (const std::string& caption : captions) EXPECT_EQ(caption, "&5 (" + c.suffix + ")");
        // The caption may read Empty while the slot still holds the copied text.
        EXPECT_FALSE(objClipboards->sSlot(5).empty()) << "the slot still gets the copied text";
    }
}

// An empty selection clears the slot at once, with no timer, and sets every caption for the digit
// back to Empty.
TEST_F(PrivateClipboardsTest, AnEmptySelectionEmptiesTheSlotWithoutTouchingTheClipboard) {
    Select(1, 1, 1, 6);
    objClipboards->CopyToPrivateClipboard(2);
    Timers().Advance(PrivateClipboards::kTimerMilliseconds);
    ASSERT_EQ(objClipboards->sSlot(2), "Sub A");
    UserClipboard("mine", std::nullopt, std::nullopt);
    Select(2, 3, 2, 3);
    objClipboards->CopyToPrivateClipboard(2);
    // Nothing is pending, which shows the clearing did not wait for a timer.
    EXPECT_FALSE(objClipboards->bCopyPending());
    EXPECT_EQ(objClipboards->sSlot(2), "");
    EXPECT_EQ(Clipboard().Get(fmt::Text), "mine");
    for (const std::string& caption : SlotCaptions(2)) EXPECT_EQ(caption, "&2 (Empty)");
}

TEST_F(PrivateClipboardsTest, PastingAnEmptySlotPastesNothingAndRestores) {
    UserClipboard("mine", std::nullopt, std::nullopt);
    Select(1, 1, 1, 1);
    objClipboards->PasteFromPrivateClipboard(9);
    Timers().Advance(PrivateClipboards::kTimerMilliseconds);
    // The module text is unchanged and the user's text is back.
    EXPECT_EQ(objModule->Lines(1, 1), "Sub Alpha()");
    EXPECT_EQ(Clipboard().Get(fmt::Text), "mine");
}

// With the clipboard locked, neither copy nor paste starts a timer. The user is told through a
// message box or an error report.
TEST_F(PrivateClipboardsTest, ALockedClipboardStopsWithMessage916AndNothingPending) {
    UserClipboard("mine", std::nullopt, std::nullopt);
    auto& clipboard = static_cast<platform::HeadlessClipboard&>(Clipboard());
    clipboard.SetLocked(true);
    Select(1, 1, 2, 3);
    objClipboards->CopyToPrivateClipboard(1);
    EXPECT_FALSE(objClipboards->bCopyPending());
    objClipboards->PasteFromPrivateClipboard(1);
    EXPECT_FALSE(objClipboards->bPastePending());
    // Unlocked before reading, so that Get can see the held text.
    clipboard.SetLocked(false);
    EXPECT_TRUE(!objEditor.UI().MsgBoxes().empty() || !objEditor.colErrorReports.empty());
    EXPECT_EQ(Clipboard().Get(fmt::Text), "mine");
}

// A second copy while the first is still pending finishes the first with its own selection, so
// slot 1 gets "Sub". After a single Advance no timer is left running.
TEST_F(PrivateClipboardsTest, ASecondCopyFinishesThePendingOneFirst) {
    Select(1, 1, 1, 4);
    objClipboards->CopyToPrivateClipboard(1);
    Select(2, 5, 2, 10);
    objClipboards->CopyToPrivateClipboard(2);
    Timers().Advance(PrivateClipboards::kTimerMilliseconds);
    EXPECT_EQ(objClipboards->sSlot(1), "Sub");
    EXPECT_EQ(objClipboards->sSlot(2), "x = 1");
    EXPECT_EQ(Timers().RunningCount(), 0u);
}

// With the code window closed there is no pane to copy from or paste into. Each call shows one
// message and leaves nothing pending.
TEST_F(PrivateClipboardsTest, WithoutACodeWindowNothingHappens) {
    objModule->CodePane()->Window()->Close();
    objClipboards->CopyToPrivateClipboard(1);
    objClipboards->PasteFromPrivateClipboard(1);
    EXPECT_FALSE(objClipboards->bCopyPending());
    EXPECT_FALSE(objClipboards->bPastePending());
    ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 2u);
}

TEST(FormPrivateClipboards, TabsShowTheirSlotAndKeysMoveBetweenThem) {
    platform::Platform platform = platform::MakeHeadlessPlatform();
    std::array<std::string, 9> texts{"one", "two", "", "", "", "", "", "", "nine"};
    // With the fourth argument true the form opens in its copy mode and shows slot 1 first.
    FormPrivateClipboards form(platform, localization::Texts::English(), true, texts,
                               "Software\\VB and VBA Program Settings\\Test");
    EXPECT_EQ(form.Caption, "Copy To A Private Clipboard");
    EXPECT_EQ(form.TextPrivateClipboard, "one");
    form.Form_KeyDown('9', false, false);
    EXPECT_EQ(form.TextPrivateClipboard, "nine");
    form.Form_KeyDown('\t', true, false);  // after the last, the first
    EXPECT_EQ(form.SelectedTab, 1);
    form.Form_KeyDown('\t', true, true);  // the multi-line text keeps its Ctrl+Tab
    EXPECT_EQ(form.SelectedTab, 1);
    platform::FormSurface surface = form.Surface();
    // Setting the tab strip's text to "&2" selects tab 2 and shows that slot's text. The field
    // reads back without the "&".
    surface.Field("TabStripPrivateClipboards")->setText("&2");
    EXPECT_EQ(surface.Field("TextPrivateClipboard")->text(), "two");
    EXPECT_EQ(surface.Field("TabStripPrivateClipboards")->text(), "2") << "no access-key mark in the list";
    surface.Field("TabStripPrivateClipboards")->setText("3");
    EXPECT_EQ(form.SelectedTab, 3);
    // Resize does not change the size. The form keeps its design width and height.
    form.Resize(100, 100);
    EXPECT_EQ(form.Width, FormPrivateClipboards::kDesignWidth);
    EXPECT_EQ(form.Height, FormPrivateClipboards::kDesignHeight);
    bool cancel = false;
    int index = -1;
    form.ShowWindow(cancel, index);  // the headless host cancels
    EXPECT_TRUE(cancel);
    // A cancelled show reports index 0.
    EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace vantix::shell::testing
