// External utilities: their toolbar buttons, the argument vector and the failure messages.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/shell.h"
#include "shell/external_utility_launch.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

// Splitting works on the raw text. Blanks and tabs separate arguments, and a quoted run keeps its
// blanks. Inside quotes a doubled quote gives one quote. Quotes may open and close mid-word, and
// an empty pair gives an empty argument. An unterminated quote runs to the end. Characters such as
// ; | & $( stay plain text, and placeholders like {MODULE_NAME} pass through unexpanded.
TEST(ExternalUtilityArguments, SplitBeforeAnythingIsExpanded) {
    struct Case {
        const char* sParameters;
        std::vector<std::string> colArguments;
    };
    const Case kCases[] = {
        {"", {}},
        {"   ", {}},
        {"{MODULE_NAME}", {"{MODULE_NAME}"}},
        {"  -a   -b ", {"-a", "-b"}},
        {"\"two words\" x", {"two words", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"pre\"fix a\"post", {"prefix apost"}},
        {"\"\"", {""}},
        {"a;b|c&d $(rm -rf x)", {"a;b|c&d", "$(rm", "-rf", "x)"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"tab\tseparated", {"tab", "separated"}},
    };
    for (const Case& objCase : kCases) {
        EXPECT_EQ(colSplitParameters(objCase.sParameters), objCase.colArguments) << objCase.sParameters;
    }
}

// sProgramOfCommand strips one surrounding pair of quotes but leaves a lone quote as is.
// sCommandLine always quotes the program; here it quotes the two-word and empty arguments and
// leaves "a" bare.
TEST(ExternalUtilityArguments, ProgramLosesOnePairOfEnclosingQuotes) {
    EXPECT_EQ(sProgramOfCommand("\"/opt/my tools/diff\""), "/opt/my tools/diff");
    EXPECT_EQ(sProgramOfCommand("/usr/bin/diff"), "/usr/bin/diff");
    EXPECT_EQ(sProgramOfCommand("\""), "\"");
    EXPECT_EQ(sCommandLine("/bin/tool", {}), "\"/bin/tool\"");
    EXPECT_EQ(sCommandLine("/bin/tool", {"a", "two words", ""}), "\"/bin/tool\" a \"two words\" \"\"");
}

// Expands {MODULE_NAME} the way template variables will, to show where expansion happens.
class ModuleNameFeatures : public RecordingFeatures {
public:
    // When set, replaces the component's name, so a test can feed any value into the expansion.
    std::optional<std::string> sForcedName;
    std::string sExpandUtilityArgument(const std::string& sArgument, const std::shared_ptr<host::VBProject>&,
                                       const std::shared_ptr<host::VBComponent>& objComponent, const std::string&,
                                       int) override {
        std::string sText = sArgument;
        // Without a forced name or a component, the placeholder becomes empty.
        const std::string sName = sForcedName ? *sForcedName : objComponent ? objComponent->Name() : "";
        // Each pass searches again from the start; 13 is the length of "{MODULE_NAME}".
        for (std::size_t lAt; (lAt = sText.find("{MODULE_NAME}")) != std::string::npos;) {
            sText.replace(lAt, 13, sName);
        }
        return sText;
    }
};

class ExternalUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A settings file with two utilities, put in place before the first connection.
        const std::string sSettingsFile = objEditor.objEnvironment.sSettingsFile();
        std::filesystem::create_directories(std::filesystem::path(sSettingsFile).parent_path());
        std::filesystem::copy_file(std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat", sSettingsFile);
        std::ofstream file(sSettingsFile, std::ios::binary | std::ios::app);
        file << "\r\n[EXTERNAL_UTILITY1]\r\nDescription=Compare\r\nCommand=/usr/bin/compare-tool\r\n"
                "Parameters=--module {MODULE_NAME} \"two words\"\r\nMaximized=0\r\n\r\n"
                "[EXTERNAL_UTILITY2]\r\nDescription=Notes\r\nCommand=/home/user/notes.txt\r\nParameters=\r\n"
                "Maximized=1\r\n";
        file.close();
        // Installed as both operations and hooks before Connect, so the override is in place when
        // the buttons are built.
        objEditor.objConnect->Services().operations = objFeatures;
        objEditor.objConnect->Services().hooks = objFeatures;
        // Taken before Connect, so the disconnection test can require every added bar and button
        // to be gone.
        sBefore = objEditor.objVBE->DescribeCommandBars();
        objEditor.Connect();
        host::memory::ProjectInfo objInfo;
        objInfo.name = "Billing";
        auto objProject = objEditor.objVBE->AddProject(objInfo);
        auto objComponent = objProject->AddComponent("Invoices", host::vbext_ct_StdModule);
        objEditor.objVBE->SetActiveVBProject(objProject);
        objEditor.objVBE->SetSelectedVBComponent(objComponent);
        // Clears the records made during Connect, so each test sees only its own message boxes.
        objEditor.UI().ClearRecords();
    }

    platform::RecordingShell& Shell() {
        return static_cast<platform::RecordingShell&>(*objEditor.objConnect->Services().platform.shell);
    }
    // Counts back from the popup's last control: 0 is the last button (Notes), 1 the one before it
    // (Compare).
    std::shared_ptr<host::CommandBarControl> objUtilityButton(long lIndexFromEnd) {
        auto objPopup = objEditor.objAddInBar("Vantix30OtherUtilitiesInToolbar");
        return objPopup->Controls()->Item(objPopup->Controls()->Count() - lIndexFromEnd);
    }

    std::string sBefore;
    std::shared_ptr<ModuleNameFeatures> objFeatures = std::make_shared<ModuleNameFeatures>();
    ConnectedEditor objEditor{"external_utility"};
};

// Utility buttons are appended after the popup's own entries, and only the first starts a group.
TEST_F(ExternalUtilityTest, ButtonsFollowTheOtherUtilitiesWithASeparatorBeforeTheFirst) {
    auto objFirst = objUtilityButton(1);
    auto objSecond = objUtilityButton(0);
    EXPECT_EQ(objFirst->Caption(), "Compare");
    EXPECT_TRUE(objFirst->BeginGroup());
    EXPECT_EQ(objSecond->Caption(), "Notes");
    EXPECT_FALSE(objSecond->BeginGroup());
    EXPECT_EQ(objEditor.Main().ExternalUtilityButtons().size(), 2u);
}

// The program is the Command value as written. Expansion runs after the split, so Invoices fills
// one argument and "two words" stays one. Maximized=0 arrives as false.
TEST_F(ExternalUtilityTest, ClickStartsTheProgramWithExpandedArguments) {
    objUtilityButton(1)->Execute();
    ASSERT_EQ(Shell().Requests().size(), 1u);
    const auto& objRequest = Shell().Requests()[0];
    EXPECT_FALSE(objRequest.bOpen);
    EXPECT_EQ(objRequest.program, "/usr/bin/compare-tool");
    EXPECT_EQ(objRequest.arguments, (std::vector<std::string>{"--module", "Invoices", "two words"}));
    EXPECT_FALSE(objRequest.bMaximized);
    EXPECT_TRUE(objEditor.UI().MsgBoxes().empty());
}

TEST_F(ExternalUtilityTest, ValueWithBlanksStaysOneArgument) {
    // A value with blanks and a semicolon goes into its argument after the split, so it stays a
    // single argument.
    objFeatures->sForcedName = "Two Words; rm x";
    objUtilityButton(1)->Execute();
    ASSERT_EQ(Shell().Requests().size(), 1u);
    EXPECT_EQ(Shell().Requests()[0].arguments, (std::vector<std::string>{"--module", "Two Words; rm x", "two words"}));
}

// The first launch fails with the queued 53. A second request then opens the same path as a
// document, with no arguments and Maximized=1 carried through. No message appears because that
// open succeeds.
TEST_F(ExternalUtilityTest, DocumentIsOpenedWithTheDefaultProgramWhenStartingFails) {
    Shell().QueueResult({53, "File not found"});
    objUtilityButton(0)->Execute();
    ASSERT_EQ(Shell().Requests().size(), 2u);
    EXPECT_TRUE(Shell().Requests()[1].bOpen);
    EXPECT_EQ(Shell().Requests()[1].program, "/home/user/notes.txt");
    EXPECT_TRUE(Shell().Requests()[1].arguments.empty());
    EXPECT_TRUE(Shell().Requests()[1].bMaximized);
    EXPECT_TRUE(objEditor.UI().MsgBoxes().empty());
}

TEST_F(ExternalUtilityTest, MissingProgramShowsItsPathNotTheCommandLine) {
    for (int lNumber : {53, 76}) {
        objEditor.UI().ClearRecords();
        // Two results are queued, one for the start and one for the fallback open. For 53 and 76
        // the message names only the program path, with a critical icon and the add-in's title.
        Shell().QueueResult({lNumber, "File not found"});
        Shell().QueueResult({lNumber, "File not found"});
        objUtilityButton(1)->Execute();
        ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 1u);
        EXPECT_EQ(objEditor.UI().MsgBoxes()[0].prompt, "The file '/usr/bin/compare-tool' does not exist.");
        EXPECT_EQ(objEditor.UI().MsgBoxes()[0].buttons, platform::vbCritical);
        EXPECT_EQ(objEditor.UI().MsgBoxes()[0].title, "Vantix 3.0");
    }
}

