// The procedure list reads a module in one walk: each procedure's declaration is read once and
// no procedure makes the walk go back over the module.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/declarations.h"
#include "line_rules_fixture.h"

namespace vantix::code {
namespace {

using testing::CountingCodeModule;
using testing::TestEditor;

TEST(ProcedureWalkTest, ReadsEachProcedureOnceWithoutRescanning) {
    constexpr long kProcedures = 2000;
    std::vector<std::string> colLines = {"Option Explicit", "Private m_lCount As Long"};
    for (long i = 0; i < kProcedures; ++i) {
        const std::string sName = "Proc" + std::to_string(i);
        colLines.push_back("");
        colLines.push_back("' Comment of " + sName);
        colLines.push_back("Public Function " + sName + "(ByVal a As Long, _");
        colLines.push_back("    ByVal b As Long) As Long");
        colLines.push_back("    " + sName + " = a + b");
        colLines.push_back("End Function");
    }
    TestEditor objEditor;
    auto objComponent = objEditor.Add("Module1", colLines);
    CountingCodeModule objCounting(objComponent->CodeModule());

    const auto col = colGetProcedureDeclarations(objEditor.Context(), objCounting, true);

    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), kProcedures);
    EXPECT_EQ(col->Item(kProcedures)->Name, "Proc" + std::to_string(kProcedures - 1));
    EXPECT_EQ(col->Item(kProcedures)->Parameters.size(), 2u);
    EXPECT_EQ(objCounting.m_lProcOfLineCalls, kProcedures);
    // Two declaration lines per procedure; a walk that went back over the module per procedure
    // would read millions.
    EXPECT_LE(objCounting.m_lLineReads, 2 * kProcedures);
}

}  // namespace
}  // namespace vantix::code
