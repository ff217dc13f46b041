#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace vantix::results::testing {
namespace {

const std::vector<std::string> kModule{
    "Option Explicit", "", "Public Sub Foo()", "    x = Bar(1)", "    y = Bar(2)",
    "End Sub",         "", "Sub Other()",      "    x = Bar(1)", "End Sub",
};

// Start and end of a code pane selection, compared field by field.
struct Selection {
    long startLine, startColumn, endLine, endColumn;
    bool operator==(const Selection&) const = default;
};

// Lets gtest print a Selection in failure messages.
std::ostream& operator<<(std::ostream& os, const Selection& s) {
    return os << "(" << s.startLine << ", " << s.startColumn << ", " << s.endLine << ", " << s.endColumn << ")";
}

class Navigation {
public:
    Navigation() {
        p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kModule}});
        module = p1->Components()[0]->Code();
        doc = editor.NewDocument(1);
    }

    ResultNode* Add(const std::string& sProc, long lLine, const std::string& sSearched, long lColumn) {
        std::string sText = module->Lines(lLine, 1);
        sText = sText.substr(sText.find_first_not_of(' '));
        doc->AddResultNode({p1,
                            p1->VBComponents()->Item("Module1"),
                            sProc,
                            host::vbext_pk_Proc,
                            lLine,
                            lColumn,
                            sText,
                            sText,
                            sSearched,
                            {false, false, false}});
        // The procedure node's last child is the line node added here.
        return doc->TreeViewResults().Item(sProcKey(sProc))->LastChild();
    }

    // Project name, file name, folder, component and the procedure's first line, joined with "_".
    // An empty sProc names the declarations section. "Foo" gives
    // "P1_P1.xlsm_Modules_Module1_Public Sub Foo()".
    std::string sProcKey(const std::string& sProc) {
        return "P1_P1.xlsm_Modules_Module1_" +
               (sProc.empty() ? std::string("(General)-(Declarations)")
                              : module->Lines(module->ProcBodyLine(sProc, host::vbext_pk_Proc), 1));
    }

    Selection ActiveSelection() {
        auto objPane = editor.vbe->ActiveCodePane();
        Selection s{0, 0, 0, 0};
        if (objPane) objPane->GetSelection(s.startLine, s.startColumn, s.endLine, s.endColumn);
        return s;
    }

    Editor editor;
    std::shared_ptr<host::memory::MemoryProject> p1;
    std::shared_ptr<host::memory::MemoryCodeModule> module;
    std::shared_ptr<TreeResultsDocument> doc;
};

TEST(GoToResult, SelectsTheSearchedTextAtTheRecordedColumn) {
    Navigation nav;
    ResultNode* objNode = nav.Add("Foo", 4, "Bar", 9);
    nav.doc->EndRun();

    nav.doc->GoTo(objNode, false);

    // Column 9 plus the three characters of "Bar" gives the span 9 to 12. No message appears, and
    // the mouse pointer is back to its default.
    EXPECT_EQ(nav.ActiveSelection(), (Selection{4, 9, 4, 12}));
    EXPECT_TRUE(nav.editor.ui->MsgBoxes().empty());
    EXPECT_EQ(nav.editor.ui->CurrentMousePointer(), platform::MousePointer::Default);
}

TEST(GoToResult, FollowsTheLineWhenLinesWereInsertedAbove) {
    Navigation nav;
    ResultNode* objNode = nav.Add("Foo", 4, "Bar", 9);
    nav.doc->EndRun();
    nav.module->InsertLines(1, "' one\r\n' two");

    nav.doc->GoTo(objNode, false);

    EXPECT_EQ(nav.ActiveSelection(), (Selection{6, 9, 6, 12}));
}

TEST(GoToResult, ChangedLineIsNotSoughtOutsideItsProcedure) {
    Navigation nav;
    ResultNode* objNode = nav.Add("Foo", 4, "Bar", 9);
    nav.doc->EndRun();
    // The same text still stands in the next procedure, which must not be taken for it.
    nav.module->ReplaceLine(4, "    x = Baz(1)");

    nav.doc->GoTo(objNode, false);

    // The line is not found, so a critical message box reports it instead of a selection.
    EXPECT_EQ(nav.editor.Prompts(), (std::vector<std::string>{"Line not found. Perhaps it has been removed."}));
    EXPECT_EQ(nav.editor.ui->MsgBoxes()[0].buttons, platform::vbCritical);
}

