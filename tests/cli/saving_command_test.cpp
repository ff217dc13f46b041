// What the command line does around loading and saving: runs that save into the same folder take
// turns, interrupted saves leave nothing for long, and bad arguments, settings and outputs get a
// message that names them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli_test_support.h"
#include "platform/file_io.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Fixture copied afresh for each test; the tests rely on its Module1.bas and Invoice.cls.
const fs::path kSales = fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales";

class SavingCommand : public testing::CommandLineTest {
protected:
    // Each test starts from a fresh copy of Sales, and settingsFile holds the path that Run
    // passes.
    void SetUp() override {
        MakeFolder("saving_commands");
        project = CopyProject(kSales, "Sales");
        settingsFile = CopySettings();
    }

    // Prepends only --settings; callers supply the command and the project path themselves. Tests
    // that call RunArguments directly get no settings from here.
    int Run(std::vector<std::string> colArguments) {
        colArguments.insert(colArguments.begin(), {"--settings", settingsFile.string()});
        return RunArguments(colArguments);
    }

    // Substring search in the stderr captured from the command-line runs.
    bool ErrSays(const std::string& sText) const { return err.str().find(sText) != std::string::npos; }

    // A temporary file as an interrupted save leaves it, dated before this run.
    fs::path Leftover(const std::string& sName) {
        // Dated an hour back, so the file is older than the run that later finds it.
        const fs::path path = project / sName;
        std::ofstream(path, std::ios::binary) << "half a module";
        // The hour-old time is what separates a left-over file from one made during the run.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
        return path;
    }

    fs::path project;
    fs::path settingsFile;
};

TEST_F(SavingCommand, LeftoverTemporaryFilesAreListedByReadersAndRemovedBySavers) {
    // Takes the first 22 characters of the program's own temporary name for Module1.bas and adds a
    // made-up 6-character suffix, so the file reads as one of its own leftovers.
    const fs::path leftover = Leftover(platform::TemporaryFileName("Module1.bas").substr(0, 22) + "Xy12Zw");
    // Another program's, and a user's file that merely looks like a temporary name: never touched.
    const fs::path foreign = Leftover(".Module1.bas.Xy12Zw"), notes = Leftover(".notes.vantix-CCCCCC");
    // A reading command only warns about the leftover, exits 0 and leaves the file in place.
    EXPECT_EQ(0, Run({"info", project.string()}));
    EXPECT_TRUE(ErrSays("vantix: warning: " + leftover.string() + ": temporary file left by an interrupted save"))
        << err.str();
    EXPECT_TRUE(fs::exists(leftover));
    // A saving command removes the leftover and names it on stderr.
    EXPECT_EQ(0, Run({"line-numbers", "add", project.string()}));
    EXPECT_TRUE(ErrSays("vantix: removed " + leftover.string() + ", left by an interrupted save")) << err.str();
    EXPECT_FALSE(fs::exists(leftover));
    // The two lookalikes survive, and neither is ever named on stderr.
    for (const fs::path& path : {foreign, notes}) {
        EXPECT_TRUE(fs::exists(path));
        EXPECT_FALSE(ErrSays(path.string()));
    }
}

TEST_F(SavingCommand, ASavingRunWaitsForTheFolderOrFailsWithNoWait) {
    // Holds the folder lock in this process, in place of another vantix run.
    platform::FolderLock other;
    // The lock is taken before any run, so the saving runs below find the folder held.
    ASSERT_EQ(other.Lock(project.string(), false), platform::FolderLock::Result::Locked);
    const std::string sModule = ReadFile(project / "Module1.bas");
    // With --no-wait a saving command exits 2 at once and leaves the module untouched.
    EXPECT_EQ(2, Run({"--no-wait", "line-numbers", "add", project.string()}));
    EXPECT_TRUE(ErrSays("another vantix run is saving into this folder")) << err.str();
    EXPECT_EQ(sModule, ReadFile(project / "Module1.bas"));
    // Readers never wait.
    EXPECT_EQ(0, Run({"--no-wait", "stats", project.string()}));

    // After 300 ms the thread gives up the lock by assigning a fresh FolderLock to other. The run
    // below must wait for that and then succeed.
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other = platform::FolderLock();
    });
    EXPECT_EQ(0, Run({"line-numbers", "add", project.string()}));
    // Joined after the run, so the thread has finished before other goes out of scope.
    release.join();
    EXPECT_TRUE(ErrSays("vantix: waiting for another vantix run to finish saving into")) << err.str();
    // The module changed, so the waiting run did save once it got the folder.
    EXPECT_NE(sModule, ReadFile(project / "Module1.bas"));
}

