/*
 * Tests removing nodes from the results tree, the tree's plain-text form, copying it to the
 * clipboard, exporting it to a file, and the popup menu state. RemovalTree builds a finished run
 * of four result lines: two under Sub A and one under Sub B of Module1, and one under Sub C of
 * Module2. Each parameterised case removes one node and checks the remaining texts, the selected
 * node, the count of result lines and the caption. A removal also takes away parents left without
 * children, and the selection moves to a neighbour at the removed node's depth unless that
 * neighbour lies inside a collapsed branch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "results/results_fixture.h"
#include "test_files.h"

namespace vantix::results::testing {
namespace {

const std::vector<std::string> kTwoProcedures{"Sub A()", "End Sub", "Sub B()", "End Sub"};

// P1: Modules / Module1 { Sub A(): r1, r2; Sub B(): r3 }, Module2 { Sub C(): r4 }
class RemovalTree {
public:
    // EndRun must come last, because Remove is ignored while a run is in progress, as
    // IgnoredDuringARun shows.
    RemovalTree() {
        p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kTwoProcedures},
                                      {"Module2", host::vbext_ct_StdModule, {"Sub C()", "End Sub"}}});
        doc = editor.NewDocument(1);
        Add("Module1", "A", "r1");
        Add("Module1", "A", "r2");
        Add("Module1", "B", "r3");
        Add("Module2", "C", "r4");
        doc->EndRun();
    }

    void Add(const std::string& sComponent, const std::string& sProc, const std::string& sText) {
        doc->AddResultNode({p1,
                            p1->VBComponents()->Item(sComponent),
                            sProc,
                            host::vbext_pk_Proc,
                            1,
                            0,
                            sText,
                            sText,
                            "r",
                            {false, false, false}});
    }

    // Returns the last node whose text is sText, or null when no node has it.
    ResultNode* Find(const std::string& sText) {
        ResultNode* objFound = nullptr;
        doc->TreeViewResults().ForEach([&](const ResultNode& node, int) {
            if (node.Text == sText) objFound = const_cast<ResultNode*>(&node);
        });
        return objFound;
    }

    // Texts in ForEach order, which the expected lists show to be the top-to-bottom display order.
    std::vector<std::string> Texts() {
        std::vector<std::string> colTexts;
        doc->TreeViewResults().ForEach([&](const ResultNode& node, int) { colTexts.push_back(node.Text); });
        return colTexts;
    }

    Editor editor;
    std::shared_ptr<host::memory::MemoryProject> p1;
    std::shared_ptr<TreeResultsDocument> doc;
};

// name becomes the generated test name, and removed is the text of the node passed to Remove.
struct RemovalCase {
    const char* name;
    const char* removed;
    std::vector<std::string> remaining;
    const char* selected;  // "" for none
    // count is ItemCount after removal, which counts only result lines. Removing "Sub A()" takes
    // r1 and r2 and leaves 2.
    long count;
    // label is the expected result caption, which is singular for one item.
    const char* label;
};

class ResultRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ResultRemoval, RemovesEmptyParentsAndSelectsTheNeighbourAtTheSameDepth) {
    const RemovalCase& c = GetParam();
    RemovalTree tree;

    tree.doc->Remove(tree.Find(c.removed));

    EXPECT_EQ(tree.Texts(), c.remaining);
    const ResultNode* objSelected = tree.doc->TreeViewResults().SelectedItem();
    EXPECT_EQ(objSelected ? objSelected->Text : std::string(), c.selected);
    EXPECT_EQ(tree.doc->ItemCount(), c.count);
    EXPECT_EQ(tree.doc->Controls().LabelResultCaption, c.label);
}

// Traced cases. Removing r1 selects its next sibling r2, while r2, having none, falls back to r1.
// Removing r3 empties Sub B, which goes too, and r2 at the same depth is selected. Removing r4
// takes Sub C and Module2 with it and selects r3. Removing Module1 selects Module2, and removing
// the project empties the tree and leaves nothing selected.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ResultRemoval,
    ::testing::Values(RemovalCase{"LineWithNextSibling",
                                  "r1",
                                  {"P1 (P1.xlsm)", "Modules", "Module1", "Sub A()", "r2", "Sub B()", "r3", "Module2",
                                   "Sub C()", "r4"},
                                  "r2",
                                  3,
                                  "3 items"},
                      RemovalCase{"LastLineOfProcedure",
                                  "r2",
                                  {"P1 (P1.xlsm)", "Modules", "Module1", "Sub A()", "r1", "Sub B()", "r3", "Module2",
                                   "Sub C()", "r4"},
                                  "r1",
                                  3,
                                  "3 items"},
                      RemovalCase{
                          "OnlyLineOfProcedure",
                          "r3",
                          {"P1 (P1.xlsm)", "Modules", "Module1", "Sub A()", "r1", "r2", "Module2", "Sub C()", "r4"},
                          "r2",
                          3,
                          "3 items"},
                      RemovalCase{"OnlyLineOfComponent",
                                  "r4",
                                  {"P1 (P1.xlsm)", "Modules", "Module1", "Sub A()", "r1", "r2", "Sub B()", "r3"},
                                  "r3",
                                  3,
                                  "3 items"},
                      RemovalCase{"ProcedureNode",
                                  "Sub A()",
                                  {"P1 (P1.xlsm)", "Modules", "Module1", "Sub B()", "r3", "Module2", "Sub C()", "r4"},
                                  "Sub B()",
                                  2,
                                  "2 items"},
                      RemovalCase{"ComponentFromTheFront",
                                  "Module1",
                                  {"P1 (P1.xlsm)", "Modules", "Module2", "Sub C()", "r4"},
                                  "Module2",
                                  1,
                                  "1 item"},
                      RemovalCase{"EverythingGoes", "P1 (P1.xlsm)", {}, "", 0, "0 items"}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// With Module1 collapsed, removing r4 also takes Sub C and Module2. The line-level neighbour r3 is
// hidden inside Module1, so Module1 itself is selected.
TEST(ResultRemoval, NeighbourIsNotEnteredWhenCollapsed) {
    RemovalTree tree;
    tree.doc->Collapse(tree.Find("Module1"), false);

    tree.doc->Remove(tree.Find("r4"));

    EXPECT_EQ(tree.doc->TreeViewResults().SelectedItem()->Text, "Module1");
}

// ShowWindow starts a run again, and during it Remove leaves r1 in the tree.
TEST(ResultRemoval, IgnoredDuringARun) {
    RemovalTree tree;
    tree.doc->ShowWindow(1, "again");
    tree.Add("Module1", "A", "r1");

    tree.doc->Remove(tree.Find("r1"));

    EXPECT_NE(tree.Find("r1"), nullptr);
}

// Each level adds three blanks, and every line, the last one included, ends in CRLF.
TEST(ResultsText, TreeIsIndentedThreeBlanksPerLevel) {
    RemovalTree tree;

    EXPECT_EQ(tree.doc->ControlContent(),
              "P1 (P1.xlsm)\r\n"
              "   Modules\r\n"
              "      Module1\r\n"
              "         Sub A()\r\n"
              "            r1\r\n"
              "            r2\r\n"
              "         Sub B()\r\n"
              "            r3\r\n"
              "      Module2\r\n"
              "         Sub C()\r\n"
              "            r4\r\n");
}

// Here a "Project Group" line heads the text, and every node below it moves down one level.
TEST(ResultsText, ProjectGroupMovesEverythingThreeBlanksRight) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, {"Sub A()", "End Sub"}}});
    editor.AddProject("P2", {});
    auto doc = editor.NewDocument(2);
    doc->AddResultNode({p1,
                        p1->VBComponents()->Item("Module1"),
                        "A",
                        host::vbext_pk_Proc,
                        1,
                        5,
                        "A",
                        "Sub A()",
                        "A",
                        {true, false, false}});

    EXPECT_EQ(doc->ControlContent(),
              "Project Group\r\n"
              "   P1 (P1.xlsm)\r\n"
              "      Modules\r\n"
              "         Module1\r\n"
              "            Sub A()\r\n"
              "               A\r\n");
}

// Copy puts exactly the ControlContent text on the clipboard and shows no message box.
TEST(ResultsText, CopyPutsTheTextOnTheClipboard) {
    RemovalTree tree;

    tree.doc->Copy();

    EXPECT_EQ(tree.editor.clipboard->Get(platform::clipboard_format::Text), tree.doc->ControlContent());
    EXPECT_TRUE(tree.editor.ui->MsgBoxes().empty());
}

// With the clipboard locked, it counts 4 refused calls, the user sees a single message, and the
// earlier "kept" text survives.
TEST(ResultsText, CopyOfALockedClipboardShowsTheMessageAndCopiesNothing) {
    RemovalTree tree;
    tree.editor.clipboard->Set(platform::clipboard_format::Text, "kept");
    tree.editor.clipboard->SetLocked(true);

    tree.doc->Copy();

    EXPECT_EQ(tree.editor.clipboard->RefusedCalls(), 4);
    EXPECT_EQ(tree.editor.Prompts(),
              (std::vector<std::string>{
                  "The Windows clipboard can not be used. Perhaps it is locked by other application."}));
    tree.editor.clipboard->SetLocked(false);
    EXPECT_EQ(tree.editor.clipboard->Get(platform::clipboard_format::Text), "kept");
}

// An empty tree copies nothing, so the clipboard still holds "kept".
TEST(ResultsText, CopyOfAnEmptyTreeLeavesTheClipboardAlone) {
    Editor editor;
    auto doc = editor.NewDocument(1);
    doc->EndRun();
    editor.clipboard->Set(platform::clipboard_format::Text, "kept");

    doc->Copy();

    EXPECT_EQ(editor.clipboard->Get(platform::clipboard_format::Text), "kept");
}

// Reads the whole file through the shared test-support helper.
std::string ReadFile(const std::string& sPath) { return vantix::test_support::ReadTestFile(sPath); }

TEST(ResultsText, ExportWritesTheTextToTheChosenFile) {
    std::filesystem::create_directories(VANTIX_TEST_OUTPUT);
    const std::string sPath = std::string(VANTIX_TEST_OUTPUT) + "/exported_results.txt";
    // Removing any earlier export first keeps a leftover file from passing the content check.
    std::filesystem::remove(sPath);
    RemovalTree tree;
    // The queued path answers the next file dialog. The dialog must be a save dialog with a
    // text-file filter.
    tree.editor.ui->QueueFileDialogAnswer(sPath);

    tree.doc->Export();

    ASSERT_EQ(tree.editor.ui->FileDialogs().size(), 1u);
    EXPECT_TRUE(tree.editor.ui->FileDialogs()[0].save);
    EXPECT_EQ(tree.editor.ui->FileDialogs()[0].request.filter, "Text Files (*.txt)|*.txt");
    EXPECT_EQ(ReadFile(sPath), tree.doc->ControlContent());
}

// The folder does not exist, so opening the file for output fails. The failure reaches
// ShowErrorReport, which the fixture records with the procedure and the failing line.
TEST(ResultsText, ExportToAnUnwritablePlaceIsReported) {
    RemovalTree tree;
    tree.editor.ui->QueueFileDialogAnswer(std::string(VANTIX_TEST_OUTPUT) + "/no/such/folder/out.txt");

    tree.doc->Export();

    ASSERT_EQ(tree.editor.reports.size(), 1u);
    EXPECT_EQ(tree.editor.reports[0].procedure, "ExportControlContent");
    EXPECT_EQ(tree.editor.reports[0].line, "Open sFileName For Output As #iFileHandle");
}

// A line node allows edit and remove but no expanding or collapsing. An expanded procedure node
// allows edit and collapse. A collapsed component allows expand and expand all but not edit. A
// null node has no selected item.
TEST(ResultsPopupMenu, EntriesFollowTheNode) {
    RemovalTree tree;
    tree.doc->Collapse(tree.Find("Module2"), false);

    PopupMenuState line = tree.doc->PopupMenuStateOf(tree.Find("r1"));
    PopupMenuState procedure = tree.doc->PopupMenuStateOf(tree.Find("Sub A()"));
    PopupMenuState collapsed = tree.doc->PopupMenuStateOf(tree.Find("Module2"));
    PopupMenuState empty = tree.doc->PopupMenuStateOf(nullptr);

    EXPECT_TRUE(line.withSelectedItem && line.edit && line.remove);
    EXPECT_FALSE(line.expand || line.collapse || line.expandAll);
    EXPECT_TRUE(procedure.edit && procedure.collapse && !procedure.expand);
    EXPECT_TRUE(collapsed.expand && !collapsed.collapse && !collapsed.edit && collapsed.expandAll);
    EXPECT_FALSE(empty.withSelectedItem);
}

// Collapsing the project with the all flag set also collapses its descendants, so the Modules
// folder shows the collapsed image and Sub A is collapsed. Expanding Modules alone restores the
// expanded folder image.
TEST(ResultsPopupMenu, CollapseAllFlipsFolderImages) {
    RemovalTree tree;

    tree.doc->Collapse(tree.Find("P1 (P1.xlsm)"), true);

    EXPECT_EQ(tree.Find("Modules")->Image, image::FolderCollapsed);
    EXPECT_FALSE(tree.Find("Sub A()")->Expanded);
    tree.doc->Expand(tree.Find("Modules"), false);
    EXPECT_EQ(tree.Find("Modules")->Image, image::FolderExpanded);
}

}  // namespace
}  // namespace vantix::results::testing
