/*
 * Exercises the Sort Procedures dialog and the command that drives it, using a module loaded from
 * the Invoices fixture folder. The fixture class loads the procedure declarations into a fresh
 * form before each test. The tests then act through either the form's own handlers or its platform
 * surface, and check the row order, the sort arrow and the `SortedProcedures` handed back on OK.
 * The command tests replace every service with a lambda that logs the calls. They check that the
 * module is rewritten, or left unchanged, in the expected sequence.
 */
#include "settings/sort_procedures/form_sort_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "localization/texts.h"
#include "settings/sort_procedures/sort_procedures_command.h"
#include "sort_procedures_test_support.h"

namespace vantix::settings {
namespace {

using testing::LoadedEditor;

// Every test here reads the same fixture module, so the expected orders below all start from its
// line order.
const std::string kInvoicesFolder = std::string(VANTIX_TEST_FIXTURES) + "/settings/sort_procedures/Invoices";

// Joins the third column, the procedure name, of every row with single spaces, so that an order
// can be compared as one string.
std::string Names(const FormSortProcedures& form) {
    std::string names;
    for (const ListRow& row : form.ListViewProcedures.Rows) names += (names.empty() ? "" : " ") + row.texts[2];
    return names;
}

class SortDialog : public ::testing::Test {
protected:
    // The editor must exist before the form, because the form takes a pointer to the editor's UI;
    // member order guarantees this.
    SortDialog() : editor({kInvoicesFolder}), form(&editor.ui, localization::Texts::English(), "Vantix 3.0") {
        form.Load(*code::colGetProcedureDeclarations(editor.Context(), Code(), true));
    }
    // The code module of the first component in the first loaded project, which is the module the
    // dialog lists.
    host::memory::MemoryCodeModule& Code() { return *editor.loaded.projects[0].memoryComponents[0]->Code(); }

