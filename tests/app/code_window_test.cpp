/*
 * Checks that the app's code window, its procedure and object boxes, and the project explorer
 * mirror the host model in both directions. Edits made in the editor must reach the module's
 * lines, and changes made through the module must reach the editor once RefreshFromModel runs.
 * Selections must convert between the editor's byte positions and the model's character columns,
 * and built-in bar controls must act on the open window. The model keeps CRLF line ends while the
 * editor holds LF, so every comparison goes through ModelText. Editor lines count from 0 and model
 * lines from 1.
 */
#include <Qsci/qsciscintilla.h>

#include <QTabWidget>

#include "app/code_window.h"
#include "app/procedure_box.h"
#include "app/project_explorer.h"
#include "app/text_bridge.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

class CodeWindowTest : public EditorTest {
protected:
    // Returns whatever window the main window reports as active after the open, so the component
    // opened last is the one tested.
    CodeWindow& Open(const std::string& component) {
        EXPECT_TRUE(m_window->OpenCodeWindow(component));
        CodeWindow* window = m_window->ActiveCodeWindow();
        EXPECT_TRUE(window);
        return *window;
    }

    // The model's text as the view holds it (LF line ends).
    static std::string ModelText(host::CodeModule& module) {
        // An empty module gives an empty string without asking Lines for zero lines. Dropping
        // every CR turns CRLF into the editor's LF.
        std::string text = module.CountOfLines() ? module.Lines(1, module.CountOfLines()) : std::string();
        std::erase(text, '\r');
        return text;
    }
};

TEST_F(CodeWindowTest, OpensThroughTheModelsCodePaneAndShowsItsText) {
    CodeWindow& window = Open("ModMain");
    EXPECT_EQ(m_session->VBE().ActiveCodePane(), window.Pane());
    EXPECT_TRUE(window.Pane()->Window()->Visible());
    EXPECT_EQ(FromQt(window.Editor().text()), ModelText(*window.Module()));
    EXPECT_EQ(m_window->CodeTabs().count(), 1);
    // Opening it again shows the same tab; closing the tab closes the model's window.
    Open("ModMain");
    EXPECT_EQ(m_window->CodeTabs().count(), 1);
    // Emitting tabCloseRequested acts as the user's click on the tab's close button.
    emit m_window->CodeTabs().tabCloseRequested(0);
    EXPECT_EQ(m_window->CodeTabs().count(), 0);
    EXPECT_FALSE(window.Pane()->Window()->Visible());
}

// After each step the module's text must equal the editor's. The steps cover typing, a multi-line
// paste, a character outside ASCII, a cross-line delete, undo, redo and a line break.
TEST_F(CodeWindowTest, TypingAndUndoGoIntoTheModulesLines) {
    CodeWindow& window = Open("ModFormat");
    auto module = window.Module();
    QsciScintilla& editor = window.Editor();
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"type on a line", [&] { editor.insertAt(QStringLiteral("' note "), 2, 0); }},
        {"paste several lines", [&] { editor.insertAt(QStringLiteral("Dim a\nDim b\n"), 5, 0); }},
        {"a character outside ASCII", [&] { editor.insertAt(QStringLiteral("\u00e9"), 1, 1); }},
        {"delete across lines",
         [&] {
             editor.setSelection(3, 2, 6, 1);
             editor.removeSelectedText();
         }},
        {"undo", [&] { editor.undo(); }},
        {"redo", [&] { editor.redo(); }},
        {"break a line",
         [&] {
             editor.setCursorPosition(8, 3);
             // SCI_NEWLINE breaks the line the way the Enter key does, unlike inserting text.
             editor.SendScintilla(QsciScintilla::SCI_NEWLINE);
         }},
    };
    for (const Step& step : steps) {
        // SCOPED_TRACE puts the step's name into any failure message.
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(ModelText(*module), FromQt(editor.text()));
    }
    EXPECT_TRUE(module->IsChanged());
    // Undoing everything gives back the lines as loaded.
    while (editor.isUndoAvailable()) editor.undo();
    m_window->RefreshFromModel();
    // The file is read as raw bytes and its CRs are removed. find is used rather than equality, so
    // the test only needs the module's text to appear within the file.
    std::ifstream file(m_folder / "ModFormat.bas", std::ios::binary);
    std::string original((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::erase(original, '\r');
    EXPECT_NE(original.find(ModelText(*module)), std::string::npos);
}

TEST_F(CodeWindowTest, TheTextFollowsChangesMadeThroughTheModel) {
    CodeWindow& window = Open("ModFormat");
    auto module = window.Module();
    // ReplaceLine, InsertLines with a CRLF pair, and DeleteLines on the last line all change the
    // model alone; the editor only shows them after the refresh.
    module->ReplaceLine(2, "' changed by a command");
    module->InsertLines(4, "Dim x\r\nDim y");
    module->DeleteLines(module->CountOfLines(), 1);
    m_window->RefreshFromModel();
    EXPECT_EQ(FromQt(window.Editor().text()), ModelText(*module));
    // A change made by a command is one step of the window's undo.
    window.Editor().undo();
    // Undo in the editor also rewrites the module, so the two texts are equal again afterwards.
    EXPECT_EQ(ModelText(*module).find("changed by a command"), std::string::npos);
    EXPECT_EQ(FromQt(window.Editor().text()), ModelText(*module));
}

TEST_F(CodeWindowTest, ChangesInAndOutOfAsciiReachTheWindow) {
    CodeWindow& window = Open("ModFormat");
    auto module = window.Module();
    // Each text replaces the one before on the same line; the window must show every one.
    const std::vector<std::string> texts = {"' \xE9t\xE9 x", "' \xE9t\xE8 x", "' ete x",
                                            "' \xE9t\xE9 x", "' ete x",       ""};
    for (const std::string& text : texts) {
        module->ReplaceLine(3, text);
        m_window->RefreshFromModel();
        EXPECT_EQ(FromQt(window.Editor().text()), ModelText(*module)) << text;
    }
}

TEST_F(CodeWindowTest, TheCursorIsThePanesSelectionBothWays) {
    CodeWindow& window = Open("ModFormat");
    auto module = window.Module();
    module->ReplaceLine(3, "' \xE9t\xE9 x");
    m_window->RefreshFromModel();
    // The user's selection is what the model reports, one column per character.
    // Backwards over the accented word, whose letters outside ASCII take two bytes each in the view.
    const long lineStart = window.Editor().SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 2);
    // The line's view bytes are quote 0, space 1, letter 2–3, t 4, letter 5–6, space 7, x 8.
    // Anchor 7 and caret 2 select the three-character word backwards, which is characters 2 to 5
    // zero-based. The model reports these as columns 3 to 6, with start before end.
    window.Editor().SendScintilla(QsciScintilla::SCI_SETSEL, lineStart + 7, lineStart + 2);
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    window.Pane()->GetSelection(startLine, startColumn, endLine, endColumn);
    EXPECT_EQ((std::vector<long>{startLine, startColumn, endLine, endColumn}), (std::vector<long>{3, 3, 3, 6}));
    // What the model sets is what the window shows.
    window.Pane()->SetSelection(3, 5, 3, 8);
    m_window->RefreshFromModel();
    EXPECT_EQ(window.Editor().selectedText(), QStringLiteral("\u00e9 x"));
}

