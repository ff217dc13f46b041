#pragma once
// What a front end sees of a dialog model: its caption, size, fields and buttons, each field and
// button reading and writing the model through the model's own event methods, so that the model
// keeps every rule (enabling, validation, what a click does). The desktop editor draws a surface;
// the command line answers it from a script; tests drive it.
//
// Every field and button has a name for scripts: the English caption of its control without "&",
// "..." and a final ":" (the frame's caption for a list without one, or the model's member name
// for a control without caption). Names are compared without regard to case.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantix::platform {

// Label: text the user cannot change (its caption, or the model's text when it gives one).
// ListView: a list of rows of cells under column headers, optionally with a picture and a check box
// per row, single or multiple selection, sorting by a header click and moving rows by hand.
enum class FieldKind { CheckBox, OptionButton, ComboBox, ListBox, TextBox, Label, ListView };

// "check box", "option button", ... as scripts and listings name a kind.
const char* sFieldKindName(FieldKind kind);

// One row of a list view. The picture is the bytes of an image file (BMP or PNG); in a bitmap the
// colour of the top-left pixel is the background, as on toolbars.
struct FormRow {
    std::vector<std::string> cells;
    std::string picture;
    bool checked = false;

    bool operator==(const FormRow&) const = default;
};

// The moves of a reorderable list's selection, as its buttons and Ctrl keys ask for them.
enum class ListMove { Up, Down, PageUp, PageDown, Top, Bottom };

// "up", "down", "page up", "page down", "top", "bottom"; and back (nothing for another name).
const char* sListMoveName(ListMove move);
std::optional<ListMove> ListMoveOfName(const std::string& name);

// The column a list is sorted on, as its header shows it; column -1: none.
struct FormSort {
    int column = -1;
    bool descending = false;
};

struct FormField {
    FormField() = default;
    FormField(std::string name, std::string caption, FieldKind kind, std::string frame = {})
        : name(std::move(name)), caption(std::move(caption)), kind(kind), frame(std::move(frame)) {}

    std::string name;
    std::string caption;  // as shown, in the current language, with its "&"
    FieldKind kind = FieldKind::TextBox;
    std::string frame;  // caption of the frame the control sits in; "" on the form itself
    std::string page;   // caption of the page (tab) the control sits on; "" outside the pages
    // Text boxes: several lines (CR LF ends them), drawn in a fixed-pitch font without wrapping when
    // fixedPitch is set; a password, never shown nor echoed.
    bool multiLine = false;
    bool fixedPitch = false;
    bool password = false;
    // A combo box the user chooses from without typing; a text box the user cannot change.
    bool locked = false;
    // Check boxes and option buttons: Value and Click; lists and text boxes: Text and Change;
    // labels: the text shown, when the model changes it (else the caption).
    std::function<bool()> value;
    std::function<void(bool)> setValue;
    std::function<std::string()> text;
    std::function<void(const std::string&)> setText;
    // The entries of a combo box or list box.
    std::function<std::vector<std::string>()> entries;
    std::function<bool()> enabled;
    // Null: always shown.
    std::function<bool()> visible;
    std::string picture;  // image bytes shown on a check box or option button, as FormRow's

    // List views. Rows and selections count from 0.
    std::vector<std::string> columns;  // header captions
    // The column whose text names a row for scripts (a procedure list's name, not its scope).
    int keyColumn = 0;
    std::function<std::vector<FormRow>()> rows;
    bool multiSelect = false;
    bool checkBoxes = false;
    std::function<std::vector<int>()> selection;  // ascending; at most one row unless multiSelect
    std::function<void(const std::vector<int>&)> setSelection;
    std::function<void(int row, bool checked)> setChecked;
    // A click on a column header; null: the headers are not clickable.
    std::function<void(int column)> sortBy;
    std::function<FormSort()> sorted;
    // Moves of the selected rows; null: the rows keep their order. moveTo drops the selected rows
    // before the row at a position (the row count: after the last row), as drag and drop does.
    std::function<void(ListMove move)> move;
    std::function<void(int position)> moveTo;
    // A double click or Enter on a row.
    std::function<void(int row)> activate;

