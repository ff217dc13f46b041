/*
 * Parses text descriptions of type libraries and loads them from a folder into a catalog that
 * finds them by name, GUID or file name. TypeLibrary::objParse feeds TypeLibraryParser one line at
 * a time and turns any ParseError into a "source:line: cause" text and a null result. After the
 * last line, Finish and lCheckBases reject an open type, a missing library line or an unknown
 * base. TypeLibraryCatalog::Load reads the folder once, on the first lookup or Errors or Libraries
 * call, and keeps each failure as an error text. All name indexes are keyed by sTypeKey, so
 * lookups ignore case, and walks over aliases and bases stop after MaxBaseDepth steps.
 */
#include "code/typelib.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "code/integer_literal.h"
#include "host/host_error.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::code {

namespace {

// objParse rejects a longer line before parsing it; the length is measured untrimmed, so a
// trailing '\r' counts.
constexpr std::size_t MaxLineLength = 4096;
// Caps the steps through alias targets and base types, so a cycle such as "A : B" with "B : A"
// ends instead of looping.
constexpr int MaxBaseDepth = 16;

struct IntrinsicVarType {
    std::string_view name;
    int varType;
};

// The intrinsic type names a description may use, with their variant types.
constexpr auto IntrinsicVarTypes = std::to_array<IntrinsicVarType>({
    {"Integer", vt::Integer},
    {"Long", vt::Long},
    {"Single", vt::Single},
    {"Double", vt::Double},
    {"Currency", vt::Currency},
    {"Date", vt::Date},
    {"String", vt::String},
    {"Object", vt::Object},
    {"Boolean", vt::Boolean},
    {"Variant", vt::Variant},
    {"Unknown", vt::Unknown},
    {"Decimal", vt::Decimal},
    {"Byte", vt::Byte},
    {"LongLong", vt::LongLong},
    {"Void", vt::Void},
});

struct NamedKind {
    std::string_view keyword;
    LibraryTypeKind kind;
};

// The first word of a type header, matched case-sensitively; "class" yields a Dispatch type, and
// an alias is the only kind without a body.
constexpr auto TypeKeywords = std::to_array<NamedKind>({
    {"enum", LibraryTypeKind::Enum},
    {"record", LibraryTypeKind::Record},
    {"module", LibraryTypeKind::Module},
    {"interface", LibraryTypeKind::Interface},
    {"class", LibraryTypeKind::Dispatch},
    {"coclass", LibraryTypeKind::CoClass},
    {"alias", LibraryTypeKind::Alias},
    {"union", LibraryTypeKind::Union},
});

struct NamedFlag {
    std::string_view word;
    int flag;
};

// Words after the type name (and base) are ORed into TypeFlags; any other word is a parse error.
constexpr auto TypeFlagWords = std::to_array<NamedFlag>({
    {"appobject", typeflag::AppObject},
    {"cancreate", typeflag::CanCreate},
    {"predeclid", typeflag::PredeclId},
    {"hidden", typeflag::Hidden},
    {"control", typeflag::Control},
});

struct NamedMemberKind {
    std::string_view keyword;
    LibraryMemberKind kind;
};

// Keywords of body lines outside enumerations; "property" means a property read, and ParseBodyLine
// allows "field" only in records and unions and every other keyword only outside them.
constexpr auto MemberKeywords = std::to_array<NamedMemberKind>({
    {"property", LibraryMemberKind::PropertyGet},
    {"method", LibraryMemberKind::Method},
    {"event", LibraryMemberKind::Event},
    {"field", LibraryMemberKind::Field},
    {"const", LibraryMemberKind::Constant},
});

// Splits off the first blank-separated word.
std::string_view svTakeWord(std::string_view& text) {
    // Only blanks and tabs separate words, so "Name:Base" is one word; example: "  Foo : Bar"
    // returns "Foo" and leaves ": Bar".
    text = platform::Trim(text, platform::kBlanksAndReturns);
    std::size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    const auto word = text.substr(0, end);
    text = platform::Trim(text.substr(end), platform::kBlanksAndReturns);
    return word;
}

// False for empty text; the first character must be a letter or '_', and every character must pass
// the code page 1252 identifier test.
bool bIsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    if (!(platform::bIsLetter1252(text.front()) || text.front() == '_')) return false;
    return std::all_of(text.begin(), text.end(), platform::bIsIdentifierCharacter1252);
}

