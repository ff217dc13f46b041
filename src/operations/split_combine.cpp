/*
 * Joins and splits continued statements in code modules, over each component a walk hands to
 * ExecuteOperationInComponent or over the range SplitCombineSelection derives from the active
 * pane. Both paths read the settings, then call lProcessLines, which combines and, for SplitLines,
 * splits afterwards; the free functions do the text work while the members rewrite module lines
 * through guarded calls and track how the range's last line moves.
 */
#include "operations/split_combine.h"

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "host/host_error.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

constexpr long kDefaultWidth = 70;
// The editor refuses a line longer than this, and a statement continued more often.
constexpr std::size_t kMaxLineLength = 1023;
constexpr std::size_t kMaxContinuations = 24;

bool bIsSeparator(char c) { return c == ',' || c == ' '; }

std::string sReadLine(host::CodeModule& module, long line) {
    return code::GuardedRead([&] { return module.Lines(line, 1); }, std::string());
}

// Index of the break in the first codeLength characters of text for the width available: the
// last separator at or before that column outside string literals, else the first one after it;
// npos when there is none. A trailing comment is never broken.
std::size_t lFindBreak(const std::string& text, std::size_t codeLength, long available) {
    // A separator at index i fits when the piece up to and including it, i + 1 characters, is
    // within available. With "a, b, c" and available 3, the comma at 1 and the blank at 2 fit and
    // the comma at 4 does not, so 2 is returned.
    std::size_t lastBefore = std::string::npos;
    bool inString = false;
    for (std::size_t i = 0; i < codeLength && i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
            continue;
        }
        if (inString || !bIsSeparator(c)) continue;
        if (static_cast<long>(i) + 1 <= available)
            lastBefore = i;
        else
            return lastBefore != std::string::npos ? lastBefore : i;
    }
    return lastBefore;
}

// Cuts the first piece off rest at breakAt. A run of blanks at the break stays with the piece
// but for its last blank, which the continuation mark " _" stands in for.
std::string sTakePiece(std::string& rest, std::size_t breakAt) {
    // end walks over the blanks after the break; the piece keeps all of them but the last when end
    // lands on a blank. For "a,   b" broken at 1, end becomes 4 and the piece is "a,  ", so with "
    // _" the three blanks come back on combining.
    std::size_t end = breakAt;
    while (end + 1 < rest.size() && rest[end + 1] == ' ') ++end;
    std::string piece = rest[end] == ' ' ? rest.substr(0, end) : rest.substr(0, end + 1);
    rest = std::string(platform::Trim(rest.substr(end + 1)));
    return piece;
}

}  // namespace

SplitCombineSettings ReadSplitCombineSettings(const settings::Settings& source) {
    SplitCombineSettings result;
    result.maxCharactersPerLine = source.MaxCharactersPerLineOrDefault();
    return result;
}

bool bIsContinuedLine(const std::string& text) {
    return text.size() >= 2 && text.compare(text.size() - 2, 2, " _") == 0;
}

std::size_t JoinableLines(const std::vector<std::string>& group) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        // The first line keeps its indentation; the others are measured left-trimmed, and
        // continued ones without their "_". A first line of 600 characters and a second of 500
        // after trimming, both continued, give 599 + 499 + 1 = 1099, over 1023, so 1 is returned.
        std::size_t piece = i == 0 ? group[i].size() : platform::TrimLeft(group[i]).size();
        const bool continued = bIsContinuedLine(group[i]);
        if (continued) --piece;
        // A line that stays continued keeps its "_".
        if (i > 0 && length + piece + (continued ? 1 : 0) > kMaxLineLength) return i;
        length += piece;
    }
    return group.size();
}

std::string sCombineLines(const std::vector<std::string>& group) {
    std::string joined;
    for (std::size_t i = 0; i < group.size(); ++i) {
        std::string piece = i == 0 ? group[i] : std::string(platform::TrimLeft(group[i]));
        // Removing only the "_" leaves the blank before it, which separates the joined pieces.
        if (bIsContinuedLine(group[i])) piece.pop_back();
        joined += piece;
    }
    return joined;
}

