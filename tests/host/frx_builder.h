#pragma once
// Builds small, valid UserForm binaries (.frx: header plus compound file with the Forms control
// records) for tests and for the example project's form.

#include <optional>
#include <string>
#include <vector>

namespace vantix::host::files::testing {

struct FrxControlPlan {
    std::string name;
    std::string
        className;  // Label, CommandButton, TextBox, ListBox, ComboBox, CheckBox, OptionButton, ToggleButton, Frame
    std::optional<std::string> caption;                  // Windows-1252
    long left = 0, top = 0, width = 2000, height = 400;  // HIMETRIC
    std::vector<FrxControlPlan> children;                // Frame only
    bool unicodeCaption = false;                         // store the caption as UTF-16 instead of single bytes
};

// The .frx bytes for a form holding `controls`.
std::string BuildFrx(const std::vector<FrxControlPlan>& controls, long width = 10000, long height = 7000);

// The controls of the example project's FormInvoice.
std::vector<FrxControlPlan> ExampleFormControls();

}  // namespace vantix::host::files::testing
