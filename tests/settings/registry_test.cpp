/*
 * Tests the registry helpers and the form size helpers against an in-memory `MemoryUserStore`, so
 * nothing touches a real registry. The cases cover the add-in key, default values for missing
 * entries, values stored with the other type, case-insensitive names, the string length limit, a
 * string cut at a NUL, and deletion. The form size tests save a width and height and check that
 * the saved form is centred on a given screen size.
 */
#include <gtest/gtest.h>

#include "platform/memory_user_store.h"
#include "settings/registry.h"

namespace vantix::settings {
namespace {

// One add-in key shared by all the tests; each test starts with its own empty store.
const std::string kKey = sGetAddInRegistryKey("Vantix3VBA.Connect");

TEST(Registry, AddInKeyIsBuiltFromTheProgId) {
    EXPECT_EQ(kKey, "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect");
}

TEST(Registry, MissingValuesGiveTheDefaultAndFalse) {
    platform::MemoryUserStore store;
    std::string text = "stale";
    std::int32_t number = 99;
    // A failed read returns false and still writes the default into the target, replacing "stale".
    EXPECT_FALSE(GetRegistryValue(store, kKey, "Username", "fallback", text));
    EXPECT_EQ(text, "fallback");
    EXPECT_FALSE(GetRegistryValue(store, kEditorOptionsRegistryKey, "TabWidth", 4, number));
    EXPECT_EQ(number, 4);
}

TEST(Registry, ValuesOfTheOtherKindReadAsMissing) {
    platform::MemoryUserStore store;
    ASSERT_TRUE(bSetRegistryValue(store, kKey, "CommandBarLeft", std::int32_t{120}));
    ASSERT_TRUE(bSetRegistryValue(store, kKey, "FavoriteProcedure1", "Module1.Main"));
    std::string text;
    std::int32_t number = 0;
    // A number stored as an integer does not read as a string, and a string does not read as a
    // number. Either mismatch returns false.
    EXPECT_FALSE(GetRegistryValue(store, kKey, "CommandBarLeft", "", text));
    EXPECT_FALSE(GetRegistryValue(store, kKey, "FavoriteProcedure1", 0, number));
    // Value names match regardless of case.
    EXPECT_TRUE(GetRegistryValue(store, kKey, "commandbarleft", 0, number));
    EXPECT_EQ(number, 120);
    EXPECT_TRUE(GetRegistryValue(store, kKey, "FAVORITEPROCEDURE1", "", text));
    EXPECT_EQ(text, "Module1.Main");
}

TEST(Registry, StringsAreCutAtTheBufferAndAtANul) {
    platform::MemoryUserStore store;
    std::string text;
    ASSERT_TRUE(bSetRegistryValue(store, kKey, "Long", std::string(3000, 'x')));
    EXPECT_TRUE(GetRegistryValue(store, kKey, "Long", "", text));
    // A 3000-character value reads back as its first 2047 characters.
    EXPECT_EQ(text, std::string(2047, 'x'));
    ASSERT_TRUE(bSetRegistryValue(store, kKey, "Nul", std::string("ab\0cd", 5)));
    EXPECT_TRUE(GetRegistryValue(store, kKey, "Nul", "", text));
    // An embedded NUL ends the string that is read back.
    EXPECT_EQ(text, "ab");
}

TEST(Registry, DeleteReportsWhetherTheValueExisted) {
    platform::MemoryUserStore store;
    ASSERT_TRUE(bSetRegistryValue(store, kKey, "FormOptionsWidth", std::int32_t{9000}));
    EXPECT_TRUE(bDeleteRegistryValue(store, kKey, "FormOptionsWidth"));
    // The second delete returns false because the value is already gone.
    EXPECT_FALSE(bDeleteRegistryValue(store, kKey, "FormOptionsWidth"));
    std::int32_t number = 0;
    EXPECT_FALSE(GetRegistryValue(store, kKey, "FormOptionsWidth", -1, number));
    EXPECT_EQ(number, -1);
}

}  // namespace
}  // namespace vantix::settings

#include "settings/form_size.h"

namespace vantix::settings {
namespace {

TEST(FormSize, SavedSizeIsCentredOnTheScreen) {
    platform::MemoryUserStore store;
    // Nothing has been saved yet, so no placement is returned.
    EXPECT_EQ(GetSavedFormPlacement(store, kKey, "FormOptions", 19200, 10800), std::nullopt);
    ASSERT_TRUE(SaveFormSize(store, kKey, "FormOptions", 9000, 6001));
    std::int32_t width = 0;
    // The size is stored under the form name plus "Width", and presumably "Height", under the same
    // key.
    EXPECT_TRUE(GetRegistryValue(store, kKey, "FormOptionsWidth", 0, width));
    EXPECT_EQ(width, 9000);
    auto placement = GetSavedFormPlacement(store, kKey, "FormOptions", 19200, 10800);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->lWidth, 9000);
    EXPECT_EQ(placement->lHeight, 6001);
    // The placement is centred with integer halves: (19200 - 9000) / 2 = 5100 and (10800 - 6001) /
    // 2 = 2399, with the half dropped.
    EXPECT_EQ(placement->lLeft, 5100);
    EXPECT_EQ(placement->lTop, 2399);
}

TEST(FormSize, EitherValueZeroKeepsTheDesignedSize) {
    platform::MemoryUserStore store;
    ASSERT_TRUE(SaveFormSize(store, kKey, "FormError", 0, 5000));
    // A saved zero width yields no placement.
    EXPECT_EQ(GetSavedFormPlacement(store, kKey, "FormError", 19200, 10800), std::nullopt);
    ASSERT_TRUE(bSetRegistryValue(store, kKey, "FormFindReplaceWidth", std::int32_t{5000}));
    // A width stored without any height also yields no placement.
    EXPECT_EQ(GetSavedFormPlacement(store, kKey, "FormFindReplace", 19200, 10800), std::nullopt);
}

}  // namespace
}  // namespace vantix::settings
