// Finding where a code feature works: the active pane, the procedure at the cursor, procedure
// positions, component kinds and lookups by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/code_location.h"
#include "line_rules_fixture.h"

namespace vantix::code {
namespace {

using testing::ReadFixtureLines;
using testing::TestEditor;

// Buttons value that every error message checked in these tests must carry: the OK button and the
// critical icon combined with a bitwise OR.
constexpr int kErrorIcon = platform::vbOKOnly | platform::vbCritical;

// Each test gets its own TestEditor, so components, panes and recorded message boxes start empty
// and nothing carries over from one test to the next.
class CodeLocationTest : public ::testing::Test {
protected:
    // Shows the fixture module in a code pane with the cursor on lLine.
    std::shared_ptr<host::CodePane> ShowAt(long lLine) {
        // Each call adds another component named Module1, so each test here calls ShowAt at most
        // once.
        auto objComponent = m_objEditor.Add("Module1", ReadFixtureLines("line_rules/procedures.bas"));
        auto objPane = objComponent->CodeModule()->CodePane();
        // Showing the pane is the step that gives the context an active code pane;
        // NoActiveCodePaneShowsMessage901 skips it and bCheckActiveCodePane returns false.
        objPane->Show();
        // Start and end are the same point, so the selection is empty and only the line decides
        // which procedure the cursor is in.
        objPane->SetSelection(lLine, 3, lLine, 3);
        return objPane;
    }

    // The editor records message boxes instead of showing them; tests count these records to check
    // when a function reports an error and with which text and buttons.
    const std::vector<platform::MsgBoxRecord>& Messages() { return m_objEditor.UI().MsgBoxes(); }

