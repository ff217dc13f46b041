#include "host/files/project_folder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "host/files/encoding.h"
#include "host/memory/procedure_index.h"
#include "platform/file_io.h"
#include "platform/parallel.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"

namespace vantix::host::files {

namespace fs = std::filesystem;

namespace {

struct Extension {
    std::string_view extension;
    vbext_ComponentType type;
};

constexpr Extension kExtensions[] = {
    {".bas", vbext_ct_StdModule},
    {".cls", vbext_ct_ClassModule},
    {".frm", vbext_ct_MSForm},
    {".doccls", vbext_ct_Document},
};

std::string_view Trim(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return platform::bEqualsIgnoreCase1252(a, b); }

// Reads into `data`, whose room a caller reading many files keeps from one file to the next.
const std::string& ReadFileOrFail(const std::string& path, std::string& data) {
    platform::FileError error;
    if (!platform::ReadWholeFile(path, data, &error)) throw LoadError(path, 0, error.description);
    return data;
}

// Manifest text may be saved in UTF-8 or Windows-1252.
std::string ManifestText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (HasHighBytes(bytes) && IsValidUtf8(bytes)) return platform::FromUtf8Lossy(bytes);
    return std::string(bytes);
}

long ParseNumber(std::string_view value, const std::string& path, long line) {
    std::string text(value);
    try {
        std::size_t used = 0;
        long number = std::stol(text, &used, 0);
        if (used == text.size()) return number;
    } catch (const std::exception&) {
    }
    throw LoadError(path, line, "not a number: " + text);
}

bool ParseBoolean(std::string_view value, const std::string& path, long line) {
    if (EqualsIgnoreCase(value, "True") || value == "1" || value == "-1") return true;
    if (EqualsIgnoreCase(value, "False") || value == "0") return false;
    throw LoadError(path, line, "not True or False: " + std::string(value));
}

using ProjectSetter = void (*)(memory::ProjectInfo&, std::string_view, const std::string&, long);
using ReferenceSetter = void (*)(memory::ReferenceInfo&, std::string_view, const std::string&, long);

struct ProjectKey {
    std::string_view key;
    ProjectSetter set;
};
struct ReferenceKey {
    std::string_view key;
    ReferenceSetter set;
};

const ProjectKey kProjectKeys[] = {
    {"Name", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.name = v; }},
    {"Description", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.description = v; }},
    {"HelpFile", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.helpFile = v; }},
    {"HelpContextID",
     [](memory::ProjectInfo& i, std::string_view v, const std::string& p, long l) { i.helpContextID = ParseNumber(v, p, l); }},
    {"FileName", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.fileName = v; }},
    {"BuildFileName", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.buildFileName = v; }},
    {"Type",
     [](memory::ProjectInfo& i, std::string_view v, const std::string& p, long l) {
         long type = ParseNumber(v, p, l);
         if (type != vbext_pt_HostProject && type != vbext_pt_StandAlone) throw LoadError(p, l, "Type must be 100 or 101");
         i.type = static_cast<vbext_ProjectType>(type);
     }},
    {"Protection",
     [](memory::ProjectInfo& i, std::string_view v, const std::string& p, long l) {
         long protection = ParseNumber(v, p, l);
         if (protection != vbext_pp_none && protection != vbext_pp_locked) throw LoadError(p, l, "Protection must be 0 or 1");
         i.protection = static_cast<vbext_ProjectProtection>(protection);
     }},
};

const ReferenceKey kReferenceKeys[] = {
    {"Name", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.name = v; }},
    {"Type",
     [](memory::ReferenceInfo& r, std::string_view v, const std::string& p, long l) {
         long type = ParseNumber(v, p, l);
         if (type != vbext_rk_TypeLib && type != vbext_rk_Project) throw LoadError(p, l, "Type must be 0 or 1");
         r.type = static_cast<vbext_RefKind>(type);
     }},
    {"Guid", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.guid = v; }},
    {"Major", [](memory::ReferenceInfo& r, std::string_view v, const std::string& p, long l) { r.major = ParseNumber(v, p, l); }},
    {"Minor", [](memory::ReferenceInfo& r, std::string_view v, const std::string& p, long l) { r.minor = ParseNumber(v, p, l); }},
    {"FullPath", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.fullPath = v; }},
    {"Description", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.description = v; }},
    {"BuiltIn",
     [](memory::ReferenceInfo& r, std::string_view v, const std::string& p, long l) { r.builtIn = ParseBoolean(v, p, l); }},
};

