/*
 * Checks the Qt side of the platform services the add-in calls: message boxes built from vb style
 * flags, the user interface's answers and mouse pointer, file-dialog filters, the clipboard with
 * its private formats, timers, hot keys and the factory that assembles them. A modal box is
 * answered by a zero-delay timer queued before the blocking call, so the answer runs inside the
 * box's own event loop. Hot-key tests need a shown, active window holding an action with a
 * shortcut of its own, against which clashes are checked. Each test starts the shared Qt
 * application first.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/platform/file_dialog_filter.h"
#include "app/platform/message_box_style.h"
#include "app/platform/qt_clipboard.h"
#include "app/platform/qt_hot_keys.h"
#include "app/platform/qt_platform.h"
#include "app/platform/qt_timers.h"
#include "app/platform/qt_user_interface.h"
#include "app/views/views_fixture.h"

namespace vantix::app::testing {
namespace {

using namespace platform;

// One row of the style table: the flags given to MakeMessageBox and the buttons, icon, default and
// Escape button the box must then have.
struct StyleCase {
    const char* name;
    int style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;  // NoButton: Qt's own choice
};

// Flags combine a button set, an icon and a default choice; vbDefaultButton3 with only Retry and
// Cancel shown falls back to the first button, Retry.
TEST(MessageBoxStyle, ButtonsIconAndDefaultFollowTheStyle) {
    EnsureQtApplication();
    const std::vector<StyleCase> cases{
        {"ok only", vbOKOnly, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton},
        {"ok cancel, information", vbOKCancel | vbInformation, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Information, QMessageBox::Ok, QMessageBox::Cancel},
        {"abort retry ignore, critical, second", vbAbortRetryIgnore | vbCritical | vbDefaultButton2,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Critical, QMessageBox::Retry,
         QMessageBox::NoButton},
        {"yes no cancel, exclamation, third", vbYesNoCancel | vbExclamation | vbDefaultButton3,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::Cancel,
         QMessageBox::Cancel},
        {"yes no, question, second", vbYesNo | vbQuestion | vbDefaultButton2, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, QMessageBox::No, QMessageBox::NoButton},
        {"retry cancel, third button missing", vbRetryCancel | vbDefaultButton3,
         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Retry, QMessageBox::Cancel},
    };
    // Each box is built without a parent and only inspected, never shown; Escape is checked only
    // where the row names a button.
    for (const StyleCase& c : cases) {
        const auto box = MakeMessageBox("Text", c.style, "Title", nullptr);
        EXPECT_EQ(box->standardButtons(), c.buttons) << c.name;
        EXPECT_EQ(box->icon(), c.icon) << c.name;
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(c.defaultButton)) << c.name;
        if (c.escapeButton != QMessageBox::NoButton) {
            EXPECT_EQ(box->escapeButton(), box->button(c.escapeButton)) << c.name;
        }
    }
}

TEST(MessageBoxStyle, EveryButtonAnswersItsNumber) {
    for (int answer : {vbOK, vbCancel, vbAbort, vbRetry, vbIgnore, vbYes, vbNo})
        EXPECT_EQ(AnswerOf(ButtonOf(answer)), answer);
    // A box closed with no button pressed reads as vbCancel.
    EXPECT_EQ(AnswerOf(QMessageBox::NoButton), vbCancel);
}

// Answers the next message box the way a user would, once it is shown.
void AnswerNextBox(std::function<void(QMessageBox&)> answer, std::string* text = nullptr) {
    // Runs once the caller's MsgBox is in its modal loop, so the active modal widget is then the
    // box; text, when given, receives the shown prompt.
    QTimer::singleShot(0, [answer, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (text) *text = box->text().toStdString();
        answer(*box);
    });
}

TEST(QtUserInterface, MsgBoxReturnsTheAnswerOfThePressedButton) {
    EnsureQtApplication();
    QWidget window;
    QtUserInterface ui(&window);
    struct Case {
        const char* name;
        int style;
        std::function<void(QMessageBox&)> user;
        int answer;
    };
    // Enter presses the default, here No from vbDefaultButton2, and Escape maps to Cancel when the
    // style has a Cancel button.
    const std::vector<Case> cases{
        {"Enter takes the default", vbYesNo | vbDefaultButton2,
         [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, vbNo},
        {"a click", vbYesNo | vbDefaultButton2, [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, vbYes},
        {"Escape cancels", vbYesNoCancel, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, vbCancel},
        {"retry", vbAbortRetryIgnore, [](QMessageBox& box) { box.button(QMessageBox::Retry)->click(); }, vbRetry},
    };
    // Each round queues its answer before the blocking MsgBox call, which then returns the pressed
    // button's number.
    for (const Case& c : cases) {
        AnswerNextBox(c.user);
        EXPECT_EQ(ui.MsgBox("Question", c.style, "Title"), c.answer) << c.name;
    }
    std::string shown;
    AnswerNextBox([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, &shown);
    // The prompt's CR LF becomes a single line feed, and its non-ASCII byte reaches the box in its
    // UTF-8 form.
    ui.MsgBox("Caf\xe9\r\nsecond line", vbOKOnly, "Title");
    EXPECT_EQ(shown, "Caf\xc3\xa9\nsecond line");
}

TEST(QtUserInterface, HourglassIsAStateThatDefaultEnds) {
    EnsureQtApplication();
    QtUserInterface ui(nullptr);
    ui.SetMousePointer(MousePointer::Hourglass);
    ui.SetMousePointer(MousePointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Hourglass is a state, not a count: two requests followed by one Default leave no override
    // cursor at all.
    ui.SetMousePointer(MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(FileDialogFilter, AddInFiltersBecomeQtFilters) {
    struct Case {
        std::string filter;
        QString expected;
        QString suffix;
    };
    // Filters are pipe-separated pairs of description and patterns; each becomes "description
    // (patterns)" joined by ";;", with semicolons turned into spaces, *.* into *, and a trailing
    // pipe ignored.
    const std::vector<Case> cases{
        {"Text Files (*.txt)|*.txt", "Text Files (*.txt)", "txt"},
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*|", "Text Files (*.txt);;All Files (*)", "txt"},
        {"Workbooks|*.xls;*.xlsm", "Workbooks (*.xls *.xlsm)", "xls"},
        {"All|*.*", "All (*)", ""},
        {"Caf\xe9 (*.c?s)|*.c?s", "Caf\xc3\xa9 (*.c?s)", ""},
        {"", "", ""},
    };
    // DefaultSuffix is the extension of the first pattern, empty for *.* or a wildcard extension
    // such as *.c?s; an empty filter gives empty results.
    for (const Case& c : cases) {
        EXPECT_EQ(FileDialogFilter(c.filter), QString::fromUtf8(c.expected.toUtf8())) << c.filter;
        EXPECT_EQ(DefaultSuffix(c.filter), c.suffix) << c.filter;
    }
}

// A 4 by 3 filled image saved as BMP, the byte form the Picture format uses in both directions.
std::string BmpBytes() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

TEST(QtClipboard, EachFormatRoundTripsAndTheOthersStay) {
    EnsureQtApplication();
    QtClipboard clipboard;
    // Starts from an empty clipboard so that a leftover Text entry cannot satisfy the Has check.
    ASSERT_TRUE(clipboard.Clear());
    EXPECT_FALSE(clipboard.Has(clipboard_format::Text));

    const std::string text = "Line 1\r\nCaf\xe9";
    const std::string rtf = "{\\rtf1\\ansi Caf\\'e9}";
    const std::string picture = BmpBytes();
    // Ten bytes with an embedded NUL, so the length is given explicitly; private binary data must
    // survive whole.
    const std::string controls("VERSION\0\x01\xff", 10);
    // Each Set adds its format without dropping those set before, as the four Gets below confirm.
    ASSERT_TRUE(clipboard.Set(clipboard_format::Text, text));
    ASSERT_TRUE(clipboard.Set(clipboard_format::RichText, rtf));
    ASSERT_TRUE(clipboard.Set(clipboard_format::Picture, picture));
    ASSERT_TRUE(clipboard.Set(clipboard_format::FormsControls, controls));

    EXPECT_EQ(clipboard.Get(clipboard_format::Text), text);
    EXPECT_EQ(clipboard.Get(clipboard_format::RichText), rtf);
    EXPECT_EQ(clipboard.Get(clipboard_format::Picture), picture);
    EXPECT_EQ(clipboard.Get(clipboard_format::FormsControls), controls);
    // Other programs see Unicode text and an image.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Line 1\r\nCaf\xc3\xa9"));
    // The Picture bytes are also offered to other programs as an image of the same 4 by 3 size.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(4, 3));

    ASSERT_TRUE(clipboard.Clear());
    for (const char* format : {clipboard_format::Text, clipboard_format::RichText, clipboard_format::Picture})
        EXPECT_FALSE(clipboard.Has(format)) << format;
    // After Clear, Get answers with no value rather than an empty string.
    EXPECT_EQ(clipboard.Get(clipboard_format::Text), std::nullopt);
}

TEST(QtClipboard, TextAndPicturesOtherProgramsPutAreRead) {
    EnsureQtApplication();
    QtClipboard clipboard;
    QGuiApplication::clipboard()->setText(QString::fromUtf8("na\xc3\xafve \xe2\x82\xac"));
    // Unicode text put by another program is read back in the add-in's single-byte form.
    EXPECT_EQ(clipboard.Get(clipboard_format::Text), "na\xefve \x80");
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    ASSERT_TRUE(clipboard.Has(clipboard_format::Picture));
    const auto bytes = clipboard.Get(clipboard_format::Picture);
    ASSERT_TRUE(bytes.has_value());
    // An image put by another program is returned as Picture bytes that load as BMP.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*bytes), "BMP").size(), QSize(2, 2));
}

TEST(QtTimers, FireRepeatedlyUntilKilledEvenFromTheirOwnCallback) {
    EnsureQtApplication();
    QtTimers timers;
    int repeated = 0, once = 0;
    // Identifiers are nonzero and distinct, since 0 marks failure, as the null-callback call at
    // the end shows.
    const int repeating = timers.SetTimer(5, [&] { ++repeated; });
    int single = 0;
    // The lambda captures single by reference, so it kills the identifier assigned after SetTimer
    // returns.
    single = timers.SetTimer(5, [&] {
        ++once;
        timers.KillTimer(single);
    });
    ASSERT_NE(repeating, 0);
    ASSERT_NE(single, 0);
    EXPECT_NE(repeating, single);
    // Waits for three ticks of the repeating timer, long enough for the self-killing one to have
    // fired once only.
    EXPECT_TRUE(QTest::qWaitFor([&] { return repeated >= 3; }, 5000));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(timers.RunningCount(), 1u);
    EXPECT_TRUE(timers.KillTimer(repeating));
    // A second kill of the same identifier reports false.
    EXPECT_FALSE(timers.KillTimer(repeating));
    const int stopped = repeated;
    QTest::qWait(30);
    // No ticks arrive once the timer is killed.
    EXPECT_EQ(repeated, stopped);
    EXPECT_EQ(timers.SetTimer(5, nullptr), 0);
}

// A shown, active main window with the editor's own Save shortcut.
struct HotKeyWindow {
    // Qt delivers window shortcuts only to the active window, so the constructor waits for
    // activation; the Save action gives Register a combination that is already taken.
    HotKeyWindow() {
        auto* save = new QAction(&window);
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        window.addAction(save);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
};

TEST(QtHotKeys, RegisteredKeyFiresUntilReleased) {
    EnsureQtApplication();
    HotKeyWindow shown;
    QtHotKeys hotKeys(&shown.window);
    std::vector<int> pressed;
    // The handler set has three slots: the first receives the identifier of a pressed hot key, and
    // the third is called when another instance asks for a release.
    hotKeys.SetHandlers({[&](int id) { pressed.push_back(id); }, {}, {}});

    ASSERT_TRUE(hotKeys.Register(7, HotKeyCtrl | HotKeyShift, 'R'));
    ASSERT_TRUE(hotKeys.Register(8, HotKeyAlt, 0x71));  // F2
    QTest::keyClick(&shown.window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&shown.window, Qt::Key_F2, Qt::AltModifier);
    // Ctrl+R without Shift matches no registration, so only identifiers 7 and 8 are recorded.
    QTest::keyClick(&shown.window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(pressed, (std::vector<int>{7, 8}));

    EXPECT_TRUE(hotKeys.Unregister(7));
    // Unregistering an unknown identifier reports false, and Ctrl+Shift+R then reaches no handler.
    EXPECT_FALSE(hotKeys.Unregister(7));
    QTest::keyClick(&shown.window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pressed, (std::vector<int>{7, 8}));
}

TEST(QtHotKeys, TakenOrInvalidCombinationsAreRefused) {
    EnsureQtApplication();
    HotKeyWindow shown;
    QWidget other;
    QtHotKeys first(&shown.window);
    QtHotKeys second(&other);
    int firstReleases = 0, secondReleases = 0;
    first.SetHandlers({{}, {}, [&] { ++firstReleases; }});
    second.SetHandlers({{}, {}, [&] { ++secondReleases; }});

    EXPECT_FALSE(first.Register(1, HotKeyCtrl, 'S'));  // the window's own Save
    // A key code of 0 and a modifier value of 8 are refused.
    EXPECT_FALSE(first.Register(1, HotKeyCtrl, 0));
    EXPECT_FALSE(first.Register(1, 8, 'A'));
    ASSERT_TRUE(first.Register(1, HotKeyCtrl | HotKeyAlt, 'A'));
    // A combination is taken both for another identifier of the same instance and for any other
    // instance.
    EXPECT_FALSE(first.Register(2, HotKeyCtrl | HotKeyAlt, 'A'));
    EXPECT_FALSE(second.Register(1, HotKeyCtrl | HotKeyAlt, 'A'));
    // Registering an identifier again moves it to the new combination.
    ASSERT_TRUE(first.Register(1, HotKeyCtrl | HotKeyAlt, 'B'));
    // Moving identifier 1 away freed Ctrl+Alt+A, so the second instance now gets it.
    EXPECT_TRUE(second.Register(1, HotKeyCtrl | HotKeyAlt, 'A'));

    // A release request reaches the other instance's release handler once and not the requester's
    // own.
    second.RequestOthersRelease();
    EXPECT_EQ(firstReleases, 1);
    EXPECT_EQ(secondReleases, 0);
}

TEST(MakeQtPlatform, GivesTheQtServicesAndTheHeadlessRest) {
    EnsureQtApplication();
    QWidget window;
    // Qt types are expected for ui, clipboard, timers and hot keys and a PosixShell for shell;
    // store and system only need to be present.
    const Platform services = MakeQtPlatform(&window);
    EXPECT_NE(dynamic_cast<QtUserInterface*>(services.ui.get()), nullptr);
    EXPECT_NE(dynamic_cast<QtClipboard*>(services.clipboard.get()), nullptr);
    EXPECT_NE(dynamic_cast<QtTimers*>(services.timers.get()), nullptr);
    EXPECT_NE(dynamic_cast<QtHotKeys*>(services.hotKeys.get()), nullptr);
    EXPECT_NE(services.store, nullptr);
    EXPECT_NE(services.system, nullptr);
    EXPECT_NE(dynamic_cast<PosixShell*>(services.shell.get()), nullptr);
}

}  // namespace
}  // namespace vantix::app::testing
