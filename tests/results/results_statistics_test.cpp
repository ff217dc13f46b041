/*
 * Checks the statistics results document: its seven list columns, how count rows are keyed,
 * indented and formatted, how a bad key is reported, how sorting keeps components inside their
 * project, and how the list is copied as text. Most tests share the two-project list built by
 * StatisticsList. That list adds each row with empty counts, fills in project and group totals
 * afterwards, and then calls EndRun. The sort cases click columns through a parameterised suite
 * and check the row order and which header shows an arrow.
 */
#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace vantix::results::testing {
namespace {

// Argument order is code, comment and total lines, then procedures and controls, which default to
// zero; e.g. Counts(5, 1, 6, 1) is a module with one procedure and no controls.
StatisticsCounts Counts(std::int32_t code, std::int32_t comments, std::int32_t total, std::int32_t procedures = 0,
                        std::int32_t controls = 0) {
    return {code, comments, total, procedures, controls};
}

// Project group: P1 { Module1 5 code lines, Class1 30, Form1 1234 }, P2 { Module2 10 }
class StatisticsList {
public:
    StatisticsList() {
        p1 = editor.AddProject("P1",
                               {{"Module1"}, {"Class1", host::vbext_ct_ClassModule}, {"Form1", host::vbext_ct_MSForm}});
        p2 = editor.AddProject("P2", {{"Module2"}});
        doc = editor.NewStatistics("Statistics");
        // Rows go in display order: the group row first, then each project row followed by its
        // component rows; project and group rows start empty and are filled in by the Update
        // calls.
        doc->AddProjectGroupRow({});
        doc->AddProjectRow(p1, 5, {});
        doc->AddComponentRow(p1, p1->VBComponents()->Item("Module1"), 5, Counts(5, 1, 6, 1));
        doc->AddComponentRow(p1, p1->VBComponents()->Item("Class1"), 5, Counts(30, 3, 33, 4));
        doc->AddComponentRow(p1, p1->VBComponents()->Item("Form1"), 5, Counts(1234, 0, 1234, 2, 7));
        // Project totals are the sums of its components: code 5 + 30 + 1234 = 1269, comments 1 + 3
        // + 0 = 4, total 6 + 33 + 1234 = 1273, procedures 1 + 4 + 2 = 7.
        doc->UpdateProjectRow(p1, Counts(1269, 4, 1273, 7, 7));
        doc->AddProjectRow(p2, 5, {});
        doc->AddComponentRow(p2, p2->VBComponents()->Item("Module2"), 5, Counts(10, 0, 10));
        doc->UpdateProjectRow(p2, Counts(10, 0, 10));
        // The group row adds P2 to P1: 1269 + 10 = 1279 code lines and 1273 + 10 = 1283 total
        // lines.
        doc->UpdateProjectGroupRow(Counts(1279, 4, 1283, 7, 7));
        doc->EndRun();
    }

    // Returns the first-column text of every row in its current display order, which is what the
    // sort cases compare.
    std::vector<std::string> Order() const {
        std::vector<std::string> colTexts;
        for (const ResultListItem& item : doc->ListViewResults().Items()) colTexts.push_back(item.Text);
        return colTexts;
    }

