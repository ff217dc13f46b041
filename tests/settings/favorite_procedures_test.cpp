/*
 * Tests favorite procedures: how an entry is written as text and parsed back, how projects with
 * the same name are told apart, how the list is saved to and loaded from a user store, and the
 * dialog for choosing a favorite. The FavoritesEditor fixture opens two projects with the same
 * name, each with the same Billing module. It also supplies the services (code context, store key
 * and error report) that the functions under test take. An entry starts at the caret position and
 * passes through AddProcedureToFavorites into FavoriteProcedures, then into numbered store values
 * under kKey. Load, the dialog and GoToFavorite bring it back to a caret position.
 */
#include "settings/favorites/favorite_procedures.h"

#include <gtest/gtest.h>

#include "host/memory/memory_vbe.h"
#include "localization/texts.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"
#include "platform/memory_user_store.h"
#include "settings/favorites/form_favorite_procedures.h"
#include "sort_procedures_test_support.h"

namespace vantix::settings {
namespace {

// Key under which entries are saved as the values FavoriteProcedure1, FavoriteProcedure2 and so
// on, numbered in list order.
const std::string kKey = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect";

// A store whose writes or deletes fail on request.
class FailingStore : public platform::MemoryUserStore {
public:
    // With the flag set, the write is refused without reaching the underlying store, so values
    // already there stay as they were.
    bool SetString(const std::string& key, const std::string& name, const std::string& value) override {
        return failWrites ? false : MemoryUserStore::SetString(key, name, value);
    }
    bool DeleteValue(const std::string& key, const std::string& name) override {
        return failDeletes ? false : MemoryUserStore::DeleteValue(key, name);
    }
    bool failWrites = false;
    bool failDeletes = false;
};

const std::vector<std::string> kBilling = {
    "Option Explicit",
    "",
    "Public Sub Charge()",
    "    Debug.Print 1",
    "End Sub",
    "",
    "Public Property Get Total() As Long",
    "End Property",
    "",
    "Public Property Let Total(ByVal v As Long)",
    "End Property",
};

struct FavoritesEditor {
    FavoritesEditor() {
        // Both projects have the same name and differ only in their file: one is a backslash path,
        // the other a slash path.
        first = vbe->AddProject(
            {"VBAProject", "", "", 0, host::vbext_pp_none, host::vbext_pt_HostProject, "C:\\Books\\Sales.xlsm", ""});
        second = vbe->AddProject({"VBAProject", "", "", 0, host::vbext_pp_none, host::vbext_pt_HostProject,
                                  "/home/user/projects/Sales", ""});
        for (const auto& project : {first, second})
            project->AddComponent("Billing", host::vbext_ct_StdModule)->Code()->LoadLines(kBilling);
    }
    // Activates the code pane of a project's Billing module with the caret on a line.
    void Caret(const std::shared_ptr<host::memory::MemoryProject>& project, long line) {
        auto pane = project->Components()[0]->Code()->CodePane();
        vbe->SetActiveCodePane(pane);
        // Sets an empty selection at column 1 of the given line, which is the caret position the
        // favorites code reads.
        pane->SetSelection(line, 1, line, 1);
    }
    FavoriteServices Services() {
        return {code::CodeContext{vbe.get(), &ui, &store, testing::sTestText}, kKey,
                [this](const std::string&, const std::string&, const std::string& p, const std::string& l) {
                    reports.push_back(p + ": " + l);
                }};
    }

