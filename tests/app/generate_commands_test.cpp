// The code generation commands in the desktop editor: each is run from the Tools menu on a real
// code window, its dialogs are filled through their widgets as a user fills them, and the code
// window shows what the command wrote. The example project's own settings (headers, error handler,
// code templates) are in force.
#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <utility>
#include <vector>

#include "app/code_window.h"
#include "app/forms/qt_form_host.h"
#include "app/text_bridge.h"
#include "editor_fixture.h"
#include "settings/settings.h"
#include "settings/settings_reader.h"

namespace vantix::app::testing {
namespace {

// What a user does in one dialog: fields set in order ("true" ticks or chooses, "false" unticks; a
// button named there is pressed), then a button pressed.
struct DialogAnswer {
    // Compared with the objectName of the active modal dialog. Run answers a dialog only when this
    // matches the answer at the front of the queue.
    const char* form;
    // Set in the order given, because setting one field can enable or show the next. For example,
    // ticking Class brings up CommandFillClass, which fills ComboClass. For a push button the
    // value is ignored.
    std::vector<std::pair<const char*, QString>> fields;
    // Must name an enabled QPushButton, or Answer fails before clicking.
    const char* click;
};

// One parameter of EachGenerateCommand. The lambda at the end of INSTANTIATE_TEST_SUITE_P turns
// name into the test's suffix, so each name must be unique and usable as a test name.
struct GenerateCase {
    const char* name;
    const char* component;
    int line;  // where the cursor stands, from 1
    int column;
    // Typed at the cursor's line first, as a line of its own; "" for nothing.
    QString typed;
    // Each caption but the last opens a submenu, and the last is the action that gets triggered.
    // For example, {"Other Utilities", "MsgBox Assistant"}.
    std::vector<QString> menuPath;  // below Tools > Vantix
    // Used front to back. Run answers the modal dialogs while the command runs, and the test body
    // answers the rest after it returns.
    std::vector<DialogAnswer> answers;
    // HasRun compares these with whole lines, exactly, including leading spaces and tabs. An empty
    // QString stands for a blank line.
    std::vector<QString> expected;  // a run of lines the code window shows afterwards
};

// Sets a field through the widget the dialog drew for it, as typing or clicking does.
void SetField(FormDialog& dialog, const char* name, const QString& value) {
    QWidget* widget = dialog.Control(name);
    // A failed ASSERT here leaves only SetField. Answer then goes on with the next field and the
    // click.
    ASSERT_TRUE(widget) << dialog.objectName().toStdString() << " has no control " << name;
    // A disabled control means the dialog's rules do not allow the value yet, so the test fails
    // instead of setting it behind the dialog's back.
    ASSERT_TRUE(widget->isEnabled()) << name;
    // Tested before QAbstractButton because a QPushButton is one too. Without this order, a button
    // named in the fields would be treated as a checkbox.
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        push->click();
    } else if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
        // Clicks, rather than calling setChecked, so the clicked signal fires as it does for a
        // user. It clicks only when the state differs, so "true" on a box that is already ticked
        // changes nothing.
        if (box->isChecked() != (value == QStringLiteral("true"))) box->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Editable combos take the value as typed text. Others pick the entry with exactly that
        // text, and findText returns -1 when there is none.
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // Cleared first so that the keystrokes replace the old text instead of adding to it.
        line->clear();
        // Sends one key event per character, so the dialog sees the edit as typing.
        QTest::keyClicks(line, value);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        text->setPlainText(value);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // Exact match, and the first row found becomes current.
        const auto rows = list->findItems(value, Qt::MatchExactly);
        ASSERT_FALSE(rows.isEmpty()) << name << " has no entry " << value.toStdString();
        list->setCurrentItem(rows.front());
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
        // QTreeWidget::findItems searches column 0 by default, so the value must be the text of a
        // row's first column.
        const auto rows = list->findItems(value, Qt::MatchExactly);
        ASSERT_FALSE(rows.isEmpty()) << name << " has no row " << value.toStdString();
        list->setCurrentItem(rows.front());
    } else {
        // Returns from SetField, so the remaining fields of the answer are still set.
        FAIL() << name << " is not a control this test can fill";
    }
}