    Editor editor;
    std::shared_ptr<host::memory::MemoryProject> p1, p2;
    std::shared_ptr<StatisticsDocument> doc;
};

TEST(Statistics, ShowWindowBuildsTheSevenColumns) {
    Editor editor;
    auto doc = editor.NewStatistics("Statistics");

    EXPECT_TRUE(doc->Controls().ListViewResultsVisible);
    EXPECT_FALSE(doc->Controls().TreeViewResultsVisible);
    const auto& colColumns = doc->ListViewResults().Columns();
    std::vector<std::string> colTexts;
    for (const ResultColumn& column : colColumns) colTexts.push_back(column.Text);
    EXPECT_EQ(colTexts, (std::vector<std::string>{"File", "File Type", "Code Lines", "Comment Lines", "Total Lines",
                                                  "Procedures", "Controls"}));
    EXPECT_EQ(colColumns[1].Alignment, eColumnAlignment::Left);
    EXPECT_EQ(colColumns[2].Alignment, eColumnAlignment::Right);
}

TEST(Statistics, RowsCarryKeysTypesIndentsAndShares) {
    StatisticsList list;
    const auto& colItems = list.doc->ListViewResults().Items();

    struct Expected {
        std::string key, text, type, code, comments, total;
        long icon;
        int indent;
    };
    // Only project and group rows show a share of their total: 1279 of 1283 is 99.6% and shows as
    // 99%, while component rows show bare numbers. Keys join the project key, folder and component
    // name with underscores, and indent grows by one per level below the group.
    const std::vector<Expected> expected{
        {"Project Group", "Project Group", "Project Group", "1,279 (99%)", "4 (0%)", "1,283", image::ProjectGroup, 0},
        {"P1_P1.xlsm", "P1 (P1.xlsm)", "Project", "1,269 (99%)", "4 (0%)", "1,273", image::Project, 1},
        {"P1_P1.xlsm_Modules_Module1", "Module1", "Module", "5", "1", "6", image::StdModule, 2},
        {"P1_P1.xlsm_Class Modules_Class1", "Class1", "Class Module", "30", "3", "33", image::ClassModule, 2},
        {"P1_P1.xlsm_Forms_Form1", "Form1", "Form", "1,234", "0", "1,234", image::UserForm, 2},
        {"P2_P2.xlsm", "P2 (P2.xlsm)", "Project", "10 (100%)", "0 (0%)", "10", image::Project, 1},
        {"P2_P2.xlsm_Modules_Module2", "Module2", "Module", "10", "0", "10", image::StdModule, 2},
    };
    ASSERT_EQ(colItems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(colItems[i].Key, expected[i].key) << i;
        EXPECT_EQ(colItems[i].Text, expected[i].text) << i;
        EXPECT_EQ(colItems[i].SubItems[0], expected[i].type) << i;
        EXPECT_EQ(colItems[i].SubItems[1], expected[i].code) << i;
        EXPECT_EQ(colItems[i].SubItems[2], expected[i].comments) << i;
        EXPECT_EQ(colItems[i].SubItems[3], expected[i].total) << i;
        EXPECT_EQ(colItems[i].Icon, expected[i].icon) << i;
        EXPECT_EQ(colItems[i].Indent, expected[i].indent) << i;
    }
}

TEST(Statistics, SharesAreTruncatedNotRounded) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1"}});
    auto doc = editor.NewStatistics();
    doc->AddProjectRow(p1, 4, {});

    // With 40 total lines, 30 gives exactly 75%, while 3 gives 7.5% and must show as 7%, not 8%.
    // With no group row added, the project row sits at indent 0.
    doc->UpdateProjectRow(p1, Counts(30, 3, 40, 2, 0));

    const ResultListItem& row = doc->ListViewResults().Items()[0];
    EXPECT_EQ(row.SubItems[1], "30 (75%)");
    EXPECT_EQ(row.SubItems[2], "3 (7%)");
    EXPECT_EQ(row.Indent, 0);
}

TEST(Statistics, UpdatingAnUnknownRowIsReported) {
    StatisticsList list;

    // UpdateRow returns false for a key no row has, and the editor gets one report naming the
    // lookup procedure and the failing line, with the key appended after a CRLF.
    EXPECT_FALSE(list.doc->UpdateRow("P9_", Counts(1, 0, 1)));

    ASSERT_EQ(list.editor.reports.size(), 1u);
    EXPECT_EQ(list.editor.reports[0].procedure, "objGetListItemByKey");
    EXPECT_EQ(list.editor.reports[0].line, "Set objListItem = ctlListView.ListItems(sKey)\r\nsKey: P9_");
}

TEST(Statistics, DuplicateRowKeyIsReportedAndStopsTheRun) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1"}});
    auto doc = editor.NewStatistics();
    ASSERT_TRUE(doc->AddProjectRow(p1, 4, {}));

    // Adding the same project again produces the same key, so the call fails and exactly one
    // report is raised.
    EXPECT_FALSE(doc->AddProjectRow(p1, 4, {}));

    ASSERT_EQ(editor.reports.size(), 1u);
    EXPECT_EQ(editor.reports[0].number, "35602");
    EXPECT_EQ(editor.reports[0].procedure, "objAddListItemToListview");
}

// One sort scenario: the columns clicked in order, the expected first-column texts afterwards, and
// the arrow expected on the last clicked column.
struct SortCase {
    const char* name;
    std::vector<long> clickedColumns;
    std::vector<std::string> order;
    eSortArrow arrow;
};

class StatisticsSort : public ::testing::TestWithParam<SortCase> {};

