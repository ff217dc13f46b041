// Leading from a result node back to its code.

#include "code/code_location.h"
#include "localization/message_ids.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "platform/user_interface.h"
#include "results/mouse_pointer_guard.h"
#include "results/tree_results.h"

namespace vantix::results {

namespace {

// Runs one host call and drops only a host::HostError, so one failing step on a code pane does not
// stop the steps after it; any other exception still propagates.
template <class F>
void IgnoreFailure(F&& step) {
    try {
        step();
    } catch (const host::HostError&) {}
}

// A procedure node whose text equals the localized general-declarations text stands for the
// module's declarations section, not for a procedure.
bool IsDeclarationsText(const localization::Texts& texts, const std::string& text) {
    return text == texts.sLoadString(localization::message::GeneralDeclarations);
}

}  // namespace

// The component node sits two levels below its project node, and its text up to " (" is the
// component name, e.g. "Sheet1 (Table1)" gives "Sheet1". Null when the node has no grandparent,
// there is no editor, no open project has the node's key, or the host fails.
std::shared_ptr<host::VBComponent> TreeResultsDocument::FindComponent(const ResultNode* componentNode) {
    if (!componentNode || !componentNode->Parent || !componentNode->Parent->Parent) return nullptr;
    const ResultNode* projectNode = componentNode->Parent->Parent;
    std::string componentName = componentNode->Text;
    std::size_t paren = componentName.find(" (");
    if (paren != std::string::npos) componentName.resize(paren);
    if (!context.code.vbe) return nullptr;
    try {
        auto projects = context.code.vbe->VBProjects();
        auto isTheNodes = [&](const std::shared_ptr<host::VBProject>& project) {
            // Keys are compared ignoring case under code page 1252.
            return project && platform::bEqualsIgnoreCase1252(ProjectKeyOf(project), projectNode->Key);
        };
        // The project found last time is reused only when asked for the same project node, its
        // index is still in range, the project at that index is still the same object and it still
        // has the node's key; otherwise every project is scanned from index 1 and the match is
        // remembered.
        if (lastProject.node == projectNode && lastProject.index <= projects->Count()) {
            auto project = projects->Item(lastProject.index);
            if (project == lastProject.project.lock() && isTheNodes(project))
                return code::objGetComponent(project, componentName);
        }
        for (long index = 1; index <= projects->Count(); ++index) {
            auto project = projects->Item(index);
            if (!isTheNodes(project)) continue;
            lastProject = {projectNode, index, project};
            return code::objGetComponent(project, componentName);
        }
    } catch (const host::HostError&) {}
    return nullptr;
}

long TreeResultsDocument::LocateLine(const ResultNode* procedureNode, host::CodeModule& module,
                                     const SearchInfo& info) {
    long first = 0;
    long last = 0;
    if (IsDeclarationsText(context.code.Texts(), procedureNode->Text)) {
        first = 1;
        last = module.CountOfDeclarationLines();
    } else {
        long startLine = 1, startColumn = 1, endLine = -1, endColumn = -1;
        if (!module.Find(procedureNode->Text, startLine, startColumn, endLine, endColumn)) return -1;
        host::vbext_ProcKind kind = host::vbext_pk_Proc;
        std::string procedure = module.ProcOfLine(startLine, kind);
        if (procedure.empty()) return -1;
        first = startLine;
        // The end is the procedure's start line plus its line count minus one, e.g. start 40 with
        // 12 lines ends at 51.
        last = code::lGetProcStartLine(module, procedure, kind) + code::lGetProcCountLines(module, procedure, kind) - 1;
    }
    // An empty declarations section gives last 0 and first 1, so -1.
    if (first < 1 || last < first) return -1;
    long startLine = first, startColumn = 1, endLine = -1, endColumn = -1;
    if (!module.Find(info.text, startLine, startColumn, endLine, endColumn)) return -1;
    return startLine <= last ? startLine : -1;
}

SearchInfo TreeResultsDocument::SearchInfoOf(const ResultNode* node) {
    SearchInfo info;
    if (!node) return info;
    const ResultNode* procedureNode = nullptr;
    bool declarations = false;
    if (node->Image == image::ResultLine && node->objTag) {
        const ResultTag& tag = *node->objTag;
        info.line = tag.lLine;
        info.text = tag.sText;
        info.searched = tag.sSearched;
        info.column = tag.lColumn;
        info.flags = {tag.bWholeWord, tag.bMatchCase, tag.bPatternSearch};
        procedureNode = node->Parent;
    } else if (node->Image == image::Procedure) {
        procedureNode = node;
        declarations = IsDeclarationsText(context.code.Texts(), node->Text);
        if (declarations) {
            info.line = 1;
        } else {
            info.line = 0;
            info.text = node->Text;
            info.searched = node->Text;
            info.flags.matchCase = true;
        }
    } else {
        return info;
    }

    info.component = FindComponent(procedureNode ? procedureNode->Parent : nullptr);
    if (!info.component) {
        info.line = -1;
        return info;
    }
    if (declarations) return info;
    try {
        auto module = info.component->CodeModule();
        if (!module) {
            info.line = -1;
            return info;
        }
        // The stored line is kept while it still holds the same text, ignoring surrounding
        // whitespace; otherwise the module has changed and the text is searched for again inside
        // its procedure.
        if (info.line >= 1 && info.line <= module->CountOfLines() &&
            platform::Trim(module->Lines(info.line, 1)) == platform::Trim(info.text))
            return info;
        info.line = LocateLine(procedureNode, *module, info);
    } catch (const host::HostError& e) {
        ReportFailure(context, e.Number(), e.Description(), "GetSearchInfoFromNode", "");
        info.line = -1;
    }
    return info;
}

void TreeResultsDocument::ShowCode(const SearchInfo& info, long startColumn, long endColumn) {
    std::shared_ptr<host::CodePane> pane;
    IgnoreFailure([&] { pane = info.component->CodeModule()->CodePane(); });
    if (!pane) return;
    if (context.code.ui) context.code.ui->DoEvents();
    const long line = info.line;
    IgnoreFailure([&] { pane->SetSelection(line, startColumn, line, endColumn); });
    if (line > 4) IgnoreFailure([&] { pane->SetTopLine(line - 4); });
    IgnoreFailure([&] { pane->Show(); });
    // Showing the pane may scroll it again.
    if (line > 4)
        IgnoreFailure([&] {
            if (pane->TopLine() != line - 4) pane->SetTopLine(line - 4);
        });
    // Focus comes last so the code pane ends up as the active window.
    IgnoreFailure([&] { pane->Window()->SetFocus(); });
}

// Does nothing during a run; when no line is found the user gets the LineNotFound message and no
// pane is shown.
void TreeResultsDocument::GoTo(const ResultNode* node, bool keepFocus) {
    if (Running()) return;
    MousePointerGuard pointer(context.code.ui);
    SearchInfo info = SearchInfoOf(node);
    if (info.line == -1) {
        code::ShowMessage(context.code, localization::message::LineNotFound, {}, platform::vbCritical);
        return;
    }

    long startColumn = 1;
    long endColumn = 1;
    IgnoreFailure([&] {
        auto module = info.component->CodeModule();
        std::string lineText = module->Lines(info.line, 1);
        const std::string& searched = info.searched;
        // If the stored column still starts the searched text, exactly that text is selected, e.g.
        // column 7 and "Total" select columns 7 to 12.
        if (info.column > 0 && !searched.empty() && static_cast<std::size_t>(info.column - 1) < lineText.size() &&
            lineText.compare(static_cast<std::size_t>(info.column - 1), searched.size(), searched) == 0) {
            startColumn = info.column;
            endColumn = info.column + static_cast<long>(searched.size());
        } else if (!searched.empty()) {
            long startLine = info.line, foundStart = 1, endLine = info.line, foundEnd = -1;
            if (module->Find(searched, startLine, foundStart, endLine, foundEnd, info.flags.wholeWord,
                             info.flags.matchCase, info.flags.patternSearch) &&
                startLine == info.line) {
                startColumn = foundStart;
                endColumn = foundEnd;
            }
        }
    });
    ShowCode(info, startColumn, endColumn);
    // keepFocus hands the focus back to the results window after the code pane took it.
    if (const auto window = ParentWindow(); keepFocus && window) IgnoreFailure([&] { window->SetFocus(); });
}

}  // namespace vantix::results
