#pragma once
// A user code template: text with template variables, inserted at the cursor or by its hot key.

#include <string>
#include <vector>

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

// The templates in the user's order, each keyed and numbered by its position, so that a key or a
// hot key always names the template at that position.
class CodeTemplateList {
public:
    CodeTemplateList() = default;
    // Every template re-keyed by its position.
    explicit CodeTemplateList(std::vector<CodeTemplate> templates);

    // Gives the template its key and shortcut identifier by its position and appends it.
    void Add(CodeTemplate codeTemplate);
    void Clear() { m_templates.clear(); }
    const std::vector<CodeTemplate>& All() const { return m_templates; }
    // Nothing for a key not in the list (keys compare without regard to case).
    const CodeTemplate* ByKey(const std::string& key) const;

    bool operator==(const CodeTemplateList&) const = default;

private:
    std::vector<CodeTemplate> m_templates;
};

}  // namespace vantix::settings
