/*
 * Loads folders of VBA component exports (.bas, .cls, .frm, .doccls), with an optional manifest,
 * form binaries and Access form or report definitions, into the in-memory editor, and writes
 * edited modules and changed form binaries back. A load goes through OpenFolder (manifest and
 * listing), then ReadFolderFiles (every file of every folder parsed in parallel, each into its own
 * slot), then FinishFolder (results taken in sorted file order so warnings and errors come out the
 * same on every run), and only then AddToEditor. A save renders every changed module in parallel,
 * refuses the whole save if any target would not load again or changed on disk, stages all bytes
 * in one atomic batch, and renames the targets one by one, checking each again just before its
 * rename. ComponentFile records and their FileStamps are the shared state: line ends, hashes and
 * controls recorded there at load are what reload and save compare against, and a save updates
 * them after each successful write.
 */
#include "host/files/project_folder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>

#include "host/files/access_definition.h"
#include "host/files/encoding.h"
#include "host/files/frx_writer.h"
#include "host/memory/procedure_index.h"
#include "platform/file_io.h"
#include "platform/parallel.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"
#include "platform/text_number.h"
#include "platform/text_trim.h"

namespace vantix::host::files {

namespace fs = std::filesystem;

namespace {

// Maps a file ending to the component type it exports; ComponentExtension scans kExtensions in
// order and compares case-insensitively, so "Module1.BAS" is a standard module too.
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

// Every extension, key and component name comparison in this file goes through this one helper, so
// all of them fold case the same way.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return platform::bEqualsIgnoreCase1252(a, b); }

// Reads into `data`, whose room a caller reading many files keeps from one file to the next.
const std::string& ReadFileOrFail(const std::string& path, std::string& data, const LoadLimits& limits,
                                  platform::FileStamp* stamp = nullptr) {
    platform::FileError error;
    if (!platform::ReadWholeFile(path, data, &error, stamp, limits.maxFileBytes))
        throw LoadError(path, 0, error.description);
    return data;
}

// The number of the first line longer than maxLineBytes (CR LF, CR and LF each end a line), else 0.
long OverlongLine(std::string_view bytes, std::size_t maxLineBytes) {
    // No line is longer than its file.
    if (bytes.size() <= maxLineBytes) return 0;
    // Pieces cut at LF alone are never shorter than the lines: only a long piece needs a closer look.
    bool suspect = false;
    // First pass: cut at LF only and stop at the first piece longer than the limit. `find` gives
    // npos on the last piece, which min turns into the end of the text.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        if (end - start > maxLineBytes) {
            suspect = true;
            break;
        }
        start = end + 1;
    }
    if (!suspect) return 0;
    long line = 1;
    std::size_t length = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        char ch = bytes[at];
        if (ch == '\r' || ch == '\n') {
            // A CR directly followed by LF is one line end, so line numbers match what an editor
            // shows for Windows files.
            if (ch == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
            ++line;
            length = 0;
        } else if (++length > maxLineBytes) {
            return line;
        }
    }
    return 0;
}

// Why a symbolic link in the folder is not followed, or "" when it leads to a file inside it.
std::string UnfollowedLink(const fs::path& link, const fs::path& canonicalFolder) {
    std::error_code error;
    // canonical resolves every link in the chain, so a loop, a missing target and any other
    // failure each get their own reason.
    fs::path target = fs::canonical(link, error);
    if (error == std::errc::too_many_symbolic_link_levels) return "a loop of symbolic links";
    if (error == std::errc::no_such_file_or_directory) return "a symbolic link to a missing file";
    if (error) return "a symbolic link that cannot be followed (" + error.message() + ")";
    // A target outside the folder makes its relative path start with ".."; an empty relative path
    // (the two cannot be related) and an empty canonical folder (the folder itself could not be
    // resolved) are refused as well.
    fs::path inside = target.lexically_relative(canonicalFolder);
    if (canonicalFolder.empty() || inside.empty() || *inside.begin() == "..")
        return "a symbolic link that leads out of the project folder";
    return {};
}

// Manifest text may be saved in UTF-8 or Windows-1252.
std::string ManifestText(std::string_view bytes) {
    // A UTF-8 byte order mark is dropped before the encoding is judged.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Only text with bytes above 127 that form valid UTF-8 is converted; plain ASCII reads the
    // same either way, and anything else is kept byte for byte as Windows-1252.
    if (HasHighBytes(bytes) && platform::IsValidUtf8(bytes)) return platform::FromUtf8Lossy(bytes);
    return std::string(bytes);
}

long ParseNumber(std::string_view value, const std::string& path, long line) {
    // Any value ParseInt32 does not accept becomes a LoadError naming the manifest line.
    if (const auto number = platform::ParseInt32(value)) return *number;
    throw LoadError(path, line, "not a number: " + std::string(value));
}

bool ParseBoolean(std::string_view value, const std::string& path, long line) {
    // "True" and "False" match in any case; "-1" and "1" both read as true, "0" as false, and any
    // other value is an error rather than a default.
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

// Setters for the [Project] section; ApplyKey picks one by case-insensitive key. A key given twice
// simply runs its setter again, so the later line wins. Setters that parse numbers get the path
// and line to name in their errors.
const ProjectKey kProjectKeys[] = {
    {"Name", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.name = v; }},
    {"Description", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.description = v; }},
    {"HelpFile", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.helpFile = v; }},
    {"HelpContextID", [](memory::ProjectInfo& i, std::string_view v, const std::string& p,
                         long l) { i.helpContextID = ParseNumber(v, p, l); }},
    {"FileName", [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.fileName = v; }},
    {"BuildFileName",
     [](memory::ProjectInfo& i, std::string_view v, const std::string&, long) { i.buildFileName = v; }},
    {"Type",
     [](memory::ProjectInfo& i, std::string_view v, const std::string& p, long l) {
         // Only the two project types the editor model knows are accepted; any other number stops
         // the load.
         long type = ParseNumber(v, p, l);
         if (type != vbext_pt_HostProject && type != vbext_pt_StandAlone)
             throw LoadError(p, l, "Type must be 100 or 101");
         i.type = static_cast<vbext_ProjectType>(type);
     }},
    {"Protection",
     [](memory::ProjectInfo& i, std::string_view v, const std::string& p, long l) {
         // Protection takes only the none and locked values; anything else stops the load.
         long protection = ParseNumber(v, p, l);
         if (protection != vbext_pp_none && protection != vbext_pp_locked)
             throw LoadError(p, l, "Protection must be 0 or 1");
         i.protection = static_cast<vbext_ProjectProtection>(protection);
     }},
};

// Setters for a [Reference.N] section, filling the ReferenceInfo that section created.
const ReferenceKey kReferenceKeys[] = {
    {"Name", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.name = v; }},
    {"Type",
     [](memory::ReferenceInfo& r, std::string_view v, const std::string& p, long l) {
         // Only the type-library and project kinds are accepted.
         long type = ParseNumber(v, p, l);
         if (type != vbext_rk_TypeLib && type != vbext_rk_Project) throw LoadError(p, l, "Type must be 0 or 1");
         r.type = static_cast<vbext_RefKind>(type);
     }},
    {"Guid", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.guid = v; }},
    {"Major", [](memory::ReferenceInfo& r, std::string_view v, const std::string& p,
                 long l) { r.major = ParseNumber(v, p, l); }},
    {"Minor", [](memory::ReferenceInfo& r, std::string_view v, const std::string& p,
                 long l) { r.minor = ParseNumber(v, p, l); }},
    {"FullPath", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.fullPath = v; }},
    {"Description", [](memory::ReferenceInfo& r, std::string_view v, const std::string&, long) { r.description = v; }},
    {"BuiltIn", [](memory::ReferenceInfo& r, std::string_view v, const std::string& p,
                   long l) { r.builtIn = ParseBoolean(v, p, l); }},
};