TEST_F(CodeWindowTest, TheProcedureBoxFollowsTheCursorAndJumpsOnChoice) {
    CodeWindow& window = Open("ModFormat");
    auto module = window.Module();
    const long body = module->ProcBodyLine("FormatLine", host::vbext_pk_Proc);
    // ProcBodyLine is 1-based, so using it as an editor line puts the cursor one line below the
    // body line, still inside FormatLine.
    window.Editor().setCursorPosition(static_cast<int>(body), 0);
    EXPECT_EQ(window.Procedures().currentText(), QStringLiteral("FormatLine"));
    window.Editor().setCursorPosition(0, 0);
    EXPECT_EQ(window.Procedures().currentText(), QStringLiteral("(Declarations)"));

    const int index = window.Procedures().findText(QStringLiteral("FormatAmount"));
    // Index greater than zero: the entry exists and is not the first.
    ASSERT_GT(index, 0);
    emit window.Procedures().activated(index);
    int line = 0, column = 0;
    window.Editor().getCursorPosition(&line, &column);
    // A choice moves the cursor to the procedure's body line; the editor's 0-based line plus one
    // gives the model line.
    EXPECT_EQ(line + 1, module->ProcBodyLine("FormatAmount", host::vbext_pk_Proc));
    EXPECT_EQ(window.Procedures().currentText(), QStringLiteral("FormatAmount"));
}

// The object box lists the form and its controls; it follows the event procedure at the cursor and
// a choice goes to the object's first procedure.
TEST_F(CodeWindowTest, TheObjectBoxListsTheFormsObjectsAndFollowsTheCursor) {
    CodeWindow& window = Open("FormInvoice");
    QComboBox& objects = window.Objects();
    QStringList shown;
    for (int i = 0; i < objects.count(); ++i) shown << objects.itemText(i);
    EXPECT_EQ(shown.front(), QStringLiteral("(General)"));
    for (const char* name : {"UserForm", "CommandOK", "TextCustomer", "FrameStatus", "OptionDraft"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(name))) << name;

    auto lineOf = [&](const char* procedure) { return window.Module()->ProcBodyLine(procedure, host::vbext_pk_Proc); };
    // The cursor in CheckTaxed_Click selects CheckTaxed, the name before the underscore.
    // RefreshLines has no object's name before an underscore and falls under (General).
    window.Editor().setCursorPosition(static_cast<int>(lineOf("CheckTaxed_Click")), 4);
    EXPECT_EQ(objects.currentText(), QStringLiteral("CheckTaxed"));
    window.Editor().setCursorPosition(static_cast<int>(lineOf("RefreshLines")), 4);
    EXPECT_EQ(objects.currentText(), QStringLiteral("(General)"));

    emit objects.activated(objects.findText(QStringLiteral("CommandOK")));
    int line = 0, column = 0;
    window.Editor().getCursorPosition(&line, &column);
    EXPECT_EQ(line + 1, lineOf("CommandOK_Click"));
    EXPECT_EQ(objects.currentText(), QStringLiteral("CommandOK"));

    // A class lists itself as Class; a standard module has only the general section.
    EXPECT_TRUE(Open("Invoice").Objects().findText(QStringLiteral("Class")) > 0);
    // A standard module lists only the general entry.
    EXPECT_EQ(Open("ModMain").Objects().count(), 1);
}

