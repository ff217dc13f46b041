// Splitting twice gives what splitting once gives, over the example projects and a generated corpus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "corpus_fixture.h"
#include "host/files/project_folder.h"
#include "operation_fixture.h"
#include "operations/split_combine.h"

namespace vantix::operations::testing {
namespace {

namespace fs = std::filesystem;

// One run of the corpus test: a display name for the generated test name and the line width to
// split at.
struct WidthCase {
    const char* name;
    long lWidth;
};

class SplitTwice : public ::testing::TestWithParam<WidthCase> {};

TEST_P(SplitTwice, EqualsSplittingOnce) {
    Editor editor;
    const CorpusProjects corpus("split_combine_corpus");
    // Loads every project folder of the generated corpus into the editor; the split below runs
    // over the whole project group.
    const host::files::LoadResult loaded = host::files::LoadProjects(*editor.vbe, corpus.Folders());
    const ModuleTexts colOriginal = Texts(loaded);
    ASSERT_FALSE(colOriginal.empty());

    OperationContext ctx;
    ctx.results = editor.ctx;
    SplitCombineSettings settings;
    settings.maxCharactersPerLine = GetParam().lWidth;
    // The settings lambda captures settings by reference, so the width set just above is what the
    // operation reads on each run.
    SplitCombineLinesOperation op(ctx, [&] { return settings; });
    auto Split = [&] {
        op.ExecuteOperation(Request(OperationKind::SplitLines, OperationScope::ProjectGroup, nullptr, nullptr, false,
                                    {"", false, false, false, false, false}));
        return Texts(loaded);
    };

    const ModuleTexts colOnce = Split();
    std::size_t lChanged = 0;
    // Counts the modules whose text the first split changed.
    for (std::size_t i = 0; i < colOnce.size(); ++i) lChanged += colOnce[i] != colOriginal[i] ? 1 : 0;
    // At least one module must change, or the second-split comparison below would prove nothing.
    EXPECT_GT(lChanged, 0u);

    // A second split over text that is already split must leave every module and line exactly as
    // the first split left it.
    const ModuleTexts colTwice = Split();
    ASSERT_EQ(colOnce.size(), colTwice.size());
    for (std::size_t i = 0; i < colOnce.size(); ++i) {
        ASSERT_EQ(colOnce[i].size(), colTwice[i].size()) << "module " << i;
        for (std::size_t l = 0; l < colOnce[i].size(); ++l)
            ASSERT_EQ(colOnce[i][l], colTwice[i][l]) << "module " << i << " line " << l + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SplitTwice, ::testing::Values(WidthCase{"Default", 70}, WidthCase{"Narrow", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantix::operations::testing