// Runs the setter of the first entry whose key matches; a key no entry knows throws, so a misspelt
// key stops the load instead of being ignored.
template <typename Key, std::size_t N, typename Target>
void ApplyKey(const Key (&keys)[N], Target& target, std::string_view key, std::string_view value,
              const std::string& path, long line) {
    for (const Key& entry : keys)
        if (EqualsIgnoreCase(entry.key, key)) return entry.set(target, value, path, line);
    throw LoadError(path, line, "unknown key " + std::string(key));
}

// Values may be quoted to keep leading or trailing blanks.
std::string_view Unquote(std::string_view value) {
    // Quotes are removed only when they are at both ends of an already trimmed value: "\" a \""
    // gives " a ", a lone quote is kept, and a value of two quotes becomes empty.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// One file found in the folder: its full path, its name without extension (compared
// case-insensitively against component names), and the component type its extension gives.
struct FileEntry {
    std::string path;
    std::string stem;
    vbext_ComponentType type;
};

// Returns a pointer into kExtensions, or null for any other ending, including no ending at all.
const Extension* ComponentExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    for (const Extension& known : kExtensions)
        if (EqualsIgnoreCase(extension, known.extension)) return &known;
    return nullptr;
}

// The component files of the folder, and in `definitions` the files that may hold an Access form's
// or report's design.
std::vector<FileEntry> ListComponentFiles(const fs::path& folder, std::vector<std::string>& warnings,
                                          std::vector<FileEntry>& definitions) {
    // The folder's listing error is reported only after the loop: a directory_iterator that failed
    // to open yields no entries, and a failure while iterating ends the loop, so either way only
    // `error` tells.
    std::vector<FileEntry> files;
    std::error_code error;
    fs::path canonicalFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const Extension* known = ComponentExtension(entry.path());
        // An Access definition ending is considered only for files that are not component exports,
        // so a .bas always lists as a module here; ReadComponentFile decides later whether its
        // content is an Access design.
        const bool definition = !known && IsAccessDefinitionExtension(entry.path().extension().string());
        if (!known && !definition) continue;
        // Each entry's own failure names that entry; the listing's error is the folder's alone.
        std::error_code entryError;
        if (entry.is_symlink(entryError)) {
            // The folder is resolved only once, when the first link shows up; if that fails,
            // canonicalFolder stays empty and UnfollowedLink refuses every link.
            if (canonicalFolder.empty()) canonicalFolder = fs::canonical(folder, entryError);
            if (std::string why = UnfollowedLink(entry.path(), canonicalFolder); !why.empty()) {
                warnings.push_back(entry.path().string() + ": skipped, " + why);
                continue;
            }
        }
        // Directories, devices and entries whose type cannot be read are left out without a
        // warning.
        if (!entry.is_regular_file(entryError)) continue;
        if (definition)
            definitions.push_back({entry.path().string(), entry.path().stem().string(), vbext_ct_Document});
        else
            files.push_back({entry.path().string(), entry.path().stem().string(), known->type});
    }
    if (error) throw LoadError(folder.string(), 0, error.message());
    // Sorting by case-folded stem, then by exact path as a tie-break, makes the order independent
    // of how the file system lists entries: "a.bas" and "A.cls" fold to the same stem and are then
    // ordered by their path bytes. FinishFolder takes files in this order, so duplicates and
    // failures are reported the same on every run.
    std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) {
        return platform::CaseInsensitiveLess()(a.stem, b.stem) ||
               (!platform::CaseInsensitiveLess()(b.stem, a.stem) && a.path < b.path);
    });
    return files;
}

// Manifest [Documents] names may be written with or without ".cls": both "Sheet1.cls" and "Sheet1"
// match the stem "sheet1". A name that is just ".cls" is not stripped.
bool IsDocument(const ProjectManifest& manifest, const std::string& stem) {
    for (const std::string& document : manifest.documents) {
        std::string_view name = document;
        if (name.size() > 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".cls")) name.remove_suffix(4);
        if (EqualsIgnoreCase(name, stem)) return true;
    }
    return false;
}

// Access writes "Version =20" (no module export starts so) and then "Begin Form" or "Begin Report".
bool LooksLikeAccessDefinition(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    bytes = platform::TrimLeft(bytes, platform::kBlanksAndReturns);
    if (bytes.size() < 8 || !EqualsIgnoreCase(bytes.substr(0, 7), "Version")) return false;
    std::string_view rest = platform::TrimLeft(bytes.substr(7), platform::kBlanksAndReturns);
    return !rest.empty() && rest.front() == '=';
}

// A class module with an Access definition beside it is that form's or report's module, its
// controls those of the definition. A definition that cannot be read leaves the class as it is.
void ReadAccessDefinition(ComponentFile& file, const std::string& stem, const std::vector<FileEntry>& definitions,
                          std::vector<std::string>& warnings, const LoadLimits& limits) {
    // Only class modules and document modules can be the code behind an Access form or report.
    if (file.type != vbext_ct_ClassModule && file.type != vbext_ct_Document) return;
    for (const FileEntry& definition : definitions) {
        // A definition matches either the component's own name or the stem of the file it came
        // from, since the two can differ.
        if (!IsAccessDefinitionOf(definition.stem, file.name) && !IsAccessDefinitionOf(definition.stem, stem)) continue;
        const bool text = EqualsIgnoreCase(fs::path(definition.path).extension().string(), ".txt");
        std::string bytes;
        platform::FileError error;
        if (!platform::ReadWholeFile(definition.path, bytes, &error, nullptr, limits.maxFileBytes)) {
            warnings.push_back(definition.path + ": skipped, " + error.description);
            continue;
        }
        try {
            AccessDefinition read = ParseAccessDefinition(bytes);
            // The first definition that parses wins and turns the class into a document holding
            // its controls; a definition that cannot be read or parsed leaves the next one to try.
            file.type = vbext_ct_Document;
            file.controls = std::move(read.controls);
            return;
        } catch (const NotAComponentFile& skipped) {
            // Any text file may end in .txt; only the other endings promise a definition.
            if (!text) warnings.push_back(definition.path + ": skipped, " + skipped.what());
        }
    }
}

// What a form without its controls means for the review.
constexpr const char* kUnknownControls =
    "; the form's controls are unknown, so its procedures named like control events (Name_Click, Name_Change, ...) "
    "count as event handlers";