// Fills the fields, then presses the button. When the dialog is modal, pressing a closing button
// normally ends its event loop and hands control back to the command.
void Answer(FormDialog& dialog, const DialogAnswer& answer) {
    for (const auto& [name, value] : answer.fields) SetField(dialog, name, value);
    auto* button = qobject_cast<QPushButton*>(dialog.Control(answer.click));
    ASSERT_TRUE(button) << answer.click;
    ASSERT_TRUE(button->isEnabled()) << answer.click;
    button->click();
}

// Whether the lines follow one another in the text.
bool HasRun(const QString& text, const std::vector<QString>& run) {
    // Split on '\n' only. Each piece is compared whole against the expected lines.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The last start tried is where the run still fits. With 10 lines and a run of 3, starts 0
    // through 7 are tried. An empty run matches at start 0, so it is true for any text.
    for (qsizetype start = 0; start + static_cast<qsizetype>(run.size()) <= lines.size(); ++start) {
        bool all = true;
        // Stops comparing at the first line that differs.
        for (std::size_t i = 0; all && i < run.size(); ++i) all = lines[start + static_cast<qsizetype>(i)] == run[i];
        if (all) return true;
    }
    return false;
}

class GenerateInTheEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A copy, so that nothing the add-in saves reaches the example's own file.
        const std::filesystem::path settingsFile = m_root / "Invoicing-settings.ini";
        // With the default options, copy_file throws if the destination exists, so m_root must not
        // already hold a file by this name.
        std::filesystem::copy_file(std::filesystem::path(VANTIX_EXAMPLES) / "Invoicing-settings.ini", settingsFile);
        auto example = std::make_shared<settings::Settings>();
        // Read fills the shared Settings object. A failed read stops SetUp, and the test body does
        // not run.
        ASSERT_TRUE(settings::SettingsReader(settingsFile.string(), {}).Read(*example));
        // Installed before any command runs, so headers, the error handler and templates come from
        // the example. That is where expected lines such as "Author  : Invoicing Team" come from.
        m_session->AddIn()->InstallSettings(example);
    }

    // A dynamic_cast to a reference throws std::bad_cast if the forms platform is not a
    // QtFormHost.
    QtFormHost& Host() { return dynamic_cast<QtFormHost&>(*m_session->Platform().forms); }

    CodeWindow& OpenAt(const char* component, int line, int column) {
        EXPECT_TRUE(m_window->OpenCodeWindow(component));
        CodeWindow* window = m_window->ActiveCodeWindow();
        // Converts from counting from 1 to QScintilla's counting from 0.
        window->Editor().setCursorPosition(line - 1, column - 1);
        return *window;
    }

    // Starts at Tools > Vantix and steps into the submenu of the current entry for each caption. A
    // step that is missing makes the result null from then on, and an empty path returns the
    // Vantix entry itself.
    QAction* MenuEntry(const std::vector<QString>& path) {
        QMenu* menu = MenuBarMenu(QStringLiteral("Tools"));
        QAction* entry = menu ? Entry(*menu, QStringLiteral("Vantix")) : nullptr;
        for (const QString& caption : path) {
            menu = entry ? entry->menu() : nullptr;
            entry = menu ? Entry(*menu, caption) : nullptr;
        }
        return entry;
    }

    // Runs the menu entry, answering each modal dialog it opens in turn from the answers (the
    // modeless ones stay open and are answered after).
    void Run(const std::vector<QString>& path, std::deque<DialogAnswer>& answers) {
        QAction* entry = MenuEntry(path);
        ASSERT_TRUE(entry) << path.back().toStdString();
        // trigger() does not return while a modal dialog is open, because the dialog runs its own
        // event loop. This 10 ms timer fires inside that loop and answers from there.
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
            // Leaves the queue untouched when no modal dialog is active, no answers remain, or the
            // active dialog is another form. The next tick checks again.
            if (!dialog || answers.empty() || dialog->objectName() != QLatin1String(answers.front().form)) return;
            // Copied before pop_front because popping destroys the element that front() refers to.
            const DialogAnswer answer = answers.front();
            answers.pop_front();
            Answer(*dialog, answer);
            // A dialog the answer could not close would wait for a user forever.
            if (::testing::Test::HasFailure() && dialog->isVisible()) dialog->close();
        });
        answering.start(10);
        entry->trigger();
        // Stopped as soon as the command returns. Answers still queued belong to dialogs that stay
        // open next to the editor.
        answering.stop();
    }
};

