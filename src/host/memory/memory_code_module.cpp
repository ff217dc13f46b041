/*
 * Keeps one module's lines in a LineStore and applies the object model's edits to them, keeping a
 * procedure index, bookmarks and anchors in step with every change of line numbers. InsertLines,
 * AddFromString, DeleteLines and ReplaceLine each pass BeginEdit, check their arguments, log a
 * CodeEdit, change the lines through Splice or ReplaceOneLine, and call MarkChanged. Splice judges
 * from a window of whole logical lines whether the index can be shifted rather than rebuilt;
 * Index() rebuilds it lazily once it is stale. CodePaneImpl holds a 1-based selection and top line
 * and makes its code window on first use.
 */
#include <algorithm>
#include <span>

#include "host/memory/memory_objects.h"
#include "host/memory/text_search.h"

namespace vantix::host::memory {
namespace {

// CR LF, lone CR and lone LF each end a piece; an empty last piece is kept.
std::vector<std::string> SplitText(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        pieces.push_back(text.substr(start, i - start));
        // A CR followed by LF is one break: "a\r\nb\n" gives "a", "b", "", so text ending in a
        // break adds an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

// ---- code module

CodeModuleImpl::CodeModuleImpl(std::weak_ptr<ComponentImpl> component) : m_component(std::move(component)) {}

std::shared_ptr<VBComponent> CodeModuleImpl::Parent() { return m_component.lock(); }

std::shared_ptr<CodePaneImpl> CodeModuleImpl::Pane() {
    // Made on first request and then shared; the pane refers back to the module only weakly.
    if (!m_pane) m_pane = std::make_shared<CodePaneImpl>(weak_from_this());
    return m_pane;
}

std::shared_ptr<host::CodePane> CodeModuleImpl::CodePane() { return Pane(); }

std::string CodeModuleImpl::Name() {
    auto component = m_component.lock();
    return component ? component->Name() : std::string();
}

const ProcedureIndex& CodeModuleImpl::Index() {
    // Rebuilt only after a load or edit marked it stale, so queries between edits reuse it.
    if (!m_index.IsValid()) m_index.Rebuild(m_lines);
    return m_index;
}

// The inner overload marks the index stale; the assignment then installs procedures built for
// these lines.
void CodeModuleImpl::LoadLines(LineStore lines, ProcedureIndex procedures) {
    LoadLines(std::move(lines));
    m_index = std::move(procedures);
}

void CodeModuleImpl::LoadLines(LineStore lines) {
    m_lines = std::move(lines);
    ++m_revision;
    // Loaded lines are new text: bookmarks go and every anchor reads 0 (no line), while anchor
    // slots keep their numbers.
    m_index.MarkStale();
    m_bookmarks.clear();
    std::fill(m_anchors.begin(), m_anchors.end(), 0);
}

std::string CodeModuleImpl::Lines(long startLine, long count) {
    // Order matters: a negative count fails first, then a start below 1; a zero count returns ""
    // even past the end.
    if (count < 0) RaiseError(err::InvalidProcedureCall);
    if (startLine < 1) RaiseError(err::SubscriptOutOfRange);
    if (count == 0) return {};
    if (startLine > CountOfLines()) RaiseError(err::SubscriptOutOfRange);
    long lLast = count > CountOfLines() - startLine ? CountOfLines() : startLine + count - 1;
    std::string text;
    for (long l = startLine; l <= lLast; ++l) {
        if (l > startLine) text += "\r\n";
        text += m_lines[l - 1];
    }
    return text;
}

long CodeModuleImpl::CountOfDeclarationLines() { return Index().CountOfDeclarationLines(CountOfLines()); }

void CodeModuleImpl::FailNextEdits(int errorNumber, int count, int after) {
    m_failNumber = errorNumber;
    m_failCount = count;
    m_failAfter = after;
}

void CodeModuleImpl::MarkChanged() {
    m_changed = true;
    ++m_revision;
}

// Each edit passes here before changing anything: after m_failAfter edits have passed, the next
// m_failCount raise m_failNumber, and a negative count never runs out.
void CodeModuleImpl::BeginEdit() {
    if (m_failCount == 0) return;
    if (m_failAfter > 0) {
        --m_failAfter;
        return;
    }
    if (m_failCount > 0) --m_failCount;
    RaiseError(m_failNumber);
}

void CodeModuleImpl::InsertLines(long line, const std::string& text) {
    BeginEdit();
    if (line < 1 || line > CountOfLines() + 1) RaiseError(err::SubscriptOutOfRange);
    std::vector<std::string> pieces = SplitText(text);
    m_editLog.push_back(
        {CodeEdit::Kind::Insert, line, static_cast<long>(pieces.size()), static_cast<long>(pieces.size())});
    Splice(line, 0, std::move(pieces));
    MarkChanged();
}

void CodeModuleImpl::AddFromString(const std::string& text) {
    BeginEdit();
    const ProcedureIndex& index = Index();
    // With procedures, text goes right after the declarations section; otherwise at the end.
    long line = index.Procedures().empty() ? CountOfLines() + 1 : index.CountOfDeclarationLines(CountOfLines()) + 1;
    std::vector<std::string> pieces = SplitText(text);
    m_editLog.push_back(
        {CodeEdit::Kind::Insert, line, static_cast<long>(pieces.size()), static_cast<long>(pieces.size())});
    Splice(line, 0, std::move(pieces));
    MarkChanged();
}

void CodeModuleImpl::DeleteLines(long startLine, long count) {
    BeginEdit();
    if (count < 1) RaiseError(err::InvalidProcedureCall);
    // The range must lie inside the module: with 10 lines, DeleteLines(9, 3) raises
    // SubscriptOutOfRange.
    if (startLine < 1 || startLine > CountOfLines() || count > CountOfLines() - startLine + 1) {
        RaiseError(err::SubscriptOutOfRange);
    }
    m_editLog.push_back({CodeEdit::Kind::Delete, startLine, count, 0});
    Splice(startLine, count, {});
    MarkChanged();
}

void CodeModuleImpl::ReplaceLine(long line, const std::string& text) {
    BeginEdit();
    if (line < 1 || line > CountOfLines()) RaiseError(err::SubscriptOutOfRange);
    // Text without breaks stays one line and takes ReplaceOneLine; text with breaks becomes
    // several lines through Splice.
    if (text.find('\n') == std::string::npos && text.find('\r') == std::string::npos) {
        // Replacing line after line (numbering, case changes) grows one entry, not the log.
        CodeEdit* last = m_editLog.empty() ? nullptr : &m_editLog.back();
        if (last && last->kind == CodeEdit::Kind::Replace && last->added == last->count &&
            last->line + last->count == line) {
            ++last->count;
            ++last->added;
        } else {
            m_editLog.push_back({CodeEdit::Kind::Replace, line, 1, 1});
        }
        ReplaceOneLine(line, text);
    } else {
        std::vector<std::string> pieces = SplitText(text);
        m_editLog.push_back({CodeEdit::Kind::Replace, line, 1, static_cast<long>(pieces.size())});
        Splice(line, 1, std::move(pieces));
    }
    MarkChanged();
}

// The common edit, one line for one: no piece list, and the index stays valid without a window
// scan when neither text continues a statement and both are ordinary statements.
void CodeModuleImpl::ReplaceOneLine(long line, std::string_view text) {
    std::string_view old = m_lines[line - 1];
    // Both fast paths need a valid index with every procedure closed.
    const bool bIndexHolds = m_index.IsValid() && !m_index.HasUnterminatedProcedure();
    const bool bPreviousContinues = line > 1 && EndsWithContinuation(m_lines[line - 2]);
    // Numbering shifts and numbers lines; neither changes a statement, so the index stays as it is.
    if (bIndexHolds &&
        (OnlyLeadingSpacesDiffer(old, text) || (!bPreviousContinues && OnlyLineNumberDiffers(old, text)))) {
        m_lines.Set(line - 1, text);
        return;
    }
    // A continuation above, in or after the line can join it to its neighbours, so Splice must
    // examine whole logical lines.
    if (!bIndexHolds || bPreviousContinues || EndsWithContinuation(old) || EndsWithContinuation(text)) {
        Splice(line, 1, {std::string(text)});
        return;
    }
    LineClass before = ClassifyLogicalLine(old), after = ClassifyLogicalLine(text);
    auto ordinary = [](const LineClass& c) {
        return c.kind == LineClass::Kind::NonCode || c.kind == LineClass::Kind::Code;
    };
    // An unchanged class keeps the index; a switch between NonCode and Code matters only at or
    // above the first procedure body.
    bool bKeep = before == after;
    if (!bKeep && ordinary(before) && ordinary(after)) {
        // Code appearing or going above the first procedure may move the end of the declarations.
        bKeep = m_index.Procedures().empty() || line > m_index.FirstBodyLine(CountOfLines());
    }
    m_lines.Set(line - 1, text);
    if (!bKeep) m_index.MarkStale();
}

// Replaces `removed` lines at `first` by `pieces`, keeping the procedure index valid when the
// edit cannot have changed any procedure, End line or the end of the declarations section.
void CodeModuleImpl::Splice(long first, long removed, std::vector<std::string> pieces) {
    const long added = static_cast<long>(pieces.size());
    // Computed before the lines change, since IndexShiftFrom reads old text from m_lines and new
    // text from pieces.
    const std::optional<long> shiftFrom = m_index.IsValid() && !m_index.HasUnterminatedProcedure()
                                              ? IndexShiftFrom(first, removed, pieces)
                                              : std::nullopt;
    const long common = std::min(removed, added);
    // Lines on both sides are overwritten in place, then the surplus erased or the extra pieces
    // inserted: 3 lines replaced by 5 set 3 and insert 2.
    for (long i = 0; i < common; ++i) m_lines.Set(first - 1 + i, pieces[i]);
    if (removed > common) {
        m_lines.Erase(first - 1 + common, removed - common);
    } else if (added > common) {
        m_lines.Insert(first - 1 + common, std::span(pieces).subspan(common));
    }
    // Without a shift point the index is rebuilt on next use; otherwise it is shifted from there
    // by the change in line count.
    if (!shiftFrom)
        m_index.MarkStale();
    else if (added != removed)
        m_index.Shift(*shiftFrom, added - removed);
    MoveBookmarks(first, removed, added);
    MoveAnchors(first, removed, added);
}

// A replaced line keeps its bookmark; bookmarks of deleted lines go; later ones move.
void CodeModuleImpl::MoveBookmarks(long first, long removed, long added) {
    if (m_bookmarks.empty() || removed == added) return;
    const long kept = first + std::min(removed, added);
    std::set<long> moved;
    for (long b : m_bookmarks) {
        if (b < kept)
            moved.insert(b);
        else if (b >= first + removed)
            moved.insert(b + added - removed);
    }
    m_bookmarks.swap(moved);
}

// As bookmarks move; anchors are few (one per member with hidden attributes), so each edit that
// changes the number of lines visits them all.
void CodeModuleImpl::MoveAnchors(long first, long removed, long added) {
    if (m_anchors.empty() || removed == added) return;
    const long kept = first + std::min(removed, added);
    // An anchor on a removed line becomes 0, the value of an anchor with no line.
    for (long& line : m_anchors) {
        if (line >= first + removed)
            line += added - removed;
        else if (line >= kept)
            line = 0;
    }
}

std::size_t CodeModuleImpl::AddAnchor(long line) {
    // The returned slot keeps following its line through edits; a line outside the module is
    // stored as 0.
    m_anchors.push_back(line >= 1 && line <= CountOfLines() ? line : 0);
    return m_anchors.size() - 1;
}

long CodeModuleImpl::AnchorLine(std::size_t anchor) { return anchor < m_anchors.size() ? m_anchors[anchor] : 0; }

namespace {

// Windows are compared entry by entry, so they match only with the same offsets, lengths and
// classes.
struct LogicalLine {
    long offset;  // first physical line, relative to the window start
    long length;  // physical lines
    LineClass lineClass;
    bool operator==(const LogicalLine&) const = default;
};

// The logical lines of physical lines first..last of a text given line by line.
template <typename TextAt>
std::vector<LogicalLine> LogicalLines(long first, long last, TextAt textAt) {
    std::vector<LogicalLine> result;
    std::string logical;
    for (long l = first; l <= last;) {
        long start = l;
        logical.assign(textAt(l));
        while (l < last && EndsWithContinuation(textAt(l))) JoinContinuation(logical, textAt(++l));
        result.push_back({start - first, l - start + 1, ClassifyLogicalLine(logical)});
        ++l;
    }
    return result;
}

}  // namespace

std::optional<long> CodeModuleImpl::IndexShiftFrom(long first, long removed, const std::vector<std::string>& pieces) {
    const long n = CountOfLines();
    const long added = static_cast<long>(pieces.size());
    const long delta = added - removed;
    auto oldAt = [&](long l) -> std::string_view { return m_lines[l - 1]; };
    auto newAt = [&](long l) -> std::string_view {
        if (l < first) return m_lines[l - 1];
        if (l < first + added) return pieces[l - first];
        return m_lines[l - delta - 1];
    };
    // The window: whole logical lines, before and after the edit, around the changed lines.
    long a = first;
    while (a > 1 && EndsWithContinuation(oldAt(a - 1))) --a;
    // The window starts at the logical line holding first and grows until neither the old text nor
    // the new continues past its end; b is an old line number and b + delta its new counterpart.
    long b = std::max(first + removed - 1, a - 1);
    for (;;) {
        while (b >= a && b < n && EndsWithContinuation(oldAt(b))) ++b;
        if (b + delta >= a && b + delta < n + delta && EndsWithContinuation(newAt(b + delta))) {
            ++b;
            continue;
        }
        break;
    }
    std::vector<LogicalLine> before = LogicalLines(a, b, oldAt);
    std::vector<LogicalLine> after = LogicalLines(a, b + delta, newAt);
    // Lines after the window hold the same text before and after, so entries from there on only
    // need shifting.
    const long shiftFrom = b + 1;
    // The same line count and the same logical lines mean nothing the index records changed.
    if (delta == 0 && before == after) return shiftFrom;
    auto ordinary = [](const LogicalLine& l) {
        return l.lineClass.kind == LineClass::Kind::NonCode || l.lineClass.kind == LineClass::Kind::Code;
    };
    // A logical line of any class but NonCode or Code, before or after, forces a rebuild.
    if (!std::all_of(before.begin(), before.end(), ordinary) || !std::all_of(after.begin(), after.end(), ordinary)) {
        return std::nullopt;
    }
    // Code above the first procedure may move the end of the declarations section.
    if (m_index.Procedures().empty() || a > m_index.FirstBodyLine(n)) return shiftFrom;
    auto isCode = [](const LogicalLine& l) { return l.lineClass.kind == LineClass::Kind::Code; };
    if (std::none_of(before.begin(), before.end(), isCode) && std::none_of(after.begin(), after.end(), isCode))
        return shiftFrom;
    return std::nullopt;
}

std::string CodeModuleImpl::ProcOfLine(long line, vbext_ProcKind& kind) {
    // kind is set even when no procedure is found and "" is returned.
    kind = vbext_pk_Proc;
    if (line < 1 || line > CountOfLines()) return {};
    const ProcedureIndex& index = Index();
    long i = index.ProcedureOfLine(line, CountOfLines());
    if (i < 0) return {};
    kind = index.Procedures()[i].kind;
    return index.Procedures()[i].name;
}

long CodeModuleImpl::RequireProcedure(const std::string& procName, vbext_ProcKind kind) {
    long i = Index().Find(procName, kind);
    // The callers then read m_index directly, since Index() has just made it valid.
    if (i < 0) RaiseError(err::ProcedureNotFound);
    return i;
}

long CodeModuleImpl::ProcStartLine(const std::string& procName, vbext_ProcKind kind) {
    long i = RequireProcedure(procName, kind);
    return m_index.StartLine(i, CountOfLines());
}

long CodeModuleImpl::ProcBodyLine(const std::string& procName, vbext_ProcKind kind) {
    long i = RequireProcedure(procName, kind);
    return m_index.Procedures()[i].bodyLine;
}

long CodeModuleImpl::ProcCountLines(const std::string& procName, vbext_ProcKind kind) {
    long i = RequireProcedure(procName, kind);
    return m_index.CountLines(i, CountOfLines());
}

bool CodeModuleImpl::ProcSpanOfLine(long line, ProcedureSpan& span) {
    // Cleared first, so a false return leaves it empty.
    span = {};
    const long total = CountOfLines();
    if (line < 1 || line > total) return false;
    const ProcedureIndex& index = Index();
    const long i = index.ProcedureOfLine(line, total);
    if (i < 0) return false;
    const ProcedureEntry& entry = index.Procedures()[static_cast<std::size_t>(i)];
    span = {entry.name, entry.kind, index.StartLine(i, total), entry.bodyLine, index.CountLines(i, total)};
    return true;
}

bool CodeModuleImpl::Find(const std::string& target, long& startLine, long& startColumn, long& endLine, long& endColumn,
                          bool wholeWord, bool matchCase, bool patternSearch) {
    if (matchCase && patternSearch) RaiseError(err::InvalidProcedureCall);
    const long n = CountOfLines();
    long lFirst = std::max(1L, startLine);
    long lLast = (endLine <= 0 || endLine > n) ? n : endLine;
    if (n == 0 || lFirst > lLast) return false;
    LineMatcher matcher(target, {wholeWord, matchCase, patternSearch});
    for (long l = lFirst; l <= lLast; ++l) {
        std::string_view text = m_lines[l - 1];
        // startColumn applies only to the first line and endColumn only to the last; lines between
        // are searched whole.
        std::size_t from = l == lFirst ? static_cast<std::size_t>(std::max(1L, startColumn) - 1) : 0;
        // The end column is inclusive: a match may end on it.
        std::size_t limit = (l == lLast && endColumn > 0) ? static_cast<std::size_t>(endColumn) : text.size();
        std::optional<LineMatch> match = matcher.Find(text, from, limit);
        if (!match) continue;
        startLine = l;
        endLine = l;
        // Both line outputs become the matching line, and the match offsets become 1-based
        // columns.
        startColumn = static_cast<long>(match->start) + 1;
        endColumn = static_cast<long>(match->end) + 1;
        return true;
    }
    return false;
}

std::vector<long> CodeModuleImpl::Bookmarks() { return std::vector<long>(m_bookmarks.begin(), m_bookmarks.end()); }

// ---- code pane

CodePaneImpl::CodePaneImpl(std::weak_ptr<CodeModuleImpl> module) : m_module(std::move(module)) {}

std::shared_ptr<host::CodeModule> CodePaneImpl::CodeModule() { return m_module.lock(); }

std::shared_ptr<WindowImpl> CodePaneImpl::CodeWindow() {
    // Made on first request; without a live module, component and editor this raises
    // ObjectRequired.
    if (m_window) return m_window;
    auto module = m_module.lock();
    auto component = module ? module->Component() : nullptr;
    auto vbe = component ? component->Editor() : nullptr;
    if (!vbe) RaiseError(err::ObjectRequired);
    m_window = vbe->NewWindow(vbext_wt_CodeWindow, "");
    m_window->SetComponent(component, weak_from_this());
    return m_window;
}

std::shared_ptr<host::Window> CodePaneImpl::Window() { return CodeWindow(); }

void CodePaneImpl::GetSelection(long& startLine, long& startColumn, long& endLine, long& endColumn) {
    startLine = m_startLine;
    startColumn = m_startColumn;
    endLine = m_endLine;
    endColumn = m_endColumn;
}

// Lines clamp to the module (to 1 when it is empty or gone), columns only to at least 1; a
// selection given end first is swapped so that start never follows end.
void CodePaneImpl::SetSelection(long startLine, long startColumn, long endLine, long endColumn) {
    auto module = m_module.lock();
    long lMax = std::max(1L, module ? module->CountOfLines() : 1L);
    auto clampLine = [lMax](long l) { return std::clamp(l, 1L, lMax); };
    m_startLine = clampLine(startLine);
    m_endLine = clampLine(endLine);
    m_startColumn = std::max(1L, startColumn);
    m_endColumn = std::max(1L, endColumn);
    if (m_endLine < m_startLine || (m_endLine == m_startLine && m_endColumn < m_startColumn)) {
        std::swap(m_startLine, m_endLine);
        std::swap(m_startColumn, m_endColumn);
    }
}

void CodePaneImpl::SetTopLine(long line) {
    auto module = m_module.lock();
    long lMax = std::max(1L, module ? module->CountOfLines() : 1L);
    m_topLine = std::clamp(line, 1L, lMax);
}

long CodePaneImpl::CountOfVisibleLines() {
    // Lines of the window's height at the editor's default font.
    constexpr long kLineHeight = 15;
    // A window 300 high shows 20 lines; at least 1 is reported.
    return std::max(1L, CodeWindow()->Height() / kLineHeight);
}

void CodePaneImpl::Show() {
    auto window = CodeWindow();
    if (auto vbe = m_module.lock()->Component()->Editor()) vbe->ActivateWindow(window);
}

}  // namespace vantix::host::memory