// A damaged or missing .frx costs the form its controls, never the project.
void ReadControls(ComponentFile& file, const fs::path& folder, std::vector<std::string>& warnings,
                  const LoadLimits& limits) {
    // An empty blob name means the form names no binary, so it keeps no controls and gets no
    // warning.
    if (file.formBlob.empty()) return;
    // Only a file beside the form: the name in the header must not lead out of the folder.
    std::string_view name = file.formBlob;
    // Only the part after the last slash or backslash is used, so a header name like "..\\x.frx"
    // reads "x.frx" from this folder.
    if (std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        warnings.push_back(file.path + ": no usable form binary name");
        return;
    }
    fs::path blobPath = folder / std::string(name);
    std::error_code linkError;
    if (fs::is_symlink(blobPath, linkError)) {
        // If the folder itself cannot be resolved, canonical yields an empty path and
        // UnfollowedLink refuses the link.
        if (std::string why = UnfollowedLink(blobPath, fs::canonical(folder, linkError)); !why.empty()) {
            warnings.push_back(blobPath.string() + ": skipped, " + why);
            return;
        }
    }
    std::string bytes;
    platform::FileError error;
    if (!platform::ReadWholeFile(blobPath.string(), bytes, &error, nullptr, limits.maxFileBytes)) {
        warnings.push_back(blobPath.string() + ": " + error.description + kUnknownControls);
        return;
    }
    try {
        // The binary's path and content hash are recorded only after a successful parse.
        // ChangedFormBinaries refuses to write a form without a path, and compares the file's hash
        // with this one to see whether another program changed it.
        file.controls = ReadFrx(bytes, file.formBlobOffset).controls;
        file.formBinaryPath = blobPath.string();
        file.formBinaryHash = platform::ContentHash(bytes);
    } catch (const FormatError& formatError) {
        warnings.push_back(blobPath.string() + ": " + formatError.what() + kUnknownControls);
    }
}

// The line ends of the module's current lines: the edits recorded since loading, replayed over
// the ends the lines were read with, so that untouched lines keep theirs.
std::vector<LineEnd> CurrentLineEnds(const ComponentFile& file, memory::MemoryCodeModule& code) {
    // Starts from the ends recorded at load (or at the last save) and replays the edit log in
    // order. Any edit that does not fit the current length gives up with an empty result, and
    // Render then uses uniform ends.
    std::vector<LineEnd> ends = file.codeLineEnds;
    for (const memory::CodeEdit& edit : code.EditLog()) {
        if (edit.line < 1 || edit.count < 0) return {};
        std::size_t at = static_cast<std::size_t>(edit.line - 1);
        std::size_t count = static_cast<std::size_t>(edit.count);
        // Inserted lines take the file's usual line end.
        if (edit.kind == memory::CodeEdit::Kind::Insert) {
            if (at > ends.size()) return {};
            ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at), count, file.lineEnd);
        } else if (edit.kind == memory::CodeEdit::Kind::Delete) {
            if (at + count > ends.size()) return {};
            ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(at),
                       ends.begin() + static_cast<std::ptrdiff_t>(at + count));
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
    // The replayed ends must match the module's current line count exactly; any mismatch falls
    // back to uniform ends.
    if (ends.size() != code.AllLines().size()) return {};
    return ends;
}

// Every line gets the file's usual end, except that the last one gets none when the file was read
// without a final line end.
std::vector<LineEnd> UniformLineEnds(const ComponentFile& file, std::size_t count) {
    std::vector<LineEnd> ends(count, file.lineEnd);
    if (!ends.empty() && !file.finalLineEnd) ends.back() = LineEnd::None;
    return ends;
}

// Tells RenderComponentFile and MapFileLines after which module line each member's attribute lines
// go. It keeps a reference to the module's lines, and its variable tables are filled once per
// placer, so a placer matches the code only as it was when it was made.
class ModulePlacer : public AttributePlacer {
public:
    explicit ModulePlacer(memory::MemoryCodeModule& code) : m_objCode(code), m_colLines(code.AllLines()) {}

    // A member whose declaration still stands where it was read keeps its attributes there (a
    // name declared twice, as merged files have it, keeps each attribute with its own
    // declaration); one that moved is found under its name; one that is gone by name keeps its
    // attributes when the line it was declared on still declares a member of its kind: that
    // member is it, renamed in place.
    long LineAfter(const MemberAttributes& member, std::string& name) override {
        // A result of 0 means there is no line to place the member's attributes after. `name` is
        // changed only when the member was found renamed in place.
        const memory::ProcedureIndex& index = m_objCode.ProcedureBounds();
        const long anchored = m_objCode.AnchorLine(member.anchor);
        if (!member.isVariable) {
            // The anchor follows the declaration through edits; a non-positive value means it no
            // longer resolves to a line.
            if (anchored > 0) {
                long at = index.ProcedureOfLine(anchored, static_cast<long>(m_colLines.size()));
                if (at >= 0) {
                    const memory::ProcedureEntry& entry = index.Procedures()[static_cast<std::size_t>(at)];
                    // Kind and name must both match the procedure whose body starts on the
                    // anchored line, or the attributes could stick to a different procedure moved
                    // onto that line.
                    if (entry.bodyLine == anchored && entry.kind == member.kind &&
                        EqualsIgnoreCase(entry.name, member.name))
                        return entry.declarationEnd;
                }
            }
            // The lookup by name and kind covers a procedure moved elsewhere in the module.
            long found = index.Find(member.name, member.kind);
            if (found < 0 && anchored > 0) {
                found = index.ProcedureOfLine(anchored, static_cast<long>(m_colLines.size()));
                if (found >= 0) {
                    const memory::ProcedureEntry& entry = index.Procedures()[static_cast<std::size_t>(found)];
                    // Renamed in place: no procedure has the old name, but the one starting on the
                    // anchored line is of the same kind, so it takes the attributes under its new
                    // name.
                    if (entry.bodyLine != anchored || entry.kind != member.kind) return 0;
                    name = entry.name;
                }
            }
            return found < 0 ? 0 : index.Procedures()[static_cast<std::size_t>(found)].declarationEnd;
        }
        // Variable declarations are read the first time a variable member asks, and reused for the
        // rest of this placer's life.
        if (!m_bVariablesRead) ReadVariables(index);
        if (auto declared = m_colDeclarations.find(anchored); anchored > 0 && declared != m_colDeclarations.end()) {
            const std::vector<std::string>& names = declared->second.names;
            // The declaration still starts on the anchored line and still names this member at the
            // same position within it.
            if (member.position < names.size() && EqualsIgnoreCase(names[member.position], member.name))
                return declared->second.lastLine;
        }
        // A variable whose declaration moved is found by name; the table keeps each name's first
        // declaration.
        if (auto found = m_colVariables.find(member.name); found != m_colVariables.end()) return found->second;
        auto declaration = m_colDeclarations.find(anchored);
        if (anchored == 0 || declaration == m_colDeclarations.end()) return 0;
        const std::vector<std::string>& names = declaration->second.names;
        // Renamed in place: the declaration on the anchored line is still there and has a name at
        // this member's position, so that name is the member now.
        if (member.position >= names.size()) return 0;
        name = names[member.position];
        return declaration->second.lastLine;
    }

private:
    // One logical declaration: the names it declares, in order, and the last physical line it
    // spans, which is where attributes go.
    struct VariableDeclaration {
        std::vector<std::string> names;
        long lastLine = 0;
    };