// Position of the parenthesis that closes the one the text starts with, npos if none.
std::size_t lFindClosingParenthesis(std::string_view text) {
    // Counts nesting so inner pairs are skipped; example: "(x As Long) As Long" returns 10, the
    // ')' after "Long".
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Thrown anywhere in the parser and caught only in objParse, which adds the source name and line
// number.
class ParseError {
public:
    explicit ParseError(std::string cause) : m_sCause(std::move(cause)) {}
    const std::string& Cause() const { return m_sCause; }

private:
    std::string m_sCause;
};

}  // namespace

// Upper-cases under code page 1252; every name index of this file is keyed by this text.
std::string sTypeKey(const std::string& text) { return platform::sUpperCase1252(text); }

bool bTypeNamesEqual(const std::string& a, const std::string& b) { return platform::bEqualsIgnoreCase1252(a, b); }

// Accepts only ASCII letters, digits, '_', '.', '{', '}' and '-', so a braced GUID or "name.olb"
// passes while anything with a slash, blank or colon fails; empty text fails.
bool bIsSafeLibraryKey(const std::string& key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        const bool asciiLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return asciiLetter || platform::bIsDigit(c) || c == '_' || c == '.' || c == '{' || c == '}' || c == '-';
    });
}

// Reads a description line by line: a header, then types each closed by "end" (aliases take one
// line). Every error names the line it was found on.
class TypeLibraryParser {
public:
    // Writes straight into the library's private members; the library must outlive the parser.
    explicit TypeLibraryParser(TypeLibrary& library) : m_objLibrary(library) {}

    // Blank and '#' lines are skipped everywhere, even inside a type body; while a type is open
    // every line belongs to its body, otherwise header lines are tried before type headers.
    void ParseLine(std::string_view line) {
        line = platform::Trim(line, platform::kBlanksAndReturns);
        if (line.empty() || line.front() == '#') return;
        if (m_objCurrent != nullptr) {
            ParseBodyLine(line);
            return;
        }
        std::string_view rest = line;
        const auto word = svTakeWord(rest);
        if (ParseHeaderLine(word, rest)) return;
        ParseTypeHeader(word, rest);
    }

    // Called after the last line, so an empty text fails with "no library line".
    void Finish() {
        if (m_objCurrent != nullptr) throw ParseError("type '" + m_objCurrent->Name + "' lacks its end");
        if (m_objLibrary.m_sName.empty()) throw ParseError("no library line");
    }

    // Checks that every base type named exists; returns the offending type's line or 0.
    long lCheckBases(std::string& cause) const {
        // Bases are checked only once every line is read, so a type may name a base declared
        // further down; the first offending type in file order decides the line.
        for (std::size_t i = 0; i < m_objLibrary.m_colTypes.size(); ++i) {
            const auto& type = m_objLibrary.m_colTypes[i];
            if (!type.BaseName.empty() && m_objLibrary.objGetType(type.BaseName) == nullptr) {
                cause = "unknown base type '" + type.BaseName + "'";
                return m_colTypeLines[i];
            }
        }
        return 0;
    }

    // objParse sets this before each line so AddType can record where each type starts.
    void SetLine(long line) { m_lLine = line; }

private:
    // Header words count only before the first type; afterwards this returns false and "library"
    // is reported as an unknown type keyword. "guid" and "file" may repeat, adding one entry each,
    // a repeated library line replaces the name, and version and description keep the rest of the
    // line unchecked.
    bool ParseHeaderLine(std::string_view word, std::string_view rest) {
        if (!m_objLibrary.m_colTypes.empty()) return false;
        if (word == "library") {
            if (!bIsIdentifier(rest)) throw ParseError("invalid library name");
            m_objLibrary.m_sName = std::string(rest);
        } else if (word == "guid") {
            if (!bIsSafeLibraryKey(std::string(rest))) throw ParseError("invalid GUID");
            m_objLibrary.m_colGuids.emplace_back(rest);
        } else if (word == "file") {
            if (!bIsSafeLibraryKey(std::string(rest))) throw ParseError("invalid file name");
            m_objLibrary.m_colFileNames.emplace_back(rest);
        } else if (word == "version") {
            m_objLibrary.m_sVersion = std::string(rest);
        } else if (word == "description") {
            m_objLibrary.m_sDescription = std::string(rest);
        } else {
            return false;
        }
        return true;
    }

