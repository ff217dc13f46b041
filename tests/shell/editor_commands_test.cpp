// The editor commands: closing code and designer windows, the project tree, the Immediate window,
// the editor's own controls, the tool-window toggles, the connection string, help and About.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/shell.h"
#include "shell/editor_commands/editor_commands.h"
#include "shell/editor_commands/form_about.h"
#include "shell/editor_commands/form_data_link.h"
#include "shell/vantix.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

class EditorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        objEditor.Connect();
        host::memory::ProjectInfo objInfo;
        objInfo.name = "Project1";
        auto project = objEditor.objVBE->AddProject(objInfo);
        moduleA = project->AddComponent("ModuleA", host::vbext_ct_StdModule);
        moduleB = project->AddComponent("ModuleB", host::vbext_ct_StdModule);
        form = project->AddComponent("Form1", host::vbext_ct_MSForm);
        moduleA->Code()->LoadLines({"Sub A()", "    x = 1", "    y = 2", "End Sub"});
        moduleB->Code()->LoadLines({"' b"});
        objCommands = std::make_unique<EditorCommands>(objEditor.Main());
    }

    // Collects the captions of visible code and designer windows in the editor's 1-based window
    // order. Tool windows such as Immediate are left out, so the CloseWindows counts ignore them.
    std::vector<std::string> OpenCodeAndDesignerWindows() {
        std::vector<std::string> captions;
        auto windows = objEditor.objVBE->Windows();
        for (long i = 1; i <= windows->Count(); ++i) {
            auto window = windows->Item(i);
            if ((window->Type() == host::vbext_wt_CodeWindow || window->Type() == host::vbext_wt_Designer) &&
                window->Visible())
                captions.push_back(window->Caption());
        }
        return captions;
    }

    // Constructed before SetUp runs; the string names this fixture's test environment.
    ConnectedEditor objEditor{"editor_commands"};
    std::shared_ptr<host::memory::MemoryComponent> moduleA, moduleB, form;
    std::unique_ptr<EditorCommands> objCommands;
};

// Three cases trace the setting. With keep false, all three windows close. With keep true and
// ModuleA's code pane active, that pane is left. With keep true and the Immediate window focused,
// none is left, because the active window is not a code window. In every case the Immediate window
// must still be visible afterwards.
TEST_F(EditorCommandsTest, CloseWindowsKeepsTheActiveCodeWindowOnlyWhenAsked) {
    struct Case {
        bool keep;
        bool toolWindowActive;
        std::size_t left;
    };
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keep) + std::to_string(c.toolWindowActive));
        objEditor.Main().Settings()->keepActiveWindowOpenWhenClosingWindows = c.keep;
        // Each pass reopens all three windows, because the previous pass's CloseWindows hid some
        // or all of them.
        form->DesignerWindow();
        moduleB->Code()->CodePane()->Show();
        // Showing ModuleA last makes its code pane the active window, which is the one a kept
        // window must match.
        moduleA->Code()->CodePane()->Show();
        if (c.toolWindowActive) objEditor.objVBE->FindWindowOfType(host::vbext_wt_Immediate)->SetFocus();
        // Asserted rather than expected, because the left counts only mean something if exactly
        // three windows were open.
        ASSERT_EQ(OpenCodeAndDesignerWindows().size(), 3u);
        objCommands->CloseWindows();
        std::vector<std::string> left = OpenCodeAndDesignerWindows();
        ASSERT_EQ(left.size(), c.left);
        if (c.left) {
            EXPECT_EQ(left.front(), moduleA->Code()->CodePane()->Window()->Caption());
        }
        EXPECT_TRUE(objEditor.objVBE->FindWindowOfType(host::vbext_wt_Immediate)->Visible());
    }
}

TEST_F(EditorCommandsTest, CollapseProjectsAndClearImmediateReachTheirWindows) {
    // Compares against the counter read just before the call, so any collapses during Connect or
    // SetUp do not matter.
    long before = objEditor.objVBE->ProjectTreeCollapses();
    objCommands->CollapseProjects();
    EXPECT_EQ(objEditor.objVBE->ProjectTreeCollapses(), before + 1);
    // The text holds a query and its answer across a CRLF; clearing must empty all of it, not just
    // the last line.
    objEditor.objVBE->SetImmediateText("? 1 + 1\r\n 2");
    objCommands->ClearImmediateWindow();
    EXPECT_EQ(objEditor.objVBE->ImmediateText(), "");
}