    // The last physical line of each module-level variable's declaration, first declaration wins,
    // and the variables each declaration's first line declares.
    void ReadVariables(const memory::ProcedureIndex& index) {
        // The flag is set first, so a declaration section with no variables is not scanned again.
        m_bVariablesRead = true;
        // Only the lines before the first procedure are scanned; variables are declared at module
        // level there.
        long declarations = index.CountOfDeclarationLines(static_cast<long>(m_colLines.size()));
        std::string logical;
        long first = 1;
        for (long line = 1; line <= declarations; ++line) {
            std::string_view text = m_colLines[static_cast<std::size_t>(line - 1)];
            // Continued lines are joined into one logical line. `first`, the first physical line,
            // is the key anchors point at; `line`, when the loop reaches the end, is the last
            // physical line.
            if (logical.empty()) {
                logical.assign(text);
                first = line;
            } else {
                memory::JoinContinuation(logical, text);
            }
            // A continuation mark on the last declaration line still ends the logical line, so the
            // section's final declaration is never lost.
            if (memory::EndsWithContinuation(text) && line < declarations) continue;
            std::vector<std::string> names = DeclaredVariableNames(logical);
            // emplace keeps a name's first declaration; the map folds case, so "Count" and "count"
            // are the same variable.
            for (const std::string& name : names) m_colVariables.emplace(name, line);
            // Lines that declare no variables (comments, Option statements) get no entry.
            if (!names.empty()) m_colDeclarations[first] = {std::move(names), line};
            logical.clear();
        }
    }

    memory::MemoryCodeModule& m_objCode;
    const memory::LineStore& m_colLines;
    bool m_bVariablesRead = false;
    // Each variable's name mapped to the last physical line of its first declaration.
    std::map<std::string, long, platform::CaseInsensitiveLess> m_colVariables;
    // Each declaration's first physical line mapped to what it declares.
    std::map<long, VariableDeclaration> m_colDeclarations;
};

// The file bytes for the module's current code, and the line ends used for its lines.
void Render(const ComponentFile& file, memory::MemoryCodeModule& code, std::vector<LineEnd>& r_ends, std::string& out) {
    const memory::LineStore& lines = code.AllLines();
    // The ends are handed back through r_ends so that SaveProjects can record them as the file's
    // line ends once the file is written.
    r_ends = CurrentLineEnds(file, code);
    // An empty replay result for a module that has lines means the edit log could not be traced;
    // every line then gets the usual end.
    if (r_ends.empty() && !lines.empty()) r_ends = UniformLineEnds(file, lines.size());
    ModulePlacer placer(code);
    RenderComponentFile(file, lines, r_ends, placer, out);
}

// Gives the component what the file holds: properties, designer controls, and its code as loaded.
void FillComponent(memory::MemoryComponent& component, ComponentFile& file) {
    for (const auto& [name, value] : file.properties) component.SetProperty(name, value);
    // A UserForm always gets its designer controls, even when the list is empty; a document gets
    // them only when an Access definition gave it some. Positions and sizes are stored in points.
    if (file.type == vbext_ct_MSForm || (file.type == vbext_ct_Document && !file.controls.empty())) {
        std::vector<memory::ControlInfo> controls;
        for (const FrxControl& control : file.controls)
            controls.push_back({control.name, control.className, control.parentName, control.caption,
                                HimetricToPoints(control.left), HimetricToPoints(control.top),
                                HimetricToPoints(control.width), HimetricToPoints(control.height), control.record});
        component.SetDesignerControls(controls);
    }
    if (std::shared_ptr<memory::MemoryCodeModule> code = component.Code()) {
        // The file's code lines and procedures are moved into the module, so the ComponentFile no
        // longer holds them afterwards.
        code->LoadLines(std::move(file.codeLines), std::move(file.procedures));
        // Edits before a reload belong to the text it replaced.
        code->ClearChanged();
        code->ClearEditLog();
        // Anchors are made after the lines are loaded, so each one follows its declaration line
        // through later edits.
        for (MemberAttributes& member : file.memberAttributes) member.anchor = code->AddAnchor(member.declarationLine);
    }
}

// memoryComponents is filled in the same order as components, so both are indexed alike;
// ReloadComponent and SaveProjects rely on that.
void AddToEditor(memory::MemoryVBE& vbe, ProjectFolder& folder) {
    folder.project = vbe.AddProject(folder.manifest.info);
    for (const memory::ReferenceInfo& reference : folder.manifest.references) folder.project->AddReference(reference);
    for (ComponentFile& file : folder.components) {
        std::shared_ptr<memory::MemoryComponent> component = folder.project->AddComponent(file.name, file.type);
        FillComponent(*component, file);
        folder.memoryComponents.push_back(component);
    }
}

// What reading one component file gave, kept until the files before it are taken.
struct FileRead {
    // Component: a parsed export. Definition: a .bas holding an Access design, kept for matching
    // with its class. Skipped: not an export; it is reported as a warning.
    enum class Outcome { Component, Definition, Skipped } outcome = Outcome::Component;
    ComponentFile file;
    platform::FileStamp stamp;
    std::string skipped;                // why the file is no component export
    std::vector<std::string> warnings;  // about its form binary
    std::exception_ptr failure;         // a broken file: the load stops at it
};

FileRead ReadComponentFile(const FileEntry& entry, vbext_ComponentType type, const fs::path& folder,
                           const LoadLimits& limits) {
    // Every outcome lands in the returned FileRead instead of escaping, because this runs on
    // worker threads and results must be taken in file order.
    FileRead read;
    try {
        // Each thread keeps its read buffer's room from one file to the next.
        thread_local std::string buffer;
        // The buffer belongs to this thread, so the next file read on it reuses its room.
        const std::string& bytes = ReadFileOrFail(entry.path, buffer, limits, &read.stamp);
        // Exporters of Access databases write a form's design as NAME.bas beside NAME.cls.
        if (type == vbext_ct_StdModule && LooksLikeAccessDefinition(bytes)) {
            read.outcome = FileRead::Outcome::Definition;
            return read;
        }
        // An overlong line throws, which the catch-all below turns into a failure that stops the
        // load.
        if (long line = OverlongLine(bytes, limits.maxLineBytes); line > 0)
            throw LoadError(entry.path, line,
                            "line longer than " + std::to_string(limits.maxLineBytes) + " bytes, not loaded");
        read.file = ParseComponentFile(bytes, entry.path, type, entry.stem);
        ReadControls(read.file, folder, read.warnings, limits);
    } catch (const NotAComponentFile& skipped) {
        // A file that is not a component export only costs itself: FinishFolder turns this into a
        // warning.
        read.outcome = FileRead::Outcome::Skipped;
        read.skipped = skipped.what();
    } catch (...) {
        // Any other error is kept and rethrown by FinishFolder when this file's turn comes, so the
        // first broken file in sorted order is the one reported.
        read.failure = std::current_exception();
    }
    return read;
}

}  // namespace

