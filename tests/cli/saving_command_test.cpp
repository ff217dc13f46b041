// What the command line does around loading and saving: runs that save into the same folder take
// turns, interrupted saves leave nothing for long, and bad arguments, settings and outputs get a
// message that names them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli_test_support.h"
#include "platform/file_io.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

const fs::path kSales = fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales";

class SavingCommand : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("saving_commands");
        project = CopyProject(kSales, "Sales");
        settingsFile = CopySettings();
    }

    int Run(std::vector<std::string> colArguments) {
        colArguments.insert(colArguments.begin(), {"--settings", settingsFile.string()});
        return RunArguments(colArguments);
    }

    bool ErrSays(const std::string& sText) const { return err.str().find(sText) != std::string::npos; }

    // A temporary file as an interrupted save leaves it, dated before this run.
    fs::path Leftover(const std::string& sName) {
        const fs::path path = project / sName;
        std::ofstream(path, std::ios::binary) << "half a module";
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
        return path;
    }

    fs::path project;
    fs::path settingsFile;
};

TEST_F(SavingCommand, LeftoverTemporaryFilesAreListedByReadersAndRemovedBySavers) {
    const fs::path leftover = Leftover(".Module1.bas.vantix-Xy12Zw");
    const fs::path foreign = Leftover(".Module1.bas.Xy12Zw");  // another program's: never touched
    EXPECT_EQ(0, Run({"info", project.string()}));
    EXPECT_TRUE(ErrSays("vantix: warning: " + leftover.string() + ": temporary file left by an interrupted save"))
        << err.str();
    EXPECT_TRUE(fs::exists(leftover));
    EXPECT_EQ(0, Run({"line-numbers", "add", project.string()}));
    EXPECT_TRUE(ErrSays("vantix: removed " + leftover.string() + ", left by an interrupted save")) << err.str();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_FALSE(ErrSays(foreign.string()));
}

TEST_F(SavingCommand, ASavingRunWaitsForTheFolderOrFailsWithNoWait) {
    platform::FolderLock other;
    ASSERT_EQ(other.Lock(project.string(), false), platform::FolderLock::Result::Locked);
    const std::string sModule = ReadFile(project / "Module1.bas");
    EXPECT_EQ(2, Run({"--no-wait", "line-numbers", "add", project.string()}));
    EXPECT_TRUE(ErrSays("another vantix run is saving into this folder")) << err.str();
    EXPECT_EQ(sModule, ReadFile(project / "Module1.bas"));
    // Readers never wait.
    EXPECT_EQ(0, Run({"--no-wait", "stats", project.string()}));

    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other = platform::FolderLock();
    });
    EXPECT_EQ(0, Run({"line-numbers", "add", project.string()}));
    release.join();
    EXPECT_TRUE(ErrSays("vantix: waiting for another vantix run to finish saving into")) << err.str();
    EXPECT_NE(sModule, ReadFile(project / "Module1.bas"));
}