    std::shared_ptr<host::memory::MemoryVBE> vbe =
        host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
    std::shared_ptr<host::memory::MemoryProject> first, second;
    platform::HeadlessUserInterface ui;
    FailingStore store;
    FavoriteProcedures favorites;
    std::vector<std::string> reports;
};

TEST(FavoriteEntries, JoinAndParseEitherSeparator) {
    // The fields are project display text, component, procedure and two numbers; joining separates
    // them with "|".
    const FavoriteEntry entry{"VBAProject (Sales.xlsm)", "Billing", "Total", 3, 3};
    EXPECT_EQ(sJoinFavoriteEntry(entry), "VBAProject (Sales.xlsm)|Billing|Total|3|3");
    EXPECT_EQ(objParseFavoriteEntry("VBAProject (Sales.xlsm)|Billing|Total|3|3"), entry);
    // Parsing also accepts no-break spaces (byte A0) as separators.
    EXPECT_EQ(objParseFavoriteEntry("VBAProject (Sales.xlsm)\xA0"
                                    "Billing\xA0Total\xA0"
                                    "3\xA0"
                                    "3"),
              entry);
    // A "|" inside a field survives when the entry was written with no-break spaces.
    EXPECT_EQ(objParseFavoriteEntry("P\xA0"
                                    "A|B\xA0X\xA0"
                                    "0\xA0"
                                    "1")
                  .ComponentName,
              "A|B");
    // A field that is not a number reads as 0, and so does a missing last field.
    const FavoriteEntry partial = objParseFavoriteEntry("P|C|X|three");
    EXPECT_EQ(partial, (FavoriteEntry{"P", "C", "X", 0, 0}));
}

TEST(FavoriteEntries, ProjectsOfTheSameNameAreToldApartByTheirFile) {
    FavoritesEditor editor;
    // Display text is the project name followed by the file in parentheses. The backslash path
    // shows only its last part while the slash path appears whole, so the two projects get
    // different texts.
    EXPECT_EQ(sGetProjectDisplayText(*editor.first), "VBAProject (Sales.xlsm)");
    EXPECT_EQ(sGetProjectDisplayText(*editor.second), "VBAProject (/home/user/projects/Sales)");
    EXPECT_EQ(objFindFavoriteProject(*editor.vbe, "VBAProject (Sales.xlsm)"), editor.first);
    EXPECT_EQ(objFindFavoriteProject(*editor.vbe, "VBAProject (/home/user/projects/Sales)"), editor.second);
    EXPECT_EQ(objFindFavoriteProject(*editor.vbe, "VBAProject (Other.xlsm)"), nullptr);
    // A bare name with no file part matches the first project of that name.
    EXPECT_EQ(objFindFavoriteProject(*editor.vbe, "VBAProject"), editor.first);
}

TEST(FavoriteProceduresStore, AddingTwiceKeepsOneEntryNowTheLast) {
    FavoritesEditor editor;
    editor.Caret(editor.first, 4);
    AddProcedureToFavorites(editor.favorites, editor.Services());
    editor.Caret(editor.first, 7);
    AddProcedureToFavorites(editor.favorites, editor.Services());
    editor.Caret(editor.first, 3);
    AddProcedureToFavorites(editor.favorites, editor.Services());
    // Adding Charge a second time removes its earlier entry and appends it again, so Total comes
    // first.
    EXPECT_EQ(editor.favorites.Items(), (std::vector<std::string>{"VBAProject (Sales.xlsm)|Billing|Total|3|3",
                                                                  "VBAProject (Sales.xlsm)|Billing|Charge|0|1"}));
    EXPECT_EQ(editor.store.GetString(kKey, "FavoriteProcedure2"), "VBAProject (Sales.xlsm)|Billing|Charge|0|1");
    FavoriteProcedures loaded;
    loaded.Load(editor.store, kKey);
    EXPECT_EQ(loaded.Items(), editor.favorites.Items());
}

TEST(FavoriteProceduresStore, DeclarationsSectionGoesToLineOne) {
    FavoritesEditor editor;
    editor.Caret(editor.second, 1);
    AddProcedureToFavorites(editor.favorites, editor.Services());
    ASSERT_EQ(editor.favorites.Items().size(), 1u);
    EXPECT_EQ(editor.favorites.Items()[0],
              "VBAProject (/home/user/projects/Sales)|Billing|(General)-(Declarations)|0|0");
    editor.Caret(editor.first, 9);
    GoToFavorite(objParseFavoriteEntry(editor.favorites.Items()[0]), editor.Services().context);
    auto pane = editor.vbe->ActiveCodePane();
    ASSERT_EQ(pane, editor.second->Components()[0]->Code()->CodePane());
    long l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    pane->GetSelection(l1, c1, l2, c2);
    EXPECT_EQ(l1, 1);
    EXPECT_EQ(c1, 1);
}

TEST(FavoriteProceduresStore, GoingToAFavoriteWhoseProcedureIsGoneShowsTheMessage) {
    FavoritesEditor editor;
    GoToFavorite({"VBAProject (Sales.xlsm)", "Billing", "Total", 1, 3}, editor.Services().context);
    long l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    editor.vbe->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
    EXPECT_EQ(l1, 10);
    // A procedure missing from an open module shows exactly one message box.
    GoToFavorite({"VBAProject (Sales.xlsm)", "Billing", "Removed", 0, 1}, editor.Services().context);
    ASSERT_EQ(editor.ui.MsgBoxes().size(), 1u);
    EXPECT_EQ(editor.ui.MsgBoxes()[0].prompt, "925");
    // A project or component that is not open: nothing at all.
    GoToFavorite({"VBAProject (Gone.xlsm)", "Billing", "Charge", 0, 1}, editor.Services().context);
    GoToFavorite({"VBAProject (Sales.xlsm)", "Gone", "Charge", 0, 1}, editor.Services().context);
    EXPECT_EQ(editor.ui.MsgBoxes().size(), 1u);
}

TEST(FavoriteProceduresStore, AShorterListReplacesALongerOneCompletely) {
    FavoritesEditor editor;
    // Five old values are stored before three entries are saved.
    for (int i = 1; i <= 5; ++i) editor.store.SetString(kKey, "FavoriteProcedure" + std::to_string(i), "old");
    for (const char* entry : {"a|b|c|0|1", "d|e|f|0|1", "g|h|i|0|1"}) editor.favorites.Add(entry);
    // Save overwrites values 1 to 3 and deletes the stale values 4 and 5. An empty report callback
    // is accepted.
    EXPECT_TRUE(editor.favorites.Save(editor.store, kKey, {}));
    EXPECT_EQ(editor.store.GetString(kKey, "FavoriteProcedure3"), "g|h|i|0|1");
    EXPECT_FALSE(editor.store.GetString(kKey, "FavoriteProcedure4"));
    EXPECT_FALSE(editor.store.GetString(kKey, "FavoriteProcedure5"));
}

TEST(FavoriteProceduresStore, FailuresAreReportedAndNeverLeaveFewerValuesThanEntries) {
    struct Case {
        bool failWrites, failDeletes;
        const char* report;
        const char* third;
    };
    // When writes fail, the third value stays "old". When only deletes fail, the three entries are
    // still written, so the store never holds fewer values than entries. Each case yields exactly
    // one report, and the entries in memory are untouched.
    const Case cases[] = {
        {true, false, "SaveFavoriteItems: bSetRegistryValue", "old"},
        {false, true, "SaveFavoriteItems: bDeleteRegistryValue", "g|h|i|0|1"},
    };
    for (const Case& c : cases) {
        FavoritesEditor editor;
        for (int i = 1; i <= 5; ++i) editor.store.SetString(kKey, "FavoriteProcedure" + std::to_string(i), "old");
        for (const char* entry : {"a|b|c|0|1", "d|e|f|0|1", "g|h|i|0|1"}) editor.favorites.Add(entry);
        editor.store.failWrites = c.failWrites;
        editor.store.failDeletes = c.failDeletes;
        EXPECT_FALSE(editor.favorites.Save(editor.store, kKey, editor.Services().errorReport));
        EXPECT_EQ(editor.reports, std::vector<std::string>{c.report});
        EXPECT_EQ(editor.store.GetString(kKey, "FavoriteProcedure3"), c.third);
        EXPECT_EQ(editor.favorites.Items().size(), 3u);
    }
}

TEST(FavoriteProceduresStore, LoadStopsAtTheFirstGapAndSkipsRepeats) {
    FavoritesEditor editor;
    // Entry 2 differs from entry 1 only in letter case and is skipped as a repeat. Value 4 is
    // missing, so value 5 is never read.
    editor.store.SetString(kKey, "FavoriteProcedure1", "a|b|c|0|1");
    editor.store.SetString(kKey, "FavoriteProcedure2", "A|B|C|0|1");
    editor.store.SetString(kKey, "FavoriteProcedure3", "d|e|f|0|1");
    editor.store.SetString(kKey, "FavoriteProcedure5", "g|h|i|0|1");
    editor.favorites.Load(editor.store, kKey);
    EXPECT_EQ(editor.favorites.Items(), (std::vector<std::string>{"a|b|c|0|1", "d|e|f|0|1"}));
}

class FavoritesDialog : public ::testing::Test {
protected:
    FavoritesDialog() {
        // Five entries: one from a project that is not open, one with an empty project and
        // component, and three from the open projects.
        for (const char* entry :
             {"VBAProject (Sales.xlsm)|Billing|Total|3|3", "VBAProject (Other.xlsm)|Billing|Charge|0|1",
              "VBAProject (/home/user/projects/Sales)|Billing|Charge|0|1", "||x|0|1",
              "VBAProject (Sales.xlsm)|Billing|(General)-(Declarations)|0|0"})
            editor.favorites.Add(entry);
    }
    FormFavoriteProcedures Form() {
        // The save callback writes the favorites to the store; the remove test checks the store
        // right after a removal.
        FormFavoriteProcedures form(editor.Services().context, "Vantix 3.0", editor.favorites,
                                    [this] { editor.favorites.Save(editor.store, kKey, {}); });
        form.Load();
        return form;
    }
    std::string Procedures(const FormFavoriteProcedures& form) {
        std::string names;
        // Joins the Procedure column of each row with commas, in row order.
        for (const ListRow& row : form.Rows) names += (names.empty() ? "" : ",") + row.texts[2];
        return names;
    }
    FavoritesEditor editor;
};

TEST_F(FavoritesDialog, ListsTheOpenProjectsFavoritesByProcedure) {
    FormFavoriteProcedures form = Form();
    EXPECT_EQ(form.Caption, "Go To Favorite Procedure");
    EXPECT_EQ(form.ColumnHeaders, (std::vector<std::string>{"Project", "File", "Procedure", "Type"}));
    // Only the three entries from open projects are listed, sorted by procedure name.
    EXPECT_EQ(Procedures(form), "(General)-(Declarations),Charge,Total");
    EXPECT_EQ(form.Rows[1].texts[0], "VBAProject (/home/user/projects/Sales)");
    // Total shows the type "Property", and the declarations entry an empty type.
    EXPECT_EQ(form.Rows[2].texts[3], "Property");
    EXPECT_EQ(form.Rows[0].texts[3], "");
    // Row numbers are 1-based, and the first row starts selected.
    EXPECT_EQ(form.SelectedRow(), 1);
    // The key '3' with this flag set puts the rows in descending order of the third column,
    // Procedure, and reports the key handled.
    EXPECT_TRUE(form.ListViewFavorites_KeyDown('3', false, true, false, false));
    EXPECT_EQ(Procedures(form), "Total,Charge,(General)-(Declarations)");
}

TEST_F(FavoritesDialog, OKNeedsASelectionAndReturnsTheRow) {
    FormFavoriteProcedures form = Form();
    // Position 0 selects no row, so OK refuses with a message and the form stays open.
    form.SelectRow(0);
    form.CommandOK_Click();
    ASSERT_EQ(editor.ui.MsgBoxes().size(), 1u);
    EXPECT_EQ(editor.ui.MsgBoxes()[0].prompt, "Select an item from the list.");
    EXPECT_TRUE(form.Visible);
    // Double-clicking position 3, Total, accepts at once and fills Chosen with the parsed entry.
    form.ListViewFavorites_DblClick(3);
    EXPECT_FALSE(form.Cancelled);
    EXPECT_EQ(form.Chosen, (FavoriteEntry{"VBAProject (Sales.xlsm)", "Billing", "Total", 3, 3}));
}

TEST_F(FavoritesDialog, RemoveAsksSavesAtOnceAndStaysRemovedOnCancel) {
    FormFavoriteProcedures form = Form();
    // Position 2 is Charge from the slash-path project; a No answer keeps all three rows.
    form.SelectRow(2);
    editor.ui.QueueMsgBoxAnswer(platform::vbNo);
    form.CommandRemove_Click();
    EXPECT_EQ(form.Rows.size(), 3u);
    editor.ui.QueueMsgBoxAnswer(platform::vbYes);
    // The KeyDown call with this flag removes the row after a Yes, and the selection moves to
    // position 1.
    EXPECT_TRUE(form.ListViewFavorites_KeyDown(0, true, false, false, false));
    EXPECT_EQ(Procedures(form), "(General)-(Declarations),Total");
    EXPECT_EQ(form.SelectedRow(), 1);
    // Cancel does not bring the entry back, because the removal was saved at once. That save
    // writes four values, so "||x|0|1" becomes value 3 and there is no value 5.
    form.CommandCancel_Click();
    EXPECT_EQ(editor.favorites.Items().size(), 4u);
    EXPECT_FALSE(editor.favorites.bExists("VBAProject (/home/user/projects/Sales)|Billing|Charge|0|1"));
    EXPECT_EQ(editor.store.GetString(kKey, "FavoriteProcedure3"), "||x|0|1");
    EXPECT_FALSE(editor.store.GetString(kKey, "FavoriteProcedure5"));
}

TEST_F(FavoritesDialog, TheSurfaceChoosesARowByItsColumns) {
    FormFavoriteProcedures form = Form();
    platform::FormSurface surface = form.Surface();
    // The list field takes a row's column texts joined by " | " and picks the matching row.
    surface.Field("Favorites")->setText("VBAProject (Sales.xlsm) | Billing | Total | Property");
    surface.Button("OK")->click();
    EXPECT_FALSE(surface.open());
    EXPECT_EQ(form.Chosen.ProcedureName, "Total");
}

TEST_F(FavoritesDialog, TheCommandGoesToTheChosenFavorite) {
    GoToFavoriteProcedure(editor.favorites, editor.Services(), [](FormFavoriteProcedures& form) {
        form.SelectRow(3);
        form.CommandOK_Click();
    });
    auto pane = editor.vbe->ActiveCodePane();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane, editor.first->Components()[0]->Code()->CodePane());
    long l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    pane->GetSelection(l1, c1, l2, c2);
    EXPECT_EQ(l1, 7);
}

}  // namespace
}  // namespace vantix::settings