TEST_F(EditorCommandsTest, EditorControlsCommentAndBookmarkTheCodeWindow) {
    auto pane = moduleA->Code()->CodePane();
    pane->Show();
    pane->SetSelection(2, 1, 3, 3);
    objCommands->ExecuteEditorCommand(192);
    // Command 192 must put one apostrophe before each selected line's indentation. Lines(2, 2)
    // returns the two lines joined by CRLF.
    EXPECT_EQ(moduleA->Code()->Lines(2, 2), "'    x = 1\r\n'    y = 2");
    objCommands->ExecuteEditorCommand(2552);
    // Command 2552 must restore the exact original text, so commenting and uncommenting round-trip
    // without loss.
    EXPECT_EQ(moduleA->Code()->Lines(2, 2), "    x = 1\r\n    y = 2");
    pane->SetSelection(3, 1, 3, 1);
    objCommands->ExecuteEditorCommand(2525);
    EXPECT_EQ(moduleA->Code()->Bookmarks(), std::vector<long>{3});
    objCommands->ExecuteEditorCommand(2528);
    EXPECT_TRUE(moduleA->Code()->Bookmarks().empty());
    // The call must return quietly; the test fails only if it throws or crashes.
    objCommands->ExecuteEditorCommand(999999);  // no such control: nothing happens
}

// Compares against the state read first rather than a fixed value, because the host sets the
// Locals window's starting visibility.
TEST_F(EditorCommandsTest, TogglingLocalsTwiceReturnsItToWhereItWas) {
    auto locals = objEditor.objVBE->FindWindowOfType(host::vbext_wt_Locals);
    bool first = locals->Visible();
    objCommands->ToggleLocalsWindow();
    EXPECT_NE(locals->Visible(), first);
    objCommands->ToggleLocalsWindow();
    EXPECT_EQ(locals->Visible(), first);
    auto watch = objEditor.objVBE->FindWindowOfType(host::vbext_wt_Watch);
    bool watchFirst = watch->Visible();
    objCommands->ToggleWatchWindow();
    EXPECT_NE(watch->Visible(), watchFirst);
}

TEST_F(EditorCommandsTest, HelpOpensTheTopicsPageOrTheStartPage) {
    // Requests() keeps every launch in order, so back() is the page for the current topic.
    auto& shell = static_cast<platform::RecordingShell&>(*objEditor.Main().Platform().shell);
    // Topics 0 and 4242 fall back to index.html, while 8 and 12 give topic-8.html and
    // topic-12.html. Each page must be an absolute path to a file that exists.
    for (long topic : {0L, 8L, 12L, 4242L}) {
        objCommands->ShowHelp(topic);
        ASSERT_FALSE(shell.Requests().empty());
        const std::string& page = shell.Requests().back().program;
        EXPECT_TRUE(std::filesystem::path(page).is_absolute()) << page;
        EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
        std::string expected = topic == 0 || topic == 4242 ? "index.html" : "topic-" + std::to_string(topic) + ".html";
        EXPECT_EQ(std::filesystem::path(page).filename(), expected);
    }
}

// Cancelling the data link dialog must keep the earlier clipboard text and produce no message box.
TEST_F(EditorCommandsTest, ACancelledConnectionLeavesTheClipboardAndShowsNothing) {
    auto& clipboard = *objEditor.Main().Platform().clipboard;
    clipboard.Clear();
    clipboard.Set(platform::clipboard_format::Text, "mine");
    objCommands->CopyConnectionString();  // the headless host cancels every dialog
    EXPECT_EQ(clipboard.Get(platform::clipboard_format::Text), "mine");
    EXPECT_TRUE(objEditor.UI().MsgBoxes().empty());
}

