// The editor program run as a user or a script runs it: screenshot mode never waits for anybody
// (every modal window is drawn and answered), and mistakes in the command line end it with exit 2.
// Each run is killed when it has not ended after a while, since a hang is the fault looked for.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>

#include "test_files.h"

namespace vantix::app::testing {
namespace {

namespace fs = std::filesystem;

// Every run gets this long; past it the child is killed and the run counts as timed out.
constexpr auto kRunLimit = std::chrono::seconds(60);

struct Finished {
    bool timedOut = false;
    // Stays -1 when the run timed out or ended by a signal, because only a normal exit sets it.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

class EditorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(VANTIX_TEST_OUTPUT) / (std::string("program.") + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "config");
        project = root / "Invoicing";
        fs::copy(fs::path(VANTIX_EXAMPLES) / "Invoicing", project, fs::copy_options::recursive);
    }

    // The arguments come by value because the program path is put in front; argv points into these
    // strings, which stay alive until execv, and the array ends in the null pointer execv
    // requires.
    Finished Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), VANTIX_EDITOR_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const fs::path log = root / "run.log";
        const pid_t child = fork();
        if (child == 0) {
            // In the child, stdout and stderr both go to the log, the config directory lies in the
            // test folder, Qt draws offscreen without a display, and relative paths resolve inside
            // root.
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::chdir(root.c_str());
            ::execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves the forked copy's atexit handlers and
            // stdio buffers alone, and 127 is the usual code for a program that could not be run.
            _exit(127);
        }
        Finished run;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
        // waitpid with WNOHANG returns 0 while the child still runs, so the loop polls every 10 ms
        // until it ends or the deadline passes.
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                run.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        // The log is read only after the child has ended, so it holds all of its output.
        run.output = test_support::ReadTestFile(log);
        return run;
    }

    std::string Picture() const { return (root / "shot.png").string(); }

    fs::path root;
    fs::path project;
};

TEST_F(EditorProgram, AMessageBoxIsDrawnAndAnsweredWithItsDefaultButton) {
    // The callers of the line the cursor stands on: line 1 belongs to no procedure.
    const Finished run = Run(
        {"--screenshot", Picture(), "--size", "800x500", "--open", "ModMain:1", "--action", "21", project.string()});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    // The headless run logs every message box it answers, and these two fragments show that the
    // box appeared and got OK without waiting.
    EXPECT_NE(std::string::npos, run.output.find("vantix-editor: message: ")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("; answer: OK")) << run.output;
    const QImage image(QString::fromStdString(Picture()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QSize(800, 500), image.size());
}

TEST_F(EditorProgram, AFileDialogTakesTheAnswersFilesOrIsCancelled) {
    const fs::path xml = root / "doc.xml";
    {
        std::ofstream answers(root / "answers.json");
        answers << R"({"files": [")" << xml.string() << R"("], "messages": ["No"]})";
    }
    Finished run = Run({"--screenshot", Picture(), "--answers", (root / "answers.json").string(), "--action",
                        "GenerateXMLDoc", project.string()});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("dialog: save file: chose " + xml.string())) << run.output;
    EXPECT_TRUE(fs::exists(xml)) << run.output;

    fs::remove(xml);
    // With no answers file this time, the save dialog is cancelled and no XML file is written.
    run = Run({"--screenshot", Picture(), "--action", "132", project.string()});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("dialog: save file: cancelled")) << run.output;
    EXPECT_FALSE(fs::exists(xml));
}

TEST_F(EditorProgram, UnusedAnswersAreReported) {
    {
        std::ofstream answers(root / "answers.json");
        answers << R"({"messages": ["OK", "OK"], "files": ["a.xml"]})";
    }
    const Finished run = Run({"--screenshot", Picture(), "--answers", (root / "answers.json").string(), "--open",
                              "ModMain:1", "--action", "21", project.string()});
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("1 message answer(s) not used")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("1 file answer(s) not used")) << run.output;
}

struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

class EditorProgramRefuses : public EditorProgram, public ::testing::WithParamInterface<Refused> {};

TEST_P(EditorProgramRefuses, WithExitTwoAndTheCause) {
    // The screenshot option comes first, then the case's own arguments, then the project last; a
    // refused run must exit with 2, name the cause and write no picture.
    std::vector<std::string> arguments{"--screenshot", Picture()};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    arguments.push_back(project.string());
    const Finished run = Run(arguments);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(2, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(GetParam().message)) << run.output;
    EXPECT_FALSE(fs::exists(Picture()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorProgramRefuses,
    ::testing::Values(
        Refused{"UnknownActionCode", {"--action", "9999"}, "action code 9999: no command runs it"},
        Refused{"UnknownCommandName", {"--action", "Frobnicate"}, "unknown command 'Frobnicate'"},
        Refused{"LineOutsideTheModule", {"--open", "ModMain:9999"}, "--open: line 9999 is outside ModMain"},
        Refused{"ColumnOutsideTheLine", {"--open", "ModMain:1:500"}, "--open: column 500 is outside line 1 of ModMain"},
        Refused{"UnknownComponent", {"--open", "Nowhere"}, "--open: no component Nowhere"},
        Refused{"UnreadableAnswers", {"--answers", "/nonexistent/answers.json"}, "the answers file cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorProgram, PrintsItsVersion) {
    const Finished run = Run({"--version"});
    EXPECT_EQ(0, run.exitCode);
    // The whole output must be this single line, so the program prints nothing else for --version.
    EXPECT_EQ("vantix-editor " VANTIX_VERSION_TEXT "\n", run.output);
}

}  // namespace
}  // namespace vantix::app::testing
