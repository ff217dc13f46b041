// Every command over real modules from public repositories (tests/fixtures/real): the built program is run
// as a user runs it, each run killed if it has not ended after a while, since a hang is a fault like a crash.
// Read-only commands must end with 0 or 1 and leave the files alone; adding then removing line numbers
// must give back every byte; splitting what is already split must change nothing.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <thread>

#include "cli_test_support.h"

namespace vantix::cli::testing {
namespace {

namespace fs = std::filesystem;

// Wall-clock limit for one run: RunProgram kills the child with SIGKILL once it passes, and
// Describe prints it as a count of seconds (20).
constexpr auto kRunLimit = std::chrono::seconds(20);

// Outcome of one child run as RunProgram fills it. After a timeout, signal stays 0 and exitCode
// stays -1, because the killed child's status is not decoded.
struct Finished {
    bool timedOut = false;
    int signal = 0;  // the signal that ended it, 0 when it exited
    // Stays -1 unless the child exited normally, so a run ended by a signal can never pass
    // EndedWell through its exit code.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Picks one cause in priority order (timeout, then a terminating signal, then the exit code) and
// adds the captured output after a newline.
std::string Describe(const Finished& run) {
    std::string text = run.timedOut ? "killed after " + std::to_string(kRunLimit.count()) + " s"
                       : run.signal ? "ended by signal " + std::to_string(run.signal)
                                    : "exit " + std::to_string(run.exitCode);
    // Keeps only the first 4000 bytes of output so a failure message stays short; substr also
    // copes with shorter or empty output.
    return text + "\n" + run.output.substr(0, 4000);
}

// vantix ARGUMENTS..., killed when it runs past the limit.
Finished RunProgram(const std::vector<std::string>& arguments, const fs::path& scratch) {
    // Both streams of the child go into this file, truncated at each run, so output holds only the
    // latest run.
    const fs::path log = scratch / "run.log";
    // The first element is the built program's path, which execv runs as given without searching
    // PATH.
    std::vector<std::string> all{VANTIX_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The char* pointers point into the strings of all, which must stay alive and unresized until
    // execv has been called.
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The child branch only redirects its streams, sets HOME and execs; _exit ends it if execv
    // returns, so it never runs the parent's code below.
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("HOME", scratch.c_str(), 1);
        ::execv(argv[0], argv.data());
        // Reached only when execv fails; 127 is the shell's code for a command that could not be
        // run, and EndedWell rejects it.
        _exit(127);
    }
    Finished run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    // Polls every 5 ms without blocking: waitpid returns 0 while the child still runs and its pid
    // once it has ended.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // Past the deadline the child is killed and then reaped with a blocking waitpid, so no
        // zombie process is left.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // After a timeout the status only records the SIGKILL sent here, so it is left out and the run
    // reports only timedOut.
    if (!run.timedOut) {
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    // Read after the child has been reaped, so the log holds all of its output.
    run.output = ReadFile(log);
    return run;
}

// Exit 0 and exit 1 both count as ending well, since commands such as review and find exit 1 when
// they report something. A timeout, any signal and any other code fail.
bool EndedWell(const Finished& run) {
    return !run.timedOut && run.signal == 0 && (run.exitCode == 0 || run.exitCode == 1);
}

// Every file of a project folder, by name, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& project) {
    // Reads only the folder's top level and only regular files, keyed by bare file name, so
    // subfolders are never compared.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(project))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// The names of the files whose bytes differ, or that one side lacks.
std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    // The first pass finds names that are missing from after or whose bytes changed. The second
    // finds names present only in after, tagged " (new)". Both follow std::map's sorted order.
    for (const auto& [name, bytes] : before) {
        auto found = after.find(name);
        if (found == after.end() || found->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) names.push_back(name + " (new)");
    return names;
}

// One fixture folder and the callers queries to run against it.
struct RealProject {
    std::string folder;
    // Each inner vector is a target followed by its options, appended after the word callers.
    std::vector<std::vector<std::string>> callers;  // COMPONENT.PROCEDURE and options
};

// Lets googletest print a parameter by its folder name instead of by its bytes.
void PrintTo(const RealProject& project, std::ostream* out) { *out << project.folder; }

// Each folder must exist under the fixtures' real folder and must be unique. The instantiation
// below uses it as the test name, so it may hold only letters, digits and underscores.
const RealProject kProjects[] = {
    {"buse",
     {{"StateLossCallback.InitByAddress"},
      {"StateLossCallback.MemLongPtr", "--kind", "get"},
      {"WeakReference.ObjectTerminated"},
      {"EnumHelper.EnumVariant", "--kind", "set"},
      {"Demo.TestX"}}},
    {"timhall", {{"Dictionary.Item", "--kind", "get"}, {"Dictionary.dict_GetKeyValue"}, {"Dictionary.Exists"}}},
    {"vbatest",
     {{"TestCase.IsEqual"}, {"TestSuite.Result", "--kind", "get"}, {"UtcConverter.ParseUtc"}, {"Tests.ParseISO8601"}}},
    {"warbe",
     {{"mRunViaButton.TicksCount"}, {"fRunViaButton.ApplicationRunArgsLet"}, {"Modul1.optDisplayModeless_Klicken"}}},
    {"brock", {{"ByteUtil.CIntBytes"}, {"Timezone.ResetReferences"}}},
    {"memtools", {{"LibMemory.MemLongPtr", "--kind", "get"}, {"LibMemory.RedirectInstance"}, {"DemoClass.Init2"}}},
    {"sancarn", {{"stdICallable.Run"}, {"stdICallable.RunEx"}}},
    {"line_end_variants",
     {{"Dictionary.Exists"},
      {"StateLossCallback.InitByAddress"},
      {"DemoForm.AddDemoData"},
      {"mRunViaButton.TicksFrequency"},
      {"UtcConverter.ParseIso"}}},
};

class RealCode : public CommandLineTest, public ::testing::WithParamInterface<RealProject> {
protected:
    // Copies the settings and the fixture into a fresh folder and snapshots it before any command
    // runs. Every test compares against original.
    void SetUp() override {
        MakeFolder("real_code");
        settings = CopySettings();
        source = fs::path(VANTIX_TEST_FIXTURES) / "real" / GetParam().folder;
        project = CopyProject(source, GetParam().folder);
        original = Snapshot(project);
    }

    void TearDown() override {
        // Removes the whole temporary tree named after this process's pid, taking every copied
        // project and log with it.
        fs::remove_all(fs::temp_directory_path() / ("vantix-cli-tests-" + std::to_string(::getpid())));
    }

    // Puts --settings first and the project folder last, around the command and its options.
    // arguments is taken by value, so the caller's vector is left unchanged.
    Finished Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--settings", settings.string()});
        arguments.push_back(project.string());
        // folder, from CommandLineTest, receives run.log and serves as the child's HOME.
        return RunProgram(arguments, folder);
    }

    fs::path settings;
    fs::path source;
    fs::path project;
    std::map<std::string, std::string> original;
};

TEST_P(RealCode, ReadOnlyCommandsEndWellAndChangeNothing) {
    // xmldoc writes into the test folder, outside the project, so it too must leave the snapshot
    // unchanged.
    std::vector<std::vector<std::string>> commands = {
        {"info"},
        {"stats"},
        {"review"},
        {"find", "Sub"},
        {"find", "End", "--whole-word", "--match-case"},
        {"find", "As Long", "--exclude-comments"},
        {"xmldoc", "-o", (folder / "doc.xml").string()},
    };
    // Adds one callers command for each target listed for the current fixture.
    for (const auto& target : GetParam().callers) {
        std::vector<std::string> command{"callers"};
        command.insert(command.end(), target.begin(), target.end());
        commands.push_back(command);
    }
    for (const auto& command : commands) {
        std::string shown;
        // Builds a readable form of the command for failure messages only.
        for (const auto& word : command) shown += word + " ";
        const Finished run = Run(command);
        EXPECT_TRUE(EndedWell(run)) << shown << ": " << Describe(run);
        // Checked after each command, so a failure names the first command that altered a file.
        EXPECT_EQ(Differences(original, Snapshot(project)), std::vector<std::string>{}) << shown;
    }
}

TEST_P(RealCode, LineNumbersAddedThenRemovedGiveBackEveryByte) {
    // ASSERT stops the test when adding fails, because removing afterwards would prove nothing.
    const Finished added = Run({"line-numbers", "add"});
    ASSERT_TRUE(EndedWell(added)) << Describe(added);
    const Finished removed = Run({"line-numbers", "remove"});
    ASSERT_TRUE(EndedWell(removed)) << Describe(removed);
    // Compared with the snapshot taken before the test, so add followed by remove must restore
    // every file byte for byte, line endings included.
    EXPECT_EQ(Differences(original, Snapshot(project)), std::vector<std::string>{});
}

TEST_P(RealCode, SplittingTwiceEqualsSplittingOnce) {
    const Finished first = Run({"split"});
    ASSERT_TRUE(EndedWell(first)) << Describe(first);
    // The baseline is the state after the first split, not the original, because the first split
    // may change files.
    const auto once = Snapshot(project);
    const Finished second = Run({"split"});
    ASSERT_TRUE(EndedWell(second)) << Describe(second);
    EXPECT_EQ(Differences(once, Snapshot(project)), std::vector<std::string>{});
}

// Every workbook's project is called VBAProject until renamed: two real ones side by side.
class RealCodeSameNames : public CommandLineTest {
protected:
    // Each copy ends in a folder named VBAProject, one under one and one under two, so a single
    // run is given two projects with the same name.
    void SetUp() override {
        MakeFolder("real_code_same_names");
        settings = CopySettings();
        fs::create_directories(folder / "one");
        fs::create_directories(folder / "two");
        one = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "real" / "buse", "one/VBAProject");
        two = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "real" / "line_end_variants", "two/VBAProject");
    }

