#include "code/jump_targets.h"

#include <algorithm>
#include <limits>

#include "platform/text_case.h"

namespace vantix::code {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `word` equals the lower-case keyword in any letter case.
bool IsKeyword(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((static_cast<unsigned char>(word[i]) | 0x20) != static_cast<unsigned char>(keyword[i])) return false;
    return true;
}

unsigned long NumberValue(std::string_view digits) {
    constexpr unsigned long kLargest = std::numeric_limits<unsigned long>::max();
    unsigned long value = 0;
    for (char c : digits) {
        const auto digit = static_cast<unsigned long>(c - '0');
        if (value > (kLargest - digit) / 10) return kLargest;
        value = value * 10 + digit;
    }
    return value;
}

// The line without its continuation mark when it ends with " _"; `continues` says whether it did.
std::string_view WithoutContinuation(std::string_view line, bool& continues) {
    std::size_t end = line.size();
    while (end > 0 && IsBlank(line[end - 1])) --end;
    continues = end >= 2 && line[end - 1] == '_' && IsBlank(line[end - 2]);
    return continues ? line.substr(0, end - 1) : line;
}

// True when a line holds no digit after the number it may start with: read alone, it cannot
// name a numeric label. Most lines are such, and passing over them is far cheaper than reading them.
bool HoldsNoTarget(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (IsBlank(line[i]) || IsDigit(line[i]))) ++i;
    return std::none_of(line.begin() + static_cast<std::ptrdiff_t>(i), line.end(), IsDigit);
}

}  // namespace

void JumpTargets::ReadLine(std::string_view line) {
    bool continues = false;
    line = WithoutContinuation(line, continues);
    if (m_inComment) {
        m_inComment = continues;
        if (!continues) EndStatement();
        return;
    }
    // A statement that starts and ends on this line and holds no number cannot name a target.
    if (!continues && !m_continued && HoldsNoTarget(line)) return;
    m_continued = continues;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '\'') {
            m_inComment = continues;
            m_expect = Expect::Nothing;
            break;
        }
        if (c == '"') {
            // "" inside a string is a quote; a string ends at its closing quote or the line's end.
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') continue;
                if (i + 1 < line.size() && line[i + 1] == '"')
                    ++i;
                else
                    break;
            }
            ++i;
            m_expect = Expect::Nothing;
            m_statementStart = false;
            m_previous = c;
            continue;
        }
        if (platform::bIsIdentifierCharacter1252(c)) {
            std::size_t end = i;
            while (end < line.size() && platform::bIsIdentifierCharacter1252(line[end])) ++end;
            const std::string_view word = line.substr(i, end - i);
            i = end;
            const bool member = m_previous == '.' || m_previous == '!';
            m_previous = word.back();
            if (std::all_of(word.begin(), word.end(), IsDigit) && (i == line.size() || line[i] != '.')) {
                if (m_expect == Expect::List || m_expect == Expect::One) {
                    m_targets.push_back(NumberValue(word));
                    m_expect = m_expect == Expect::List ? Expect::ListSeparator : Expect::Nothing;
                } else {
                    // A number opening a statement is that line's own label.
                    m_expect = Expect::Nothing;
                }
                continue;
            }
            if (m_statementStart && IsKeyword(word, "rem")) {
                m_inComment = continues;
                m_expect = Expect::Nothing;
                break;
            }
            m_statementStart = false;
            if (member)
                m_expect = Expect::Nothing;
            else if (IsKeyword(word, "goto") || IsKeyword(word, "gosub"))
                m_expect = Expect::List;
            else if (IsKeyword(word, "resume") || IsKeyword(word, "then") || IsKeyword(word, "else"))
                m_expect = Expect::One;
            else
                m_expect = Expect::Nothing;
            continue;
        }
        if (c == ',' && m_expect == Expect::ListSeparator) {
            m_expect = Expect::List;
        } else {
            m_expect = Expect::Nothing;
            // ":" separates statements; ":=" names an argument.
            if (c == ':' && (i + 1 == line.size() || line[i + 1] != '=')) m_statementStart = true;
        }
        m_previous = c;
        ++i;
    }
    if (!continues) EndStatement();
}

void JumpTargets::EndStatement() {
    m_expect = Expect::Nothing;
    m_statementStart = true;
    m_continued = false;
    m_previous = 0;
}

void JumpTargets::Finish() {
    std::sort(m_targets.begin(), m_targets.end());
    m_targets.erase(std::unique(m_targets.begin(), m_targets.end()), m_targets.end());
    m_inComment = false;
    EndStatement();
}

bool JumpTargets::Contains(unsigned long number) const {
    return !m_targets.empty() && std::binary_search(m_targets.begin(), m_targets.end(), number);
}

unsigned long LeadingLineNumber(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size() || line[start] < '1' || line[start] > '9') return 0;
    std::size_t end = start;
    while (end < line.size() && IsDigit(line[end])) ++end;
    return NumberValue(line.substr(start, end - start));
}

}  // namespace vantix::code
