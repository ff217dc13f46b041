#include "host/files/component_file.h"

#include <algorithm>
#include <cctype>

#include "host/files/encoding.h"
#include "host/memory/procedure_index.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"
#include "platform/text_number.h"
#include "platform/text_quote.h"
#include "platform/text_trim.h"

namespace vantix::host::files {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kFormsDesigner = "{C62A69F0-16DC-11CE-9E98-00AA00574A4F}";

bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size() || !platform::bEqualsIgnoreCase1252(text.substr(0, word.size()), word)) return false;
    return text.size() == word.size() || text[word.size()] == ' ' || text[word.size()] == '\t';
}

bool IsAttributeLine(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Most lines fail on their first character, before any word is compared.
    if (i == text.size() || (text[i] != 'A' && text[i] != 'a')) return false;
    return StartsWithWord(text.substr(i), "Attribute");
}

// One physical line: its memory text and its file bytes (without the line end), and its line end.
struct DecodedLine {
    std::string_view text;
    std::string_view raw;
    LineEnd end;
    // The file bytes with the line end, as header and attribute lines are kept.
    std::string RawWithEnd() const { return std::string(raw.data(), raw.size() + LineEndText(end).size()); }
};

struct Decoded {
    std::vector<DecodedLine> lines;
    std::string converted;  // memory text of UTF-8 files, which the lines' text views point into
    TextEncoding encoding = TextEncoding::Windows1252;
    bool bom = false;
    LineEnd dominantEnd = LineEnd::CrLf;
    bool finalLineEnd = true;

    // Back to the state of a new one, keeping the room of both buffers.
    void Reset() {
        std::vector<DecodedLine> keptLines = std::move(lines);
        std::string keptText = std::move(converted);
        *this = Decoded{};
        lines = std::move(keptLines);
        lines.clear();
        converted = std::move(keptText);
        converted.clear();
    }
};

void RejectNonText(std::string_view bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        throw NotAComponentFile("UTF-16 text, not a component export");
    if (bytes.find('\0') != std::string_view::npos) throw NotAComponentFile("binary data, not a component export");
}

TextEncoding DetectEncoding(std::string_view bytes, bool bom) {
    if (bom && !platform::IsValidUtf8(bytes)) throw NotAComponentFile("marked as UTF-8 but not valid UTF-8");
    if (!bom && !(HasHighBytes(bytes) && platform::IsValidUtf8(bytes))) return TextEncoding::Windows1252;
    return platform::FromUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Utf8Raw;
}

// Splits the file into lines without copying them; only UTF-8 text is converted.
void Decode(std::string_view bytes, Decoded& out) {
    out.bom = bytes.starts_with(kUtf8Bom);
    if (out.bom) bytes.remove_prefix(kUtf8Bom.size());
    out.encoding = DetectEncoding(bytes, out.bom);
    // Windows-1252 text is never longer than its UTF-8 form, so the views stay valid.
    if (out.encoding == TextEncoding::Utf8) out.converted.reserve(bytes.size());
    // CR LF, lone CR and lone LF each end a line, as the editor's import reads them. The next CR and
    // the next LF are each searched once, so a file of lone ends costs no more than one of CR LF.
    std::size_t counts[4] = {};
    std::size_t nextLf = bytes.find('\n'), nextCr = bytes.find('\r');
    for (std::size_t start = 0; start < bytes.size();) {
        if (nextLf < start) nextLf = bytes.find('\n', start);
        if (nextCr < start) nextCr = bytes.find('\r', start);
        const std::size_t stop = std::min(nextLf, nextCr);
        DecodedLine line{};
        if (stop == std::string_view::npos) {
            line.raw = bytes.substr(start);
            line.end = LineEnd::None;
            start = bytes.size();
            out.finalLineEnd = false;
        } else {
            line.raw = bytes.substr(start, stop - start);
            if (bytes[stop] == '\n')
                line.end = LineEnd::Lf;
            else
                line.end = stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
            start = stop + LineEndText(line.end).size();
        }
        ++counts[static_cast<std::size_t>(line.end)];
        line.text = line.raw;
        if (out.encoding == TextEncoding::Utf8) {
            std::size_t offset = out.converted.size();
            out.converted += platform::FromUtf8(line.raw).value_or(std::string(line.raw));
            line.text = std::string_view(out.converted).substr(offset);
        }
        out.lines.push_back(line);
    }
    // New lines take the end most lines have; CR LF wins a tie, as the editor writes it.
    const std::size_t crlf = counts[static_cast<std::size_t>(LineEnd::CrLf)];
    const std::size_t lf = counts[static_cast<std::size_t>(LineEnd::Lf)];
    const std::size_t cr = counts[static_cast<std::size_t>(LineEnd::Cr)];
    if (lf > crlf && lf >= cr)
        out.dominantEnd = LineEnd::Lf;
    else if (cr > crlf && cr > lf)
        out.dominantEnd = LineEnd::Cr;
}

