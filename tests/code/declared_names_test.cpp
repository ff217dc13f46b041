// What a statement declares, read the way the editor reads code it has not re-cased.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/declared_names.h"

namespace vantix::code {
namespace {

// name becomes the gtest case name through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
// bModuleLevel says whether the statement stands in the module's declarations or inside a
// procedure.
struct DeclaredCase {
    const char* name;
    std::string sStatement;
    bool bModuleLevel;
    // "kind name" per declared name; a "-" before the kind marks a public item.
    std::vector<std::string> colExpected;
};

// kKinds is indexed by the integer value of eKind, so its order must match the DeclaredName kind
// enumeration. A public name gets a leading "-", as in "-constant G".
std::string sDescribe(const DeclaredName& objName) {
    static const char* const kKinds[] = {"variable", "constant", "declare", "enum", "type"};
    return std::string(objName.bPrivate ? "" : "-") + kKinds[static_cast<int>(objName.eKind)] + " " + objName.sName;
}

class DeclaredNamesTest : public ::testing::TestWithParam<DeclaredCase> {};

TEST_P(DeclaredNamesTest, ListsTheNamesDeclared) {
    const DeclaredCase& c = GetParam();
    std::vector<std::string> colActual;
    // The whole vector is compared, so the order and number of names count as well as the names
    // themselves.
    for (const DeclaredName& objName : colGetDeclaredNames(c.sStatement, c.bModuleLevel))
        colActual.push_back(sDescribe(objName));
    EXPECT_EQ(colActual, c.colExpected) << c.sStatement;
}

// Keywords may be in any case, and tabs or double blanks separate words. Type characters are
// dropped from names. The comma inside "(1 To 3, 2)" or inside "\"x, y\"" starts no new name.
// ReDim, Event, directives and Option declare nothing. At module level, Public, Global, and a bare
// Declare or Type are public, while Private, Dim and a bare Const are private.
INSTANTIATE_TEST_SUITE_P(
    Statements, DeclaredNamesTest,
    ::testing::Values(
        DeclaredCase{"LowerCaseDim", "dim total as long", false, {"variable total"}},
        DeclaredCase{"LowerCaseConst", "Private const VT = &Hd", true, {"constant VT"}},
        DeclaredCase{"UpperCaseStatic", "STATIC count AS Long", false, {"variable count"}},
        DeclaredCase{"TwoBlanksBeforeAs", "Dim Ip  As String", false, {"variable Ip"}},
        DeclaredCase{"TabsBetweenWords", "Dim\tIp\tAs String", false, {"variable Ip"}},
        DeclaredCase{"TypeCharacter", "Dim n&, s$", false, {"variable n", "variable s"}},
        DeclaredCase{"NoAs", "Dim OupVisHid", false, {"variable OupVisHid"}},
        DeclaredCase{"Dimensions", "Dim a(1 To 3, 2) As Long, b", false, {"variable a", "variable b"}},
        DeclaredCase{"ConstList", "Const A = 1, B As String = \"x, y\"", false, {"constant A", "constant B"}},
        DeclaredCase{"LineNumberBeforeDim", "10 Dim x As Long", false, {"variable x"}},
        DeclaredCase{"NotADeclaration", "x = 1", false, {}},
        DeclaredCase{"ReDimIsNotADeclaration", "ReDim a(5)", false, {}},
        DeclaredCase{"PrivateList", "Private a, b As Long", true, {"variable a", "variable b"}},
        DeclaredCase{"PublicVariable", "Public m_x As Long", true, {"-variable m_x"}},
        DeclaredCase{"GlobalConst", "Global Const G = 1", true, {"-constant G"}},
        DeclaredCase{"BareConstIsPrivate", "Const C = 1", true, {"constant C"}},
        DeclaredCase{"ModuleDim", "Dim m_b As Long", true, {"variable m_b"}},
        DeclaredCase{"WithEvents", "private withevents App as Application", true, {"variable App"}},
        DeclaredCase{"DeclarePtrSafe",
                     "private declare ptrsafe function GetTickCount lib \"kernel32\" () as long",
                     true,
                     {"declare GetTickCount"}},
        DeclaredCase{
            "PublicDeclare", "Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", true, {"-declare Sleep"}},
        DeclaredCase{"PrivateEnum", "Private Enum eColor", true, {"enum eColor"}},
        DeclaredCase{"PublicType", "Type TPoint", true, {"-type TPoint"}},
        DeclaredCase{"EventIsNoVariable", "Public Event Changed()", true, {}},
        DeclaredCase{"Directive", "#If VBA7 Then", true, {}}, DeclaredCase{"Option", "Option Explicit", true, {}}),
    [](const ::testing::TestParamInfo<DeclaredCase>& info) { return std::string(info.param.name); });

// A code line, the statement texts expected from it, and whether a comment was found.
struct SpanCase {
    const char* name;
    std::string sCode;
    std::vector<std::string> colStatements;
    bool bComment;
};

class StatementSpansTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(StatementSpansTest, ColonEndsAStatementOutsideStrings) {
    const SpanCase& c = GetParam();
    // bComment starts false and the call sets it when the line has a comment. Spans are begin and
    // end offsets into sCode, cut out here with substr.
    bool bComment = false;
    std::vector<std::string> colActual;
    for (const auto& [lBegin, lEnd] : colGetStatementSpans(c.sCode, bComment))
        colActual.push_back(c.sCode.substr(lBegin, lEnd - lBegin));
    EXPECT_EQ(colActual, c.colStatements);
    EXPECT_EQ(bComment, c.bComment);
}

// A colon inside a string or in ":=" does not split the line. The comment is left out of the
// spans, so "x = 1: rem a: b" gives "x = 1" and a span holding only the blank before rem. Empty
// code still yields one empty span.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatementSpansTest,
    ::testing::Values(
        SpanCase{"One", "x = 1", {"x = 1"}, false}, SpanCase{"Two", "Dim s$: s = 1", {"Dim s$", " s = 1"}, false},
        SpanCase{"ColonInString", "s = Replace(Y, \" As \", \":\")", {"s = Replace(Y, \" As \", \":\")"}, false},
        SpanCase{"NamedArgument", "Foo a:=1: Bar", {"Foo a:=1", " Bar"}, false},
        SpanCase{"Comment", "x = 1 ' a: b", {"x = 1 "}, true},
        SpanCase{"RemAfterColon", "x = 1: rem a: b", {"x = 1", " "}, true}, SpanCase{"Empty", "", {""}, false}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// Letter case is ignored, and modifiers such as Static or Declare PtrSafe may come first.
// "Property = 1" is an assignment, and "Call Sub1" has no Sub keyword, only a name that begins
// with those letters.
TEST(ProcedureHeaderTest, KnowsHeadersInAnyCase) {
    EXPECT_TRUE(bIsProcedureHeader("private function Total() as long"));
    EXPECT_TRUE(bIsProcedureHeader("Public Static Sub Run()"));
    EXPECT_TRUE(bIsProcedureHeader("property let Value(v)"));
    EXPECT_TRUE(bIsProcedureHeader("Private Declare PtrSafe Function F Lib \"k\" () As Long"));
    EXPECT_FALSE(bIsProcedureHeader("Total = Total + 1"));
    EXPECT_FALSE(bIsProcedureHeader("Property = 1"));
    EXPECT_FALSE(bIsProcedureHeader("Call Sub1"));
}

}  // namespace
}  // namespace vantix::code
