#pragma once
// ListViewEx: manual reordering of the rows of a report-view list, by move-up and move-down
// buttons, Ctrl with the arrow and paging keys, and drag and drop of the selected rows inside the
// list. The owner keeps its data in the rows' texts; a move carries a row's texts and icon and
// nothing else. Positions are 1-based; an insertion position q is counted while the moved row
// still stands at its old place, so a row moved down to final position r is inserted at r + 1.

#include <functional>
#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/user_interface.h"

namespace vantix::settings {

struct ListRow {
    std::vector<std::string> texts;  // the first column's text, then the other columns'
    std::string icon;
    bool selected = false;
};

// How the list lies on screen, as the drop position needs it; the view measures it.
struct ListGeometry {
    bool inHeader = false;  // the mouse is over the column header
    long hitRow = 0;        // the row under the mouse 2 pixels from the left edge, 0 for none
    long firstVisible = 1;  // position of the first visible row
    long rowsPerPage = 1;   // rows that fit in the visible area
};

// The key pressed in the list, of the ones that move.
enum class ListKey { Up, Down, Home, End, PageUp, PageDown, Other };

class ListViewEx {
public:
    static constexpr long kPageRows = 20;

    // ui shows the non-contiguous selection message with the add-in's title.
    ListViewEx(platform::UserInterface* ui, const localization::Texts& texts, std::string sAddInTitle);

    std::vector<ListRow> Rows;
    bool MultiSelect = false;
    bool ReadOnly = false;
    // The two buttons' tooltips, localized.
    std::string ToolTipMoveUp;
    std::string ToolTipMoveDown;
    // 0-based position of the selection anchor, -1 when not set.
    long SelectionAnchor = -1;

    // The owner's events around moves.
    std::function<void()> BeforeMovingItems;
    std::function<void(long lOldPosition, long lNewPosition)> BeforeMovingItem;
    std::function<void(long lOldPosition, long lNewPosition)> AfterMovingItem;
    std::function<void()> AfterMovingItems;

    long Count() const { return static_cast<long>(Rows.size()); }
    // Selects only that row (0 clears the selection).
    void Select(long lPosition);
    // The selected positions in ascending order.
    std::vector<long> SelectedPositions() const;

    // Moves the row at p to insertion position q, between BeforeMovingItem and AfterMovingItem.
    void MoveItem(long p, long q);
    void MoveUp(long n);
    void MoveDown(long n);
    void CommandMoveUp_Click() { MoveUp(1); }
    void CommandMoveDown_Click() { MoveDown(1); }
    // A key pressed in the list; true when the list consumes it (every key with Ctrl alone).
    bool KeyDown(ListKey key, bool bCtrl, bool bShift, bool bAlt);

    // Drag and drop. BeginDrag records the selected rows and is false when no drag may start.
    bool BeginDrag();
    // Where rows dropped at this mouse place would land.
    long lDropPosition(const ListGeometry& geometry) const;
    // While dragging over a drop position: true when a drop there moves rows (the line shows).
    bool bDropMoves(long lDropPosition) const;
    // The drop: moves the dragged rows before the drop position; false when nothing moved.
    bool Drop(long lDropPosition);
    // Once the drag has ended (the view's short timer after it): selects the moved rows again and
    // puts the anchor on the first of them.
    void RestoreSelectionAfterDrag();
    const std::vector<long>& DraggedPositions() const { return m_colDragged; }
    const std::vector<long>& TargetPositions() const { return m_colTargets; }

private:
    // The selection check made before every move; shows the message for a broken run.
    bool bSelectionIsValid();

    platform::UserInterface* m_ui;
    const localization::Texts* m_texts;
    std::string m_sAddInTitle;
    std::vector<long> m_colDragged;
    std::vector<long> m_colTargets;
};

// Top of the drop-position line for a drop position, as the list lays out its rows.
long lDropLineTop(long lListTop, long lHeaderHeight, long lRowHeight, long lDropPosition, long lFirstVisible);

}  // namespace vantix::settings
