#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "platform/file_io.h"
#include "platform/platform_test_support.h"

namespace vantix::platform {
namespace {

using testing::FileSizeLimit;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

TEST(FileErrors, MapSystemErrorsToTheEditorsNumbers) {
    const std::pair<int, int> cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 75}, {EROFS, 75},
                                         {ENOSPC, 61}, {EFBIG, 61},   {EEXIST, 58}, {EMFILE, 67}};
    for (const auto& [errnoValue, number] : cases) EXPECT_EQ(FileErrorFromErrno(errnoValue).number, number) << errnoValue;
    EXPECT_EQ(FileErrorFromErrno(ENOENT).description, "File not found");
    EXPECT_EQ(FileErrorFromErrno(ENOTDIR).description, "Path not found");
    // An unlisted error still carries a number and says what happened.
    EXPECT_EQ(FileErrorFromErrno(EXDEV).number, 75);
    EXPECT_NE(FileErrorFromErrno(EXDEV).description.find("Path/File access error"), std::string::npos);
}

TEST(AtomicWrite, CreatesAndReplacesWholeFiles) {
    TempFolder folder;
    const std::string path = folder / "a.txt";
    ASSERT_TRUE(WriteFileAtomically(path, std::string("one\0two", 7)));
    EXPECT_EQ(ReadFile(path), std::string("one\0two", 7));
    ASSERT_TRUE(WriteFileAtomically(path, "2"));
    EXPECT_EQ(ReadFile(path), "2");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicWrite, FailureLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder / "a.txt";
    WriteFile(path, "old contents");
    FileError error;
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(WriteFileAtomically(path, std::string(5000, 'n'), &error));
    }
    EXPECT_EQ(error.number, 61);
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicWrite, MissingFolderFailsWithItsError) {
    TempFolder folder;
    FileError error;
    EXPECT_FALSE(WriteFileAtomically(folder / "no/such/a.txt", "x", &error));
    EXPECT_EQ(error.number, 53);
    WriteFile(folder / "plain", "");
    EXPECT_FALSE(WriteFileAtomically(folder / "plain/a.txt", "x", &error));
    EXPECT_EQ(error.number, 76);
}

// Many files at once (flushed together) and a batch whose rename fails part way: the files before
// the failure are replaced, the rest keep their bytes, and no temporary file is left behind.
TEST(AtomicWriteBatch, ReplacesInOrderAndStopsAtTheFirstFailure) {
    TempFolder folder;
    AtomicWriteBatch all;
    for (int i = 0; i < 40; ++i) {
        WriteFile(folder / ("f" + std::to_string(i)), "old");
        ASSERT_TRUE(all.Stage(folder / ("f" + std::to_string(i)), "new " + std::to_string(i)));
    }
    ASSERT_TRUE(all.Commit());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(ReadFile(folder / ("f" + std::to_string(i))), "new " + std::to_string(i));
    EXPECT_EQ(folder.EntryCount(), 40u);

    std::filesystem::create_directory(folder / "f20x");  // a folder cannot be replaced by a file
    AtomicWriteBatch partial;
    for (const std::string name : {"f1", "f2", "f20x", "f3"}) ASSERT_TRUE(partial.Stage(folder / name, "again"));
    FileError error;
    std::size_t failed = 99;
    EXPECT_FALSE(partial.Commit(&error, &failed));
    EXPECT_EQ(failed, 2u);
    EXPECT_EQ(error.number, 75);
    EXPECT_EQ(ReadFile(folder / "f1"), "again");
    EXPECT_EQ(ReadFile(folder / "f2"), "again");
    EXPECT_EQ(ReadFile(folder / "f3"), "new 3");
    EXPECT_EQ(folder.EntryCount(), 41u);
}

TEST(AtomicWriteBatch, FilesNeverCommittedLeaveNothing) {
    TempFolder folder;
    WriteFile(folder / "a", "old");
    {
        AtomicWriteBatch batch;
        ASSERT_TRUE(batch.Stage(folder / "a", "new"));
        ASSERT_TRUE(batch.Stage(folder / "b", "new"));
    }
    EXPECT_EQ(ReadFile(folder / "a"), "old");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicWrite, KeepsPermissionsAndFollowsLinks) {
    TempFolder folder;
    const std::string target = folder / "target.txt";
    const std::string link = folder / "link.txt";
    WriteFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(WriteFileAtomically(folder / "fresh.txt", "x", nullptr, 0640));
    ASSERT_EQ(::stat((folder / "fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ReadFile, ReportsMissingFilesAndFolders) {
    TempFolder folder;
    std::string data = "stale";
    FileError error;
    EXPECT_FALSE(ReadWholeFile(folder / "missing", data, &error));
    EXPECT_EQ(error.number, 53);
    EXPECT_EQ(data, "");
    EXPECT_FALSE(ReadWholeFile(folder.Path(), data, &error));
    EXPECT_EQ(error.number, 75);
    WriteFile(folder / "f", "content");
    EXPECT_TRUE(ReadWholeFile(folder / "f", data, &error));
    EXPECT_EQ(data, "content");
}

}  // namespace
}  // namespace vantix::platform
