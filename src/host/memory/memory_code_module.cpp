#include <algorithm>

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
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool IsOrdinary(const LineClass& c) {
    return c.kind == LineClass::Kind::NonCode || c.kind == LineClass::Kind::Code;
}

}  // namespace

// ---- code module

CodeModuleImpl::CodeModuleImpl(std::weak_ptr<ComponentImpl> component)
    : m_objComponent(std::move(component)) {}

std::shared_ptr<VBComponent> CodeModuleImpl::Parent() { return m_objComponent.lock(); }

std::shared_ptr<CodePaneImpl> CodeModuleImpl::Pane() {
    if (!m_objPane) m_objPane = std::make_shared<CodePaneImpl>(weak_from_this());
    return m_objPane;
}

std::shared_ptr<host::CodePane> CodeModuleImpl::CodePane() { return Pane(); }

std::string CodeModuleImpl::Name() {
    auto component = m_objComponent.lock();
    return component ? component->Name() : std::string();
}

const ProcedureIndex& CodeModuleImpl::Index() {
    if (!m_objIndex.IsValid()) m_objIndex.Rebuild(m_colLines);
    return m_objIndex;
}

void CodeModuleImpl::LoadLines(std::vector<std::string> lines) {
    m_colLines = std::move(lines);
    m_objIndex.MarkStale();
    m_colBookmarks.clear();
}

std::string CodeModuleImpl::Lines(long startLine, long count) {
    if (count < 0) RaiseError(err::InvalidProcedureCall);
    if (startLine < 1) RaiseError(err::SubscriptOutOfRange);
    if (count == 0) return {};
    if (startLine > CountOfLines()) RaiseError(err::SubscriptOutOfRange);
    long lLast = std::min(CountOfLines(), startLine + count - 1);
    std::string text;
    for (long l = startLine; l <= lLast; ++l) {
        if (l > startLine) text += "\r\n";
        text += m_colLines[l - 1];
    }
    return text;
}

long CodeModuleImpl::CountOfDeclarationLines() {
    return Index().CountOfDeclarationLines(CountOfLines());
}

void CodeModuleImpl::FailNextEdits(int errorNumber, int count) {
    m_lFailNumber = errorNumber;
    m_lFailCount = count;
}

void CodeModuleImpl::BeginEdit() {
    if (m_lFailCount == 0) return;
    if (m_lFailCount > 0) --m_lFailCount;
    RaiseError(m_lFailNumber);
}

void CodeModuleImpl::InsertLines(long line, const std::string& text) {
    BeginEdit();
    if (line < 1 || line > CountOfLines() + 1) RaiseError(err::SubscriptOutOfRange);
    m_colEditLog.push_back({CodeEdit::Kind::Insert, line, 0, text});
    std::vector<std::string> pieces = SplitText(text);
    m_colEditLog.back().count = static_cast<long>(pieces.size());
    InsertPieces(line, std::move(pieces));
    m_bChanged = true;
}

void CodeModuleImpl::AddFromString(const std::string& text) {
    BeginEdit();
    const ProcedureIndex& index = Index();
    long line = index.Procedures().empty() ? CountOfLines() + 1
                                           : index.CountOfDeclarationLines(CountOfLines()) + 1;
    std::vector<std::string> pieces = SplitText(text);
    m_colEditLog.push_back({CodeEdit::Kind::Insert, line, static_cast<long>(pieces.size()), text});
    InsertPieces(line, std::move(pieces));
    m_bChanged = true;
}

void CodeModuleImpl::DeleteLines(long startLine, long count) {
    BeginEdit();
    if (count < 1) RaiseError(err::InvalidProcedureCall);
    if (startLine < 1 || startLine > CountOfLines() || count > CountOfLines() - startLine + 1) {
        RaiseError(err::SubscriptOutOfRange);
    }
    m_colEditLog.push_back({CodeEdit::Kind::Delete, startLine, count, {}});
    RemoveLines(startLine, count);
    m_bChanged = true;
}

void CodeModuleImpl::ReplaceLine(long line, const std::string& text) {
    BeginEdit();
    if (line < 1 || line > CountOfLines()) RaiseError(err::SubscriptOutOfRange);
    m_colEditLog.push_back({CodeEdit::Kind::Replace, line, 1, text});
    m_bChanged = true;
    std::vector<std::string> pieces = SplitText(text);
    if (pieces.size() == 1) {
        bool bKeep = m_objIndex.IsValid() && ReplaceKeepsIndex(line, pieces.front());
        m_colLines[line - 1] = std::move(pieces.front());
        if (!bKeep) m_objIndex.MarkStale();
        return;
    }
    // Several lines: the first takes the line's place, the others go in below it.
    m_colLines[line - 1] = std::move(pieces.front());
    pieces.erase(pieces.begin());
    m_objIndex.MarkStale();
    InsertPieces(line + 1, std::move(pieces));
}

