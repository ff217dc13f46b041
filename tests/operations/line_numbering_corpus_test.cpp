// Adding then removing line numbers gives back every procedure that had none, byte for byte, over
// the example projects and a generated corpus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "corpus_fixture.h"
#include "host/files/project_folder.h"
#include "operation_fixture.h"
#include "operations/numbering/line_numbering.h"

namespace vantix::operations::testing {
namespace {

namespace fs = std::filesystem;

// One style case: the name suffix for the test, and whether the seven-character number style
// (settings.version2) replaces the six-character one.
struct StyleCase {
    const char* name;
    bool bVersion2;
};

class LineNumberingRoundTrip : public ::testing::TestWithParam<StyleCase> {};

TEST_P(LineNumberingRoundTrip, AddThenRemoveRestoresEveryModule) {
    Editor editor;
    const CorpusProjects corpus("line_numbering_corpus");
    const host::files::LoadResult loaded = host::files::LoadProjects(*editor.vbe, corpus.Folders());
    // A snapshot of every module's lines before numbering. Indexes are matched against later
    // snapshots, so Texts must return the modules in the same order on each call.
    const ModuleTexts colOriginal = Texts(loaded);
    ASSERT_FALSE(colOriginal.empty());

    OperationContext ctx;
    ctx.results = editor.ctx;
    LineNumberingSettings settings;
    settings.version2 = GetParam().bVersion2;
    // Numbers continue across procedures instead of restarting, so larger numbers also have to
    // survive the round trip.
    settings.uniqueNumbersInProject = true;
    // The lambda captures settings by reference, so the operation reads the values set just above.
    LineNumberingOperation op(ctx, [&] { return settings; });

    op.ExecuteOperation(Request(OperationKind::AddLineNumbers, OperationScope::ProjectGroup, nullptr, nullptr, false,
                                {"", false, false, false, false, false}));
    const ModuleTexts colNumbered = Texts(loaded);
    std::size_t lChanged = 0;
    for (std::size_t i = 0; i < colNumbered.size(); ++i) lChanged += colNumbered[i] != colOriginal[i] ? 1 : 0;
    // More than half of the modules must change, so an add step that does nothing cannot let the
    // restore check pass trivially. With 10 modules, 10 / 2 = 5, so at least 6 must differ.
    EXPECT_GT(lChanged, colOriginal.size() / 2);

    op.ExecuteOperation(Request(OperationKind::RemoveLineNumbers, OperationScope::ProjectGroup, nullptr, nullptr, false,
                                {"", false, false, false, false, false}));
    const ModuleTexts colRestored = Texts(loaded);
    ASSERT_EQ(colOriginal.size(), colRestored.size());
    for (std::size_t i = 0; i < colOriginal.size(); ++i) {
        // Sizes and then each line are compared, so a failure names the module and the 1-based
        // line.
        ASSERT_EQ(colOriginal[i].size(), colRestored[i].size()) << "module " << i;
        for (std::size_t l = 0; l < colOriginal[i].size(); ++l)
            ASSERT_EQ(colOriginal[i][l], colRestored[i][l]) << "module " << i << " line " << l + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, LineNumberingRoundTrip,
                         ::testing::Values(StyleCase{"SixCharacters", false}, StyleCase{"SevenCharacters", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantix::operations::testing