class EachGenerateCommand : public GenerateInTheEditor, public ::testing::WithParamInterface<GenerateCase> {};

TEST_P(EachGenerateCommand, WritesItsCodeIntoTheCodeWindow) {
    const GenerateCase& c = GetParam();
    CodeWindow& window = OpenAt(c.component, c.line, c.column);
    if (!c.typed.isEmpty()) {
        window.Editor().insertAt(c.typed + QLatin1Char('\n'), c.line - 1, 0);
        window.Editor().setCursorPosition(c.line - 1, c.column - 1);
    }
    // A copy, because Run pops the answers it uses.
    std::deque<DialogAnswer> answers(c.answers.begin(), c.answers.end());
    Run(c.menuPath, answers);
    // The dialogs that stay open with the editor are answered once the command returned.
    while (!answers.empty()) {
        // Looked up by form name. The same form can appear twice in a row, as with Add and then
        // Close on FormAddProcedure.
        FormDialog* dialog = Host().OpenDialog(answers.front().form);
        ASSERT_TRUE(dialog && dialog->isVisible()) << answers.front().form << " is not open";
        Answer(*dialog, answers.front());
        answers.pop_front();
    }
    const QString text = window.Editor().text();
    EXPECT_TRUE(HasRun(text, c.expected)) << c.name << ":\n" << text.toStdString();
    auto& ui = static_cast<platform::HeadlessUserInterface&>(*m_session->Platform().ui);
    // gtest streams the message only when the check fails, so front() is called only when at least
    // one message box was shown.
    EXPECT_TRUE(ui.MsgBoxes().empty()) << ui.MsgBoxes().front().prompt;
}

// The separator line the example's headers are expected to start and end with.
const QString kRule =
    QStringLiteral("'---------------------------------------------------------------------------------------");
// Evaluated once, when the static is initialised, in the yyyy-MM-dd form the expected header and
// log lines use.
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

