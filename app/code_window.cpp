/*
 * Keeps a QScintilla editor and a memory code module's pane in step in both directions. Model to
 * view: SyncFromModel compares the module's revision with the last one seen and, when they differ,
 * has ApplyModelText rewrite only the block of lines that differs. It then redraws the procedures,
 * bookmarks and selection, with m_syncing set so that those edits are not sent back. View to
 * model: each insertion or deletion becomes InsertLines, ReplaceLine or DeleteLines on the module,
 * and each cursor move sets the pane's selection. UTF-8 byte positions are converted to 1-based
 * lines and character columns and back.
 */
#include "app/code_window.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/basic_lexer.h"
#include "app/procedure_box.h"
#include "app/text_bridge.h"
#include "code/procedure_walk.h"
#include "host/host_error.h"
#include "platform/text_case.h"

namespace vantix::app {
namespace {

// Marker numbers; the bookmark margin's mask shows only the bookmark marker, while separators
// appear as underlines on the text.
constexpr int kBookmarkMarker = 1;
constexpr int kSeparatorMarker = 2;
constexpr int kBookmarkMargin = 1;

// Sets a flag for a scope, so that the text the model gives the view is not handed back to it.
class SyncGuard {
public:
    // The previous value is restored rather than cleared, so a guard inside another guard's scope
    // leaves the flag set when it ends.
    explicit SyncGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~SyncGuard() { m_flag = m_previous; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

// Joins lines [first, last) with breakText between them and none after the last; gives an empty
// string when first equals last.
std::string JoinLines(const host::memory::LineStore& lines, std::size_t first, std::size_t last,
                      const char* breakText) {
    std::string text;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) text += breakText;
        text += lines[i];
    }
    return text;
}

}  // namespace

CodeWindow::CodeWindow(std::shared_ptr<host::memory::MemoryCodeModule> module, QString declarationsCaption,
                       int tabWidth, QWidget* parent)
    : QWidget(parent),
      m_module(std::move(module)),
      m_pane(m_module->CodePane()),
      m_declarationsCaption(std::move(declarationsCaption)),
      m_objects(new QComboBox(this)),
      m_procedures(new ProcedureBox(this)),
      m_editor(new QsciScintilla(this)),
      m_lexer(new BasicLexer(this)) {
    m_objects->setObjectName(QStringLiteral("objectBox"));
    m_procedures->setObjectName(QStringLiteral("procedureBox"));
    m_editor->setObjectName(QStringLiteral("codeEditor"));
    FillObjects();
    m_objects->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_objects->setMinimumContentsLength(24);

    auto* boxes = new QHBoxLayout;
    boxes->setContentsMargins(2, 2, 2, 2);
    boxes->addWidget(m_objects, 1);
    boxes->addWidget(m_procedures, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(boxes);
    layout->addWidget(m_editor, 1);

    m_editor->setUtf8(true);
    m_editor->setEolMode(QsciScintilla::EolUnix);
    m_editor->setLexer(m_lexer);
    m_editor->setTabWidth(tabWidth);
    m_editor->setIndentationsUseTabs(false);
    m_editor->setAutoIndent(true);
    // Margin 0 is given no width, so no line numbers are shown.
    m_editor->setMarginWidth(0, 0);
    m_editor->setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    m_editor->setMarginWidth(kBookmarkMargin, 16);
    m_editor->setMarginMarkerMask(kBookmarkMargin, 1 << kBookmarkMarker);
    m_editor->markerDefine(QsciScintilla::Bookmark, kBookmarkMarker);
    m_editor->setMarkerBackgroundColor(QColor(0, 160, 255), kBookmarkMarker);
    // A line under the last line before each procedure, as the editor separates procedures.
    m_editor->markerDefine(QsciScintilla::Underline, kSeparatorMarker);
    m_editor->setMarkerBackgroundColor(QColor(160, 160, 160), kSeparatorMarker);
    // The scroll width starts at 1 and grows with the longest line drawn, instead of a fixed
    // width.
    m_editor->setScrollWidth(1);
    m_editor->setScrollWidthTracking(true);
    // Right-clicks are handed out as contextMenuRequested in screen coordinates rather than as the
    // editor's own menu.
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    m_editor->installEventFilter(this);

    connect(m_editor, &QsciScintilla::SCN_MODIFIED, this,
            [this](int position, int modificationType, const char*, int, int linesAdded, int, int, int, int, int) {
                OnModified(position, modificationType, linesAdded);
            });
    connect(m_editor, &QsciScintilla::cursorPositionChanged, this, [this](int, int) { OnCursorMoved(); });
    connect(m_editor, &QsciScintilla::selectionChanged, this, [this] { OnCursorMoved(); });
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit contextMenuRequested(m_editor->mapToGlobal(at)); });
    connect(m_procedures, &ProcedureBox::lineChosen, this, &CodeWindow::JumpTo);
    connect(m_objects, &QComboBox::activated, this, &CodeWindow::ObjectChosen);