template <typename Key, std::size_t N, typename Target>
void ApplyKey(const Key (&keys)[N], Target& target, std::string_view key, std::string_view value, const std::string& path,
              long line) {
    for (const Key& entry : keys)
        if (EqualsIgnoreCase(entry.key, key)) return entry.set(target, value, path, line);
    throw LoadError(path, line, "unknown key " + std::string(key));
}

// Values may be quoted to keep leading or trailing blanks.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

struct FileEntry {
    std::string path;
    std::string stem;
    vbext_ComponentType type;
};

std::vector<FileEntry> ListComponentFiles(const fs::path& folder) {
    std::vector<FileEntry> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::string extension = entry.path().extension().string();
        for (const Extension& known : kExtensions)
            if (EqualsIgnoreCase(extension, known.extension))
                files.push_back({entry.path().string(), entry.path().stem().string(), known.type});
    }
    if (error) throw LoadError(folder.string(), 0, error.message());
    std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) {
        return platform::CaseInsensitiveLess()(a.stem, b.stem) ||
               (!platform::CaseInsensitiveLess()(b.stem, a.stem) && a.path < b.path);
    });
    return files;
}

bool IsDocument(const ProjectManifest& manifest, const std::string& stem) {
    for (const std::string& document : manifest.documents) {
        std::string_view name = document;
        if (name.size() > 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".cls")) name.remove_suffix(4);
        if (EqualsIgnoreCase(name, stem)) return true;
    }
    return false;
}

// A damaged or missing .frx costs the form its controls, never the project.
void ReadControls(ComponentFile& file, const fs::path& folder, std::vector<std::string>& warnings) {
    if (file.formBlob.empty()) return;
    // Only a file beside the form: the name in the header must not lead out of the folder.
    std::string_view name = file.formBlob;
    if (std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        warnings.push_back(file.path + ": no usable form binary name");
        return;
    }
    fs::path blobPath = folder / std::string(name);
    std::string bytes;
    platform::FileError error;
    if (!platform::ReadWholeFile(blobPath.string(), bytes, &error)) {
        warnings.push_back(blobPath.string() + ": " + error.description);
        return;
    }
    try {
        file.controls = ReadFrx(bytes, file.formBlobOffset).controls;
    } catch (const FormatError& formatError) {
        warnings.push_back(blobPath.string() + ": " + formatError.what());
    }
}

// The line ends of the module's current lines: the edits recorded since loading, replayed over
// the ends the lines were read with, so that untouched lines keep theirs.
std::vector<LineEnd> CurrentLineEnds(const ComponentFile& file, memory::MemoryCodeModule& code) {
    std::vector<LineEnd> ends = file.codeLineEnds;
    for (const memory::CodeEdit& edit : code.EditLog()) {
        if (edit.line < 1 || edit.count < 0) return {};
        std::size_t at = static_cast<std::size_t>(edit.line - 1);
        std::size_t count = static_cast<std::size_t>(edit.count);
        if (edit.kind == memory::CodeEdit::Kind::Insert) {
            if (at > ends.size()) return {};
            ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at), count, file.lineEnd);
        } else if (edit.kind == memory::CodeEdit::Kind::Delete) {
            if (at + count > ends.size()) return {};
            ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(at), ends.begin() + static_cast<std::ptrdiff_t>(at + count));
        } else {
            if (at + count > ends.size()) return {};
            std::size_t pieces = static_cast<std::size_t>(edit.added);
            // Lines replaced one for one keep their ends; a line that became several is one edit.
            if (pieces != count) {
                if (count != 1) return {};
                // The replaced line's own end goes to its last piece.
                LineEnd original = ends[at];
                ends[at] = file.lineEnd;
                ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at + 1), pieces - 1, file.lineEnd);
                ends[at + pieces - 1] = original;
            }
        }
    }
    if (ends.size() != code.AllLines().size()) return {};
    return ends;
}

