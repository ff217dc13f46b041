// vantix find TEXT: the string search over the projects, listed as the results window copies it or
// as JSON, optionally replacing the text in every listed line and saving the changed files.
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/find_operation.h"
#include "operations/scope_operations.h"
#include "platform/text_encoding.h"

namespace vantix::cli {

namespace {

using json = nlohmann::ordered_json;

std::string U(const std::string& sText)
{
    return platform::ToUtf8(sText);
}

std::string sWithLineFeeds(const std::string& sText)
{
    std::string sResult;
    sResult.reserve(sText.size());
    for (char c : sText) {
        if (c != '\r')
            sResult += c;
    }
    return sResult;
}

struct FindOptions {
    bool bWholeWord = false;
    bool bUnderscoreSeparator = false;
    bool bMatchCase = false;
    bool bPattern = false;
    bool bExcludeComments = false;
    std::optional<std::string> sReplacement;
};

int RunFind(Session& session, const FindOptions& objOptions)
{
    GlobalOptions options = session.Options();
    const std::string sText = sTakeFirstArgument(options, "find", "TEXT");
    Session run(options, session.Out(), session.Err());
    run.LoadProjects();
    StderrProgressView view(run);
    operations::FindOperation objOperation(MakeOperationContext(run, &view));
    const ScopeTarget target = ResolveScope(run);
    operations::RunScopeOperation(objOperation, operations::eOperationSearch, target.eOperationScope,
                                  target.objProject, target.objComponent, false, sFromArgument(sText, "find"),
                                  objOptions.bWholeWord, objOptions.bUnderscoreSeparator, objOptions.bMatchCase,
                                  objOptions.bPattern, objOptions.bExcludeComments);
    results::UserDocumentResults* ud = objOperation.udResults();
    const int iExitCode = PrintResultTree(run, ud, "find");
    if (ud && objOptions.sReplacement) {
        // The command line's own request stands for the confirmation of Replace All.
        ud->SetReplaceText(sFromArgument(*objOptions.sReplacement, "find --replace"));
        auto& colRoots = ud->TreeViewResults().Roots();
        for (std::size_t i = colRoots.size(); i > 0; --i)
            ud->ReplaceInNode(colRoots[i - 1].get());
        run.SaveProjects();
        if (ud->lItemCount() > 0)
            run.Err() << "vantix: find: " << ud->lItemCount() << " listed lines could not be replaced\n";
    }
    return iExitCode;
}

}  // namespace

std::string sTakeFirstArgument(GlobalOptions& r_options, const std::string& sCommand, const std::string& sWhat)
{
    if (r_options.projectDirs.empty())
        throw UsageError(sCommand + ": " + sWhat + " expected");
    std::string sArgument = r_options.projectDirs.front();
    r_options.projectDirs.erase(r_options.projectDirs.begin());
    if (r_options.projectDirs.empty())
        throw UsageError(sCommand + ": no project folder given");
    return sArgument;
}

std::string sFromArgument(const std::string& sUtf8, const std::string& sWhere)
{
    const std::optional<std::string> sText = platform::FromUtf8(sUtf8);
    if (!sText)
        throw UsageError(sWhere + ": '" + sUtf8 + "' holds characters that Windows-1252 cannot hold");
    return *sText;
}

int PrintResultTree(Session& session, const results::UserDocumentResults* ud, const std::string& sOperation)
{
    if (!ud)
        throw UsageError(sOperation + ": the results could not be collected");
    if (!session.Options().json) {
        session.Print(sWithLineFeeds(ud->sGetControlContent()));
    } else {
        json colResults = json::array();
        for (const results::ResultItem& item : ud->colGetResultItems())
            colResults.push_back({{"project", U(item.sProject)},
                                  {"folder", U(item.sFolder)},
                                  {"component", U(item.sComponent)},
                                  {"procedure", U(item.sProcedure)},
                                  {"line", item.tag.lLine},
                                  {"column", item.tag.lColumn},
                                  {"text", U(item.sText)},
                                  {"recorded", U(item.tag.sText)},
                                  {"searched", U(item.tag.sSearched)}});
        const json objResult{{"operation", sOperation},
                             {"caption", U(ud->Caption())},
                             {"count", ud->lItemCount()},
                             {"results", colResults}};
        session.Out() << objResult.dump(2) << '\n';
    }
    return ud->lItemCount() > 0 ? 1 : 0;
}

Command FindCommand()
{
    Command command;
    command.name = "find";
    command.summary = "String search (find TEXT PROJECT_DIR...), optionally replacing in every listed line";
    command.needsSettings = false;
    command.setup = [](CLI::App& sub) {
        if (CLI::Option* objFolders = sub.get_option_no_throw("PROJECT_DIR"))
            objFolders->description("The text to find, then the project folders: one is the project scope, "
                                    "several the project group");
        auto objOptions = std::make_shared<FindOptions>();
        sub.add_flag("--whole-word", objOptions->bWholeWord, "Find whole words only");
        sub.add_flag("--underscore-separator", objOptions->bUnderscoreSeparator,
                     "With --whole-word, treat \"_\" as a word separator");
        sub.add_flag("--match-case", objOptions->bMatchCase, "Match case");
        sub.add_flag("--pattern", objOptions->bPattern, "Use the editor's pattern matching");
        sub.add_flag("--exclude-comments", objOptions->bExcludeComments, "Exclude comments");
        sub.add_option("--replace", objOptions->sReplacement, "Replace the text in every listed line and save");
        return std::function<int(Session&)>([objOptions](Session& session) { return RunFind(session, *objOptions); });
    };
    return command;
}

}  // namespace vantix::cli
