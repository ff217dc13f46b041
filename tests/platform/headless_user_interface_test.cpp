/*
 * Tests the headless user interface, which answers message boxes and file dialogs without showing
 * them and records each request for later checks. Message boxes take queued answers first and
 * otherwise a default, either the style's default button or one set explicitly; file dialogs take
 * queued paths and otherwise cancel. Also covers the DoEvents hook and the stored mouse pointer.
 */
#include <gtest/gtest.h>

#include "platform/headless_user_interface.h"

namespace vantix::platform {
namespace {

// The answer follows the button set and the default-button flag, while icon flags leave it alone;
// vbDefaultButton3 on a two-button set falls back to the first button (vbYes), and vbCritical
// alone shows only OK.
TEST(HeadlessUserInterface, DefaultAnswerIsTheStylesDefaultButton) {
    struct Case {
        int buttons;
        int answer;
    };
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel | vbQuestion, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
        {vbYesNoCancel | vbDefaultButton2, vbNo},
        {vbYesNo | vbExclamation, vbYes},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNo | vbDefaultButton3, vbYes},
        {vbRetryCancel, vbRetry},
        {vbCritical, vbOK},
    };
    for (const Case& c : cases) EXPECT_EQ(HeadlessUserInterface::DefaultButtonAnswer(c.buttons), c.answer) << c.buttons;
}

TEST(HeadlessUserInterface, AnswersFromTheQueueThenTheDefault) {
    HeadlessUserInterface ui;
    ui.QueueMsgBoxAnswer(vbNo);
    // The queued vbNo is used once; the next box gets its style's default, vbYes.
    EXPECT_EQ(ui.MsgBox("Are you sure?", vbYesNo | vbExclamation, "Vantix 3.0"), vbNo);
    EXPECT_EQ(ui.MsgBox("Again?", vbYesNo, "Vantix 3.0"), vbYes);
    // An explicit default overrides the style's default button from here on.
    ui.SetDefaultMsgBoxAnswer(vbCancel);
    EXPECT_EQ(ui.MsgBox("Third", vbOKCancel, "T"), vbCancel);
    ASSERT_EQ(ui.MsgBoxes().size(), 3u);
    EXPECT_EQ(ui.MsgBoxes()[0].prompt, "Are you sure?");
    EXPECT_EQ(ui.MsgBoxes()[0].buttons, vbYesNo | vbExclamation);
    EXPECT_EQ(ui.MsgBoxes()[0].title, "Vantix 3.0");
    EXPECT_EQ(ui.MsgBoxes()[0].answer, vbNo);
    // ClearRecords empties the log but keeps the interface usable.
    ui.ClearRecords();
    EXPECT_TRUE(ui.MsgBoxes().empty());
}

TEST(HeadlessUserInterface, FileDialogsAreScriptedAndCancelByDefault) {
    HeadlessUserInterface ui;
    ui.QueueFileDialogAnswer("/tmp/doc.xml");
    FileDialogRequest request{"Save", "XML Files (*.xml)|*.xml", "/tmp", "doc.xml"};
    // The queued path answers the first dialog; the open dialog after it finds the queue empty and
    // cancels with nullopt.
    EXPECT_EQ(ui.GetSaveFileName(request), "/tmp/doc.xml");
    EXPECT_EQ(ui.GetOpenFileName(request), std::nullopt);
    ASSERT_EQ(ui.FileDialogs().size(), 2u);
    // Each dialog record keeps whether it was a save and the full request.
    EXPECT_TRUE(ui.FileDialogs()[0].save);
    EXPECT_FALSE(ui.FileDialogs()[1].save);
    EXPECT_EQ(ui.FileDialogs()[1].request.filter, "XML Files (*.xml)|*.xml");
}

TEST(HeadlessUserInterface, DoEventsRunsTheUsersActions) {
    HeadlessUserInterface ui;
    int clicks = 0;
    // DoEvents calls the handler once per call and also counts the calls on its own.
    ui.SetDoEventsHandler([&] { ++clicks; });
    ui.DoEvents();
    ui.DoEvents();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui.DoEventsCount(), 2);
    ui.SetMousePointer(MousePointer::Hourglass);
    EXPECT_EQ(ui.CurrentMousePointer(), MousePointer::Hourglass);
}

}  // namespace
}  // namespace vantix::platform
