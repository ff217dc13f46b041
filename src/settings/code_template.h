#pragma once
// A user code template: text with template variables, inserted at the cursor or by its hot key.

#include <string>

namespace vantix::settings {

inline constexpr std::size_t kMaxCodeTemplateTextLength = 64000;
// A template's hot key is registered under this number plus its position in the list.
inline constexpr int kFirstCodeTemplateShortcutID = 2000;

struct CodeTemplate {
    std::string Text;  // CR LF line breaks, at most 64000 characters
    std::string Key;   // "K" + position from 0, given by the list
    std::string Description;
    std::string ShortcutText;  // "" for none
    int ShortcutID = 0;        // 2000 + position from 0, given by the list

    bool operator==(const CodeTemplate&) const = default;
};

}  // namespace vantix::settings
