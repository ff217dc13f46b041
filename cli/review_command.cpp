// vantix review: the source code review, as the results window copies it, as JSON, or as a SARIF
// 2.1.0 log that CI systems show on pull requests.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/result_locations.h"
#include "cli/result_printers.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "code/code_location.h"
#include "localization/resources.h"
#include "operations/review/review_source_code.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

std::string sGetUri(const std::string& sPath) {
    std::error_code ec;
    const fs::path objRelative = fs::relative(sPath, fs::current_path(ec), ec);
    const std::string sRelative = objRelative.generic_string();
    if (!ec && !sRelative.empty() && sRelative.compare(0, 2, "..") != 0) return sRelative;
    return "file://" + fs::absolute(sPath).generic_string();
}

// One SARIF rule per kind of finding, so that CI users can filter and suppress each on its own.
struct ReviewRule {
    results::FindingKind kind;
    const char* id;
    const char* description;
};

// The order of the rows fixes the order of the rules in the SARIF log and in the help footer.
// Index 1, unused-variable, is the fallback that RuleOf returns.
constexpr ReviewRule kReviewRules[] = {
    {results::FindingKind::UnusedParameter, "unused-parameter", "A parameter that its procedure never uses"},
    {results::FindingKind::UnusedVariable, "unused-variable", "A variable that nothing uses"},
    {results::FindingKind::UnusedConstant, "unused-constant", "A constant that nothing uses"},
    {results::FindingKind::UnusedProcedure, "unused-procedure", "A private procedure that nothing calls"},
    {results::FindingKind::UnusedEnum, "unused-enum", "A private Enum that nothing uses"},
    {results::FindingKind::UnusedDeclare, "unused-declare", "A private Declare statement that nothing calls"},
    {results::FindingKind::UnusedType, "unused-type", "A private user-defined Type that nothing uses"},
};

// The rule of a finding, by the kind the review gave it.
const ReviewRule& RuleOf(results::FindingKind kind) {
    for (const ReviewRule& rule : kReviewRules)
        if (rule.kind == kind) return rule;
    // Every finding of the review has one of the kinds above; anything else counts as a variable.
    return kReviewRules[1];
}

// Each finding becomes a result at level "warning". Its location carries the file's URI and the
// line as the file counts it, and a finding without a file gets no locations at all. Every rule of
// the table is listed in the driver, whether or not any finding uses it.
json SarifLog(Session& session, const results::TreeResultsDocument& document) {
    const ResultLocations locations(session);
    json colResults = json::array();
    for (const results::ResultItem& item : document.ResultItems()) {
        json objResult{{"ruleId", RuleOf(item.finding).id},
                       {"level", "warning"},
                       {"message", {{"text", platform::ToUtf8(item.text)}}}};
        if (const std::optional<FileLocation> objLocation = locations.Locate(item)) {
            objResult["locations"] = json::array(
                {{{"physicalLocation",
                   {{"artifactLocation", {{"uri", platform::ToUtf8(sGetUri(objLocation->component->path))}}},
                    {"region", {{"startLine", objLocation->fileLine}}}}}}});
        }
        colResults.push_back(std::move(objResult));
    }
    json colRules = json::array();
    for (const ReviewRule& rule : kReviewRules)
        colRules.push_back({{"id", rule.id}, {"shortDescription", {{"text", rule.description}}}});
    const json objDriver{{"name", "vantix"}, {"rules", colRules}};
    return json{{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                {"version", "2.1.0"},
                {"runs", json::array({{{"tool", {{"driver", objDriver}}}, {"results", colResults}}})}};
}

int RunReview(Session& session, const std::string& sFormat) {
    // The format is checked before the projects load, so a wrong value costs no load.
    if (!sFormat.empty() && sFormat != "text" && sFormat != "sarif" && sFormat != "grep")
        throw UsageError("review: unknown format '" + sFormat + "' (text, grep or sarif)");
    session.LoadProjects();
    auto objOperation = std::dynamic_pointer_cast<operations::ReviewSourceCodeOperation>(
        RunOperationOverScope(session, operations::OperationKind::ReviewSourceCode));
    const results::TreeResultsDocument* document = objOperation ? objOperation->udResults() : nullptr;
    // An empty format, "text" and "grep" all go through the shared printer, which also raises the
    // UsageError for a null document.
    if (sFormat != "sarif")
        return PrintResultTree(session, document, "review", sFormat == "grep" ? TreeFormat::Grep : TreeFormat::Window);
    if (!document) throw UsageError("review: the results could not be collected");
    session.Out() << SarifLog(session, *document).dump(2) << '\n';
    // As with the other formats, the exit code is 1 when the review found anything, else 0.
    return document->ItemCount() > 0 ? 1 : 0;
}

}  // namespace

Command ReviewCommand() {
    Command command;
    command.name = "review";
    command.summary =
        "The source code review: unused parameters, variables, constants, procedures, Enums, Declares and "
        "user-defined Types";
    command.needsSettings = false;
    command.setup = [](CLI::App& sub) {
        auto sFormat = std::make_shared<std::string>();
        // The footer is built from the rule table, so the help text always names the same ids the
        // SARIF log uses.
        std::string sKinds = "Kinds of findings (the rule ids of --format sarif):\n";
        for (const ReviewRule& rule : kReviewRules)
            sKinds += std::string("  ") + rule.id + ": " + rule.description + "\n";
        sub.footer(sKinds);
        sub.add_option("--format", *sFormat,
                       "Output format: text (default, as the results window copies it), grep (path:line:column: "
                       "text, lines counted as in the file) or sarif (SARIF 2.1.0)");
        return std::function<int(Session&)>([sFormat](Session& session) { return RunReview(session, *sFormat); });
    };
    return command;
}

}  // namespace vantix::cli
