/*
 * Finds the files a saving command changed, either to write them or to show them as a diff, and
 * names them on the way out. ChangedFiles compares each changed module's rendered text with the
 * bytes now on disk, and adds form binaries whose controls changed. WrittenFiles maps the paths a
 * save reports back onto the loaded components. SaveOrDiff picks one of the two paths, builds the
 * patch text and the JSON list, and prints to the session's streams unless --json is set.
 */
#include "cli/saving.h"

#include <filesystem>
#include <unordered_set>

#include "cli/session.h"
#include "cli/unified_diff.h"
#include "host/files/project_folder.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace vantix::cli {

std::vector<ChangedFile> ChangedFiles(Session& session) {
    std::vector<ChangedFile> changed;
    for (auto& folder : session.Loaded().projects) {
        // components and memoryComponents are paired by index, and the loop stops at the shorter
        // of the two.
        for (std::size_t i = 0; i < folder.components.size() && i < folder.memoryComponents.size(); ++i) {
            auto code = folder.memoryComponents[i]->Code();
            if (!code || !code->IsChanged()) continue;
            ChangedFile file;
            file.path = folder.components[i].path;
            file.relative = std::filesystem::path(file.path).lexically_relative(folder.path).generic_string();
            file.after = host::files::RenderComponent(folder.components[i], *code);
            platform::FileError error;
            // The file is read again so the comparison is against what is on disk now; a read
            // failure aborts the whole command.
            if (!platform::ReadWholeFile(file.path, file.before, &error))
                throw UsageError(file.path + ": cannot be read again: " + error.description);
            // With identical bytes the flag is cleared, so the save does not rewrite this module
            // and neither the diff nor the list of changed files names it.
            if (file.before == file.after) {
                code->ClearChanged();
                continue;
            }
            changed.push_back(std::move(file));
        }
        // Forms whose controls changed (pasted controls) get their binary written by the save.
        for (std::size_t i = 0; i < folder.components.size() && i < folder.memoryComponents.size(); ++i) {
            const host::files::ComponentFile& component = folder.components[i];
            if (component.formBinaryPath.empty() ||
                !host::files::FormControlsChanged(component, *folder.memoryComponents[i]))
                continue;
            // Binary entries carry no before or after text; SaveOrDiff shows each as a single
            // "Binary file ... changes" line.
            ChangedFile file;
            file.path = component.formBinaryPath;
            file.relative = std::filesystem::path(file.path).lexically_relative(folder.path).generic_string();
            file.binary = true;
            changed.push_back(std::move(file));
        }
    }
    return changed;
}

namespace {

// The files a save wrote, in the order ChangedFiles names them: each project's modules, then its
// form binaries.
std::vector<ChangedFile> WrittenFiles(Session& session, const std::vector<std::string>& written) {
    const std::unordered_set<std::string> wrote(written.begin(), written.end());
    std::vector<ChangedFile> files;
    auto add = [&](const std::string& path, const std::string& folder, bool binary) {
        // An empty path is the formBinaryPath of a component without a form binary; paths the save
        // did not report are left out.
        if (path.empty() || !wrote.count(path)) return;
        ChangedFile file;
        file.path = path;
        file.relative = std::filesystem::path(path).lexically_relative(folder).generic_string();
        file.binary = binary;
        files.push_back(std::move(file));
    };
    for (auto& folder : session.Loaded().projects) {
        for (const host::files::ComponentFile& component : folder.components) add(component.path, folder.path, false);
        for (const host::files::ComponentFile& component : folder.components)
            add(component.formBinaryPath, folder.path, true);
    }
    return files;
}

}  // namespace

SavedFiles SaveOrDiff(Session& session, bool diff) {
    // A save finds for itself which files' bytes changed, rendering each module once; only a diff
    // needs the texts before and after.
    const std::vector<ChangedFile> changed =
        diff ? ChangedFiles(session) : WrittenFiles(session, session.SaveProjects());
    SavedFiles saved;
    if (diff) {
        for (const ChangedFile& file : changed)
            saved.diff += file.binary ? "Binary file " + file.relative + " changes\n"
                                      : UnifiedDiff(file.before, file.after, file.relative);
        if (!session.Options().json) session.Out() << saved.diff;
    }
    for (const ChangedFile& file : changed) {
        // The JSON list gets the relative path converted to UTF-8, while stderr gets the full
        // path.
        saved.changed.push_back(platform::ToUtf8(file.relative));
        if (!session.Options().json)
            session.Err() << "vantix: " << (diff ? "would change " : "changed ") << file.path << '\n';
    }
    return saved;
}

void AddSavedFiles(nlohmann::ordered_json& report, const SavedFiles& saved, bool diff) {
    report["changed"] = saved.changed;
    if (diff) report["diff"] = platform::ToUtf8(saved.diff);
}

void AddDiffFlag(CLI::App& sub, bool& diff) {
    sub.add_flag("--diff", diff, "Save nothing; print a unified diff of every file the command would change");
}

}  // namespace vantix::cli
