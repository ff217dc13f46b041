#include "host/memory/procedure_index.h"

#include <algorithm>
#include <utility>

#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::host::memory {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text before a comment mark that stands outside string literals.
std::string_view StripComment(std::string_view s) {
    bool inString = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"')
            inString = !inString;
        else if (s[i] == '\'' && !inString)
            return s.substr(0, i);
    }
    return s;
}

// Takes the next blank-separated word off the front of rest.
std::string_view NextWord(std::string_view& rest) {
    std::size_t i = 0;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    std::size_t start = i;
    while (i < rest.size() && !IsBlank(rest[i])) ++i;
    std::string_view word = rest.substr(start, i - start);
    rest.remove_prefix(i);
    return word;
}

// Calls visit for each statement; ":" outside strings separates them, ":=" names an argument.
template <typename Visit>
void ForEachStatement(std::string_view s, Visit visit) {
    bool inString = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"')
            inString = !inString;
        else if (s[i] == ':' && !inString && (i + 1 >= s.size() || s[i + 1] != '=')) {
            visit(platform::Trim(s.substr(start, i - start), platform::kBlanks));
            start = i + 1;
        }
    }
    visit(platform::Trim(s.substr(start), platform::kBlanks));
}

bool WordIs(std::string_view word, std::string_view keyword) { return platform::bEqualsIgnoreCase1252(word, keyword); }

bool IsRemComment(std::string_view s) {
    return s.size() >= 3 && WordIs(s.substr(0, 3), "Rem") && (s.size() == 3 || IsBlank(s[3]));
}

std::string_view StripLineNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && platform::bIsDigit(s[i])) ++i;
    if (i == 0 || (i < s.size() && !IsBlank(s[i]))) return s;
    return platform::Trim(s.substr(i), platform::kBlanks);
}

struct ProcedureKeyword {
    std::string_view first;
    std::string_view second;  // "" when the keyword is one word
    vbext_ProcKind kind;
};
constexpr ProcedureKeyword kProcedureKeywords[] = {
    {"Sub", "", vbext_pk_Proc},        {"Function", "", vbext_pk_Proc},   {"Property", "Get", vbext_pk_Get},
    {"Property", "Let", vbext_pk_Let}, {"Property", "Set", vbext_pk_Set},
};
constexpr std::string_view kScopeWords[] = {"Public", "Private", "Friend"};
constexpr std::string_view kEndTargets[] = {"Sub", "Function", "Property"};

// The identifier at the start of text (a type suffix or parameter list may follow it).
std::string_view LeadingName(std::string_view text) {
    if (text.empty() || !platform::bIsLetter1252(text.front())) return {};
    std::size_t i = 0;
    while (i < text.size() && platform::bIsIdentifierCharacter1252(text[i])) ++i;
    return text.substr(0, i);
}

template <typename List>
bool IsOneOf(std::string_view word, const List& list) {
    return std::any_of(std::begin(list), std::end(list), [&](std::string_view k) { return WordIs(word, k); });
}

bool ParseDeclaration(std::string_view statement, LineClass& result) {
    if (statement.empty() || !platform::bIsLetter1252(statement.front())) return false;
    std::string_view rest = statement;
    std::string_view word = NextWord(rest);
    if (IsOneOf(word, kScopeWords)) word = NextWord(rest);
    if (WordIs(word, "Static")) word = NextWord(rest);
    for (const ProcedureKeyword& keyword : kProcedureKeywords) {
        if (!WordIs(word, keyword.first)) continue;
        std::string_view after = rest;
        if (!keyword.second.empty() && !WordIs(NextWord(after), keyword.second)) continue;
        std::string_view name = LeadingName(NextWord(after));
        if (name.empty()) return false;
        result.procKind = keyword.kind;
        result.name = std::string(name);
        return true;
    }
    return false;
}

bool IsEndStatement(std::string_view statement) {
    std::string_view rest = StripLineNumber(statement);
    std::string_view first = NextWord(rest);
    std::string_view second = NextWord(rest);
    return WordIs(first, "End") && IsOneOf(second, kEndTargets) && NextWord(rest).empty();
}

// Words that can open a declaration, an End statement or a Rem comment.
constexpr std::string_view kLeadingKeywords[] = {"Public",   "Private",  "Friend", "Static", "Sub",
                                                 "Function", "Property", "End",    "Rem"};

