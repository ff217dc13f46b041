#pragma once
// What the fuzz targets share: the input as text, and as the lines of a module in the in-memory editor.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"

namespace vantix::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The text cut where CR LF, a lone CR or a lone LF ends a line, as the editor's import cuts it.
inline std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') continue;
        lines.emplace_back(text.substr(start, at - start));
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// One editor holding one standard module whose code is the input's lines.
struct ModuleUnderTest {
    explicit ModuleUnderTest(std::string_view text)
        : editor(host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>())) {
        host::memory::ProjectInfo info;
        info.name = "Fuzz";
        project = editor->AddProject(info);
        component = project->AddComponent("Module1", host::vbext_ct_StdModule);
        component->Code()->LoadLines(SplitLines(text));
    }

    host::CodeModule& Code() { return *component->Code(); }

    std::shared_ptr<host::memory::MemoryVBE> editor;
    std::shared_ptr<host::memory::MemoryProject> project;
    std::shared_ptr<host::memory::MemoryComponent> component;
};

}  // namespace vantix::fuzz