    // Example: "class Form : Object control hidden" adds Dispatch type Form with base Object and
    // flags Control and Hidden, then opens its body; "alias OLE_COLOR = Long" adds a complete type
    // on one line and opens nothing.
    void ParseTypeHeader(std::string_view word, std::string_view rest) {
        const auto found = std::find_if(TypeKeywords.begin(), TypeKeywords.end(),
                                        [&](const NamedKind& k) { return k.keyword == word; });
        if (found == TypeKeywords.end()) throw ParseError("unknown keyword '" + std::string(word) + "'");
        if (m_objLibrary.m_sName.empty()) throw ParseError("a type before the library line");
        LibraryType type;
        type.Kind = found->kind;
        if (type.Kind == LibraryTypeKind::Alias) {
            const auto equals = rest.find('=');
            if (equals == std::string_view::npos) throw ParseError("alias without '='");
            type.Name = std::string(platform::Trim(rest.substr(0, equals), platform::kBlanksAndReturns));
            ValidateTypeName(type.Name);
            type.AliasOf = ParseTypeRef(platform::Trim(rest.substr(equals + 1), platform::kBlanksAndReturns));
            AddType(std::move(type));
            return;
        }
        type.Name = std::string(svTakeWord(rest));
        ValidateTypeName(type.Name);
        // The colon must stand apart from the name ("Name : Base" or "Name :Base"); "Name: Base"
        // makes the name "Name:", which ValidateTypeName rejects.
        if (!rest.empty() && rest.front() == ':') {
            rest.remove_prefix(1);
            type.BaseName = std::string(svTakeWord(rest));
            if (!bIsIdentifier(type.BaseName)) throw ParseError("invalid base type name");
        }
        while (!rest.empty()) type.TypeFlags |= lParseFlag(svTakeWord(rest));
        AddType(std::move(type));
        // This pointer into m_colTypes stays valid because no type is added while it is set: body
        // lines never reach ParseTypeHeader.
        m_objCurrent = &m_objLibrary.m_colTypes.back();
    }

    // The duplicate check goes through the case-insensitive index, so "Font" and "FONT" clash.
    void ValidateTypeName(const std::string& name) {
        if (!bIsIdentifier(name)) throw ParseError("invalid type name '" + name + "'");
        if (m_objLibrary.lGetTypeNumber(name) >= 0) throw ParseError("duplicate type '" + name + "'");
    }

    void AddType(LibraryType type) {
        // The index gets the position before push_back, which is the new type's position;
        // m_colTypeLines grows in step so lCheckBases can map a type to its line.
        m_objLibrary.m_colTypeIndex[sTypeKey(type.Name)] = static_cast<long>(m_objLibrary.m_colTypes.size());
        m_objLibrary.m_colTypes.push_back(std::move(type));
        m_colTypeLines.push_back(m_lLine);
    }

    static int lParseFlag(std::string_view word) {
        const auto found = std::find_if(TypeFlagWords.begin(), TypeFlagWords.end(),
                                        [&](const NamedFlag& f) { return f.word == word; });
        if (found == TypeFlagWords.end()) throw ParseError("unknown type flag '" + std::string(word) + "'");
        return found->flag;
    }