TEST_F(ExternalUtilityTest, OtherFailureShowsTheCommandLineAndTheReason) {
    // Both attempts fail with 70, so the prompt quotes the whole command line, built as
    // sCommandLine builds it, then a blank line and the reason.
    Shell().QueueResult({70, "Permission denied"});
    Shell().QueueResult({70, "Permission denied"});
    objUtilityButton(1)->Execute();
    ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 1u);
    EXPECT_EQ(objEditor.UI().MsgBoxes()[0].prompt,
              "Error opening '\"/usr/bin/compare-tool\" --module Invoices \"two words\"'\r\n\r\nPermission denied");
}

// After removal the popup ends with its own last entry. Rebuilding with true restores the buttons
// and leaves the clipboard untouched. Disconnection then restores the bars to the snapshot.
TEST_F(ExternalUtilityTest, RebuildingReplacesTheButtonsAndDisconnectionRemovesThem) {
    objEditor.Main().RemoveExternalUtilityButtons();
    EXPECT_TRUE(objEditor.Main().ExternalUtilityButtons().empty());
    EXPECT_EQ(objUtilityButton(0)->Caption(), "ADO Connection String...");
    auto& objClipboard = *objEditor.objConnect->Services().platform.clipboard;
    objClipboard.Clear();
    objClipboard.Set(platform::clipboard_format::Text, "kept");
    objEditor.Main().AddExternalUtilityButtons(true);
    EXPECT_EQ(objUtilityButton(0)->Caption(), "Notes");
    EXPECT_EQ(objClipboard.Get(platform::clipboard_format::Text), std::optional<std::string>("kept"));
    objEditor.objConnect->OnDisconnection(0);
    EXPECT_EQ(objEditor.objVBE->DescribeCommandBars(), sBefore);
}

