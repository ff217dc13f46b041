#pragma once
// One exported component file split the way the editor sees it: a hidden header, the visible code
// lines and the hidden member attributes, plus how the file was encoded, so that it can be written
// back byte for byte. Text in memory is Windows-1252, except for UTF-8 files holding characters
// Windows-1252 lacks, whose lines keep their raw UTF-8 bytes.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/files/frx_reader.h"
#include "host/memory/line_store.h"
#include "host/memory/procedure_index.h"
#include "host/types.h"

namespace vantix::host::files {

// A file that starts as a component export but is broken. what() is "path:line: cause", or
// "path: cause" for a problem of the whole file (line 0).
class LoadError : public std::runtime_error {
public:
    LoadError(std::string path, long line, std::string cause);
    const std::string& Path() const { return m_sPath; }
    long Line() const { return m_lLine; }
    const std::string& Cause() const { return m_sCause; }

private:
    std::string m_sPath;
    long m_lLine;
    std::string m_sCause;
};

// A file that is not a component export at all; the loader skips it with a warning.
class NotAComponentFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr };
std::string_view LineEndText(LineEnd end);

enum class TextEncoding {
    Windows1252,
    Utf8,     // converted to Windows-1252 in memory and back on save
    Utf8Raw,  // holds characters outside Windows-1252: lines keep their UTF-8 bytes in memory
};

// Hidden attribute lines of one member: a procedure (name, kind) or a module-level variable.
struct MemberAttributes {
    std::string name;
    vbext_ProcKind kind = vbext_pk_Proc;
    bool isVariable = false;
    std::vector<std::string> lines;  // verbatim, with their line ends
    long declarationLine = 0;        // first code line of the member's declaration as read
    std::size_t position = 0;        // a variable's place among the names its declaration declares
    // The editor's anchor on the declaration line, set on loading: where the member stood, so that
    // a declaration renamed in place keeps its attributes.
    std::size_t anchor = SIZE_MAX;
};

struct ComponentFile {
    std::string path;
    std::string name;
    vbext_ComponentType type = vbext_ct_StdModule;
    TextEncoding encoding = TextEncoding::Windows1252;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::CrLf;  // the file's dominant line end, for lines that have none yet
    bool finalLineEnd = true;         // whether the file's last line ended with a line end
    std::vector<std::string> header;  // verbatim lines with their line ends
    std::vector<MemberAttributes> memberAttributes;
    memory::LineStore codeLines;        // in memory text, without line ends; moved to the editor on loading
    std::vector<LineEnd> codeLineEnds;  // the line end each code line had (None for a last line without one)
    memory::ProcedureIndex procedures;  // procedure bounds of codeLines, moved to the editor with them
    // Header properties of a form's designer section and the instancing of classes, in file order.
    std::vector<std::pair<std::string, Variant>> properties;
    std::string formBlob;  // the .frx file name of a UserForm ("" for none)
    std::size_t formBlobOffset = 0;
    std::vector<FrxControl> controls;  // a UserForm's controls, read from its .frx
    std::string formBinaryPath;        // the .frx read, "" when none could be read
    std::uint64_t formBinaryHash = 0;  // ContentHash of its bytes as read or last written
};

// Splits the bytes of an exported file. `path` names the file in errors; `fallbackName` is the
// component name when the file has no VB_Name. Throws LoadError or NotAComponentFile.
ComponentFile ParseComponentFile(std::string_view bytes, const std::string& path, vbext_ComponentType type,
                                 const std::string& fallbackName);

// Where a member's attribute lines go in the current code: the 1-based line they follow, 0 when
// the member no longer exists. `name` comes in as the member's name and is set to the name it has
// now when its declaration was renamed; the attribute lines are then written under that name.
struct AttributePlacer {
    virtual ~AttributePlacer() = default;
    virtual long LineAfter(const MemberAttributes& member, std::string& name) = 0;
};

// The bytes of the file for `codeLines` (memory text) with their line ends: the header verbatim,
// each line converted back to the file's encoding, each member's attributes after its declaration.
std::string RenderComponentFile(const ComponentFile& file, const memory::LineStore& codeLines,
                                const std::vector<LineEnd>& lineEnds, AttributePlacer& placer);
// The same into `out` (replacing what it held), whose room a caller writing many files reuses.
void RenderComponentFile(const ComponentFile& file, const memory::LineStore& codeLines,
                         const std::vector<LineEnd>& lineEnds, AttributePlacer& placer, std::string& out);

// The names a module-level variable declaration line declares (empty for any other line).
std::vector<std::string> DeclaredVariableNames(std::string_view logicalLine);

}  // namespace vantix::host::files