// Each case becomes its own test, named
// FromTheToolsMenu/EachGenerateCommand.WritesItsCodeIntoTheCodeWindow/ followed by the case's
// name, for example ModuleHeader.
INSTANTIATE_TEST_SUITE_P(
    FromTheToolsMenu, EachGenerateCommand,
    ::testing::Values(
        GenerateCase{
            "ModuleHeader",
            "ModFormat",
            8,
            1,
            {},
            {QStringLiteral("Add Module Header")},
            {},
            {kRule, QStringLiteral("' Module ModFormat of Invoicing"), QStringLiteral("' Author  : Invoicing Team")}},
        GenerateCase{"ProcedureHeader",
                     "ModFormat",
                     23,
                     5,
                     {},
                     {QStringLiteral("Add Procedure Header")},
                     {},
                     {kRule, QStringLiteral("' Function FormatAmount returning String"),
                      QStringLiteral("' Author  : Invoicing Team, ") + kToday, kRule,
                      QStringLiteral("Public Function FormatAmount(ByVal curAmount As Currency) As String")}},
        GenerateCase{"ErrorHandler",
                     "ModFormat",
                     23,
                     5,
                     {},
                     {QStringLiteral("Add Error Handler")},
                     {},
                     {QStringLiteral("Public Function FormatAmount(ByVal curAmount As Currency) As String"),
                      QStringLiteral("    On Error GoTo ErrorHandler"),
                      QStringLiteral("    FormatAmount = Format$(curAmount, mc_sAmountFormat)"),
                      QStringLiteral("    Exit Function"), QString(), QStringLiteral("ErrorHandler:")}},
        GenerateCase{
            "HeaderAndErrorHandler",
            "ModFormat",
            28,
            5,
            {},
            {QStringLiteral("Add Both")},
            {},
            {QStringLiteral("' Function FormatLine returning String"),
             QStringLiteral("' Author  : Invoicing Team, ") + kToday, kRule,
             QStringLiteral("Public Function FormatLine(ByVal sDescription As String, _"),
             QStringLiteral("                           ByVal curAmount As Currency) As String"),
             QStringLiteral("    Dim sAmount As String"), QString(), QStringLiteral("    On Error GoTo ErrorHandler"),
             QStringLiteral("    sAmount = FormatAmount(curAmount)")}},
        // A property of a class of the project, chosen from the list its Fill button fills; its
        // member goes beside the others and is released in Class_Terminate.
        GenerateCase{"AddProcedure",
                     "Invoice",
                     15,
                     1,
                     {},
                     {QStringLiteral("Add Procedure...")},
                     {{"FormAddProcedure",
                       {{"Name", QStringLiteral("FirstLine")},
                        {"Class", QStringLiteral("true")},
                        {"CommandFillClass", {}},
                        {"ComboClass", QStringLiteral("InvoiceLine")}},
                       "Add"},
                      {"FormAddProcedure", {}, "Close"}},
                     {QStringLiteral("Private Sub Class_Terminate()"), QStringLiteral("    Set m_objLines = Nothing"),
                      QStringLiteral("\tSet m_objFirstLine = Nothing"), QStringLiteral("End Sub")}},
        GenerateCase{
            "CodeTemplateWithItsValues",
            "ModFormat",
            23,
            5,
            QStringLiteral("    "),
            {QStringLiteral("Add Code Template...")},
            {{"FormCodeTemplateSelection", {{"Code Template", QStringLiteral("Check an argument")}}, "OK"},
             {"FormCodeTemplateValues",
              {{"Condition", QStringLiteral("curAmount < 0")}, {"Message", QStringLiteral("No credit")}},
              "OK"}},
            {QStringLiteral("    If curAmount < 0 Then"),
             QStringLiteral("        Err.Raise vbObjectError + 513, \"ModFormat.FormatAmount\", \"No credit\""),
             QStringLiteral("    End If")}},
        GenerateCase{"CodeTemplateOfPredefinedVariables",
                     "ModFormat",
                     23,
                     5,
                     {},
                     {QStringLiteral("Add Code Template...")},
                     {{"FormCodeTemplateSelection", {{"Code Template", QStringLiteral("Log a step")}}, "OK"}},
                     {QStringLiteral("    Debug.Print \"ModFormat.FormatAmount (Invoicing Team, ") + kToday +
                      QStringLiteral("): \"FormatAmount = Format$(curAmount, mc_sAmountFormat)")}},
        GenerateCase{
            "MsgBoxAssistant",
            "ModFormat",
            23,
            5,
            QStringLiteral("    "),
            {QStringLiteral("Other Utilities"), QStringLiteral("MsgBox Assistant")},
            {{"FormMsgBox",
              {{"Text", QStringLiteral("Amount formatted")}, {"vbInformation", QStringLiteral("true")}},
              "Insert"},
             {"FormMsgBox", {}, "Close"}},
            {QStringLiteral("    Call MsgBox(\"Amount formatted\", vbInformation, Application.Name)"),
             QStringLiteral("    "), QStringLiteral("    FormatAmount = Format$(curAmount, mc_sAmountFormat)")}},
        GenerateCase{"SelectCaseAssistant",
                     "Invoice",
                     75,
                     5,
                     QStringLiteral("    Select Case m_eStatus ' what is left to do"),
                     {QStringLiteral("Select Case Assistant...")},
                     {{"FormSelectCaseAssistant", {{"isPaid", QStringLiteral("false")}}, "OK"}},
                     {QStringLiteral("    Select Case m_eStatus ' what is left to do"), QString(),
                      QStringLiteral("        Case isDraft"), QString(), QStringLiteral("        Case isSent"),
                      QString(), QStringLiteral("        Case Else"), QString(), QStringLiteral("    End Select")}},
        GenerateCase{"ConvertPublicVariable",
                     "Invoice",
                     15,
                     1,
                     QStringLiteral("Public Count As Long ' lines printed"),
                     {QStringLiteral("Other Utilities"), QStringLiteral("Convert Public Variable To Property...")},
                     {{"FormAddProcedure", {}, "Add"}, {"FormAddProcedure", {}, "Close"}},
                     {QStringLiteral("Private m_lCount As Long ' lines printed")}}),
    [](const ::testing::TestParamInfo<GenerateCase>& info) { return std::string(info.param.name); });