std::vector<std::string> colSplitLine(const std::string& text, long width, long tabWidth) {
    const std::string trimmed(platform::Trim(text));
    // Only the code part without its comment is measured, so a long trailing comment alone never
    // causes a split.
    if (trimmed.empty() || code::bIsCommentLine(text) || bIsContinuedLine(text) ||
        static_cast<long>(code::sRemoveComment(text).size()) <= width)
        return {text};
    const std::size_t indentWidth = text.find_first_not_of(' ');
    const std::string indent = text.substr(0, indentWidth);
    const long step = std::max(0L, tabWidth);
    // Continuation lines stand one tab further in, and must fit the width too.
    long available = width - static_cast<long>(indentWidth);

    std::vector<std::string> pieces;
    std::string rest = trimmed;
    const auto codeLength = [](const std::string& line) {
        return platform::TrimRight(code::sRemoveComment(line)).size();
    };
    // Each turn cuts one piece off rest; the count limit allows at most 24 pieces, and the final
    // rest becomes the 25th line.
    while (static_cast<long>(codeLength(rest)) > available && pieces.size() < kMaxContinuations) {
        const std::size_t breakAt = lFindBreak(rest, codeLength(rest), available);
        // No separator, or one at the very last character, leaves nothing to move down, so the
        // rest stays long.
        if (breakAt == std::string::npos || breakAt + 1 >= rest.size()) break;
        pieces.push_back(sTakePiece(rest, breakAt));
        // Only the first piece sits at the original indentation; from then on every line is step
        // blanks further in. With width 70, indentation 4 and tab width 4, the first piece has 66
        // columns and each later one 62.
        if (pieces.size() == 1) available = std::max(1L, available - step);
    }
    if (pieces.empty()) return {text};
    pieces.push_back(rest);

    std::vector<std::string> lines;
    const std::string continuationIndent = indent + std::string(static_cast<std::size_t>(step), ' ');
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string lineText = (i == 0 ? indent : continuationIndent) + pieces[i];
        if (i + 1 < pieces.size()) lineText += " _";
        lines.push_back(std::move(lineText));
    }
    return lines;
}

SplitCombineLinesOperation::SplitCombineLinesOperation(OperationContext context,
                                                       SplitCombineSettingsSource readSettings)
    : context(std::move(context)), readSettings(std::move(readSettings)), walker(this->context, *this) {}

void SplitCombineLinesOperation::ReadSettings() {
    // Both values are read again on every run, so a changed setting or tab width applies to the
    // next one; a missing source or a width of zero or less gives kDefaultWidth.
    const long configured = readSettings ? readSettings().maxCharactersPerLine : 0;
    width = configured > 0 ? configured : kDefaultWidth;
    tabWidth = code::lGetTabWidth(context.results.code.store);
}

bool SplitCombineLinesOperation::ExecuteOperation(const OperationRequest& request) {
    ReadSettings();
    return walker.RunOperation(request, ComponentFilter::WithCode);
}