    TestEditor m_objEditor;
};

// With no pane shown, both calls fail and each reports the missing pane, which is why exactly two
// identical messages are expected below.
TEST_F(CodeLocationTest, NoActiveCodePaneShowsMessage901) {
    EXPECT_FALSE(bCheckActiveCodePane(m_objEditor.Context()));
    // Seeded with a non-empty value so the test can see that the failing call still resets the
    // name to an empty string.
    std::string sName = "stale";
    auto eKind = host::vbext_pk_Get;
    EXPECT_FALSE(bGetCurrentProcedure(m_objEditor.Context(), true, sName, eKind));
    EXPECT_EQ(sName, "");
    ASSERT_EQ(Messages().size(), 2u);
    for (const auto& objMessage : Messages()) {
        EXPECT_EQ(objMessage.prompt, "There is no active code window.");
        EXPECT_EQ(objMessage.buttons, kErrorIcon);
        EXPECT_EQ(objMessage.title, "Vantix 3.0");
    }
}

// One cursor position: the line, whether bGetCurrentProcedure may show a message, the expected
// name and kind, and whether the "no procedure" message must appear.
struct CursorCase {
    long lLine;
    bool bShowMessage;
    std::string sName;
    host::vbext_ProcKind eKind;
    bool bMessage903;
};

class CurrentProcedureTest : public CodeLocationTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CurrentProcedureTest, NamesProcedureAtCursor) {
    const auto& c = GetParam();
    ShowAt(c.lLine);
    ASSERT_TRUE(bCheckActiveCodePane(m_objEditor.Context()));
    std::string sName = "stale";
    // The kind is checked only when a name is expected; for the declarations-section rows this
    // starting value is left unchecked.
    auto eKind = host::vbext_pk_Proc;
    // The call returns true even when the cursor lies outside every procedure; that case gives an
    // empty name and, only when bShowMessage is set, one message.
    EXPECT_TRUE(bGetCurrentProcedure(m_objEditor.Context(), c.bShowMessage, sName, eKind));
    EXPECT_EQ(sName, c.sName);
    if (!c.sName.empty()) {
        EXPECT_EQ(eKind, c.eKind);
    }
    ASSERT_EQ(Messages().size(), c.bMessage903 ? 1u : 0u);
    if (c.bMessage903) {
        EXPECT_EQ(Messages()[0].prompt, "The line from the cursor doesn't belong to a procedure.");
        EXPECT_EQ(Messages()[0].buttons, kErrorIcon);
    }
}

INSTANTIATE_TEST_SUITE_P(Cursor, CurrentProcedureTest,
                         ::testing::Values(CursorCase{6, true, "First", host::vbext_pk_Proc, false},
                                           CursorCase{16, true, "Value", host::vbext_pk_Let, false},
                                           CursorCase{14, false, "Value", host::vbext_pk_Get, false},
                                           // The declarations section belongs to no procedure.
                                           CursorCase{1, true, "", host::vbext_pk_Proc, true},
                                           CursorCase{1, false, "", host::vbext_pk_Proc, false}));

struct PositionCase {
    std::string sName;
    host::vbext_ProcKind eKind;
    long lStart;
    long lBody;
    long lCount;
};

class ProcedurePositionTest : public CodeLocationTest, public ::testing::WithParamInterface<PositionCase> {};

// The same component is read three ways; an unknown name, a known name with a kind it lacks (First
// has no Property Set) and an empty name all give 0 in all three lookups.
TEST_P(ProcedurePositionTest, ReadsPositionsOrZero) {
    const auto& c = GetParam();
    auto objComponent = m_objEditor.Add("Module1", ReadFixtureLines("line_rules/procedures.bas"));
    auto& objModule = *objComponent->CodeModule();
    EXPECT_EQ(lGetProcStartLine(objModule, c.sName, c.eKind), c.lStart);
    EXPECT_EQ(lGetProcBodyLine(objModule, c.sName, c.eKind), c.lBody);
    EXPECT_EQ(lGetProcCountLines(objModule, c.sName, c.eKind), c.lCount);
}

INSTANTIATE_TEST_SUITE_P(Positions, ProcedurePositionTest,
                         ::testing::Values(PositionCase{"First", host::vbext_pk_Proc, 2, 4, 6},
                                           PositionCase{"Value", host::vbext_pk_Let, 15, 16, 5},
                                           PositionCase{"Missing", host::vbext_pk_Proc, 0, 0, 0},
                                           PositionCase{"First", host::vbext_pk_Set, 0, 0, 0},
                                           PositionCase{"", host::vbext_pk_Proc, 0, 0, 0}));

TEST_F(CodeLocationTest, GoToLineMovesCursorAndScrolls) {
    auto objPane = ShowAt(3);
    GoToLine(m_objEditor.Context(), 13);
    long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
    objPane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
    EXPECT_EQ(lStartLine, 13);
    EXPECT_EQ(lStartColumn, 1);
    EXPECT_EQ(lEndLine, 13);
    EXPECT_EQ(lEndColumn, 1);
    EXPECT_EQ(objPane->TopLine(), 13);
}

// Once with the editor's context while no pane is shown, once with a default-built CodeContext;
// unlike bCheckActiveCodePane, GoToLine reports nothing in either case.
TEST_F(CodeLocationTest, GoToLineWithoutPaneDoesNothing) {
    GoToLine(m_objEditor.Context(), 5);
    GoToLine(CodeContext{}, 5);
    EXPECT_TRUE(Messages().empty());
}

// One component type with the name sGetModuleTypeName gives it and the two flags expected from
// bIsDocumentOrForm and bIsClassModule.
struct KindCase {
    host::vbext_ComponentType eType;
    std::string sTypeName;
    bool bDocumentOrForm;
    bool bClass;
};

class ComponentKindTest : public CodeLocationTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ComponentKindTest, ClassifiesComponent) {
    const auto& c = GetParam();
    // Added with no lines, yet each kind, forms and designers included, must still report a code
    // module.
    auto objComponent = m_objEditor.Add("Component1", {}, c.eType);
    EXPECT_EQ(sGetModuleTypeName(m_objEditor.Context(), objComponent), c.sTypeName);
    EXPECT_EQ(bIsDocumentOrForm(objComponent), c.bDocumentOrForm);
    EXPECT_EQ(bIsClassModule(objComponent), c.bClass);
    EXPECT_TRUE(bHasCodeModule(objComponent));
}

