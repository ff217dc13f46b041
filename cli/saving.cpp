#include "cli/saving.h"

#include <filesystem>

#include "cli/session.h"
#include "cli/unified_diff.h"
#include "host/files/project_folder.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace vantix::cli {

std::vector<ChangedFile> ChangedFiles(Session& session) {
    std::vector<ChangedFile> changed;
    for (auto& folder : session.Loaded().projects) {
        for (std::size_t i = 0; i < folder.components.size() && i < folder.memoryComponents.size(); ++i) {
            auto code = folder.memoryComponents[i]->Code();
            if (!code || !code->IsChanged()) continue;
            ChangedFile file;
            file.path = folder.components[i].path;
            file.relative = std::filesystem::path(file.path).lexically_relative(folder.path).generic_string();
            file.after = host::files::RenderComponent(folder.components[i], *code);
            platform::FileError error;
            if (!platform::ReadWholeFile(file.path, file.before, &error))
                throw UsageError(file.path + ": cannot be read again: " + error.description);
            if (file.before == file.after) {
                code->ClearChanged();
                continue;
            }
            changed.push_back(std::move(file));
        }
    }
    return changed;
}

SavedFiles SaveOrDiff(Session& session, bool diff) {
    const std::vector<ChangedFile> changed = ChangedFiles(session);
    SavedFiles saved;
    if (diff) {
        for (const ChangedFile& file : changed) saved.diff += UnifiedDiff(file.before, file.after, file.relative);
        if (!session.Options().json) session.Out() << saved.diff;
    } else if (!changed.empty()) {
        session.SaveProjects();
    }
    for (const ChangedFile& file : changed) {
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
