/*
 * Runs the editor's built-in menu commands against the in-memory editor: RunBuiltInCommand looks
 * an id up in a fixed table and calls the matching VBEImpl method. Copy and paste go to the active
 * designer when a designer window is active; otherwise they work on the active code pane's module
 * through the clipboard. Commenting and bookmarks act on the active pane and its module, and tool
 * windows on the editor's windows. Each text command first clamps the pane's selection to the
 * module so that indexing into its lines stays in range.
 */
#include <algorithm>

#include "host/memory/memory_objects.h"

namespace vantix::host::memory {
namespace {

// Thrown by CopyCommand when clearing or filling the clipboard fails; MethodFailed is how a failed
// object-model method is reported.
[[noreturn]] void FailExecute() {
    throw HostError(err::MethodFailed, "Method 'Execute' of object '_CommandBarButton' failed");
}

// 1-based line and column pairs, in the order GetSelection fills them.
struct Selection {
    long startLine, startColumn, endLine, endColumn;
};

// The pane's selection with lines inside the module and columns inside their lines.
Selection ClampedSelection(CodePaneImpl& pane, const LineStore& lines) {
    Selection s{};
    pane.GetSelection(s.startLine, s.startColumn, s.endLine, s.endColumn);
    const long n = static_cast<long>(lines.size());
    s.startLine = std::clamp(s.startLine, 1L, n);
    s.endLine = std::clamp(s.endLine, 1L, n);
    auto clampColumn = [&lines](long line, long column) {
        // A column may be one past the line's last character, so a selection can end after it; a
        // 4-character line allows columns 1 to 5.
        return std::clamp(column, 1L, static_cast<long>(lines[line - 1].size()) + 1);
    };
    s.startColumn = clampColumn(s.startLine, s.startColumn);
    s.endColumn = clampColumn(s.endLine, s.endColumn);
    return s;
}

}  // namespace

// Ids not in the table do nothing.
void VBEImpl::RunBuiltInCommand(long id) {
    struct Command {
        long id;
        void (*run)(VBEImpl&);
    };
    static const Command kCommands[] = {
        {19, [](VBEImpl& v) { v.CopyCommand(); }},
        {22, [](VBEImpl& v) { v.PasteCommand(); }},
        {192, [](VBEImpl& v) { v.CommentBlock(true); }},
        {2552, [](VBEImpl& v) { v.CommentBlock(false); }},
        {2525, [](VBEImpl& v) { v.ToggleBookmark(); }},
        {2526, [](VBEImpl& v) { v.MoveToBookmark(true); }},
        {2527, [](VBEImpl& v) { v.MoveToBookmark(false); }},
        {2528, [](VBEImpl& v) { v.ClearAllBookmarks(); }},
        {2554, [](VBEImpl& v) { v.ShowToolWindow(vbext_wt_Immediate); }},
        {2555, [](VBEImpl& v) { v.ShowToolWindow(vbext_wt_Locals); }},
        {2556, [](VBEImpl& v) { v.ShowToolWindow(vbext_wt_Watch); }},
        {2557, [](VBEImpl& v) { v.ShowToolWindow(vbext_wt_ProjectWindow); }},
        {222, [](VBEImpl& v) { v.ShowToolWindow(vbext_wt_PropertyWindow); }},
    };
    for (const Command& command : kCommands) {
        if (command.id == id) {
            command.run(*this);
            return;
        }
    }
}

// Null unless the active window is a designer window whose component has a designer of the
// in-memory type; null sends copy and paste to the code pane.
std::shared_ptr<DesignerImpl> VBEImpl::ActiveDesigner() {
    auto window = m_activeWindow.lock();
    if (!window || window->Type() != vbext_wt_Designer) return nullptr;
    auto component = window->Component();
    return component ? std::dynamic_pointer_cast<DesignerImpl>(component->Designer()) : nullptr;
}

void VBEImpl::CopyCommand() {
    if (auto designer = ActiveDesigner()) {
        designer->Copy();
        return;
    }
    auto pane = m_activePane.lock();
    auto module = pane ? pane->Module() : nullptr;
    if (!module || module->CountOfLines() == 0) return;
    const auto& lines = module->AllLines();
    Selection s = ClampedSelection(*pane, lines);
    // An empty selection copies nothing and leaves the clipboard as it was.
    if (s.startLine == s.endLine && s.startColumn == s.endColumn) return;
    std::string text;
    for (long l = s.startLine; l <= s.endLine; ++l) {
        std::string_view line = lines[l - 1];
        // The end column is exclusive: columns 3 to 6 of "abcdefg" copy "cde". Middle lines are
        // copied whole, joined by CR LF.
        std::size_t from = l == s.startLine ? static_cast<std::size_t>(s.startColumn - 1) : 0;
        std::size_t to = l == s.endLine ? static_cast<std::size_t>(s.endColumn - 1) : line.size();
        if (l > s.startLine) text += "\r\n";
        text += line.substr(from, to - from);
    }
    if (!m_clipboard->Clear() || !m_clipboard->Set(platform::clipboard_format::Text, text)) {
        FailExecute();
    }
}

void VBEImpl::PasteCommand() {
    if (auto designer = ActiveDesigner()) {
        designer->Paste();
        return;
    }
    auto pane = m_activePane.lock();
    auto module = pane ? pane->Module() : nullptr;
    if (!module) return;
    std::optional<std::string> clip = m_clipboard->Get(platform::clipboard_format::Text);
    if (!clip) return;
    std::string prefix, suffix;
    long lLine = 1;
    if (module->CountOfLines() == 0) {
        module->InsertLines(1, *clip);
    } else {
        Selection s = ClampedSelection(*pane, module->AllLines());
        lLine = s.startLine;
        prefix = std::string(module->AllLines()[s.startLine - 1].substr(0, s.startColumn - 1));
        suffix = std::string(module->AllLines()[s.endLine - 1].substr(s.endColumn - 1));
        // Later lines are deleted before the first is replaced, so the start line keeps its
        // number; ReplaceLine splits any breaks in the pasted text into lines.
        if (s.endLine > s.startLine) module->DeleteLines(s.startLine + 1, s.endLine - s.startLine);
        module->ReplaceLine(s.startLine, prefix + *clip + suffix);
    }
    // The cursor ends after the pasted text.
    std::string before = prefix + *clip;
    // Breaks are counted as the module splits them, CR LF once: prefix "ab" and clip "x\r\nyz"
    // give one break and column 3, right after "yz".
    std::size_t lastBreak = before.find_last_of("\r\n");
    long breaks = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == '\n' || (before[i] == '\r' && (i + 1 >= before.size() || before[i + 1] != '\n'))) {
            ++breaks;
        }
    }
    long lColumn =
        static_cast<long>(lastBreak == std::string::npos ? before.size() : before.size() - lastBreak - 1) + 1;
    pane->SetSelection(lLine + breaks, lColumn, lLine + breaks, lColumn);
}

