/*
 * Runs the source code review over the example project loaded from the VANTIX_EXAMPLES folder and
 * checks that it reports exactly seven unused items: three in ModMain and four in ModFormat. The
 * operation is built from an OperationContext as in the walk tests, but it is called directly
 * through ExecuteOperation and raises no events.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/files/project_folder.h"
#include "operation_fixture.h"
#include "operations/review/review_source_code.h"

namespace vantix::operations::testing {
namespace {

namespace fs = std::filesystem;

// The example project holds one unused item of each kind, and nothing else unused.
TEST(ReviewSourceCode, FindsExactlyThePlantedItemsOfTheExampleProject) {
    Editor editor;
    RecordingIdeState ide;
    OperationContext ctx;
    ctx.results = editor.ctx;
    ctx.ideState = &ide;
    ReviewSourceCodeOperation op(ctx);
    // LoadProjects reads the Invoicing folder into the in-memory editor, and the first loaded
    // project is reviewed at Project scope.
    auto loaded = host::files::LoadProjects(*editor.vbe, {(fs::path(VANTIX_EXAMPLES) / "Invoicing").string()});
    auto objProject = loaded.projects.at(0).project;

    // ExecuteOperation returns false because findings exist.
    EXPECT_FALSE(op.ExecuteOperation(Request(OperationKind::ReviewSourceCode, OperationScope::Project, objProject,
                                             nullptr, false, {"", false, false, false, false, false})));

    std::vector<std::string> colFindings;
    for (const results::ResultItem& item : op.udResults()->ResultItems())
        colFindings.push_back(item.component + ": " + item.text);
    const std::vector<std::string> colExpected{
        "ModMain: The constant 'mc_sLegacyFolder' is not used",
        "ModMain: The parameter 'bVerbose' is not used",
        "ModMain: The variable 'lIndex' is not used",
        "ModFormat: The type Enum 'eRoundingMode' is not used",
        "ModFormat: The declaration Declare 'GetUserDefaultLCID' is not used",
        "ModFormat: The UDT Type 'tCurrencyInfo' is not used",
        "ModFormat: The procedure 'PadLeft' is not used",
    };
    std::vector<std::string> colSortedFindings = colFindings;
    std::vector<std::string> colSortedExpected = colExpected;
    std::sort(colSortedFindings.begin(), colSortedFindings.end());
    std::sort(colSortedExpected.begin(), colSortedExpected.end());
    // Both lists are sorted so the check ignores report order; on failure the findings are printed
    // in their original order.
    EXPECT_EQ(colSortedFindings, colSortedExpected) << ::testing::PrintToString(colFindings);
}

}  // namespace
}  // namespace vantix::operations::testing
