/*
 * Tests the statistics operation, which counts code, comment and total lines per component, rolls
 * them up per project and for the whole group, and shows one list row per item. The Statistics
 * helper wires an editor's shared results and a recording IDE state into a fresh operation, runs
 * it for one scope and reads back the list rows. The tests cover a project loaded from disk, how
 * single lines are classified, how form controls are counted, and the group layout and its
 * sorting.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/files/project_folder.h"
#include "operation_fixture.h"
#include "operations/statistics.h"

namespace vantix::operations::testing {
namespace {

namespace fs = std::filesystem;

// One row as the list shows it: text, then the type and the five numbers.
struct Row {
    std::string text;
    std::array<std::string, 6> cells;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& row) {
    os << row.text;
    for (const std::string& sCell : row.cells) os << " | " << sCell;
    return os;
}

// Each instance owns its editor, IDE state and operation, so tests never share counts or rows.
class Statistics {
public:
    Statistics() {
        OperationContext ctx;
        // The operation reports through the editor's results context, so rows built by the run can
        // be read back through op->udResults().
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
        op = std::make_unique<StatisticsOperation>(ctx);
    }

    bool Run(OperationScope eScope, const std::shared_ptr<host::VBProject>& objProject = nullptr,
             const std::shared_ptr<host::VBComponent>& objComponent = nullptr) {
        // Only the kind, scope, project and component vary between tests; the other request fields
        // are always passed the same.
        return op->ExecuteOperation(Request(OperationKind::Statistics, eScope, objProject, objComponent, false,
                                            {"", false, false, false, false, false}));
    }

    // Reads the list as it stands now, so calling it after Sort shows the new order.
    std::vector<Row> Rows() const {
        std::vector<Row> colRows;
        for (const auto& item : op->udResults()->ListViewResults().Items())
            colRows.push_back({item.Text, item.SubItems});
        return colRows;
    }

    Editor editor;
    RecordingIdeState ide;
    std::unique_ptr<StatisticsOperation> op;
};

TEST(StatisticsOperation, CountsTheFixtureProject) {
    Statistics stats;
    const auto folder = fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales";
    auto loaded = host::files::LoadProjects(*stats.editor.vbe, {folder.string()});
    // at(0) throws if the fixture folder loaded no project, which stops the test instead of
    // reading a null pointer.
    auto objProject = loaded.projects.at(0).project;

    EXPECT_TRUE(stats.Run(OperationScope::Project, objProject));

    const std::vector<Row> colRows = stats.Rows();
    ASSERT_EQ(3u, colRows.size());
    // Percentages are truncated, not rounded: 7 of 11 is 63.6%, shown as 63, and 4 of 11 is 36.4%,
    // shown as 36, so they add up to 99.
    EXPECT_EQ((std::array<std::string, 6>{"Project", "7 (63%)", "4 (36%)", "11", "2", "0"}), colRows[0].cells);
    // The run ends sorted by name.
    EXPECT_EQ((Row{"Invoice", {"Class Module", "2", "1", "3", "0", "0"}}), colRows[1]);
    EXPECT_EQ((Row{"Module1", {"Module", "5", "3", "8", "2", "0"}}), colRows[2]);
}

struct CountCase {
    const char* name;
    std::vector<std::string> lines;
    std::int32_t code, comments, total;
};

class ComponentCounts : public ::testing::TestWithParam<CountCase> {};

// A blank or whitespace-only line is left out of the total, so total equals code plus comments in
// every case below.
TEST_P(ComponentCounts, ClassifiesEachNonBlankLineOnce) {
    const CountCase& c = GetParam();
    Editor editor;
    auto objProject = editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, c.lines}});
    const auto counts = CountComponentStatistics(objProject->VBComponents()->Item(1), true);
    EXPECT_EQ(c.code, counts.lCodeLines);
    EXPECT_EQ(c.comments, counts.lCommentLines);
    EXPECT_EQ(c.total, counts.lTotalLines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ComponentCounts,
    ::testing::Values(CountCase{"Empty", {}, 0, 0, 0},
                      CountCase{"BlankLinesCountNowhere", {"", "    ", "x = 1", ""}, 1, 0, 1},
                      CountCase{"ContinuedCommentGoesOnAsCode", {"' one _", "two", "  ' three"}, 1, 2, 3},
                      CountCase{"RemNeedsABlank", {"Rem note", "Remark = 1", "    Rem"}, 2, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

class FormControls : public ::testing::TestWithParam<bool> {};

TEST_P(FormControls, CountedOnlyWhileCommandsAreEnabled) {
    Statistics stats;
    // The same two designer controls are set up either way; only the last cell depends on whether
    // commands are available.
    stats.ide.bCommandsAvailable = GetParam();
    auto objProject =
        stats.editor.AddProject("P", {{"Form1", host::vbext_ct_MSForm, {"Private Sub UserForm_Click()", "End Sub"}}});
    objProject->Components()[0]->SetDesignerControls(
        {{"Label1", "Label", "", std::string("Name")}, {"TextName", "TextBox", "", std::nullopt}});
    stats.Run(OperationScope::Component, objProject, objProject->VBComponents()->Item(1));
    const std::vector<Row> colRows = stats.Rows();
    ASSERT_EQ(1u, colRows.size());
    EXPECT_EQ((Row{"Form1", {"Form", "2", "0", "2", "1", GetParam() ? "2" : "0"}}), colRows[0]);
}

INSTANTIATE_TEST_SUITE_P(CommandsEnabled, FormControls, ::testing::Bool());

// Makes iCount distinct one-statement code lines with no comments, for example "x = 0" and "x = 1"
// when iCount is 2.
std::vector<std::string> CodeLines(int iCount) {
    std::vector<std::string> colLines;
    for (int i = 0; i < iCount; ++i) colLines.push_back("x = " + std::to_string(i));
    return colLines;
}

// Alpha has Small (2 code, 1 comment) and Big (5 code); Beta has Medium (3 code) and Large (4
// code); the group run happens once per test in SetUp.
class GroupStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        stats.editor.AddProject("Alpha", {{"Small", host::vbext_ct_StdModule, {"a = 1", "' note", "b = 2"}},
                                          {"Big", host::vbext_ct_StdModule, CodeLines(5)}});
        stats.editor.AddProject("Beta", {{"Medium", host::vbext_ct_StdModule, CodeLines(3)},
                                         {"Large", host::vbext_ct_StdModule, CodeLines(4)}});
        stats.Run(OperationScope::ProjectGroup);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> colTexts;
        for (const Row& row : stats.Rows()) colTexts.push_back(row.text);
        return colTexts;
    }

    Statistics stats;
};

TEST_F(GroupStatistics, AddsUpProjectsAndTheGroup) {
    const std::vector<Row> colRows = stats.Rows();
    ASSERT_EQ(7u, colRows.size());
    // The group row adds all four components: 14 code and 1 comment out of 15; 1 of 15 is 6.7%,
    // shown as 6 because it is truncated.
    EXPECT_EQ((std::array<std::string, 6>{"Project Group", "14 (93%)", "1 (6%)", "15", "0", "0"}), colRows[0].cells);
    // Alpha has 7 code and 1 comment out of 8: 87.5% and 12.5% truncate to 87 and 12.
    EXPECT_EQ((std::array<std::string, 6>{"Project", "7 (87%)", "1 (12%)", "8", "0", "0"}), colRows[1].cells);
    // Row 4 is Beta, after Alpha and its two components, with no comment lines, so all 7 lines are
    // code.
    EXPECT_EQ((std::array<std::string, 6>{"Project", "7 (100%)", "0 (0%)", "7", "0", "0"}), colRows[4].cells);
    const auto& items = stats.op->udResults()->ListViewResults().Items();
    // The project row is indented one level and its first component two.
    EXPECT_EQ(1, items[1].Indent);
    EXPECT_EQ(2, items[2].Indent);
}

// Only components move under a sort; the group row stays first and each project stays above its
// own components.
TEST_F(GroupStatistics, SortingKeepsEachProjectAboveItsOwnComponents) {
    EXPECT_EQ((std::vector<std::string>{"Project Group", "Alpha (Alpha.xlsm)", "Big", "Small", "Beta (Beta.xlsm)",
                                        "Large", "Medium"}),
              Texts());
    results::StatisticsDocument& ud = *stats.op->udResults();
    // The first toggle puts Small (3 lines) before Big (5) and Medium (3) before Large (4); a
    // second toggle on the same column brings back the order by name.
    ud.Sort(3, results::SortAction::Toggle, true);
    EXPECT_EQ((std::vector<std::string>{"Project Group", "Alpha (Alpha.xlsm)", "Small", "Big", "Beta (Beta.xlsm)",
                                        "Medium", "Large"}),
              Texts());
    ud.Sort(3, results::SortAction::Toggle, true);
    EXPECT_EQ((std::vector<std::string>{"Project Group", "Alpha (Alpha.xlsm)", "Big", "Small", "Beta (Beta.xlsm)",
                                        "Large", "Medium"}),
              Texts());
}

}  // namespace
}  // namespace vantix::operations::testing
