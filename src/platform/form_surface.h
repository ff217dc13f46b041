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
#include <string>
#include <utility>
#include <vector>

namespace vantix::platform {

enum class FieldKind { CheckBox, OptionButton, ComboBox, ListBox, TextBox };

// "check box", "option button", ... as scripts and listings name a kind.
const char* sFieldKindName(FieldKind kind);

struct FormField {
    FormField() = default;
    FormField(std::string name, std::string caption, FieldKind kind, std::string frame = {})
        : name(std::move(name)), caption(std::move(caption)), kind(kind), frame(std::move(frame)) {}

    std::string name;
    std::string caption;  // as shown, in the current language, with its "&"
    FieldKind kind = FieldKind::TextBox;
    std::string frame;  // caption of the frame the control sits in; "" on the form itself
    bool multiLine = false;
    // Check boxes and option buttons: Value and Click; lists and text boxes: Text and Change.
    std::function<bool()> value;
    std::function<void(bool)> setValue;
    std::function<std::string()> text;
    std::function<void(const std::string&)> setText;
    // The entries of a combo box or list box.
    std::function<std::vector<std::string>()> entries;
    std::function<bool()> enabled;
};

struct FormButton {
    FormButton() = default;
    FormButton(std::string name, std::string caption, bool isDefault, bool isCancel)
        : name(std::move(name)), caption(std::move(caption)), isDefault(isDefault), isCancel(isCancel) {}

    std::string name;
    std::string caption;
    bool isDefault = false;
    bool isCancel = false;
    std::function<void()> click;
    std::function<bool()> enabled;
};

struct FormSurface {
    std::string form;  // the model's class name, "FormFind"
    std::string caption;
    long width = 0;  // designed size in twips
    long height = 0;
    std::vector<FormField> fields;
    std::vector<FormButton> buttons;
    // False once a click closed or hid the form.
    std::function<bool()> open;
    // The user resized the window (twips); the model keeps the size it accepts.
    std::function<void(long width, long height)> resize;

    FormField* Field(const std::string& name);
    FormButton* Button(const std::string& name);
    // The cancel button's click, else the form is left as it is.
    void Cancel();
};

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
