/*
 * Tests the two user stores, one in memory and one kept in a file, which hold registry-style keys
 * with string and DWORD values. A parameterized suite runs the shared rules against both: keys and
 * names ignore case, values keep their kind and order, and deletion, parent keys and empty paths
 * behave alike. The file store then gets its own checks for persistence, file mode, sharing
 * between instances and processes, the undoing of a failed write, and the skipping of damaged
 * lines.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <functional>
#include <memory>

#include "platform/file_user_store.h"
#include "platform/memory_user_store.h"
#include "platform/platform_test_support.h"

namespace vantix::platform {
namespace {

using testing::FileSizeLimit;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

const std::string kKey = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect";

// The behaviour both stores share, run against each.
class UserStoreContract : public ::testing::TestWithParam<const char*> {
protected:
    // "memory" selects the in-memory store, and any other name selects a file store in the
    // fixture's folder. Members are destroyed in reverse order, so the store goes before its
    // folder is removed.
    void SetUp() override {
        if (std::string(GetParam()) == "memory")
            store = std::make_unique<MemoryUserStore>();
        else
            store = std::make_unique<FileUserStore>(folder / "registry.ini");
    }
    TempFolder folder;
    std::unique_ptr<UserStore> store;
};

TEST_P(UserStoreContract, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    ASSERT_TRUE(store->SetString(kKey, "FavoriteProcedure1", "A"));
    // Every segment differs in case and the path ends in a backslash, yet this names the same key
    // and value. The value is overwritten, and the first spelling is the one that stays listed.
    ASSERT_TRUE(store->SetString("software\\MICROSOFT\\vba\\vbe\\6.0\\addins\\vantix3vba.connect\\",
                                 "favoriteprocedure1", "B"));
    EXPECT_EQ(store->GetString(kKey, "FAVORITEPROCEDURE1"), "B");
    EXPECT_EQ(store->ValueNames(kKey), std::vector<std::string>{"FavoriteProcedure1"});
}

TEST_P(UserStoreContract, ValuesKeepTheirKindAndCreationOrder) {
    ASSERT_TRUE(store->SetDWord(kKey, "CommandBarTop", -5));
    ASSERT_TRUE(store->SetString(kKey, "Username", "Ana"));
    ASSERT_TRUE(store->SetDWord(kKey, "CommandBarLeft", 2147483647));
    // Rewriting CommandBarTop keeps its first place in the order and changes only its value.
    ASSERT_TRUE(store->SetDWord(kKey, "CommandBarTop", 7));
    EXPECT_EQ(store->GetDWord(kKey, "CommandBarTop"), 7);
    EXPECT_EQ(store->GetDWord(kKey, "CommandBarLeft"), 2147483647);
    // Reading a value as the other kind gives nullopt rather than a converted value.
    EXPECT_EQ(store->GetString(kKey, "CommandBarTop"), std::nullopt);
    EXPECT_EQ(store->GetDWord(kKey, "Username"), std::nullopt);
    EXPECT_EQ(store->ValueNames(kKey), (std::vector<std::string>{"CommandBarTop", "Username", "CommandBarLeft"}));
}

TEST_P(UserStoreContract, DeleteRemovesOnlyExistingValues) {
    ASSERT_TRUE(store->SetString(kKey, "A", "1"));
    EXPECT_TRUE(store->DeleteValue(kKey, "a"));
    EXPECT_FALSE(store->DeleteValue(kKey, "a"));
    // Deleting from a key that was never set fails instead of creating the key.
    EXPECT_FALSE(store->DeleteValue("Software\\Nowhere", "a"));
    EXPECT_EQ(store->GetString(kKey, "A"), std::nullopt);
    // The key stays, as a registry key does when its last value goes.
    EXPECT_TRUE(store->KeyExists(kKey));
}

// Every leading run of whole segments of a set key exists, whatever its case. A partial segment
// such as "Micro" and an unset child do not.
TEST_P(UserStoreContract, ParentsOfAKeyExist) {
    EXPECT_FALSE(store->KeyExists(kKey));
    ASSERT_TRUE(store->SetDWord(kKey, "X", 1));
    EXPECT_TRUE(store->KeyExists("Software\\Microsoft\\VBA"));
    EXPECT_TRUE(store->KeyExists("SOFTWARE\\microsoft"));
    EXPECT_FALSE(store->KeyExists("Software\\Micro"));
    EXPECT_FALSE(store->KeyExists(kKey + "\\Child"));
}

// "\\" and "" have no segment left, so both writes fail.
TEST_P(UserStoreContract, EmptyKeyPathIsRefused) {
    EXPECT_FALSE(store->SetString("\\", "A", "1"));
    EXPECT_FALSE(store->SetDWord("", "A", 1));
}

INSTANTIATE_TEST_SUITE_P(Stores, UserStoreContract, ::testing::Values("memory", "file"));

// The name, the value and the key hold '=', '%', brackets, CR LF, a tab, a control byte and a byte
// above ASCII, which a line-based file could mistake for its own syntax. All must come back
// unchanged after a reopen. The "vantix" subfolder does not exist yet.
TEST(FileUserStore, ValuesOutliveTheObject) {
    TempFolder folder;
    const std::string path = folder / "vantix/registry.ini";
    const std::string awkwardName = "a=b %41 [x]";
    const std::string awkwardValue = "line 1\r\nline 2\t%20=\x01\xF1";
    const std::string awkwardKey = "Software\\[Odd]\\Key%";
    {
        FileUserStore store(path);
        ASSERT_TRUE(store.SetString(kKey, awkwardName, awkwardValue));
        // Leading and trailing blanks in a name, and an empty value, both survive.
        ASSERT_TRUE(store.SetString(kKey, " padded ", ""));
        // This spelling gives INT32_MIN without an overflowing literal.
        ASSERT_TRUE(store.SetDWord(awkwardKey, "N", -2147483647 - 1));
    }
    FileUserStore reopened(path);
    EXPECT_EQ(reopened.GetString(kKey, awkwardName), awkwardValue);
    EXPECT_EQ(reopened.GetString(kKey, " padded "), "");
    EXPECT_EQ(reopened.GetDWord(awkwardKey, "n"), -2147483647 - 1);
    EXPECT_EQ(reopened.ValueNames(kKey), (std::vector<std::string>{awkwardName, " padded "}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The file is readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FileUserStore, SeesAnotherInstancesWrites) {
    TempFolder folder;
    FileUserStore first(folder / "registry.ini");
    FileUserStore second(folder / "registry.ini");
    ASSERT_TRUE(first.SetString(kKey, "FavoriteProcedure1", "Module1.Main"));
    // The second instance sees a write made through the first, so a read reflects the file as it
    // is now.
    EXPECT_EQ(second.GetString(kKey, "FavoriteProcedure1"), "Module1.Main");
    ASSERT_TRUE(second.SetString(kKey, "FavoriteProcedure2", "Module2.Run"));
    // The first instance's next write keeps the second's value.
    ASSERT_TRUE(first.SetDWord(kKey, "CommandBarVisible", 1));
    FileUserStore third(folder / "registry.ini");
    EXPECT_EQ(third.GetString(kKey, "FavoriteProcedure2"), "Module2.Run");
}

TEST(FileUserStore, FailedWriteIsUndoneAndLeavesTheFile) {
    TempFolder folder;
    const std::string path = folder / "registry.ini";
    FileUserStore store(path);
    ASSERT_TRUE(store.SetString(kKey, "Kept", "yes"));
    const std::string before = ReadFile(path);
    {
        // The limit keeps the file from growing more than 10 bytes, so writing a 4096-byte value
        // fails. It is lifted when the block ends, before the checks.
        FileSizeLimit limit(before.size() + 10);
        EXPECT_FALSE(store.SetString(kKey, "Big", std::string(4096, 'x')));
    }
    EXPECT_EQ(ReadFile(path), before);
    // The failed value is also gone from what the store reports.
    EXPECT_EQ(store.GetString(kKey, "Big"), std::nullopt);
    EXPECT_EQ(store.GetString(kKey, "Kept"), "yes");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the store file and its lock file remain, with no leftover partial file.
    EXPECT_EQ(names, (std::vector<std::string>{"registry.ini", "registry.ini.lock"}));
}

TEST(FileUserStore, WritesOfTwoProcessesAreAllKept) {
    TempFolder folder;
    const std::string path = folder / "registry.ini";
    constexpr int kWrites = 40;
    // After the fork, both processes write 40 values each, under names that do not clash.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const std::string prefix = child == 0 ? "child" : "parent";
    {
        FileUserStore store(path);
        for (int i = 0; i < kWrites; ++i) store.SetDWord(kKey, prefix + std::to_string(i), i);
    }
    // _exit ends the child without running the folder's destructor or the test framework's
    // teardown, which would otherwise run twice.
    if (child == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    FileUserStore store(path);
    // 80 names means neither process overwrote the other's writes.
    EXPECT_EQ(store.ValueNames(kKey).size(), static_cast<std::size_t>(2 * kWrites));
}

TEST(FileUserStore, DamagedLinesAreSkipped) {
    TempFolder folder;
    const std::string path = folder / "registry.ini";
    // The file holds a line before any section, a DWORD with a letter, a line with no kind, a
    // string with no '=', a DWORD past the 32-bit range, and a CR LF ending. Only Good and Fine
    // survive, and the '\r' does not spoil -3.
    WriteFile(path,
              "garbage before any key\n[Software\\A]\nsz Good=1\ndword Bad=12x\nnonsense line\nsz NoEquals\n"
              "dword Big=99999999999\ndword Fine=-3\r\n");
    FileUserStore store(path);
    EXPECT_EQ(store.GetString("Software\\A", "Good"), "1");
    EXPECT_EQ(store.GetDWord("Software\\A", "Fine"), -3);
    EXPECT_EQ(store.ValueNames("Software\\A"), (std::vector<std::string>{"Good", "Fine"}));
}

TEST(FileUserStore, DefaultPathFollowsTheConfigurationFolder) {
    EXPECT_NE(FileUserStore::DefaultFilePath().find("/vantix/registry.ini"), std::string::npos);
}

}  // namespace
}  // namespace vantix::platform
