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

inline std::vector<std::string> CorpusProjectFolders(const std::string& sName)
{
    namespace fs = std::filesystem;
    std::vector<std::string> colFolders;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(VANTIX_EXAMPLES, ec)) {
        if (entry.is_directory())
            colFolders.push_back(entry.path().string());
    }
    const fs::path corpus = fs::path(VANTIX_TEST_OUTPUT) / (sName + "_" + std::to_string(getpid()));
    bench::CorpusOptions options;
    options.targetLines = 50'000;
    options.modules = 25;
    bench::GenerateCorpus(corpus.string(), options);
    colFolders.push_back(corpus.string());
    return colFolders;
}

using ModuleTexts = std::vector<std::vector<std::string>>;

// Every module's lines, in project and component order.
inline ModuleTexts Texts(const host::files::LoadResult& loaded)
{
    ModuleTexts colTexts;
    for (const auto& folder : loaded.projects) {
        for (const auto& objComponent : folder.memoryComponents) {
            if (auto objCode = objComponent->Code())
                colTexts.push_back(objCode->AllLines().ToVector());
        }
    }
    return colTexts;
}

}  // namespace vantix::operations::testing
