#pragma once
// The editor's Find within one line: plain text (optionally case-sensitive) or its pattern syntax
// (? * # [list] [!list], case-insensitive, leftmost match with the shortest "*"), optionally
// whole-word (the characters around the match are not letters or digits; "_" separates).

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantix::host::memory {

struct SearchOptions {
    bool wholeWord = false;
    bool matchCase = false;
    bool pattern = false;
};

struct LineMatch {
    std::size_t start;  // 0-based index of the first character
    std::size_t end;    // one past the last character
};

class LineMatcher {
public:
    LineMatcher(std::string_view target, SearchOptions options);
    // First match starting at or after index from and ending at or before index limit.
    std::optional<LineMatch> Find(std::string_view line, std::size_t from, std::size_t limit) const;

private:
    struct Token {
        enum class Kind { Literal, AnyChar, Digit, Star, Set };
        Kind kind;
        std::bitset<256> set;  // Literal and Set: the characters it accepts
    };
    void CompilePattern(std::string_view pattern);
    bool Accepts(const Token& token, char c) const;
    std::optional<LineMatch> FindPlain(std::string_view line, std::size_t from, std::size_t limit) const;
    std::optional<LineMatch> FindPattern(std::string_view line, std::size_t from, std::size_t limit) const;
    bool IsWholeWord(std::string_view line, std::size_t start, std::size_t end) const;
    bool HasLiteralRun(std::string_view line, std::size_t from, std::size_t limit) const;

    std::string m_sTarget;
    SearchOptions m_options;
    std::vector<Token> m_colTokens;
    // The longest run of plain characters among the tokens.
    std::size_t m_lRunStart = 0;
    std::size_t m_lRunLength = 0;
    // Scratch of the pattern search: the leftmost start in each state, now and after a character.
    mutable std::vector<std::size_t> m_colStarts;
    mutable std::vector<std::size_t> m_colNext;
};

}  // namespace vantix::host::memory