    void ParseBodyLine(std::string_view line) {
        // Only the exact lower-case word "end" closes a type, whatever its kind.
        if (line == "end") {
            m_objCurrent = nullptr;
            return;
        }
        // Enumeration bodies hold bare "name = value" lines without a keyword.
        if (m_objCurrent->Kind == LibraryTypeKind::Enum) {
            m_objCurrent->Members.push_back(ParseEnumMember(line));
            return;
        }
        std::string_view rest = line;
        const auto word = svTakeWord(rest);
        const auto found = std::find_if(MemberKeywords.begin(), MemberKeywords.end(),
                                        [&](const NamedMemberKind& k) { return k.keyword == word; });
        if (found == MemberKeywords.end()) throw ParseError("unknown member keyword '" + std::string(word) + "'");
        // Example: "field X As Long" in an interface, or "method Foo" in a record, is rejected.
        const bool record =
            m_objCurrent->Kind == LibraryTypeKind::Record || m_objCurrent->Kind == LibraryTypeKind::Union;
        if (record != (found->kind == LibraryMemberKind::Field)) {
            throw ParseError("'" + std::string(word) + "' does not belong in this kind of type");
        }
        m_objCurrent->Members.push_back(ParseMember(found->kind, rest));
    }

    // Splits at the last '=', so a quoted display text may itself hold '='; example: "\"Left =
    // Top\" = 3" gives member Left = Top with value 3. Every member is a Long constant.
    static LibraryMember ParseEnumMember(std::string_view line) {
        const auto equals = line.rfind('=');
        if (equals == std::string_view::npos) throw ParseError("enumeration member without '='");
        LibraryMember member;
        member.Kind = LibraryMemberKind::Constant;
        member.ReturnType.lVarType = vt::Long;
        auto name = platform::Trim(line.substr(0, equals), platform::kBlanksAndReturns);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
            // Quoted names hold the display texts of value sets, which may have blanks.
            name = name.substr(1, name.size() - 2);
            if (name.empty() || name.find('"') != std::string_view::npos) throw ParseError("invalid member name");
        } else if (!bIsIdentifier(name)) {
            throw ParseError("invalid member name '" + std::string(name) + "'");
        }
        member.Name = std::string(name);
        const auto value = ParseIntegerLiteral(line.substr(equals + 1));
        if (!value) throw ParseError("invalid value for '" + member.Name + "'");
        member.Value = *value;
        return member;
    }

    // For "const" the value after '=' is kept only when ParseIntegerLiteral accepts it; otherwise
    // Value keeps its default without an error, and the '=' part is dropped either way. The name
    // ends at '(' or a blank.
    LibraryMember ParseMember(LibraryMemberKind kind, std::string_view rest) {
        LibraryMember member;
        member.Kind = kind;
        if (kind == LibraryMemberKind::Constant) {
            const auto equals = rest.find('=');
            if (equals != std::string_view::npos) {
                if (const auto value = ParseIntegerLiteral(rest.substr(equals + 1))) member.Value = *value;
                rest = platform::Trim(rest.substr(0, equals), platform::kBlanksAndReturns);
            }
        }
        std::size_t nameEnd = 0;
        while (nameEnd < rest.size() && rest[nameEnd] != '(' && rest[nameEnd] != ' ' && rest[nameEnd] != '\t')
            ++nameEnd;
        member.Name = std::string(rest.substr(0, nameEnd));
        if (!bIsIdentifier(member.Name)) throw ParseError("invalid member name '" + member.Name + "'");
        rest = platform::Trim(rest.substr(nameEnd), platform::kBlanksAndReturns);
        if (!rest.empty() && rest.front() == '(') {
            // Everything after the matching ')' must be empty or "As <type>".
            const auto close = lFindClosingParenthesis(rest);
            if (close == std::string_view::npos) throw ParseError("parameter list without ')'");
            member.Parameters = ParseParameters(rest.substr(1, close - 1));
            rest = platform::Trim(rest.substr(close + 1), platform::kBlanksAndReturns);
        }
        // Without "As", a property read is Variant and every other member Void.
        if (rest.empty()) {
            member.ReturnType.lVarType = kind == LibraryMemberKind::PropertyGet ? vt::Variant : vt::Void;
            return member;
        }
        if (svTakeWord(rest) != "As") throw ParseError("expected 'As' after '" + member.Name + "'");
        member.ReturnType = ParseTypeRef(rest);
        return member;
    }

    // Splits at every comma without regard to nesting; "()" gives no parameters, a trailing comma
    // is ignored, and an empty entry between two commas fails as an invalid parameter.
    std::vector<LibraryParameter> ParseParameters(std::string_view list) {
        std::vector<LibraryParameter> parameters;
        while (!platform::Trim(list, platform::kBlanksAndReturns).empty()) {
            const auto comma = list.find(',');
            auto text = platform::Trim(list.substr(0, comma), platform::kBlanksAndReturns);
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
            parameters.push_back(ParseParameter(text));
        }
        return parameters;
    }

    // Example: "[ByVal Index As Integer = 0]" drops the brackets and the default and yields
    // optional parameter Index of type Integer. Brackets, a default, Optional and ParamArray each
    // mark it optional; ByVal and ByRef are read and dropped.
    LibraryParameter ParseParameter(std::string_view text) {
        LibraryParameter parameter;
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            parameter.IsOptional = true;
            text = platform::Trim(text.substr(1, text.size() - 2), platform::kBlanksAndReturns);
        }
        const auto equals = text.find('=');
        if (equals != std::string_view::npos) {
            parameter.IsOptional = true;
            text = platform::Trim(text.substr(0, equals), platform::kBlanksAndReturns);
        }
        auto word = svTakeWord(text);
        while (word == "Optional" || word == "ByVal" || word == "ByRef" || word == "ParamArray") {
            if (word != "ByVal" && word != "ByRef") parameter.IsOptional = true;
            word = svTakeWord(text);
        }
        // Strips an array suffix such as "Values()"; a bare "()" keeps its parentheses and then
        // fails the identifier check.
        if (word.size() > 2 && word.substr(word.size() - 2) == "()") word.remove_suffix(2);
        if (!bIsIdentifier(word)) throw ParseError("invalid parameter '" + std::string(word) + "'");
        parameter.Name = std::string(word);
        parameter.Type.lVarType = vt::Variant;
        if (text.empty()) return parameter;
        if (svTakeWord(text) != "As") throw ParseError("expected 'As' after parameter '" + parameter.Name + "'");
        parameter.Type = ParseTypeRef(text);
        return parameter;
    }

    // A trailing "()" adds vt::Array, and intrinsic names match case-sensitively. Any other name,
    // optionally as "Lib.Type", becomes UserDefined with its names kept; example: "Font" gives
    // library "" and type Font. A named array becomes Variant|Array and loses its names.
    static LibraryTypeRef ParseTypeRef(std::string_view text) {
        text = platform::Trim(text, platform::kBlanksAndReturns);
        int arrayFlag = 0;
        if (text.size() > 2 && text.substr(text.size() - 2) == "()") {
            arrayFlag = vt::Array;
            text = platform::Trim(text.substr(0, text.size() - 2), platform::kBlanksAndReturns);
        }
        LibraryTypeRef ref;
        const auto intrinsic = std::find_if(IntrinsicVarTypes.begin(), IntrinsicVarTypes.end(),
                                            [&](const IntrinsicVarType& i) { return i.name == text; });
        if (intrinsic != IntrinsicVarTypes.end()) {
            ref.lVarType = intrinsic->varType | arrayFlag;
            return ref;
        }
        const auto dot = text.find('.');
        const auto name = dot == std::string_view::npos ? text : text.substr(dot + 1);
        const auto library = dot == std::string_view::npos ? std::string_view() : text.substr(0, dot);
        if (!bIsIdentifier(name) || (dot != std::string_view::npos && !bIsIdentifier(library))) {
            throw ParseError("invalid type '" + std::string(text) + "'");
        }
        ref.lVarType = arrayFlag != 0 ? (vt::Variant | arrayFlag) : vt::UserDefined;
        if (arrayFlag == 0) {
            ref.sTypeName = std::string(name);
            ref.sLibraryName = std::string(library);
        }
        return ref;
    }

    TypeLibrary& m_objLibrary;
    LibraryType* m_objCurrent = nullptr;
    std::vector<long> m_colTypeLines;
    long m_lLine = 0;
};

