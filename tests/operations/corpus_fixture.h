#pragma once
// The projects the whole-corpus property tests run over: the example projects and a generated
// corpus, one per process since the suite's cases may run side by side.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corpus_generator.h"
#include "host/files/project_folder.h"

namespace vantix::operations::testing {

// The example projects and a corpus generated for this process, which is removed again with
// this object.
class CorpusProjects {
public:
    explicit CorpusProjects(const std::string& name)
        : m_generated(std::filesystem::path(VANTIX_TEST_OUTPUT) / (name + "_" + std::to_string(getpid()))) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(VANTIX_EXAMPLES, error)) {
            if (entry.is_directory()) m_folders.push_back(entry.path().string());
        }
        bench::CorpusOptions options;
        options.targetLines = 50'000;
        options.modules = 25;
        bench::GenerateCorpus(m_generated.string(), options);
        m_folders.push_back(m_generated.string());
    }
    ~CorpusProjects() {
        std::error_code error;
        std::filesystem::remove_all(m_generated, error);
    }
    CorpusProjects(const CorpusProjects&) = delete;
    CorpusProjects& operator=(const CorpusProjects&) = delete;

    const std::vector<std::string>& Folders() const { return m_folders; }

private:
    std::filesystem::path m_generated;
    std::vector<std::string> m_folders;
};

using ModuleTexts = std::vector<std::vector<std::string>>;

// Every module's lines, in project and component order.
inline ModuleTexts Texts(const host::files::LoadResult& loaded) {
    ModuleTexts colTexts;
    for (const auto& folder : loaded.projects) {
        for (const auto& objComponent : folder.memoryComponents) {
            if (auto objCode = objComponent->Code()) colTexts.push_back(objCode->AllLines().ToVector());
        }
    }
    return colTexts;
}

}  // namespace vantix::operations::testing
