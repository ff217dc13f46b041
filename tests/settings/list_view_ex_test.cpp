/*
 * Tests `ListViewEx`, a list that lets the user reorder rows with Ctrl keys, Move buttons and drag
 * and drop. `TestList` builds numbered rows whose second column and icon repeat the row's number.
 * Its `Order()` can therefore check that every row moved whole. It also logs the four move
 * callbacks, so each test can check the order of `before`/`after` events around single and batch
 * moves. Positions passed to the list are 1-based.
 */
#include "settings/reorderable_list/list_view_ex.h"

#include <gtest/gtest.h>

#include "localization/texts.h"
#include "platform/headless_user_interface.h"

namespace vantix::settings {
namespace {

// A list of rows "1".."count" with a second column "c1".."c<count>", and a log of its events.
struct TestList {
    // Row i gets texts "i" and "ci" and icon "iconi", all unselected.
    explicit TestList(long count, bool multiSelect = false) : list(&ui, localization::Texts::English(), "Vantix 3.0") {
        for (long i = 1; i <= count; ++i)
            list.Rows.push_back({{std::to_string(i), "c" + std::to_string(i)}, "icon" + std::to_string(i), false});
        list.MultiSelect = multiSelect;
        // The plural callbacks bracket a whole batch; the singular ones wrap each single-row move
        // with its from and to positions.
        list.BeforeMovingItems = [this] { events.push_back("before"); };
        list.BeforeMovingItem = [this](long p, long q) {
            events.push_back("before " + std::to_string(p) + ">" + std::to_string(q));
        };
        list.AfterMovingItem = [this](long p, long q) {
            events.push_back("after " + std::to_string(p) + ">" + std::to_string(q));
        };
        list.AfterMovingItems = [this] { events.push_back("after"); };
    }
    void SelectRange(long first, long last) {
        // Positions are 1-based, so row i is `Rows[i - 1]`.
        for (long i = first; i <= last; ++i) list.Rows[static_cast<std::size_t>(i - 1)].selected = true;
    }
    // The first column's texts, joined.
    std::string Order() const {
        std::string order;
        for (const ListRow& row : list.Rows) {
            if (!order.empty()) order += " ";
            order += row.texts[0];
            // These checks fail if a move separated a row's cells or icon from its first column.
            EXPECT_EQ(row.texts[1], "c" + row.texts[0]);
            EXPECT_EQ(row.icon, "icon" + row.texts[0]);
        }
        return order;
    }

