/*
 * Tests ProcedureCallersOperation by building an in-memory VBA project from vectors of source
 * lines. Each test puts the cursor on a line of a procedure, runs the operation over the project
 * group, and compares the sorted "Component:line" list of results. CallersRun builds the editor,
 * the project and the operation, and its Callers method places the cursor, executes and collects
 * the results. The cases cover scope rules, property Get/Let/Set, qualified calls through module,
 * form, document, object or With block, and hiding by locals, parameters, module variables and
 * same-named private procedures. Further tests check the scope table, keyword parsing, the message
 * shown outside procedures, and the caption and tag of a result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "operation_fixture.h"
#include "operations/procedure_callers.h"

namespace vantix::operations::testing {
namespace {

using host::vbext_ct_ClassModule;
using host::vbext_ct_Document;
using host::vbext_ct_MSForm;
using host::vbext_ct_StdModule;

// DoWork is called on "DoWork", on "Call DoWork ' DoWork" (counted once, the comment ignored) and
// nowhere else here: the string, the named argument "DoWork:=1" and the comment line are skipped.
// Total is read in "y = Total + 1", while its own assignments and "If x Then Total = 2" are not
// counted.
const std::vector<std::string> kModule1{
    "Public Sub DoWork()",              // 1
    "End Sub",                          // 2
    "Private Sub Helper()",             // 3
    "End Sub",                          // 4
    "Public Function Total() As Long",  // 5
    "    Total = 1",                    // 6
    "    Total = Total + 1",            // 7
    "End Function",                     // 8
    "Sub Caller1()",                    // 9
    "    DoWork",                       // 10
    "    Call DoWork ' DoWork",         // 11
    "    x = \"DoWork\"",               // 12
    "    Helper",                       // 13
    "    y = Total + 1",                // 14
    "    Foo DoWork:=1",                // 15
    "    ' DoWork",                     // 16
    "    If x Then Total = 2",          // 17
    "End Sub",                          // 18
    "Friend Sub Shared()",              // 19
    "End Sub",                          // 20
};

// Module2 has no DoWork of its own, so qualified and unqualified calls both count, including one
// after a ":" statement separator. Form and document members count only when qualified
// ("UserForm1.Refresh", not bare "Refresh"). Tick comes from the global class, and the lines of
// Shadowed use the local variable instead.
const std::vector<std::string> kModule2{
    "Sub Caller2()",              // 1
    "    Module1.DoWork",         // 2
    "    DoWork",                 // 3
    "    z = Module1.Total",      // 4
    "    UserForm1.Refresh",      // 5
    "    Refresh",                // 6
    "    ThisWorkbook.Publish",   // 7
    "    Publish",                // 8
    "    Tick",                   // 9
    "    Dim n As Long: DoWork",  // 10
    "    Beep",                   // 11
    "End Sub",                    // 12
    "Sub Shadowed()",             // 13
    "    Dim DoWork As Long",     // 14
    "    DoWork = 1",             // 15
    "    Debug.Print DoWork",     // 16
    "End Sub",                    // 17
};

// Its own Private DoWork hides Module1's here, so only the qualified "Module1.DoWork" reaches
// Module1.
const std::vector<std::string> kModule3{
    "Private Sub DoWork()",  // 1
    "End Sub",               // 2
    "Sub Caller3()",         // 3
    "    DoWork",            // 4
    "    Module1.DoWork",    // 5
    "End Sub",               // 6
};

// Name has a Get (cursor inside it on its body line) and a Let. "Debug.Print Name" is a Get, while
// both "Me.Name =" and "Name =" are Let calls. Items has only a Set, and Inner is private, called
// once from UseInner.
const std::vector<std::string> kClass1{
    "Private m_sName As String",                         // 1
    "Public Property Get Name() As String",              // 2
    "    Name = m_sName",                                // 3
    "End Property",                                      // 4
    "Public Property Let Name(ByVal sValue As String)",  // 5
    "    m_sName = sValue",                              // 6
    "End Property",                                      // 7
    "Public Sub Run()",                                  // 8
    "    Debug.Print Name",                              // 9
    "    Me.Name = \"x\"",                               // 10
    "    Name = \"y\"",                                  // 11
    "End Sub",                                           // 12
    "Friend Sub Reset()",                                // 13
    "End Sub",                                           // 14
    "Private Sub Inner()",                               // 15
    "End Sub",                                           // 16
    "Sub UseInner()",                                    // 17
    "    Inner",                                         // 18
    "End Sub",                                           // 19
    "Public Property Set Items(ByVal c As Collection)",  // 20
    "End Property",                                      // 21
};

// Class members are reached through c, including ".Run" inside "With c"; the bare "Run" and
// "d.Run" on a Class2 object do not count. "Set c.Items =" calls the Set, but "c.Items.Add" does
// not.
const std::vector<std::string> kModule4{
    "Sub UseClass()",                    // 1
    "    Dim c As Class1",               // 2
    "    Set c = New Class1",            // 3
    "    c.Name = \"a\"",                // 4
    "    Debug.Print c.Name",            // 5
    "    c.Run",                         // 6
    "    Run",                           // 7
    "    c.Reset",                       // 8
    "    Set c.Items = New Collection",  // 9
    "    c.Items.Add 1",                 // 10
    "    With c",                        // 11
    "        .Run",                      // 12
    "    End With",                      // 13
    "    Dim d As Class2",               // 14
    "    d.Run",                         // 15
    "End Sub",                           // 16
};

const std::vector<std::string> kClass2{"Public Sub Run()", "End Sub"};
// Given Instancing 6 in the constructor, which lets the bare "Tick" in Module2 count as a call.
const std::vector<std::string> kGlobals{"Public Sub Tick()", "End Sub"};
// The form's own unqualified "Refresh" in Show2 counts, unlike the bare "Refresh" in Module2.
const std::vector<std::string> kUserForm1{"Public Sub Refresh()", "End Sub", "Private Sub Show2()", "    Refresh",
                                          "End Sub"};
const std::vector<std::string> kThisWorkbook{"Public Sub Publish()", "End Sub"};

class CallersRun {
public:
    // Class modules receive an Instancing property after being added: 6 for Globals and 2 for the
    // others. The GlobalClassNeedsNoQualifier and class-member cases depend on these values.
    CallersRun() {
        project = editor.AddProject("P", {{"Module1", vbext_ct_StdModule, kModule1},
                                          {"Module2", vbext_ct_StdModule, kModule2},
                                          {"Module3", vbext_ct_StdModule, kModule3},
                                          {"Module4", vbext_ct_StdModule, kModule4},
                                          {"Class1", vbext_ct_ClassModule, kClass1},
                                          {"Class2", vbext_ct_ClassModule, kClass2},
                                          {"Globals", vbext_ct_ClassModule, kGlobals},
                                          {"UserForm1", vbext_ct_MSForm, kUserForm1},
                                          {"ThisWorkbook", vbext_ct_Document, kThisWorkbook}});
        for (const auto& objComponent : project->Components()) {
            if (objComponent->Type() == vbext_ct_ClassModule)
                objComponent->SetProperty("Instancing", std::int32_t{objComponent->Name() == "Globals" ? 6 : 2});
        }
        // The operation shares the editor's results and code contexts and records IDE state in
        // ide.
        OperationContext ctx;
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
        code::TypeContext types;
        types.code = editor.ctx.code;
        callers = std::make_unique<ProcedureCallersOperation>(ctx, types);
    }

    // "Component:line" of every caller of the procedure at the cursor, sorted.
    std::vector<std::string> Callers(const std::string& sComponent, long lCursorLine) {
        // The pane is shown before the selection is set, so the cursor line identifies the target
        // procedure in that component.
        auto objPane = project->VBComponents()->Item(sComponent)->CodeModule()->CodePane();
        objPane->Show();
        objPane->SetSelection(lCursorLine, 1, lCursorLine, 1);
        callers->ExecuteOperation(Request(OperationKind::ProcedureCallers, OperationScope::ProjectGroup, nullptr,
                                          nullptr, false, {"", false, false, false, false, false}));
        std::vector<std::string> colCallers;
        // No result list, as when a Friend procedure of a standard module searches nothing, yields
        // an empty vector.
        if (!callers->udResults()) return colCallers;
        for (const results::ResultItem& item : callers->udResults()->ResultItems())
            colCallers.push_back(item.component + ":" + std::to_string(item.tag.lLine));
        // Plain string order, so "Module2:10" sorts before "Module2:2"; the expected vectors are
        // written in this order.
        std::sort(colCallers.begin(), colCallers.end());
        return colCallers;
    }

    // Public so a test can add another project and point project at it before calling Callers.
    Editor editor;
    RecordingIdeState ide;
    std::shared_ptr<host::memory::MemoryProject> project;
    std::unique_ptr<ProcedureCallersOperation> callers;
};

// Test name, component holding the target, cursor line inside the target, and the expected sorted
// callers.
struct CallersCase {
    const char* name;
    const char* component;
    long lCursorLine;
    std::vector<std::string> callers;
};

class Callers : public ::testing::TestWithParam<CallersCase> {};

TEST_P(Callers, ListsTheLinesThatCallTheTarget) {
    // A fresh project and operation per case, so prompts and results never carry over.
    CallersRun run;
    EXPECT_EQ(run.Callers(GetParam().component, GetParam().lCursorLine), GetParam().callers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Callers,
    ::testing::Values(
        // Unqualified calls anywhere, qualified through the module; not in strings, comments, named
        // arguments, nor where a local procedure of the same name hides it.
        CallersCase{"PublicSubOfModule",
                    "Module1",
                    1,
                    {"Module1:10", "Module1:11", "Module2:10", "Module2:2", "Module2:3", "Module3:5"}},
        CallersCase{"PrivateSubOfModule", "Module1", 3, {"Module1:13"}},
        CallersCase{"FriendSubOfModuleSearchesNothing", "Module1", 19, {}},
        // Assignments to the function's result are not calls.
        CallersCase{"FunctionReturnValue", "Module1", 6, {"Module1:14", "Module2:4"}},
        CallersCase{"PropertyGetReadsOnly", "Class1", 3, {"Class1:9", "Module4:5"}},
        CallersCase{"PropertyLetAssignsOnly", "Class1", 6, {"Class1:10", "Class1:11", "Module4:4"}},
        CallersCase{"PropertySetNeedsSet", "Class1", 20, {"Module4:9"}},
        // Members of a class are called through an object of that class only.
        CallersCase{"PublicSubOfClass", "Class1", 8, {"Module4:12", "Module4:6"}},
        CallersCase{"FriendSubOfClass", "Class1", 13, {"Module4:8"}},
        CallersCase{"PrivateSubOfClass", "Class1", 15, {"Class1:18"}},
        CallersCase{"GlobalClassNeedsNoQualifier", "Globals", 1, {"Module2:9"}},
        CallersCase{"PublicSubOfForm", "UserForm1", 1, {"Module2:5", "UserForm1:4"}},
        CallersCase{"PublicSubOfDocument", "ThisWorkbook", 1, {"Module2:7"}}),
    [](const ::testing::TestParamInfo<CallersCase>& info) { return std::string(info.param.name); });

// Names that hide the target, declarations that are not calls, keywords in any case.
const std::vector<std::string> kSums{
    "Public Function Amount() As Long",      // 1
    "    Amount = 1",                        // 2
    "End Function",                          // 3
    "Public Sub UsesParam(Amount As Long)",  // 4
    "    Debug.Print Amount",                // 5
    "End Sub",                               // 6
    "Public Sub UsesLocal()",                // 7
    "    Dim Amount As Long",                // 8
    "    Debug.Print Amount",                // 9
    "End Sub",                               // 10
    "public sub UsesStatic()",               // 11
    "    static amount as long",             // 12
    "    amount = amount + 1",               // 13
    "end sub",                               // 14
    "Public Sub UsesConst()",                // 15
    "    Const Amount = 2",                  // 16
    "    Debug.Print Amount",                // 17
    "End Sub",                               // 18
    "Public Sub Calls()",                    // 19
    "    Debug.Print Amount",                // 20
    "End Sub",                               // 21
};
// A module variable named Amount hides Sums.Amount from Other's bare names, so only "Sums.Amount"
// counts.
const std::vector<std::string> kOther{
    "Private Amount As Long",       // 1
    "Public Sub Reads()",           // 2
    "    Debug.Print Amount",       // 3
    "    Debug.Print Sums.Amount",  // 4
    "End Sub",                      // 5
};
// Third has no Amount of its own, and names match regardless of case, so the lower-case read
// counts.
const std::vector<std::string> kThird{
    "Public Sub Reads3()",         // 1
    "    debug.print amount + 1",  // 2
    "End Sub",                     // 3
};
// Two headers of Twice sit in #If/#Else branches with one shared body; the cursor goes in that
// body.
const std::vector<std::string> kBranches{
    "#If VBA7 Then",                    // 1
    "Public Function Twice() As Long",  // 2
    "#Else",                            // 3
    "Public Function Twice() As Long",  // 4
    "#End If",                          // 5
    "    Twice = 2",                    // 6
    "End Function",                     // 7
    "Sub UseTwice()",                   // 8
    "    x = Twice",                    // 9
    "End Sub",                          // 10
};

// Same shape as CallersCase, for the projects built inside the hiding test.
struct HidingCase {
    const char* name;
    const char* component;
    long lCursorLine;
    std::vector<std::string> callers;
};

class CallersHiding : public ::testing::TestWithParam<HidingCase> {};

TEST_P(CallersHiding, ListsOnlyOccurrencesThatReachTheTarget) {
    CallersRun run;
    // A second project replaces run.project, so Callers looks components up in Q; project P stays
    // in the editor, and the search spans the project group.
    run.project = run.editor.AddProject("Q", {{"Sums", vbext_ct_StdModule, kSums},
                                              {"Other", vbext_ct_StdModule, kOther},
                                              {"Third", vbext_ct_StdModule, kThird},
                                              {"Branches", vbext_ct_StdModule, kBranches}});
    EXPECT_EQ(run.Callers(GetParam().component, GetParam().lCursorLine), GetParam().callers);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallersHiding,
                         ::testing::Values(
                             // Parameters, Dim, Static and Const locals hide it in their procedure; a module variable
                             // hides it from that module's unqualified names only.
                             HidingCase{
                                 "ParameterLocalsAndModuleVariables", "Sums", 2, {"Other:4", "Sums:20", "Third:2"}},
                             // A second header of the procedure in another #If branch is a declaration, not a call.
                             HidingCase{"HeaderInElseBranch", "Branches", 6, {"Branches:9"}}),
                         [](const ::testing::TestParamInfo<HidingCase>& info) { return std::string(info.param.name); });

// The scope table gives no search for a Friend procedure of a standard module. A public form
// member and a Friend member of an ActiveX designer search the project, and even a Private
// document member searches the project group. Keyword parsing ignores case and extra spaces, needs
// a whole word ("Privateer" is no keyword), and treats a missing keyword as Public.
TEST(CallersTarget, ScopeTableAndKeyword) {
    EXPECT_EQ(lGetCallersSearchScope(vbext_ct_StdModule, eProcedureScope::Friend), std::nullopt);
    EXPECT_EQ(lGetCallersSearchScope(vbext_ct_MSForm, eProcedureScope::Public), OperationScope::Project);
    EXPECT_EQ(lGetCallersSearchScope(host::vbext_ct_ActiveXDesigner, eProcedureScope::Friend), OperationScope::Project);
    EXPECT_EQ(lGetCallersSearchScope(vbext_ct_Document, eProcedureScope::Private), OperationScope::ProjectGroup);
    EXPECT_EQ(eGetProcedureScope("Friend Sub A()"), eProcedureScope::Friend);
    EXPECT_EQ(eGetProcedureScope("Private Function A()"), eProcedureScope::Private);
    EXPECT_EQ(eGetProcedureScope("Sub A()"), eProcedureScope::Public);
    EXPECT_EQ(eGetProcedureScope("private  sub A()"), eProcedureScope::Private);
    EXPECT_EQ(eGetProcedureScope("FRIEND Function A()"), eProcedureScope::Friend);
    EXPECT_EQ(eGetProcedureScope("Privateer()"), eProcedureScope::Public);
}

TEST(CallersTarget, CursorOutsideProceduresShowsMessage) {
    CallersRun run;
    auto objPane = run.project->VBComponents()->Item("Class1")->CodeModule()->CodePane();
    objPane->Show();
    // The first line of Class1 is a module-level variable declaration outside any procedure.
    objPane->SetSelection(1, 1, 1, 1);
    // The operation fails and prompts with text 903 of the English table instead of listing
    // results.
    EXPECT_FALSE(
        run.callers->ExecuteOperation(Request(OperationKind::ProcedureCallers, OperationScope::ProjectGroup, nullptr,
                                              nullptr, false, {"", false, false, false, false, false})));
    EXPECT_EQ(run.editor.Prompts(),
              std::vector<std::string>{"The line from the cursor doesn't belong to a procedure."});
}

TEST(CallersTarget, CaptionAndRecordedTag) {
    CallersRun run;
    // Helper has one caller, the "    Helper" line in Caller1.
    run.Callers("Module1", 3);
    // The caption ends with the target's name.
    EXPECT_EQ(run.callers->udResults()->Caption(), "Procedure Callers Results: Helper");
    const auto colItems = run.callers->udResults()->ResultItems();
    ASSERT_EQ(colItems.size(), 1u);
    EXPECT_EQ(colItems[0].text, "Helper");
    EXPECT_EQ(colItems[0].procedure, "Sub Caller1()");
    EXPECT_EQ(colItems[0].tag.sSearched, "Helper");
    // Column 5 is 1-based, just past the four spaces of indentation; procedure holds the header
    // line of the calling procedure.
    EXPECT_EQ(colItems[0].tag.lColumn, 5);
    EXPECT_TRUE(colItems[0].tag.bWholeWord);
    // The target was found from a cursor in its own module, and its qualifier is empty here.
    EXPECT_EQ(run.callers->Target().sQualifier, "");
}

}  // namespace
}  // namespace vantix::operations::testing
