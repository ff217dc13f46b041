/*
 * Tests the source code review in three layers. eGetUsage classifies how a name occurs in a span
 * of ModuleText, colGetStatements splits logical lines into statements, and
 * ReviewSourceCodeOperation reviews single components, with its findings flattened to
 * procedure|line|text strings. The Review fixture adds a fresh project for each call, holding one
 * component named M, runs the operation at Component scope and records whether it found nothing.
 * The parameterized tables cover each kind of unused item, code laid out in unusual ways, event
 * handlers and callbacks, and procedures written on one line or with commented bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "code/line_rules.h"
#include "operation_fixture.h"
#include "operations/review/review_source_code.h"
#include "operations/review/review_usage.h"
#include "platform/text_trim.h"

namespace vantix::operations::testing {
namespace {

// Suffix added to a finding when the name appears only in comments.
const std::string kCommentsOnly = " (it is used only inside commented block)";

// Builds the review operation the way the walk tests build theirs, with no events object.
class Review {
public:
    Review() {
        OperationContext ctx;
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
        op = std::make_unique<ReviewSourceCodeOperation>(ctx);
    }

    // Reviews one component and returns "procedure|line|text" per finding, in order.
    std::vector<std::string> Findings(host::vbext_ComponentType eType, const std::vector<std::string>& colLines,
                                      const std::vector<host::memory::ControlInfo>& colControls = {}) {
        // Each call creates a new project, P1, P2 and so on, so repeated calls in one test never
        // clash. The single component is always item 1.
        auto objProject = editor.AddProject("P" + std::to_string(++m_lProjects), {ComponentPlan("M", eType, colLines)});
        auto objComponent = objProject->VBComponents()->Item(1);
        // Controls are set on the in-memory designer only when some are given; this is how forms
        // come to know their controls.
        if (!colControls.empty())
            std::dynamic_pointer_cast<host::memory::MemoryComponent>(objComponent)->SetDesignerControls(colControls);
        // ExecuteOperation returns true when nothing was found.
        bFoundNothing =
            op->ExecuteOperation(Request(OperationKind::ReviewSourceCode, OperationScope::Component, objProject,
                                         objComponent, false, {"", false, false, false, false, false}));
        std::vector<std::string> colFindings;
        for (const results::ResultItem& item : op->udResults()->ResultItems())
            colFindings.push_back(item.procedure + "|" + std::to_string(item.tag.lLine) + "|" + item.text);
        return colFindings;
    }

    // Returns the raw result items of the last run, for tests that check where each finding leads.
    std::vector<results::ResultItem> Items() const { return op->udResults()->ResultItems(); }

    Editor editor;
    RecordingIdeState ide;
    std::unique_ptr<ReviewSourceCodeOperation> op;
    bool bFoundNothing = false;

private:
    // Counts the projects added so far, to name the next one.
    long m_lProjects = 0;
};

// Turns a braced list of C strings into a line vector for ModuleText and AddProject.
std::vector<std::string> Lines(std::initializer_list<const char*> colLines) {
    return {colLines.begin(), colLines.end()};
}

// The procedure text carried by findings in the declarations section, also used below as a prefix
// to filter those findings out.
const std::string kDecl = "(General)-(Declarations)";

// --- the usage search ----------------------------------------------------------------------

struct UsageCase {
    const char* name;
    // lines become a ModuleText that is searched from its first line to its last.
    std::vector<std::string> lines;
    std::string searched;
    // When true, a name after a dot counts as a member, not as a use.
    bool memberAccessRule;
    eUsage expected;
};

class UsageSearchTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageSearchTest, ClassifiesTheRange) {
    const UsageCase& c = GetParam();
    const ModuleText objText(c.lines);
    EXPECT_EQ(eGetUsage(objText, c.searched, 1, objText.lCountOfLines(), c.memberAccessRule), c.expected);
}

// Matches are whole-word and case-sensitive, and underscores count as part of a word. Text in
// string literals and the name left of := are ignored. A type character or trailing () is stripped
// from the searched name, so s$ matches s. A comment mention gives CommentsOnly only when no real
// use appears in the range. With the member rule on, a later o.a gives NotFound even after a
// comment mention, but the qualifier in a.Name still counts. An empty name is never found.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageSearchTest,
    ::testing::Values(
        UsageCase{"PlainUse", {"x = a + 1"}, "a", false, eUsage::Used},
        UsageCase{"NothingThere", {"x = b + 1"}, "a", false, eUsage::NotFound},
        UsageCase{"PartOfLongerNameWithUnderscore", {"x = a_b + b_a"}, "a", false, eUsage::NotFound},
        UsageCase{"CommentLine", {"' a is mentioned"}, "a", false, eUsage::CommentsOnly},
        UsageCase{"RemLine", {"Rem a is mentioned"}, "a", false, eUsage::CommentsOnly},
        UsageCase{"TrailingComment", {"x = 1 ' a here"}, "a", false, eUsage::CommentsOnly},
        UsageCase{"CommentThenUse", {"' a", "x = a"}, "a", false, eUsage::Used},
        UsageCase{"InsideString", {"x = \"a\""}, "a", false, eUsage::NotFound},
        UsageCase{"AfterString", {"x = \"b\" & a"}, "a", false, eUsage::Used},
        UsageCase{"NamedArgumentName", {"Call f(a:=1)"}, "a", false, eUsage::NotFound},
        UsageCase{"NamedArgumentValue", {"Call f(b:=a)"}, "a", false, eUsage::Used},
        UsageCase{"NamedArgumentValueMember", {"Call f(b:=a.Name)"}, "a", true, eUsage::Used},
        UsageCase{"MemberWithRule", {"x = o.a"}, "a", true, eUsage::NotFound},
        UsageCase{"MemberWithoutRule", {"x = Me.a"}, "a", false, eUsage::Used},
        UsageCase{"MemberResetsCommentState", {"' a", "x = o.a"}, "a", true, eUsage::NotFound},
        UsageCase{"CaseSensitive", {"x = A"}, "a", false, eUsage::NotFound},
        UsageCase{"TypeCharacterDropped", {"x = s"}, "s$", false, eUsage::Used},
        UsageCase{"ArrayNameCut", {"x = arr(1)"}, "arr()", false, eUsage::Used},
        UsageCase{"UnderscoreName", {"x = m_lCount"}, "m_lCount", false, eUsage::Used},
        UsageCase{"UnderscoreNameInsideLonger", {"x = m_lCount2 + xm_lCount"}, "m_lCount", false, eUsage::NotFound},
        UsageCase{"EmptyName", {"x = a"}, "", false, eUsage::NotFound}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(UsageSearch, RespectsTheRange) {
    const ModuleText objText(Lines({"a = 1", "b = 2", "a = 3"}));
    EXPECT_EQ(eGetUsage(objText, "a", 2, 2, false), eUsage::NotFound);
    EXPECT_EQ(eGetUsage(objText, "a", 2, 3, false), eUsage::Used);
    EXPECT_EQ(eGetUsage(objText, "a", 3, 2, false), eUsage::NotFound);
}

// The optional column applies to the first line. In "Dim a: a = 1" the colon is column 6, so
// starting there finds the a at column 8, while column 9 is already past it.
TEST(UsageSearch, StartsAtTheColumnGiven) {
    const ModuleText objText(Lines({"Dim a: a = 1", "b = 2"}));
    EXPECT_EQ(eGetUsage(objText, "a", 1, 2, false, 6), eUsage::Used);
    EXPECT_EQ(eGetUsage(objText, "a", 1, 2, false, 9), eUsage::NotFound);
}

TEST(ModuleStatements, SplitAtColonsAndKnowWhereTheRestBegins) {
    const ModuleText objText(Lines({"Dim a As Long: a = 1 ' a: b", "Dim b _", "    As Long: b = 2", "x = 3"}));
    long lLast = 0;
    const auto colFirst = objText.colGetStatements(1, lLast);
    EXPECT_EQ(lLast, 1);
    ASSERT_EQ(colFirst.size(), 2u);
    EXPECT_EQ(colFirst[0].sText, "Dim a As Long");
    EXPECT_EQ(std::make_pair(colFirst[0].lNextLine, colFirst[0].lNextColumn), std::make_pair(1L, 15L));
    EXPECT_EQ(colFirst[1].sText, "a = 1");
    EXPECT_EQ(std::make_pair(colFirst[1].lNextLine, colFirst[1].lNextColumn), std::make_pair(2L, 1L));
    const auto colSecond = objText.colGetStatements(2, lLast);
    EXPECT_EQ(lLast, 3);
    ASSERT_EQ(colSecond.size(), 2u);
    EXPECT_EQ(std::make_pair(colSecond[0].lNextLine, colSecond[0].lNextColumn), std::make_pair(3L, 13L));
    EXPECT_EQ(colSecond[1].sText, "b = 2");
}

// --- finding kinds -------------------------------------------------------------------------

struct FindingCase {
    const char* name;
    host::vbext_ComponentType type;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

// The same test runs three tables: item kinds, code written outside the editor, and procedures on
// one line or with commented bodies.
class FindingTest : public ::testing::TestWithParam<FindingCase> {};

TEST_P(FindingTest, ListsExactlyTheUnusedItems) {
    const FindingCase& c = GetParam();
    Review review;
    // Findings come in module order, and each carries the text of its procedure's first line, so a
    // one-line procedure carries its whole line.
    EXPECT_EQ(review.Findings(c.type, c.lines), c.expected);
    // bFoundNothing must agree with the finding list being empty.
    EXPECT_EQ(review.bFoundNothing, c.expected.empty());
}

// Short names for the two component types most rows use.
const auto kStd = host::vbext_ct_StdModule;
const auto kClass = host::vbext_ct_ClassModule;

// Parameters, locals, private procedures and private module items are reported when their scope
// holds no use. A parameter seen only as o.x is unused under the member rule, and Static or
// multi-name Dim checks every name. Public and Global items are never reported, and a call from
// inside the same procedure is not a use. Main is exempt, in any case, only in standard modules.
// Each duplicate procedure is reviewed over its own lines, and module-level findings give the
// declaration's first line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FindingTest,
    ::testing::Values(
        FindingCase{"UnusedParameter",
                    kStd,
                    Lines({"Public Sub A(x As Long, y As Long)", "    Debug.Print x", "End Sub"}),
                    {"Public Sub A(x As Long, y As Long)|1|The parameter 'y' is not used"}},
        FindingCase{"ParameterUsedOnlyAsMember",
                    kStd,
                    Lines({"Public Sub A(x As Long)", "    Debug.Print o.x", "End Sub"}),
                    {"Public Sub A(x As Long)|1|The parameter 'x' is not used"}},
        FindingCase{"ParameterInCommentOnly",
                    kStd,
                    Lines({"Public Sub A(x As Long)", "    ' x is ignored", "    Beep", "End Sub"}),
                    {"Public Sub A(x As Long)|1|The parameter 'x' is not used" + kCommentsOnly}},
        FindingCase{"UnusedLocalsBothKinds",
                    kStd,
                    Lines({"Public Sub A()", "    Dim v As Long", "    Const c = 1", "    Beep", "End Sub"}),
                    {"Public Sub A()|2|The variable 'v' is not used", "Public Sub A()|3|The constant 'c' is not used"}},
        FindingCase{"TwoVariableDimFirstUnused",
                    kStd,
                    Lines({"Public Sub A()", "    Dim v As Long, w As Long", "    w = 1", "End Sub"}),
                    {"Public Sub A()|2|The variable 'v' is not used"}},
        FindingCase{"TwoVariableDimSecondUnused",
                    kStd,
                    Lines({"Public Sub A()", "    Dim v As Long, w As Long", "    v = 1", "End Sub"}),
                    {"Public Sub A()|2|The variable 'w' is not used"}},
        FindingCase{"StaticSearchesEveryName",
                    kStd,
                    Lines({"Public Sub A()", "    Static v As Long, w As Long", "    Beep", "End Sub"}),
                    {"Public Sub A()|2|The variable 'v' is not used", "Public Sub A()|2|The variable 'w' is not used"}},
        FindingCase{"LocalUsedAfterColon", kStd, Lines({"Public Sub A()", "    Dim v As Long: v = 1", "End Sub"}), {}},
        FindingCase{"LocalsDeclaredInAnyCaseOnAnyLineOfTheStatement",
                    kStd,
                    Lines({"Public Sub A()", "    x = 1 + _", "        2: dim v As Long", "10 STATIC w As Long",
                           "    Beep", "End Sub"}),
                    {"Public Sub A()|2|The variable 'v' is not used", "Public Sub A()|4|The variable 'w' is not used"}},
        FindingCase{"ContinuedLocalReportsItsFirstLine",
                    kStd,
                    Lines({"Public Sub A()", "    Dim v _", "        As Long", "    Beep", "End Sub"}),
                    {"Public Sub A()|2|The variable 'v' is not used"}},
        FindingCase{"UnusedPrivateProcedure",
                    kStd,
                    Lines({"Private Sub Helper()", "    Beep", "End Sub"}),
                    {"Private Sub Helper()|1|The procedure 'Helper' is not used"}},
        FindingCase{"PrivateProcedureCalledAbove",
                    kStd,
                    Lines({"Public Sub A()", "    Helper", "End Sub", "Private Sub Helper()", "    Beep", "End Sub"}),
                    {}},
        FindingCase{"PrivateProcedureCalledBelow",
                    kStd,
                    Lines({"Private Sub Helper()", "    Beep", "End Sub", "Public Sub A()", "    Helper", "End Sub"}),
                    {}},
        FindingCase{"RecursionIsNotAUse",
                    kStd,
                    Lines({"Private Sub Helper()", "    Helper", "End Sub"}),
                    {"Private Sub Helper()|1|The procedure 'Helper' is not used"}},
        FindingCase{"PublicItemsNeverReported",
                    kStd,
                    Lines({"Public Const C = 1", "Public V As Long", "Global G As Long", "Public Sub A()", "    Beep",
                           "End Sub"}),
                    {}},
        FindingCase{"MainInStandardModule", kStd, Lines({"Private Sub MAIN()", "    Beep", "End Sub"}), {}},
        FindingCase{"MainInClassModule",
                    kClass,
                    Lines({"Private Sub Main()", "    Beep", "End Sub"}),
                    {"Private Sub Main()|1|The procedure 'Main' is not used"}},
        FindingCase{"ModuleItemsUnused",
                    kStd,
                    Lines({"Private m_a As Long", "Dim m_b As Long", "Const C = 1", "Private Const D = 2",
                           "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long",
                           "Private Type TPoint", "    X As Long", "End Type", "Private Enum EColor", "    Red",
                           "End Enum", "Public Sub A()", "    Beep", "End Sub"}),
                    {kDecl + "|1|The variable 'm_a' is not used", kDecl + "|2|The variable 'm_b' is not used",
                     kDecl + "|3|The constant 'C' is not used", kDecl + "|4|The constant 'D' is not used",
                     kDecl + "|5|The declaration Declare 'GetTickCount' is not used",
                     kDecl + "|6|The UDT Type 'TPoint' is not used", kDecl + "|9|The type Enum 'EColor' is not used"}},
        FindingCase{
            "ModuleItemsUsed",
            kStd,
            Lines({"Private m_a As Long", "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                   "Private Type TPoint", "    X As Long", "End Type", "Private Enum EColor", "    Red = 1", "End Enum",
                   "Public Sub A()", "    Dim p As TPoint", "    p.X = Me.m_a + GetTickCount + Red", "End Sub"}),
            {}},
        FindingCase{"EnumUsedAboveItsStatement",
                    kStd,
                    Lines({"Private m_e As EColor", "Private Enum EColor", "    Red", "End Enum", "Public Sub A()",
                           "    m_e = 0", "End Sub"}),
                    {}},
        FindingCase{"ModuleVariableInCommentOnly",
                    kStd,
                    Lines({"Private m_a As Long", "Public Sub A()", "    ' m_a = 1", "End Sub"}),
                    {kDecl + "|1|The variable 'm_a' is not used" + kCommentsOnly}},
        FindingCase{"WithEventsVariable",
                    kClass,
                    Lines({"Private WithEvents m_obj As Collection", "Public Sub A()", "    Beep", "End Sub"}),
                    {kDecl + "|1|The variable 'm_obj' is not used"}},
        FindingCase{"MultiVariableModuleStatementSearchesEachName",
                    kStd,
                    Lines({"Private a, b As Long", "Public Sub A1()", "    x = b", "End Sub"}),
                    {kDecl + "|1|The variable 'a' is not used"}},
        FindingCase{"ContinuedModuleStatementReportsFirstLine",
                    kStd,
                    Lines({"Private m_a _", "    As Long", "Public Sub A()", "    Beep", "End Sub"}),
                    {kDecl + "|1|The variable 'm_a' is not used"}},
        FindingCase{"DuplicateProceduresEachReviewedInTheirOwnLines",
                    kStd,
                    Lines({"Public Sub A(x As Long)", "    Beep", "End Sub", "Public Sub A(y As Long)",
                           "    Debug.Print y", "End Sub"}),
                    {"Public Sub A(x As Long)|1|The parameter 'x' is not used"}}),
    [](const ::testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

// --- code written outside the editor: keywords in any case, blanks, colons, type characters ----

INSTANTIATE_TEST_SUITE_P(
    Reading, FindingTest,
    ::testing::Values(
        FindingCase{"LowerCaseDim",
                    kStd,
                    Lines({"Public Sub A()", "    dim total as long", "    Beep", "End Sub"}),
                    {"Public Sub A()|2|The variable 'total' is not used"}},
        FindingCase{
            "LowerCaseAs", kStd, Lines({"Public Sub A()", "    Dim iRet as Long", "    iRet = 1", "End Sub"}), {}},
        FindingCase{"LowerCaseConst",
                    kStd,
                    Lines({"Private const VT = &Hd", "Public Sub A()", "    Beep", "End Sub"}),
                    {kDecl + "|1|The constant 'VT' is not used"}},
        FindingCase{"LowerCaseParameterKeywords",
                    kStd,
                    Lines({"Public Sub A(optional byref extra as variant)", "    Beep", "End Sub"}),
                    {"Public Sub A(optional byref extra as variant)|1|The parameter 'extra' is not used"}},
        FindingCase{"LowerCaseEndFunction",
                    kStd,
                    Lines({"private function Helper() as long", "    Helper = 1", "end function",
                           "Public Sub B(x As Long)", "    Beep", "End Sub"}),
                    {"private function Helper() as long|1|The procedure 'Helper' is not used",
                     "Public Sub B(x As Long)|4|The parameter 'x' is not used"}},
        FindingCase{"LowerCaseDeclarePtrSafe",
                    kStd,
                    Lines({"private declare ptrsafe function GetTickCount lib \"kernel32\" () as long",
                           "Public Sub A()", "    Beep", "End Sub"}),
                    {kDecl + "|1|The declaration Declare 'GetTickCount' is not used"}},
        FindingCase{"LowerCaseStaticAndRem",
                    kStd,
                    Lines({"Public Sub A()", "    static n as long", "    rem n = 1", "End Sub"}),
                    {"Public Sub A()|2|The variable 'n' is not used" + kCommentsOnly}},
        FindingCase{"TwoBlanksBeforeAs",
                    kStd,
                    Lines({"Public Sub A()", "    Dim Ip  As String ' comment", "    Beep", "End Sub"}),
                    {"Public Sub A()|2|The variable 'Ip' is not used"}},
        FindingCase{"ColonAssignmentIsAUse",
                    kStd,
                    Lines({"Public Sub A(Y)", "    Dim s$: s = Replace(Y, \" As \", \":\")", "End Sub"}),
                    {}},
        FindingCase{"ColonEndsTheDeclaration",
                    kStd,
                    Lines({"Public Sub A(Ws, Vis)", "    Dim OupVisHid: SetVis Ws, Vis", "End Sub"}),
                    {"Public Sub A(Ws, Vis)|2|The variable 'OupVisHid' is not used"}},
        FindingCase{"AssignmentCountsTheSameOnAnyLine",
                    kStd,
                    Lines({"Public Sub A()", "    Dim n&: n = 1", "    Dim m&", "    m = 1", "End Sub"}),
                    {}},
        FindingCase{"DeclarationsAfterAColon",
                    kStd,
                    Lines({"Private a As Long: Private b As Long", "Public Sub A1()",
                           "    Dim i As Long: Dim j As Long", "    x = b + j", "End Sub"}),
                    {kDecl + "|1|The variable 'a' is not used", "Public Sub A1()|3|The variable 'i' is not used"}},
        FindingCase{"TypeCharacterBelongsToTheType",
                    kStd,
                    Lines({"Private m_s$", "Public Function F$(ByVal s$)", "    Dim n&", "End Function"}),
                    {kDecl + "|1|The variable 'm_s' is not used",
                     "Public Function F$(ByVal s$)|2|The parameter 's' is not used",
                     "Public Function F$(ByVal s$)|3|The variable 'n' is not used"}},
        FindingCase{"ParametersWithoutAs",
                    kStd,
                    Lines({"Public Sub F(X, Y$)", "    Beep", "End Sub"}),
                    {"Public Sub F(X, Y$)|1|The parameter 'X' is not used",
                     "Public Sub F(X, Y$)|1|The parameter 'Y' is not used"}},
        FindingCase{"ContinuedDeclareAtItsFirstLine",
                    kStd,
                    Lines({"Private Declare Function GetTickCount _", "    Lib \"kernel32\" () As Long",
                           "Public Sub A()", "    Beep", "End Sub"}),
                    {kDecl + "|1|The declaration Declare 'GetTickCount' is not used"}},
        FindingCase{"LineNumberBeforeDim",
                    kStd,
                    Lines({"Public Sub A()", "10    Dim x As Long", "20    Beep", "End Sub"}),
                    {"Public Sub A()|2|The variable 'x' is not used"}},
        FindingCase{"LowerCaseAddressOf",
                    kStd,
                    Lines({"Public Sub Start()", "    SetTimer 0, 0, 10, addressof  TimerProc", "End Sub",
                           "Public Sub TimerProc(ByVal hWnd As Long)", "    Beep", "End Sub"}),
                    {}}),
    [](const ::testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

// --- event handlers, callbacks and empty bodies ---------------------------------------------

struct HandlerCase {
    // declarations go above a generated one-parameter Private Sub named by procedure, and reported
    // says whether any finding must remain for that Sub.
    const char* name;
    host::vbext_ComponentType type;
    std::vector<std::string> declarations;
    std::string procedure;
    bool reported;
};

class HandlerTest : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerTest, ReportsOnlyWhatIsNotAHandler) {
    const HandlerCase& c = GetParam();
    std::vector<std::string> colLines = c.declarations;
    // The @ in the template is replaced with the procedure name.
    for (const char* sLine : {"Private Sub @(ByVal Arg As Long)", "    Beep", "End Sub"}) {
        std::string sText = sLine;
        const std::size_t lAt = sText.find('@');
        if (lAt != std::string::npos) sText.replace(lAt, 1, c.procedure);
        colLines.push_back(sText);
    }
    Review review;
    std::vector<host::memory::ControlInfo> colControls;
    // Forms get one control, cmdOK, so handler names can be checked against a known control.
    if (c.type == host::vbext_ct_MSForm) colControls.push_back({"cmdOK", "CommandButton", "", "OK"});
    // Only the procedure's own findings: a WithEvents variable is used by no statement.
    std::vector<std::string> colFindings;
    for (const std::string& sFinding : review.Findings(c.type, colLines, colControls)) {
        if (sFinding.compare(0, kDecl.size(), kDecl) != 0) colFindings.push_back(sFinding);
    }
    // Only whether findings remain is checked: a handler must not have even its unused Arg
    // reported.
    EXPECT_EQ(!colFindings.empty(), c.reported) << ::testing::PrintToString(colFindings);
}

// In forms, Name_Event counts as a handler when Name is a known control in any case, or is
// Controls or UserForm. In classes, Class_ counts in any case, as do prefixes from Implements,
// where the last part of a qualified name is used, and from WithEvents variables declared with
// Private, Public or Dim, including names that contain an underscore. Standard modules have no
// handlers, and document and designer components report nothing for any name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HandlerTest,
    ::testing::Values(
        HandlerCase{"UserFormControl", host::vbext_ct_MSForm, {}, "cmdOK_Click", false},
        HandlerCase{"UserFormControlAnyCase", host::vbext_ct_MSForm, {}, "CMDOK_Click", false},
        HandlerCase{"UserFormUnknownControl", host::vbext_ct_MSForm, {}, "cmdCancel_Click", true},
        HandlerCase{"UserFormControls", host::vbext_ct_MSForm, {}, "Controls_Click", false},
        HandlerCase{"UserFormItself", host::vbext_ct_MSForm, {}, "UserForm_Initialize", false},
        HandlerCase{"ClassItself", kClass, {}, "Class_Terminate", false},
        HandlerCase{"ClassLowerCase", kClass, {}, "class_Terminate", false},
        HandlerCase{"StandardModuleUnderscore", kStd, {}, "Helper_Run", true},
        HandlerCase{"StandardModuleControlName", kStd, {}, "cmdOK_Click", true},
        HandlerCase{"Implements", kClass, {"Implements IShape"}, "IShape_Draw", false},
        HandlerCase{"ImplementsQualified", kClass, {"Implements Lib.IShape"}, "IShape_Draw", false},
        HandlerCase{"ImplementsOther", kClass, {"Implements IShape"}, "IPoint_Draw", true},
        HandlerCase{"WithEventsPrivate", kClass, {"Private WithEvents App As Application"}, "App_Quit", false},
        HandlerCase{"WithEventsPublic", kClass, {"Public WithEvents App As Application"}, "App_Quit", false},
        HandlerCase{"WithEventsDim", kClass, {"Dim WithEvents App As Application"}, "App_Quit", false},
        HandlerCase{"SecondUnderscore", kClass, {"Private WithEvents m_App As Application"}, "m_App_Quit", false},
        HandlerCase{"Document", host::vbext_ct_Document, {}, "Anything_Goes", false},
        HandlerCase{"Designer", host::vbext_ct_ActiveXDesigner, {}, "Anything_Goes", false}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

TEST(ReviewSourceCode, ControlHandlersNeedCommandsEnabledWhenTheRunBegins) {
    Review review;
    // With commands unavailable when the run begins, cmdOK_Click is not taken for a control
    // handler and is reported as an unused procedure.
    review.ide.bCommandsAvailable = false;
    const auto colFindings =
        review.Findings(host::vbext_ct_MSForm, Lines({"Private Sub cmdOK_Click()", "    Beep", "End Sub"}),
                        {{"cmdOK", "CommandButton", "", "OK"}});
    EXPECT_EQ(colFindings,
              (std::vector<std::string>{"Private Sub cmdOK_Click()|1|The procedure 'cmdOK_Click' is not used"}));
}

TEST(ReviewSourceCode, CallbacksKeepTheirParameters) {
    Review review;
    // TimerProc follows AddressOf, so neither the procedure nor its unused hWnd and uMsg
    // parameters are reported.
    const auto colFindings = review.Findings(
        kStd, Lines({"Public Sub Start()", "    SetTimer 0, 0, 10, AddressOf TimerProc", "End Sub",
                     "Public Sub TimerProc(ByVal hWnd As Long, ByVal uMsg As Long)", "    Beep", "End Sub"}));
    EXPECT_TRUE(colFindings.empty()) << ::testing::PrintToString(colFindings);
}

TEST(ReviewSourceCode, EmptyBodiesUntilTheFirstProcedureWithABody) {
    Review review;
    // Empty bodies keep their parameters unreported only until the first procedure with a body.
    // IsEmpty2's blank line still counts as empty, while EmptyAfter, coming after WithBody, has
    // its parameter reported.
    const auto colFindings =
        review.Findings(kClass, Lines({"Public Sub IsEmpty1(a As Long)", "End Sub", "Private Sub IsEmpty2(b As Long)",
                                       "", "End Sub", "Public Sub WithBody(c As Long)", "    Beep", "End Sub",
                                       "Public Sub EmptyAfter(d As Long)", "End Sub"}));
    EXPECT_EQ(colFindings,
              (std::vector<std::string>{"Public Sub WithBody(c As Long)|6|The parameter 'c' is not used",
                                        "Public Sub EmptyAfter(d As Long)|9|The parameter 'd' is not used"}));
}

TEST(ReviewSourceCode, RecordsWhereEachFindingLeads) {
    Review review;
    // Four findings come out: the module variable, the unused private procedure, parameter y and
    // local z; x is used by Debug.Print.
    review.Findings(kStd, Lines({"Private m_a As Long", "Private Sub Helper(ByVal x As Long, _", "    ByVal y As Long)",
                                 "    Dim z As Long", "    Debug.Print x", "End Sub"}));
    const auto colItems = review.Items();
    ASSERT_EQ(colItems.size(), 4u);
    // For the procedure, the tag's text and searched word are both its first line. Other findings
    // search their own name on the line they sit on, so y points at the continuation line, not at
    // the Sub line.
    const std::vector<std::array<std::string, 3>> colExpected{
        {"1", "Private m_a As Long", "m_a"},
        {"2", "Private Sub Helper(ByVal x As Long, _", "Private Sub Helper(ByVal x As Long, _"},
        {"3", "    ByVal y As Long)", "y"},
        {"4", "    Dim z As Long", "z"},
    };
    for (std::size_t i = 0; i < colItems.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::to_string(colItems[i].tag.lLine), colExpected[i][0]);
        // Texts are compared after trimming, so indentation does not affect the match.
        EXPECT_EQ(std::string(platform::Trim(colItems[i].tag.sText)), std::string(platform::Trim(colExpected[i][1])));
        EXPECT_EQ(colItems[i].tag.sSearched, colExpected[i][2]);
        // Every tag starts at column 0 and asks for whole-word, case-sensitive matching.
        EXPECT_EQ(colItems[i].tag.lColumn, 0);
        EXPECT_TRUE(colItems[i].tag.bWholeWord);
        EXPECT_TRUE(colItems[i].tag.bMatchCase);
    }
}

// --- procedures the reader used to misread ---------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ReaderFaults, FindingTest,
    ::testing::Values(
        // Written on one line, a procedure is reviewed like any other.
        FindingCase{"OneLineProcedureParameter",
                    kStd,
                    Lines({"Public Function Twice(ByVal n As Long, ByVal unused As Long) As Long: Twice = n * 2: End "
                           "Function"}),
                    {"Public Function Twice(ByVal n As Long, ByVal unused As Long) As Long: Twice = n * 2: End "
                     "Function|1|The parameter 'unused' is not used"}},
        FindingCase{"OneLineProcedureLocal",
                    kStd,
                    Lines({"Public Sub Touch(): Dim stamp As Date: Debug.Print 1: End Sub"}),
                    {"Public Sub Touch(): Dim stamp As Date: Debug.Print 1: End Sub|1|The variable 'stamp' is not "
                     "used"}},
        FindingCase{"OneLinePrivateUnused",
                    kStd,
                    Lines({"Private Sub Lonely(ByVal flag As Boolean): Debug.Print flag: End Sub"}),
                    {"Private Sub Lonely(ByVal flag As Boolean): Debug.Print flag: End Sub|1|The procedure 'Lonely' is "
                     "not used"}},
        // "Sub X(): End Sub" has no body: an interface written so keeps its parameters.
        FindingCase{"OneLineEmptyBodies",
                    kClass,
                    Lines({"Public Function Run(ByVal x As Long) As Long: End Function",
                           "Public Sub Halt(ByVal force As Boolean): End Sub ' documented"}),
                    {}},
        // A body of blank and comment lines (a continued comment too) is empty.
        FindingCase{"CommentedBodies",
                    kClass,
                    Lines({"Public Sub Notify(ByVal message As String)", "    ' Left to the implementers. _",
                           "      Still the comment.", "", "    Rem nothing by default", "End Sub"}),
                    {}},
        FindingCase{"CommentedBodyAfterARealOne",
                    kClass,
                    Lines({"Public Sub Report(ByVal total As Long)", "    Debug.Print total", "End Sub",
                           "Public Sub Reset(ByVal keep As Boolean)", "    ' nothing", "End Sub"}),
                    {"Public Sub Reset(ByVal keep As Boolean)|4|The parameter 'keep' is not used"}},
        // "Property Get Name As Type" leaves out its empty parameter list: no parameter, the right name.
        FindingCase{
            "PropertyGetWithoutParentheses",
            kClass,
            Lines({"Private m As String", "Public Property Get FullName As String", "    FullName = m", "End Property",
                   "Private Property Get Initials As String", "    Initials = Left$(m, 1)", "End Property"}),
            {"Private Property Get Initials As String|5|The procedure 'Initials' is not used"}},
        // A parameter list continued onto an empty line goes on after it.
        FindingCase{"ParameterListAcrossAnEmptyLine",
                    kStd,
                    Lines({"Public Function J(ByVal a As String, _", "",
                           "                  ByVal b As String) As String", "    J = a", "End Function"}),
                    {"Public Function J(ByVal a As String, _|3|The parameter 'b' is not used"}}),
    [](const ::testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

// A form whose designer could not be read (its .frx missing) has no known controls: a procedure
// named like a control event is taken for a handler, any other is reviewed.
TEST(ReviewSourceCode, AFormWithoutItsControlsKeepsItsControlEventHandlers) {
    Review review;
    // cmdOk_Click, txtName_Change and lst_Items_DblClick pass as control event handlers, even with
    // an underscore inside the control name. cmdOk_Frobnicate and Fill are reported as unused.
    const auto colFindings = review.Findings(
        host::vbext_ct_MSForm,
        Lines({"Private Sub cmdOk_Click()", "    Me.Hide", "End Sub", "Private Sub txtName_Change()", "    Beep",
               "End Sub", "Private Sub lst_Items_DblClick(ByVal Cancel As MSForms.ReturnBoolean)", "    Beep",
               "End Sub", "Private Sub cmdOk_Frobnicate()", "    Beep", "End Sub", "Private Sub Fill()", "    Beep",
               "End Sub"}));
    EXPECT_EQ(colFindings, (std::vector<std::string>{
                               "Private Sub cmdOk_Frobnicate()|10|The procedure 'cmdOk_Frobnicate' is not used",
                               "Private Sub Fill()|13|The procedure 'Fill' is not used"}));
}

}  // namespace
}  // namespace vantix::operations::testing
