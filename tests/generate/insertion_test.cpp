// The module header, the procedure header and the error handler put into the active module.

#include <gtest/gtest.h>

#include "generate/error_handler/error_handler.h"
#include "generate/headers/headers.h"
#include "generate_fixture.h"
#include "host/host_error.h"

namespace vantix::generate {
namespace {

using Lines = std::vector<std::string>;
using testing::GenerateTest;

class HeaderTest : public GenerateTest {};

TEST_F(HeaderTest, ModuleHeaderGoesAboveEverything) {
    auto component = Open("modMain", {"Option Explicit", "", "Sub Main()", "End Sub"}, 3, 5);
    Options().moduleHeaderText = "' {MODULE_NAME} ({MODULE_TYPE})\r\n' {AUTHOR}";
    AddModuleHeader(ctx);
    EXPECT_EQ(TextOf(component),
              (Lines{"' modMain (Module)", "' jdoe", "Option Explicit", "", "Sub Main()", "End Sub"}));
    EXPECT_EQ(Cursor(), (std::pair<long, long>{1, 1}));
}

// With no Open call there is no active code pane, so the header is refused with a prompt. Once a
// pane exists, an empty header text leaves the module unchanged.
TEST_F(HeaderTest, EmptyModuleHeaderInsertsNothingAndNoPaneShows901) {
    Options().moduleHeaderText = "' header";
    AddModuleHeader(ctx);
    EXPECT_EQ(Prompts(), Lines{"There is no active code window."});
    Options().moduleHeaderText = "";
    auto component = Open("modMain", {"Option Explicit"});
    AddModuleHeader(ctx);
    EXPECT_EQ(TextOf(component), Lines{"Option Explicit"});
}

TEST_F(HeaderTest, RefusedModuleHeaderGoesToTheErrorReport) {
    auto component = Open("modMain", {"Option Explicit"});
    Options().moduleHeaderText = "' header";
    // The next edit fails with error 7; the report carries that number and names the procedure and
    // the failing InsertLines statement.
    component->Code()->FailNextEdits(7);
    AddModuleHeader(ctx);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].substr(0, 2), "7|");
    EXPECT_NE(reports[0].find("|AddModuleHeader|Call .InsertLines(1, sHeader)"), std::string::npos);
}

// The cursor line is where the selection is placed; both cases put it inside the body, so
// placement comes from the procedure that contains it.
struct ProcedureHeaderCase {
    const char* name;
    bool below;
    long cursorLine;
    Lines expected;
};

class ProcedureHeaderTest : public GenerateTest, public ::testing::WithParamInterface<ProcedureHeaderCase> {};

