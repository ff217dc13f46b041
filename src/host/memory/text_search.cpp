#include "host/memory/text_search.h"

#include <algorithm>

#include "platform/text_case.h"

namespace vantix::host::memory {
namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool IsWordCharacter(char c) { return platform::bIsLetter1252(c) || platform::bIsDigit(c); }

// Both cases of c, since patterns ignore case.
void AddNoCase(std::bitset<256>& set, char c) {
    set.set(Byte(platform::chUpperCase1252(c)));
    set.set(Byte(platform::chLowerCase1252(c)));
    set.set(Byte(c));
}

}  // namespace

LineMatcher::LineMatcher(std::string_view target, SearchOptions options) : m_sTarget(target), m_options(options) {
    if (m_options.pattern) CompilePattern(target);
}

void LineMatcher::CompilePattern(std::string_view pattern) {
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        Token token{Token::Kind::Literal, {}};
        if (c == '?') {
            token.kind = Token::Kind::AnyChar;
        } else if (c == '#') {
            token.kind = Token::Kind::Digit;
        } else if (c == '*') {
            token.kind = Token::Kind::Star;
        } else if (c == '[' && pattern.find(']', i + 1) != std::string_view::npos) {
            std::size_t close = pattern.find(']', i + 1);
            std::string_view list = pattern.substr(i + 1, close - i - 1);
            i = close + 1;
            if (list.empty()) continue;  // "[]" matches the empty string
            bool bNegate = list.front() == '!' && list.size() > 1;
            if (bNegate) list.remove_prefix(1);
            token.kind = Token::Kind::Set;
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (k + 2 < list.size() && list[k + 1] == '-') {
                    for (int b = Byte(list[k]); b <= Byte(list[k + 2]); ++b) {
                        AddNoCase(token.set, static_cast<char>(b));
                    }
                    k += 2;
                } else {
                    AddNoCase(token.set, list[k]);
                }
            }
            if (bNegate) token.set.flip();
            m_colTokens.push_back(token);
            continue;
        } else {
            AddNoCase(token.set, c);
        }
        m_colTokens.push_back(token);
        ++i;
    }
}

bool LineMatcher::Accepts(const Token& token, char c) const {
    switch (token.kind) {
    case Token::Kind::AnyChar: return true;
    case Token::Kind::Digit: return platform::bIsDigit(c);
    case Token::Kind::Star: return true;
    case Token::Kind::Literal:
    case Token::Kind::Set: return token.set.test(Byte(c));
    }
    return false;
}

// A "*" may match nothing, so a state before it also stands after it.
void LineMatcher::Close(std::vector<char>& states) const {
    for (std::size_t i = 0; i < m_colTokens.size(); ++i) {
        if (states[i] && m_colTokens[i].kind == Token::Kind::Star) states[i + 1] = 1;
    }
}

bool LineMatcher::IsWholeWord(std::string_view line, std::size_t start, std::size_t end) const {
    if (!m_options.wholeWord) return true;
    if (start > 0 && IsWordCharacter(line[start - 1])) return false;
    return end >= line.size() || !IsWordCharacter(line[end]);
}

std::optional<LineMatch> LineMatcher::Find(std::string_view line, std::size_t from, std::size_t limit) const {
    if (limit > line.size()) limit = line.size();
    if (from > limit) return std::nullopt;
    return m_options.pattern ? FindPattern(line, from, limit) : FindPlain(line, from, limit);
}

std::optional<LineMatch> LineMatcher::FindPlain(std::string_view line, std::size_t from, std::size_t limit) const {
    const std::size_t n = m_sTarget.size();
    if (n == 0 || limit - from < n) return std::nullopt;
    // Only places that start with the target's first character are compared in full.
    const char first = m_sTarget.front();
    const char upper = m_options.matchCase ? first : platform::chUpperCase1252(first);
    const char lower = m_options.matchCase ? first : platform::chLowerCase1252(first);
    for (std::size_t s = from; s + n <= limit; ++s) {
        const char c = line[s];
        if (c != first && c != upper && c != lower) continue;
        std::string_view candidate = line.substr(s, n);
        bool bEqual =
            m_options.matchCase ? candidate == m_sTarget : platform::bEqualsIgnoreCase1252(candidate, m_sTarget);
        if (bEqual && IsWholeWord(line, s, s + n)) return LineMatch{s, s + n};
    }
    return std::nullopt;
}

std::optional<LineMatch> LineMatcher::FindPattern(std::string_view line, std::size_t from, std::size_t limit) const {
    const std::size_t m = m_colTokens.size();
    std::vector<char> states(m + 1);
    std::vector<char> next(m + 1);
    for (std::size_t s = from; s <= limit; ++s) {
        std::fill(states.begin(), states.end(), 0);
        states[0] = 1;
        Close(states);
        for (std::size_t p = s;; ++p) {
            if (states[m] && IsWholeWord(line, s, p)) return LineMatch{s, p};
            if (p >= limit) break;
            std::fill(next.begin(), next.end(), 0);
            bool bAlive = false;
            for (std::size_t i = 0; i < m; ++i) {
                if (!states[i] || !Accepts(m_colTokens[i], line[p])) continue;
                // A "*" that takes the character stays where it is to take more.
                next[m_colTokens[i].kind == Token::Kind::Star ? i : i + 1] = 1;
                bAlive = true;
            }
            if (!bAlive) break;
            Close(next);
            states.swap(next);
        }
    }
    return std::nullopt;
}

}  // namespace vantix::host::memory