    bool bVisible() const { return !visible || visible(); }
    bool bEnabled() const { return !enabled || enabled(); }
    bool bReorderable() const { return static_cast<bool>(move) || static_cast<bool>(moveTo); }
    // The first row whose key cell is that text (without regard to case), else -1.
    int RowOfKey(const std::string& text) const;
};

struct FormButton {
    FormButton() = default;
    FormButton(std::string name, std::string caption, bool isDefault, bool isCancel)
        : name(std::move(name)), caption(std::move(caption)), isDefault(isDefault), isCancel(isCancel) {}

    std::string name;
    std::string caption;
    bool isDefault = false;
    bool isCancel = false;
    // Where the button sits: beside a field (its name: a list's Fill or Move Up), else at the foot of
    // a page (its caption), else with the form's buttons.
    std::string beside;
    std::string page;
    std::function<void()> click;
    std::function<bool()> enabled;
    std::function<bool()> visible;

    bool bVisible() const { return !visible || visible(); }
    bool bEnabled() const { return !enabled || enabled(); }
};

// Lets a model tell the front end that what it shows changed outside the surface's own events (a
// list filled later, a timer). Front ends read the whole surface back after each of their own
// events anyway.
class FormSignal {
public:
    // One listener; a new one replaces it, an empty one disconnects.
    void Connect(std::function<void()> listener) { this->listener = std::move(listener); }
    void Emit() const {
        if (listener) listener();
    }

private:
    std::function<void()> listener;
};

struct FormSurface {
    std::string form;  // the model's class name, "FormFind"
    std::string caption;
    // The size it opens with, in twips: the designed size, or the size the user last gave a dialog
    // that keeps it.
    long width = 0;
    long height = 0;
    // The smallest size the user can give it, in twips; 0: the size it opens with. A dialog that
    // opens at a kept size names its designed size here.
    long minimumWidth = 0;
    long minimumHeight = 0;
    std::vector<FormField> fields;
    std::vector<FormButton> buttons;
    // The captions of a tab strip's pages, in order; fields and buttons name theirs. The current
    // page counts from 0.
    std::vector<std::string> pages;
    std::function<int()> page;
    std::function<void(int)> setPage;
    // False once a click closed or hid the form.
    std::function<bool()> open;
    // The user resized the window (twips); the model keeps the size it accepts.
    std::function<void(long width, long height)> resize;
    std::shared_ptr<FormSignal> changed;

    FormField* Field(const std::string& name);
    FormButton* Button(const std::string& name);
    // The page of a script name or caption, else -1.
    int Page(const std::string& name) const;
    // The cancel button's click, else the form is left as it is.
    void Cancel();
};

// Puts a reorderable list's rows into an order (each entry the row's present position, every row
// once) by selecting one row at a time and dropping it in its place, as a user would. False when the
// order is not a permutation of the rows or the model refused a move (the rows are then left as the
// moves made them).
bool bReorderRows(FormField& list, const std::vector<int>& order);

// The script name of a caption: without "&", "..." and a final ":", trimmed.
std::string sControlName(const std::string& caption);

enum class Modality { Modal, Modeless };

// Shows forms. Modal: returns when the form is closed. Modeless: may return while the form stays
// shown; the model outlives the surface's use and calls Hide when it hides itself.
class FormHost {
public:
    virtual ~FormHost() = default;
    virtual void Show(FormSurface& surface, Modality modality) = 0;
    virtual void Hide(const std::string& form) = 0;
};

// The host without a screen: every form is closed with its cancel button as it is shown, and
// recorded.
class HeadlessFormHost : public FormHost {
public:
    void Show(FormSurface& surface, Modality modality) override;
    void Hide(const std::string& form) override;
    const std::vector<std::string>& Shown() const { return shown; }

private:
    std::vector<std::string> shown;
};

}  // namespace vantix::platform