void AppendEncoded(std::string& out, const ComponentFile& file, std::string_view text) {
    switch (file.encoding) {
    case TextEncoding::Windows1252: out += text; return;
    case TextEncoding::Utf8: out += platform::ToUtf8(text); return;
    case TextEncoding::Utf8Raw:
        // Lines read from the file are UTF-8 already; text a feature wrote is Windows-1252.
        if (platform::IsValidUtf8(text))
            out += text;
        else
            out += platform::ToUtf8(text);
        return;
    }
}

// A member attribute line ("Attribute Name.VB_..." in file bytes) written under another member name.
void AppendRenamedAttribute(std::string& out, const ComponentFile& file, std::string_view attribute,
                            std::string_view name) {
    std::size_t start = attribute.find_first_not_of(" \t");
    if (start != std::string_view::npos) start = attribute.find_first_not_of(" \t", start + 9);
    std::size_t dot = start == std::string_view::npos ? start : attribute.find('.', start);
    if (dot == std::string_view::npos) {
        out += attribute;
        return;
    }
    out += attribute.substr(0, start);
    AppendEncoded(out, file, name);
    out += attribute.substr(dot);
}

// False for a text the library's number parsers refuse at its first character: they refuse by
// throwing, which costs more than reading the rest of the file, and every class header has four
// True/False values.
bool MayBeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return true;
    const char c = text[i];
    // Digits, a fraction, and the "inf" and "nan" that stod reads.
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

// Value of a designer property line: strings unquoted, booleans and numbers typed, the rest as text.
Variant ParsePropertyValue(std::string_view value) {
    value = platform::Trim(value, platform::kBlanks);
    if (!value.empty() && value.front() == '"') return platform::ReadQuoted(value).text;
    std::size_t comment = value.find('\'');
    std::string_view commentText =
        comment == std::string_view::npos ? "" : platform::Trim(value.substr(comment + 1), platform::kBlanks);
    std::string_view number = platform::Trim(value.substr(0, comment), platform::kBlanks);
    if (platform::bEqualsIgnoreCase1252(commentText, "True") || platform::bEqualsIgnoreCase1252(commentText, "False"))
        return number != "0";
    if (const std::optional<std::int32_t> integer = platform::ParseInt32(number)) return *integer;
    std::string text(number);
    if (MayBeNumber(text) && text.find_first_of(".eE") != std::string::npos) {
        try {
            std::size_t used = 0;
            double real = std::stod(text, &used);
            if (used == text.size()) return real;
        } catch (const std::exception&) {}
    }
    return text;
}

// "Name = value" of a header line.
bool SplitAssignment(std::string_view line, std::string& name, std::string_view& value) {
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    name = std::string(platform::Trim(line.substr(0, equals), platform::kBlanks));
    value = line.substr(equals + 1);
    return !name.empty();
}

// "VERSION 1.0 CLASS" or "VERSION 5.00", not an Access form's "Version =20".
bool IsVersionLine(std::string_view trimmed) {
    if (!StartsWithWord(trimmed, "VERSION")) return false;
    std::string_view rest = platform::Trim(trimmed.substr(7), platform::kBlanks);
    return !rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()));
}

class Parser {
public:
    // `source` holds the memory text of every line: the file's bytes, or their conversion.
    Parser(const Decoded& decoded, std::string_view source, ComponentFile& file)
        : m_objDecoded(decoded), m_sSource(source), m_objFile(file) {
        m_objFile.codeLines.AssignText(source, decoded.lines.size());
    }