    platform::HeadlessUserInterface ui;
    ListViewEx list;
    std::vector<std::string> events;
};

TEST(ListViewEx, MovePrimitiveCountsTheInsertionPositionBeforeTheRowLeaves) {
    struct Case {
        long p, q;
        const char* order;
        long selected;
    };
    // The target position is counted before the moved row is removed. Moving row 1 to 4 places it
    // before old row 4, ending at position 3. A target past the last row appends. Moving 5 to 5
    // changes nothing but still raises both events.
    const Case cases[] = {
        {3, 1, "3 1 2 4 5", 1},
        {1, 4, "2 3 1 4 5", 3},
        {2, 6, "1 3 4 5 2", 5},
        {5, 5, "1 2 3 4 5", 5},
    };
    for (const Case& c : cases) {
        TestList t(5);
        t.list.MoveItem(c.p, c.q);
        EXPECT_EQ(t.Order(), c.order) << c.p << ">" << c.q;
        EXPECT_EQ(t.list.SelectedPositions(), std::vector<long>{c.selected});
        const std::string p = std::to_string(c.p), q = std::to_string(c.q);
        EXPECT_EQ(t.events, (std::vector<std::string>{"before " + p + ">" + q, "after " + p + ">" + q}));
    }
}

TEST(ListViewEx, KeysMoveTheSelectionByTheirDistance) {
    struct Case {
        long count, first, last;
        ListKey key;
        long newFirst;  // 0: nothing moves and no event is raised
    };
    // Up and Down move one row; PageUp and PageDown move 20 rows, clamped to the ends (7 PageUp
    // gives 1, 30 PageDown gives 40). Home and End move the whole block to an end, so rows 5–7
    // with End become 38–40. In the last case nothing is selected, because row 21 does not exist
    // in a 10-row list.
    const Case cases[] = {
        {40, 1, 1, ListKey::Up, 0},        {40, 40, 40, ListKey::Down, 0},    {40, 7, 7, ListKey::PageUp, 1},
        {40, 30, 30, ListKey::PageUp, 10}, {40, 7, 7, ListKey::PageDown, 27}, {40, 30, 30, ListKey::PageDown, 40},
        {40, 5, 7, ListKey::Home, 1},      {40, 5, 7, ListKey::End, 38},      {40, 5, 7, ListKey::Up, 4},
        {40, 5, 7, ListKey::Down, 6},      {10, 21, 21, ListKey::Other, 0},
    };
    for (const Case& c : cases) {
        // Multi-select is turned on only when the case selects more than one row.
        TestList t(c.count, c.first != c.last);
        if (c.first <= c.count) t.SelectRange(c.first, c.last);
        // The key is reported as handled even when nothing can move.
        EXPECT_TRUE(t.list.KeyDown(c.key, true, false, false));
        if (c.newFirst == 0) {
            EXPECT_TRUE(t.events.empty()) << c.first << " " << static_cast<int>(c.key);
            continue;
        }
        std::vector<long> expected;
        for (long i = 0; i <= c.last - c.first; ++i) expected.push_back(c.newFirst + i);
        EXPECT_EQ(t.list.SelectedPositions(), expected) << c.first << " " << static_cast<int>(c.key);
        for (long i = 0; i <= c.last - c.first; ++i)
            EXPECT_EQ(t.list.Rows[static_cast<std::size_t>(c.newFirst + i - 1)].texts[0], std::to_string(c.first + i));
        EXPECT_EQ(t.events.front(), "before");
        EXPECT_EQ(t.events.back(), "after");
    }
}

TEST(ListViewEx, KeysWithShiftOrAltOrWithoutCtrlAreLeftToTheList) {
    TestList t(5);
    t.list.Select(3);
    // The list keeps the key, returning false, when the first flag is off or either of the other
    // two is on.
    EXPECT_FALSE(t.list.KeyDown(ListKey::Up, false, false, false));
    EXPECT_FALSE(t.list.KeyDown(ListKey::Up, true, true, false));
    EXPECT_FALSE(t.list.KeyDown(ListKey::Up, true, false, true));
    EXPECT_EQ(t.Order(), "1 2 3 4 5");
}

TEST(ListViewEx, MultiSelectionMovesRowByRowInOrder) {
    TestList up(6, true);
    up.SelectRange(3, 4);
    // Move Up processes selected rows top-down (3 then 4); Move Down processes them bottom-up (4
    // then 3). Each move counts its target before the row leaves, so 4>6 lands after row 5.
    up.list.CommandMoveUp_Click();
    EXPECT_EQ(up.Order(), "1 3 4 2 5 6");
    EXPECT_EQ(up.events,
              (std::vector<std::string>{"before", "before 3>2", "after 3>2", "before 4>3", "after 4>3", "after"}));
    TestList down(6, true);
    down.SelectRange(3, 4);
    down.list.CommandMoveDown_Click();
    EXPECT_EQ(down.Order(), "1 2 5 3 4 6");
    EXPECT_EQ(down.events,
              (std::vector<std::string>{"before", "before 4>6", "after 4>6", "before 3>5", "after 3>5", "after"}));
}

TEST(ListViewEx, BrokenSelectionAndReadOnlyRefuseEveryMove) {
    TestList broken(5, true);
    broken.list.Rows[1].selected = true;
    broken.list.Rows[3].selected = true;
    // Rows 2 and 4 are selected with a gap, so the button shows an exclamation box titled with the
    // caption given to the list, and dragging is refused as well.
    broken.list.CommandMoveUp_Click();
    ASSERT_EQ(broken.ui.MsgBoxes().size(), 1u);
    EXPECT_EQ(broken.ui.MsgBoxes()[0].prompt, "The items of the selection are not contiguous.");
    EXPECT_EQ(broken.ui.MsgBoxes()[0].title, "Vantix 3.0");
    EXPECT_EQ(broken.ui.MsgBoxes()[0].buttons, platform::vbExclamation);
    EXPECT_FALSE(broken.list.BeginDrag());
    EXPECT_EQ(broken.Order(), "1 2 3 4 5");

    TestList none(5, true);
    // With nothing selected, the button neither moves rows nor shows a message.
    none.list.CommandMoveDown_Click();
    EXPECT_TRUE(none.ui.MsgBoxes().empty());

    TestList readOnly(5);
    readOnly.list.ReadOnly = true;
    readOnly.list.Select(3);
    readOnly.list.CommandMoveUp_Click();
    // A read-only list still consumes the Ctrl key but moves nothing and raises no events.
    EXPECT_TRUE(readOnly.list.KeyDown(ListKey::Home, true, false, false));
    EXPECT_FALSE(readOnly.list.BeginDrag());
    EXPECT_EQ(readOnly.Order(), "1 2 3 4 5");
    EXPECT_TRUE(readOnly.events.empty());
}

TEST(ListViewEx, DroppingRowsThreeToFive) {
    struct Case {
        long drop;
        const char* order;  // nullptr: no line, nothing moves
        std::vector<long> targets;
    };
    // Dropping before one of rows 3–5, or directly after them at 6, would leave the block where it
    // is. In that case `bDropMoves` and `Drop` both return false and `TargetPositions` stays
    // empty. Drop 8 puts the block before old row 8, so it ends at 5–7.
    const Case cases[] = {
        {3, nullptr, {}},
        {4, nullptr, {}},
        {5, nullptr, {}},
        {6, nullptr, {}},
        {8, "1 2 6 7 3 4 5 8 9", {5, 6, 7}},
        {1, "3 4 5 1 2 6 7 8 9", {1, 2, 3}},
        {10, "1 2 6 7 8 9 3 4 5", {7, 8, 9}},
    };
    for (const Case& c : cases) {
        TestList t(9, true);
        t.SelectRange(3, 5);
        ASSERT_TRUE(t.list.BeginDrag());
        EXPECT_EQ(t.list.bDropMoves(c.drop), c.order != nullptr) << c.drop;
        EXPECT_EQ(t.list.Drop(c.drop), c.order != nullptr) << c.drop;
        EXPECT_EQ(t.Order(), c.order ? c.order : "1 2 3 4 5 6 7 8 9") << c.drop;
        EXPECT_EQ(t.list.TargetPositions(), c.targets) << c.drop;
        if (!c.order) continue;
        // The list's own selection handling leaves only the row it last focused.
        t.list.Select(1);
        t.list.RestoreSelectionAfterDrag();
        EXPECT_EQ(t.list.SelectedPositions(), c.targets);
        // The anchor is 0-based: one less than the first target position.
        EXPECT_EQ(t.list.SelectionAnchor, c.targets.front() - 1);
    }
}

TEST(ListViewEx, DropPositionFollowsTheMouse) {
    TestList small(5);
    TestList big(40);
    struct Case {
        TestList* list;
        ListGeometry geometry;
        long expected;
    };
    // In these cases, with the flag true the result is the third field. With it false, a nonzero
    // second field is the result; otherwise the result is the third plus the fourth field, capped
    // at one past the last row. For the small list 1 + 10 caps to 6; for the big list 12 + 10
    // gives 22.
    const Case cases[] = {
        {&small, {true, 0, 1, 10}, 1}, {&small, {false, 3, 1, 10}, 3}, {&small, {false, 0, 1, 10}, 6},
        {&big, {true, 0, 12, 10}, 12}, {&big, {false, 0, 12, 10}, 22}, {&big, {false, 15, 12, 10}, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(c.list->list.lDropPosition(c.geometry), c.expected);
    // The result adds the first two arguments to the third times the difference of the last two. A
    // difference below zero counts as zero, as the second call shows, and a fixed 3 is added.
    EXPECT_EQ(lDropLineTop(100, 20, 16, 5, 2), 100 + 20 + 48 + 3);
    EXPECT_EQ(lDropLineTop(100, 20, 16, 2, 5), 100 + 20 + 3);
}

TEST(ListViewEx, SingleSelectDropSelectsTheMovedRow) {
    TestList t(5);
    t.list.Select(4);
    ASSERT_TRUE(t.list.BeginDrag());
    // With a single selection, row 4 dropped at 2 lands before row 2.
    EXPECT_TRUE(t.list.Drop(2));
    EXPECT_EQ(t.Order(), "1 4 2 3 5");
    t.list.Select(5);
    t.list.RestoreSelectionAfterDrag();
    EXPECT_EQ(t.list.SelectedPositions(), std::vector<long>{2});
    EXPECT_EQ(t.list.SelectionAnchor, 1);
    // The tooltip text includes the keyboard shortcut.
    EXPECT_EQ(t.list.ToolTipMoveUp, "Move Up (Ctrl+Up Arrow)");
}

}  // namespace
}  // namespace vantix::settings