// -1 when no type has that name, ignoring case.
long TypeLibrary::lGetTypeNumber(const std::string& name) const {
    const auto found = m_colTypeIndex.find(sTypeKey(name));
    return found == m_colTypeIndex.end() ? -1 : found->second;
}

const LibraryType* TypeLibrary::objGetType(const std::string& name) const {
    const long number = lGetTypeNumber(name);
    return number < 0 ? nullptr : &m_colTypes[static_cast<std::size_t>(number)];
}

// Follows aliases within this library to the first non-alias type; null input, an intrinsic or
// other-library target, a missing target and a chain longer than MaxBaseDepth all give nullptr.
const LibraryType* TypeLibrary::objResolveAlias(const LibraryType* type) const {
    for (int depth = 0; type != nullptr && depth < MaxBaseDepth; ++depth) {
        if (type->Kind != LibraryTypeKind::Alias) return type;
        if (!type->AliasOf.bIsNamed() || !type->AliasOf.sLibraryName.empty()) return nullptr;
        type = objGetType(type->AliasOf.sTypeName);
    }
    return nullptr;
}

// Searches the type and then its bases, so a derived member hides a base one; the kind must match
// exactly, so a property read and a method of one name are found separately.
const LibraryMember* TypeLibrary::objFindMember(const LibraryType& type, const std::string& name,
                                                LibraryMemberKind kind) const {
    const LibraryType* current = &type;
    for (int depth = 0; current != nullptr && depth < MaxBaseDepth; ++depth) {
        for (const auto& member : current->Members) {
            if (member.Kind == kind && bTypeNamesEqual(member.Name, name)) return &member;
        }
        current = current->BaseName.empty() ? nullptr : objGetType(current->BaseName);
    }
    return nullptr;
}