void SplitCombineLinesOperation::ExecuteOperationInComponent(const WalkStep& step, bool&) {
    const auto module =
        code::GuardedRead([&] { return step.component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    // A component without a reachable module is skipped; a failed line count reads as 0, and the
    // range 1..0 then does nothing.
    if (!module) return;
    const long count = code::GuardedRead([&] { return module->CountOfLines(); }, 0L);
    lProcessLines(step.kind, *module, 1, count);
}

void SplitCombineLinesOperation::SplitCombineSelection(OperationKind kind) {
    const code::CodeContext& editor = context.results.code;
    // Without an active code pane nothing is changed.
    if (!code::bCheckActiveCodePane(editor)) return;
    const auto pane =
        code::GuardedRead([&] { return editor.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>());
    const auto module =
        pane ? code::GuardedRead([&] { return pane->CodeModule(); }, std::shared_ptr<host::CodeModule>()) : nullptr;
    if (!module) return;
    ReadSettings();
    const std::optional<LineRange> range = CurrentRange(*pane, *module);
    if (!range) return;
    if (editor.ui) editor.ui->SetMousePointer(platform::MousePointer::Hourglass);
    lProcessLines(kind, *module, range->firstLine, range->lastLine);
    if (range->selection) code::GuardedCall([&] { pane->SetSelection(range->firstLine, 1, range->firstLine, 1); });
    if (editor.ui) editor.ui->SetMousePointer(platform::MousePointer::Default);
}

std::optional<SplitCombineLinesOperation::LineRange> SplitCombineLinesOperation::CurrentRange(
    host::CodePane& pane, host::CodeModule& module) {
    long startLine = 0;
    long startColumn = 0;
    long endLine = 0;
    long endColumn = 0;
    code::GuardedCall([&] { pane.GetSelection(startLine, startColumn, endLine, endColumn); });
    LineRange range;
    range.selection = startLine != endLine || startColumn != endColumn;
    if (range.selection) {
        range.firstLine = startLine;
        range.lastLine = (endColumn == 1 && endLine > startLine) ? endLine - 1 : endLine;
        return range;
    }
    auto procKind = host::vbext_pk_Proc;
    const std::string procName =
        code::GuardedRead([&] { return module.ProcOfLine(startLine, procKind); }, std::string());
    if (procName.empty()) {
        range.firstLine = 1;
        range.lastLine = code::GuardedRead([&] { return module.CountOfDeclarationLines(); }, 0L);
        return range;
    }
    long declarationFirstLine = 0;
    long declarationLastLine = 0;
    // bGetProcedureLines fills firstLine and lastLine of the range; the declaration lines it also
    // yields are not used.
    if (!code::bGetProcedureLines(module, procName, procKind, range.firstLine, declarationFirstLine,
                                  declarationLastLine, range.lastLine))
        return std::nullopt;
    return range;
}

long SplitCombineLinesOperation::lProcessLines(OperationKind kind, host::CodeModule& module, long firstLine,
                                               long lastLine) {
    // Combining first matters for splitting: colSplitLine leaves continued lines as they are, so a
    // statement already split is joined and then split again at the current width.
    lastLine = lCombineLines(module, firstLine, lastLine);
    if (kind == OperationKind::SplitLines) lastLine = lSplitLines(module, firstLine, lastLine);
    return lastLine;
}

long SplitCombineLinesOperation::lCombineLines(host::CodeModule& module, long firstLine, long lastLine) {
    long line = firstLine;
    while (line <= lastLine) {
        std::string first = sReadLine(module, line);
        if (!bIsContinuedLine(first)) {
            ++line;
            continue;
        }
        std::vector<std::string> group{std::move(first)};
        long groupLast = line;
        while (bIsContinuedLine(group.back()) && groupLast < lastLine) group.push_back(sReadLine(module, ++groupLast));
        // A group still open at the end of the range has no closing line to join onto.
        if (bIsContinuedLine(group.back())) break;
        // Joining stops before the line would pass the editor's limit; the lines after it stay
        // continued and are joined among themselves.
        std::size_t taken = JoinableLines(group);
        // Fewer than two means even the second line would pass the limit; this line is left and
        // the next, still continued, starts its own group.
        if (taken < 2) {
            ++line;
            continue;
        }
        group.resize(taken);
        std::string joined = sCombineLines(group);
        // sCombineLines left the blank before the last "_", so appending "_" restores " _" on a
        // group cut short.
        if (bIsContinuedLine(group.back())) joined += '_';
        // The first line is replaced before the others go, and put back if they cannot be deleted,
        // so that a failure never loses the group's text.
        const long removed = static_cast<long>(taken) - 1;
        if (!code::GuardedCall([&] { module.ReplaceLine(line, joined); })) {
            line += removed + 1;
            continue;
        }
        if (!code::GuardedCall([&] { module.DeleteLines(line + 1, removed); })) {
            code::GuardedCall([&] { module.ReplaceLine(line, group.front()); });
            line += removed + 1;
            continue;
        }
        lastLine -= removed;
        // A group cut short goes on from its next line.
        ++line;
    }
    return lastLine;
}

long SplitCombineLinesOperation::lSplitLines(host::CodeModule& module, long firstLine, long lastLine) {
    long line = firstLine;
    while (line <= lastLine) {
        std::string lineText = sReadLine(module, line);
        // A line no wider than the limit stays whole whatever it holds.
        if (static_cast<long>(lineText.size()) <= width) {
            ++line;
            continue;
        }
        const std::vector<std::string> lines = colSplitLine(lineText, width, tabWidth);
        if (lines.size() < 2) {
            ++line;
            continue;
        }
        // The pieces go in with one ReplaceLine, joined by CRLF, so the module grows by
        // lines.size() - 1 lines.
        std::string text = lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) text += "\r\n" + lines[i];
        if (!code::GuardedCall([&] { module.ReplaceLine(line, text); })) {
            ++line;
            continue;
        }
        const long added = static_cast<long>(lines.size()) - 1;
        lastLine += added;
        line += added + 1;
    }
    return lastLine;
}

}  // namespace vantix::operations
