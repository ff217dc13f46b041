/*
 * Reorders the rows of a ListViewEx. Every single move goes through MoveItem, which raises
 * BeforeMovingItem and AfterMovingItem around it. MoveUp, MoveDown, KeyDown and Drop call MoveItem
 * between BeforeMovingItems and AfterMovingItems, once bSelectionIsValid passes. A drag is
 * BeginDrag, then Drop, which records the new positions, then RestoreSelectionAfterDrag, which
 * reselects the rows at those positions.
 */
#include "settings/reorderable_list/list_view_ex.h"

#include <algorithm>

#include "localization/message_ids.h"
#include "localization/resources.h"

namespace vantix::settings {

namespace text = localization::message;

namespace {

// Restores the mouse pointer a move changed, on every way out.
class HourglassPointer {
public:
    explicit HourglassPointer(platform::UserInterface* ui) : m_ui(ui) {
        if (m_ui) m_ui->SetMousePointer(platform::MousePointer::Hourglass);
    }
    ~HourglassPointer() {
        if (m_ui) m_ui->SetMousePointer(platform::MousePointer::Default);
    }
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;

private:
    platform::UserInterface* m_ui;
};

void Raise(const std::function<void()>& event) {
    if (event) event();
}

void Raise(const std::function<void(long, long)>& event, long p, long q) {
    if (event) event(p, q);
}

}  // namespace

// Only a pointer to texts is kept, so texts must outlive the list.
ListViewEx::ListViewEx(platform::UserInterface* ui, const localization::Texts& texts, std::string sAddInTitle)
    : ToolTipMoveUp(texts.sLoadString(text::MoveUpToolTip)),
      ToolTipMoveDown(texts.sLoadString(text::MoveDownToolTip)),
      m_ui(ui),
      m_texts(&texts),
      m_sAddInTitle(std::move(sAddInTitle)) {}

void ListViewEx::Select(long lPosition) {
    // A position outside 1..Count, such as 0, clears every row.
    for (long i = 1; i <= Count(); ++i) Rows[static_cast<std::size_t>(i - 1)].selected = i == lPosition;
}

std::vector<long> ListViewEx::SelectedPositions() const {
    std::vector<long> positions;
    for (long i = 1; i <= Count(); ++i)
        if (Rows[static_cast<std::size_t>(i - 1)].selected) positions.push_back(i);
    return positions;
}

void ListViewEx::MoveItem(long p, long q) {
    // q may be Count()+1, which appends the row; any other out-of-range input does nothing and
    // raises no events.
    if (p < 1 || p > Count() || q < 1 || q > Count() + 1) return;
    HourglassPointer pointer(m_ui);
    Raise(BeforeMovingItem, p, q);
    ListRow row = Rows[static_cast<std::size_t>(p - 1)];
    Rows.insert(Rows.begin() + (q - 1), row);
    // With p=2 and q=5, the copy goes before old row 5, the original stays at 2 and is erased
    // there, and the row ends at 4. With p=5 and q=2, the insert pushes the original to 6.
    const long lOld = q <= p ? p + 1 : p;
    Rows.erase(Rows.begin() + (lOld - 1));
    const long lNew = q <= p ? q : q - 1;
    if (MultiSelect) {
        Rows[static_cast<std::size_t>(lNew - 1)].selected = true;
    } else {
        Select(lNew);
    }
    Raise(AfterMovingItem, p, q);
}

bool ListViewEx::bSelectionIsValid() {
    const std::vector<long> selected = SelectedPositions();
    if (selected.empty()) return false;
    if (!MultiSelect) return selected.size() == 1;
    // Sorted positions form one run when their span equals their count: 3,4,5 gives 3 against 3,
    // while 3,5 gives 3 against 2 and shows the message.
    if (selected.back() - selected.front() + 1 == static_cast<long>(selected.size())) return true;
    if (m_ui) m_ui->MsgBox(m_texts->sLoadString(text::SelectionNotContiguous), platform::vbExclamation, m_sAddInTitle);
    return false;
}

void ListViewEx::MoveUp(long n) {
    if (ReadOnly || n < 1 || !bSelectionIsValid()) return;
    const std::vector<long> selected = SelectedPositions();
    if (selected.front() == 1) return;
    // n is clamped so the first selected row stops at 1. Moving the rows in ascending order keeps
    // the run together.
    n = std::min(n, selected.front() - 1);
    Raise(BeforeMovingItems);
    for (long i : selected) MoveItem(i, i - n);
    Raise(AfterMovingItems);
}

void ListViewEx::MoveDown(long n) {
    if (ReadOnly || n < 1 || !bSelectionIsValid()) return;
    const std::vector<long> selected = SelectedPositions();
    if (selected.back() == Count()) return;
    n = std::min(n, Count() - selected.back());
    Raise(BeforeMovingItems);
    // The rows go last first and are inserted at i+n+1, since q counts the row still in place.
    // Selected 2,3 with n=1 moves 3 to q=5 and then 2 to q=4, so they end at 4 and 3.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) MoveItem(*it, *it + n + 1);
    Raise(AfterMovingItems);
}

bool ListViewEx::KeyDown(ListKey key, bool bCtrl, bool bShift, bool bAlt) {
    // With Ctrl alone every key is consumed, Other too; with no selection bSelectionIsValid stops
    // each move.
    if (!bCtrl || bShift || bAlt) return false;
    const std::vector<long> selected = SelectedPositions();
    const long lFirst = selected.empty() ? 0 : selected.front();
    const long lLast = selected.empty() ? 0 : selected.back();
    switch (key) {
    case ListKey::Up: MoveUp(1); break;
    case ListKey::Down: MoveDown(1); break;
    case ListKey::Home: MoveUp(lFirst - 1); break;
    case ListKey::End: MoveDown(Count() - lLast); break;
    case ListKey::PageUp: MoveUp(lFirst - 1 <= kPageRows ? lFirst - 1 : kPageRows); break;
    case ListKey::PageDown: MoveDown(Count() - lLast < kPageRows ? Count() - lLast : kPageRows); break;
    case ListKey::Other: break;
    }
    return true;
}

bool ListViewEx::BeginDrag() {
    if (ReadOnly || !bSelectionIsValid()) return false;
    m_colDragged = SelectedPositions();
    m_colTargets.clear();
    return true;
}

long ListViewEx::lDropPosition(const ListGeometry& geometry) const {
    // Over the header the drop goes before the first visible row. Below the rows it goes to the
    // end if all rows fit, otherwise just past the last visible row.
    if (geometry.inHeader) return geometry.firstVisible;
    if (geometry.hitRow > 0) return geometry.hitRow;
    if (Count() <= geometry.rowsPerPage) return Count() + 1;
    return geometry.firstVisible + geometry.rowsPerPage;
}

bool ListViewEx::bDropMoves(long lDropPosition) const {
    if (m_colDragged.empty() || lDropPosition < 1 || lDropPosition > Count() + 1) return false;
    // Dropping inside the dragged run or just after it changes nothing: with rows 3..5 dragged,
    // drops at 3 to 6 give no move.
    return lDropPosition < m_colDragged.front() || lDropPosition > m_colDragged.back() + 1;
}

bool ListViewEx::Drop(long t) {
    if (ReadOnly || !bDropMoves(t)) return false;
    const long k = static_cast<long>(m_colDragged.size());
    const long f = m_colDragged.front();
    Raise(BeforeMovingItems);
    m_colTargets.clear();
    for (long i = 1; i <= k; ++i) {
        // Moving down, the row now at f is taken each time, so 2,3 dragged to t=6 end at 4,5.
        // Moving up, each row lands below the previous one, so 4,5 dragged to t=2 end at 2,3.
        if (f < t) {
            m_colTargets.push_back(t + i - k - 1);
            MoveItem(f, t);
        } else {
            m_colTargets.push_back(t + i - 1);
            MoveItem(f + i - 1, t + i - 1);
        }
    }
    Raise(AfterMovingItems);
    return true;
}

void ListViewEx::RestoreSelectionAfterDrag() {
    if (m_colTargets.empty()) return;
    if (MultiSelect) {
        // The selection is rebuilt only when its count differs from the number of moved rows.
        if (SelectedPositions().size() != m_colTargets.size()) {
            Select(0);
            for (long t : m_colTargets)
                if (t >= 1 && t <= Count()) Rows[static_cast<std::size_t>(t - 1)].selected = true;
        }
    } else {
        Select(m_colTargets.front());
    }
    SelectionAnchor = m_colTargets.front() - 1;
}

long lDropLineTop(long lListTop, long lHeaderHeight, long lRowHeight, long lDropPosition, long lFirstVisible) {
    const long lRows = lDropPosition - lFirstVisible;
    // At or above the first visible row the line sits just under the header. With top 10, header
    // 20, rows 15, drop 5 and first 2, the top is 10+20+45+3=78.
    return lListTop + lHeaderHeight + (lRows > 0 ? lRows * lRowHeight : 0) + 3;
}

}  // namespace vantix::settings