void VBEImpl::CommentBlock(bool comment) {
    auto pane = m_activePane.lock();
    auto module = pane ? pane->Module() : nullptr;
    if (!module || module->CountOfLines() == 0) return;
    Selection s = ClampedSelection(*pane, module->AllLines());
    long lLast = s.endLine;
    // A selection that ends at the start of a line does not take that line.
    if (s.endColumn == 1 && lLast > s.startLine) --lLast;
    for (long l = s.startLine; l <= lLast; ++l) {
        std::string text(module->AllLines()[l - 1]);
        // Commenting puts a quote at column 1; uncommenting removes the first non-blank character
        // only when it is a quote, so blank and uncommented lines stay as they are.
        if (comment) {
            module->ReplaceLine(l, "'" + text);
            continue;
        }
        std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] != '\'') continue;
        text.erase(first, 1);
        module->ReplaceLine(l, text);
    }
}

void VBEImpl::ToggleBookmark() {
    auto pane = m_activePane.lock();
    auto module = pane ? pane->Module() : nullptr;
    if (!module || module->CountOfLines() == 0) return;
    long lLine = ClampedSelection(*pane, module->AllLines()).startLine;
    auto& bookmarks = module->BookmarkSet();
    if (!bookmarks.erase(lLine)) bookmarks.insert(lLine);
}

void VBEImpl::MoveToBookmark(bool forward) {
    auto pane = m_activePane.lock();
    auto module = pane ? pane->Module() : nullptr;
    if (!module || module->BookmarkSet().empty()) return;
    const auto& bookmarks = module->BookmarkSet();
    long lLine = ClampedSelection(*pane, module->AllLines()).startLine;
    long lTarget;
    if (forward) {
        auto it = bookmarks.upper_bound(lLine);
        lTarget = it == bookmarks.end() ? *bookmarks.begin() : *it;
    } else {
        auto it = bookmarks.lower_bound(lLine);
        lTarget = it == bookmarks.begin() ? *bookmarks.rbegin() : *std::prev(it);
    }
    pane->SetSelection(lTarget, 1, lTarget, 1);
    // The pane scrolls only when the target is off screen, and then the target becomes the top
    // line.
    if (lTarget < pane->TopLine() || lTarget >= pane->TopLine() + pane->CountOfVisibleLines()) {
        pane->SetTopLine(lTarget);
    }
}

void VBEImpl::ClearAllBookmarks() {
    // Bookmarks go in every component with a code module across all projects, not only the active
    // one.
    for (auto& project : m_projects) {
        for (auto& component : project->ComponentList()) {
            if (auto code = component->CodeImpl()) code->BookmarkSet().clear();
        }
    }
}

void VBEImpl::ShowToolWindow(vbext_WindowType type) {
    // Only the first window of the type is opened.
    for (auto& window : m_windows) {
        if (window->Type() == type) {
            OpenWindow(window);
            return;
        }
    }
}

}  // namespace vantix::host::memory