    void Run() {
        ReadHeader();
        ReadBody();
    }

private:
    std::string_view Text(std::size_t i) const { return platform::Trim(m_objDecoded.lines[i].text, platform::kBlanks); }
    std::size_t Count() const { return m_objDecoded.lines.size(); }
    [[noreturn]] void Fail(std::size_t lineIndex, const std::string& cause) const {
        throw LoadError(m_objFile.path, static_cast<long>(lineIndex + 1), cause);
    }

    void ReadHeader() {
        bool isForm = m_objFile.type == vbext_ct_MSForm;
        if (Count() > 0 && IsVersionLine(Text(0))) {
            m_lPos = 1;
            if (m_lPos < Count() && StartsWithWord(Text(m_lPos), "Begin"))
                ReadDesignerBlock(isForm);
            else if (isForm)
                throw NotAComponentFile("no designer section, not a UserForm export");
        } else if (isForm) {
            throw NotAComponentFile("not a UserForm export");
        }
        while (m_lPos < Count() && StartsWithWord(Text(m_lPos), "Attribute") && IsModuleAttribute(Text(m_lPos)))
            ReadModuleAttribute(Text(m_lPos++));
        for (std::size_t i = 0; i < m_lPos; ++i) m_objFile.header.push_back(m_objDecoded.lines[i].RawWithEnd());
        if (m_objFile.type == vbext_ct_ClassModule && IsDocumentExport()) m_objFile.type = vbext_ct_Document;
        if (m_bExposed) {
            m_objFile.properties.emplace_back("Instancing",
                                              static_cast<std::int32_t>(*m_bExposed ? (m_bCreatable ? 5 : 2) : 1));
        }
    }

    // BEGIN ... END of a class, or Begin {designer} Name ... End of a form, nested blocks counted.
    void ReadDesignerBlock(bool isForm) {
        std::size_t begin = m_lPos;
        std::string_view opening = platform::Trim(Text(begin).substr(5), platform::kBlanks);
        bool isClassBlock = opening.empty();
        if (isForm) {
            if (!platform::bEqualsIgnoreCase1252(opening.substr(0, kFormsDesigner.size()), kFormsDesigner))
                throw NotAComponentFile("designer section of another kind, not a UserForm export");
        }
        const std::string cause = isClassBlock ? "class header BEGIN without END" : "designer section without End";
        int depth = 0;
        for (; m_lPos < Count(); ++m_lPos) {
            std::string_view text = Text(m_lPos);
            if (IsBlockEnd(text)) {
                if (--depth == 0) {
                    ++m_lPos;
                    return;
                }
            } else if (StartsWithWord(text, "Begin") || StartsWithWord(text, "BeginProperty")) {
                ++depth;
            } else if (!text.empty() && !IsPropertyLine(text)) {
                // Code inside the block: its End is missing, and taking "End Sub" for it would hide the code.
                Fail(begin, cause + " (line " + std::to_string(m_lPos + 1) + " is code)");
            } else if (depth == 1 && isForm) {
                ReadFormProperty(text);
            }
        }
        Fail(begin, cause);
    }

    // "End" or "EndProperty" alone, perhaps with a comment; "End Sub" is code.
    static bool IsBlockEnd(std::string_view text) {
        for (std::string_view word : {std::string_view("End"), std::string_view("EndProperty")}) {
            if (!StartsWithWord(text, word)) continue;
            std::string_view rest = platform::Trim(text.substr(word.size()), platform::kBlanks);
            return rest.empty() || rest.front() == '\'';
        }
        return false;
    }

    // The editor exports the code of a workbook, sheet or document as a class that has a default
    // instance and is public but not creatable, and Access the code of a form or report as a
    // creatable, private class with a default instance named "Form_" or "Report_" and the form's name:
    // attributes a class module gets only by hand.
    bool IsDocumentExport() const {
        if (!m_bExposed || !m_bPredeclared) return false;
        if (*m_bExposed) return !m_bCreatable;
        if (!m_bCreatable) return false;
        const std::string& name = m_objFile.name;
        return (name.size() > 5 && platform::bEqualsIgnoreCase1252(name.substr(0, 5), "Form_")) ||
               (name.size() > 7 && platform::bEqualsIgnoreCase1252(name.substr(0, 7), "Report_"));
    }

