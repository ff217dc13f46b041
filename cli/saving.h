#pragma once
// What the saving commands share: the files a run changed, saved or shown as a unified diff, and
// named on the way out.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vantix::cli {

class Session;

struct ChangedFile {
    std::string path;
    std::string relative;  // to its project folder, with "/"
    std::string before;
    std::string after;
};

// The files whose bytes the run changed. A module edited back to what it was is no longer marked
// changed, so that saving leaves its file alone.
std::vector<ChangedFile> ChangedFiles(Session& session);

struct SavedFiles {
    nlohmann::ordered_json changed = nlohmann::ordered_json::array();  // relative paths, UTF-8
    std::string diff;                                                  // with --diff: the patch
};

// Saves every changed file, or with `diff` saves nothing and, unless --json, prints a unified diff
// of them on stdout (alone there, for `git apply`). Unless --json, each file is named on stderr:
// "vantix: changed PATH" or "vantix: would change PATH".
SavedFiles SaveOrDiff(Session& session, bool diff);

// "changed" (and "diff" with --diff) in a command's JSON report.
void AddSavedFiles(nlohmann::ordered_json& report, const SavedFiles& saved, bool diff);

// Adds the --diff flag of a saving command.
void AddDiffFlag(CLI::App& sub, bool& diff);

}  // namespace vantix::cli