// Forms and documents share the document-or-form flag, only the class module sets the class flag,
// and the designer sets neither.
INSTANTIATE_TEST_SUITE_P(Kinds, ComponentKindTest,
                         ::testing::Values(KindCase{host::vbext_ct_StdModule, "Module", false, false},
                                           KindCase{host::vbext_ct_ClassModule, "Class Module", false, true},
                                           KindCase{host::vbext_ct_MSForm, "Form", true, false},
                                           KindCase{host::vbext_ct_ActiveXDesigner, "Designer", false, false},
                                           KindCase{host::vbext_ct_Document, "VBA Document", true, false}));

// Every helper accepts nullptr and gives an empty string, false or an empty pointer for it, even
// bIsProjectLocked with bShowMessage set.
TEST_F(CodeLocationTest, NothingIsNoKind) {
    EXPECT_EQ(sGetModuleTypeName(m_objEditor.Context(), nullptr), "");
    EXPECT_FALSE(bIsDocumentOrForm(nullptr));
    EXPECT_FALSE(bIsClassModule(nullptr));
    EXPECT_FALSE(bIsCollectionClass(nullptr));
    EXPECT_FALSE(bHasCodeModule(nullptr));
    EXPECT_EQ(sGetComponentName(nullptr), "");
    EXPECT_EQ(sGetProjectName(nullptr), "");
    EXPECT_FALSE(bIsProjectLocked(m_objEditor.Context(), nullptr, true));
    EXPECT_FALSE(colGetComponents(nullptr));
    EXPECT_FALSE(objGetComponent(nullptr, "Module1"));
    EXPECT_FALSE(objGetReference(nullptr, "VBA"));
}

struct CollectionClassCase {
    host::vbext_ComponentType eType;
    std::vector<std::string> colLines;
    bool bExpected;
};

class CollectionClassTest : public CodeLocationTest, public ::testing::WithParamInterface<CollectionClassCase> {};

