/*
 * Tests the POSIX shell against real child processes in a temporary folder, the check of what may
 * be opened, the recording shell used in its place, and the headless platform that bundles a shell
 * with the other services. StartProgram and OpenWithDefaultProgram return a ShellResult that
 * reports success through bSucceeded and failure through an error number. The started programs run
 * on their own, so each test that reads a child's output calls WaitForChildren first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless_platform.h"
#include "platform/memory_user_store.h"
#include "platform/platform_test_support.h"
#include "platform/shell.h"

namespace vantix::platform {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// The target name holds blanks, quotes, a semicolon, backticks and a pipe. If the arguments went
// through a shell, cp would get split words and touch or x could run.
TEST(PosixShell, ArgumentsReachTheProgramUnsplitAndUninterpreted) {
    TempFolder folder;
    const std::string source = folder / "source.txt";
    WriteFile(source, "payload");
    // Blanks, quotes and shell syntax are just characters of one argument.
    const std::string target = folder / "a b; touch \"$HOME\" `x` | y.txt";
    PosixShell shell;
    // The third argument is the maximized flag, as the recording shell's request record shows.
    ShellResult result = shell.StartProgram("cp", {source, target}, false);
    ASSERT_TRUE(result.bSucceeded()) << result.description;
    // Reading the target before cp has ended could find no file yet.
    shell.WaitForChildren();
    EXPECT_EQ(ReadFile(target), "payload");
    // Only the source and the target exist, so no split word or command created a file of its own.
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST(PosixShell, MissingProgramsGiveFileOrPathNotFound) {
    TempFolder folder;
    WriteFile(folder / "plain", "");
    PosixShell shell;
    struct Case {
        std::string program;
        int number;
    };
    // A missing file, a missing folder, a bare name not found on the search path and the empty
    // name all give 53. A path that runs through the plain file "plain" as if it were a folder
    // gives 76.
    const Case cases[] = {{folder / "missing-program", 53},
                          {folder / "no-folder/program", 53},
                          {folder / "plain/program", 76},
                          {"vantix-no-such-program-anywhere", 53},
                          {"", 53}};
    // The program name is printed with a failure, so the failing case is easy to tell.
    for (const Case& c : cases) EXPECT_EQ(shell.StartProgram(c.program, {}, false).number, c.number) << c.program;
}

TEST(PosixShell, OpenPassesOneAbsolutePathToTheOpener) {
    TempFolder folder;
    const std::string log = folder / "opened.txt";
    const std::string opener = folder / "opener.sh";
    // The opener writes its argument count and its first argument, each followed by '|', so any
    // split or added argument changes the count.
    WriteFile(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$1\" > \"" + log + "\"\n");
    // Without execute permission the opener could not start and the open would fail.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The blank and the "-x" in the name would show up if the path were split or read as an
    // option.
    const std::string document = folder / "doc -x.xml";
    WriteFile(document, "<x/>");
    // The constructor takes the opener's path in place of the system's default program.
    PosixShell shell(opener);
    ASSERT_TRUE(shell.OpenWithDefaultProgram(document, true).bSucceeded());
    shell.WaitForChildren();
    // "1|" followed by the path means exactly one argument, the absolute path unchanged.
    EXPECT_EQ(ReadFile(log), "1|" + document + "|");
}

// The opener is never created, so these results come from the refusal before any start.
TEST(PosixShell, OpenRefusesWhatIsNotAnAbsolutePathOrAddress) {
    TempFolder folder;
    PosixShell shell(folder / "never-run");
    EXPECT_EQ(shell.OpenWithDefaultProgram("relative/doc.xml", false).number, 53);
    EXPECT_EQ(shell.OpenWithDefaultProgram("--help", false).number, 53);
    EXPECT_EQ(shell.OpenWithDefaultProgram(folder / "missing.xml", false).number, 53);
    // As with StartProgram, a missing parent folder gives 76 while a missing file gives 53.
    EXPECT_EQ(shell.OpenWithDefaultProgram(folder / "missing/doc.xml", false).number, 76);
}

TEST(PosixShell, OpenableTargets) {
    EXPECT_TRUE(bIsOpenableTarget("/tmp/a.xml"));
    EXPECT_TRUE(bIsOpenableTarget("https://example.org/"));
    EXPECT_TRUE(bIsOpenableTarget("MAILTO:someone@example.org"));
    EXPECT_FALSE(bIsOpenableTarget("javascript:alert(1)"));
    EXPECT_FALSE(bIsOpenableTarget("http://"));
    EXPECT_FALSE(bIsOpenableTarget("doc.xml"));
    EXPECT_FALSE(bIsOpenableTarget(""));
}

// The queued result answers the first request. With the queue empty, the second call succeeds.
TEST(RecordingShell, RecordsRequestsAndAnswersFromItsQueue) {
    RecordingShell shell;
    shell.QueueResult({53, "File not found"});
    EXPECT_EQ(shell.StartProgram("/opt/tool", {"a b", "c"}, true).number, 53);
    EXPECT_TRUE(shell.OpenWithDefaultProgram("/opt/tool", true).bSucceeded());
    ASSERT_EQ(shell.Requests().size(), 2u);
    // Requests keep the arguments as they were passed, so "a b" stays one argument.
    EXPECT_EQ(shell.Requests()[0].arguments, (std::vector<std::string>{"a b", "c"}));
    EXPECT_TRUE(shell.Requests()[0].bMaximized);
    EXPECT_TRUE(shell.Requests()[1].bOpen);
}

TEST(HeadlessPlatform, HasEveryService) {
    TempFolder folder;
    // With a store file path given, the store writes to that file, and the first write creates it.
    // With no arguments, the store is the in-memory one.
    Platform platform = MakeHeadlessPlatform({folder / "registry.ini", false, nullptr, folder.Path()});
    ASSERT_TRUE(platform.ui && platform.store && platform.clipboard && platform.system && platform.shell &&
                platform.timers && platform.hotKeys);
    EXPECT_TRUE(platform.store->SetDWord("Software\\X", "V", 1));
    EXPECT_TRUE(std::filesystem::exists(folder / "registry.ini"));
    // The shell here is a RecordingShell, so no real program is started.
    EXPECT_NE(dynamic_cast<RecordingShell*>(platform.shell.get()), nullptr);
    Platform inMemory = MakeHeadlessPlatform();
    EXPECT_NE(dynamic_cast<MemoryUserStore*>(inMemory.store.get()), nullptr);
}

}  // namespace
}  // namespace vantix::platform