std::vector<LineEnd> UniformLineEnds(const ComponentFile& file, std::size_t count) {
    std::vector<LineEnd> ends(count, file.lineEnd);
    if (!ends.empty() && !file.finalLineEnd) ends.back() = LineEnd::None;
    return ends;
}

class ModulePlacer : public AttributePlacer {
public:
    explicit ModulePlacer(memory::MemoryCodeModule& code) : m_objCode(code), m_colLines(code.AllLines()) {}

    // A member found under its name stays there; one that is gone by name keeps its attributes
    // when the line it was declared on still declares a member of its kind: that member is it,
    // renamed in place.
    long LineAfter(const MemberAttributes& member, std::string& name) override {
        const memory::ProcedureIndex& index = m_objCode.ProcedureBounds();
        const long anchored = m_objCode.AnchorLine(member.anchor);
        if (!member.isVariable) {
            long found = index.Find(member.name, member.kind);
            if (found < 0 && anchored > 0) {
                found = index.ProcedureOfLine(anchored, static_cast<long>(m_colLines.size()));
                if (found >= 0) {
                    const memory::ProcedureEntry& entry = index.Procedures()[static_cast<std::size_t>(found)];
                    if (entry.bodyLine != anchored || entry.kind != member.kind) return 0;
                    name = entry.name;
                }
            }
            return found < 0 ? 0 : index.Procedures()[static_cast<std::size_t>(found)].declarationEnd;
        }
        if (!m_bVariablesRead) ReadVariables(index);
        if (auto found = m_colVariables.find(member.name); found != m_colVariables.end()) return found->second;
        auto declaration = m_colDeclarations.find(anchored);
        if (anchored == 0 || declaration == m_colDeclarations.end()) return 0;
        const std::vector<std::string>& names = declaration->second.names;
        if (member.position >= names.size()) return 0;
        name = names[member.position];
        return declaration->second.lastLine;
    }

private:
    struct VariableDeclaration {
        std::vector<std::string> names;
        long lastLine = 0;
    };

    // The last physical line of each module-level variable's declaration, first declaration wins,
    // and the variables each declaration's first line declares.
    void ReadVariables(const memory::ProcedureIndex& index) {
        m_bVariablesRead = true;
        long declarations = index.CountOfDeclarationLines(static_cast<long>(m_colLines.size()));
        std::string logical;
        long first = 1;
        for (long line = 1; line <= declarations; ++line) {
            std::string_view text = m_colLines[static_cast<std::size_t>(line - 1)];
            if (logical.empty()) {
                logical.assign(text);
                first = line;
            } else {
                memory::JoinContinuation(logical, text);
            }
            if (memory::EndsWithContinuation(text) && line < declarations) continue;
            std::vector<std::string> names = DeclaredVariableNames(logical);
            for (const std::string& name : names) m_colVariables.emplace(name, line);
            if (!names.empty()) m_colDeclarations[first] = {std::move(names), line};
            logical.clear();
        }
    }

    memory::MemoryCodeModule& m_objCode;
    const memory::LineStore& m_colLines;
    bool m_bVariablesRead = false;
    std::map<std::string, long, platform::CaseInsensitiveLess> m_colVariables;
    std::map<long, VariableDeclaration> m_colDeclarations;
};

// The file bytes for the module's current code, and the line ends used for its lines.
void Render(const ComponentFile& file, memory::MemoryCodeModule& code, std::vector<LineEnd>& r_ends, std::string& out) {
    const memory::LineStore& lines = code.AllLines();
    r_ends = CurrentLineEnds(file, code);
    if (r_ends.empty() && !lines.empty()) r_ends = UniformLineEnds(file, lines.size());
    ModulePlacer placer(code);
    RenderComponentFile(file, lines, r_ends, placer, out);
}

