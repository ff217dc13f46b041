/*
 * Tests sorting a module's procedures: how kind names map to declaration types, how
 * colSortProcedures orders declarations for each key, and what RewriteProcedures does to the
 * module for each outcome (Done, Failed, Stopped, Refused). Most tests use the SortInvoices
 * fixture, which loads the Invoices project and exposes its first component's code, declarations
 * and rendered file. Its Services collects error reports into reports. The usual flow is: read
 * declarations, sort them by a key, rewrite, then compare the module text or the reports. Failure
 * cases wrap the code in FailingCodeModule, so that a chosen edit fails.
 */
#include "settings/sort_procedures/sort_procedures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sort_procedures_test_support.h"

namespace vantix::settings {
namespace {

using testing::FailingCodeModule;
using testing::LoadedEditor;

const std::string kInvoicesFolder = std::string(VANTIX_TEST_FIXTURES) + "/settings/sort_procedures/Invoices";

// Builds an expected order from (declaration type, name) pairs. The types follow the mapping
// checked below: 1 Sub, 2 Function, 3 Property Get, 4 Property Let, 5 Property Set.
std::vector<SortedProcedure> Order(std::initializer_list<std::pair<int, const char*>> entries) {
    std::vector<SortedProcedure> order;
    for (const auto& [type, name] : entries) order.push_back({type, name});
    return order;
}

std::string sModuleText(host::CodeModule& codeModule) { return codeModule.Lines(1, codeModule.CountOfLines()); }

class SortInvoices : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so every test starts from the unsorted module
    // loaded from disk.
    SortInvoices() : editor({kInvoicesFolder}) {}

    // All helpers use the first component of the first project.
    host::memory::MemoryCodeModule& Code() { return *editor.loaded.projects[0].memoryComponents[0]->Code(); }
    std::shared_ptr<code::DeclarationCollection> Procedures() {
        return code::colGetProcedureDeclarations(editor.Context(), Code(), true);
    }
    std::string Rendered() { return host::files::RenderComponent(editor.loaded.projects[0].components[0], Code()); }

