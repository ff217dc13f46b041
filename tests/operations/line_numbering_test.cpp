/*
 * Tests line numbering on in-memory projects. Fixture folders check that adding numbers gives an
 * expected file and that removing them gives the input back. Direct cases cover the remove and
 * prefix helpers, and other tests cover the number sequence for each scope, the handling of failed
 * code edits, and numbering the procedure at the cursor. The Numbering helper owns an editor, an
 * IDE state and an operation that reads its settings through a lambda on every run, so a test can
 * change settings after construction and before calling Run. ExpectLines writes the actual text to
 * the test output folder only on a mismatch, then reports each differing line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "operation_fixture.h"
#include "operations/numbering/line_numbering.h"
#include "test_files.h"

namespace vantix::operations::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Splits each line at its first '=', so a value may itself contain '='. Lines without '=' are
// skipped, and a repeated key keeps its last value. Keys that are missing and later read through
// operator[] come back as empty strings.
std::map<std::string, std::string> ReadCaseIni(const fs::path& path) {
    std::map<std::string, std::string> colValues;
    for (const std::string& sLine : test_support::ReadTestFileLines(path)) {
        const std::size_t lEqual = sLine.find('=');
        if (lEqual != std::string::npos) colValues[sLine.substr(0, lEqual)] = sLine.substr(lEqual + 1);
    }
    return colValues;
}

// One editor with the line-numbering operation as the main object would hold it.
class Numbering {
public:
    // The lambda captures this and returns the settings member, so every run sees the field's
    // current values. Because ideState also points at the member ide, the object must stay at the
    // same address while op is in use.
    Numbering() {
        OperationContext ctx;
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
        op = std::make_unique<LineNumberingOperation>(ctx, [this] { return settings; });
    }

    // Each list of lines becomes a standard module named Module1, Module2 and so on, in order.
    std::shared_ptr<host::memory::MemoryProject> AddProject(const std::string& sName,
                                                            const std::vector<Lines>& colModules) {
        std::vector<ComponentPlan> plans;
        for (std::size_t i = 0; i < colModules.size(); ++i)
            plans.emplace_back("Module" + std::to_string(i + 1), host::vbext_ct_StdModule, colModules[i]);
        return editor.AddProject(sName, plans);
    }

    // The search options are empty and hideWindowWhenFinished is false. The result is whatever
    // ExecuteOperation returns.
    bool Run(OperationKind eOperation, OperationScope eScope, const std::shared_ptr<host::VBProject>& objProject,
             const std::shared_ptr<host::VBComponent>& objComponent = nullptr) {
        return op->ExecuteOperation(
            Request(eOperation, eScope, objProject, objComponent, false, {"", false, false, false, false, false}));
    }

    // iModule is 1-based, so Text(p, 2) reads the second component. An index past the end is not
    // checked here.
    static Lines Text(const std::shared_ptr<host::memory::MemoryProject>& objProject, int iModule = 1) {
        return objProject->Components()[static_cast<std::size_t>(iModule - 1)]->Code()->AllLines().ToVector();
    }

    Editor editor;
    RecordingIdeState ide;
    LineNumberingSettings settings;
    std::unique_ptr<LineNumberingOperation> op;
};

void ExpectLines(const Lines& colExpected, const Lines& colActual, const std::string& sOutputName) {
    if (colExpected == colActual) return;
    const fs::path folder = fs::path(VANTIX_TEST_OUTPUT) / "line_numbering";
    fs::create_directories(folder);
    std::ofstream out(folder / sOutputName, std::ios::binary);
    for (const std::string& sLine : colActual) out << sLine << '\n';
    ADD_FAILURE() << "actual text written to " << (folder / sOutputName).string();
    for (std::size_t i = 0; i < std::max(colExpected.size(), colActual.size()); ++i) {
        const std::string sExpected = i < colExpected.size() ? colExpected[i] : "<none>";
        const std::string sActual = i < colActual.size() ? colActual[i] : "<none>";
        EXPECT_EQ(sExpected, sActual) << "line " << i + 1;
    }
}

// Fixture folders: input.bas numbered gives numbered.bas, and (unless roundtrip=0) removing the
// numbers from numbered.bas gives input.bas back.
class LineNumberingFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(LineNumberingFixture, AddsAndRemovesAsExpected) {
    const fs::path folder = fs::path(VANTIX_TEST_FIXTURES) / "operations" / "line_numbering" / GetParam();
    const Lines colInput = test_support::ReadTestFileLines(folder / "input.bas");
    const Lines colNumbered = test_support::ReadTestFileLines(folder / "numbered.bas");
    auto colOptions = ReadCaseIni(folder / "case.ini");
    ASSERT_FALSE(colInput.empty());

    Numbering numbering;
    // Options from case.ini: style "2" selects version2, and increment, when present, replaces the
    // default through stol, which throws on a non-number. roundtrip "0" skips the removal half of
    // the test.
    numbering.settings.version2 = colOptions["style"] == "2";
    if (!colOptions["increment"].empty()) numbering.settings.increment = std::stol(colOptions["increment"]);
    auto objProject = numbering.AddProject("P", {colInput});
    // Item(1) is the single module added just above.
    auto objComponent = objProject->VBComponents()->Item(1);

    EXPECT_TRUE(numbering.Run(OperationKind::AddLineNumbers, OperationScope::Component, objProject, objComponent));
    ExpectLines(colNumbered, Numbering::Text(objProject), GetParam() + ".numbered.bas");
    if (colOptions["roundtrip"] == "0") return;
    EXPECT_TRUE(numbering.Run(OperationKind::RemoveLineNumbers, OperationScope::Component, objProject, objComponent));
    ExpectLines(colInput, Numbering::Text(objProject), GetParam() + ".removed.bas");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineNumberingFixture,
                         ::testing::Values("every_line_class", "version2", "renumber", "jump_labels",
                                           "jump_labels_version2"));

struct RemovalCase {
    const char* raw;
    bool continuation;
    const char* expected;
};

// Each case gives a raw line, whether it continues a previous line, and the expected result. A
// number together with its padding fills a six-column field, and only those six columns are
// removed: "10" followed by ten blanks keeps six blanks. Six blanks alone count as an empty number
// field. Labels, directives and nested declarations keep their indentation, and a line starting
// with "0" is left as it is. On a continuation line, up to six leading blanks are dropped and
// digits are never taken.
TEST(LineNumberRemoval, TakesOnlyWhatAddingPuts) {
    const RemovalCase colCases[] = {
        {"10    x = 1", false, "x = 1"},
        {"12345 x = 1", false, "x = 1"},
        {"10          x = 1", false, "      x = 1"},
        {"      x = 1", false, "x = 1"},
        {"      ' note", false, "' note"},
        {"          ", false, "    "},
        {"      Retry:", false, "      Retry:"},
        {"      ErrorHandler: ' here", false, "      ErrorHandler: ' here"},
        {"        #If VBA7 Then", false, "        #If VBA7 Then"},
        {"      Private Sub Inner()", false, "      Private Sub Inner()"},
        {"0     x = 1", false, "0     x = 1"},
        {"         1, 2)", true, "   1, 2)"},
        {"1, 2)", true, "1, 2)"},
        {"  3, 4)", true, "3, 4)"},
    };
    for (const RemovalCase& c : colCases)
        EXPECT_EQ(c.expected, svRemoveLineNumber(c.raw, c.continuation)) << "'" << c.raw << "'";
}

// In the six-character style the number is left-aligned and padded to width six: 10 gets four
// blanks, and 65535 fills five columns plus one blank. Version2 pads to width seven.
TEST(LineNumberPrefix, IsLeftAlignedInItsField) {
    EXPECT_EQ("10    ", sGetLineNumberPrefix(10));
    EXPECT_EQ("65535 ", sGetLineNumberPrefix(65535));
    EXPECT_EQ("10     ", sGetLineNumberPrefixVersion2(10));
    EXPECT_EQ("1      ", sGetLineNumberPrefixVersion2(1));
}

TEST(LineNumberRemoval, LeavesProceduresWithoutNumbersAlone) {
    // Six blanks of indentation and digits on a continuation line are not numbers.
    const Lines colModule = {"Sub A()", "      x = Array(1, _", "2, 3)", "      y = 1", "      Done:", "End Sub"};
    Numbering numbering;
    auto objProject = numbering.AddProject("P", {colModule});
    EXPECT_TRUE(numbering.Run(OperationKind::RemoveLineNumbers, OperationScope::Project, objProject));
    EXPECT_EQ(colModule, Numbering::Text(objProject));
    // An empty edit log shows that no line was replaced at all, not only that the text ended up
    // the same.
    EXPECT_TRUE(objProject->Components()[0]->Code()->EditLog().empty());
}

TEST(LineNumberRemoval, ContinuationDigitsSurviveAddAndRemove) {
    const Lines colModule = {"Sub A()", "    x = Array(1, _", "123, 3)", "End Sub"};
    Numbering numbering;
    auto objProject = numbering.AddProject("P", {colModule});
    numbering.Run(OperationKind::AddLineNumbers, OperationScope::Project, objProject);
    // Adding shifts the continuation line right by six blanks instead of numbering it. Removal
    // takes exactly those six back, so "123" is never read as a line number.
    EXPECT_EQ((Lines{"Sub A()", "10        x = Array(1, _", "      123, 3)", "End Sub"}), Numbering::Text(objProject));
    numbering.Run(OperationKind::RemoveLineNumbers, OperationScope::Project, objProject);
    EXPECT_EQ(colModule, Numbering::Text(objProject));
}

// Two procedures with three body lines in total, shared by the sequence tests.
Lines TwoProcedures() { return {"Sub A()", "    a = 1", "    b = 2", "End Sub", "Sub B()", "    c = 3", "End Sub"}; }

struct SequenceCase {
    const char* name;
    bool bUnique;
    OperationScope eScope;
    Lines expected;
};

class LineNumberSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LineNumberSequence, RestartsOrContinues) {
    const SequenceCase& c = GetParam();
    Numbering numbering;
    numbering.settings.uniqueNumbersInProject = c.bUnique;
    auto objProject = numbering.AddProject("P", {TwoProcedures()});
    // Every case passes the same project and first component; only the scope and the uniqueness
    // setting differ.
    numbering.Run(OperationKind::AddLineNumbers, c.eScope, objProject, objProject->VBComponents()->Item(1));
    EXPECT_EQ(c.expected, Numbering::Text(objProject));
}

// These expectations use the default increment of 10. The prefix is "10" plus four blanks,
// followed by the line's own four-blank indent.
const Lines kRestarting = {"Sub A()", "10        a = 1", "20        b = 2", "End Sub",
                           "Sub B()", "10        c = 3", "End Sub"};
const Lines kContinuing = {"Sub A()", "10        a = 1", "20        b = 2", "End Sub",
                           "Sub B()", "30        c = 3", "End Sub"};

// With Component scope the numbers restart in each procedure even when uniqueNumbersInProject is
// on.
INSTANTIATE_TEST_SUITE_P(
    Scopes, LineNumberSequence,
    ::testing::Values(SequenceCase{"ProjectUnique", true, OperationScope::Project, kContinuing},
                      SequenceCase{"ProjectPerProcedure", false, OperationScope::Project, kRestarting},
                      SequenceCase{"ComponentIgnoresUnique", true, OperationScope::Component, kRestarting}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineNumberSequence, EveryProjectOfTheGroupStartsAgain) {
    Numbering numbering;
    numbering.settings.uniqueNumbersInProject = true;
    auto p1 = numbering.AddProject("P1", {TwoProcedures()});
    auto p2 = numbering.AddProject("P2", {TwoProcedures(), TwoProcedures()});
    numbering.Run(OperationKind::AddLineNumbers, OperationScope::ProjectGroup, nullptr);
    EXPECT_EQ(kContinuing, Numbering::Text(p1));
    EXPECT_EQ(kContinuing, Numbering::Text(p2, 1));
    // The sequence runs on through the components of one project.
    EXPECT_EQ("40        a = 1", Numbering::Text(p2, 2)[1]);
    // Module 1 of P2 ended at 30, so module 2 continues with 40, 50 and 60. Index 5 is the line "c
    // = 3".
    EXPECT_EQ("60        c = 3", Numbering::Text(p2, 2)[5]);
}

// With an increment of 20000 the numbers go 20000, 40000, 60000. The next value, 80000, would pass
// 65535, so the sequence returns to the increment, 20000, not to zero.
TEST(LineNumberSequence, WrapsToTheIncrementAbove65535) {
    Numbering numbering;
    numbering.settings.increment = 20000;
    auto objProject = numbering.AddProject("P", {{"Sub A()", "a", "b", "c", "d", "End Sub"}});
    numbering.Run(OperationKind::AddLineNumbers, OperationScope::Project, objProject);
    EXPECT_EQ((Lines{"Sub A()", "20000 a", "40000 b", "60000 c", "20000 d", "End Sub"}), Numbering::Text(objProject));
}

TEST(LineNumberFailure, OutOfMemoryShowsTheLineAndStopsTheRun) {
    Numbering numbering;
    Lines colModule;
    colModule.push_back("Sub A()");
    for (int i = 0; i < 12; ++i) colModule.push_back("    x = " + std::to_string(i));
    colModule.push_back("End Sub");
    auto objProject = numbering.AddProject("P", {colModule, TwoProcedures()});
    auto objCode = objProject->Components()[0]->Code();
    // Edits to the first module fail with an out-of-memory error.
    objCode->FailNextEdits(host::err::OutOfMemory, -1);

    numbering.Run(OperationKind::AddLineNumbers, OperationScope::Project, objProject);

    // The error is shown once as a prompt, with its own message box title, and the first module
    // keeps its original text.
    EXPECT_EQ((std::vector<std::string>{"Out of memory"}), numbering.editor.Prompts());
    EXPECT_EQ("Vantix 3.0", numbering.editor.ui->MsgBoxes().at(0).title);
    EXPECT_EQ(colModule, Numbering::Text(objProject, 1));
    // The run stopped: the next component was not numbered.
    EXPECT_EQ(TwoProcedures(), Numbering::Text(objProject, 2));
    // The failing line is line 2: below 6, so it becomes the top line.
    EXPECT_EQ(2, objCode->CodePane()->TopLine());
}

TEST(LineNumberFailure, OutOfMemoryFurtherDownScrollsFourLinesAbove) {
    Numbering numbering;
    Lines colModule = {"Sub A()"};
    for (int i = 0; i < 12; ++i) colModule.push_back("    x = " + std::to_string(i));
    colModule.push_back("End Sub");
    auto objProject = numbering.AddProject("P", {colModule});
    auto objCode = objProject->Components()[0]->Code();
    objCode->FailNextEdits(host::err::OutOfMemory, 1);
    EXPECT_FALSE(numbering.op->bReplaceLine(*objCode, 10, "x"));
    EXPECT_EQ(6, objCode->CodePane()->TopLine());
}

// Only the first edit fails, and with a different error. "    a = 1" keeps its text, but the
// sequence still advances, so "b = 2" gets 20. The run returns true and shows no prompt.
TEST(LineNumberFailure, OtherReplaceFailuresAreIgnored) {
    Numbering numbering;
    auto objProject = numbering.AddProject("P", {TwoProcedures()});
    objProject->Components()[0]->Code()->FailNextEdits(host::err::InvalidProcedureCall, 1);
    EXPECT_TRUE(numbering.Run(OperationKind::AddLineNumbers, OperationScope::Project, objProject));
    EXPECT_TRUE(numbering.editor.Prompts().empty());
    EXPECT_EQ((Lines{"Sub A()", "    a = 1", "20        b = 2", "End Sub", "Sub B()", "10        c = 3", "End Sub"}),
              Numbering::Text(objProject));
}

class CurrentProcedure : public ::testing::Test {
protected:
    // One module with a declarations line before two procedures, with unique numbering turned on.
    void SetUp() override {
        numbering.settings.uniqueNumbersInProject = true;
        objProject = numbering.AddProject("P", {{"Option Explicit", "Sub A()", "    a = 1", "End Sub", "Sub B()",
                                                 "    b = 1", "    c = 2", "End Sub"}});
        objCode = objProject->Components()[0]->Code();
    }

    // Show makes the pane active, and the selection is collapsed to column 1 of lLine.
    void PutCursor(long lLine) {
        auto objPane = objCode->CodePane();
        objPane->Show();
        objPane->SetSelection(lLine, 1, lLine, 1);
    }

    Numbering numbering;
    std::shared_ptr<host::memory::MemoryProject> objProject;
    std::shared_ptr<host::memory::MemoryCodeModule> objCode;
};

TEST_F(CurrentProcedure, NumbersOnlyTheProcedureAtTheCursor) {
    PutCursor(6);
    numbering.op->NumberCurrentProcedure(OperationKind::AddLineNumbers);
    EXPECT_EQ((Lines{"Option Explicit", "Sub A()", "    a = 1", "End Sub", "Sub B()", "10        b = 1",
                     "20        c = 2", "End Sub"}),
              objCode->AllLines());
    numbering.op->NumberCurrentProcedure(OperationKind::RemoveLineNumbers);
    EXPECT_EQ(
        (Lines{"Option Explicit", "Sub A()", "    a = 1", "End Sub", "Sub B()", "    b = 1", "    c = 2", "End Sub"}),
        objCode->AllLines());
    EXPECT_TRUE(numbering.editor.Prompts().empty());
}

TEST_F(CurrentProcedure, OutsideEveryProcedureShowsMessage903) {
    PutCursor(1);
    numbering.op->NumberCurrentProcedure(OperationKind::AddLineNumbers);
    EXPECT_EQ((std::vector<std::string>{"The line from the cursor doesn't belong to a procedure."}),
              numbering.editor.Prompts());
    EXPECT_TRUE(objCode->EditLog().empty());
}

TEST_F(CurrentProcedure, WithoutCodePaneShowsMessage901) {
    // PutCursor is never called, so no pane has been shown.
    numbering.op->NumberCurrentProcedure(OperationKind::AddLineNumbers);
    EXPECT_EQ((std::vector<std::string>{"There is no active code window."}), numbering.editor.Prompts());
    EXPECT_TRUE(objCode->EditLog().empty());
}

}  // namespace
}  // namespace vantix::operations::testing
