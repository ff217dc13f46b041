// vantix review: the source code review, as the results window copies it, as JSON, or as a SARIF
// 2.1.0 log that CI systems show on pull requests.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "code/code_location.h"
#include "localization/resources.h"
#include "operations/review_source_code.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Where a component's module line stands in its exported file.
struct ComponentLocation {
    std::string sProjectName;
    std::string sUri;
    long lHeaderLines = 0;
    std::vector<long> colAttributeAfter;  // module lines followed by hidden attribute lines, one entry per line
};

std::string sGetUri(const std::string& sPath) {
    std::error_code ec;
    const fs::path objRelative = fs::relative(sPath, fs::current_path(ec), ec);
    const std::string sRelative = objRelative.generic_string();
    if (!ec && !sRelative.empty() && sRelative.compare(0, 2, "..") != 0) return sRelative;
    return "file://" + fs::absolute(sPath).generic_string();
}

ComponentLocation objGetLocation(const host::files::ProjectFolder& folder, std::size_t lIndex) {
    const host::files::ComponentFile& file = folder.components[lIndex];
    ComponentLocation objLocation{
        code::sGetProjectName(folder.project), sGetUri(file.path), static_cast<long>(file.header.size()), {}};
    const auto objModule = folder.memoryComponents[lIndex]->CodeModule();
    for (const host::files::MemberAttributes& attributes : file.memberAttributes) {
        if (attributes.isVariable || !objModule) continue;
        const long lBodyLine = code::lGetProcBodyLine(*objModule, attributes.name, attributes.kind);
        if (lBodyLine > 0)
            objLocation.colAttributeAfter.insert(objLocation.colAttributeAfter.end(), attributes.lines.size(),
                                                 lBodyLine);
    }
    return objLocation;
}

long lGetFileLine(const ComponentLocation& objLocation, long lModuleLine) {
    long lLine = objLocation.lHeaderLines + lModuleLine;
    for (long lAfter : objLocation.colAttributeAfter) {
        if (lAfter < lModuleLine) ++lLine;
    }
    return lLine;
}

const ComponentLocation* objFindLocation(const std::multimap<std::string, ComponentLocation>& colLocations,
                                         const results::ResultItem& item) {
    const auto range = colLocations.equal_range(platform::sUpperCase1252(item.component));
    for (auto it = range.first; it != range.second; ++it) {
        if (item.project.compare(0, it->second.sProjectName.size(), it->second.sProjectName) == 0) return &it->second;
    }
    return range.first == range.second ? nullptr : &range.first->second;
}

// One SARIF rule per kind of finding, so that CI users can filter and suppress each on its own.
struct ReviewRule {
    results::FindingKind kind;
    const char* id;
    const char* description;
};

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

json SarifLog(Session& session, const results::TreeResultsDocument& document) {
    std::multimap<std::string, ComponentLocation> colLocations;
    for (const host::files::ProjectFolder& folder : session.Loaded().projects) {
        for (std::size_t i = 0; i < folder.components.size() && i < folder.memoryComponents.size(); ++i)
            colLocations.emplace(platform::sUpperCase1252(folder.components[i].name), objGetLocation(folder, i));
    }
    json colResults = json::array();
    for (const results::ResultItem& item : document.ResultItems()) {
        json objResult{{"ruleId", RuleOf(item.finding).id},
                       {"level", "warning"},
                       {"message", {{"text", platform::ToUtf8(item.text)}}}};
        if (const ComponentLocation* objLocation = objFindLocation(colLocations, item)) {
            objResult["locations"] =
                json::array({{{"physicalLocation",
                               {{"artifactLocation", {{"uri", platform::ToUtf8(objLocation->sUri)}}},
                                {"region", {{"startLine", lGetFileLine(*objLocation, item.tag.lLine)}}}}}}});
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
    if (!sFormat.empty() && sFormat != "text" && sFormat != "sarif")
        throw UsageError("review: unknown format '" + sFormat + "' (text or sarif)");
    session.LoadProjects();
    auto objOperation = std::dynamic_pointer_cast<operations::ReviewSourceCodeOperation>(
        RunOperationOverScope(session, operations::OperationKind::ReviewSourceCode));
    const results::TreeResultsDocument* document = objOperation ? objOperation->udResults() : nullptr;
    if (sFormat != "sarif") return PrintResultTree(session, document, "review");
    if (!document) throw UsageError("review: the results could not be collected");
    session.Out() << SarifLog(session, *document).dump(2) << '\n';
    return document->ItemCount() > 0 ? 1 : 0;
}

}  // namespace

Command ReviewCommand() {
    Command command;
    command.name = "review";
    command.summary = "The source code review: unused parameters, variables, constants, procedures and types";
    command.needsSettings = false;
    command.setup = [](CLI::App& sub) {
        auto sFormat = std::make_shared<std::string>();
        sub.add_option("--format", *sFormat, "Output format: text (default) or sarif (SARIF 2.1.0)");
        return std::function<int(Session&)>([sFormat](Session& session) { return RunReview(session, *sFormat); });
    };
    return command;
}

}  // namespace vantix::cli