// Add Procedure in an editor window of 1200 by 800: only the chosen data type's list shows, with
// its Fill button beside it, and every field is in view without scrolling.
TEST_F(GenerateInTheEditor, AddProcedureShowsTheChosenTypeListBesideItsFillButtonAndFitsTheWindow) {
    // A fixed size gives the fit checks at the end a definite window to measure against.
    m_window->resize(1200, 800);
    m_window->show();
    OpenAt("Invoice", 15, 1);
    std::deque<DialogAnswer> none;
    // No answers are given. Add Procedure stays open next to the editor, so trigger returns while
    // the dialog is still showing.
    Run({QStringLiteral("Add Procedure...")}, none);
    FormDialog* dialog = Host().OpenDialog("FormAddProcedure");
    ASSERT_TRUE(dialog);
    // Lets pending layout and show or hide events run before visibility is checked.
    QApplication::processEvents();
    // Both a missing control and a hidden one count as not shown. isVisible is also false when any
    // ancestor is hidden.
    auto shown = [dialog](const char* name) {
        QWidget* widget = dialog->Control(name);
        return widget && widget->isVisible();
    };
    EXPECT_TRUE(shown("ComboVB"));
    for (const char* hidden : {"ComboClass", "ComboEnum", "ComboCollection", "ComboControl", "CommandFillClass"})
        EXPECT_FALSE(shown(hidden)) << hidden;

    // Ticking Class swaps the visible list from ComboVB to ComboClass and shows ComboClass's Fill
    // button.
    SetField(*dialog, "Class", QStringLiteral("true"));
    QApplication::processEvents();
    EXPECT_FALSE(shown("ComboVB"));
    EXPECT_TRUE(shown("ComboClass"));
    ASSERT_TRUE(shown("CommandFillClass"));
    EXPECT_FALSE(shown("CommandFillEnum"));
    // Beside its list, not among the dialog's own buttons.
    EXPECT_EQ(dialog->Control("CommandFillClass")->parentWidget(), dialog->Control("ComboClass")->parentWidget());
    const QRect list = dialog->Control("ComboClass")->geometry();
    const QRect fill = dialog->Control("CommandFillClass")->geometry();
    // QRect::right() is left + width - 1, so the check holds when the button starts at or past the
    // list's last pixel column.
    EXPECT_GE(fill.left(), list.right());
    // The button's top is above the list's bottom, so the two share a row rather than the button
    // sitting below.
    EXPECT_LT(fill.top(), list.bottom());

    // A Sub has no type: the list and its button stay in place, disabled.
    SetField(*dialog, "Sub", QStringLiteral("true"));
    EXPECT_TRUE(shown("ComboClass"));
    EXPECT_FALSE(dialog->Control("ComboClass")->isEnabled());
    EXPECT_FALSE(dialog->Control("CommandFillClass")->isEnabled());

    // frameGeometry includes the title bar and frame, so the whole dialog must fit within the
    // window's height.
    EXPECT_LE(dialog->frameGeometry().height(), m_window->height());
    auto* fields = dialog->findChild<QScrollArea*>(QStringLiteral("fields"));
    ASSERT_TRUE(fields);
    // A scroll bar maximum of 0 means there is no range to scroll, so every field is in view.
    EXPECT_EQ(fields->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(fields->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace vantix::app::testing
