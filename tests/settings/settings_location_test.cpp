/*
 * Checks where the settings store puts its settings file, what it copies or moves there, and what
 * it reports when it cannot. Each test makes an add-in folder and a configuration folder inside
 * one temporary folder and seeds whichever files the case needs. It then builds a SettingsStore
 * from TestEnvironment::Make and inspects FilePath, the files on disk, what Reader() reads, and
 * the message boxes the headless user interface recorded. The store does this work while it is
 * being constructed: checks made right after construction already see the copied or moved files
 * and the shown messages.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"

namespace vantix::settings {
namespace {

using testing::FileSizeLimit;
using testing::ReadFile;
using testing::TempFolder;
using testing::TestEnvironment;
using testing::WriteFile;

// CRLF line endings are kept on purpose, because the copied file is compared with this string byte
// for byte.
const std::string kDefaults = "[OPTIONS]\r\nUsername=FromDefaults\r\n";

// An add-in folder and a configuration folder inside one temporary folder.
struct Folders {
    // root is declared before the path members, so it is built before they read it; members are
    // initialized in declaration order.
    TempFolder root;
    std::string addIn = root / "addin";
    std::string config = root / "config";
    // The location the store is expected to choose, below the configuration folder. The company
    // and product subfolders are not made by the constructor; creating them is left to the store.
    std::string settingsFile = config + "/Vantix Software/Vantix3/Vantix3VBA.ini";
    Folders() {
        std::filesystem::create_directories(addIn);
        std::filesystem::create_directories(config);
    }
};

// With only the defaults file present, the store copies it to the settings path, keeps the source
// and shows no message.
TEST(SettingsLocation, FirstStartCopiesTheDefaultsFile) {
    Folders folders;
    TestEnvironment environment;
    WriteFile(folders.addIn + "/Vantix3VBAToDeploy.dat", kDefaults);
    SettingsStore store(environment.Make(folders.addIn, folders.config));
    Settings settings;
    EXPECT_EQ(store.FilePath(), folders.settingsFile);
    EXPECT_EQ(ReadFile(folders.settingsFile), kDefaults);
    // The defaults file is copied, not moved, so it is still there for a later first start.
    EXPECT_TRUE(std::filesystem::exists(folders.addIn + "/Vantix3VBAToDeploy.dat"));
    ASSERT_TRUE(store.Reader().Read(settings));
    EXPECT_EQ(settings.userName, "FromDefaults");
    EXPECT_TRUE(environment.ui->MsgBoxes().empty());
}

// When a settings file already exists, it wins over the defaults: reading gives "Mine", not
// "FromDefaults".
TEST(SettingsLocation, AnExistingFileIsUsedAsItIs) {
    Folders folders;
    TestEnvironment environment;
    WriteFile(folders.addIn + "/Vantix3VBAToDeploy.dat", kDefaults);
    WriteFile(folders.settingsFile, "[OPTIONS]\r\nUsername=Mine\r\n");
    SettingsStore store(environment.Make(folders.addIn, folders.config));
    Settings settings;
    ASSERT_TRUE(store.Reader().Read(settings));
    EXPECT_EQ(settings.userName, "Mine");
}

// A settings file left beside the add-in is moved, not copied, to the new location, and its
// contents win over the defaults file.
TEST(SettingsLocation, AnEarlierFileBesideTheAddInIsMoved) {
    Folders folders;
    TestEnvironment environment;
    WriteFile(folders.addIn + "/Vantix3VBAToDeploy.dat", kDefaults);
    WriteFile(folders.addIn + "/Vantix3VBA.ini", "[OPTIONS]\r\nUsername=Earlier\r\n");
    SettingsStore store(environment.Make(folders.addIn, folders.config));
    Settings settings;
    EXPECT_EQ(ReadFile(folders.settingsFile), "[OPTIONS]\r\nUsername=Earlier\r\n");
    EXPECT_FALSE(std::filesystem::exists(folders.addIn + "/Vantix3VBA.ini"));
}

// Without a defaults file, the store ends with an empty FilePath and Read fails. It shows exactly
// one message naming the missing path. The subfolders were still created before the lookup.
TEST(SettingsLocation, MissingDefaultsFileShowsItsPathAndLeavesNoLocation) {
    Folders folders;
    TestEnvironment environment;
    SettingsStore store(environment.Make(folders.addIn, folders.config));
    Settings settings;
    EXPECT_EQ(store.FilePath(), "");
    EXPECT_FALSE(store.Reader().Read(settings));
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    EXPECT_EQ(environment.ui->MsgBoxes()[0].prompt,
              "The file '" + folders.addIn + "/Vantix3VBAToDeploy.dat' does not exist.");
    // The title is the application name passed as the third member in TestEnvironment::Make.
    EXPECT_EQ(environment.ui->MsgBoxes()[0].title, "Vantix 3.0");
    // The folders were made before the file was looked for.
    EXPECT_TRUE(std::filesystem::is_directory(folders.config + "/Vantix Software/Vantix3"));
}

// A plain file occupies the company folder's path, so creating that folder fails. The message
// gives the error number and text, then the folder path with a trailing slash, and uses the
// critical button style.
TEST(SettingsLocation, FolderThatCannotBeCreatedIsShown) {
    Folders folders;
    TestEnvironment environment;
    WriteFile(folders.addIn + "/Vantix3VBAToDeploy.dat", kDefaults);
    // A file where the company folder should be.
    WriteFile(folders.config + "/Vantix Software", "");
    SettingsStore store(environment.Make(folders.addIn, folders.config));
    Settings settings;
    EXPECT_EQ(store.FilePath(), "");
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    EXPECT_EQ(environment.ui->MsgBoxes()[0].prompt,
              "Error 58 (File already exists) creating directory:\r\n\r\n" + folders.config + "/Vantix Software/");
    EXPECT_EQ(environment.ui->MsgBoxes()[0].buttons, platform::vbCritical);
}

TEST(SettingsLocation, FailedCopyIsShownAndLeavesNoPartialFile) {
    Folders folders;
    TestEnvironment environment;
    // The defaults file holds 4096 characters, far more than the limit set below, so the copy must
    // fail partway through.
    WriteFile(folders.addIn + "/Vantix3VBAToDeploy.dat", std::string(4096, ';'));
    {
        // The limit, the store and the settings object live only inside this block. The existence
        // check below therefore runs after all of them are gone, and proves that no partial copy
        // was left behind.
        FileSizeLimit limit(100);
        SettingsStore store(environment.Make(folders.addIn, folders.config));
        Settings settings;
        EXPECT_EQ(store.FilePath(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(folders.settingsFile));
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    EXPECT_EQ(environment.ui->MsgBoxes()[0].prompt,
              "Error 61 (Disk full) copying file to:\r\n\r\n" + folders.settingsFile);
}

TEST(SettingsLocation, NoConfigurationFolderLeavesNoLocationSilently) {
    // There is no Folders object here, and the empty configuration folder means Make sets no
    // XDG_CONFIG_HOME.
    TempFolder root;
    TestEnvironment environment;
    // Neither XDG_CONFIG_HOME nor HOME is set in this environment.
    SettingsStore store(environment.Make(root.Path(), ""));
    Settings settings;
    EXPECT_EQ(store.FilePath(), "");
    EXPECT_FALSE(store.Reader().Read(settings));
    // Having no configuration folder at all is not reported to the user, unlike a missing defaults
    // file.
    EXPECT_TRUE(environment.ui->MsgBoxes().empty());
}

// ReadLanguage fills only the language. userName stays empty even though the file sets Username.
TEST(SettingsLocation, LoadLanguageReadsOnlyTheLanguage) {
    Folders folders;
    TestEnvironment environment;
    // A settings file exists, so the defaults file is not copied over it, and the value 3 comes
    // from this file.
    WriteFile(folders.settingsFile, "[OPTIONS]\r\nLanguage=3\r\nUsername=Someone\r\n");
    WriteFile(folders.addIn + "/Vantix3VBAToDeploy.dat", kDefaults);
    SettingsStore store(environment.Make(folders.addIn, folders.config));
    Settings settings;
    store.Reader().ReadLanguage(settings);
    EXPECT_EQ(settings.language, 3);
    EXPECT_EQ(settings.userName, "");
}

}  // namespace
}  // namespace vantix::settings