// Waits (up to ten seconds) for a file another process writes, and reads it.
// Without a stand-in for the template variables: the add-in's own code generation fills them,
// each argument on its own after the split, so a value never joins or splits arguments.
TEST(ExternalUtilityExpansion, TheTemplateVariablesFillEachArgumentAfterTheSplit) {
    // Uses no fixture and no expansion override, so the add-in's own template variables fill the
    // arguments.
    ConnectedEditor objEditor{"external_utility_expansion"};
    objEditor.bRecordFeatureCommands = false;
    const std::string sSettingsFile = objEditor.objEnvironment.sSettingsFile();
    std::filesystem::create_directories(std::filesystem::path(sSettingsFile).parent_path());
    std::filesystem::copy_file(std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat", sSettingsFile);
    {
        std::ofstream file(sSettingsFile, std::ios::binary | std::ios::app);
        // {PROJECT_NAME}.{MODULE_NAME} inside a quoted argument expands within that one argument,
        // and an unknown name in braces stays as written.
        file << "\r\n[EXTERNAL_UTILITY1]\r\nDescription=Compare\r\nCommand=/usr/bin/compare-tool\r\n"
                "Parameters=--module {MODULE_NAME} \"{PROJECT_NAME}.{MODULE_NAME} x\" {NOT_A_VARIABLE}\r\n"
                "Maximized=0\r\n";
    }
    objEditor.Connect();
    host::memory::ProjectInfo objInfo;
    objInfo.name = "Billing";
    auto objProject = objEditor.objVBE->AddProject(objInfo);
    auto objComponent = objProject->AddComponent("Invoices", host::vbext_ct_StdModule);
    objEditor.objVBE->SetActiveVBProject(objProject);
    objEditor.objVBE->SetSelectedVBComponent(objComponent);
    auto objPopup = objEditor.objAddInBar("Vantix30OtherUtilitiesInToolbar");
    // Item(Count) is the popup's last control, which is the single utility added here.
    objPopup->Controls()->Item(objPopup->Controls()->Count())->Execute();
    auto& shell = static_cast<platform::RecordingShell&>(*objEditor.objConnect->Services().platform.shell);
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].program, "/usr/bin/compare-tool");
    EXPECT_EQ(shell.Requests()[0].arguments,
              (std::vector<std::string>{"--module", "Invoices", "Billing.Invoices x", "{NOT_A_VARIABLE}"}));
}

