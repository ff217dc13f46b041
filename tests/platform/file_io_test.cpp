#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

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
    for (const auto& [errnoValue, number] : cases)
        EXPECT_EQ(FileErrorFromErrno(errnoValue).number, number) << errnoValue;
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

// A file read and then left alone is unchanged; any change of content (even one that keeps the
// size), removal or lost write bits is seen before the file would be replaced.
TEST(FileStamps, TellWhetherAFileIsStillAsRead) {
    TempFolder folder;
    const std::string path = folder / "m.bas";
    struct Case {
        const char* what;
        void (*change)(const std::string& path);
        FileCheck expected;
    };
    const Case cases[] = {
        {"left alone", [](const std::string&) {}, FileCheck::Unchanged},
        {"same size", [](const std::string& p) { WriteFile(p, "Xption Explicit\r\n"); }, FileCheck::Changed},
        {"rewritten alike", [](const std::string& p) { WriteFile(p, "Option Explicit\r\n"); }, FileCheck::Unchanged},
        {"grown", [](const std::string& p) { WriteFile(p, "Option Explicit\r\n'\r\n"); }, FileCheck::Changed},
        {"replaced", [](const std::string& p) { ASSERT_TRUE(WriteFileAtomically(p, "Option Explicit\r\n")); },
         FileCheck::Unchanged},
        {"removed", [](const std::string& p) { ::unlink(p.c_str()); }, FileCheck::Missing},
        {"read-only", [](const std::string& p) { ::chmod(p.c_str(), 0444); }, FileCheck::ReadOnly},
    };
    for (const Case& c : cases) {
        WriteFile(path, "Option Explicit\r\n");
        ::chmod(path.c_str(), 0644);
        std::string data;
        FileStamp stamp;
        ASSERT_TRUE(ReadWholeFile(path, data, nullptr, &stamp));
        EXPECT_TRUE(stamp.recent);  // just written: only the content can prove it unchanged later
        EXPECT_EQ(stamp.hash, ContentHash(data));
        c.change(path);
        EXPECT_EQ(CheckFileAsRead(path, stamp), c.expected) << c.what;
    }
}

TEST(FileStamps, ContentHashTellsNearTextsApart) {
    const std::string base = "Public Sub A()\r\n    Dim i As Long\r\nEnd Sub\r\n";
    for (std::size_t at = 0; at < base.size(); ++at) {
        std::string other = base;
        other[at] ^= 1;
        EXPECT_NE(ContentHash(other), ContentHash(base)) << at;
    }
    EXPECT_NE(ContentHash(base), ContentHash(base + '\0'));
    EXPECT_NE(ContentHash(""), ContentHash(std::string(1, '\0')));
    // Words hashed side by side must not be interchangeable.
    const std::string words = "AAAAAAAABBBBBBBBCCCCCCCCDDDDDDDD";
    EXPECT_NE(ContentHash(words), ContentHash("BBBBBBBBAAAAAAAACCCCCCCCDDDDDDDD"));
    EXPECT_NE(ContentHash(words + words), ContentHash(words + "AAAAAAAABBBBBBBBDDDDDDDDCCCCCCCC"));
}

TEST(ReadFile, RefusesFilesOverTheLimitUnread) {
    TempFolder folder;
    WriteFile(folder / "big", std::string(100, 'x'));
    std::string data = "stale";
    FileError error;
    EXPECT_FALSE(ReadWholeFile(folder / "big", data, &error, nullptr, 99));
    EXPECT_NE(error.description.find("too large (100 bytes; the limit is 99)"), std::string::npos) << error.description;
    EXPECT_EQ(data, "");
    EXPECT_TRUE(ReadWholeFile(folder / "big", data, &error, nullptr, 100));
}

// The temporary name of a target, with its random part filled in.
std::string TemporaryName(const std::string& target, const std::string& random) {
    std::string name = TemporaryFileName(target);
    return name.replace(name.size() - 6, 6, random);
}

