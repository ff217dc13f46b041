/*
 * Tests the in-memory clipboard, which keeps one value per format until cleared; while locked,
 * every call is refused and counted, and stored values survive until it is unlocked.
 */
#include <gtest/gtest.h>

#include "platform/clipboard.h"

namespace vantix::platform {
namespace {

TEST(HeadlessClipboard, FormatsAreKeptUntilCleared) {
    HeadlessClipboard clipboard;
    ASSERT_TRUE(clipboard.Set(clipboard_format::Text, "Dim x As Long\r\n"));
    ASSERT_TRUE(clipboard.Set(clipboard_format::RichText, "{\\rtf1 x}"));
    EXPECT_TRUE(clipboard.Has(clipboard_format::RichText));
    EXPECT_EQ(clipboard.Get(clipboard_format::Text), "Dim x As Long\r\n");
    // A format that was never set gives nullopt, not an empty string.
    EXPECT_EQ(clipboard.Get(clipboard_format::Picture), std::nullopt);
    ASSERT_TRUE(clipboard.Clear());
    EXPECT_FALSE(clipboard.Has(clipboard_format::Text));
}

TEST(HeadlessClipboard, LockedClipboardRefusesEveryCall) {
    HeadlessClipboard clipboard;
    ASSERT_TRUE(clipboard.Set(clipboard_format::Text, "kept"));
    clipboard.SetLocked(true);
    EXPECT_FALSE(clipboard.Clear());
    EXPECT_FALSE(clipboard.Set(clipboard_format::Text, "lost"));
    EXPECT_EQ(clipboard.Get(clipboard_format::Text), std::nullopt);
    EXPECT_FALSE(clipboard.Has(clipboard_format::Text));
    // Clear, Set, Get and Has were each refused once while locked, giving four.
    EXPECT_EQ(clipboard.RefusedCalls(), 4);
    clipboard.SetLocked(false);
    // The refused Clear and Set left the value stored before locking in place.
    EXPECT_EQ(clipboard.Get(clipboard_format::Text), "kept");
}

}  // namespace
}  // namespace vantix::platform