    // "Name = value" with a plain name (dots allowed), as designer and class header properties read.
    static bool IsPropertyLine(std::string_view text) {
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) return false;
        std::string_view name = platform::Trim(text.substr(0, equals), platform::kBlanks);
        return !name.empty() && std::all_of(name.begin(), name.end(),
                                            [](char c) { return platform::bIsIdentifierCharacter1252(c) || c == '.'; });
    }

    void ReadFormProperty(std::string_view text) {
        std::string name;
        std::string_view value;
        if (!SplitAssignment(text, name, value)) return;
        if (platform::bEqualsIgnoreCase1252(name, "OleObjectBlob")) {
            Variant blob = ParsePropertyValue(value);
            if (auto* fileName = std::get_if<std::string>(&blob)) m_objFile.formBlob = *fileName;
            std::size_t colon = value.rfind(':');
            if (colon != std::string_view::npos) {
                try {
                    m_objFile.formBlobOffset = std::stoul(
                        std::string(platform::Trim(value.substr(colon + 1), platform::kBlanks)), nullptr, 16);
                } catch (const std::exception&) {
                    m_objFile.formBlobOffset = 0;
                }
            }
            return;
        }
        m_objFile.properties.emplace_back(name, ParsePropertyValue(value));
    }

    static bool IsModuleAttribute(std::string_view text) {
        std::string_view rest = platform::Trim(text.substr(9), platform::kBlanks);
        return rest.size() > 3 && platform::bEqualsIgnoreCase1252(rest.substr(0, 3), "VB_");
    }

    void ReadModuleAttribute(std::string_view text) {
        std::string name;
        std::string_view value;
        if (!SplitAssignment(platform::Trim(text.substr(9), platform::kBlanks), name, value)) return;
        Variant parsed = ParsePropertyValue(value);
        if (platform::bEqualsIgnoreCase1252(name, "VB_Name")) {
            if (auto* s = std::get_if<std::string>(&parsed); s && !s->empty()) m_objFile.name = *s;
        } else if (platform::bEqualsIgnoreCase1252(name, "VB_Exposed")) {
            m_bExposed = platform::bEqualsIgnoreCase1252(platform::Trim(value, platform::kBlanks), "True");
        } else if (platform::bEqualsIgnoreCase1252(name, "VB_Creatable")) {
            m_bCreatable = platform::bEqualsIgnoreCase1252(platform::Trim(value, platform::kBlanks), "True");
        } else if (platform::bEqualsIgnoreCase1252(name, "VB_PredeclaredId")) {
            m_bPredeclared = platform::bEqualsIgnoreCase1252(platform::Trim(value, platform::kBlanks), "True");
        } else if (platform::bEqualsIgnoreCase1252(name, "VB_Base")) {
            // Workbooks, sheets, documents and Access forms export as classes that name their base
            // object ("0{GUID}"); the code behind them is a document module.
            auto* base = std::get_if<std::string>(&parsed);
            if (m_objFile.type == vbext_ct_ClassModule && base && base->size() > 2 && base->compare(0, 2, "0{") == 0)
                m_objFile.type = vbext_ct_Document;
        }
    }

    // Attribute lines right after a member declaration (or another such attribute line) are hidden
    // and belong to that member; any other Attribute line is code.
    void ReadBody() {
        std::string logical;
        bool continuing = false;
        long firstLine = 0;
        bool inProcedure = false;
        MemberAttributes* target = nullptr;
        std::vector<std::string> variables;
        long variablesLine = 0;
        memory::ProcedureIndex& procedures = m_objFile.procedures;
        procedures.BeginBuild();
        for (std::size_t i = m_lPos; i < Count(); ++i) {
            const DecodedLine& line = m_objDecoded.lines[i];
            if (!continuing && IsAttributeLine(line.text)) {
                if (MemberAttributes* owner =
                        OwnerOf(platform::Trim(line.text, platform::kBlanks), target, variables, variablesLine)) {
                    owner->lines.push_back(line.RawWithEnd());
                    continue;
                }
            }
            m_objFile.codeLines.PushBackPlace(static_cast<std::size_t>(line.text.data() - m_sSource.data()),
                                              line.text.size());
            m_objFile.codeLineEnds.push_back(line.end);
            const long lineNumber = static_cast<long>(m_objFile.codeLines.size());
            const bool continues = memory::EndsWithContinuation(line.text) && i + 1 < Count();
            if (!continuing) {
                firstLine = lineNumber;
                if (continues) logical.assign(line.text);
            } else {
                memory::JoinContinuation(logical, line.text);
            }
            continuing = continues;
            if (continues) continue;
            // Most lines stand alone and are read where they are, without a copy.
            std::string_view whole = firstLine == lineNumber ? line.text : std::string_view(logical);
            target = nullptr;
            variables.clear();
            memory::LineClass lineClass = memory::ClassifyLogicalLine(whole);
            procedures.AddLogicalLine(firstLine, lineNumber, lineClass);
            if (lineClass.IsDeclaration()) {
                inProcedure = !lineClass.IsEnd();
                target = &NewMember(lineClass.name, lineClass.procKind, false, firstLine, 0);
            } else if (lineClass.IsEnd()) {
                inProcedure = false;
            } else if (!inProcedure) {
                variables = DeclaredVariableNames(whole);
                variablesLine = firstLine;
            }
        }
        procedures.FinishBuild(static_cast<long>(m_objFile.codeLines.size()));
    }

    MemberAttributes* OwnerOf(std::string_view text, MemberAttributes* procedure,
                              const std::vector<std::string>& variables, long variablesLine) {
        std::string_view rest = platform::Trim(text.substr(9), platform::kBlanks);
        std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos || dot == 0) return nullptr;
        if (procedure) return procedure;
        std::string_view name = rest.substr(0, dot);
        for (std::size_t i = 0; i < variables.size(); ++i) {
            if (!platform::bEqualsIgnoreCase1252(variables[i], name)) continue;
            // The same declaration's earlier attribute line; a name declared again elsewhere (as
            // merged files have it) is another member.
            for (MemberAttributes& member : m_objFile.memberAttributes)
                if (member.isVariable && member.declarationLine == variablesLine &&
                    platform::bEqualsIgnoreCase1252(member.name, name))
                    return &member;
            return &NewMember(variables[i], vbext_pk_Proc, true, variablesLine, i);
        }
        return nullptr;
    }

    MemberAttributes& NewMember(const std::string& name, vbext_ProcKind kind, bool isVariable, long declarationLine,
                                std::size_t position) {
        MemberAttributes& member = m_objFile.memberAttributes.emplace_back();
        member.name = name;
        member.kind = kind;
        member.isVariable = isVariable;
        member.declarationLine = declarationLine;
        member.position = position;
        return member;
    }

    const Decoded& m_objDecoded;
    std::string_view m_sSource;
    ComponentFile& m_objFile;
    std::size_t m_lPos = 0;
    std::optional<bool> m_bExposed;
    bool m_bCreatable = false;
    bool m_bPredeclared = false;
};

}  // namespace

