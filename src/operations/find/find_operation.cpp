/*
 * Runs the string search over a request's scope: ExecuteOperation prepares the results window and
 * hands the walk to walker, which calls back the component, procedure or selection hook. Each hook
 * ends in SearchModule, whose handler adds one result node per accepted line. The options stored
 * by ExecuteOperation are read by every callback, so they are set before the walk starts.
 */
#include "operations/find/find_operation.h"

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/text_trim.h"

namespace vantix::operations {

FindOperation::FindOperation(OperationContext context) : ResultsOperation(std::move(context)) {}

bool FindOperation::ExecuteOperation(const OperationRequest& request) {
    // A request without search options gets an empty searched text, which bSearchLines turns into
    // no matches.
    options = request.search.value_or(LineSearchOptions{});
    const std::string caption =
        sGetResultsWindowCaption(context.results.code.Texts(), OperationKind::Search, options.sSearchedString);
    // Checked before the results window is prepared, so without a code pane the window is not
    // touched.
    if ((request.scope == OperationScope::Selection || request.scope == OperationScope::CurrentProcedure) &&
        !code::bCheckActiveCodePane(context.results.code))
        return false;
    if (!resultsWindow.bPrepare(OperationKind::Search, caption)) return false;
    // The results window's replace then applies the same whole-word, underscore and comment tests
    // as this search.
    udResults()->SetReplaceRules(options.Rules());
    return walker.RunOperation(request, ComponentFilter::WithCode,
                               {resultsWindow.udResults(), resultsWindow.objWindow(), true});
}

bool FindOperation::SearchModule(const std::shared_ptr<host::VBProject>& project,
                                 const std::shared_ptr<host::VBComponent>& component, host::CodeModule& module,
                                 const LineSearchRange& range) {
    results::TreeResultsDocument* document = udResults();
    return bSearchLines(module, range, options, [&](const FoundMatch& match) {
        // ProcOfLine writes the kind through this reference; when the read fails the name is empty
        // and the kind stays vbext_pk_Proc.
        auto procKind = host::vbext_pk_Proc;
        const std::string procName =
            code::GuardedRead([&] { return module.ProcOfLine(match.lLine, procKind); }, std::string());
        const std::string text(platform::Trim(match.sLine));
        // The trimmed line fills two fields of the node. A failed insert returns Stop, which makes
        // bSearchLines, and so this module's search, give false.
        const bool added = document->AddResultNode({project,
                                                    component,
                                                    procName,
                                                    procKind,
                                                    match.lLine,
                                                    match.lStartColumn,
                                                    text,
                                                    text,
                                                    options.sSearchedString,
                                                    {options.bWholeWord, options.bMatchCase, options.bPatternSearch}});
        return added ? eMatchVerdict::Recorded : eMatchVerdict::Stop;
    });
}

bool FindOperation::SearchActivePane(const LineSearchRange& range) {
    const auto& vbe = context.results.code.vbe;
    const auto module =
        code::GuardedRead([&] { return vbe->ActiveCodePane()->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    // Without an active module nothing is searched and true is returned, as it is when its
    // component or project cannot be read.
    if (!module) return true;
    const auto component = code::GuardedRead([&] { return module->Parent(); }, std::shared_ptr<host::VBComponent>());
    const auto project =
        code::GuardedRead([&] { return component->Collection()->Parent(); }, std::shared_ptr<host::VBProject>());
    if (!component || !project) return true;
    return SearchModule(project, component, *module, range);
}

void FindOperation::ExecuteOperationInComponent(const WalkStep& step, bool& result) {
    const auto module =
        code::GuardedRead([&] { return step.component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    LineSearchRange range;
    // A module that cannot be read or has no lines leaves result as the walker passed it.
    if (!module || !bGetModuleRange(*module, range)) return;
    result = SearchModule(step.project, step.component, *module, range);
}

void FindOperation::ExecuteOperationInProcedure(const WalkStep&, const ProcedureSpan& procedure) {
    const SelectionSpan& lines = procedure.lines;
    // The procedure's lines are searched in the active pane's module, not looked up through the
    // step's component.
    SearchActivePane({lines.startLine, lines.startColumn, lines.endLine, lines.endColumn});
}

void FindOperation::ExecuteOperationInSelection(const WalkStep&, const SelectionSpan& selection) {
    SearchActivePane({selection.startLine, selection.startColumn, selection.endLine, selection.endColumn});
}

}  // namespace vantix::operations