// Only names the atomic writers make (their marker, a hash of the target's name, six random
// characters), and only files older than this run or than a given moment, are leftovers. A user's
// file that looks like the older ".NAME.vantix-XXXXXX" names is never one.
TEST(LeftoverTemporaryFiles, AreFoundByTheirOwnPatternAndAge) {
    TempFolder folder;
    const std::string old1 = folder / TemporaryName("Module1.bas", "Ab12Cd");
    const std::string old2 = folder / TemporaryName("Other.cls", "000000");
    const std::string young = folder / TemporaryName("Module1.bas", "zzzzzz");
    std::string upperHash = TemporaryName("Module1.bas", "Ab12Cd");
    for (std::size_t i = 13; i < 21; ++i) upperHash[i] = 'F';
    const std::string foreign[] = {folder / ".notes.vantix-CCCCCC",
                                   folder / ".Module1.bas.vantix-Ab12Cd",
                                   folder / (TemporaryName("Module1.bas", "Ab12Cd") + "x"),
                                   folder / TemporaryName("Module1.bas", "Ab-2Cd"),
                                   folder / upperHash,
                                   folder / TemporaryName("Module1.bas", "Ab12Cd").substr(1)};
    for (const std::string& path : {old1, old2, young}) WriteFile(path, "part");
    for (const std::string& path : foreign) WriteFile(path, "part");
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    for (const std::string& path : {old1, old2}) ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    for (const std::string& path : foreign) ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
    EXPECT_EQ(LeftoverTemporaryFiles(folder.Path()),
              (std::vector<std::string>{std::min(old1, old2), std::max(old1, old2)}));
    EXPECT_EQ(LeftoverTemporaryFiles(folder.Path(), "Other.cls"), (std::vector<std::string>{old2}));
    EXPECT_EQ(folder.EntryCount(), 9u);
    EXPECT_EQ(LeftoverTemporaryFiles(folder.Path(), "Module1.bas", true), (std::vector<std::string>{old1}));
    EXPECT_EQ(folder.EntryCount(), 8u);
    // A run that took a lock after waiting counts files made before that moment, also by this run's
    // own time, as left by the holder.
    timespec later{};
    ::clock_gettime(CLOCK_REALTIME, &later);
    later.tv_sec += 1;
    EXPECT_EQ(LeftoverTemporaryFiles(folder.Path(), "Module1.bas", false, &later), (std::vector<std::string>{young}));
    // A single-file write clears its own target's leftovers.
    ASSERT_TRUE(WriteFileAtomically(folder / "Other.cls", "new"));
    EXPECT_EQ(LeftoverTemporaryFiles(folder.Path()), std::vector<std::string>{});
    EXPECT_EQ(folder.EntryCount(), 8u);
}

// However long the target's name (the system's limit is 255 bytes), its temporary name is short.
TEST(AtomicWrite, TargetsWithLongNamesAreWritten) {
    TempFolder folder;
    for (std::size_t length : {200u, 241u, 250u, 255u}) {
        const std::string path = folder / (std::string(length - 4, 'n') + ".bas");
        WriteFile(path, "old");
        FileError error;
        EXPECT_TRUE(WriteFileAtomically(path, "new", &error)) << length << ": " << error.description;
        EXPECT_EQ(ReadFile(path), "new") << length;
    }
    EXPECT_LT(TemporaryFileName(std::string(255, 'n')).size(), 40u);
}

// Run as root, a replaced file keeps its owner and group instead of becoming root's.
TEST(AtomicWrite, ReplacedFilesKeepTheirOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    TempFolder folder;
    const std::string path = folder / "owned.bas";
    WriteFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
}

TEST(AtomicWrite, ReadOnlyFilesAreLeftAsTheyAre) {
    TempFolder folder;
    const std::string path = folder / "locked.txt";
    WriteFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    FileError error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", &error));
    EXPECT_EQ(error.number, 75);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

// Devices and pipes are written where they are, and their write errors are reported.
TEST(AtomicWrite, DevicesAreWrittenInPlaceAndTheirErrorsReported) {
    FileError error;
    EXPECT_FALSE(WriteFileAtomically("/dev/full", "anything", &error));
    EXPECT_EQ(error.number, 61);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(WriteFileAtomically("/dev/null", "anything", &error));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(FolderLock, ASecondHolderWaitsOrIsToldTheFolderIsBusy) {
    TempFolder folder;
    FolderLock first;
    ASSERT_EQ(first.Lock(folder.Path(), false), FolderLock::Result::Locked);
    FolderLock second;
    EXPECT_EQ(second.Lock(folder.Path(), false), FolderLock::Result::Busy);
    EXPECT_FALSE(second.Held());
    first = FolderLock();
    EXPECT_EQ(second.Lock(folder.Path(), false), FolderLock::Result::Locked);
    FileError error;
    FolderLock missing;
    EXPECT_EQ(missing.Lock(folder / "none", true, &error), FolderLock::Result::Failed);
    EXPECT_EQ(error.number, 53);
    EXPECT_EQ(folder.EntryCount(), 0u);  // the lock adds nothing to the folder
}

}  // namespace
}  // namespace vantix::platform
