/*
 * Tests HeadlessHotKeys, owners that register key combinations under numeric identifiers in a
 * HotKeySystem shared between them. The system keeps one owner per combination, routes Press to
 * that owner's pressed handler with the identifier, and tracks which owner is active, telling
 * owners when they gain or lose activation. An owner can ask all others to release their keys, and
 * destroying an owner frees its combinations.
 */
#include <gtest/gtest.h>

#include "platform/hot_keys.h"

namespace vantix::platform {
namespace {

// Modifiers are bit flags and combine with "|".
constexpr int kCtrlShift = HotKeyCtrl | HotKeyShift;
constexpr int kF12 = 123;

TEST(HeadlessHotKeys, PressReachesTheOwnerUnderItsIdentifier) {
    auto system = std::make_shared<HotKeySystem>();
    HeadlessHotKeys editor(system);
    std::vector<int> pressed;
    // Handlers are, in order, key pressed with its identifier, activation changed, and release
    // requested; nullptr leaves one unset.
    editor.SetHandlers({[&](int id) { pressed.push_back(id); }, nullptr, nullptr});
    ASSERT_TRUE(editor.Register(39, kCtrlShift, 'F'));
    ASSERT_TRUE(editor.Register(2000, kCtrlShift, kF12));
    // Press reports whether an owner took the key; Ctrl+F without Shift was never registered, so
    // it returns false.
    EXPECT_TRUE(system->Press(kCtrlShift, kF12));
    EXPECT_TRUE(system->Press(kCtrlShift, 'F'));
    EXPECT_FALSE(system->Press(HotKeyCtrl, 'F'));
    EXPECT_EQ(pressed, (std::vector<int>{2000, 39}));
    EXPECT_EQ(editor.RegisteredIds(), (std::vector<int>{39, 2000}));
}

TEST(HeadlessHotKeys, ACombinationHasOneOwner) {
    auto system = std::make_shared<HotKeySystem>();
    HeadlessHotKeys first(system);
    HeadlessHotKeys second(system);
    // Occupy marks a combination as held outside these owners, so no owner can register it.
    system->Occupy(HotKeyCtrl, 'Q');
    EXPECT_FALSE(first.Register(1, HotKeyCtrl, 'Q'));
    ASSERT_TRUE(first.Register(39, kCtrlShift, 'F'));
    // A combination already owned is refused to another owner even under the same identifier.
    EXPECT_FALSE(second.Register(39, kCtrlShift, 'F'));
    EXPECT_TRUE(first.Unregister(39));
    // A second Unregister of the same identifier finds nothing and returns false.
    EXPECT_FALSE(first.Unregister(39));
    EXPECT_TRUE(second.Register(39, kCtrlShift, 'F'));
    // OwnerOf gives the owning object and its identifier together.
    EXPECT_EQ(system->OwnerOf(kCtrlShift, 'F'), std::make_pair(&second, 39));
}

TEST(HeadlessHotKeys, RegisteringAnIdentifierAgainMovesIt) {
    // With a null system the owner makes its own, reached through System().
    HeadlessHotKeys editor(nullptr);
    ASSERT_TRUE(editor.Register(5, HotKeyAlt, '1'));
    // Registering identifier 5 again with another key releases its old combination.
    ASSERT_TRUE(editor.Register(5, HotKeyAlt, '2'));
    EXPECT_EQ(editor.System()->OwnerOf(HotKeyAlt, '1').first, nullptr);
    EXPECT_EQ(editor.System()->OwnerOf(HotKeyAlt, '2').second, 5);
    // Registering the same identifier with its current combination succeeds again.
    EXPECT_TRUE(editor.Register(5, HotKeyAlt, '2'));
}

TEST(HeadlessHotKeys, InvalidCombinationsAreRefused) {
    HeadlessHotKeys editor(nullptr);
    // A zero key and a modifier value of 8 are both refused.
    EXPECT_FALSE(editor.Register(1, HotKeyCtrl, 0));
    EXPECT_FALSE(editor.Register(1, 8, 'A'));
}

TEST(HeadlessHotKeys, ReleaseRequestAndActivationReachTheOthers) {
    auto system = std::make_shared<HotKeySystem>();
    HeadlessHotKeys first(system);
    HeadlessHotKeys second(system);
    std::vector<std::string> events;
    first.SetHandlers({nullptr, [&](bool active) { events.push_back(active ? "first+" : "first-"); },
                       [&] { events.push_back("first releases"); }});
    second.SetHandlers({nullptr, [&](bool active) { events.push_back(active ? "second+" : "second-"); },
                        [&] { events.push_back("second releases"); }});
    // The request reaches every owner but the one that asks, so only the first one's release
    // handler runs.
    second.RequestOthersRelease();
    system->Activate(&first);
    system->Activate(&second);
    // Activating the owner that is already active sends no events.
    system->Activate(&second);
    // DeactivateAll tells only the active owner, which here is the second.
    system->DeactivateAll();
    EXPECT_EQ(events, (std::vector<std::string>{"first releases", "first+", "first-", "second+", "second-"}));
}

TEST(HeadlessHotKeys, DestroyedOwnerFreesItsCombinations) {
    auto system = std::make_shared<HotKeySystem>();
    {
        HeadlessHotKeys editor(system);
        ASSERT_TRUE(editor.Register(1, HotKeyCtrl, 'A'));
        // The owner is left active when it is destroyed, so DeactivateAll below must not call into
        // it; the destructor has to leave the active slot as well as free its keys.
        system->Activate(&editor);
    }
    EXPECT_EQ(system->OwnerOf(HotKeyCtrl, 'A').first, nullptr);
    HeadlessHotKeys other(system);
    EXPECT_TRUE(other.Register(1, HotKeyCtrl, 'A'));
    system->DeactivateAll();
}

}  // namespace
}  // namespace vantix::platform