// A ":" outside string literals and before any comment, which may separate statements.
bool HasStatementSeparator(std::string_view code) {
    if (code.find(':') == std::string_view::npos) return false;
    bool inString = false;
    for (char c : code) {
        if (c == '"')
            inString = !inString;
        else if (!inString && c == '\'')
            return false;
        else if (!inString && c == ':')
            return true;
    }
    return false;
}

// Most lines are one statement, perhaps after a line number, that opens with none of those words:
// they are ordinary code, and telling so must not cost the full parse.
bool IsPlainStatement(std::string_view code) {
    if (platform::bIsDigit(code.front())) {
        std::size_t digits = 0;
        while (digits < code.size() && platform::bIsDigit(code[digits])) ++digits;
        if (digits == code.size() || !IsBlank(code[digits])) return false;
        code = platform::Trim(code.substr(digits), platform::kBlanks);
        if (code.empty() || platform::bIsDigit(code.front())) return false;
    }
    if (code.front() == '\'' || HasStatementSeparator(code)) return false;
    // Every keyword starts with one of these letters; most statements start with another.
    // Setting the case bit maps exactly "P" and "p" to "p" (and so on), with no memchr per line.
    const char initial = static_cast<char>(code.front() | 0x20);
    if (initial != 'p' && initial != 'f' && initial != 's' && initial != 'e' && initial != 'r') return true;
    std::size_t i = 0;
    while (i < code.size() && platform::bIsIdentifierCharacter1252(code[i])) ++i;
    std::string_view word = code.substr(0, i);
    if (WordIs(word, "End")) {
        // "End If", "End With" and their kin are ordinary statements; "End Sub" and "End" are not.
        std::string_view rest = code.substr(i);
        std::string_view second = NextWord(rest);
        return !second.empty() && !IsOneOf(second, kEndTargets);
    }
    return !IsOneOf(word, kLeadingKeywords);
}

std::string Key(std::string_view name, vbext_ProcKind kind) {
    std::string key = platform::sUpperCase1252(name);
    key.push_back('\0');
    key.push_back(static_cast<char>('0' + kind));
    return key;
}

}  // namespace

bool EndsWithContinuation(std::string_view line) {
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line.size() >= 2 && line.back() == '_' && IsBlank(line[line.size() - 2]);
}

void JoinContinuation(std::string& logical, std::string_view next) {
    // Drop the continuation mark so the joined text reads as one statement.
    while (!logical.empty() && IsBlank(logical.back())) logical.pop_back();
    if (!logical.empty()) logical.pop_back();
    logical.append(" ").append(next);
}

bool OnlyLeadingSpacesDiffer(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    const std::size_t extra = a.size() - b.size();
    return a.substr(extra) == b && a.find_first_not_of(' ') >= extra;
}

bool OnlyLineNumberDiffers(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    std::size_t digits = 0;
    while (digits < a.size() && platform::bIsDigit(a[digits])) ++digits;
    if (digits == 0 || digits == a.size() || !IsBlank(a[digits])) return false;
    auto afterBlanks = [](std::string_view s) {
        while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
        return s;
    };
    const std::string_view statement = afterBlanks(b);
    if (afterBlanks(a.substr(digits)) != statement || statement.empty()) return false;
    return !platform::bIsDigit(statement.front()) && statement.front() != '\'' && !IsRemComment(statement);
}

LineClass ClassifyLogicalLine(std::string_view text) {
    LineClass result;
    std::string_view code = platform::Trim(text, platform::kBlanks);
    if (code.empty() || code.front() == '\'') return result;
    if (IsPlainStatement(code)) {
        result.kind = LineClass::Kind::Code;
        return result;
    }
    if (IsRemComment(code)) return result;
    code = platform::Trim(StripComment(code), platform::kBlanks);
    if (code.empty()) return result;
    code = StripLineNumber(code);
    std::string_view firstStatement;
    std::size_t statements = 0;
    bool bEnd = false;
    ForEachStatement(code, [&](std::string_view statement) {
        if (statements++ == 0) firstStatement = statement;
        if (!bEnd) bEnd = IsEndStatement(statement);
    });
    if (ParseDeclaration(firstStatement, result)) {
        result.kind = (bEnd && statements > 1) ? LineClass::Kind::ProcDeclAndEnd : LineClass::Kind::ProcDecl;
        return result;
    }
    result.kind = bEnd ? LineClass::Kind::ProcEnd : LineClass::Kind::Code;
    return result;
}