// Collects the type's own members before those of its bases, skipping a name and kind pair already
// seen (ignoring case), so an overridden base member appears once.
std::vector<const LibraryMember*> TypeLibrary::colGetMembers(const LibraryType& type) const {
    std::vector<const LibraryMember*> members;
    std::set<std::pair<std::string, LibraryMemberKind>> seen;
    const LibraryType* current = &type;
    for (int depth = 0; current != nullptr && depth < MaxBaseDepth; ++depth) {
        for (const auto& member : current->Members) {
            if (seen.emplace(sTypeKey(member.Name), member.Kind).second) members.push_back(&member);
        }
        current = current->BaseName.empty() ? nullptr : objGetType(current->BaseName);
    }
    return members;
}

// Lines end at '\n' only, and ParseLine's trim drops '\r'; a final '\n' adds no empty line. A base
// error names the type's own line, while every other error names the line being read, or the last
// line for Finish errors. Success clears r_sError.
std::shared_ptr<TypeLibrary> TypeLibrary::objParse(const std::string& text, const std::string& sourceName,
                                                   std::string& r_sError) {
    auto library = std::make_shared<TypeLibrary>();
    TypeLibraryParser parser(*library);
    long lineNumber = 0;
    std::size_t start = 0;
    try {
        while (start < text.size()) {
            auto end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            ++lineNumber;
            parser.SetLine(lineNumber);
            if (end - start > MaxLineLength) throw ParseError("line longer than 4096 characters");
            parser.ParseLine(std::string_view(text).substr(start, end - start));
            start = end + 1;
        }
        parser.SetLine(lineNumber);
        parser.Finish();
        std::string cause;
        if (const long line = parser.lCheckBases(cause); line != 0) {
            r_sError = sourceName + ":" + std::to_string(line) + ": " + cause;
            return nullptr;
        }
    } catch (const ParseError& error) {
        r_sError = sourceName + ":" + std::to_string(lineNumber) + ": " + error.Cause();
        return nullptr;
    }
    r_sError.clear();
    return library;
}

// Only stores the folder; nothing is read until Load.
TypeLibraryCatalog::TypeLibraryCatalog(std::string folder) : m_sFolder(std::move(folder)) {}