    // One behind the model's revision, so the SyncFromModel below sees a change and loads the text
    // into the empty editor.
    m_revision = m_module->Revision() - 1;
    SyncFromModel();
    // The initial load is dropped from the undo history, so Undo cannot empty the window.
    m_editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
}

bool CodeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::FocusIn) emit activated();
    return QWidget::eventFilter(watched, event);
}

// Reads the line's bytes without its break and converts them from UTF-8 to the model's text with
// FromUtf8Lossy.
std::string CodeWindow::LineText(int line) const {
    const long start = m_editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long end = m_editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
    QByteArray utf8(static_cast<int>(end - start) + 1, '\0');
    m_editor->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, start, end, utf8.data());
    utf8.chop(1);
    return platform::FromUtf8Lossy(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

bool CodeWindow::LineHolds(int line, std::string_view modelText) const {
    const long start = m_editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long end = m_editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
    // The text as one block: the editor closes its gap once, and then each line is read without a copy.
    const auto* text = reinterpret_cast<const char*>(m_editor->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    const std::string_view view(text + start, static_cast<std::size_t>(end - start));
    auto ascii = [](std::string_view bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    };
    // ASCII reads the same in both encodings; anything else is compared as the model would take it.
    if (ascii(view) && ascii(modelText)) return view == modelText;
    return platform::FromUtf8Lossy(view) == modelText;
}

// Columns count characters, not bytes: for a line starting at position 10 that begins with "é",
// position 12 gives column 2.
void CodeWindow::LineColumnOf(long position, long& line, long& column) const {
    const long index = m_editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position);
    const long start = m_editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, index);
    line = index + 1;
    column = m_editor->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, start, position) + 1;
}

// A line outside the document is clamped to its first or last line. A column past the line's
// characters gives the line's end, and a column of 1 or less gives its start. Column 9 on a
// five-character line lands at the line end.
long CodeWindow::PositionOf(long line, long column) const {
    const long lastLine = m_editor->SendScintilla(QsciScintilla::SCI_GETLINECOUNT) - 1;
    const long index = std::clamp(line - 1, 0L, lastLine);
    const long start = m_editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, index);
    const long end = m_editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, index);
    const long characters = m_editor->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, start, end);
    if (column - 1 >= characters) return end;
    return m_editor->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, start, std::max(0L, column - 1));
}

void CodeWindow::SyncFromModel() {
    const SyncGuard guard(m_syncing);
    // While a command runs, several syncs share one open undo action; the first sync made when no
    // command is running closes it.
    if (m_module->Revision() != m_revision) {
        if (!m_undoStepOpen) {
            m_editor->SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
            m_undoStepOpen = true;
        }
        // The text goes first because the separator markers are placed by line number on the new
        // text; the revision is recorded last.
        ApplyModelText();
        ShowProcedures(true);
        m_revision = m_module->Revision();
    }
    if (m_undoStepOpen && !(m_commandRunning && m_commandRunning())) {
        m_editor->SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
        m_undoStepOpen = false;
    }
    // Bookmarks and selection are reapplied even when the text is unchanged, since the model may
    // change them alone.
    ShowBookmarks();
    ApplyModelSelection();
}

