#pragma once
// FormCodeTemplate: the editor of one code template, with the variable lists that help typing its
// text. Created for one use; with read-only every control but Cancel is disabled.

#include <string>
#include <vector>

#include "generate/generate_context.h"
#include "platform/form_surface.h"
#include "settings/code_template.h"

namespace vantix::generate {

class FormCodeTemplate {
public:
    // colShortcuts: the shortcut texts a template may take, after the entry "None".
    FormCodeTemplate(code::CodeContext ctx, std::vector<std::string> colShortcuts);

    // Not cancelled: the template's description, shortcut text and text are replaced.
    void ShowWindow(platform::FormHost* host, bool bReadOnly, bool& r_bCancel, settings::CodeTemplate& objCodeTemplate);

    // The chosen entry of a list (a predefined label, or a typed user-defined name) inserted at the
    // text cursor, which moves past it.
    void CommandAddPredefined_Click();
    void CommandAddUserDefined_Click();
    // False (message 900 or 921 shown) when a field is missing or the text cannot be stored.
    bool CommandOK_Click();
    void CommandCancel_Click();
    platform::FormSurface Surface();

    std::string Caption;
    std::string TextDescription;
    std::vector<std::string> ShortcutEntries;
    std::string ComboShortcut;
    std::vector<std::string> PredefinedVariables;
    std::string ListPredefinedVariables;
    std::vector<std::string> UserDefinedVariables;
    std::string ComboUserDefinedVariables;
    std::string TextText;
    // Position (0-based) of the text box's cursor.
    std::size_t TextCursor = 0;
    bool ReadOnly = false;
    bool Visible = false;
    bool Cancelled = true;
    std::string FocusedControl;

private:
    void InsertAtCursor(const std::string& text);

    code::CodeContext ctx;
    settings::CodeTemplate result;
};

// True when a line of the text, trimmed, starts with "[" and ends with "]": the settings file
// would read it as a section header.
bool bHasBracketedLine(const std::string& sText);

}  // namespace vantix::generate