void TypeLibraryCatalog::Load() const {
    // The flag is set before any reading, so a failed or partial load is never retried.
    if (m_bLoaded) return;
    m_bLoaded = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(m_sFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Only plain files of the folder itself: a link could lead anywhere.
        const auto status = it->symlink_status(ec);
        if (ec || !fs::is_regular_file(status) || it->path().extension() != ".tlib") continue;
        files.push_back(it->path());
    }
    if (ec) m_colErrors.push_back(m_sFolder + ": " + ec.message());
    // Sorting makes both the files kept under MaxFiles and the order of m_colLibraries independent
    // of directory order; because emplace keeps the first entry, the earlier file wins a shared
    // name, GUID or file name.
    std::sort(files.begin(), files.end());
    if (files.size() > MaxFiles) {
        m_colErrors.push_back(m_sFolder + ": more than " + std::to_string(MaxFiles) + " description files");
        files.resize(MaxFiles);
    }
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        const auto size = fs::file_size(path, ec);
        // The size is checked before reading, so an oversized file is never loaded.
        if (ec || size > MaxFileSize) {
            m_colErrors.push_back(name + ": " + (ec ? ec.message() : std::string("file larger than the size cap")));
            continue;
        }
        std::ifstream stream(path, std::ios::binary);
        std::string text(static_cast<std::size_t>(size), '\0');
        // A read that ends early fails here instead of leaving zero bytes in the text.
        if (!stream.read(text.data(), static_cast<std::streamsize>(size))) {
            m_colErrors.push_back(name + ": cannot be read");
            continue;
        }
        std::string error;
        auto library = TypeLibrary::objParse(text, name, error);
        if (!library) {
            m_colErrors.push_back(error);
            continue;
        }
        // The maps store positions in m_colLibraries, which only grows.
        const std::size_t index = m_colLibraries.size();
        m_colLibraries.push_back(library);
        m_colByName.emplace(sTypeKey(library->Name()), index);
        for (const auto& guid : library->Guids()) m_colByGuid.emplace(sTypeKey(guid), index);
        for (const auto& file : library->FileNames()) m_colByFileName.emplace(sTypeKey(file), index);
    }
}

std::shared_ptr<const TypeLibrary> TypeLibraryCatalog::objFind(const std::map<std::string, std::size_t>& index,
                                                               const std::string& key) const {
    // An unacceptable key returns nothing before Load, so it never triggers reading the folder.
    if (!bIsSafeLibraryKey(key)) return nullptr;
    Load();
    const auto found = index.find(sTypeKey(key));
    return found == index.end() ? nullptr : m_colLibraries[found->second];
}

std::shared_ptr<const TypeLibrary> TypeLibraryCatalog::objFindByGuid(const std::string& guid) const {
    return objFind(m_colByGuid, guid);
}

std::shared_ptr<const TypeLibrary> TypeLibraryCatalog::objFindByName(const std::string& name) const {
    return objFind(m_colByName, name);
}

std::shared_ptr<const TypeLibrary> TypeLibraryCatalog::objFindByFileName(const std::string& fileName) const {
    return objFind(m_colByFileName, fileName);
}

// Only type-library references match; GUID, then name, then the last component of FullPath after
// either slash kind is tried, so "C:\\libs\\mylib.olb" is looked up as "mylib.olb". A HostError
// from any call gives nullptr.
std::shared_ptr<const TypeLibrary> TypeLibraryCatalog::objFindForReference(host::Reference& reference) const {
    try {
        if (reference.Type() != host::vbext_rk_TypeLib) return nullptr;
        if (auto library = objFindByGuid(reference.Guid())) return library;
        if (auto library = objFindByName(reference.Name())) return library;
        const std::string path = reference.FullPath();
        const auto slash = path.find_last_of("/\\");
        return objFindByFileName(slash == std::string::npos ? path : path.substr(slash + 1));
    } catch (const host::HostError&) {
        return nullptr;
    }
}

const std::vector<std::string>& TypeLibraryCatalog::Errors() const {
    // Loads first, so the list covers the whole folder.
    Load();
    return m_colErrors;
}

const std::vector<std::shared_ptr<const TypeLibrary>>& TypeLibraryCatalog::Libraries() const {
    // Loads first; the returned vector belongs to the catalog.
    Load();
    return m_colLibraries;
}

}  // namespace vantix::code