TEST_F(SavingCommand, ReadOnlyFilesAreReportedAndLeft) {
    const std::string sModule = ReadFile(project / "Module1.bas");
    fs::permissions(project / "Module1.bas", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(2, Run({"line-numbers", "add", project.string()}));
    EXPECT_TRUE(
        ErrSays("vantix: " + (project / "Module1.bas").string() + ": read-only (no write permission); not replaced"))
        << err.str();
    EXPECT_EQ(sModule, ReadFile(project / "Module1.bas"));
    fs::permissions(project / "Module1.bas", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SavingCommand, ArgumentsAndSettingsThatCannotServeAreNamed) {
    fs::create_directory(folder / "settings_folder");
    std::ofstream(folder / "garbage.ini", std::ios::binary) << std::string(
        "\x7F"
        "ELF\x02\x01\x01\0\0\0",
        10);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string sFile = (project / "Module1.bas").string();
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
    EXPECT_EQ(0, Run({"--language", "6", "stats", project.string()}));
}

TEST_F(SavingCommand, UnusableSettingsAreNamedOnceOnStderr) {
    std::string sText = ReadFile(settingsFile);
    sText.replace(sText.find("LineNumberIncrement=10"), 22, "LineNumberIncrement=-4");
    std::ofstream(settingsFile, std::ios::binary) << sText;
    EXPECT_EQ(0, Run({"line-numbers", "add", project.string()}));
    const std::string sWarning = "vantix: warning: " + settingsFile.string() +
                                 ": LineNumberIncrement=-4 is not a number from 0 to 32767; 10 is used\n";
    EXPECT_EQ(err.str(), sWarning);
    EXPECT_NE(ReadFile(project / "Module1.bas").find("\r\n10        x = x + 1\r\n"), std::string::npos);
}

TEST_F(SavingCommand, XmlDocAsksNothingAndReportsWriteErrors) {
    const fs::path output = folder / "doc.xml";
    EXPECT_EQ(0, Run({"xmldoc", "-o", output.string(), project.string()}));
    EXPECT_EQ(err.str(), "");  // the defaults ask whether to open the file; the command line never does
    EXPECT_TRUE(fs::exists(output));

    struct Case {
        std::string output;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/full", "vantix: cannot write /dev/full: Disk full\n"},
        {(folder / "no" / "doc.xml").string(),
         "vantix: cannot write " + (folder / "no" / "doc.xml").string() + ": File not found\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(2, Run({"xmldoc", "-o", c.output, project.string()}));
        EXPECT_EQ(err.str(), c.message);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Two real processes saving into the same folder at once: each waits for the other, so the
// result holds both commands' edits, whichever ran first.
TEST_F(SavingCommand, TwoProcessesSavingAtOnceKeepBothEdits) {
    std::string sModule = "Attribute VB_Name = \"Big\"\r\nOption Explicit\r\n";
    for (int i = 0; i < 4000; ++i)
        sModule += "\r\nPublic Sub P" + std::to_string(i) +
                   "()\r\n    Dim x As Long\r\n    x = 1 + 2 + 3 + 4 + 5 + "
                   "6 + 7 + 8 + 9 + 10 + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18\r\nEnd Sub\r\n";
    const std::string sBinary = VANTIX_PROGRAM;
    auto Command = [&](const fs::path& dir, const std::string& sArguments) {
        return "'" + sBinary + "' --settings '" + settingsFile.string() + "' " + sArguments + " '" + dir.string() +
               "' >/dev/null 2>>'" + (folder / "stderr.txt").string() + "'";
    };
    const std::string sFind = "find Dim --match-case --whole-word --replace Dimm";
    const fs::path expectedFolder = folder / "expected";
    fs::create_directory(expectedFolder);
    std::ofstream(expectedFolder / "Big.bas", std::ios::binary) << sModule;
    ASSERT_EQ(1, WEXITSTATUS(std::system(Command(expectedFolder, sFind).c_str())));
    ASSERT_EQ(0, WEXITSTATUS(std::system(Command(expectedFolder, "split").c_str())));
    const std::string sExpected = ReadFile(expectedFolder / "Big.bas");
    ASSERT_NE(sExpected.find("Dimm x"), std::string::npos);
    ASSERT_NE(sExpected.find(" _\r\n"), std::string::npos);

    for (int trial = 0; trial < 5; ++trial) {
        const fs::path dir = folder / ("trial" + std::to_string(trial));
        fs::create_directory(dir);
        std::ofstream(dir / "Big.bas", std::ios::binary) << sModule;
        const std::string sBoth = "(" + Command(dir, sFind) + "; echo $? >'" + (dir / "find.rc").string() + "') & " +
                                  Command(dir, "split") + "; echo $? >'" + (dir / "split.rc").string() + "'; wait";
        ASSERT_EQ(0, std::system(sBoth.c_str()));
        EXPECT_EQ(ReadFile(dir / "find.rc"), "1\n") << trial;
        EXPECT_EQ(ReadFile(dir / "split.rc"), "0\n") << trial;
        EXPECT_EQ(ReadFile(dir / "Big.bas"), sExpected) << "trial " << trial << ": " << ReadFile(folder / "stderr.txt");
    }
}

}  // namespace
}  // namespace vantix::cli