// Replaces only the lines that differ, so that the view keeps its place and its undo history
// records the change as one step.
void CodeWindow::ApplyModelText() {
    const host::memory::LineStore& model = m_module->AllLines();
    // The view always has a line; an empty module shows as one empty line.
    const std::size_t modelCount = std::max<std::size_t>(model.size(), 1);
    auto modelLine = [&](std::size_t i) { return model.empty() ? std::string_view() : model[i]; };
    const std::size_t viewCount = static_cast<std::size_t>(m_editor->lines());
    const std::size_t common = std::min(modelCount, viewCount);
    std::size_t prefix = 0;
    while (prefix < common && LineHolds(static_cast<int>(prefix), modelLine(prefix))) ++prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix &&
           LineHolds(static_cast<int>(viewCount - 1 - suffix), modelLine(modelCount - 1 - suffix)))
        ++suffix;
    const std::size_t viewEnd = viewCount - suffix, modelEnd = modelCount - suffix;
    // Nothing differs, so the editor is left untouched and keeps its undo history.
    if (prefix == viewEnd && prefix == modelEnd) return;
    auto lineStart = [&](std::size_t line) {
        return m_editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    };
    auto lineEnd = [&](std::size_t line) {
        return m_editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    };
    std::string text = model.empty() ? std::string() : JoinLines(model, prefix, modelEnd, "\n");
    long from = 0, to = 0;
    // Inserting before an existing line adds the text and a break at that line's start. Past the
    // last line it adds a break and then the text at the last line's end. For view A and model A
    // B, "\nB" goes after A.
    if (prefix == viewEnd) {  // only lines to insert
        if (prefix < viewCount) {
            from = to = lineStart(prefix);
            text += "\n";
        } else {
            from = to = lineEnd(viewCount - 1);
            text.insert(0, "\n");
        }
    } else if (prefix == modelEnd) {  // only lines to delete
        // Deleting from prefix to viewEnd's start takes the lines with their breaks. When nothing
        // follows, deletion starts at the end of the line before, removing the leading break
        // instead. prefix is at least 1 there, because suffix is 0 and modelCount is at least 1.
        if (viewEnd < viewCount) {
            from = lineStart(prefix);
            to = lineStart(viewEnd);
        } else {
            from = lineEnd(prefix - 1);
            to = lineEnd(viewCount - 1);
        }
    } else {
        // Replaces from the first differing line's start to the last one's end, keeping the breaks
        // around the block.
        from = lineStart(prefix);
        to = lineEnd(viewEnd - 1);
    }
    const std::string utf8 = platform::ToUtf8(text);
    m_editor->SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, from, to);
    m_editor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
}

// The pane's start becomes the anchor and its end the caret, so a selection set from the model
// always runs forwards.
void CodeWindow::ApplyModelSelection() {
    long startLine = 1, startColumn = 1, endLine = 1, endColumn = 1;
    m_pane->GetSelection(startLine, startColumn, endLine, endColumn);
    const long anchor = PositionOf(startLine, startColumn);
    const long caret = PositionOf(endLine, endColumn);
    const long currentAnchor = m_editor->SendScintilla(QsciScintilla::SCI_GETANCHOR);
    const long currentCaret = m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    // The same selection made backwards stays as the user made it.
    if (std::min(currentAnchor, currentCaret) == anchor && std::max(currentAnchor, currentCaret) == caret) return;
    m_editor->SendScintilla(QsciScintilla::SCI_SETSEL, anchor, caret);
    Follow(endLine);
}

// A HostError from ProcSpanOfLine counts as outside any procedure; the drop-downs then show no
// procedure and "(General)".
void CodeWindow::Follow(long line) {
    host::ProcedureSpan span;
    bool inProcedure = false;
    try {
        inProcedure = m_module->ProcSpanOfLine(line, span);
    } catch (const host::HostError&) {
        inProcedure = false;
    }
    m_procedures->Follow(inProcedure ? &span : nullptr);
    FollowObject(inProcedure ? span.name : std::string());
}

// "(General)" stays first and the rest are sorted ignoring case; a component that is neither a
// form nor a class adds nothing.
void CodeWindow::FillObjects() {
    m_objects->clear();
    m_objects->addItem(QStringLiteral("(General)"));
    QStringList objects;
    auto component = std::dynamic_pointer_cast<host::memory::MemoryComponent>(m_module->Parent());
    if (component && component->Type() == host::vbext_ct_MSForm) {
        objects << QStringLiteral("UserForm");
        for (const host::memory::ControlInfo& control : component->DesignerControls()) objects << ToQt(control.name);
    } else if (component && component->Type() == host::vbext_ct_ClassModule) {
        objects << QStringLiteral("Class");
    }
    objects.sort(Qt::CaseInsensitive);
    m_objects->addItems(objects);
}

void CodeWindow::FollowObject(const std::string& procedure) {
    const QString name = ToQt(procedure);
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    // Takes the text before the last underscore, so "UserForm_Click" looks for "UserForm". A name
    // with no underscore, or one only at its start, gives -1. An index of 0 also falls back to
    // "(General)".
    const int index = underscore > 0 ? m_objects->findText(name.left(underscore), Qt::MatchFixedString) : -1;
    m_objects->setCurrentIndex(index > 0 ? index : 0);
}

