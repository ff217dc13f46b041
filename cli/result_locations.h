#pragma once
// Where results stand on disk: the project folder each result belongs to, as the user named it,
// and its component's file with the module's line turned into the line as the file counts it
// (below the header and the hidden attribute lines), the way grep -n and compilers count.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/files/project_folder.h"
#include "results/tree_results.h"

namespace vantix::cli {

class Session;

struct FileLocation {
    const host::files::ProjectFolder* folder = nullptr;
    const host::files::ComponentFile* component = nullptr;
    std::string file;   // the component file under the folder as given ("proj/Module1.bas")
    long fileLine = 0;  // 1-based, as the file counts its lines
};

class ResultLocations {
public:
    explicit ResultLocations(Session& session);

    // The loaded project folder of a project node's key (or of a statistics row's project key);
    // null when none has it.
    const host::files::ProjectFolder* FolderOfProjectKey(const std::string& projectKey) const;
    // The file and file line of a result line; nothing when its component has no file.
    std::optional<FileLocation> Locate(const results::ResultItem& item) const;

private:
    struct Component {
        std::size_t folder;
        std::size_t index;
    };
    std::vector<host::files::ProjectFolder>& m_colFolders;
    std::map<std::string, std::size_t> m_colFolderByKey;  // upper-cased project key -> folder
    mutable std::map<std::pair<std::size_t, std::size_t>, host::files::FileLineMap> m_colLineMaps;

    std::optional<Component> FindComponent(const results::ResultItem& item) const;
};

// A component file's path under its project folder as the user named the folder.
std::string GivenFilePath(const host::files::ProjectFolder& folder, const host::files::ComponentFile& file);

}  // namespace vantix::cli
