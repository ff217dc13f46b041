// vantix find TEXT: the string search over the projects, listed as the results window copies it or
// as JSON, optionally replacing the text in every listed line and saving the changed files.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/saving.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/find_operation.h"
#include "operations/scope_operations.h"
#include "platform/text_encoding.h"

namespace vantix::cli {

namespace {

using json = nlohmann::ordered_json;

std::string U(const std::string& sText) { return platform::ToUtf8(sText); }

struct FindOptions {
    std::string sText;
    bool bWholeWord = false;
    bool bUnderscoreSeparator = false;
    bool bMatchCase = false;
    bool bPattern = false;
    bool bExcludeComments = false;
    std::optional<std::string> sReplacement;
    bool bDiff = false;
};

int RunFind(Session& session, const FindOptions& objOptions) {
    if (objOptions.bDiff && !objOptions.sReplacement) throw UsageError("find: --diff goes with --replace");
    const bool bSave = objOptions.sReplacement && !objOptions.bDiff;
    session.LoadProjects(bSave ? Session::Access::Save : Session::Access::Read);
    operations::LineSearchOptions search;
    search.sSearchedString = sFromArgument(objOptions.sText, "find");
    search.bWholeWord = objOptions.bWholeWord;
    search.bTreatUnderscoreAsWordSeparator = objOptions.bUnderscoreSeparator;
    search.bMatchCase = objOptions.bMatchCase;
    search.bPatternSearch = objOptions.bPattern;
    search.bExcludeComments = objOptions.bExcludeComments;
    auto objOperation = std::dynamic_pointer_cast<operations::FindOperation>(
        RunOperationOverScope(session, operations::OperationKind::Search, search));
    results::TreeResultsDocument* document = objOperation ? objOperation->udResults() : nullptr;
    if (!objOptions.sReplacement) return PrintResultTree(session, document, "find");
    if (!document) throw UsageError("find: the results could not be collected");
    // The lines found, as they were before the replacement; with --diff, stdout carries the diff alone.
    const int iExitCode = document->ItemCount() > 0 ? 1 : 0;
    std::optional<json> report;
    if (session.Options().json)
        report = ResultTreeJson(*document, "find");
    else
        PrintControlContent(objOptions.bDiff ? session.Err() : session.Out(), *document);
    // The command line's own request stands for the confirmation of Replace All.
    document->SetReplaceText(sFromArgument(*objOptions.sReplacement, "find --replace"));
    auto& roots = document->TreeViewResults().Roots();
    for (std::size_t index = roots.size(); index > 0; --index) document->ReplaceInNode(roots[index - 1].get());
    const SavedFiles saved = SaveOrDiff(session, objOptions.bDiff);
    if (document->ItemCount() > 0)
        session.Err() << "vantix: find: " << document->ItemCount() << " listed lines could not be replaced\n";
    if (report) {
        AddSavedFiles(*report, saved, objOptions.bDiff);
        session.Out() << report->dump(2) << '\n';
    }
    return iExitCode;
}

}  // namespace

std::string sFromArgument(const std::string& sUtf8, const std::string& sWhere) {
    const std::optional<std::string> sText = platform::FromUtf8(sUtf8);
    if (!sText) throw UsageError(sWhere + ": '" + sUtf8 + "' holds characters that Windows-1252 cannot hold");
    return *sText;
}

void PrintControlContent(std::ostream& out, const results::ResultsDocument& document) {
    std::string sChunk;
    document.WriteControlContent([&](std::string_view sPiece) {
        std::size_t lStart = 0;
        for (std::size_t lBreak; (lBreak = sPiece.find('\r', lStart)) != std::string_view::npos; lStart = lBreak + 1)
            platform::AppendAsUtf8(sChunk, sPiece.substr(lStart, lBreak - lStart));
        platform::AppendAsUtf8(sChunk, sPiece.substr(lStart));
        if (sChunk.size() >= 64 * 1024) {
            out << sChunk;
            sChunk.clear();
        }
    });
    out << sChunk;
}

ResultsJson ResultTreeJson(const results::TreeResultsDocument& document, const std::string& sOperation) {
    json colResults = json::array();
    for (const results::ResultItem& item : document.ResultItems())
        colResults.push_back({{"project", U(item.project)},
                              {"folder", U(item.folder)},
                              {"component", U(item.component)},
                              {"procedure", U(item.procedure)},
                              {"line", item.tag.lLine},
                              {"column", item.tag.lColumn},
                              {"text", U(item.text)},
                              {"recorded", U(item.tag.sText)},
                              {"searched", U(item.tag.sSearched)}});
    return json{{"operation", sOperation},
                {"caption", U(document.Caption())},
                {"count", document.ItemCount()},
                {"results", colResults}};
}

int PrintResultTree(Session& session, const results::TreeResultsDocument* document, const std::string& sOperation) {
    if (!document) throw UsageError(sOperation + ": the results could not be collected");
    if (!session.Options().json)
        PrintControlContent(session.Out(), *document);
    else
        session.Out() << ResultTreeJson(*document, sOperation).dump(2) << '\n';
    return document->ItemCount() > 0 ? 1 : 0;
}

Command FindCommand() {
    Command command;
    command.name = "find";
    command.summary = "String search (find TEXT PROJECT_DIR...), optionally replacing in every listed line";
    command.needsSettings = false;
    command.setup = [](CLI::App& sub) {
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
        return std::function<int(Session&)>([objOptions](Session& session) { return RunFind(session, *objOptions); });
    };
    return command;
}

}  // namespace vantix::cli