LoadError::LoadError(std::string path, long line, std::string cause)
    : std::runtime_error(path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + cause),
      m_sPath(std::move(path)),
      m_lLine(line),
      m_sCause(std::move(cause)) {}

ComponentFile ParseComponentFile(std::string_view bytes, const std::string& path, vbext_ComponentType type,
                                 const std::string& fallbackName) {
    RejectNonText(bytes);
    // The line table is scratch space; keeping its room saves fresh pages for every file.
    thread_local Decoded decoded;
    decoded.Reset();
    Decode(bytes, decoded);
    ComponentFile file;
    file.path = path;
    file.name = fallbackName;
    file.type = type;
    file.encoding = decoded.encoding;
    file.byteOrderMark = decoded.bom;
    file.lineEnd = decoded.dominantEnd;
    file.finalLineEnd = decoded.finalLineEnd;
    Parser(decoded, decoded.encoding == TextEncoding::Utf8 ? std::string_view(decoded.converted) : bytes, file).Run();
    // Members whose attribute lines were all code after all leave no entry behind.
    std::erase_if(file.memberAttributes, [](const MemberAttributes& m) { return m.lines.empty(); });
    return file;
}

std::string_view LineEndText(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
    }
    return {};
}

std::string RenderComponentFile(const ComponentFile& file, const memory::LineStore& codeLines,
                                const std::vector<LineEnd>& lineEnds, AttributePlacer& placer) {
    std::string out;
    RenderComponentFile(file, codeLines, lineEnds, placer, out);
    return out;
}

