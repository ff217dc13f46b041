/*
 * Checks how the tree results document turns each reported line into nodes: project, a folder for
 * the component kind, component, procedure and then the line itself. A Project Group root sits
 * above them only when more than one project appears. Existing nodes are found again by key, so
 * later lines for the same procedure join it. The helpers flatten the tree depth-first with levels
 * and feed AddResultNode fixed column, match text and flags. Other tests cover images per
 * component kind, a hidden window, run start and end, activation, the flat item list and the
 * observer's notifications.
 */
#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace vantix::results::testing {
namespace {

constexpr host::vbext_ProcKind kProc = host::vbext_pk_Proc;

struct NodeRow {
    int level;
    std::string key;
    std::string text;
    long image;
    bool operator==(const NodeRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const NodeRow& row) {
    return os << row.level << " [" << row.key << "] '" << row.text << "' " << row.image;
}

// Walks the tree depth-first, so each node's row comes right before its children's rows, with
// level 0 for roots.
std::vector<NodeRow> Rows(const TreeResultsDocument& doc) {
    std::vector<NodeRow> colRows;
    doc.TreeViewResults().ForEach([&](const ResultNode& node, int iLevel) {
        colRows.push_back({iLevel, node.Key, node.Text, node.Image});
    });
    return colRows;
}

std::shared_ptr<host::VBComponent> Component(const std::shared_ptr<host::memory::MemoryProject>& objProject,
                                             const std::string& sName) {
    return objProject->VBComponents()->Item(sName);
}

// Passes the line text twice, a fixed match string, column 0 and all flags false; the procedure
// kind defaults to an ordinary procedure.
bool AddLine(TreeResultsDocument& doc, const std::shared_ptr<host::memory::MemoryProject>& objProject,
             const std::string& sComponent, const std::string& sProc, const std::string& sText, long lLine = 1,
             host::vbext_ProcKind eKind = kProc) {
    return doc.AddResultNode({objProject,
                              Component(objProject, sComponent),
                              sProc,
                              eKind,
                              lLine,
                              0,
                              sText,
                              sText,
                              "x",
                              {false, false, false}});
}

const std::vector<std::string> kModuleA{"Option Explicit", "Sub A()", "    x = 1", "End Sub"};

TEST(ResultsTree, OneProjectHasNoProjectGroupLevel) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kModuleA}});
    auto doc = editor.NewDocument(1);

    ASSERT_TRUE(AddLine(*doc, p1, "Module1", "A", "x = 1", 3));

    // Each key extends its parent's key with an underscore and the node's text; result lines get
    // an empty key.
    EXPECT_EQ(Rows(*doc), (std::vector<NodeRow>{
                              {0, "P1_P1.xlsm", "P1 (P1.xlsm)", image::Project},
                              {1, "P1_P1.xlsm_Modules", "Modules", image::FolderExpanded},
                              {2, "P1_P1.xlsm_Modules_Module1", "Module1", image::StdModule},
                              {3, "P1_P1.xlsm_Modules_Module1_Sub A()", "Sub A()", image::Procedure},
                              {4, "", "x = 1", image::ResultLine},
                          }));
    const ResultNode* objLine = doc->TreeViewResults().Item("P1_P1.xlsm_Modules_Module1_Sub A()")->Child();
    EXPECT_TRUE(objLine->ForeColorBlue);
    // The tag joins the line's fields with the >>VX<< separator, starting with line number 3 as
    // given to AddLine.
    EXPECT_EQ(objLine->Tag(), "3>>VX<<x = 1>>VX<<x>>VX<<0>>VX<<0>>VX<<0>>VX<<0");
    // Every node above a line is expanded, and line nodes are not.
    doc->TreeViewResults().ForEach(
        [](const ResultNode& node, int) { EXPECT_EQ(node.Expanded, node.Image != image::ResultLine) << node.Text; });
    // ItemCount counts result lines only, not the nodes above them.
    EXPECT_EQ(doc->ItemCount(), 1);
}