TEST_F(SavingCommand, ReadOnlyFilesAreReportedAndLeft) {
    const std::string sModule = ReadFile(project / "Module1.bas");
    // Clears every write bit on the module. The run must exit 2, name the file as read-only and
    // keep its bytes.
    fs::permissions(project / "Module1.bas", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(2, Run({"line-numbers", "add", project.string()}));
    EXPECT_TRUE(
        ErrSays("vantix: " + (project / "Module1.bas").string() + ": read-only (no write permission); not replaced"))
        << err.str();
    EXPECT_EQ(sModule, ReadFile(project / "Module1.bas"));
    // Gives the owner write permission back at the end of the test.
    fs::permissions(project / "Module1.bas", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SavingCommand, ArgumentsAndSettingsThatCannotServeAreNamed) {
    // A folder given where a settings file is expected.
    fs::create_directory(folder / "settings_folder");
    // The explicit length of 10 keeps the embedded zero bytes, which the const char* constructor
    // alone would stop at.
    std::ofstream(folder / "garbage.ini", std::ios::binary) << std::string(
        "\x7F"
        "ELF\x02\x01\x01\0\0\0",
        10);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string sFile = (project / "Module1.bas").string();
    // Run through RunArguments rather than Run, so --settings appears only in the cases that give
    // it. Each case must exit 2 and print its message.
    const Case cases[] = {
        {{"--language", "7", "stats", project.string()}, "--language"},
        {{"stats", sFile}, "vantix: " + sFile + ": is a file, not a project folder"},
        {{"stats", (folder / "none").string()}, "no such directory"},
        {{"--settings", (folder / "settings_folder").string(), "stats", project.string()},
         "settings_folder: is a folder, not a settings file"},
        {{"--settings", (folder / "missing.ini").string(), "stats", project.string()},
         "missing.ini: settings file not found"},
        {{"--settings", (folder / "garbage.ini").string(), "stats", project.string()},
         "garbage.ini: not a settings file (binary data at byte 4)"},
        {{"--max-file-size", "100", "stats", project.string()}, "too large"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(2, RunArguments(c.arguments)) << c.message;
        EXPECT_TRUE(ErrSays(c.message)) << err.str();
    }
    // Language 6 is accepted where 7 was refused, so the first case fails on the value, not on the
    // option.
    EXPECT_EQ(0, Run({"--language", "6", "stats", project.string()}));
}

TEST_F(SavingCommand, UnusableSettingsAreNamedOnceOnStderr) {
    std::string sText = ReadFile(settingsFile);
    // Replaces the 22-character text LineNumberIncrement=10 with an out-of-range value; the copied
    // settings must contain that exact text for find to succeed.
    sText.replace(sText.find("LineNumberIncrement=10"), 22, "LineNumberIncrement=-4");
    std::ofstream(settingsFile, std::ios::binary) << sText;
    EXPECT_EQ(0, Run({"line-numbers", "add", project.string()}));
    const std::string sWarning = "vantix: warning: " + settingsFile.string() +
                                 ": LineNumberIncrement=-4 is not a number from 0 to 32767; 10 is used\n";
    // stderr must hold exactly the one warning followed by the one changed line, and nothing else.
    EXPECT_EQ(err.str(), sWarning + "vantix: changed " + (project / "Module1.bas").string() + "\n");
    // With the fallback increment of 10, the first numbered statement starts with 10 followed by
    // spaces.
    EXPECT_NE(ReadFile(project / "Module1.bas").find("\r\n10        x = x + 1\r\n"), std::string::npos);
}

TEST_F(SavingCommand, XmlDocAsksNothingAndReportsWriteErrors) {
    const fs::path output = folder / "doc.xml";
    // xmldoc exits 0, and stderr then names only the output file.
    EXPECT_EQ(0, Run({"xmldoc", "-o", output.string(), project.string()}));
    // The defaults ask whether to open the file; the command line never does, and names it.
    EXPECT_EQ(err.str(), "vantix: changed " + output.string() + "\n");
    EXPECT_TRUE(fs::exists(output));

    struct Case {
        std::string output;
        std::string message;
    };
    // /dev/full accepts the open but fails every write, which the program reports as "Disk full".
    // A missing parent folder gives "File not found". Both must exit 2 with stderr equal to the
    // one line.
    const Case cases[] = {
        {"/dev/full", "vantix: cannot write /dev/full: Disk full\n"},
        {(folder / "no" / "doc.xml").string(),
         "vantix: cannot write " + (folder / "no" / "doc.xml").string() + ": File not found\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(2, Run({"xmldoc", "-o", c.output, project.string()}));
        EXPECT_EQ(err.str(), c.message);
    }
    // The device must still be a character file, not something the run put in its place.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Two real processes saving into the same folder at once: each waits for the other, so the
// result holds both commands' edits, whichever ran first.
TEST_F(SavingCommand, TwoProcessesSavingAtOnceKeepBothEdits) {
    // A large module of 4000 procedures, each with a Dim and an over-long line, so both find and
    // split have edits to make.
    std::string sModule = "Attribute VB_Name = \"Big\"\r\nOption Explicit\r\n";
    for (int i = 0; i < 4000; ++i)
        sModule += "\r\nPublic Sub P" + std::to_string(i) +
                   "()\r\n    Dim x As Long\r\n    x = 1 + 2 + 3 + 4 + 5 + "
                   "6 + 7 + 8 + 9 + 10 + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18\r\nEnd Sub\r\n";
    const std::string sBinary = VANTIX_PROGRAM;
    // Builds a shell command with single-quoted paths. stdout is dropped, and stderr is appended
    // to one file shared by all runs.
    auto Command = [&](const fs::path& dir, const std::string& sArguments) {
        return "'" + sBinary + "' --settings '" + settingsFile.string() + "' " + sArguments + " '" + dir.string() +
               "' >/dev/null 2>>'" + (folder / "stderr.txt").string() + "'";
    };
    // find renames every whole-word, case-matching Dim to Dimm and exits 1. split breaks the long
    // lines with " _" continuations and exits 0.
    const std::string sFind = "find Dim --match-case --whole-word --replace Dimm";
    const fs::path expectedFolder = folder / "expected";
    fs::create_directory(expectedFolder);
    std::ofstream(expectedFolder / "Big.bas", std::ios::binary) << sModule;
    // The expected result comes from running the two commands one after the other in a separate
    // folder. WEXITSTATUS extracts the exit code from system's wait status.
    ASSERT_EQ(1, WEXITSTATUS(std::system(Command(expectedFolder, sFind).c_str())));
    ASSERT_EQ(0, WEXITSTATUS(std::system(Command(expectedFolder, "split").c_str())));
    const std::string sExpected = ReadFile(expectedFolder / "Big.bas");
    ASSERT_NE(sExpected.find("Dimm x"), std::string::npos);
    ASSERT_NE(sExpected.find(" _\r\n"), std::string::npos);

    // Each of five trials starts both commands at once: find in a background subshell, split in
    // the foreground, then wait. Each command writes its exit code to its own file.
    for (int trial = 0; trial < 5; ++trial) {
        const fs::path dir = folder / ("trial" + std::to_string(trial));
        fs::create_directory(dir);
        std::ofstream(dir / "Big.bas", std::ios::binary) << sModule;
        // The echo after each command records that command's exit code; wait keeps system from
        // returning before the background find ends.
        const std::string sBoth = "(" + Command(dir, sFind) + "; echo $? >'" + (dir / "find.rc").string() + "') & " +
                                  Command(dir, "split") + "; echo $? >'" + (dir / "split.rc").string() + "'; wait";
        ASSERT_EQ(0, std::system(sBoth.c_str()));
        EXPECT_EQ(ReadFile(dir / "find.rc"), "1\n") << trial;
        EXPECT_EQ(ReadFile(dir / "split.rc"), "0\n") << trial;
        // The file must equal the result of the sequential runs. The shared stderr is printed when
        // it does not.
        EXPECT_EQ(ReadFile(dir / "Big.bas"), sExpected) << "trial " << trial << ": " << ReadFile(folder / "stderr.txt");
    }
}

// A module that split and combine both change: a line far over the width, and a continued one.
const std::string kLines =
    "Attribute VB_Name = \"Lines\"\r\nOption Explicit\r\n\r\nPublic Sub Wide()\r\n    Debug.Print \"" +
    std::string(150, 'a') + "\", \"" + std::string(150, 'b') + "\"\r\n    Debug.Print 1, _\r\n        2\r\nEnd Sub\r\n";

// Keeps only the changed and would-change lines of stderr, in order, so other messages do not
// upset the comparisons.
std::vector<std::string> ChangedLines(const std::string& sErr) {
    std::vector<std::string> colLines;
    std::istringstream stream(sErr);
    for (std::string sLine; std::getline(stream, sLine);)
        if (sLine.rfind("vantix: changed ", 0) == 0 || sLine.rfind("vantix: would change ", 0) == 0)
            colLines.push_back(sLine);
    return colLines;
}

// Every saving command names the files it changed (stderr, or "changed" in JSON), and with --diff
// saves nothing and prints a patch that git applies to give what the command saves.
TEST_F(SavingCommand, SavingCommandsNameTheirFilesAndDiffWhatTheyWouldSave) {
    // Each case gives the command, its expected exit code and the bare names of the files it must
    // change, in the order they are reported.
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::vector<std::string> changed;
    };
    const Case cases[] = {
        {{"line-numbers", "add"}, 0, {"Lines.bas", "Module1.bas"}},
        {{"split"}, 0, {"Invoice.cls", "Lines.bas"}},
        {{"combine"}, 0, {"Invoice.cls", "Lines.bas"}},
        {{"find", "Debug.Print", "--replace", "Debug.Assert"}, 1, {"Lines.bas"}},
    };
    // Lines.bas is added to the project before the copies are made. Runs only touch the copies, so
    // each case starts from the same files.
    std::ofstream(project / "Lines.bas", std::ios::binary) << kLines;
    int iCase = 0;
    for (const Case& c : cases) {
        const std::string sName = c.arguments[0] + std::to_string(iCase++);
        SCOPED_TRACE(sName);
        // Four identical copies per case. shown gets --diff, saved gets the real run, patched gets
        // git apply of the diff, and json gets the --json run.
        const fs::path saved = CopyProject(project, sName + "-saved"),
                       patched = CopyProject(project, sName + "-patched");
        const fs::path shown = CopyProject(project, sName + "-shown"), json = CopyProject(project, sName + "-json");
        auto WithProject = [&](std::vector<std::string> colArguments, const fs::path& dir) {
            colArguments.push_back(dir.string());
            return colArguments;
        };

        std::vector<std::string> colDiff = c.arguments;
        colDiff.push_back("--diff");
        ASSERT_EQ(c.exitCode, Run(WithProject(colDiff, shown))) << err.str();
        // The patch is taken from the first "diff --git" onward; anything printed before it is
        // dropped.
        const std::string sDiff = out.str().substr(out.str().find("diff --git"));
        // --diff must leave all three files exactly as they are in the untouched project.
        for (const char* file : {"Invoice.cls", "Lines.bas", "Module1.bas"})
            EXPECT_EQ(ReadFile(project / file), ReadFile(shown / file)) << file;
        std::vector<std::string> colExpected;
        for (const std::string& file : c.changed)
            colExpected.push_back("vantix: would change " + (shown / file).string());
        // --diff names each file it would change with the would-change wording, under the shown
        // copy's path.
        EXPECT_EQ(ChangedLines(err.str()), colExpected);

        ASSERT_EQ(c.exitCode, Run(WithProject(c.arguments, saved))) << err.str();
        colExpected.clear();
        for (const std::string& file : c.changed) colExpected.push_back("vantix: changed " + (saved / file).string());
        EXPECT_EQ(ChangedLines(err.str()), colExpected);

        std::ofstream(folder / "change.diff", std::ios::binary) << sDiff;
        const std::string sApply =
            "cd '" + patched.string() + "' && git apply '" + (folder / "change.diff").string() + "'";
        // git apply runs inside the patched copy, which must then match the saved copy byte for
        // byte.
        ASSERT_EQ(0, std::system(sApply.c_str())) << sDiff;
        for (const char* file : {"Invoice.cls", "Lines.bas", "Module1.bas"})
            EXPECT_EQ(ReadFile(saved / file), ReadFile(patched / file)) << file;

        std::vector<std::string> colJson = c.arguments;
        colJson.insert(colJson.begin(), "--json");
        ASSERT_EQ(c.exitCode, Run(WithProject(colJson, json))) << err.str();
        const auto report = nlohmann::json::parse(out.str());
        // With --json the changed list holds bare file names, in the same order as c.changed.
        EXPECT_EQ(report["changed"].get<std::vector<std::string>>(), c.changed) << out.str();
        EXPECT_EQ(ReadFile(saved / "Lines.bas"), ReadFile(json / "Lines.bas"));
    }
}

TEST_F(SavingCommand, XmlDocNamesTheFileAndDiffsWithoutWriting) {
    // Run from the folder, the patch names the file as given, relative to it.
    const fs::path previous = fs::current_path();
    // Runs from folder, so the relative -o doc.xml resolves there and the patch names the file
    // relative to it.
    fs::current_path(folder);
    const fs::path output = folder / "doc.xml";
    ASSERT_EQ(0, Run({"xmldoc", "-o", "doc.xml", "--diff", project.string()})) << err.str();
    fs::current_path(previous);
    // --diff writes no file, yet still names the absolute path as would-change.
    EXPECT_FALSE(fs::exists(output));
    std::ofstream(folder / "doc.diff", std::ios::binary) << out.str();
    EXPECT_EQ(err.str(), "vantix: would change " + output.string() + "\n");
    ASSERT_EQ(0, Run({"xmldoc", "-o", output.string(), project.string()}));
    EXPECT_EQ(err.str(), "vantix: changed " + output.string() + "\n");
    const fs::path patched = folder / "patched";
    fs::create_directory(patched);
    // Applying the patch in an empty folder must create doc.xml with the bytes the real run wrote.
    const std::string sApply = "cd '" + patched.string() + "' && git apply '" + (folder / "doc.diff").string() + "'";
    ASSERT_EQ(0, std::system(sApply.c_str()));
    EXPECT_EQ(ReadFile(patched / output.filename()), ReadFile(output));
    // Unchanged, the file is neither written nor named.
    const auto written = fs::last_write_time(output);
    ASSERT_EQ(0, Run({"--json", "xmldoc", "-o", output.string(), project.string()}));
    EXPECT_EQ(nlohmann::json::parse(out.str())["changed"], nlohmann::json::array());
    EXPECT_EQ(fs::last_write_time(output), written);
}

// The XML file never goes over a file the projects are read from, by name or through a link.
TEST_F(SavingCommand, XmlDocRefusesToWriteOverAProjectFile) {
    // A symlink outside the project that points at one of its modules.
    fs::create_symlink(project / "Module1.bas", folder / "link.xml");
    // Each target, whether named directly or through the link, must be refused with exit 2 and
    // keep its bytes.
    for (const fs::path& output : {project / "Module1.bas", project / "Invoice.cls", folder / "link.xml"}) {
        const std::string sBefore = ReadFile(output);
        EXPECT_EQ(2, Run({"xmldoc", "-o", output.string(), project.string()})) << output;
        EXPECT_TRUE(ErrSays("a file of a project it reads")) << err.str();
        EXPECT_EQ(sBefore, ReadFile(output));
    }
}

// A run that finds nothing to change writes nothing: every file keeps its inode.
TEST_F(SavingCommand, ARunThatChangesNoBytesWritesNoFile) {
    // The first run numbers the files; the second, over files already numbered, must change
    // nothing.
    ASSERT_EQ(0, Run({"line-numbers", "add", project.string()}));
    std::map<std::string, ino_t> inodes;
    // A failed stat records inode 0, so the comparison below also gives 0 if stat fails again.
    struct stat info {};
    for (const char* file : {"Invoice.cls", "Module1.bas"})
        inodes[file] = ::stat((project / file).c_str(), &info) == 0 ? info.st_ino : 0;
    ASSERT_EQ(0, Run({"line-numbers", "add", project.string()}));
    EXPECT_TRUE(ChangedLines(err.str()).empty()) << err.str();
    // An unchanged inode shows the file was neither replaced nor recreated.
    for (const auto& [file, inode] : inodes)
        EXPECT_EQ(::stat((project / file).c_str(), &info) == 0 ? info.st_ino : 0, inode) << file;
}

// Numbering that would take a file past --max-file-size, which every later run would refuse, is
// refused before anything is written.
TEST_F(SavingCommand, OutputALaterRunWouldRefuseIsNotWritten) {
    // Removing Invoice.cls leaves Module1.bas as the only file measured against the limit.
    fs::remove(project / "Invoice.cls");
    const std::string sModule = ReadFile(project / "Module1.bas");
    // The file loads; numbered, it would not.
    const std::string sLimit = std::to_string(sModule.size() + 2);
    EXPECT_EQ(2, Run({"--max-file-size", sLimit, "line-numbers", "add", project.string()}));
    EXPECT_TRUE(ErrSays("Module1.bas: would be ")) << err.str();
    EXPECT_TRUE(ErrSays("over the limit of " + sLimit + " a load accepts; not written")) << err.str();
    EXPECT_TRUE(ErrSays("vantix: nothing was saved: every file keeps its old bytes")) << err.str();
    EXPECT_EQ(sModule, ReadFile(project / "Module1.bas"));
}

// Only a rename failing part way leaves a mix: the run says which files were replaced and which
// were left, and exits 3.
TEST_F(SavingCommand, ARenameFailingPartWayListsTheFilesAndExitsThree) {
    std::ofstream(project / "Lines.bas", std::ios::binary) << kLines;
    const std::string sModule = ReadFile(project / "Module1.bas");
    // The hook fails only the Replace step for Module1.bas, with EIO; every other step and file
    // gets 0 and goes ahead.
    platform::SetWriteFaultHookForTesting([](platform::WriteStep step, const std::string& target) {
        return step == platform::WriteStep::Replace && fs::path(target).filename() == "Module1.bas" ? EIO : 0;
    });
    const int iExit = Run({"line-numbers", "add", project.string()});
    // The hook is cleared right after the run and before any check, so it never stays set for
    // later tests.
    platform::SetWriteFaultHookForTesting({});
    EXPECT_EQ(3, iExit) << err.str();
    // Lines.bas was replaced and numbered, as the "10 " after a CRLF shows. Module1.bas keeps its
    // bytes, and exit 3 marks the mixed result.
    EXPECT_TRUE(ErrSays("vantix: saved in part: replaced " + (project / "Lines.bas").string() + "\n")) << err.str();
    EXPECT_TRUE(ErrSays("vantix: saved in part: left as they were " + (project / "Module1.bas").string() + "\n"))
        << err.str();
    EXPECT_EQ(sModule, ReadFile(project / "Module1.bas"));
    EXPECT_NE(ReadFile(project / "Lines.bas").find("\r\n10 "), std::string::npos);
}

// A saving run that waited for the folder while its holder died removes (and names) what the
// holder left, although it was made after this run started.
TEST_F(SavingCommand, AHolderThatDiedWhileAnotherWaitedLeavesNothingBehind) {
    // Same 22-character prefix as the program's temporary name, with a made-up suffix.
    const fs::path leftover = project / (platform::TemporaryFileName("Module1.bas").substr(0, 22) + "Ab12Cd");
    int ready[2];
    // The pipe lets the parent wait until the child holds the lock and has written its file.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child only makes system calls: take the lock, write half a file, wait to be killed.
        const int fd = ::open(project.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        const int file = ::open(leftover.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || ::write(file, "half", 4) != 4 || ::write(ready[1], "x", 1) != 1) ::_exit(1);
        // Waits for a signal forever; only the parent's SIGKILL ends it, and the kernel then
        // releases the flock with the closed descriptor.
        for (;;) ::pause();
    }
    char signal = 0;
    // Blocks until the child's byte arrives, so the run below starts with the folder already held.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    // Kills the holder 300 ms later, while the run below is still waiting for the folder.
    std::thread killer([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(holder, SIGKILL);
    });
    const int iExit = Run({"line-numbers", "add", project.string()});
    killer.join();
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The run then gets the folder, exits 0, and removes the dead holder's half-written file, even
    // though that file is newer than the run's start.
    EXPECT_EQ(0, iExit) << err.str();
    EXPECT_TRUE(ErrSays("vantix: waiting for another vantix run")) << err.str();
    EXPECT_TRUE(ErrSays("vantix: removed " + leftover.string() + ", left by an interrupted save")) << err.str();
    EXPECT_FALSE(fs::exists(leftover));
}

}  // namespace
}  // namespace vantix::cli