// Polls every 10 ms, up to 1000 times, for the ".done" marker the script touches after writing. It
// then reads whatever the file holds, which may be empty if the wait ran out.
std::string sAwaitFile(const std::filesystem::path& path) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(path.string() + ".done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a real script through PosixShell. The script prints each argument in brackets on its own
// line, so the exact argument vector can be compared.
TEST_F(ExternalUtilityTest, AToolbarButtonStartsTheRealProgramWithItsArgumentVector) {
    const std::filesystem::path folder = std::filesystem::path(VANTIX_TEST_OUTPUT) / "utility_argv";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "record arguments";
    const std::filesystem::path record = folder / "argv.txt";
    {
        std::ofstream out(script, std::ios::binary);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << record.string() << "'\n"
            << "touch '" << record.string() << ".done'\n";
    }
    // owner_all gives the owner the execute permission the launch needs; the shebang line selects
    // /bin/sh.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    objEditor.objConnect->Services().platform.shell = std::make_shared<platform::PosixShell>();
    // The name holds a semicolon, a command substitution and backticks. If any of them were run as
    // shell code, the injected file would appear.
    objFeatures->sForcedName = "Invoices; touch '" + (folder / "injected").string() + "' $(id) `id`";
    auto settings = objEditor.Main().Settings();
    // The doubled quotes inside the quoted run give a "b" c as one argument, and * must arrive
    // literally with no globbing. The second entry names a program that does not exist.
    settings->externalUtilities = {{"Record", script.string(), "--module {MODULE_NAME} \"a \"\"b\"\" c\" *", false},
                                   {"Missing", (folder / "no such program").string(), "", false}};
    // Rebuilding makes the buttons follow the replaced settings list.
    objEditor.Main().RemoveExternalUtilityButtons();
    objEditor.Main().AddExternalUtilityButtons(true);

    objUtilityButton(1)->Execute();
    EXPECT_EQ(sAwaitFile(record), "[--module]\n[" + *objFeatures->sForcedName + "]\n[a \"b\" c]\n[*]\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
    EXPECT_TRUE(objEditor.UI().MsgBoxes().empty());

    // The missing program is reported with its path, as with the recording shell.
    objUtilityButton(0)->Execute();
    ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 1u);
    EXPECT_EQ(objEditor.UI().MsgBoxes()[0].prompt,
              "The file '" + (folder / "no such program").string() + "' does not exist.");
}

}  // namespace
}  // namespace vantix::shell::testing
