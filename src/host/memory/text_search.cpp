#include "host/memory/text_search.h"

#include <algorithm>
#include <cstring>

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
    for (std::size_t start = 0; start < m_colTokens.size();) {
        std::size_t end = start;
        while (end < m_colTokens.size() && m_colTokens[end].kind == Token::Kind::Literal) ++end;
        if (end - start > m_lRunLength) {
            m_lRunStart = start;
            m_lRunLength = end - start;
        }
        start = end + 1;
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
    // Only places that start with the target's first character (in any of its cases) are compared in
    // full; memchr finds them, one stream per distinct case.
    const char first = m_sTarget.front();
    char starts[3] = {first, first, first};
    std::size_t kinds = 1;
    if (!m_options.matchCase) {
        for (char c : {platform::chUpperCase1252(first), platform::chLowerCase1252(first)})
            if (std::find(starts, starts + kinds, c) == starts + kinds) starts[kinds++] = c;
    }
    const std::size_t last = limit - n;  // the last place a match may start
    std::size_t next[3];
    auto seek = [&](std::size_t kind, std::size_t at) {
        const void* found = at > last ? nullptr : std::memchr(line.data() + at, starts[kind], last + 1 - at);
        next[kind] = found ? static_cast<std::size_t>(static_cast<const char*>(found) - line.data()) : line.npos;
    };
    for (std::size_t kind = 0; kind < kinds; ++kind) seek(kind, from);
    for (;;) {
        const std::size_t s = *std::min_element(next, next + kinds);
        if (s == line.npos) return std::nullopt;
        std::string_view candidate = line.substr(s, n);
        bool bEqual =
            m_options.matchCase ? candidate == m_sTarget : platform::bEqualsIgnoreCase1252(candidate, m_sTarget);
        if (bEqual && IsWholeWord(line, s, s + n)) return LineMatch{s, s + n};
        for (std::size_t kind = 0; kind < kinds; ++kind)
            if (next[kind] == s) seek(kind, s + 1);
    }
}

// Every match holds the pattern's longest run of plain characters: a line without it is passed
// over without running the pattern.
bool LineMatcher::HasLiteralRun(std::string_view line, std::size_t from, std::size_t limit) const {
    if (m_lRunLength == 0) return true;
    for (std::size_t s = from; s + m_lRunLength <= limit; ++s) {
        std::size_t k = 0;
        while (k < m_lRunLength && m_colTokens[m_lRunStart + k].set.test(Byte(line[s + k]))) ++k;
        if (k == m_lRunLength) return true;
    }
    return false;
}

// One pass over the line with every start at once: each state of the pattern holds the leftmost
// start that reaches it (two starts in one state have the same future, so the later one can only
// lose). The first match found fixes the best start; the search goes on only while an earlier start
// is still alive, since a match of that start, however much later it ends, comes first.
std::optional<LineMatch> LineMatcher::FindPattern(std::string_view line, std::size_t from, std::size_t limit) const {
    constexpr std::size_t kNone = std::string_view::npos;
    const std::size_t m = m_colTokens.size();
    std::vector<std::size_t>& starts = m_colStarts;
    std::vector<std::size_t>& next = m_colNext;
    starts.assign(m + 1, kNone);
    next.assign(m + 1, kNone);
    auto close = [&](std::vector<std::size_t>& states) {
        for (std::size_t i = 0; i < m; ++i)
            if (states[i] != kNone && m_colTokens[i].kind == Token::Kind::Star)
                states[i + 1] = std::min(states[i + 1], states[i]);
    };
    auto startsWord = [&](std::size_t s) { return !m_options.wholeWord || s == 0 || !IsWordCharacter(line[s - 1]); };
    auto endsWord = [&](std::size_t p) {
        return !m_options.wholeWord || p >= line.size() || !IsWordCharacter(line[p]);
    };
    if (!HasLiteralRun(line, from, limit)) return std::nullopt;
    // A pattern that opens with a character test cannot start where that test fails.
    const bool bFirstConsumes = m > 0 && m_colTokens[0].kind != Token::Kind::Star;
    std::size_t best = kNone, bestEnd = kNone;
    bool bAlive = false;
    for (std::size_t p = from;; ++p) {
        if (!bAlive && best == kNone && bFirstConsumes) {
            while (p < limit && !(Accepts(m_colTokens[0], line[p]) && startsWord(p))) ++p;
            if (p >= limit) return std::nullopt;
        }
        if (best == kNone && startsWord(p) && starts[0] == kNone) {
            starts[0] = p;
            close(starts);
        }
        if (starts[m] != kNone && starts[m] < best && endsWord(p)) {
            best = starts[m];
            bestEnd = p;
        }
        if (p >= limit) break;
        std::fill(next.begin(), next.end(), kNone);
        bAlive = false;
        for (std::size_t i = 0; i < m; ++i) {
            if (starts[i] == kNone || starts[i] >= best || !Accepts(m_colTokens[i], line[p])) continue;
            // A "*" that takes the character stays where it is to take more.
            std::size_t& target = next[m_colTokens[i].kind == Token::Kind::Star ? i : i + 1];
            target = std::min(target, starts[i]);
            bAlive = true;
        }
        if (!bAlive && best != kNone) break;
        close(next);
        starts.swap(next);
    }
    if (best == kNone) return std::nullopt;
    return LineMatch{best, bestEnd};
}

}  // namespace vantix::host::memory