ProjectManifest ParseManifest(std::string_view text, const std::string& path, const std::string& folderName,
                              const std::string& folderPath) {
    ProjectManifest manifest;
    manifest.present = true;
    // The folder's name and path are the defaults; Name and FileName keys in [Project] override
    // them.
    manifest.info.name = folderName;
    manifest.info.fileName = folderPath;
    enum class Section { None, Project, Reference, Documents } section = Section::None;
    std::map<long, std::size_t> referenceSlots;  // [Reference.N] -> index, in N order at the end
    std::vector<std::pair<long, memory::ReferenceInfo>> references;
    memory::ReferenceInfo* reference = nullptr;
    long lineNumber = 0;
    std::size_t start = 0;
    // `<=` lets a last line without a line end be read: after it, start becomes size + 1 and the
    // loop ends. Empty text is read as one empty line.
    while (start <= text.size()) {
        std::size_t newline = text.find('\n', start);
        std::string_view line =
            platform::Trim(text.substr(start, newline == std::string_view::npos ? text.npos : newline - start),
                           platform::kBlanksAndReturns);
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++lineNumber;
        // Blank lines and lines starting with ';' or '#' are comments.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') throw LoadError(path, lineNumber, "section header without ]");
            std::string_view name = platform::Trim(line.substr(1, line.size() - 2), platform::kBlanksAndReturns);
            if (EqualsIgnoreCase(name, "Project")) {
                section = Section::Project;
            } else if (EqualsIgnoreCase(name, "Documents")) {
                section = Section::Documents;
            } else if (name.size() > 10 && EqualsIgnoreCase(name.substr(0, 10), "Reference.")) {
                long slot = ParseNumber(name.substr(10), path, lineNumber);
                if (referenceSlots.count(slot)) throw LoadError(path, lineNumber, "reference listed twice");
                // Slots map to positions in `references`, and `reference` always points at the
                // entry just added, which the following keys fill.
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
        // In [Documents] each line names a document, either the whole line or the part after '=',
        // so "Sheet1" and "1 = Sheet1" both give "Sheet1".
        if (section == Section::Documents) {
            manifest.documents.emplace_back(platform::Trim(
                equals == std::string_view::npos ? line : line.substr(equals + 1), platform::kBlanksAndReturns));
            continue;
        }
        if (equals == std::string_view::npos) throw LoadError(path, lineNumber, "expected key = value");
        std::string_view key = platform::Trim(line.substr(0, equals), platform::kBlanksAndReturns);
        std::string_view value = Unquote(platform::Trim(line.substr(equals + 1), platform::kBlanksAndReturns));
        if (section == Section::Project) {
            ApplyKey(kProjectKeys, manifest.info, key, value, path, lineNumber);
        } else if (section == Section::Reference) {
            ApplyKey(kReferenceKeys, *reference, key, value, path, lineNumber);
        } else {
            // A key before any section header has nowhere to go.
            throw LoadError(path, lineNumber, "key outside a section");
        }
    }
    // The slot map is ordered by number, so references come out in N order, not file order:
    // [Reference.3] listed before [Reference.1] still comes second.
    for (const auto& [slot, index] : referenceSlots) {
        if (references[index].second.name.empty())
            throw LoadError(path, 0, "reference " + std::to_string(slot) + " has no Name");
        manifest.references.push_back(references[index].second);
    }
    return manifest;
}

namespace {

// One folder on its way in: what its listing gave, then what each of its files gave. Failures wait
// in it until the folders and files before it are taken.
struct FolderRead {
    // The folder as the caller wrote it, used in errors and kept on the project.
    std::string givenPath;
    std::string sameAs;  // a folder given twice: the name it was first given as; it is read once
    ProjectFolder project;
    std::vector<FileEntry> entries;
    std::vector<FileEntry> definitions;
    std::vector<std::string> listingWarnings;
    // A failure while opening the folder, rethrown by FinishFolder.
    std::exception_ptr failure;
    std::vector<FileRead> reads;  // parallel to entries
};

void OpenFolder(FolderRead& read, const LoadLimits& limits) {
    try {
        std::error_code error;
        // Making the path absolute and normal lets "proj/" and "proj" give the same name; a path
        // ending in a separator has no file name, so its parent path is used instead.
        fs::path folder = fs::absolute(fs::path(read.givenPath), error).lexically_normal();
        if (!folder.has_filename()) folder = folder.parent_path();
        // Either a failure to make the path absolute or a path that is not a directory is reported
        // as "not a folder".
        if (error || !fs::is_directory(folder, error)) throw LoadError(read.givenPath, 0, "not a folder");
        ProjectFolder& project = read.project;
        project.path = folder.string();
        fs::path manifestPath = folder / kManifestFileName;
        std::string buffer;
        // The manifest is optional; without it the folder's name and path stand for the project.
        if (fs::is_regular_file(manifestPath, error)) {
            project.manifest = ParseManifest(ManifestText(ReadFileOrFail(manifestPath.string(), buffer, limits)),
                                             manifestPath.string(), folder.filename().string(), project.path);
        } else {
            project.manifest.info.name = folder.filename().string();
            project.manifest.info.fileName = project.path;
        }
        read.entries = ListComponentFiles(folder, read.listingWarnings, read.definitions);
        // One slot per listed file is made here, before any parallel work, so each task writes
        // only its own slot.
        read.reads.resize(read.entries.size());
    } catch (...) {
        // The failure is kept, not thrown, so folders given earlier still report their errors
        // first.
        read.failure = std::current_exception();
    }
}

// Reads and parses the files of every folder on every core, each file on its own.
void ReadFolderFiles(std::vector<FolderRead>& folders, const LoadLimits& limits) {
    // Files of all folders are flattened into one list, so the work spreads over every core across
    // folders. A folder that failed to open, or was given twice, has no slots and adds nothing.
    std::vector<std::pair<FolderRead*, std::size_t>> files;
    for (FolderRead& folder : folders)
        for (std::size_t i = 0; i < folder.reads.size(); ++i) files.emplace_back(&folder, i);
    platform::ForEachInParallel(files.size(), [&](std::size_t index) {
        FolderRead& folder = *files[index].first;
        const FileEntry& entry = folder.entries[files[index].second];
        vbext_ComponentType type = entry.type;
        // The manifest's [Documents] list turns a .cls into a document module before it is parsed.
        if (type == vbext_ct_ClassModule && IsDocument(folder.project.manifest, entry.stem)) type = vbext_ct_Document;
        folder.reads[files[index].second] = ReadComponentFile(entry, type, fs::path(folder.project.path), limits);
    });
}

// Takes what the folder's files gave in file order, so that warnings, errors and components come
// out as if the files had been read one after another.
ProjectFolder FinishFolder(FolderRead& read, std::vector<std::string>& warnings, const LoadLimits& limits) {
    // A folder-level failure comes before any file of that folder.
    if (read.failure) std::rethrow_exception(read.failure);
    warnings.insert(warnings.end(), read.listingWarnings.begin(), read.listingWarnings.end());
    ProjectFolder& project = read.project;
    std::vector<FileEntry>& definitions = read.definitions;
    std::map<std::string, std::string, platform::CaseInsensitiveLess> names;
    std::vector<std::string> stems;  // parallel to project.components
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const FileEntry& entry = read.entries[i];
        FileRead& file = read.reads[i];
        // Failures are rethrown in sorted file order; everything after the first one is dropped.
        if (file.failure) std::rethrow_exception(file.failure);
        if (file.outcome == FileRead::Outcome::Definition) {
            definitions.push_back({entry.path, entry.stem, vbext_ct_Document});
            continue;
        }
        // The reason comes from the parser's NotAComponentFile message.
        if (file.outcome == FileRead::Outcome::Skipped) {
            warnings.push_back(entry.path + ": skipped, " + file.skipped);
            continue;
        }
        // Component names must be unique regardless of case; the error names the file that first
        // gave the name.
        auto [existing, added] = names.emplace(file.file.name, entry.path);
        if (!added)
            throw LoadError(entry.path, 0, "component " + file.file.name + " already comes from " + existing->second);
        warnings.insert(warnings.end(), file.warnings.begin(), file.warnings.end());
        stems.push_back(entry.stem);
        project.components.push_back(std::move(file.file));
        project.stamps.push_back(file.stamp);
    }
    // Definitions are matched only after every file is taken, since a .bas holding a design can
    // sort after the .cls it belongs to.
    if (!definitions.empty()) {
        for (std::size_t i = 0; i < project.components.size(); ++i)
            ReadAccessDefinition(project.components[i], stems[i], definitions, warnings, limits);
    }
    return std::move(project);
}

}  // namespace

