// vantix find TEXT: the string search over the projects, listed as the results window copies it or
// as JSON, optionally replacing the text in every listed line and saving the changed files.
#include <CLI/CLI.hpp>
#include <optional>

#include "cli/command.h"
#include "cli/result_printers.h"
#include "cli/saving.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/find/find_operation.h"
#include "operations/scope_operations.h"

namespace vantix::cli {

namespace {

// Filled by CLI11 while the command line is parsed; RunFind reads it only afterwards. sReplacement
// is engaged by --replace even when its value is an empty string, so an empty replacement still
// replaces and saves.
struct FindOptions {
    std::string sText;
    bool bWholeWord = false;
    bool bUnderscoreSeparator = false;
    bool bMatchCase = false;
    bool bPattern = false;
    bool bExcludeComments = false;
    std::optional<std::string> sReplacement;
    bool bDiff = false;
    std::string sFormat;
};

// All usage checks run before any project is loaded. Returns 1 when the search listed any line and
// 0 when it listed none, in both search and replace mode.
int RunFind(Session& session, const FindOptions& objOptions) {
    // An empty text finds nothing in the editor either; saying so beats a silent exit 0.
    if (objOptions.sText.empty()) throw UsageError("find: the text to find is empty");
    // The underscore rule only changes how word boundaries are judged, so without --whole-word it
    // would have no effect and is refused.
    if (objOptions.bUnderscoreSeparator && !objOptions.bWholeWord)
        throw UsageError("find: --underscore-separator only applies with --whole-word");
    if (objOptions.bDiff && !objOptions.sReplacement) throw UsageError("find: --diff goes with --replace");
    const TreeFormat format = ParseTreeFormat(objOptions.sFormat, "find");
    // Projects are opened for saving only for a real replacement; a plain search and --diff both
    // load read-only.
    const bool bSave = objOptions.sReplacement && !objOptions.bDiff;
    session.LoadProjects(bSave ? Session::Access::Save : Session::Access::Read);
    operations::LineSearchOptions search;
    search.sSearchedString = sFromArgument(objOptions.sText, "find");
    search.bWholeWord = objOptions.bWholeWord;
    search.bTreatUnderscoreAsWordSeparator = objOptions.bUnderscoreSeparator;
    search.bMatchCase = objOptions.bMatchCase;
    search.bPatternSearch = objOptions.bPattern;
    search.bExcludeComments = objOptions.bExcludeComments;
    // The cast gives null when the operation run is not a FindOperation or nothing was returned.
    // The document is then null, which PrintResultTree and the check below turn into a UsageError.
    auto objOperation = std::dynamic_pointer_cast<operations::FindOperation>(
        RunOperationOverScope(session, operations::OperationKind::Search, search));
    results::TreeResultsDocument* document = objOperation ? objOperation->udResults() : nullptr;
    if (!objOptions.sReplacement) return PrintResultTree(session, document, "find", format);
    if (!document) throw UsageError("find: the results could not be collected");
    // The lines found, as they were before the replacement; with --diff, stdout carries the diff alone.
    const int iExitCode = document->ItemCount() > 0 ? 1 : 0;
    // The JSON report is built before the replacement so that it lists the lines as they were
    // found. It is printed only after saving, once the saved or diffed files have been added to
    // it.
    std::optional<ResultsJson> report;
    if (session.Options().json)
        report = ResultTreeJson(session, *document, "find");
    else
        PrintControlContent(objOptions.bDiff ? session.Err() : session.Out(), *document);
    // The command line's own request stands for the confirmation of Replace All.
    document->SetReplaceText(sFromArgument(*objOptions.sReplacement, "find --replace"));
    auto& roots = document->TreeViewResults().Roots();
    // Roots are visited by index from last to first; should ReplaceInNode remove the root it
    // handled, the lower indices still to be visited stay valid.
    for (std::size_t index = roots.size(); index > 0; --index) document->ReplaceInNode(roots[index - 1].get());
    const SavedFiles saved = SaveOrDiff(session, objOptions.bDiff);
    // The lines still listed are reported on stderr, but they do not change the exit code computed
    // above.
    if (document->ItemCount() > 0)
        session.Err() << "vantix: find: " << document->ItemCount() << " listed lines could not be replaced\n";
    if (report) {
        AddSavedFiles(*report, saved, objOptions.bDiff);
        session.Out() << report->dump(2) << '\n';
    }
    return iExitCode;
}

}  // namespace

Command FindCommand() {
    Command command;
    command.name = "find";
    command.summary = "String search (find TEXT PROJECT_DIR...), optionally replacing in every listed line";
    command.needsSettings = false;
    command.setup = [](CLI::App& sub) {
        // Held by a shared_ptr because CLI11 writes into these fields while parsing, and the run
        // lambda captures the same object to read them after setup has returned.
        auto objOptions = std::make_shared<FindOptions>();
        sub.add_option("TEXT", objOptions->sText, "The text to find")->required();
        sub.add_flag("--whole-word", objOptions->bWholeWord, "Find whole words only");
        sub.add_flag("--underscore-separator", objOptions->bUnderscoreSeparator,
                     "With --whole-word, treat \"_\" as a word separator");
        sub.add_flag("--match-case", objOptions->bMatchCase, "Match case");
        sub.add_flag("--pattern", objOptions->bPattern, "Use the editor's pattern matching");
        sub.add_flag("--exclude-comments", objOptions->bExcludeComments, "Exclude comments");
        sub.add_option("--replace", objOptions->sReplacement, "Replace the text in every listed line and save");
        sub.add_flag("--diff", objOptions->bDiff,
                     "With --replace: save nothing; print a unified diff of every file the replacement would change");
        sub.add_option("--format", objOptions->sFormat,
                       "Output format: text (default, as the results window copies it) or grep "
                       "(path:line:column: text, lines counted as in the file)");
        return std::function<int(Session&)>([objOptions](Session& session) { return RunFind(session, *objOptions); });
    };
    return command;
}

}  // namespace vantix::cli