void AddToEditor(memory::MemoryVBE& vbe, ProjectFolder& folder) {
    folder.project = vbe.AddProject(folder.manifest.info);
    for (const memory::ReferenceInfo& reference : folder.manifest.references) folder.project->AddReference(reference);
    for (ComponentFile& file : folder.components) {
        std::shared_ptr<memory::MemoryComponent> component = folder.project->AddComponent(file.name, file.type);
        for (const auto& [name, value] : file.properties) component->SetProperty(name, value);
        if (file.type == vbext_ct_MSForm) {
            std::vector<memory::ControlInfo> controls;
            for (const FrxControl& control : file.controls)
                controls.push_back({control.name, control.className, control.parentName, control.caption});
            component->SetDesignerControls(controls);
        }
        if (std::shared_ptr<memory::MemoryCodeModule> code = component->Code()) {
            code->LoadLines(std::move(file.codeLines), std::move(file.procedures));
            for (MemberAttributes& member : file.memberAttributes) member.anchor = code->AddAnchor(member.declarationLine);
        }
        folder.memoryComponents.push_back(component);
    }
}

}  // namespace

ProjectManifest ParseManifest(std::string_view text, const std::string& path, const std::string& folderName,
                              const std::string& folderPath) {
    ProjectManifest manifest;
    manifest.present = true;
    manifest.info.name = folderName;
    manifest.info.fileName = folderPath;
    enum class Section { None, Project, Reference, Documents } section = Section::None;
    std::map<long, std::size_t> referenceSlots;  // [Reference.N] -> index, in N order at the end
    std::vector<std::pair<long, memory::ReferenceInfo>> references;
    memory::ReferenceInfo* reference = nullptr;
    long lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t newline = text.find('\n', start);
        std::string_view line = Trim(text.substr(start, newline == std::string_view::npos ? text.npos : newline - start));
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++lineNumber;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') throw LoadError(path, lineNumber, "section header without ]");
            std::string_view name = Trim(line.substr(1, line.size() - 2));
            if (EqualsIgnoreCase(name, "Project")) {
                section = Section::Project;
            } else if (EqualsIgnoreCase(name, "Documents")) {
                section = Section::Documents;
            } else if (name.size() > 10 && EqualsIgnoreCase(name.substr(0, 10), "Reference.")) {
                long slot = ParseNumber(name.substr(10), path, lineNumber);
                if (referenceSlots.count(slot)) throw LoadError(path, lineNumber, "reference listed twice");
                referenceSlots[slot] = references.size();
                references.push_back({slot, {}});
                reference = &references.back().second;
                section = Section::Reference;
            } else {
                throw LoadError(path, lineNumber, "unknown section " + std::string(name));
            }
            continue;
        }
        std::size_t equals = line.find('=');
        if (section == Section::Documents) {
            manifest.documents.emplace_back(Trim(equals == std::string_view::npos ? line : line.substr(equals + 1)));
            continue;
        }
        if (equals == std::string_view::npos) throw LoadError(path, lineNumber, "expected key = value");
        std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Unquote(Trim(line.substr(equals + 1)));
        if (section == Section::Project) {
            ApplyKey(kProjectKeys, manifest.info, key, value, path, lineNumber);
        } else if (section == Section::Reference) {
            ApplyKey(kReferenceKeys, *reference, key, value, path, lineNumber);
        } else {
            throw LoadError(path, lineNumber, "key outside a section");
        }
    }
    for (const auto& [slot, index] : referenceSlots) {
        if (references[index].second.name.empty())
            throw LoadError(path, 0, "reference " + std::to_string(slot) + " has no Name");
        manifest.references.push_back(references[index].second);
    }
    return manifest;
}

