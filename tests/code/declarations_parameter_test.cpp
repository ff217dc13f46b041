// Parsing one parameter text into its record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/declarations.h"

namespace vantix::code {
namespace {

// One row: the parameter text and every field objGetParameterInfo must read from it. The flags
// follow the keywords as read, so "ByVal ByRef x" expects bByVal false.
struct ParameterCase {
    std::string sText;
    std::string sName;
    std::string sType;
    std::string sDefault;
    bool bOptional;
    bool bByVal;
    bool bParamArray;
};

class ParameterWordsTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterWordsTest, ReadsKeywordsNameTypeAndDefault) {
    const auto& c = GetParam();
    const ParameterInfo objInfo = objGetParameterInfo(c.sText, 1, {});
    EXPECT_EQ(objInfo.Name, c.sName) << c.sText;
    EXPECT_EQ(objInfo.Type, c.sType) << c.sText;
    EXPECT_EQ(objInfo.DefaultValue, c.sDefault) << c.sText;
    EXPECT_EQ(objInfo.IsOptional, c.bOptional) << c.sText;
    EXPECT_EQ(objInfo.IsByVal, c.bByVal) << c.sText;
    EXPECT_EQ(objInfo.IsParamArray, c.bParamArray) << c.sText;
}

// The name keeps its "()" as in "args()". A type-declaration character is removed from the name
// and turned into the type: "$" gives String, "&" Long, "#" Double and "%" Integer, so "a%()"
// reads as a() of Integer. The default is all the text after the first "=" with its quotes kept,
// so "\"a = b\"" stays whole. The type is only the word after As, which is why "As New Collection"
// gives "New".
INSTANTIATE_TEST_SUITE_P(
    Rules, ParameterWordsTest,
    ::testing::Values(ParameterCase{"ByVal a As Long", "a", "Long", "", false, true, false},
                      ParameterCase{"Optional b As String = \", \"", "b", "String", "\", \"", true, false, false},
                      ParameterCase{"Optional ByVal n As Integer = 5", "n", "Integer", "5", true, true, false},
                      ParameterCase{"ParamArray args() As Variant", "args()", "Variant", "", false, false, true},
                      ParameterCase{"ByRef x", "x", "", "", false, false, false},
                      ParameterCase{"ByVal ByRef x", "x", "", "", false, false, false},
                      ParameterCase{"x", "x", "", "", false, false, false},
                      // Two spaces make an empty word, which is passed over.
                      ParameterCase{"ByVal  x  As Long", "x", "Long", "", false, true, false},
                      ParameterCase{"Optional s As String = \"a = b\"", "s", "String", "\"a = b\"", true, false, false},
                      // Keywords in any letter case; any run of blanks, tabs included, separates words.
                      ParameterCase{"byval x As Long", "x", "Long", "", false, true, false},
                      ParameterCase{"optional byref extra as variant", "extra", "variant", "", true, false, false},
                      ParameterCase{"BYVAL x AS LONG", "x", "LONG", "", false, true, false},
                      ParameterCase{"paramarray rest()", "rest()", "", "", false, false, true},
                      ParameterCase{"x\tAs Long", "x", "Long", "", false, false, false},
                      // A type-declaration character belongs to the type.
                      ParameterCase{"ByVal s$", "s", "String", "", false, true, false},
                      ParameterCase{"n&", "n", "Long", "", false, false, false},
                      ParameterCase{"Optional d# = 1.5", "d", "Double", "1.5", true, false, false},
                      ParameterCase{"a%()", "a()", "Integer", "", false, false, false},
                      // The word after "As" is visited too and becomes the name when none was seen.
                      ParameterCase{"As Long", "Long", "Long", "", false, false, false},
                      ParameterCase{"x As", "x", "", "", false, false, false},
                      ParameterCase{"obj As New Collection", "obj", "New", "", false, false, false}));

struct ParameterLineCase {
    std::string sText;
    std::vector<std::string> colLines;
    long lExpectedLine;
    std::string sExpectedLineText;
};

class ParameterLineTest : public ::testing::TestWithParam<ParameterLineCase> {};

TEST_P(ParameterLineTest, FindsLineByNameFollowedBySpace) {
    const auto& c = GetParam();
    // A match in the second listed line therefore gives 11, and with no lines Line stays 0 and
    // LineText empty.
    const ParameterInfo objInfo = objGetParameterInfo(c.sText, 10, c.colLines);
    EXPECT_EQ(objInfo.Line, c.lExpectedLine) << c.sText;
    EXPECT_EQ(objInfo.LineText, c.sExpectedLineText) << c.sText;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ParameterLineTest,
    ::testing::Values(ParameterLineCase{"ByVal count As Long",
                                        {"Public Sub Run(ByVal name As String, _", "    ByVal count As Long)"},
                                        11,
                                        "    ByVal count As Long)"},
                      ParameterLineCase{"ByVal name As String",
                                        {"Public Sub Run(ByVal name As String, _", "    ByVal count As Long)"},
                                        10,
                                        "Public Sub Run(ByVal name As String, _"},
                      // The name as a whole word: "b" does not stand in "Sub".
                      ParameterLineCase{"ByVal b As Long",
                                        {"Public Sub A(ByVal a As Long, _", "    ByVal b As Long)"},
                                        11,
                                        "    ByVal b As Long)"},
                      // Parameters without "As" point at their line too.
                      ParameterLineCase{"x", {"Sub A(x)"}, 10, "Sub A(x)"},
                      ParameterLineCase{"Y$", {"Sub F(X, _", "    Y$)"}, 11, "    Y$)"},
                      ParameterLineCase{"X", {"Sub F(X, _", "    Y$)"}, 10, "Sub F(X, _"},
                      ParameterLineCase{"ByVal x As Long", {}, 0, ""}));

TEST(ParameterNameTest, EmptyNameSearchesNothing) {
    const ParameterInfo objInfo = objGetParameterInfo("", 5, {"Sub A( )"});
    EXPECT_EQ(objInfo.Name, "");
    EXPECT_EQ(objInfo.Line, 0);
    EXPECT_EQ(objInfo.LineText, "");
}

// The three procedure kinds map to their keywords. eProcedureTypeNone and the plain value 4 both
// give the empty string.
TEST(ProcedureTypeNameTest, NamesTheThreeTypes) {
    EXPECT_EQ(sGetProcedureTypeName(eProcedureTypeSub), "Sub");
    EXPECT_EQ(sGetProcedureTypeName(eProcedureTypeFunction), "Function");
    EXPECT_EQ(sGetProcedureTypeName(eProcedureTypeProperty), "Property");
    EXPECT_EQ(sGetProcedureTypeName(eProcedureTypeNone), "");
    EXPECT_EQ(sGetProcedureTypeName(4), "");
}

}  // namespace
}  // namespace vantix::code
