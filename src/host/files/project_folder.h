#pragma once
// Projects on disk: a folder of exported component files (.bas, .cls, .frm with its .frx,
// .doccls) and an optional manifest, loaded into the in-memory editor and saved back. Several
// folders make several projects. Loading reads every folder before touching the editor, so a
// broken file leaves the editor unchanged; saving writes only modules whose code changed, each
// atomically, byte for byte what was read for every line that did not change.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
    std::string path;       // absolute folder path
    std::string givenPath;  // the folder as the user named it (relative or absolute)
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

// True when the folder holds a component file (.bas, .cls, .frm, .doccls) or a manifest, and so
// is a project; false for a folder that cannot be listed.
bool HoldsProjectFiles(const std::string& folder);
// The folders below `folder` (not itself) that hold project files, in path order, each as
// `folder` joined with its relative path. Hidden folders (".git") and symbolic links are not
// entered; the walk stops after `limit` folders.
std::vector<std::string> ProjectFoldersBelow(const std::string& folder, std::size_t limit = 10000);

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

// Why a save did not write everything: one "path: cause" each, then what became of the files.
// Before the first rename a failure saves nothing; only a rename (or a target changed just
// before its rename) failing part way leaves some files replaced and the rest as they were.
class SaveError : public std::runtime_error {
public:
    SaveError(std::vector<std::string> problems, std::vector<std::string> replaced = {},
              std::vector<std::string> unchanged = {});
    // The causes, then "nothing was saved" or the lists of files replaced and left as they were.
    const std::vector<std::string>& Problems() const { return m_colProblems; }
    // True when some files were replaced before the failure.
    bool SavedInPart() const { return !m_colReplaced.empty(); }
    const std::vector<std::string>& Replaced() const { return m_colReplaced; }
    const std::vector<std::string>& LeftAsTheyWere() const { return m_colUnchanged; }

private:
    std::vector<std::string> m_colProblems;
    std::vector<std::string> m_colReplaced;
    std::vector<std::string> m_colUnchanged;
};

struct SaveResult {
    std::vector<std::string> written;  // paths of the files rewritten
};

// Writes back every module whose bytes changed since loading (or the last save), all or nothing:
// first every file is rendered and checked (no file or line a load would refuse under `limits`,
// every target still as it was read and replaceable), every temporary file written and flushed;
// any failure there removes them and throws SaveError with nothing changed. Then each target is
// checked again and renamed in turn; a failure there stops the save and SaveError lists the files
// replaced and those left as they were. A module whose bytes come out as they were read is not
// rewritten.
SaveResult SaveProjects(LoadResult& loaded, const LoadLimits& limits = {});

// Where the lines of a loaded component's module stand in the file a save would write for its
// current code (for an unchanged module, in the file as read), below the header and among the
// member attribute lines the editor hides.
class FileLineMap {
public:
    FileLineMap() = default;
    FileLineMap(long headerLines, std::vector<std::pair<long, long>> attributeLinesAfter);
    // The 1-based file line of 1-based module line `moduleLine`.
    long FileLine(long moduleLine) const;

private:
    long m_lHeaderLines = 0;
    std::vector<std::pair<long, long>> m_colAfter;  // (module line, attribute lines after it so far), ascending
};
FileLineMap MapFileLines(const ComponentFile& file, memory::MemoryCodeModule& code);

// The file bytes of one loaded component for its module's current code.
std::string RenderComponent(const ComponentFile& file, memory::MemoryCodeModule& code);

}  // namespace vantix::host::files