    fs::path settings;
    fs::path one;
    fs::path two;
};

TEST_F(RealCodeSameNames, EveryCommandKeepsThemApart) {
    const std::vector<std::vector<std::string>> commands = {
        {"stats"}, {"review"}, {"find", "Sub"}, {"callers", "StateLossCallback.InitByAddress"}};
    for (const auto& command : commands) {
        // Each command runs once as plain text and once with --json, with both project folders
        // given in the same run.
        for (bool json : {false, true}) {
            std::vector<std::string> arguments{"--settings", settings.string()};
            if (json) arguments.push_back("--json");
            arguments.insert(arguments.end(), command.begin(), command.end());
            arguments.push_back(one.string());
            arguments.push_back(two.string());
            const Finished run = RunProgram(arguments, folder);
            ASSERT_TRUE(EndedWell(run)) << command.front() << ": " << Describe(run);
            // Fails on any output containing "not unique", whichever command printed it.
            EXPECT_EQ(std::string::npos, run.output.find("not unique")) << command.front() << ": " << Describe(run);
            // Both projects are listed, each with its own folder (a procedure's callers may stand in one).
            if (command.front() == "callers") continue;
            // Plain output must name each project as "VBAProject (path)". JSON output must hold a
            // projectPath value that begins with the path, matched without its closing quote.
            const std::string first = json ? "\"projectPath\": \"" + one.string() : "VBAProject (" + one.string() + ")";
            const std::string second =
                json ? "\"projectPath\": \"" + two.string() : "VBAProject (" + two.string() + ")";
            EXPECT_NE(std::string::npos, run.output.find(first)) << command.front() << ": " << Describe(run);
            EXPECT_NE(std::string::npos, run.output.find(second)) << command.front() << ": " << Describe(run);
        }
    }
}

// The lambda names each instance after its fixture folder.
INSTANTIATE_TEST_SUITE_P(Projects, RealCode, ::testing::ValuesIn(kProjects),
                         [](const ::testing::TestParamInfo<RealProject>& info) { return info.param.folder; });

}  // namespace
}  // namespace vantix::cli::testing