ProjectFolder ReadProjectFolder(const std::string& folderName, std::vector<std::string>& warnings,
                                const LoadLimits& limits) {
    // The same open, parallel read and finish steps as LoadProjects, for one folder, without
    // adding it to the editor.
    std::vector<FolderRead> folders(1);
    folders[0].givenPath = folderName;
    OpenFolder(folders[0], limits);
    ReadFolderFiles(folders, limits);
    return FinishFolder(folders[0], warnings, limits);
}

bool ReloadComponent(ProjectFolder& folder, std::size_t index, std::vector<std::string>& warnings,
                     const LoadLimits& limits) {
    // An index beyond either list is no component; nothing is read.
    if (index >= folder.components.size() || index >= folder.memoryComponents.size()) return false;
    const ComponentFile& current = folder.components[index];
    std::string buffer;
    platform::FileStamp stamp;
    const std::string& bytes = ReadFileOrFail(current.path, buffer, limits, &stamp);
    // Bytes with the recorded hash mean the file is as last read or written; nothing is reloaded
    // and false is returned.
    if (index < folder.stamps.size() && folder.stamps[index].hash == stamp.hash) return false;
    if (long line = OverlongLine(bytes, limits.maxLineBytes); line > 0)
        throw LoadError(current.path, line,
                        "line longer than " + std::to_string(limits.maxLineBytes) + " bytes, not loaded");
    ComponentFile file;
    try {
        // The stem comes from the file path, as at load.
        file = ParseComponentFile(bytes, current.path, current.type, fs::path(current.path).stem().string());
    } catch (const NotAComponentFile& notComponent) {
        // At load this would only skip the file; here the component already exists, so it is an
        // error.
        throw LoadError(current.path, 0, notComponent.what());
    }
    // The file must still hold the same component (name compared without case) of the same type;
    // anything else needs a full reopen.
    if (!EqualsIgnoreCase(file.name, current.name) || file.type != current.type)
        throw LoadError(
            current.path, 0,
            "now holds component " + file.name + " instead of " + current.name + "; open the folder again to load it");
    // The form binary is read again too, with failures as warnings.
    ReadControls(file, fs::path(folder.path), warnings, limits);
    // The design of an Access form stays as it was read with the folder.
    if (current.type == vbext_ct_Document && file.controls.empty()) file.controls = current.controls;
    // FillComponent replaces the code and clears the edit log and change flag, so unsaved edits in
    // this module are gone.
    FillComponent(*folder.memoryComponents[index], file);
    folder.components[index] = std::move(file);
    // The new stamp makes the next reload or save compare against these bytes.
    if (index < folder.stamps.size()) folder.stamps[index] = stamp;
    return true;
}

bool HoldsProjectFiles(const std::string& folderName) {
    std::error_code error;
    const fs::path folder(folderName);
    // Any listing error ends the scan with what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        // Only component exports or the manifest count; Access definitions alone do not make a
        // project folder.
        if (ComponentExtension(it->path()) || it->path().filename() == kManifestFileName) return true;
    }
    return false;
}

