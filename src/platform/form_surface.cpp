/*
 * Implements the script-facing helpers of form surfaces: field kinds and list moves become the
 * names scripts use, captions become script names, and fields, buttons, pages and list rows are
 * found by name without regard to case. bReorderRows reorders a list only through the model's own
 * selection and drop callbacks, one row at a time, then checks the rows it reads back against the
 * order it asked for. The headless host records each form it is shown and cancels it at once, so
 * even a modal show returns straight away.
 */
#include "platform/form_surface.h"

#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::platform {

// Text box is the fallback: its own case breaks out, and a value outside the enumeration also
// reaches the final return.
const char* sFieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::CheckBox: return "check box";
    case FieldKind::OptionButton: return "option button";
    case FieldKind::ComboBox: return "combo box";
    case FieldKind::ListBox: return "list box";
    case FieldKind::Label: return "label";
    case FieldKind::ListView: return "list view";
    case FieldKind::TextBox: break;
    }
    return "text box";
}

namespace {

struct MoveName {
    ListMove move;
    const char* name;
};

// One table serves both directions, so a move listed here is named by sListMoveName and found by
// ListMoveOfName alike.
constexpr MoveName kMoveNames[] = {
    {ListMove::Up, "up"},          {ListMove::Down, "down"},
    {ListMove::PageUp, "page up"}, {ListMove::PageDown, "page down"},
    {ListMove::Top, "top"},        {ListMove::Bottom, "bottom"},
};

}  // namespace

// An unlisted value gives the empty string, never null.
const char* sListMoveName(ListMove move) {
    for (const MoveName& entry : kMoveNames)
        if (entry.move == move) return entry.name;
    return "";
}

// The whole name must match, ignoring case: "Page Up" finds PageUp, while "page" finds nothing.
std::optional<ListMove> ListMoveOfName(const std::string& name) {
    for (const MoveName& entry : kMoveNames)
        if (bEqualsIgnoreCase1252(name, entry.name)) return entry.move;
    return std::nullopt;
}

// The rows are read once through the model's callback and scanned in order, so with duplicate keys
// the lowest row wins; a row with too few cells for the key column is skipped. No rows callback or
// a negative key column gives -1.
int FormField::RowOfKey(const std::string& text) const {
    if (!rows || keyColumn < 0) return -1;
    const std::vector<FormRow> all = rows();
    const auto key = static_cast<std::size_t>(keyColumn);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (key < all[i].cells.size() && bEqualsIgnoreCase1252(all[i].cells[key], text)) return static_cast<int>(i);
    return -1;
}

// Trace: "Save &As...:" drops "&" and "..." to "Save As:", is trimmed, loses its final colon and
// is trimmed again to "Save As".
std::string sControlName(const std::string& caption) {
    std::string name;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') continue;
        // Near the end compare sees fewer than three characters, which cannot equal "..."; i += 2
        // plus the loop's ++i steps past all three dots.
        if (caption.compare(i, 3, "...") == 0) {
            i += 2;
            continue;
        }
        name += caption[i];
    }
    // Trimming before the colon test lets "Name: " lose its colon; trimming after lets "Name :"
    // lose the space left before it.
    name = std::string(Trim(name));
    if (!name.empty() && name.back() == ':') name.pop_back();
    return std::string(Trim(name));
}

FormField* FormSurface::Field(const std::string& name) {
    for (FormField& field : fields)
        if (bEqualsIgnoreCase1252(field.name, name)) return &field;
    return nullptr;
}

FormButton* FormSurface::Button(const std::string& name) {
    for (FormButton& button : buttons)
        if (bEqualsIgnoreCase1252(button.name, name)) return &button;
    return nullptr;
}

// A page matches by its script name or its raw caption, so "General" and "&General" both find a
// "&General" tab.
int FormSurface::Page(const std::string& name) const {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (bEqualsIgnoreCase1252(sControlName(pages[i]), name) || bEqualsIgnoreCase1252(pages[i], name))
            return static_cast<int>(i);
    return -1;
}

// Only the first cancel button that has a click handler is clicked.
void FormSurface::Cancel() {
    for (FormButton& button : buttons)
        if (button.isCancel && button.click) {
            button.click();
            return;
        }
}

bool bReorderRows(FormField& list, const std::vector<int>& order) {
    if (!list.rows || !list.setSelection || !list.moveTo) return false;
    const std::vector<FormRow> before = list.rows();
    const int count = static_cast<int>(before.size());
    // The count and every index are checked before any move, so a rejected order leaves the rows
    // untouched.
    if (static_cast<int>(order.size()) != count) return false;
    std::vector<bool> seen(before.size(), false);
    for (int row : order) {
        if (row < 0 || row >= count || seen[row]) return false;
        seen[row] = true;
    }
    // Where each original row stands now, kept as the moves are made rather than asked of the model,
    // so that rows with equal cells stay apart.
    std::vector<int> present(before.size());
    for (int i = 0; i < count; ++i) present[i] = i;
    // For each position, the wanted row now stands at or after it, since earlier positions are
    // settled; it is selected and dropped there. Trace: order {2,0,1} from {0,1,2}: row 2 moves
    // from 2 to 0, giving {2,0,1}; positions 1 and 2 are then already right, so one move suffices.
    for (int target = 0; target < count; ++target) {
        int from = target;
        while (present[from] != order[target]) ++from;
        if (from == target) continue;
        list.setSelection({from});
        list.moveTo(target);
        const int moved = present[from];
        present.erase(present.begin() + from);
        present.insert(present.begin() + target, moved);
    }
    // Only cells are compared, not pictures or check marks; a model that ignored or altered a move
    // shows up here as false.
    std::vector<FormRow> expected;
    for (int row : order) expected.push_back(before[row]);
    const std::vector<FormRow> after = list.rows();
    if (after.size() != expected.size()) return false;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i].cells != expected[i].cells) return false;
    return true;
}

// Modality is ignored; a form without a cancel button is still recorded but left open.
void HeadlessFormHost::Show(FormSurface& surface, Modality) {
    shown.push_back(surface.form);
    surface.Cancel();
}

// Nothing is drawn, so there is nothing to take down.
void HeadlessFormHost::Hide(const std::string&) {}

}  // namespace vantix::platform
