// The add-in's Find command in the editor: its dialog is drawn from the dialog's model, starts
// with the word at the cursor, follows the model's rules as the user clicks, and Find Next runs
// the search.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/code_window.h"
#include "app/forms/qt_form_host.h"
#include "app/results/results_view.h"
#include "app/text_bridge.h"
#include "editor_fixture.h"
#include "operations/find/find_operation.h"
#include "shell/operations/operation_commands.h"

namespace vantix::app::testing {
namespace {

using FindDialogTest = EditorTest;

constexpr long kFindFromTheToolsMenu = 38;

TEST_F(FindDialogTest, OpensPrefilledWithTheWordAtTheCursorAndFindNextSearches) {
    ASSERT_TRUE(m_window->OpenCodeWindow("ModMain"));
    CodeWindow* window = m_window->ActiveCodeWindow();
    ASSERT_TRUE(window);
    QsciScintilla& editor = window->Editor();
    int line = 0;
    while (line < editor.lines() && !editor.text(line).contains(QStringLiteral("udtTotals ="))) ++line;
    ASSERT_LT(line, editor.lines());
    editor.setCursorPosition(line, editor.text(line).indexOf(QStringLiteral("udtTotals")) + 3);

    QMenu* tools = MenuBarMenu(QStringLiteral("Tools"));
    ASSERT_TRUE(tools);
    QAction* popup = Entry(*tools, QStringLiteral("Vantix"));
    ASSERT_TRUE(popup && popup->menu());
    QAction* find = Entry(*popup->menu(), QStringLiteral("Find..."));
    ASSERT_TRUE(find);
    find->trigger();

    auto* host = dynamic_cast<QtFormHost*>(m_session->Platform().forms.get());
    ASSERT_TRUE(host);
    FormDialog* dialog = host->OpenDialog("FormFind");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    auto* text = qobject_cast<QComboBox*>(dialog->Control("Find"));
    auto* findNext = qobject_cast<QPushButton*>(dialog->Control("Find Next"));
    auto* module = qobject_cast<QRadioButton*>(dialog->Control("Module"));
    auto* group = qobject_cast<QRadioButton*>(dialog->Control("Project Group"));
    ASSERT_TRUE(text && findNext && module && group);
    EXPECT_EQ(text->currentText(), QStringLiteral("udtTotals"));
    EXPECT_TRUE(findNext->isEnabled());
    EXPECT_TRUE(findNext->isDefault());

    // The model's rules: Find Next needs a text; one scope option at a time.
    text->setEditText(QString());
    EXPECT_FALSE(findNext->isEnabled());
    text->setEditText(QStringLiteral("udtTotals"));
    EXPECT_TRUE(findNext->isEnabled());
    EXPECT_TRUE(group->isChecked());
    // A click where the button's caption is (the layout may stretch the widget past it).
    module->click();
    EXPECT_TRUE(module->isChecked());
    EXPECT_FALSE(group->isChecked());

    QTest::mouseClick(findNext, Qt::LeftButton);
    EXPECT_EQ(host->OpenDialog("FormFind"), nullptr);
    auto* features = dynamic_cast<shell::AddInOperations*>(m_session->AddIn()->Services().operations.get());
    ASSERT_TRUE(features);
    auto search = std::dynamic_pointer_cast<operations::FindOperation>(
        features->objOperationOfKind(operations::OperationKind::Search));
    ASSERT_TRUE(search && search->udResults());
    // The lines of ModMain that hold the word, and nothing of the other modules.
    EXPECT_EQ(search->udResults()->ItemCount(), 5);
}

// The results window's "..." edits the replacement text in its own dialog, drawn from its model:
// OK takes the text, Cancel leaves the one before.
TEST_F(FindDialogTest, TheReplacementTextIsEditedInItsOwnDialog) {
    ASSERT_TRUE(m_window->OpenCodeWindow("ModMain"));
    m_session->AddIn()->ExecuteAction(kFindFromTheToolsMenu);
    auto* host = dynamic_cast<QtFormHost*>(m_session->Platform().forms.get());
    ASSERT_TRUE(host && host->OpenDialog("FormFind"));
    FormDialog* find = host->OpenDialog("FormFind");
    qobject_cast<QComboBox*>(find->Control("Find"))->setEditText(QStringLiteral("udtTotals"));
    qobject_cast<QPushButton*>(find->Control("Find Next"))->click();
    m_window->RefreshFromModel();

    QPushButton* more = nullptr;
    for (QDockWidget* dock : m_window->findChildren<QDockWidget*>())
        if (auto* view = qobject_cast<ResultsView*>(dock->widget()); view && dock->isVisibleTo(m_window.get()))
            more = view->findChild<QPushButton*>(QStringLiteral("replaceWithMore"));
    ASSERT_TRUE(more);
    auto* features = dynamic_cast<shell::AddInOperations*>(m_session->AddIn()->Services().operations.get());
    auto search = std::dynamic_pointer_cast<operations::FindOperation>(
        features->objOperationOfKind(operations::OperationKind::Search));
    ASSERT_TRUE(search && search->udResults());

    struct Step {
        const char* button;
        QString typed;
        std::string expected;
    };
    const Step steps[] = {
        {"OK", QStringLiteral("udtSum\nAs Long"), "udtSum\r\nAs Long"},
        {"Cancel", QStringLiteral("ignored"), "udtSum\r\nAs Long"},
    };
    for (const Step& step : steps) {
        bool answered = false;
        // The dialog is modal: it is answered once it runs.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            qobject_cast<QPlainTextEdit*>(dialog->Control("TextReplace"))->setPlainText(step.typed);
            qobject_cast<QPushButton*>(dialog->Control(step.button))->click();
            answered = true;
        });
        more->click();
        EXPECT_TRUE(answered) << step.button;
        EXPECT_EQ(search->udResults()->Controls().ComboReplaceWithText, step.expected) << step.button;
    }
}

}  // namespace
}  // namespace vantix::app::testing
