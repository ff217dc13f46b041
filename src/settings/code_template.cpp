/*
 * Keeps code templates in list order and stamps each one with a key and a hot-key number taken
 * from its position as it is appended. Lookup by key is a linear scan.
 */
#include "settings/code_template.h"

#include "platform/text_case.h"

namespace vantix::settings {

CodeTemplateList::CodeTemplateList(std::vector<CodeTemplate> templates) {
    for (CodeTemplate& codeTemplate : templates) Add(std::move(codeTemplate));
}

void CodeTemplateList::Add(CodeTemplate codeTemplate) {
    const std::size_t position = m_templates.size();
    // Position 0 gets key "K0" and shortcut ID 2000. Position 3 gets "K3" and 2003.
    codeTemplate.Key = "K" + std::to_string(position);
    codeTemplate.ShortcutID = kFirstCodeTemplateShortcutID + static_cast<int>(position);
    m_templates.push_back(std::move(codeTemplate));
}

const CodeTemplate* CodeTemplateList::ByKey(const std::string& key) const {
    // The first match wins, so duplicate keys can only arise from a key changed after Add.
    for (const CodeTemplate& codeTemplate : m_templates)
        if (platform::bEqualsIgnoreCase1252(codeTemplate.Key, key)) return &codeTemplate;
    return nullptr;
}

}  // namespace vantix::settings