TEST(GoToResult, WithoutAColumnTheSearchedTextIsFoundOnTheLine) {
    Navigation nav;
    // With column 0, the searched "bar" is found on "    y = Bar(2)" at column 9 despite the
    // different case, with match case off.
    ResultNode* objNode = nav.Add("Foo", 5, "bar", 0);
    nav.doc->EndRun();

    nav.doc->GoTo(objNode, false);

    EXPECT_EQ(nav.ActiveSelection(), (Selection{5, 9, 5, 12}));
}

TEST(GoToResult, ScrollsSoThatTheLineStandsFourLinesBelowTheTop) {
    Navigation nav;
    ResultNode* objNode = nav.Add("Other", 9, "Bar", 9);
    nav.doc->EndRun();

    nav.doc->GoTo(objNode, false);

    EXPECT_EQ(nav.editor.vbe->ActiveCodePane()->TopLine(), 5);
}

TEST(GoToResult, ProcedureAndDeclarationsNodesLeadToTheirFirstLine) {
    Navigation nav;
    nav.Add("Foo", 4, "Bar", 9);
    nav.Add("", 1, "Explicit", 8);
    nav.doc->EndRun();

    nav.doc->GoTo(nav.doc->TreeViewResults().Item(nav.sProcKey("Foo")), false);
    EXPECT_EQ(nav.ActiveSelection(), (Selection{3, 1, 3, 17}));

    nav.doc->GoTo(nav.doc->TreeViewResults().Item(nav.sProcKey("")), false);
    EXPECT_EQ(nav.ActiveSelection(), (Selection{1, 1, 1, 1}));
}

TEST(GoToResult, OtherNodesAndRunningDocumentsLeadNowhere) {
    Navigation nav;
    ResultNode* objNode = nav.Add("Foo", 4, "Bar", 9);

    // Before EndRun, GoTo shows nothing and opens no code pane.
    nav.doc->GoTo(objNode, false);
    EXPECT_TRUE(nav.editor.ui->MsgBoxes().empty());
    EXPECT_EQ(nav.editor.vbe->ActiveCodePane(), nullptr);

    nav.doc->EndRun();
    // After EndRun, the folder node has SearchInfo line -1, and GoTo on the component node reports
    // "Line not found".
    EXPECT_EQ(nav.doc->SearchInfoOf(nav.doc->TreeViewResults().Item("P1_P1.xlsm_Modules")).line, -1);
    nav.doc->GoTo(nav.doc->TreeViewResults().Item("P1_P1.xlsm_Modules_Module1"), false);
    EXPECT_EQ(nav.editor.Prompts(), (std::vector<std::string>{"Line not found. Perhaps it has been removed."}));
}

TEST(GoToResult, ProjectsOfOneNameAreToldApartByTheirFile) {
    Editor editor;
    editor.AddProject("Book", {{"Module1", host::vbext_ct_StdModule, {"Sub A()", "End Sub"}}}, false,
                      "/one/Book1.xlsm");
    auto p2 = editor.AddProject("Book", {{"Module1", host::vbext_ct_StdModule, {"", "", "Sub A()", "End Sub"}}}, false,
                                "/two/Book2.xlsm");
    auto doc = editor.NewDocument(1);
    doc->AddResultNode({p2,
                        p2->VBComponents()->Item("Module1"),
                        "A",
                        host::vbext_pk_Proc,
                        3,
                        5,
                        "Sub A()",
                        "Sub A()",
                        "A",
                        {false, false, false}});
    doc->EndRun();
    // Walks from the first root down to the only result line.
    const ResultNode* objLine = doc->TreeViewResults().Roots()[0]->Children[0]->Child()->Child()->Child()->Child();

    // SearchInfo must resolve to p2's Module1, not the first project's component of the same name.
    SearchInfo info = doc->SearchInfoOf(objLine);

    ASSERT_EQ(info.line, 3);
    EXPECT_EQ(info.component, p2->VBComponents()->Item("Module1"));
}

TEST(GoToResult, KeepFocusGivesTheFocusBackToTheResultsWindow) {
    Navigation nav;
    ResultNode* objNode = nav.Add("Foo", 4, "Bar", 9);
    nav.doc->EndRun();

    // With keepFocus true, the selection is still made, and then the results window is active
    // again.
    nav.doc->GoTo(objNode, true);

    EXPECT_EQ(nav.ActiveSelection(), (Selection{4, 9, 4, 12}));
    EXPECT_EQ(nav.editor.vbe->ActiveWindow(), nav.doc->ParentWindow());
}

}  // namespace
}  // namespace vantix::results::testing
