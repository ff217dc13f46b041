#include "platform/form_surface.h"

#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::platform {

const char* sFieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::CheckBox: return "check box";
    case FieldKind::OptionButton: return "option button";
    case FieldKind::ComboBox: return "combo box";
    case FieldKind::ListBox: return "list box";
    case FieldKind::TextBox: break;
    }
    return "text box";
}

std::string sControlName(const std::string& caption) {
    std::string name;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') continue;
        if (caption.compare(i, 3, "...") == 0) {
            i += 2;
            continue;
        }
        name += caption[i];
    }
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

void FormSurface::Cancel() {
    for (FormButton& button : buttons)
        if (button.isCancel && button.click) {
            button.click();
            return;
        }
}

void HeadlessFormHost::Show(FormSurface& surface, Modality) {
    shown.push_back(surface.form);
    surface.Cancel();
}

void HeadlessFormHost::Hide(const std::string&) {}

}  // namespace vantix::platform