// The declaration spans two lines joined by a "_" continuation. The comment line above it is not
// part of the declaration, so an above header goes between that comment and "Public Function". A
// below header goes after the continued second line, before the body.
TEST_P(ProcedureHeaderTest, GoesAboveOrBelowTheWholeDeclaration) {
    const auto& param = GetParam();
    auto component = Open("modMain",
                          {"Option Explicit", "' about Total", "Public Function Total(ByVal a As Long, _",
                           "                      ByVal b As Long) As Long", "    Total = a + b", "End Function"},
                          param.cursorLine, 3);
    // The return type name is read from the "As Long" that ends the continued line, not from the
    // first declaration line.
    Options().procedureHeaderText = "' {PROCEDURE_TYPE} {PROCEDURE_NAME} As {FUNCTION_RETURN_TYPE_NAME}";
    Options().procedureHeaderBelowDeclaration = param.below;
    EXPECT_TRUE(AddProcedureHeader(ctx));
    EXPECT_EQ(TextOf(component), param.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, ProcedureHeaderTest,
    ::testing::Values(
        ProcedureHeaderCase{
            "Above",
            false,
            5,
            {"Option Explicit", "' about Total", "' Function Total As Long", "Public Function Total(ByVal a As Long, _",
             "                      ByVal b As Long) As Long", "    Total = a + b", "End Function"}},
        ProcedureHeaderCase{"BelowContinuedDeclaration",
                            true,
                            5,
                            {"Option Explicit", "' about Total", "Public Function Total(ByVal a As Long, _",
                             "                      ByVal b As Long) As Long", "' Function Total As Long",
                             "    Total = a + b", "End Function"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderTest, ProcedureHeaderOutsideAProcedureShows903) {
    auto component = Open("modMain", {"Option Explicit", "", "Sub Main()", "End Sub"}, 1, 1);
    Options().procedureHeaderText = "' header";
    EXPECT_FALSE(AddProcedureHeader(ctx));
    EXPECT_EQ(Prompts(), Lines{"The line from the cursor doesn't belong to a procedure."});
    EXPECT_EQ(TextOf(component).size(), 4u);
}

// The error handler text of the cases: marker on its own line, an On Error line, or neither.
constexpr const char* kMarkerHandler =
    "    On Error GoTo ErrorHandler\r\n{PROCEDURE_BODY}\r\n    Exit {PROCEDURE_TYPE}\r\nErrorHandler:\r\n"
    "    MsgBox \"{PROCEDURE_NAME}\"";

// One procedure body, with the handler text wrapped around it and the result expected after
// insertion.
struct HandlerCase {
    const char* name;
    const char* handler;
    Lines body;  // between "Sub Work()" and "End Sub"
    // Blank entries here come from an empty head or tail, or from a head that ends in a line
    // break.
    Lines expected;
    long cursorLine;
};

class ErrorHandlerTest : public GenerateTest, public ::testing::WithParamInterface<HandlerCase> {};

// The cursor sits on the Sub line. {PROCEDURE_TYPE} and {PROCEDURE_NAME} expand to Sub and Work.
// The head goes in after the body's declarations and the tail after its last statement, before any
// trailing blank lines.
TEST_P(ErrorHandlerTest, WrapsTheBody) {
    const auto& param = GetParam();
    Lines lines{"Option Explicit", "", "Sub Work()"};
    lines.insert(lines.end(), param.body.begin(), param.body.end());
    lines.push_back("End Sub");
    auto component = Open("modWork", lines, 3, 1);
    Options().errorHandlerText = param.handler;
    AddErrorHandler(ctx);
    Lines expected{"Option Explicit", "", "Sub Work()"};
    expected.insert(expected.end(), param.expected.begin(), param.expected.end());
    expected.push_back("End Sub");
    EXPECT_EQ(TextOf(component), expected);
    EXPECT_EQ(Cursor().first, param.cursorLine);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ErrorHandlerTest,
    ::testing::Values(HandlerCase{"MarkerBetweenDeclarationsAndStatements",
                                  kMarkerHandler,
                                  {"    Dim x As Long", "    x = 1"},
                                  {"    Dim x As Long", "    On Error GoTo ErrorHandler", "    x = 1", "    Exit Sub",
                                   "ErrorHandler:", "    MsgBox \"Work\""},
                                  7},
                      HandlerCase{"EmptyProcedureTakesOneBlock",
                                  kMarkerHandler,
                                  {},
                                  {"    On Error GoTo ErrorHandler", "", "    Exit Sub",
                                   "ErrorHandler:", "    MsgBox \"Work\""},
                                  4},
                      HandlerCase{"CommentsConstantsAndContinuedDimsArePassed",
                                  kMarkerHandler,
                                  {"    ' counts", "    Const N = 2", "", "    static s As String",
                                   "    Dim a As Long, _", "        b As Long", "    a = N", ""},
                                  {"    ' counts", "    Const N = 2", "", "    static s As String",
                                   "    Dim a As Long, _", "        b As Long", "    On Error GoTo ErrorHandler",
                                   "    a = N", "    Exit Sub", "ErrorHandler:", "    MsgBox \"Work\"", ""},
                                  12},
                      HandlerCase{"DimensionIsAStatementNotADeclaration",
                                  kMarkerHandler,
                                  {"    Dimension = 3"},
                                  {"    On Error GoTo ErrorHandler", "    Dimension = 3", "    Exit Sub",
                                   "ErrorHandler:", "    MsgBox \"Work\""},
                                  6},
                      HandlerCase{"OnErrorLineSplitsWithoutMarker",
                                  "    On Error GoTo Fail\r\nFail:",
                                  {"    Work2"},
                                  {"    On Error GoTo Fail", "", "    Work2", "Fail:"},
                                  7},
                      HandlerCase{"NeitherGoesWholeAboveWithEmptyTail",
                                  "    ' checked",
                                  {"    Work2"},
                                  {"    ' checked", "    Work2", ""},
                                  6},
                      HandlerCase{"MarkerOnFirstLineHasEmptyHead",
                                  "{PROCEDURE_BODY}\r\n    Exit Sub",
                                  {"    Work2"},
                                  {"", "    Work2", "    Exit Sub"},
                                  6},
                      HandlerCase{"MarkerOnLastLineHasEmptyTail",
                                  "    On Error Resume Next\r\n{PROCEDURE_BODY}",
                                  {"    Work2"},
                                  {"    On Error Resume Next", "    Work2", ""},
                                  6}),
    [](const auto& info) { return std::string(info.param.name); });

// The marker line is dropped with its spaces and line breaks. Without a marker the text splits
// after the first On Error line, matched in any case, and the head keeps that line's break. A lone
// On Error line gives an empty tail.
TEST(SplitErrorHandlerTest, MarkerLineBelongsToNeitherPart) {
    auto parts = SplitErrorHandler("a\r\n  {PROCEDURE_BODY}  \r\nb\r\nc");
    EXPECT_EQ(parts.head, "a");
    EXPECT_EQ(parts.tail, "b\r\nc");
    parts = SplitErrorHandler("x\r\non error goto 0\r\ny");
    EXPECT_EQ(parts.head, "x\r\non error goto 0\r\n");
    EXPECT_EQ(parts.tail, "y");
    parts = SplitErrorHandler("On Error GoTo X");
    EXPECT_EQ(parts.head, "On Error GoTo X");
    EXPECT_EQ(parts.tail, "");
}

// The tail is inserted before the head, so when the head is refused the tail has to be deleted
// again, and the module ends up line for line as it was.
TEST_F(HeaderTest, FailedHeadTakesTheTailOutAgain) {
    const Lines original{"Sub Work()", "    Dim x As Long", "    x = 1", "End Sub"};
    auto component = Open("modWork", original, 3, 1);
    Options().errorHandlerText = kMarkerHandler;
    // The tail goes in, the head is refused.
    component->Code()->FailNextEdits(7, 1, 1);
    // Names the procedure and its kind directly instead of taking them from the cursor.
    EXPECT_FALSE(bAddErrorHandlerTo(ctx, "Work", host::vbext_pk_Proc));
    EXPECT_EQ(TextOf(component), original);
}

// In the first run the header edit fails, so the handler is not tried and the text is unchanged.
// The failure covers only that next edit, so the second run adds the header above Sub and wraps
// Work2 in the handler, with a blank line from the empty tail.
TEST_F(HeaderTest, HeaderAndHandlerTogetherSkipTheHandlerWhenTheHeaderFails) {
    auto component = Open("modWork", {"Sub Work()", "    Work2", "End Sub"}, 2, 1);
    Options().procedureHeaderText = "' Work";
    Options().procedureHeaderBelowDeclaration = false;
    Options().errorHandlerText = "    On Error Resume Next\r\n{PROCEDURE_BODY}";
    component->Code()->FailNextEdits(7);
    AddProcedureHeaderAndErrorHandler(ctx);
    EXPECT_EQ(TextOf(component), (Lines{"Sub Work()", "    Work2", "End Sub"}));
    AddProcedureHeaderAndErrorHandler(ctx);
    EXPECT_EQ(TextOf(component),
              (Lines{"' Work", "Sub Work()", "    On Error Resume Next", "    Work2", "", "End Sub"}));
}

}  // namespace
}  // namespace vantix::generate