void ProcedureIndex::Rebuild(const LineStore& lines) {
    BeginBuild();
    const long count = static_cast<long>(lines.size());
    std::string sLogical;
    for (long lLine = 1; lLine <= count; ++lLine) {
        long lFirst = lLine;
        std::string_view logical = lines[lLine - 1];
        if (lLine < count && EndsWithContinuation(logical)) {
            sLogical.assign(logical);
            while (lLine < count && EndsWithContinuation(lines[lLine - 1])) {
                JoinContinuation(sLogical, lines[lLine]);
                ++lLine;
            }
            logical = sLogical;
        }
        AddLogicalLine(lFirst, lLine, ClassifyLogicalLine(logical));
    }
    FinishBuild(count);
}

void ProcedureIndex::BeginBuild() {
    m_colProcedures.clear();
    m_colByKey.clear();
    m_lLastDeclarationCode = 0;
    m_bUnterminated = false;
    m_bOpen = false;
}

void ProcedureIndex::AddLogicalLine(long first, long last, const LineClass& lineClass) {
    if (lineClass.IsDeclaration()) {
        if (m_bOpen) {
            m_colProcedures.back().endLine = first - 1;
            m_bUnterminated = true;
        }
        m_colProcedures.push_back({lineClass.name, lineClass.procKind, first, last, 0});
        m_bOpen = lineClass.kind != LineClass::Kind::ProcDeclAndEnd;
        if (!m_bOpen) m_colProcedures.back().endLine = last;
    } else if (lineClass.kind == LineClass::Kind::ProcEnd && m_bOpen) {
        m_colProcedures.back().endLine = last;
        m_bOpen = false;
    } else if (lineClass.kind != LineClass::Kind::NonCode && m_colProcedures.empty()) {
        m_lLastDeclarationCode = last;
    }
}

void ProcedureIndex::FinishBuild(long countOfLines) {
    if (m_bOpen) {
        m_colProcedures.back().endLine = countOfLines;
        m_bUnterminated = true;
        m_bOpen = false;
    }
    m_colByKey.reserve(m_colProcedures.size());
    for (long i = 0; i < static_cast<long>(m_colProcedures.size()); ++i) {
        m_colByKey.emplace(Key(m_colProcedures[i].name, m_colProcedures[i].kind), i);
    }
    m_bValid = true;
}

void ProcedureIndex::Shift(long fromLine, long delta) {
    auto shift = [&](long& line) {
        if (line >= fromLine) line += delta;
    };
    shift(m_lLastDeclarationCode);
    for (ProcedureEntry& entry : m_colProcedures) {
        shift(entry.bodyLine);
        shift(entry.declarationEnd);
        shift(entry.endLine);
    }
}

// The ownership rule. The declarations section ends at the last code line (declaration, option,
// directive) above the first procedure; the blank and comment lines after it open the first
// procedure. Each later procedure starts on the line after the previous one's End line, and the
// last procedure owns every line to the end of the module. Without procedures every line is a
// declarations line.
long ProcedureIndex::CountOfDeclarationLines(long countOfLines) const {
    return m_colProcedures.empty() ? countOfLines : m_lLastDeclarationCode;
}

long ProcedureIndex::StartLine(long index, long countOfLines) const {
    if (index == 0) return CountOfDeclarationLines(countOfLines) + 1;
    return m_colProcedures[index - 1].endLine + 1;
}

long ProcedureIndex::CountLines(long index, long countOfLines) const {
    bool last = index + 1 == static_cast<long>(m_colProcedures.size());
    long lEnd = last ? countOfLines : m_colProcedures[index].endLine;
    return lEnd - StartLine(index, countOfLines) + 1;
}

long ProcedureIndex::FirstBodyLine(long countOfLines) const {
    return m_colProcedures.empty() ? countOfLines + 1 : m_colProcedures.front().bodyLine;
}

long ProcedureIndex::ProcedureOfLine(long line, long countOfLines) const {
    if (line <= CountOfDeclarationLines(countOfLines)) return -1;
    // The first procedure whose End line is at or after the line owns it; the last owns the rest.
    auto it = std::lower_bound(m_colProcedures.begin(), m_colProcedures.end(), line,
                               [](const ProcedureEntry& e, long l) { return e.endLine < l; });
    if (it == m_colProcedures.end()) return static_cast<long>(m_colProcedures.size()) - 1;
    return static_cast<long>(it - m_colProcedures.begin());
}

long ProcedureIndex::Find(std::string_view name, vbext_ProcKind kind) const {
    auto it = m_colByKey.find(Key(name, kind));
    return it == m_colByKey.end() ? -1 : it->second;
}

}  // namespace vantix::host::memory
