/*
 * Maps each result line back to a loaded project folder and a component file on disk. The
 * constructor indexes the session's project folders by upper-cased project key, taking each key
 * from the project labels and falling back to ProjectKey for a project without a label.
 * FindComponent matches a result's project key and component name without regard to case. Locate
 * then turns the module line into the file's line through a FileLineMap, built on first use for
 * each component and cached. The object keeps a reference to the session's folder vector, so the
 * session must outlive it and the vector must not grow or shrink meanwhile.
 */
#include "cli/result_locations.h"

#include <filesystem>
#include <unordered_map>

#include "cli/session.h"
#include "platform/text_case.h"
#include "results/results_document.h"

namespace vantix::cli {

ResultLocations::ResultLocations(Session& session) : m_colFolders(session.Loaded().projects) {
    std::unordered_map<const host::VBProject*, std::string> keys;
    for (results::ProjectLabel& label : results::ProjectLabels(&session.VBE()))
        keys.emplace(label.project.get(), std::move(label.key));
    for (std::size_t index = 0; index < m_colFolders.size(); ++index) {
        // A folder without a project gets no key, so no result can be located in it.
        if (!m_colFolders[index].project) continue;
        auto key = keys.find(m_colFolders[index].project.get());
        // emplace keeps the first folder when two folders produce the same upper-cased key; later
        // ones are never found by key.
        m_colFolderByKey.emplace(
            platform::sUpperCase1252(
                key != keys.end() ? key->second : results::ProjectKey(&session.VBE(), m_colFolders[index].project)),
            index);
    }
}

const host::files::ProjectFolder* ResultLocations::FolderOfProjectKey(const std::string& projectKey) const {
    auto found = m_colFolderByKey.find(platform::sUpperCase1252(projectKey));
    return found == m_colFolderByKey.end() ? nullptr : &m_colFolders[found->second];
}

// The index stays below the size of both components and memoryComponents, so Locate can index
// either vector safely; the first component whose name matches wins.
std::optional<ResultLocations::Component> ResultLocations::FindComponent(const results::ResultItem& item) const {
    auto found = m_colFolderByKey.find(platform::sUpperCase1252(item.projectKey));
    if (found == m_colFolderByKey.end()) return std::nullopt;
    const host::files::ProjectFolder& folder = m_colFolders[found->second];
    for (std::size_t index = 0; index < folder.components.size() && index < folder.memoryComponents.size(); ++index) {
        if (platform::bEqualsIgnoreCase1252(folder.components[index].name, item.component))
            return Component{found->second, index};
    }
    return std::nullopt;
}

std::optional<FileLocation> ResultLocations::Locate(const results::ResultItem& item) const {
    const std::optional<Component> component = FindComponent(item);
    if (!component) return std::nullopt;
    host::files::ProjectFolder& folder = m_colFolders[component->folder];
    const host::files::ComponentFile& file = folder.components[component->index];
    // Maps are cached by the (folder index, component index) pair, and the member is mutable so
    // the const Locate can fill it. A component without a code module returns nothing before
    // anything is cached, so it is looked up again on each call.
    auto map = m_colLineMaps.find({component->folder, component->index});
    if (map == m_colLineMaps.end()) {
        auto code = folder.memoryComponents[component->index]->Code();
        if (!code) return std::nullopt;
        map = m_colLineMaps
                  .emplace(std::make_pair(component->folder, component->index), host::files::MapFileLines(file, *code))
                  .first;
    }
    FileLocation location;
    location.folder = &folder;
    location.component = &file;
    location.file = GivenFilePath(folder, file);
    location.fileLine = map->second.FileLine(item.tag.lLine);
    return location;
}

// Example: givenPath "proj" and a file path ending in "Module1.bas" give "proj/Module1.bas";
// "proj/" gives the same without doubling the slash. Without a given path the folder's own path is
// used; if both are empty, only the file name is returned.
std::string GivenFilePath(const host::files::ProjectFolder& folder, const host::files::ComponentFile& file) {
    const std::string name = std::filesystem::path(file.path).filename().string();
    const std::string& given = folder.givenPath.empty() ? folder.path : folder.givenPath;
    if (given.empty()) return name;
    return given.back() == '/' ? given + name : given + "/" + name;
}

}  // namespace vantix::cli