// Clicks use 1-based column numbers, so header i is column i + 1; only the last clicked column may
// carry an arrow.
TEST_P(StatisticsSort, ComponentsAreOrderedInsideTheirProjectOnly) {
    const SortCase& c = GetParam();
    StatisticsList list;

    for (long lColumn : c.clickedColumns) list.doc->Sort(lColumn, SortAction::Toggle, true);

    EXPECT_EQ(list.Order(), c.order);
    const auto& colColumns = list.doc->ListViewResults().Columns();
    for (std::size_t i = 0; i < colColumns.size(); ++i) {
        long lColumn = static_cast<long>(i) + 1;
        EXPECT_EQ(colColumns[i].Arrow, lColumn == c.clickedColumns.back() ? c.arrow : eSortArrow::None) << lColumn;
    }
}

// In every case the group and project rows stay put and only P1's components move. Clicking a new
// column starts ascending: column 6 is Procedures, giving Module1 (1), Form1 (2), Class1 (4). File
// Type orders Class Module, Form, Module.
INSTANTIATE_TEST_SUITE_P(
    Columns, StatisticsSort,
    ::testing::Values(
        SortCase{"NameAscending",
                 {1},
                 {"Project Group", "P1 (P1.xlsm)", "Class1", "Form1", "Module1", "P2 (P2.xlsm)", "Module2"},
                 eSortArrow::Up},
        SortCase{"NameTwiceDescending",
                 {1, 1},
                 {"Project Group", "P1 (P1.xlsm)", "Module1", "Form1", "Class1", "P2 (P2.xlsm)", "Module2"},
                 eSortArrow::Down},
        // Grouped numbers still sort by value: 1,234 comes after 30.
        SortCase{"CodeLinesAscending",
                 {3},
                 {"Project Group", "P1 (P1.xlsm)", "Module1", "Class1", "Form1", "P2 (P2.xlsm)", "Module2"},
                 eSortArrow::Up},
        SortCase{"CodeLinesTwiceDescending",
                 {3, 3},
                 {"Project Group", "P1 (P1.xlsm)", "Form1", "Class1", "Module1", "P2 (P2.xlsm)", "Module2"},
                 eSortArrow::Down},
        SortCase{"NewColumnStartsAscending",
                 {3, 3, 6},
                 {"Project Group", "P1 (P1.xlsm)", "Module1", "Form1", "Class1", "P2 (P2.xlsm)", "Module2"},
                 eSortArrow::Up},
        SortCase{"FileType",
                 {2},
                 {"Project Group", "P1 (P1.xlsm)", "Class1", "Form1", "Module1", "P2 (P2.xlsm)", "Module2"},
                 eSortArrow::Up}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(Statistics, ExplicitAscendingSortWithoutArrow) {
    StatisticsList list;
    // The third argument controls the arrow: the second sort passes false, so no header shows one,
    // and the arrow left on column 3 is cleared too.
    list.doc->Sort(3, SortAction::Descending, true);

    list.doc->Sort(1, SortAction::Ascending, false);

    EXPECT_EQ(list.Order(), (std::vector<std::string>{"Project Group", "P1 (P1.xlsm)", "Class1", "Form1", "Module1",
                                                      "P2 (P2.xlsm)", "Module2"}));
    for (const ResultColumn& column : list.doc->ListViewResults().Columns()) EXPECT_EQ(column.Arrow, eSortArrow::None);
}

TEST(Statistics, CopyTextJoinsColumnsWithTabs) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1"}});
    auto doc = editor.NewStatistics();
    doc->AddProjectRow(p1, 4, Counts(3, 1, 4, 1, 0));
    doc->AddComponentRow(p1, p1->VBComponents()->Item("Module1"), 4, Counts(3, 1, 4, 1, 0));

    // The header row comes first, every row including the last ends with CRLF, and the project
    // share of 3 out of 4 shows as 75%.
    EXPECT_EQ(doc->ControlContent(),
              "File\tFile Type\tCode Lines\tComment Lines\tTotal Lines\tProcedures\tControls\r\n"
              "P1 (P1.xlsm)\tProject\t3 (75%)\t1 (25%)\t4\t1\t0\r\n"
              "Module1\tModule\t3\t1\t4\t1\t0\r\n");
}

TEST(Statistics, WholeNumbersAreGrouped) {
    // Digits are grouped in threes from the right with commas, and the minus sign stays in front
    // of the grouping.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}};
    for (auto [lValue, sExpected] : cases) EXPECT_EQ(sFormatWholeNumber(lValue), sExpected);
}

}  // namespace
}  // namespace vantix::results::testing
