#pragma once
// String literals as the language writes them and its exported files store them: between double
// quotes, with a doubled quote standing for one. Kept inline, like the other small text readers.
// ReadQuoted(WriteQuoted(text)) gives text back, ending at the end of the literal.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantix::platform {

struct QuotedText {
    std::string text;  // without the quotes, doubled quotes made single
    std::size_t end;   // one past the closing quote; the text's size plus one when it has none
};

// The literal whose opening quote stands at `open`; an unclosed one runs to the end of the text.
inline QuotedText ReadQuoted(std::string_view text, std::size_t open = 0) {
    QuotedText quoted{{}, open + 1};
    std::size_t& at = quoted.end;
    for (; at < text.size(); ++at) {
        if (text[at] != '"') {
            quoted.text += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '"') {
            quoted.text += '"';
            ++at;
        } else {
            break;
        }
    }
    ++at;
    return quoted;
}

inline std::string WriteQuoted(std::string_view text) {
    std::string literal = "\"";
    for (char ch : text) {
        literal += ch;
        if (ch == '"') literal += '"';
    }
    literal += '"';
    return literal;
}

}  // namespace vantix::platform
