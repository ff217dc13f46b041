#pragma once
// A code window: the object and procedure drop-downs above the module's text. It renders one code
// pane of the model and forwards the user's typing and cursor to it: edits become the module's
// InsertLines, ReplaceLine and DeleteLines; the cursor and selection are the pane's selection
// (1-based lines and columns as the editor counts them, one column per character).

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "host/memory/memory_vbe.h"

class QComboBox;
class QsciScintilla;

namespace vantix::app {

class ProcedureBox;
class BasicLexer;

class CodeWindow : public QWidget {
    Q_OBJECT
public:
    CodeWindow(std::shared_ptr<host::memory::MemoryCodeModule> module, QString declarationsCaption, int tabWidth,
               QWidget* parent = nullptr);

    const std::shared_ptr<host::CodePane>& Pane() const { return m_pane; }
    const std::shared_ptr<host::memory::MemoryCodeModule>& Module() const { return m_module; }
    QsciScintilla& Editor() { return *m_editor; }
    ProcedureBox& Procedures() { return *m_procedures; }
    QComboBox& Objects() { return *m_objects; }

    // Brings the text, bookmarks and cursor in line with the model after something changed it.
    void SyncFromModel();
    // While this says a command is running, the text the model gives the view joins one undo step
    // that the first sync after the command closes: one Undo takes back the whole command, however
    // often the window was brought in line while it ran.
    void SetCommandRunning(std::function<bool()> running) { m_commandRunning = std::move(running); }

signals:
    void activated();
    void contextMenuRequested(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyModelText();
    void ApplyModelSelection();
    void ShowBookmarks();
    // The procedure drop-down and the separator lines between procedures.
    // Lists the procedures and draws their separators; after the user's own edit (force false)
    // only when the procedures changed, since typing inside a line leaves them as they were.
    void ShowProcedures(bool force);
    void OnModified(int position, int modificationType, int linesAdded);
    void OnCursorMoved();
    void JumpTo(long line);
    // "(General)" and the module's objects: the form and its controls, or the class.
    void FillObjects();
    // Shows the object whose event procedure this is, else "(General)".
    void FollowObject(const std::string& procedure);
    // Goes to the first procedure of the object chosen.
    void ObjectChosen(int index);
    void Follow(long line);
    // Line and column (both 1-based) of a position of the text.
    void LineColumnOf(long position, long& line, long& column) const;
    long PositionOf(long line, long column) const;
    std::string LineText(int line) const;
    // Whether the view's line holds the model's text, read in place.
    bool LineHolds(int line, std::string_view modelText) const;

    std::shared_ptr<host::memory::MemoryCodeModule> m_module;
    std::shared_ptr<host::CodePane> m_pane;
    QString m_declarationsCaption;
    QComboBox* m_objects;
    ProcedureBox* m_procedures;
    QsciScintilla* m_editor;
    BasicLexer* m_lexer;
    std::uint64_t m_revision = 0;
    // The procedures as the boxes and separators show them, in module order.
    std::vector<host::ProcedureSpan> m_spans;
    bool m_syncing = false;
    std::function<bool()> m_commandRunning;
    bool m_undoStepOpen = false;
};

}  // namespace vantix::app
