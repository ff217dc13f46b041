#pragma once
// Small builders for tests of the in-memory editor.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"
#include "test_files.h"

namespace vantix::host::memory::testing {

// Lines of a fixture file under tests/fixtures/host/memory; the final line break ends the last
// line rather than starting an empty one.
inline std::vector<std::string> FixtureLines(const std::string& relativePath) {
    return test_support::ReadTestFileLines(std::string(VANTIX_TEST_FIXTURES) + "/host/memory/" + relativePath);
}

inline ProjectInfo ProjectNamed(const std::string& name) {
    ProjectInfo info;
    info.name = name;
    return info;
}

struct Editor {
    std::shared_ptr<platform::HeadlessClipboard> clipboard = std::make_shared<platform::HeadlessClipboard>();
    std::shared_ptr<MemoryVBE> vbe = MemoryVBE::Create(clipboard);
    std::shared_ptr<MemoryProject> project = vbe->AddProject(ProjectNamed("VBAProject"));

    std::shared_ptr<MemoryCodeModule> AddModule(const std::string& name, std::vector<std::string> lines,
                                                vbext_ComponentType type = vbext_ct_StdModule) {
        auto component = project->AddComponent(name, type);
        component->Code()->LoadLines(std::move(lines));
        return component->Code();
    }
};

}  // namespace vantix::host::memory::testing
