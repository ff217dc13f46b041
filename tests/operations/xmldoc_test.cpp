/*
 * Tests the XML documentation writer end to end by writing doc.xml into a fresh folder per test
 * and searching the text for exact CRLF-separated fragments. Write builds a new
 * GenerateXMLDocOperation for every call from the shared context and the given options, so each
 * write is independent. The scope decides the root element: File for one component, Project for
 * one project, ProjectGroup when more than one project is open. Other tests check well-formedness
 * with xmllint, the stylesheet line, and that a locked project or a cancelled run keeps the old
 * file and adds no other file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/files/project_folder.h"
#include "operation_fixture.h"
#include "operations/xml_documentation.h"
#include "test_files.h"

namespace vantix::operations::testing {
namespace {

namespace fs = std::filesystem;

// Runs xmllint with its output dropped; any nonzero exit status, including xmllint not being
// installed, counts as not well formed.
bool bWellFormed(const fs::path& path) {
    const std::string sCommand = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    return std::system(sCommand.c_str()) == 0;
}

class XmlDoc : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests write to separate places.
        folder =
            fs::path(VANTIX_TEST_OUTPUT) / "xmldoc" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Earlier runs are cleared first, because some tests expect exactly one entry in the
        // folder afterwards.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "doc.xml";
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
    }

    bool Write(OperationScope eScope, const std::shared_ptr<host::VBProject>& objProject,
               const std::shared_ptr<host::VBComponent>& objComponent, XMLDocOptions options = {}) {
        GenerateXMLDocOperation op(ctx, std::move(options));
        return op.bWriteDocument(eScope, objProject, objComponent, file.string());
    }

    Editor editor;
    RecordingIdeState ide;
    OperationContext ctx;
    fs::path folder;
    fs::path file;
};

// The first line carries <, >, & and double quotes to check escaping; the procedures cover a
// comment above a header, a comment at the top of a body, and a body that begins with code.
const std::vector<std::string> kModule{
    "' Helpers for <totals> & \"sums\"",
    "Option Explicit",
    "Implements IShape",
    "",
    "' Adds two numbers.",
    "Public Function Add(ByVal a As Long, Optional b As Long = 1) As Long",
    "    Add = a + b",
    "End Function",
    "Private Sub Body()",
    "    ' first body comment",
    "    Beep",
    "End Sub",
    "Sub NoComments()",
    "    Beep",
    "End Sub",
};

TEST_F(XmlDoc, ComponentScopeWritesOneFileElement) {
    auto objProject = editor.AddProject("P", {ComponentPlan("Module1", host::vbext_ct_StdModule, kModule)});
    ASSERT_TRUE(Write(OperationScope::Component, objProject, objProject->VBComponents()->Item(1)));
    const std::string sText = test_support::ReadTestFile(file);
    // rfind with position 0 only matches at the start, so this checks the declaration, root and
    // name come first with nothing before them.
    EXPECT_EQ(
        sText.rfind("<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n<File>\r\n<Name>Module1</Name>\r\n", 0), 0u)
        << sText;
    EXPECT_EQ(sText.find("<Project>"), std::string::npos);
    EXPECT_NE(sText.find("<Interface>IShape</Interface>"), std::string::npos);
    EXPECT_NE(sText.find("<CommentLine> Helpers for &lt;totals&gt; &amp; &quot;sums&quot;</CommentLine>"),
              std::string::npos);
    // The procedure starts after the declarations section, blank line included. Comment lines
    // above a header; at the top of a body; none when the body starts with code.
    EXPECT_NE(sText.find("<Name>Add</Name>\r\n<Scope>Public</Scope>\r\n<Type>Function</Type>\r\n"
                         "<CountOfDeclarationLines>1</CountOfDeclarationLines>\r\n<CountOfLines>5</CountOfLines>\r\n"
                         "<CommentLines>\r\n<CommentLine> Adds two numbers.</CommentLine>\r\n</CommentLines>"),
              std::string::npos)
        << sText;
    EXPECT_NE(sText.find("<Name>Body</Name>"), std::string::npos);
    EXPECT_NE(sText.find("<CommentLine> first body comment</CommentLine>"), std::string::npos);
    // A Sub with no scope keyword gets an empty Scope element, and its three lines count header,
    // body and End Sub.
    EXPECT_NE(sText.find("<Name>NoComments</Name>\r\n<Scope></Scope>\r\n<Type>Subroutine</Type>\r\n"
                         "<CountOfDeclarationLines>1</CountOfDeclarationLines>\r\n<CountOfLines>3</CountOfLines>\r\n"
                         "<CommentLines>\r\n</CommentLines>"),
              std::string::npos)
        << sText;
    // Parameter b has no ByVal, is Optional and has the default 1, which gives these four values.
    EXPECT_NE(sText.find("<Name>b</Name>\r\n<Type>Long</Type>\r\n<IsByVal>False</IsByVal>\r\n"
                         "<IsOptional>True</IsOptional>\r\n<IsParamArray>False</IsParamArray>\r\n"
                         "<DefaultValue>1</DefaultValue>"),
              std::string::npos);
    EXPECT_TRUE(bWellFormed(file));
}

TEST_F(XmlDoc, ProjectAndGroupRoots) {
    auto objFirst = editor.AddProject("First", {ComponentPlan("Module1", host::vbext_ct_StdModule, kModule)});
    ASSERT_TRUE(Write(OperationScope::ProjectGroup, nullptr, nullptr));
    std::string sText = test_support::ReadTestFile(file);
    // One project open: the group command writes a Project root.
    EXPECT_NE(sText.find("\r\n<Project>\r\n<Name>First</Name>\r\n"), std::string::npos) << sText;
    EXPECT_EQ(sText.find("<ProjectGroup>"), std::string::npos);
    EXPECT_TRUE(bWellFormed(file));

    // Adding a second project to the same editor turns the next group write into a ProjectGroup
    // root that lists each project.
    editor.AddProject("Second", {ComponentPlan("Class1", host::vbext_ct_ClassModule, {"Public X As Long"})});
    ASSERT_TRUE(Write(OperationScope::ProjectGroup, nullptr, nullptr));
    sText = test_support::ReadTestFile(file);
    EXPECT_NE(sText.find("\r\n<ProjectGroup>\r\n<FileName>Project Group</FileName>\r\n"
                         "<PathFileName>Project Group</PathFileName>\r\n<Projects>\r\n<Project>\r\n"),
              std::string::npos)
        << sText;
    EXPECT_NE(sText.find("<Name>Second</Name>"), std::string::npos);
    EXPECT_TRUE(bWellFormed(file));
}

TEST_F(XmlDoc, StyleSheetLineAndTheExampleProjectAreWellFormed) {
    auto loaded = host::files::LoadProjects(*editor.vbe, {(fs::path(VANTIX_EXAMPLES) / "Invoicing").string()});
    XMLDocOptions options;
    options.xslFileName = "doc.xsl";
    // The add-in folder has no trailing slash, yet the link below reads /opt/vantix/doc.xsl, so a
    // separator is added between folder and file name.
    options.addInFolder = "/opt/vantix";
    ASSERT_TRUE(Write(OperationScope::Project, loaded.projects.at(0).project, nullptr, options));
    const std::string sText = test_support::ReadTestFile(file);
    EXPECT_NE(sText.find("\r\n<?xml-stylesheet type=\"text/xsl\" href=\"file:///opt/vantix/doc.xsl\" ?>\r\n<Project>"),
              std::string::npos);
    EXPECT_NE(sText.find("<Type>MSForm</Type>"), std::string::npos);
    EXPECT_NE(sText.find("<Controls>"), std::string::npos);
    EXPECT_TRUE(bWellFormed(file));
}

TEST_F(XmlDoc, LockedProjectKeepsTheOldFile) {
    std::ofstream(file, std::ios::binary) << "old";
    // The trailing true makes the project locked, as the test name says; the write must then fail
    // without touching the old file.
    auto objProject = editor.AddProject("P", {ComponentPlan("Module1", host::vbext_ct_StdModule, kModule)}, true);
    EXPECT_FALSE(Write(OperationScope::Project, objProject, nullptr));
    EXPECT_EQ(test_support::ReadTestFile(file), "old");
    // Exactly one entry is left, so a failed write leaves no partial or temporary file beside
    // doc.xml.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Clicks Cancel as soon as the progress form shows.
class CancellingView : public FormProgressView {
public:
    // Cancels before any work and still reports the form as shown, so the run stops at its first
    // check for cancel.
    bool Show(FormProgress& form) override {
        form.CommandCancel_Click();
        return true;
    }
    void Refresh(FormProgress& form) override { form.CommandCancel_Click(); }
    void Unload(FormProgress&) override {}
};

TEST_F(XmlDoc, CancelledRunKeepsTheOldFileAndLeavesNoTemporaryFile) {
    std::ofstream(file, std::ios::binary) << "old";
    // Two projects with three components give the run several points at which to see the cancel.
    editor.AddProject("A", {ComponentPlan("Module1", host::vbext_ct_StdModule, kModule),
                            ComponentPlan("Module2", host::vbext_ct_StdModule, kModule)});
    editor.AddProject("B", {ComponentPlan("Module3", host::vbext_ct_StdModule, kModule)});
    CancellingView view;
    // Set after SetUp and before Write, so the operation built in Write uses this view.
    ctx.progressView = &view;
    EXPECT_FALSE(Write(OperationScope::ProjectGroup, nullptr, nullptr));
    EXPECT_EQ(test_support::ReadTestFile(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vantix::operations::testing