// Toggle Folders lists the components by name under the project, and back in their folders; the
// selection stays on its component.
TEST_F(CodeWindowTest, ToggleFoldersListsTheComponentsWithoutTheirFolders) {
    ProjectExplorer& explorer = m_window->Explorer();
    auto childrenOf = [](QTreeWidgetItem* item) {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i) names << item->child(i)->text(0);
        return names;
    };
    ASSERT_EQ(explorer.topLevelItemCount(), 1);
    EXPECT_TRUE(childrenOf(explorer.topLevelItem(0)).contains(QStringLiteral("Modules")));
    // The selection is made in the model and then refreshed, so the explorer takes it from the
    // model.
    m_session->VBE().SetSelectedVBComponent(m_session->VBE().ActiveVBProject()->VBComponents()->Item("ModMain"));
    m_window->RefreshFromModel();

    auto* toggle = m_window->findChild<QAction*>(QStringLiteral("toggleFolders"));
    ASSERT_TRUE(toggle);
    toggle->trigger();
    const QStringList flat = childrenOf(explorer.topLevelItem(0));
    EXPECT_FALSE(flat.contains(QStringLiteral("Modules")));
    QStringList sorted = flat;
    sorted.sort(Qt::CaseInsensitive);
    // With folders off, the components must already be in case-insensitive name order.
    EXPECT_EQ(flat, sorted);
    EXPECT_TRUE(flat.contains(QStringLiteral("ModMain")));
    ASSERT_TRUE(explorer.CurrentComponent());
    EXPECT_EQ(explorer.CurrentComponent()->Name(), "ModMain");

    toggle->trigger();
    EXPECT_TRUE(childrenOf(explorer.topLevelItem(0)).contains(QStringLiteral("Modules")));
    EXPECT_EQ(explorer.CurrentComponent()->Name(), "ModMain");
}

TEST_F(CodeWindowTest, TheExplorersSelectionIsTheModelsSelectedComponent) {
    ProjectExplorer& explorer = m_window->Explorer();
    const auto found = explorer.findItems(QStringLiteral("InvoiceLine"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    explorer.setCurrentItem(found.front());
    // Setting the explorer's current item changes the model's selected component straight away,
    // without a refresh.
    EXPECT_EQ(m_session->VBE().SelectedVBComponent()->Name(), "InvoiceLine");
    EXPECT_EQ(found.front()->parent()->text(0), QStringLiteral("Class Modules"));
    // Activating the item opens that component's code window.
    emit explorer.itemActivated(found.front(), 0);
    ASSERT_TRUE(m_window->ActiveCodeWindow());
    EXPECT_EQ(m_window->ActiveCodeWindow()->Module()->Name(), "InvoiceLine");
}

}  // namespace
}  // namespace vantix::app::testing

namespace vantix::app::testing {
namespace {

// Clicks the built-in control of the bar as the user would.
void Click(MainWindow& window, host::VBE& vbe, const std::string& barName, long id) {
    auto controls = vbe.CommandBars()->Item(barName)->Controls();
    // Controls are 1-based. The first control with the id runs; no match fails the test without
    // stopping it.
    for (long i = 1; i <= controls->Count(); ++i) {
        if (controls->Item(i)->Id() == id) {
            window.RunControl(controls->Item(i));
            return;
        }
    }
    ADD_FAILURE() << "no control " << id << " in " << barName;
}

TEST_F(CodeWindowTest, BookmarksAndUndoFromTheEditorsCommandsShowInTheWindow) {
    constexpr long kToggleBookmark = 2525, kUndo = 128, kRedo = 129;
    CodeWindow& window = Open("ModFormat");
    window.Editor().setCursorPosition(4, 0);
    Click(*m_window, m_session->VBE(), "Edit", kToggleBookmark);
    EXPECT_EQ(window.Module()->Bookmarks(), std::vector<long>{5});
    EXPECT_NE(window.Editor().markersAtLine(4), 0u);
    // Bit 1 of the line above's marker mask stays clear, so the mark sits on one line only.
    EXPECT_EQ(window.Editor().markersAtLine(3) & (1u << 1), 0u);

    const std::string before = ModelText(*window.Module());
    window.Editor().insertAt(QStringLiteral("x"), 0, 0);
    // The Standard bar's Undo and Redo act on the editor, and the module follows each step.
    Click(*m_window, m_session->VBE(), "Standard", kUndo);
    EXPECT_EQ(ModelText(*window.Module()), before);
    Click(*m_window, m_session->VBE(), "Standard", kRedo);
    EXPECT_EQ(ModelText(*window.Module()), "x" + before);
}

}  // namespace
}  // namespace vantix::app::testing
