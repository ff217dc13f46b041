// The procedure list reads a module in one walk: each procedure's declaration is read once and
// no procedure makes the walk go back over the module.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/declarations.h"
#include "line_rules_fixture.h"

namespace vantix::code {
namespace {

using testing::TestEditor;

// Passes every call to the module it wraps and counts the reads.
class CountingCodeModule : public host::CodeModule {
public:
    explicit CountingCodeModule(std::shared_ptr<host::CodeModule> objInner) : m_objInner(std::move(objInner)) {}

    long m_lLineReads = 0;
    long m_lProcOfLineCalls = 0;

    std::shared_ptr<host::VBComponent> Parent() override { return m_objInner->Parent(); }
    std::shared_ptr<host::CodePane> CodePane() override { return m_objInner->CodePane(); }
    std::string Name() override { return m_objInner->Name(); }
    std::string Lines(long startLine, long count) override
    {
        m_lLineReads += count;
        return m_objInner->Lines(startLine, count);
    }
    long CountOfLines() override { return m_objInner->CountOfLines(); }
    long CountOfDeclarationLines() override { return m_objInner->CountOfDeclarationLines(); }
    void InsertLines(long line, const std::string& text) override { m_objInner->InsertLines(line, text); }
    void DeleteLines(long startLine, long count) override { m_objInner->DeleteLines(startLine, count); }
    void ReplaceLine(long line, const std::string& text) override { m_objInner->ReplaceLine(line, text); }
    void AddFromString(const std::string& text) override { m_objInner->AddFromString(text); }
    std::string ProcOfLine(long line, host::vbext_ProcKind& kind) override
    {
        ++m_lProcOfLineCalls;
        return m_objInner->ProcOfLine(line, kind);
    }
    long ProcStartLine(const std::string& procName, host::vbext_ProcKind kind) override
    {
        return m_objInner->ProcStartLine(procName, kind);
    }
    long ProcBodyLine(const std::string& procName, host::vbext_ProcKind kind) override
    {
        return m_objInner->ProcBodyLine(procName, kind);
    }
    long ProcCountLines(const std::string& procName, host::vbext_ProcKind kind) override
    {
        return m_objInner->ProcCountLines(procName, kind);
    }
    bool Find(const std::string& target, long& startLine, long& startColumn, long& endLine, long& endColumn,
              bool wholeWord, bool matchCase, bool patternSearch) override
    {
        return m_objInner->Find(target, startLine, startColumn, endLine, endColumn, wholeWord, matchCase,
                                patternSearch);
    }

private:
    std::shared_ptr<host::CodeModule> m_objInner;
};

TEST(ProcedureWalkTest, ReadsEachProcedureOnceWithoutRescanning)
{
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