void CodeWindow::ObjectChosen(int index) {
    // Index 0 is "(General)", which has no procedures to go to.
    if (index <= 0) return;
    const std::string prefix = FromQt(m_objects->itemText(index)) + "_";
    for (const host::ProcedureSpan& span : m_spans)
        if (platform::bStartsWithIgnoreCase1252(span.name, prefix)) {
            JumpTo(span.bodyLine);
            return;
        }
}

void CodeWindow::ShowProcedures(bool force) {
    std::vector<host::ProcedureSpan> spans = code::WalkProcedures(*m_module);
    auto same = [](const host::ProcedureSpan& a, const host::ProcedureSpan& b) {
        return a.name == b.name && a.kind == b.kind && a.startLine == b.startLine && a.bodyLine == b.bodyLine &&
               a.countLines == b.countLines;
    };
    if (!force && std::equal(spans.begin(), spans.end(), m_spans.begin(), m_spans.end(), same)) return;
    m_editor->markerDeleteAll(kSeparatorMarker);
    for (const host::ProcedureSpan& span : spans) {
        if (span.startLine > 1) m_editor->markerAdd(static_cast<int>(span.startLine - 2), kSeparatorMarker);
    }
    m_procedures->Fill(spans, m_declarationsCaption);
    m_spans = std::move(spans);
}

void CodeWindow::ShowBookmarks() {
    m_editor->markerDeleteAll(kBookmarkMarker);
    // The model's bookmarks are 1-based; markers are 0-based.
    for (long line : m_module->Bookmarks()) m_editor->markerAdd(static_cast<int>(line - 1), kBookmarkMarker);
}

void CodeWindow::OnModified(int position, int modificationType, int linesAdded) {
    const bool inserted = (modificationType & QsciScintilla::SC_MOD_INSERTTEXT) != 0;
    const bool deleted = (modificationType & QsciScintilla::SC_MOD_DELETETEXT) != 0;
    // Changes other than insertions and deletions, and the edits SyncFromModel makes itself, are
    // not sent to the model.
    if (m_syncing || (!inserted && !deleted)) return;
    const int line = static_cast<int>(m_editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position));
    host::CodeModule& module = *m_module;
    try {
        // An empty module takes the whole view text, lines joined with "\r\n", in one InsertLines
        // call.
        if (module.CountOfLines() == 0) {
            std::string text = LineText(0);
            for (int next = 1; next < m_editor->lines(); ++next) text += "\r\n" + LineText(next);
            module.InsertLines(1, text);
        } else if (inserted) {
            // The view's lines line..line+linesAdded stand where the model's line was.
            std::string text = LineText(line);
            for (int added = 1; added <= linesAdded; ++added) text += "\r\n" + LineText(line + added);
            module.ReplaceLine(line + 1, text);
        } else {
            if (linesAdded < 0) module.DeleteLines(line + 2, -linesAdded);
            module.ReplaceLine(line + 1, LineText(line));
        }
        // The revision after the edit is recorded so that the next sync does not write the same
        // text back into the view.
        m_revision = m_module->Revision();
        ShowProcedures(false);
    } catch (const host::HostError&) {
        // The model refused the edit: the view shows the model's text again.
        m_revision = m_module->Revision() - 1;
    }
}

void CodeWindow::OnCursorMoved() {
    if (m_syncing) return;
    // A model change, including a refused edit, is shown first; that sync moves the cursor itself.
    if (m_revision != m_module->Revision()) {
        SyncFromModel();
        return;
    }
    const long anchor = m_editor->SendScintilla(QsciScintilla::SCI_GETANCHOR);
    const long caret = m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    // The pane always gets the earlier position as its start; the procedure box follows the
    // caret's line.
    LineColumnOf(std::min(anchor, caret), startLine, startColumn);
    LineColumnOf(std::max(anchor, caret), endLine, endColumn);
    m_pane->SetSelection(startLine, startColumn, endLine, endColumn);
    LineColumnOf(caret, endLine, endColumn);
    Follow(endLine);
}

void CodeWindow::JumpTo(long line) {
    m_pane->SetSelection(line, 1, line, 1);
    m_pane->SetTopLine(line);
    {
        // The guard keeps the cursor signals raised here from writing the selection back to the
        // pane a second time.
        const SyncGuard guard(m_syncing);
        ApplyModelSelection();
        m_editor->setFirstVisibleLine(static_cast<int>(line - 1));
    }
    m_editor->setFocus();
}

}  // namespace vantix::app
