// The one walk over a module's procedures: each procedure once, duplicates included, and an end on
// any answers the editor gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/declarations.h"
#include "code/procedure_walk.h"
#include "line_rules_fixture.h"

namespace vantix::code {
namespace {

using testing::CountingCodeModule;
using testing::ReadFixtureLines;
using testing::TestEditor;

// A comparable copy of one walk result. The defaulted == compares every field, and operator<<
// makes gtest print mismatches readably.
struct Span {
    std::string name;
    host::vbext_ProcKind kind;
    long start, body, count;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& s) {
    return out << s.name << "/" << s.kind << " " << s.start << "," << s.body << "," << s.count;
}

// Keeps the walk's order, so the expected lists also check the order in which procedures come out.
std::vector<Span> Spans(host::CodeModule& module) {
    std::vector<Span> spans;
    for (const host::ProcedureSpan& p : WalkProcedures(module))
        spans.push_back({p.name, p.kind, p.startLine, p.bodyLine, p.countLines});
    return spans;
}

struct WalkCase {
    std::string fixture;
    std::vector<Span> physical;  // the in-memory editor knows each procedure where it stands
    std::vector<Span> byName;    // an editor answering by name alone gives a duplicate from its line
};

// In DuplicateSub, three procedures are named A. Through the wrapper, the second and fourth A keep
// their start and count but report their start lines, 5 and 13, as body lines instead of 6 and 15.
TEST(ProcedureWalk, VisitsEachPhysicalProcedureOnceWithDuplicates) {
    const WalkCase cases[] = {
        {"procedure_walk/DuplicateProperty.bas",
         {{"P", host::vbext_pk_Get, 3, 3, 2}, {"P", host::vbext_pk_Get, 5, 5, 4}},
         {{"P", host::vbext_pk_Get, 3, 3, 2}, {"P", host::vbext_pk_Get, 5, 5, 4}}},
        {"procedure_walk/DuplicateSub.bas",
         {{"A", host::vbext_pk_Proc, 2, 3, 3},
          {"A", host::vbext_pk_Proc, 5, 6, 5},
          {"B", host::vbext_pk_Proc, 10, 11, 3},
          {"A", host::vbext_pk_Proc, 13, 15, 3}},
         {{"A", host::vbext_pk_Proc, 2, 3, 3},
          {"A", host::vbext_pk_Proc, 5, 5, 5},
          {"B", host::vbext_pk_Proc, 10, 11, 3},
          {"A", host::vbext_pk_Proc, 13, 13, 3}}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        TestEditor editor;
        auto component = editor.Add("M", ReadFixtureLines(c.fixture));
        EXPECT_EQ(Spans(*component->CodeModule()), c.physical);
        CountingCodeModule byName(component->CodeModule());
        EXPECT_EQ(Spans(byName), c.byName);
    }
}

TEST(ProcedureWalk, ModulesWithoutProceduresGiveNone) {
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{}, {""}, {"Option Explicit", "Private m As Long"}, {"' only a comment"}}) {
        TestEditor editor;
        auto component = editor.Add("M", lines);
        EXPECT_TRUE(WalkProcedures(*component->CodeModule()).empty());
    }
}

// Editors that answer wrongly: a span behind the line, a count of 0, a failing call.
class MisleadingModule : public CountingCodeModule {
public:
    enum class Answer { Behind, NoLines, Fails };
    MisleadingModule(std::shared_ptr<host::CodeModule> inner, Answer answer)
        : CountingCodeModule(std::move(inner)), m_answer(answer) {}
    bool ProcSpanOfLine(long line, host::ProcedureSpan& span) override {
        ++m_lCalls;
        if (m_answer == Answer::Fails) host::RaiseError(host::err::OutOfMemory);
        span = {"A", host::vbext_pk_Proc, 1, 1, m_answer == Answer::Behind ? 1 : 0};
        return line > 0;
    }
    long m_lCalls = 0;

private:
    Answer m_answer;
};

TEST(ProcedureWalk, EndsWhateverTheEditorAnswers) {
    TestEditor editor;
    auto component = editor.Add("M", ReadFixtureLines("procedure_walk/DuplicateSub.bas"));
    struct Case {
        MisleadingModule::Answer answer;
        std::size_t procedures;
    };
    // Behind: every line after the declarations is asked once and the walk still reaches the end.
    for (const Case& c : {Case{MisleadingModule::Answer::Behind, 14}, Case{MisleadingModule::Answer::NoLines, 0},
                          Case{MisleadingModule::Answer::Fails, 0}}) {
        MisleadingModule module(component->CodeModule(), c.answer);
        EXPECT_EQ(WalkProcedures(module).size(), c.procedures);
        EXPECT_LE(module.m_lCalls, 14);
    }
}

TEST(ProcedureWalk, ProcedureListsTakeEachDuplicateWhereItStands) {
    TestEditor editor;
    auto component = editor.Add("M", ReadFixtureLines("procedure_walk/DuplicateSub.bas"));
    auto module = component->CodeModule();
    const std::vector<ProcedureRef> procedures = colGetProcedures(*module);
    ASSERT_EQ(procedures.size(), 4u);
    EXPECT_EQ(procedures[1].Name, "A");
    EXPECT_EQ(procedures[1].BodyLine, 6);
    EXPECT_EQ(procedures[2].Name, "B");

    // Unkeyed, each duplicate is read at its own declaration; keyed, the duplicate is reported.
    const auto unkeyed = colGetProcedureDeclarations(editor.Context(), *module, false);
    ASSERT_TRUE(unkeyed);
    ASSERT_EQ(unkeyed->Count(), 4);
    EXPECT_EQ(unkeyed->Item(2)->Line, 6);
    EXPECT_EQ(unkeyed->Item(4)->Line, 15);
    EXPECT_TRUE(editor.UI().MsgBoxes().empty());
    // Keyed, the second A repeats the first one's key. The result is null, and exactly one message
    // is shown, built from the ProcedureDuplicated text.
    EXPECT_FALSE(colGetProcedureDeclarations(editor.Context(), *module, true));
    ASSERT_EQ(editor.UI().MsgBoxes().size(), 1u);
    EXPECT_NE(editor.UI().MsgBoxes()[0].prompt.find("procedure 'A' duplicated"), std::string::npos);
}

}  // namespace
}  // namespace vantix::code