    LoadedEditor editor;
    std::vector<std::vector<std::string>> reports;
    // Only the error callback is given; the other member is left default-constructed.
    RewriteServices Services() {
        return {[this](const std::string& n, const std::string& d, const std::string& p, const std::string& l) {
                    reports.push_back({n, d, p, l});
                },
                {}};
    }
};

// Names must match exactly in case and spacing, so "sub" and "Property  Get" (two spaces) both map
// to 0.
TEST(SortProceduresKindNames, TurnIntoDeclarationTypesAndBack) {
    const std::pair<const char*, int> cases[] = {
        {"Sub", 1}, {"Function", 2}, {"Property Get", 3}, {"Property Let", 4}, {"Property Set", 5},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(iGetDeclarationTypeOfName(name), type) << name;
        EXPECT_EQ(sGetDeclarationTypeName(type), name) << type;
    }
    for (const char* other : {"", "sub", "Property", "Event", "Property  Get"})
        EXPECT_EQ(iGetDeclarationTypeOfName(other), 0) << other;
    // Types outside 1 to 5 give an empty name.
    for (int other : {0, 6, -1, 99}) EXPECT_EQ(sGetDeclarationTypeName(other), "") << other;
    EXPECT_EQ(eProcKindOfDeclarationType(3), host::vbext_pk_Get);
    EXPECT_EQ(eProcKindOfDeclarationType(4), host::vbext_pk_Let);
    EXPECT_EQ(eProcKindOfDeclarationType(5), host::vbext_pk_Set);
    // All three property kinds map to their own proc kind, while Function, like Sub, maps to
    // vbext_pk_Proc.
    EXPECT_EQ(eProcKindOfDeclarationType(2), host::vbext_pk_Proc);
}

// The expected orders match sorting by each column's text. For Scope that is Friend before Private
// before Public; for Kind it is Function, Property Get, Property Let, Sub. Entries with equal text
// keep their relative order, as the two Count entries show under Name.
TEST_F(SortInvoices, ColumnSortsAreStableAndIgnoreCase) {
    const auto procedures = Procedures();
    ASSERT_EQ(procedures->Count(), 6);
    const std::pair<ProcedureSortKey, std::vector<SortedProcedure>> cases[] = {
        {ProcedureSortKey::Name,
         Order({{1, "Add"}, {2, "Bad"}, {4, "Count"}, {3, "Count"}, {3, "Item"}, {2, "NewEnum"}})},
        {ProcedureSortKey::Scope,
         Order({{4, "Count"}, {2, "Bad"}, {1, "Add"}, {3, "Item"}, {3, "Count"}, {2, "NewEnum"}})},
        {ProcedureSortKey::Kind,
         Order({{2, "Bad"}, {2, "NewEnum"}, {3, "Item"}, {3, "Count"}, {4, "Count"}, {1, "Add"}})},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(colSortProcedures(*procedures, key), expected);
}

// Each block moves together with the comment lines directly above it, indented ones included.
// Exactly one empty line goes before each block. The header above the first procedure stays put.
// The whitespace-only line inside Let Count is kept as written.
TEST_F(SortInvoices, RewriteMovesBlocksWithTheirCommentsAndOneEmptyLineBefore) {
    const auto order = colSortProcedures(*Procedures(), ProcedureSortKey::Name);
    ASSERT_EQ(RewriteProcedures(Code(), order, Services()), RewriteOutcome::Done);
    EXPECT_TRUE(reports.empty());
    const std::string expected =
        "Option Explicit\r\n"
        "\r\n"
        "Private m_colItems As Collection\r\n"
        "\r\n"
        "' Adds one invoice.\r\n"
        "'   Fails on a duplicate number.\r\n"
        "Public Sub Add(ByVal Number As Long)\r\n"
        "    m_colItems.Add Number, CStr(Number)\r\n"
        "End Sub\r\n"
        "\r\n"
        "    ' Indented note kept as written.\r\n"
        "Private Function Bad() As Boolean\r\n"
        "    Bad = False\r\n"
        "End Function\r\n"
        "\r\n"
        "Friend Property Let Count(ByVal Value As Long)\r\n"
        "    \r\n"
        "End Property\r\n"
        "\r\n"
        "Public Property Get Count() As Long\r\n"
        "    Count = m_colItems.Count\r\n"
        "End Property\r\n"
        "\r\n"
        "Public Property Get Item(ByVal Index As Long) As Long\r\n"
        "    Item = m_colItems(Index)\r\n"
        "End Property\r\n"
        "\r\n"
        "Public Function NewEnum() As IUnknown\r\n"
        "    Set NewEnum = m_colItems.[_NewEnum]\r\n"
        "End Function\r\n";
    EXPECT_EQ(sModuleText(Code()), expected);
}

// The module text has no Attribute lines, so they are checked in the rendered file. After the Kind
// sort, NewEnum (a Function) comes before Item (a Property Get), and each one's attribute still
// follows its own declaration.
TEST_F(SortInvoices, MemberAttributesStayWithTheirMembers) {
    const auto order = colSortProcedures(*Procedures(), ProcedureSortKey::Kind);
    ASSERT_EQ(RewriteProcedures(Code(), order, Services()), RewriteOutcome::Done);
    const std::string file = Rendered();
    EXPECT_NE(file.find("Public Property Get Item(ByVal Index As Long) As Long\r\n"
                        "Attribute Item.VB_UserMemId = 0\r\n"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("Public Function NewEnum() As IUnknown\r\n"
                        "Attribute NewEnum.VB_UserMemId = -4\r\n"),
              std::string::npos)
        << file;
    EXPECT_LT(file.find("Function NewEnum"), file.find("Property Get Item"));
}

// Three edits per procedure mean that edits 1 to 3 belong to the first procedure and 7 to 9 to the
// third. Each case checks that the module is restored byte for byte and that one report names the
// routine and the failing statement.
TEST_F(SortInvoices, AnEditorFailureRestoresTheModuleExactly) {
    // Edits run delete, insert, insert per procedure: fail at each of the first procedure's
    // and at a later procedure's.
    struct Case {
        int failingEdit;
        const char* statement;
    };
    const Case cases[] = {
        {1, "Call .DeleteLines(lInitialProcLine, lProcedureLinesCount)"},
        {2, "Call .InsertLines(lLine, sLines)"},
        {3, "Call .InsertLines(lLine, sLines)"},
        {7, "Call .DeleteLines(lInitialProcLine, lProcedureLinesCount)"},
        {9, "Call .InsertLines(lLine, sLines)"},
    };
    for (const Case& c : cases) {
        // Each case loads its own editor, so a case that goes wrong cannot leave a changed module
        // for the next one.
        LoadedEditor fresh({kInvoicesFolder});
        auto& code = *fresh.loaded.projects[0].memoryComponents[0]->Code();
        const std::string before = sModuleText(code);
        const auto order =
            colSortProcedures(*code::colGetProcedureDeclarations(fresh.Context(), code, true), ProcedureSortKey::Kind);
        FailingCodeModule failing(code, c.failingEdit);
        reports.clear();
        EXPECT_EQ(RewriteProcedures(failing, order, Services()), RewriteOutcome::Failed) << c.failingEdit;
        EXPECT_EQ(sModuleText(code), before) << c.failingEdit;
        ASSERT_EQ(reports.size(), 1u) << c.failingEdit;
        EXPECT_EQ(reports[0][0], "7");
        EXPECT_EQ(reports[0][2], "SortProcedures");
        EXPECT_EQ(reports[0][3], c.statement);
    }
}

// The third argument makes every edit from the second one on fail, so the restore fails too. The
// report's statement field then also carries the deleted block's text, comment included, so the
// code is not lost.
TEST_F(SortInvoices, WhenEvenTheRestoreFailsTheReportCarriesTheLostBlock) {
    const std::string before = sModuleText(Code());
    const auto order = colSortProcedures(*Procedures(), ProcedureSortKey::Kind);
    // The first procedure by kind is Bad; its delete succeeds, every later edit fails.
    FailingCodeModule failing(Code(), 2, true);
    EXPECT_EQ(RewriteProcedures(failing, order, Services()), RewriteOutcome::Failed);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0][3].find("Call .InsertLines(lLine, sLines)"), std::string::npos);
    EXPECT_NE(reports[0][3].find("    ' Indented note kept as written.\r\nPrivate Function Bad() As Boolean"),
              std::string::npos)
        << reports[0][3];
}

// "Gone" is not in the module. The rewrite moves NewEnum first and then stops there, without a
// report, leaving Add after it.
TEST_F(SortInvoices, StopsWhereAProcedureIsMissingOrTheUserCancels) {
    const auto order = Order({{2, "NewEnum"}, {1, "Gone"}, {1, "Add"}});
    EXPECT_EQ(RewriteProcedures(Code(), order, Services()), RewriteOutcome::Stopped);
    EXPECT_TRUE(reports.empty());
    auto procedures = code::colGetProcedures(Code());
    ASSERT_FALSE(procedures.empty());
    EXPECT_EQ(procedures[0].Name, "NewEnum");
    EXPECT_EQ(procedures[1].Name, "Add");

    LoadedEditor fresh({kInvoicesFolder});
    auto& code = *fresh.loaded.projects[0].memoryComponents[0]->Code();
    std::vector<long> percents;
    RewriteServices services;
    // Called with a percent per entry; its return value says whether to go on. It returns true on
    // the first call and false on the second.
    services.progress = [&](long percent) {
        percents.push_back(percent);
        return percents.size() < 2;
    };
    EXPECT_EQ(RewriteProcedures(code, Order({{2, "NewEnum"}, {2, "Bad"}, {1, "Add"}}), services),
              RewriteOutcome::Stopped);
    // 33 and 66 are one third and two thirds of 100, rounded down, for an order of three entries.
    EXPECT_EQ(percents, (std::vector<long>{33, 66}));
    procedures = code::colGetProcedures(code);
    EXPECT_EQ(procedures[0].Name, "NewEnum");
    EXPECT_EQ(procedures[1].Name, "Bad");
    EXPECT_EQ(procedures[2].Name, "Add");
}

// Conditional compilation lines around procedures. sFindUnmovableProcedure names the procedure an
// #If block ties in place, or returns an empty string. A named one makes the rewrite refuse and
// leave the text as it was; otherwise sorting by name puts A before B. Directives inside a single
// procedure, or closed above the first procedure, do not block sorting, nor do lowercase or
// indented ones. An #If opened above A and closed below it ties A in place, whether written "#End
// If" or "#EndIf".
TEST(SortProceduresDirectives, ABlockSpanningProceduresKeepsThemInPlace) {
    struct Case {
        std::vector<std::string> lines;
        const char* unmovable;
    };
    const Case cases[] = {
        {{"Option Explicit", "", "#If Mac Then", "Sub B()", "End Sub", "#Else", "Sub A()", "End Sub", "#End If"}, "B"},
        // The declarations' own #If closes above the first procedure and stays there.
        {{"#If VBA7 Then", "Private Declare PtrSafe Sub Sleep Lib \"kernel32\" (ByVal n As Long)", "#End If", "",
          "Sub B()", "#If DEBUG_ Then", "    Debug.Print 1", "#ElseIf X Then", "#Else", "#End If", "End Sub", "",
          "Sub A()", "  #if Y then  ", "  #end if", "End Sub"},
         ""},
        // The #End If below a procedure belongs to the next block, or stays at the end of the module.
        {{"Sub B()", "End Sub", "#If Win64 Then", "Sub A()", "End Sub", "#EndIf", "' the end"}, "A"},
        {{"Sub B()", "End Sub", "#If Win64 Then", "Sub A()", "End Sub", "#End If", "Sub C()", "End Sub"}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        // The editor starts empty; a project and module are built by hand and given the case's
        // lines.
        LoadedEditor editor({});
        host::memory::ProjectInfo info;
        info.name = "VBAProject";
        auto project = editor.vbe->AddProject(info);
        auto code = project->AddComponent("Module1", host::vbext_ct_StdModule)->Code();
        code->LoadLines(c.lines);
        EXPECT_EQ(sFindUnmovableProcedure(*code), c.unmovable) << c.lines[0];
        const std::string before = sModuleText(*code);
        const RewriteOutcome outcome =
            RewriteProcedures(*code,
                              colSortProcedures(*code::colGetProcedureDeclarations(editor.Context(), *code, true),
                                                ProcedureSortKey::Name),
                              {});
        // A non-empty unmovable name means the rewrite must refuse.
        EXPECT_EQ(outcome, *c.unmovable ? RewriteOutcome::Refused : RewriteOutcome::Done);
        if (*c.unmovable) {
            EXPECT_EQ(sModuleText(*code), before);
        } else {
            const auto procedures = code::colGetProcedures(*code);
            ASSERT_GE(procedures.size(), 2u);
            EXPECT_EQ(procedures[0].Name, "A");
            EXPECT_EQ(procedures[1].Name, "B");
        }
    }
}

// An empty order makes no edit at all, so the module is not even marked as changed.
TEST_F(SortInvoices, AnEmptyOrderChangesNothing) {
    EXPECT_EQ(RewriteProcedures(Code(), {}, Services()), RewriteOutcome::Done);
    EXPECT_FALSE(Code().IsChanged());
}

}  // namespace
}  // namespace vantix::settings
