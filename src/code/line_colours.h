#pragma once
// How a physical line of Basic source reads to the eye: the pieces a code window colours
// (keywords, comments, string literals, numbers, line labels and numbers, # directives). Offsets
// are 0-based byte positions in the line; pieces come in order, do not overlap, and leave plain
// text uncovered.

#include <string_view>
#include <vector>

namespace vantix::code {

enum class ColourKind { Keyword, Comment, String, Number, Label, Directive };

struct ColourSpan {
    ColourKind kind;
    std::size_t start;
    std::size_t length;
    bool operator==(const ColourSpan&) const = default;
};

// The pieces of one line. continuedComment says on entry whether the line above was a comment
// continued with " _" (the whole line is then comment) and on return whether the next line is.
std::vector<ColourSpan> ColourLine(std::string_view line, bool& continuedComment);

// True for the words the language reserves, in any letter case.
bool bIsKeyword(std::string_view word);

}  // namespace vantix::code