void RenderComponentFile(const ComponentFile& file, const memory::LineStore& codeLines,
                         const std::vector<LineEnd>& lineEnds, AttributePlacer& placer, std::string& out) {
    // Each member whose attributes follow a line, in line order, then file order.
    struct Placed {
        std::size_t line;
        const MemberAttributes* member;
        std::string name;  // the member's name now
    };
    std::vector<Placed> after;
    std::size_t bytes = file.header.size() * 32;
    for (const MemberAttributes& member : file.memberAttributes) {
        std::string name = member.name;
        long line = placer.LineAfter(member, name);
        if (line >= 1 && static_cast<std::size_t>(line) <= codeLines.size())
            after.push_back({static_cast<std::size_t>(line), &member, std::move(name)});
        for (const std::string& attribute : member.lines) bytes += attribute.size();
    }
    std::stable_sort(after.begin(), after.end(), [](const Placed& a, const Placed& b) { return a.line < b.line; });
    for (std::string_view line : codeLines) bytes += line.size() + 2;
    out.clear();
    out.reserve(bytes + file.byteOrderMark * kUtf8Bom.size());
    if (file.byteOrderMark) out += kUtf8Bom;
    for (const std::string& line : file.header) out += line;
    auto next = after.begin();
    for (std::size_t i = 0; i < codeLines.size(); ++i) {
        AppendEncoded(out, file, codeLines[i]);
        LineEnd end = i < lineEnds.size() ? lineEnds[i] : file.lineEnd;
        bool followed = next != after.end() && next->line == i + 1;
        // Only the very last line may go without a line end; a line that gained a follower needs one.
        if (end == LineEnd::None && (i + 1 < codeLines.size() || followed)) end = file.lineEnd;
        out += LineEndText(end);
        for (; next != after.end() && next->line == i + 1; ++next) {
            const bool renamed = next->name != next->member->name;
            for (const std::string& attribute : next->member->lines) {
                if (renamed)
                    AppendRenamedAttribute(out, file, attribute, next->name);
                else
                    out += attribute;
            }
        }
    }
}

std::vector<std::string> DeclaredVariableNames(std::string_view logicalLine) {
    static constexpr std::string_view kScopes[] = {"Dim", "Public", "Private", "Global"};
    static constexpr std::string_view kNotVariables[] = {"Const", "Declare", "Sub",   "Function", "Property",
                                                         "Type",  "Enum",    "Event", "Static",   "Friend"};
    std::string_view rest = platform::Trim(logicalLine, platform::kBlanks);
    bool scoped = false;
    for (std::string_view scope : kScopes)
        if (StartsWithWord(rest, scope)) {
            rest = platform::Trim(rest.substr(scope.size()), platform::kBlanks);
            scoped = true;
            break;
        }
    if (!scoped) return {};
    for (std::string_view word : kNotVariables)
        if (StartsWithWord(rest, word)) return {};
    std::vector<std::string> names;
    int parentheses = 0;
    bool expectName = true;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\'') break;
        if (c == '(') ++parentheses;
        if (c == ')') --parentheses;
        if (c == ',' && parentheses == 0) expectName = true;
        if (!expectName || !platform::bIsIdentifierCharacter1252(c)) continue;
        std::size_t end = i;
        while (end < rest.size() && platform::bIsIdentifierCharacter1252(rest[end])) ++end;
        std::string_view word = rest.substr(i, end - i);
        if (!platform::bEqualsIgnoreCase1252(word, "WithEvents")) {
            names.emplace_back(word);
            expectName = false;
        }
        i = end - 1;
    }
    return names;
}

}  // namespace vantix::host::files