// Each case fills the form and then checks three things. The built string must match. The
// surface's Password field must be masked and empty even after SetPassword. OK must be enabled
// exactly when the string is non-empty.
TEST(FormDataLink, BuildsTheConnectionStringWithoutEverShowingThePassword) {
    platform::Platform platform = platform::MakeHeadlessPlatform();
    struct Case {
        const char* what;
        std::function<void(FormDataLink&)> fill;
        std::string expected;
    };
    const Case cases[] = {
        {"integrated security",
         [](FormDataLink& f) {
             // The display name maps to the SQLOLEDB.1 provider id. With integrated security on,
             // neither user nor password is written, so the SetPassword value is dropped.
             f.ComboProvider = "Microsoft OLE DB Provider for SQL Server";
             f.TextDataSource = "server1";
             f.TextInitialCatalog = "Sales";
             f.CheckIntegratedSecurity = true;
             f.SetPassword("ignored");
         },
         "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=Sales;"
         "Data Source=server1"},
        {"password left out unless allowed",
         [](FormDataLink& f) {
             // CheckAllowSavingPassword stays false, so the password is left out and Persist
             // Security Info is False.
             f.ComboProvider = "MSOLEDBSQL";
             f.TextUserName = "sa";
             f.SetPassword("s3cret");
             f.TextDataSource = "db";
         },
         "Provider=MSOLEDBSQL;Persist Security Info=False;User ID=sa;Data Source=db"},
        {"password allowed and quoted",
         [](FormDataLink& f) {
             // The display name maps to Microsoft.ACE.OLEDB.12.0.
             f.ComboProvider = "Microsoft Office 12.0 Access Database Engine OLE DB Provider";
             // The semicolon in the path forces quotes around Data Source.
             f.TextDataSource = "C:\\data\\a;b.accdb";
             // Inside the quotes the double quote is doubled and the single quote is kept as is.
             f.SetPassword("p\"w'd");
             f.CheckAllowSavingPassword = true;
             // The extra properties lose their leading and trailing semicolons before being
             // appended as the last item.
             f.TextExtraProperties = ";Mode=Read;";
         },
         "Provider=Microsoft.ACE.OLEDB.12.0;Password=\"p\"\"w'd\";Persist Security Info=True;"
         "Data Source=\"C:\\data\\a;b.accdb\";Mode=Read"},
        {"no provider", [](FormDataLink& f) { f.ComboProvider = "  "; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormDataLink form(platform, localization::Texts::English());
        c.fill(form);
        EXPECT_EQ(form.sConnectionString(), c.expected);
        platform::FormSurface surface = form.Surface();
        EXPECT_EQ(surface.Field("Password")->text(), "");
        EXPECT_TRUE(surface.Field("Password")->password);
        EXPECT_EQ(surface.Button("OK")->enabled(), !c.expected.empty());
    }
}

// The caption must be "About" and the version label must start with "Version " and contain exactly
// two dots. A queued shell failure makes the web-address click show one message box naming both
// the address and the reason in parentheses.
TEST(FormAbout, ShowsTheBuildsVersionAndReportsAnAddressThatWillNotOpen) {
    platform::Platform platform = platform::MakeHeadlessPlatform();
    FormAbout form(platform, localization::Texts::English(), "Vantix");
    EXPECT_EQ(form.Caption, "About");
    EXPECT_EQ(form.LabelVersion.rfind("Version ", 0), 0u);
    EXPECT_EQ(std::count(form.LabelVersion.begin(), form.LabelVersion.end(), '.'), 2);
    auto& shell = static_cast<platform::RecordingShell&>(*platform.shell);
    // The queued result answers the next launch request in place of success.
    shell.QueueResult({53, "File not found"});
    form.LabelWeb_Click();
    auto& ui = static_cast<platform::HeadlessUserInterface&>(*platform.ui);
    ASSERT_EQ(ui.MsgBoxes().size(), 1u);
    EXPECT_NE(ui.MsgBoxes().front().prompt.find(FormAbout::kWebAddress), std::string::npos);
    EXPECT_NE(ui.MsgBoxes().front().prompt.find("(File not found)"), std::string::npos);
}

}  // namespace
}  // namespace vantix::shell::testing