ProjectFolder ReadProjectFolder(const std::string& folderName, std::vector<std::string>& warnings) {
    std::error_code error;
    fs::path folder = fs::absolute(fs::path(folderName), error).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    if (error || !fs::is_directory(folder, error)) throw LoadError(folderName, 0, "not a folder");
    ProjectFolder project;
    project.path = folder.string();
    fs::path manifestPath = folder / kManifestFileName;
    std::string buffer;
    if (fs::is_regular_file(manifestPath, error)) {
        project.manifest = ParseManifest(ManifestText(ReadFileOrFail(manifestPath.string(), buffer)), manifestPath.string(),
                                         folder.filename().string(), project.path);
    } else {
        project.manifest.info.name = folder.filename().string();
        project.manifest.info.fileName = project.path;
    }
    std::map<std::string, std::string, platform::CaseInsensitiveLess> names;
    for (const FileEntry& entry : ListComponentFiles(folder)) {
        vbext_ComponentType type = entry.type;
        if (type == vbext_ct_ClassModule && IsDocument(project.manifest, entry.stem)) type = vbext_ct_Document;
        ComponentFile file;
        try {
            file = ParseComponentFile(ReadFileOrFail(entry.path, buffer), entry.path, type, entry.stem);
        } catch (const NotAComponentFile& skipped) {
            warnings.push_back(entry.path + ": skipped, " + skipped.what());
            continue;
        }
        auto [existing, added] = names.emplace(file.name, entry.path);
        if (!added) throw LoadError(entry.path, 0, "component " + file.name + " already comes from " + existing->second);
        ReadControls(file, folder, warnings);
        project.components.push_back(std::move(file));
    }
    return project;
}

LoadResult LoadProjects(memory::MemoryVBE& vbe, const std::vector<std::string>& folders) {
    LoadResult result;
    for (const std::string& folder : folders) result.projects.push_back(ReadProjectFolder(folder, result.warnings));
    for (ProjectFolder& folder : result.projects) AddToEditor(vbe, folder);
    return result;
}

std::string RenderComponent(const ComponentFile& file, memory::MemoryCodeModule& code) {
    std::vector<LineEnd> ends;
    std::string bytes;
    Render(file, code, ends, bytes);
    return bytes;
}

SaveResult SaveProjects(LoadResult& loaded) {
    struct Pending {
        ComponentFile* file;
        std::shared_ptr<memory::MemoryCodeModule> code;
        std::vector<LineEnd> ends;
        platform::FileError error;
        bool staged = false;
    };
    std::vector<Pending> pending;
    for (ProjectFolder& folder : loaded.projects) {
        for (std::size_t i = 0; i < folder.components.size() && i < folder.memoryComponents.size(); ++i) {
            std::shared_ptr<memory::MemoryCodeModule> code = folder.memoryComponents[i]->Code();
            if (!code || !code->IsChanged()) continue;
            // Placing member attributes reads the procedure index, which must be brought up to date
            // here, before the modules are rendered side by side and only read.
            if (!folder.components[i].memberAttributes.empty()) code->ProcedureBounds();
            pending.push_back({&folder.components[i], code, {}, {}});
        }
    }
    // Every changed module is written first and all are flushed to disk together; then each file
    // is replaced in turn. A module that cannot be written stops the save there, as if the modules
    // had been written one after another.
    platform::AtomicWriteBatch batch;
    batch.MakePlaces(pending.size());
    platform::ForEachInParallel(pending.size(), [&](std::size_t i) {
        thread_local std::string bytes;
        Pending& p = pending[i];
        Render(*p.file, *p.code, p.ends, bytes);
        p.staged = batch.StageAt(i, p.file->path, bytes, &p.error);
    });
    auto unwritten = std::find_if(pending.begin(), pending.end(), [](const Pending& p) { return !p.staged; });
    std::optional<std::string> failedPath;
    platform::FileError error;
    std::size_t committed = static_cast<std::size_t>(unwritten - pending.begin());
    if (unwritten != pending.end()) {
        failedPath = unwritten->file->path;
        error = unwritten->error;
        batch.DropFrom(committed);
    }
    platform::FileError commitError;
    if (std::size_t failed = 0; !batch.Commit(&commitError, &failed)) {
        committed = failed;
        failedPath = pending[failed].file->path;
        error = commitError;
    }
    SaveResult result;
    for (std::size_t i = 0; i < committed; ++i) {
        pending[i].file->codeLineEnds = std::move(pending[i].ends);
        pending[i].code->ClearChanged();
        pending[i].code->ClearEditLog();
        result.written.push_back(pending[i].file->path);
    }
    if (failedPath) throw SaveError(*failedPath + ": " + error.description);
    return result;
}

}  // namespace vantix::host::files