    LoadedEditor editor;
    FormSortProcedures form;
};

TEST_F(SortDialog, OpensInLineOrderWithTheFirstRowSelected) {
    EXPECT_EQ(form.Caption, "Sort Procedures");
    EXPECT_EQ(form.ColumnHeaders, (std::vector<std::string>{"Scope", "Type", "Name"}));
    // Rows start in the module's line order; the two Count rows are separate procedures that share
    // a name.
    EXPECT_EQ(Names(form), "Add Item Count Count Bad NewEnum");
    EXPECT_EQ(form.ListViewProcedures.Rows[2].texts, (std::vector<std::string>{"Friend", "Property Let", "Count"}));
    // `SelectedPositions` is 1-based, so {1} is the first row.
    EXPECT_EQ(form.ListViewProcedures.SelectedPositions(), std::vector<long>{1});
}

TEST_F(SortDialog, HeaderClicksAndCtrlDigitsSortAndShowTheArrow) {
    // Column indexes here are 0-based, matching `ColumnHeaders`; a second click on the same column
    // flips the direction.
    form.ListViewProcedures_ColumnClick(2);
    EXPECT_EQ(Names(form), "Add Bad Count Count Item NewEnum");
    EXPECT_EQ(form.Sorter.Arrow(2), SortArrow::Ascending);
    form.ListViewProcedures_ColumnClick(2);
    EXPECT_EQ(Names(form), "NewEnum Item Count Count Bad Add");
    EXPECT_EQ(form.Sorter.Arrow(2), SortArrow::Descending);
    // Rows of the same type keep the order they had.
    EXPECT_TRUE(form.ListViewProcedures_KeyDown(ListKey::Other, '2', true, false, false));
    EXPECT_EQ(Names(form), "NewEnum Bad Item Count Count Add");
    EXPECT_EQ(form.Sorter.Arrow(1), SortArrow::Ascending);
    EXPECT_EQ(form.Sorter.Arrow(2), SortArrow::None);
    // A digit past the columns sorts nothing but is still the list's.
    EXPECT_TRUE(form.ListViewProcedures_KeyDown(ListKey::Other, '7', true, false, false));
    EXPECT_EQ(Names(form), "NewEnum Bad Item Count Count Add");
}

TEST_F(SortDialog, AMoveByHandTakesTheArrowAwayAndOKReturnsTheRowsInOrder) {
    // After the ascending Name sort, row 6 is NewEnum; Ctrl+Home moves it to the top, giving
    // NewEnum Add Bad Count Count Item.
    form.ListViewProcedures_ColumnClick(2);
    form.ListViewProcedures.Select(6);
    EXPECT_TRUE(form.ListViewProcedures_KeyDown(ListKey::Home, 0, true, false, false));
    EXPECT_EQ(form.Sorter.Arrow(2), SortArrow::None);
    form.CommandOK_Click();
    EXPECT_FALSE(form.Cancelled);
    EXPECT_FALSE(form.Visible);
    // Each pair holds a row's integer and its name in the final row order; the two Count rows
    // differ only by that integer.
    const std::vector<SortedProcedure> expected = {{2, "NewEnum"}, {1, "Add"},   {2, "Bad"},
                                                   {4, "Count"},   {3, "Count"}, {3, "Item"}};
    EXPECT_EQ(form.SortedProcedures, expected);
}

TEST_F(SortDialog, TheSurfaceSortsAndMovesByName) {
    // The surface addresses fields and buttons by caption and uses 0-based row indexes, unlike the
    // form's 1-based positions.
    platform::FormSurface surface = form.Surface();
    platform::FormField& list = *surface.Field("Procedures");
    ASSERT_EQ(list.kind, platform::FieldKind::ListView);
    const std::vector<std::string> first = {"Public", "Sub", "Add"};
    EXPECT_EQ(list.rows().front().cells, first);
    list.sortBy(2);
    // `sorted().column` is 0-based and becomes -1 once no column is sorted.
    EXPECT_EQ(list.sorted().column, 2);
    EXPECT_FALSE(list.sorted().descending);
    const std::vector<std::string> letCount = {"Friend", "Property Let", "Count"};
    const std::vector<platform::FormRow> rows = list.rows();
    // The Property Let Count row is located by its cells, because its index after the sort is not
    // fixed here.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.cells == letCount; });
    ASSERT_NE(row, rows.end());
    list.setSelection({static_cast<int>(row - rows.begin())});
    list.move(platform::ListMove::Top);
    // A move by hand takes the arrow away.
    EXPECT_EQ(list.sorted().column, -1);
    // After the move to Top the order is Count(Let) Add Bad Count Item NewEnum; Move Down swaps
    // the first two rows, leaving the moved row at index 1.
    surface.Button("Move Down")->click();
    EXPECT_EQ(list.selection(), std::vector<int>{1});
    surface.Button("OK")->click();
    EXPECT_FALSE(surface.open());
    const std::vector<SortedProcedure> expected = {{1, "Add"},   {4, "Count"}, {2, "Bad"},
                                                   {3, "Count"}, {3, "Item"},  {2, "NewEnum"}};
    EXPECT_EQ(form.SortedProcedures, expected);
}

// A drop puts the dragged row before the row at the drop position, as the rows stood before it.
TEST_F(SortDialog, TheSurfaceDropsRowsBeforeAPosition) {
    platform::FormSurface surface = form.Surface();
    platform::FormField& list = *surface.Field("Procedures");
    ASSERT_EQ(Names(form), "Add Item Count Count Bad NewEnum");
    list.setSelection({0});
    // Position 3 is the second Count row. Add is removed from index 0 and lands just before it, at
    // index 2.
    list.moveTo(3);
    EXPECT_EQ(Names(form), "Item Count Add Count Bad NewEnum");
    EXPECT_EQ(list.selection(), std::vector<int>{2});
    // A position equal to the row count appends the row at the end.
    list.moveTo(static_cast<int>(list.rows().size()));
    EXPECT_EQ(Names(form), "Item Count Count Bad NewEnum Add");
    // Dropped where it stands, nothing moves.
    list.moveTo(5);
    EXPECT_EQ(Names(form), "Item Count Count Bad NewEnum Add");
}

// Runs the real `SortProcedures` command with every service replaced by a lambda that records what
// was called; each test supplies its own `showDialog`.
struct CommandRun {
    LoadedEditor editor{{kInvoicesFolder}};
    std::vector<std::string> calls;
    SortProceduresServices services;
    CommandRun() {
        // The command works on the selected component, so the first component is selected here.
        editor.vbe->SetSelectedVBComponent(editor.loaded.projects[0].memoryComponents[0]);
        services.context = editor.Context();
        services.setIDEState = [this](bool b) { calls.push_back(b ? "enable" : "disable"); };
        services.showProgress = [this](const std::string& caption) {
            calls.push_back("progress " + caption);
            return true;
        };
        // Progress updates always report success and are not logged, so `calls` shows only the
        // start and end of the operation.
        services.progress = [](long) { return true; };
        services.closeProgress = [this] { calls.push_back("close"); };
    }
    std::string Text() {
        auto& code = *editor.loaded.projects[0].memoryComponents[0]->Code();
        return code.Lines(1, code.CountOfLines());
    }
};

TEST(SortProceduresCommand, OKRewritesTheSelectedModuleWithTheEditorDisabled) {
    CommandRun run;
    run.services.showDialog = [](FormSortProcedures& form) {
        form.ListViewProcedures_ColumnClick(2);
        form.CommandOK_Click();
    };
    SortProcedures(run.services);
    // The editor is disabled before the progress window opens and re-enabled only after it closes.
    EXPECT_EQ(run.calls, (std::vector<std::string>{"disable", "progress Operation In Progress...", "close", "enable"}));
    const auto procedures = code::colGetProcedures(*run.editor.loaded.projects[0].memoryComponents[0]->Code());
    ASSERT_EQ(procedures.size(), 6u);
    EXPECT_EQ(procedures[0].Name, "Add");
    EXPECT_EQ(procedures[5].Name, "NewEnum");
}

TEST(SortProceduresCommand, CancelOrADuplicateLeavesTheModuleAlone) {
    CommandRun cancelled;
    const std::string before = cancelled.Text();
    bool shown = false;
    cancelled.services.showDialog = [&](FormSortProcedures& form) {
        shown = true;
        form.ListViewProcedures_ColumnClick(2);
        form.CommandCancel_Click();
    };
    SortProcedures(cancelled.services);
    EXPECT_TRUE(shown);
    // Cancel leaves the module text unchanged, and no service is called at all, not even the
    // disable/enable pair.
    EXPECT_EQ(cancelled.Text(), before);
    EXPECT_TRUE(cancelled.calls.empty());

    CommandRun duplicate;
    auto& code = *duplicate.editor.loaded.projects[0].memoryComponents[0]->Code();
    // Appending a second Public Sub Add creates a duplicate procedure name.
    code.InsertLines(code.CountOfLines() + 1, "Public Sub Add()\r\nEnd Sub");
    shown = false;
    duplicate.services.showDialog = [&](FormSortProcedures&) { shown = true; };
    SortProcedures(duplicate.services);
    // With a duplicate name the dialog is never shown; a single message box names the module
    // Invoices and the repeated name Add instead.
    EXPECT_FALSE(shown);
    ASSERT_EQ(duplicate.editor.ui.MsgBoxes().size(), 1u);
    EXPECT_EQ(duplicate.editor.ui.MsgBoxes()[0].prompt, "928|Invoices|Add");
}

TEST(SortProceduresCommand, AModuleWithoutProceduresShowsAnEmptyListAndOKChangesNothing) {
    CommandRun run;
    auto& code = *run.editor.loaded.projects[0].memoryComponents[0]->Code();
    // Only an option line, a blank line and a variable declaration remain, so there are no
    // procedures to list.
    code.LoadLines(std::vector<std::string>{"Option Explicit", "", "Private m_lCount As Long"});
    // Starts at 99 so that a 0 afterwards proves the dialog ran and saw an empty list.
    std::size_t rows = 99;
    run.services.showDialog = [&](FormSortProcedures& form) {
        rows = form.ListViewProcedures.Rows.size();
        form.CommandOK_Click();
    };
    SortProcedures(run.services);
    EXPECT_EQ(rows, 0u);
    EXPECT_FALSE(code.IsChanged());
}

}  // namespace
}  // namespace vantix::settings