TEST(ResultsTree, TwoProjectsHangUnderTheProjectGroup) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kModuleA}});
    auto p2 = editor.AddProject("P2", {{"Module1", host::vbext_ct_StdModule, kModuleA}}, false, "");
    auto doc = editor.NewDocument(1);

    AddLine(*doc, p1, "Module1", "A", "one");
    AddLine(*doc, p2, "Module1", "A", "two");

    // With two projects, a single Project Group root holds both, in the order they were first
    // reported.
    const auto& colRoots = doc->TreeViewResults().Roots();
    ASSERT_EQ(colRoots.size(), 1u);
    EXPECT_EQ(colRoots[0]->Key, "Project Group");
    EXPECT_EQ(colRoots[0]->Text, "Project Group");
    EXPECT_EQ(colRoots[0]->Image, image::ProjectGroup);
    ASSERT_EQ(colRoots[0]->Children.size(), 2u);
    EXPECT_EQ(colRoots[0]->Children[0]->Text, "P1 (P1.xlsm)");
    EXPECT_EQ(colRoots[0]->Children[1]->Text, "P2 (P2.xlsm)");
}

TEST(ResultsTree, NodesAreReusedAndFolderChildrenSortedByText) {
    Editor editor;
    auto p1 = editor.AddProject(
        "P1", {{"Zeta", host::vbext_ct_StdModule, kModuleA}, {"alpha", host::vbext_ct_StdModule, kModuleA}});
    auto doc = editor.NewDocument(1);

    // Zeta is reported first, yet alpha is listed above it; byte order would put Z before a, so
    // the sort is not by bytes. The three lines under Sub A() keep their order of arrival even
    // though third comes after the alpha line.
    AddLine(*doc, p1, "Zeta", "A", "first");
    AddLine(*doc, p1, "Zeta", "A", "second");
    // An empty procedure name is shown as the (General)-(Declarations) node.
    AddLine(*doc, p1, "alpha", "", "declared");
    AddLine(*doc, p1, "Zeta", "A", "third");

    EXPECT_EQ(
        Rows(*doc),
        (std::vector<NodeRow>{
            {0, "P1_P1.xlsm", "P1 (P1.xlsm)", image::Project},
            {1, "P1_P1.xlsm_Modules", "Modules", image::FolderExpanded},
            {2, "P1_P1.xlsm_Modules_alpha", "alpha", image::StdModule},
            {3, "P1_P1.xlsm_Modules_alpha_(General)-(Declarations)", "(General)-(Declarations)", image::Procedure},
            {4, "", "declared", image::ResultLine},
            {2, "P1_P1.xlsm_Modules_Zeta", "Zeta", image::StdModule},
            {3, "P1_P1.xlsm_Modules_Zeta_Sub A()", "Sub A()", image::Procedure},
            {4, "", "first", image::ResultLine},
            {4, "", "second", image::ResultLine},
            {4, "", "third", image::ResultLine},
        }));
    EXPECT_EQ(doc->ItemCount(), 4);
}

TEST(ResultsTree, PropertyProceduresOfOneNameGetOneNodeEach) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Class1",
                                        host::vbext_ct_ClassModule,
                                        {"Private m As Long", "Property Get Value() As Long", "End Property",
                                         "Property Let Value(ByVal v As Long)", "End Property"}}});
    auto doc = editor.NewDocument(1);

    // Get and Let share the name Value but differ in kind, so each gets its own node, titled by
    // its own declaration line.
    AddLine(*doc, p1, "Class1", "Value", "get", 2, host::vbext_pk_Get);
    AddLine(*doc, p1, "Class1", "Value", "let", 4, host::vbext_pk_Let);

    const ResultNode* objComponent = doc->TreeViewResults().Item("P1_P1.xlsm_Class Modules_Class1");
    ASSERT_NE(objComponent, nullptr);
    EXPECT_EQ(objComponent->Image, image::ClassModule);
    ASSERT_EQ(objComponent->Children.size(), 2u);
    EXPECT_EQ(objComponent->Children[0]->Text, "Property Get Value() As Long");
    EXPECT_EQ(objComponent->Children[1]->Text, "Property Let Value(ByVal v As Long)");
}

// One component kind: the property set on it, or its code lines when none is set, plus the folder
// and image expected for it.
struct ImageCase {
    const char* name;
    host::vbext_ComponentType type;
    const char* property;  // "" for none
    std::vector<std::string> lines;
    const char* folder;
    long image;
};

class ComponentImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ComponentImages, FolderAndImageFollowTheComponentKind) {
    const ImageCase& c = GetParam();
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Comp1", c.type, c.lines}});
    auto objComponent = p1->Components()[0];
    // An empty property string means none; otherwise the named property is set to true, which
    // decides the image for document components.
    if (*c.property) objComponent->SetProperty(c.property, host::Variant(true));
    auto doc = editor.NewDocument(1);

    ASSERT_TRUE(AddLine(*doc, p1, "Comp1", "", "found"));