void CodeModuleImpl::InsertPieces(long line, std::vector<std::string> pieces) {
    const long k = static_cast<long>(pieces.size());
    bool bShift = CanShiftForInsert(line, pieces);
    m_colLines.insert(m_colLines.begin() + (line - 1), std::make_move_iterator(pieces.begin()),
                      std::make_move_iterator(pieces.end()));
    if (bShift) m_objIndex.Shift(line, k);
    else m_objIndex.MarkStale();
    ShiftBookmarks(line, k, line - 1);
}

void CodeModuleImpl::RemoveLines(long startLine, long count) {
    bool bShift = CanShiftForDelete(startLine, count);
    m_colLines.erase(m_colLines.begin() + (startLine - 1),
                     m_colLines.begin() + (startLine - 1 + count));
    if (bShift) m_objIndex.Shift(startLine + count, -count);
    else m_objIndex.MarkStale();
    ShiftBookmarks(startLine + count, -count, startLine + count - 1);
}

// Lines in startLine..removedUpTo are gone; lines from fromLine on move by delta.
void CodeModuleImpl::ShiftBookmarks(long fromLine, long delta, long removedUpTo) {
    if (m_colBookmarks.empty()) return;
    std::set<long> moved;
    for (long b : m_colBookmarks) {
        if (delta < 0 && b >= fromLine + delta && b <= removedUpTo) continue;
        moved.insert(b >= fromLine ? b + delta : b);
    }
    m_colBookmarks.swap(moved);
}

// An insertion leaves the index valid after a shift when no new line can start, end or extend a
// procedure or the declarations section.
bool CodeModuleImpl::CanShiftForInsert(long line, const std::vector<std::string>& pieces) {
    if (!m_objIndex.IsValid() || m_objIndex.HasUnterminatedProcedure()) return false;
    if (line > 1 && EndsWithContinuation(m_colLines[line - 2])) return false;
    bool bBeforeFirst = !m_objIndex.Procedures().empty() &&
                        line <= m_objIndex.FirstBodyLine(CountOfLines());
    for (const std::string& piece : pieces) {
        if (EndsWithContinuation(piece)) return false;
        LineClass c = ClassifyLogicalLine(piece);
        if (!IsOrdinary(c)) return false;
        if (c.kind == LineClass::Kind::Code && bBeforeFirst) return false;
    }
    return true;
}

bool CodeModuleImpl::CanShiftForDelete(long startLine, long count) {
    if (!m_objIndex.IsValid() || m_objIndex.HasUnterminatedProcedure()) return false;
    if (startLine > 1 && EndsWithContinuation(m_colLines[startLine - 2])) return false;
    long lFirstBody = m_objIndex.Procedures().empty() ? CountOfLines() + 1
                                                      : m_objIndex.FirstBodyLine(CountOfLines());
    bool bHasProcedures = !m_objIndex.Procedures().empty();
    for (long l = startLine; l < startLine + count; ++l) {
        const std::string& text = m_colLines[l - 1];
        if (EndsWithContinuation(text)) return false;
        LineClass c = ClassifyLogicalLine(text);
        if (!IsOrdinary(c)) return false;
        if (c.kind == LineClass::Kind::Code && bHasProcedures && l < lFirstBody) return false;
    }
    return true;
}

LineClass CodeModuleImpl::ClassOfLogicalLineAt(long line, const std::string* replacement) {
    auto text = [&](long l) -> const std::string& {
        return (l == line && replacement) ? *replacement : m_colLines[l - 1];
    };
    long first = line;
    while (first > 1 && EndsWithContinuation(text(first - 1))) --first;
    std::string logical = text(first);
    for (long l = first; l < CountOfLines() && EndsWithContinuation(text(l)); ++l) {
        JoinContinuation(logical, text(l + 1));
    }
    return ClassifyLogicalLine(logical);
}

// A replacement that keeps every line's role (and the continuation structure) needs no rebuild.
bool CodeModuleImpl::ReplaceKeepsIndex(long line, const std::string& newText) {
    const std::string& oldText = m_colLines[line - 1];
    if (EndsWithContinuation(oldText) != EndsWithContinuation(newText)) return false;
    bool bContinued = EndsWithContinuation(oldText) ||
                      (line > 1 && EndsWithContinuation(m_colLines[line - 2]));
    LineClass before = bContinued ? ClassOfLogicalLineAt(line, nullptr) : ClassifyLogicalLine(oldText);
    LineClass after = bContinued ? ClassOfLogicalLineAt(line, &newText) : ClassifyLogicalLine(newText);
    if (before == after) return true;
    if (!IsOrdinary(before) || !IsOrdinary(after)) return false;
    // Code and comments trade places freely inside procedures, never above the first one.
    return m_objIndex.Procedures().empty() || line > m_objIndex.FirstBodyLine(CountOfLines());
}

