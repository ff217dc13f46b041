#pragma once
// Projects on disk: a folder of exported component files (.bas, .cls, .frm with its .frx,
// .doccls) and an optional manifest, loaded into the in-memory editor and saved back. Several
// folders make several projects. Loading reads every folder before touching the editor, so a
// broken file leaves the editor unchanged; saving writes only modules whose code changed, each
// atomically, byte for byte what was read for every line that did not change.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/component_file.h"
#include "host/memory/memory_vbe.h"
#include "platform/file_io.h"

namespace vantix::host::files {

// The manifest's file name inside a project folder.
inline constexpr std::string_view kManifestFileName = "vantix-project.ini";

struct ProjectManifest {
    bool present = false;
    memory::ProjectInfo info;  // fields the manifest leaves out keep the folder's defaults
    std::vector<memory::ReferenceInfo> references;
    std::vector<std::string> documents;  // names of .cls files that are document modules
};

// Parses manifest text (see examples/README.md); throws LoadError naming `path` and the line.
ProjectManifest ParseManifest(std::string_view text, const std::string& path, const std::string& folderName,
                              const std::string& folderPath);

// What a load refuses to take in: larger files and longer lines are errors naming them.
struct LoadLimits {
    std::uint64_t maxFileBytes = 64ull << 20;
    std::size_t maxLineBytes = 1u << 20;
};

struct ProjectFolder {
    std::string path;  // absolute folder path
    ProjectManifest manifest;
    std::vector<ComponentFile> components;  // in project order (file names, ignoring case)
    // Parallel to components: each file as it was read, so that a save replaces only files that
    // nobody changed meanwhile.
    std::vector<platform::FileStamp> stamps;
    std::shared_ptr<memory::MemoryProject> project;
    std::vector<std::shared_ptr<memory::MemoryComponent>> memoryComponents;  // parallel to components
};

struct LoadResult {
    std::vector<ProjectFolder> projects;
    std::vector<std::string> warnings;  // "path: cause" for each file skipped or read in part
};

// Reads one folder without touching the editor. Throws LoadError for a broken file, one over the
// limits, or a folder that cannot be listed. Symbolic links that dangle, loop or lead out of the
// folder are skipped with a warning naming them.
ProjectFolder ReadProjectFolder(const std::string& folder, std::vector<std::string>& warnings,
                                const LoadLimits& limits = {});

// Reads every folder (a folder given twice once, with a warning), then adds one project per folder
// to the editor. Throws LoadError (and adds nothing) when any folder holds a broken file.
LoadResult LoadProjects(memory::MemoryVBE& vbe, const std::vector<std::string>& folders, const LoadLimits& limits = {});

// Reads a loaded component's file again after another program changed it, and gives its module the
// text on disk as a load does: the module is then unchanged, and a save leaves the file alone.
// False, with nothing touched, when the file holds what was last read or saved. Throws LoadError
// (and the module keeps its text) for a file that is broken, over the limits, or now names another
// component.
bool ReloadComponent(ProjectFolder& folder, std::size_t index, std::vector<std::string>& warnings,
                     const LoadLimits& limits = {});

// Every file a save left unwritten, one "path: cause" each.
class SaveError : public std::runtime_error {
public:
    explicit SaveError(std::vector<std::string> problems);
    const std::vector<std::string>& Problems() const { return m_colProblems; }

private:
    std::vector<std::string> m_colProblems;
};

struct SaveResult {
    std::vector<std::string> written;  // paths of the files rewritten
};

// Writes back every module whose code changed since loading (or the last save), and the .frx of
// every form whose controls changed (a form whose controls did not change keeps its .frx). A file changed on
// disk since it was read, or made read-only, is not replaced: the others are written, then
// SaveError names each such file. Throws SaveError at the first file that cannot be written;
// files written before it stay written.
SaveResult SaveProjects(LoadResult& loaded);

// The file bytes of one loaded component for its module's current code.
std::string RenderComponent(const ComponentFile& file, memory::MemoryCodeModule& code);

// True when the form's designer holds other controls (names, classes, parents, positions, stored
// records) than its .frx as last read or saved; a save then writes the .frx.
bool FormControlsChanged(const ComponentFile& file, memory::MemoryComponent& component);

}  // namespace vantix::host::files