    // The folder part of the key follows the component type, e.g. P1_P1.xlsm_Class Modules_Comp1
    // for a class module.
    const ResultNode* objNode = doc->TreeViewResults().Item(std::string("P1_P1.xlsm_") + c.folder + "_Comp1");
    ASSERT_NE(objNode, nullptr);
    EXPECT_EQ(objNode->Image, c.image);
    // Reading a document's properties leaves its designer as it was.
    EXPECT_FALSE(objComponent->HasOpenDesigner());
}

// Document components with none of the tested properties are told apart by their code: a
// Report_Open handler gives the report image, and a Form_Load handler gives the user form image.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ComponentImages,
    ::testing::Values(
        ImageCase{"StandardModule", host::vbext_ct_StdModule, "", {}, "Modules", image::StdModule},
        ImageCase{"ClassModule", host::vbext_ct_ClassModule, "", {}, "Class Modules", image::ClassModule},
        ImageCase{"UserForm", host::vbext_ct_MSForm, "", {}, "Forms", image::UserForm},
        ImageCase{"Designer", host::vbext_ct_ActiveXDesigner, "", {}, "Designers", image::ActiveXDesigner},
        ImageCase{"Workbook", host::vbext_ct_Document, "Sheets", {}, "VBA Documents", image::Workbook},
        ImageCase{"Worksheet", host::vbext_ct_Document, "Cells", {}, "VBA Documents", image::Worksheet},
        ImageCase{
            "WordDocument", host::vbext_ct_Document, "IsMasterDocument", {}, "VBA Documents", image::WordDocument},
        ImageCase{"Session", host::vbext_ct_Document, "Session", {}, "VBA Documents", image::Session},
        ImageCase{"Project", host::vbext_ct_Document, "AutoCalcCosts", {}, "VBA Documents", image::AutoCalcCosts},
        ImageCase{"Report",
                  host::vbext_ct_Document,
                  "",
                  {"Private Sub Report_Open(Cancel As Integer)", "End Sub"},
                  "VBA Documents",
                  image::Report},
        ImageCase{"OtherDocument",
                  host::vbext_ct_Document,
                  "",
                  {"Private Sub Form_Load()", "End Sub"},
                  "VBA Documents",
                  image::UserForm}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

TEST(ResultsTree, HiddenWindowAddsNothingReportsSuccessAndCancelsTheRun) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kModuleA}});
    auto doc = editor.NewDocument(1);
    ASSERT_FALSE(doc->Cancelled());
    // With the parent window hidden, the add still returns true but adds nothing and marks the run
    // cancelled.
    doc->ParentWindow()->SetVisible(false);

    EXPECT_TRUE(AddLine(*doc, p1, "Module1", "A", "x = 1"));

    EXPECT_TRUE(doc->TreeViewResults().bIsEmpty());
    EXPECT_EQ(doc->ItemCount(), 0);
    EXPECT_TRUE(doc->Cancelled());
}

TEST(ResultsTree, ShowWindowClearsAndEndRunShowsTheCount) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kModuleA}});
    auto doc = editor.NewDocument(1, "String Search Results: x");
    EXPECT_TRUE(doc->ParentWindow()->Visible());
    EXPECT_EQ(doc->Caption(), "String Search Results: x");
    EXPECT_TRUE(doc->Controls().CommandCancelVisible);
    EXPECT_TRUE(doc->Controls().PictureReplaceVisible);
    EXPECT_FALSE(doc->Controls().ToolbarButtonsEnabled);
    AddLine(*doc, p1, "Module1", "A", "one");
    AddLine(*doc, p1, "Module1", "A", "two");
    doc->ShowProgressText("Processing");
    // A progress value of 250 leaves the bar at 100.
    doc->ShowProgress(250);
    EXPECT_EQ(doc->Controls().ProgressBarResultsValue, 100);

    // EndRun hides the cancel button and progress bar, clears the status text, shows the item
    // count and selects the first root.
    doc->EndRun();

    EXPECT_FALSE(doc->Running());
    EXPECT_FALSE(doc->Controls().CommandCancelVisible);
    EXPECT_FALSE(doc->Controls().ProgressBarResultsVisible);
    EXPECT_TRUE(doc->Controls().StatusBarResultsText.empty());
    EXPECT_TRUE(doc->Controls().LabelResultVisible);
    EXPECT_EQ(doc->Controls().LabelResultCaption, "2 items");
    EXPECT_EQ(doc->TreeViewResults().SelectedItem(), doc->TreeViewResults().Roots().front().get());

    // ShowWindow starts a new run: the tree and count are cleared and the operation becomes 12,
    // for which the replace picture is hidden, while operation 1 showed it.
    doc->ShowWindow(12, "Source Code Review Results");
    EXPECT_TRUE(doc->TreeViewResults().bIsEmpty());
    EXPECT_EQ(doc->ItemCount(), 0);
    EXPECT_FALSE(doc->Controls().PictureReplaceVisible);
    EXPECT_EQ(doc->Operation(), 12);
}