std::vector<std::string> ProjectFoldersBelow(const std::string& folderName, std::size_t limit) {
    std::vector<std::string> found;
    std::error_code error;
    const fs::path root(folderName);
    // Permission-denied folders are passed over instead of ending the walk; the root itself is
    // never tested, only folders below it.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // Symbolic links to folders are neither listed nor entered.
        if (it->is_symlink(entryError) || !it->is_directory(entryError)) continue;
        const std::string name = it->path().filename().string();
        // Folders whose names start with '.' are skipped together with everything below them.
        if (!name.empty() && name.front() == '.') {
            it.disable_recursion_pending();
            continue;
        }
        if (HoldsProjectFiles(it->path().string())) {
            // The path as the user would write it: what they gave, then the folders below.
            found.push_back((root / it->path().lexically_relative(root)).string());
            // The walk stops once `limit` folders are found, so which ones are kept depends on the
            // file system's order; only the returned list is sorted.
            if (found.size() >= limit) break;
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

LoadResult LoadProjects(memory::MemoryVBE& vbe, const std::vector<std::string>& folders, const LoadLimits& limits) {
    LoadResult result;
    // Keyed by canonical path, so two spellings of one folder are read only once.
    std::map<fs::path, std::string> seen;  // each folder's real path -> the name it was first given as
    std::vector<FolderRead> reads(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        reads[i].givenPath = folders[i];
        std::error_code error;
        fs::path real = fs::canonical(folders[i], error);
        // A folder whose canonical path fails is not deduplicated; OpenFolder then reports its own
        // error.
        if (!error) {
            auto [same, added] = seen.emplace(real, folders[i]);
            if (!added) {
                reads[i].sameAs = same->second;
                continue;
            }
        }
        OpenFolder(reads[i], limits);
    }
    ReadFolderFiles(reads, limits);
    for (FolderRead& read : reads) {
        if (!read.sameAs.empty()) {
            result.warnings.push_back(read.givenPath + ": the same folder as " + read.sameAs + ", read once");
            continue;
        }
        // FinishFolder throws at the first failing folder in the given order; since AddToEditor
        // runs only afterwards, a failed load adds no project to the editor.
        result.projects.push_back(FinishFolder(read, result.warnings, limits));
        result.projects.back().givenPath = read.givenPath;
    }
    for (ProjectFolder& folder : result.projects) AddToEditor(vbe, folder);
    return result;
}

FileLineMap::FileLineMap(long headerLines, std::vector<std::pair<long, long>> attributeLinesAfter)
    : m_lHeaderLines(headerLines), m_colAfter(std::move(attributeLinesAfter)) {
    // Sorted by module line, then each count becomes a running total. Example: [(10,2),(4,1)]
    // sorts to [(4,1),(10,2)] and becomes [(4,1),(10,3)].
    std::sort(m_colAfter.begin(), m_colAfter.end());
    long total = 0;
    for (auto& [line, count] : m_colAfter) count = total += count;
}

long FileLineMap::FileLine(long moduleLine) const {
    // Attribute lines placed after a line before this one push it down.
    auto before = std::lower_bound(m_colAfter.begin(), m_colAfter.end(), std::pair<long, long>(moduleLine, LONG_MIN));
    return m_lHeaderLines + moduleLine + (before == m_colAfter.begin() ? 0 : std::prev(before)->second);
}

FileLineMap MapFileLines(const ComponentFile& file, memory::MemoryCodeModule& code) {
    ModulePlacer placer(code);
    const long lines = static_cast<long>(code.AllLines().size());
    std::vector<std::pair<long, long>> after;
    for (const MemberAttributes& member : file.memberAttributes) {
        // LineAfter may rename the member; the copy takes that, and only the line matters here.
        std::string name = member.name;
        const long line = placer.LineAfter(member, name);
        // Only placements inside the module count; 0 means the attributes have no place.
        if (line >= 1 && line <= lines) after.emplace_back(line, static_cast<long>(member.lines.size()));
    }
    return FileLineMap(static_cast<long>(file.header.size()), std::move(after));
}

std::string RenderComponent(const ComponentFile& file, memory::MemoryCodeModule& code) {
    std::vector<LineEnd> ends;
    std::string bytes;
    Render(file, code, ends, bytes);
    return bytes;
}

namespace {

// Why a loaded file must not be replaced now, or "" when it may be.
std::string Refusal(const std::string& path, const platform::FileStamp& stamp) {
    // Each disk state other than Unchanged has its own message; the save stops on any of them.
    switch (platform::CheckFileAsRead(path, stamp)) {
    case platform::FileCheck::Unchanged: return {};
    case platform::FileCheck::Changed: return path + ": changed on disk since it was read; not replaced";
    case platform::FileCheck::Missing: return path + ": removed or renamed since it was read; not written";
    case platform::FileCheck::ReadOnly: return path + ": read-only (no write permission); not replaced";
    case platform::FileCheck::Immutable: return path + ": immutable or append-only; not replaced";
    }
    return {};
}

// Why the loader would refuse these bytes, or "" when it would take them.
std::string Unloadable(const std::string& path, std::string_view bytes, const LoadLimits& limits) {
    // The same size and line checks a load makes, so a save never writes a file the next load
    // would refuse.
    if (bytes.size() > limits.maxFileBytes)
        return path + ": would be " + std::to_string(bytes.size()) + " bytes, over the limit of " +
               std::to_string(limits.maxFileBytes) + " a load accepts; not written";
    if (long line = OverlongLine(bytes, limits.maxLineBytes); line > 0)
        return path + ":" + std::to_string(line) + ": line would be longer than " +
               std::to_string(limits.maxLineBytes) + " bytes, which a load refuses; not written";
    return {};
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string JoinPaths(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) text += (text.empty() ? "" : ", ") + path;
    return text;
}

std::vector<std::string> WithOutcome(std::vector<std::string> problems, const std::vector<std::string>& replaced,
                                     const std::vector<std::string>& unchanged) {
    // With nothing replaced the save left every file as it was; otherwise both the replaced and
    // the untouched files are listed.
    if (replaced.empty()) {
        problems.push_back("nothing was saved: every file keeps its old bytes");
    } else {
        problems.push_back("saved in part: replaced " + JoinPaths(replaced));
        problems.push_back("saved in part: left as they were " + JoinPaths(unchanged));
    }
    return problems;
}

}  // namespace

// The message is built from a copy of the problems before the member takes them; base classes are
// initialized before members, so `problems` is still whole then. Called with problems only, the
// outcome reads "nothing was saved".
SaveError::SaveError(std::vector<std::string> problems, std::vector<std::string> replaced,
                     std::vector<std::string> unchanged)
    : std::runtime_error(JoinLines(WithOutcome(problems, replaced, unchanged))),
      m_colProblems(WithOutcome(std::move(problems), replaced, unchanged)),
      m_colReplaced(std::move(replaced)),
      m_colUnchanged(std::move(unchanged)) {}

namespace {

// A point is 1/72 inch and HIMETRIC is 1/2540 inch, so 72 points give 2540; 10 points give 352.78,
// rounded to 353.
long PointsToHimetric(double points) { return std::lround(points * 2540.0 / 72.0); }

// The form's controls as its designer now holds them, when they differ from what its binary holds.
std::optional<std::vector<FrxControl>> ChangedControls(const ComponentFile& file, memory::MemoryComponent& component) {
    // Only UserForms have a form binary to write.
    if (file.type != vbext_ct_MSForm) return std::nullopt;
    std::vector<memory::ControlInfo> now = component.DesignerControls();
    bool same = now.size() == file.controls.size();
    // Positions are compared after conversion back to HIMETRIC, so points that round to the stored
    // number count as unchanged. A change in order or count counts as a change.
    for (std::size_t i = 0; same && i < now.size(); ++i) {
        const memory::ControlInfo& a = now[i];
        const FrxControl& b = file.controls[i];
        same = a.name == b.name && a.className == b.className && a.parentName == b.parentName && a.record == b.record &&
               PointsToHimetric(a.left) == b.left && PointsToHimetric(a.top) == b.top;
    }
    if (same) return std::nullopt;
    std::vector<FrxControl> controls;
    for (const memory::ControlInfo& info : now) {
        controls.push_back({info.name, info.className, info.parentName, info.caption, -1, PointsToHimetric(info.left),
                            PointsToHimetric(info.top), PointsToHimetric(info.width), PointsToHimetric(info.height),
                            info.record});
    }
    return controls;
}

}  // namespace

// True when the designer's controls of a UserForm differ from what its binary was read with.
bool FormControlsChanged(const ComponentFile& file, memory::MemoryComponent& component) {
    return ChangedControls(file, component).has_value();
}

namespace {

// A form's new binary bytes, with the file record and designer component they belong to.
struct FormBinary {
    ComponentFile* file;
    std::shared_ptr<memory::MemoryComponent> component;
    std::string bytes;
    std::string refusal;
};

// The new .frx of each form whose controls changed; a form that cannot be written is refused whole.
std::vector<FormBinary> ChangedFormBinaries(LoadResult& loaded, std::vector<std::string>& r_refusals,
                                            const LoadLimits& limits = {}) {
    std::vector<FormBinary> forms;
    for (ProjectFolder& folder : loaded.projects) {
        for (std::size_t i = 0; i < folder.components.size() && i < folder.memoryComponents.size(); ++i) {
            ComponentFile& file = folder.components[i];
            std::optional<std::vector<FrxControl>> controls = ChangedControls(file, *folder.memoryComponents[i]);
            if (!controls) continue;
            // An empty path means the binary was never read successfully, so its records are not
            // there to write from.
            if (file.formBinaryPath.empty()) {
                r_refusals.push_back(file.path +
                                     ": its controls changed but its form binary could not be read; not written");
                continue;
            }
            std::string original;
            platform::FileError error;
            if (!platform::ReadWholeFile(file.formBinaryPath, original, &error, nullptr, limits.maxFileBytes)) {
                r_refusals.push_back(file.formBinaryPath + ": " + error.description);
                continue;
            }
            // The binary is compared by content with what was read; a difference means another
            // program wrote it, and writing over it would lose that.
            if (platform::ContentHash(original) != file.formBinaryHash) {
                r_refusals.push_back(file.formBinaryPath +
                                     ": changed on disk since it was read; not replaced, its edits are lost");
                continue;
            }
            try {
                // WriteFrx throws FormatError for controls it cannot write; that form is refused
                // and the others go on.
                forms.push_back(
                    {&file, folder.memoryComponents[i], WriteFrx(original, file.formBlobOffset, *controls), {}});
            } catch (const FormatError& formatError) {
                r_refusals.push_back(file.formBinaryPath + ": the form's controls cannot be written (" +
                                     formatError.what() + "); not replaced");
            }
        }
    }
    return forms;
}

// What the form binary now holds becomes what the designer compares with.
void TakeWrittenControls(FormBinary& form) {
    // The new hash becomes what the next save compares the file on disk with.
    form.file->formBinaryHash = platform::ContentHash(form.bytes);
    try {
        form.file->controls = ReadFrx(form.bytes, form.file->formBlobOffset).controls;
    } catch (const FormatError&) {
        return;  // it was just written from controls that read back; nothing to take
    }
    std::vector<memory::ControlInfo> infos;
    for (const FrxControl& control : form.file->controls)
        infos.push_back({control.name, control.className, control.parentName, control.caption,
                         HimetricToPoints(control.left), HimetricToPoints(control.top), HimetricToPoints(control.width),
                         HimetricToPoints(control.height), control.record});
    // The designer is reset to exactly what reads back, so ChangedControls sees no change until
    // the next edit.
    form.component->SetDesignerControls(infos);
}

}  // namespace

SaveResult SaveProjects(LoadResult& loaded, const LoadLimits& limits) {
    // One changed module on its way to disk: its rendered bytes and hash, the line ends used, and
    // what the checks and staging found.
    struct Pending {
        ComponentFile* file = nullptr;
        platform::FileStamp* stamp = nullptr;
        std::shared_ptr<memory::MemoryCodeModule> code;
        std::vector<LineEnd> ends;
        std::string bytes;
        std::uint64_t hash = 0;  // of bytes
        std::string problem;
        bool same = false;  // the bytes the file already holds
        platform::FileError error;
        bool staged = false;
    };
    std::vector<Pending> pending;
    for (ProjectFolder& folder : loaded.projects) {
        for (std::size_t i = 0; i < folder.components.size() && i < folder.memoryComponents.size(); ++i) {
            std::shared_ptr<memory::MemoryCodeModule> code = folder.memoryComponents[i]->Code();
            // Only modules with changes since load or the last save are rendered.
            if (!code || !code->IsChanged()) continue;
            // Placing member attributes reads the procedure index, which must be brought up to date
            // here, before the modules are rendered side by side and only read.
            if (!folder.components[i].memberAttributes.empty()) code->ProcedureBounds();
            // A component without a stamp gets no disk checks before its write.
            platform::FileStamp* stamp = i < folder.stamps.size() ? &folder.stamps[i] : nullptr;
            Pending p;
            p.file = &folder.components[i];
            p.stamp = stamp;
            p.code = code;
            pending.push_back(std::move(p));
        }
    }
    // Every file is rendered and checked before anything is written: bytes the loader would refuse,
    // and targets changed since they were read or no longer replaceable, stop the save here.
    platform::ForEachInParallel(pending.size(), [&](std::size_t i) {
        Pending& p = pending[i];
        Render(*p.file, *p.code, p.ends, p.bytes);
        p.hash = platform::ContentHash(p.bytes);
        p.problem = Unloadable(p.file->path, p.bytes, limits);
        if (p.problem.empty() && p.stamp) p.problem = Refusal(p.file->path, *p.stamp);
        // Unchanged bytes (an edit undone, a command that found nothing to do) leave the file alone.
        if (p.problem.empty() && p.stamp && p.bytes.size() == p.stamp->size && p.hash == p.stamp->hash) {
            std::string onDisk;
            p.same = platform::ReadWholeFile(p.file->path, onDisk) && onDisk == p.bytes;
        }
    });
    // Stores the line ends just used, so later edits replay over these, and clears the change flag
    // and edit log.
    auto settle = [](Pending& p) {
        p.file->codeLineEnds = std::move(p.ends);
        p.code->ClearChanged();
        p.code->ClearEditLog();
    };
    std::vector<std::string> problems;
    for (Pending& p : pending)
        if (!p.problem.empty()) problems.push_back(p.problem);
    // Thrown before anything is written, so the error says nothing was saved.
    if (!problems.empty()) throw SaveError(std::move(problems));
    // Modules whose bytes already match the disk are settled without a write and drop out of the
    // batch.
    std::erase_if(pending, [&](Pending& p) {
        if (p.same) settle(p);
        return p.same;
    });

    // Forms whose controls changed get a new binary; one that cannot be written stops the save here.
    std::vector<FormBinary> forms = ChangedFormBinaries(loaded, problems, limits);
    if (!problems.empty()) throw SaveError(std::move(problems));

    platform::AtomicWriteBatch batch;
    // Places 0 to pending.size() - 1 hold the modules and the rest hold the forms, in that order;
    // every later index follows this layout.
    batch.MakePlaces(pending.size() + forms.size());
    // Each task stages into its own place and writes only its own Pending.
    platform::ForEachInParallel(pending.size(), [&](std::size_t i) {
        Pending& p = pending[i];
        p.staged = batch.StageAt(i, p.file->path, p.bytes, &p.error);
    });
    for (Pending& p : pending)
        if (!p.staged) problems.push_back(p.file->path + ": " + p.error.description);
    for (std::size_t j = 0; j < forms.size(); ++j) {
        platform::FileError error;
        if (!batch.StageAt(pending.size() + j, forms[j].file->formBinaryPath, forms[j].bytes, &error))
            problems.push_back(forms[j].file->formBinaryPath + ": " + error.description);
    }
    // Any staging failure drops every staged temporary file, so no target is touched.
    if (!problems.empty()) {
        batch.DropFrom(0);
        throw SaveError(std::move(problems));
    }
    // The staged bytes are flushed before the first rename.
    if (platform::FileError error; !batch.Flush(&error)) throw SaveError({"flushing to disk: " + error.description});

    // Each target is checked again just before its rename: another program may have written it
    // while the temporary files were made.
    SaveResult result;
    std::size_t replaced = 0;
    // Renames go in order and stop at the first failure; files already renamed stay replaced and
    // are reported as such.
    for (; replaced < pending.size(); ++replaced) {
        Pending& p = pending[replaced];
        std::string problem;
        platform::FileError error;
        // The check runs just before the rename; returning false leaves the target untouched.
        const bool done = batch.Replace(replaced, &error, [&] {
            if (p.stamp) problem = Refusal(p.file->path, *p.stamp);
            return problem.empty();
        });
        // Not done with no refusal means the rename itself failed.
        if (!done && problem.empty()) problem = p.file->path + ": " + error.description;
        if (!problem.empty()) {
            problems.push_back(std::move(problem));
            break;
        }
        settle(p);
        // The stamp takes the written bytes' hash, so the next Refusal sees the file as unchanged.
        if (p.stamp) platform::StampWrittenFile(p.file->path, p.hash, *p.stamp);
        result.written.push_back(p.file->path);
    }
    std::size_t formsReplaced = 0;
    // Form binaries are replaced only when every module was.
    for (; problems.empty() && formsReplaced < forms.size(); ++formsReplaced) {
        FormBinary& form = forms[formsReplaced];
        std::string problem;
        platform::FileError error;
        // A form binary has no stamp, so it is checked by its content hash.
        const bool done = batch.Replace(pending.size() + formsReplaced, &error, [&] {
            std::string onDisk;
            if (!platform::ReadWholeFile(form.file->formBinaryPath, onDisk) ||
                platform::ContentHash(onDisk) != form.file->formBinaryHash)
                problem = form.file->formBinaryPath + ": changed on disk since it was read; not replaced";
            return problem.empty();
        });
        if (!done && problem.empty()) problem = form.file->formBinaryPath + ": " + error.description;
        if (!problem.empty()) {
            problems.push_back(std::move(problem));
            break;
        }
        TakeWrittenControls(form);
        result.written.push_back(form.file->formBinaryPath);
    }
    batch.Finish();
    if (!problems.empty()) {
        std::vector<std::string> unchanged;
        // Everything not renamed, modules first and then forms, is reported as left as it was.
        for (std::size_t i = replaced; i < pending.size(); ++i) unchanged.push_back(pending[i].file->path);
        for (std::size_t j = formsReplaced; j < forms.size(); ++j) unchanged.push_back(forms[j].file->formBinaryPath);
        throw SaveError(std::move(problems), result.written, std::move(unchanged));
    }
    return result;
}

}  // namespace vantix::host::files