std::string CodeModuleImpl::ProcOfLine(long line, vbext_ProcKind& kind) {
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
    if (i < 0) RaiseError(err::ProcedureNotFound);
    return i;
}

long CodeModuleImpl::ProcStartLine(const std::string& procName, vbext_ProcKind kind) {
    long i = RequireProcedure(procName, kind);
    return m_objIndex.StartLine(i, CountOfLines());
}

long CodeModuleImpl::ProcBodyLine(const std::string& procName, vbext_ProcKind kind) {
    long i = RequireProcedure(procName, kind);
    return m_objIndex.Procedures()[i].bodyLine;
}

long CodeModuleImpl::ProcCountLines(const std::string& procName, vbext_ProcKind kind) {
    long i = RequireProcedure(procName, kind);
    return m_objIndex.CountLines(i, CountOfLines());
}

bool CodeModuleImpl::Find(const std::string& target, long& startLine, long& startColumn,
                          long& endLine, long& endColumn, bool wholeWord, bool matchCase,
                          bool patternSearch) {
    if (matchCase && patternSearch) RaiseError(err::InvalidProcedureCall);
    const long n = CountOfLines();
    long lFirst = std::max(1L, startLine);
    long lLast = (endLine <= 0 || endLine > n) ? n : endLine;
    if (n == 0 || lFirst > lLast) return false;
    LineMatcher matcher(target, {wholeWord, matchCase, patternSearch});
    for (long l = lFirst; l <= lLast; ++l) {
        const std::string& text = m_colLines[l - 1];
        std::size_t from = l == lFirst ? static_cast<std::size_t>(std::max(1L, startColumn) - 1) : 0;
        // The end column is inclusive: a match may end on it.
        std::size_t limit = (l == lLast && endColumn > 0) ? static_cast<std::size_t>(endColumn)
                                                          : text.size();
        std::optional<LineMatch> match = matcher.Find(text, from, limit);
        if (!match) continue;
        startLine = l;
        endLine = l;
        startColumn = static_cast<long>(match->start) + 1;
        endColumn = static_cast<long>(match->end) + 1;
        return true;
    }
    return false;
}

std::vector<long> CodeModuleImpl::Bookmarks() {
    return std::vector<long>(m_colBookmarks.begin(), m_colBookmarks.end());
}

// ---- code pane

CodePaneImpl::CodePaneImpl(std::weak_ptr<CodeModuleImpl> module) : m_objModule(std::move(module)) {}

std::shared_ptr<host::CodeModule> CodePaneImpl::CodeModule() { return m_objModule.lock(); }

std::shared_ptr<WindowImpl> CodePaneImpl::CodeWindow() {
    if (m_objWindow) return m_objWindow;
    auto module = m_objModule.lock();
    auto component = module ? module->Component() : nullptr;
    auto vbe = component ? component->Editor() : nullptr;
    if (!vbe) RaiseError(err::ObjectRequired);
    m_objWindow = vbe->NewWindow(vbext_wt_CodeWindow, "");
    m_objWindow->SetComponent(component, weak_from_this());
    return m_objWindow;
}

std::shared_ptr<host::Window> CodePaneImpl::Window() { return CodeWindow(); }

void CodePaneImpl::GetSelection(long& startLine, long& startColumn, long& endLine,
                                long& endColumn) {
    startLine = m_lStartLine;
    startColumn = m_lStartColumn;
    endLine = m_lEndLine;
    endColumn = m_lEndColumn;
}

void CodePaneImpl::SetSelection(long startLine, long startColumn, long endLine, long endColumn) {
    auto module = m_objModule.lock();
    long lMax = std::max(1L, module ? module->CountOfLines() : 1L);
    auto clampLine = [lMax](long l) { return std::clamp(l, 1L, lMax); };
    m_lStartLine = clampLine(startLine);
    m_lEndLine = clampLine(endLine);
    m_lStartColumn = std::max(1L, startColumn);
    m_lEndColumn = std::max(1L, endColumn);
    if (m_lEndLine < m_lStartLine || (m_lEndLine == m_lStartLine && m_lEndColumn < m_lStartColumn)) {
        std::swap(m_lStartLine, m_lEndLine);
        std::swap(m_lStartColumn, m_lEndColumn);
    }
}

void CodePaneImpl::SetTopLine(long line) {
    auto module = m_objModule.lock();
    long lMax = std::max(1L, module ? module->CountOfLines() : 1L);
    m_lTopLine = std::clamp(line, 1L, lMax);
}

long CodePaneImpl::CountOfVisibleLines() {
    // Lines of the window's height at the editor's default font.
    constexpr long kLineHeight = 15;
    return std::max(1L, CodeWindow()->Height() / kLineHeight);
}

void CodePaneImpl::Show() {
    auto window = CodeWindow();
    if (auto vbe = m_objModule.lock()->Component()->Editor()) vbe->ActivateWindow(window);
}

}  // namespace vantix::host::memory