TEST(ResultsTree, ActivationReportsTheOperationKind) {
    Editor editor;
    std::vector<long> colKinds;
    // The callback receives the operation the window was created with, here 2, each time the
    // document is activated.
    editor.ctx.OnResultsWindowActivated = [&](long eOperation) { colKinds.push_back(eOperation); };
    auto form = editor.NewWindow(2);

    form->UserDocument_Activate();

    EXPECT_EQ(colKinds, (std::vector<long>{2}));
}

TEST(ResultsTree, ResultItemsCarryTheTextsOfTheirLevels) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kModuleA}});
    auto doc = editor.NewDocument(1);
    // Column 5 and the flags travel into the item's tag; when no finding kind is given, the item
    // reports none.
    doc->AddResultNode({p1, Component(p1, "Module1"), "A", kProc, 3, 5, "x = 1", "x = 1", "x", {true, false, true}});
    doc->AddResultNode({p1,
                        Component(p1, "Module1"),
                        "A",
                        kProc,
                        4,
                        0,
                        "The variable y is not used",
                        "Dim y",
                        "",
                        {true, true, false},
                        FindingKind::UnusedVariable});

    auto colItems = doc->ResultItems();

    ASSERT_EQ(colItems.size(), 2u);
    // The kind a line reports travels with it, whatever its text says.
    EXPECT_EQ(colItems[0].finding, FindingKind::None);
    EXPECT_EQ(colItems[1].finding, FindingKind::UnusedVariable);
    // Each item also carries the texts of the project, folder, component and procedure nodes above
    // its line.
    EXPECT_EQ(colItems[0].project, "P1 (P1.xlsm)");
    EXPECT_EQ(colItems[0].folder, "Modules");
    EXPECT_EQ(colItems[0].component, "Module1");
    EXPECT_EQ(colItems[0].procedure, "Sub A()");
    EXPECT_EQ(colItems[0].tag.lLine, 3);
    EXPECT_EQ(colItems[0].tag.lColumn, 5);
    EXPECT_TRUE(colItems[0].tag.bWholeWord);
    EXPECT_TRUE(colItems[0].tag.bPatternSearch);
}

// Logs every notification in order; NodeRemoving also records whether the node can still be found
// by its key at that moment.
class RecordingObserver : public ResultsObserver {
public:
    explicit RecordingObserver(const TreeResultsDocument& doc) : m_doc(doc) {}
    void Reset() override { log.push_back("Reset"); }
    void NodeAdded(const ResultNode& node) override { log.push_back("Added " + node.Text); }
    void NodeRemoving(const ResultNode& node) override {
        // The node is still in the tree while the view lets go of it.
        log.push_back("Removing " + node.Text + (m_doc.TreeViewResults().Item(node.Key) == &node ? " (in tree)" : ""));
    }
    void SelectionChanged() override { log.push_back("Selection"); }

    std::vector<std::string> log;

private:
    const TreeResultsDocument& m_doc;
};

TEST(ResultsTree, ObserverFollowsEveryChangeOfTheTree) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, kModuleA}});
    auto doc = editor.NewDocument(1);
    RecordingObserver observer(*doc);
    doc->SetObserver(&observer);

    // Each new node is announced once, so the second line adds only itself. EndRun and Remove each
    // report a selection change, removing the project announces only the project node, and
    // ShowWindow sends a single Reset.
    AddLine(*doc, p1, "Module1", "A", "one");
    AddLine(*doc, p1, "Module1", "A", "two");
    doc->EndRun();
    doc->Remove(doc->TreeViewResults().Item("P1_P1.xlsm"));
    doc->ShowWindow(1, "again");

    EXPECT_EQ(observer.log, (std::vector<std::string>{"Added P1 (P1.xlsm)", "Added Modules", "Added Module1",
                                                      "Added Sub A()", "Added one", "Added two", "Selection",
                                                      "Removing P1 (P1.xlsm) (in tree)", "Selection", "Reset"}));
}

}  // namespace
}  // namespace vantix::results::testing