// A class module counts as a collection class when it declares NewEnum, either as a Function or as
// a Property Get; the same Function in a standard module does not count.
TEST_P(CollectionClassTest, NeedsClassWithNewEnum) {
    const auto& c = GetParam();
    EXPECT_EQ(bIsCollectionClass(m_objEditor.Add("Items", c.colLines, c.eType)), c.bExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectionClassTest,
    ::testing::Values(CollectionClassCase{host::vbext_ct_ClassModule,
                                          {"Public Function NewEnum() As IUnknown", "End Function"},
                                          true},
                      CollectionClassCase{host::vbext_ct_ClassModule,
                                          {"Public Property Get NewEnum() As IUnknown", "End Property"},
                                          true},
                      CollectionClassCase{host::vbext_ct_ClassModule, {"Public Sub Other()", "End Sub"}, false},
                      CollectionClassCase{
                          host::vbext_ct_StdModule, {"Public Function NewEnum() As IUnknown", "End Function"}, false}));

TEST_F(CodeLocationTest, LockedProjectHasNoComponentsAndShowsMessage926) {
    auto objComponent = m_objEditor.Add("Module1", {"Option Explicit"});
    auto objProject = m_objEditor.Project();
    // The project starts unlocked, so its component collection is returned and holds the single
    // module.
    EXPECT_FALSE(bIsProjectLocked(m_objEditor.Context(), objProject, true));
    auto colComponents = colGetComponents(objProject);
    ASSERT_TRUE(colComponents);
    EXPECT_EQ(colComponents->Count(), 1);

    // The project is locked by replacing its info through SetInfo; the file name is set so the
    // lock message can name the workbook.
    auto objInfo = testing::ProjectNamed("VBAProject");
    objInfo.fileName = "C:\\Work\\Book1.xlsm";
    objInfo.protection = host::vbext_pp_locked;
    objProject->SetInfo(objInfo);
    // Once locked, colGetComponents returns an empty pointer and stays silent; bIsProjectLocked
    // shows message 926 only when bShowMessage is true.
    EXPECT_FALSE(colGetComponents(objProject));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(bIsProjectLocked(m_objEditor.Context(), objProject, false));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(bIsProjectLocked(m_objEditor.Context(), objProject, true));
    ASSERT_EQ(Messages().size(), 1u);
    // The project appears in the message by its display name, the project name followed by the
    // file name in parentheses, as ProjectFileAndDisplayNames checks.
    EXPECT_EQ(Messages()[0].prompt, "The project VBAProject (Book1.xlsm) is locked.");
    EXPECT_EQ(Messages()[0].buttons, kErrorIcon);
}

// Each lookup returns an empty pointer for an unknown name, and objGetProject also returns one for
// an empty CodeContext.
TEST_F(CodeLocationTest, LooksUpProjectsComponentsAndReferencesByName) {
    auto objComponent = m_objEditor.Add("Module1", {"Option Explicit"});
    host::memory::ReferenceInfo objReference;
    objReference.name = "Scripting";
    m_objEditor.Project()->AddReference(objReference);
    const auto ctx = m_objEditor.Context();

    EXPECT_EQ(sGetProjectName(objGetProject(ctx, "VBAProject")), "VBAProject");
    EXPECT_FALSE(objGetProject(ctx, "Other"));
    EXPECT_FALSE(objGetProject(CodeContext{}, "VBAProject"));
    EXPECT_EQ(sGetComponentName(objGetComponent(m_objEditor.Project(), "Module1")), "Module1");
    EXPECT_FALSE(objGetComponent(m_objEditor.Project(), "Module2"));
    auto objFound = objGetReference(m_objEditor.Project(), "Scripting");
    ASSERT_TRUE(objFound);
    EXPECT_EQ(objFound->Name(), "Scripting");
    EXPECT_FALSE(objGetReference(m_objEditor.Project(), "ADODB"));
}

TEST_F(CodeLocationTest, ProjectFileAndDisplayNames) {
    auto objProject = m_objEditor.Project();
    // Without a file name, the full-path form is empty and the display name is the bare project
    // name.
    EXPECT_EQ(sGetProjectFileName(objProject, true), "");
    EXPECT_EQ(sGetProjectDisplayName(objProject), "VBAProject");

    auto objInfo = testing::ProjectNamed("VBAProject");
    objInfo.fileName = "C:\\Work\\Book1.xlsm";
    objProject->SetInfo(objInfo);
    // The bool picks the full path (true) or only its last part (false).
    EXPECT_EQ(sGetProjectFileName(objProject, true), "C:\\Work\\Book1.xlsm");
    EXPECT_EQ(sGetProjectFileName(objProject, false), "Book1.xlsm");
    EXPECT_EQ(sGetProjectDisplayName(objProject), "VBAProject (Book1.xlsm)");
}

struct FileNameCase {
    std::string sPath;
    std::string sExpected;
};

class FileNameTest : public ::testing::TestWithParam<FileNameCase> {};

// The last part of the path after either a backslash or a slash is returned only if it holds a
// dot: "C:\a.b\file" ends in "file", which has none, so the result is empty; a path without
// separators is itself the last part; "archive.tar.gz" keeps both of its dots.
TEST_P(FileNameTest, IsTheLastPartOfThePathWhenItHasADot) {
    EXPECT_EQ(sGetFileName(GetParam().sPath), GetParam().sExpected) << GetParam().sPath;
}

INSTANTIATE_TEST_SUITE_P(Paths, FileNameTest,
                         ::testing::Values(FileNameCase{"C:\\Work\\Book1.xlsm", "Book1.xlsm"},
                                           FileNameCase{"C:\\Work\\NoDot", ""}, FileNameCase{"", ""},
                                           // The only dot stands in a folder name: no file name.
                                           FileNameCase{"C:\\a.b\\file", ""}, FileNameCase{"Book1.xlsm", "Book1.xlsm"},
                                           FileNameCase{"/home/user/work/Book1.xlsm", "Book1.xlsm"},
                                           FileNameCase{"/home/user/a.b/file", ""},
                                           FileNameCase{"/tmp/ci.x/Orders/Book.xlsm", "Book.xlsm"},
                                           FileNameCase{"C:\\Work\\archive.tar.gz", "archive.tar.gz"}));

}  // namespace
}  // namespace vantix::code
