/*
 * Edits one code template on a form whose fields are bound straight to this object's public
 * members. ShowWindow loads the template into those members and shows the surface built by
 * Surface(). The add buttons change TextText and TextCursor, and OK checks the members and copies
 * them into `result`. Only after an OK that passed its checks does ShowWindow write `result` back
 * to the caller's template.
 */
#include "generate/code_templates/form_code_template.h"

#include <algorithm>

#include "code/line_rules.h"
#include "generate/variables/template_variables.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::generate {
namespace {

using localization::sControlNameOf;

// Text ids: each one loads a caption and, through sControlNameOf, names the control it labels, so
// a refused OK can focus that control.
constexpr long kNone = 150;
constexpr long kDescription = 177;
constexpr long kShortcut = 178;
constexpr long kExplanation = 350;
constexpr long kPredefined = 351;
constexpr long kUserDefined = 352;
constexpr long kText = 353;
constexpr long kAddPredefined = 322;
constexpr long kAddUserDefined = 355;

}  // namespace

// The text is split on LF only, so a CR left at a line's end is stripped and the rest trimmed
// again; that way CRLF text is caught as well.
bool bHasBracketedLine(const std::string& sText) {
    for (const std::string& line : code::SplitText(sText, "\n")) {
        std::string_view trimmed = platform::Trim(line);
        if (!trimmed.empty() && trimmed.back() == '\r') trimmed = platform::Trim(trimmed.substr(0, trimmed.size() - 1));
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') return true;
    }
    return false;
}

// "None" is always the first shortcut entry: ShowWindow picks it for an empty shortcut, and
// CommandOK_Click turns it back into "".
FormCodeTemplate::FormCodeTemplate(code::CodeContext context, std::vector<std::string> colShortcuts)
    : ctx(std::move(context)) {
    Caption = ctx.Texts().sLoadString(651);
    ShortcutEntries.push_back(ctx.Texts().sLoadString(kNone));
    for (std::string& entry : colShortcuts) ShortcutEntries.push_back(std::move(entry));
    PredefinedVariables = colGetVariableList(ctx.Texts(), VariableList::CodeTemplate);
}

// The form works on copies in its members and never on objCodeTemplate itself, so a cancelled
// dialog leaves the caller's template untouched.
void FormCodeTemplate::ShowWindow(platform::FormHost* host, bool bReadOnly, bool& r_bCancel,
                                  settings::CodeTemplate& objCodeTemplate) {
    ReadOnly = bReadOnly;
    TextDescription = objCodeTemplate.Description;
    ComboShortcut = objCodeTemplate.ShortcutText.empty() ? ShortcutEntries.front() : objCodeTemplate.ShortcutText;
    TextText = objCodeTemplate.Text;
    // The text cursor starts at the end of the text, so the first added variable is appended.
    TextCursor = TextText.size();
    ListPredefinedVariables = PredefinedVariables.front();
    // The user-defined list is rebuilt from the variables already in the text and sorted without
    // regard to case; variables added later are merged into the same order.
    UserDefinedVariables = colGetUserDefinedVariables(TextText);
    std::sort(UserDefinedVariables.begin(), UserDefinedVariables.end(), platform::CaseInsensitiveLess{});
    ComboUserDefinedVariables.clear();
    Cancelled = true;
    Visible = true;
    // `result` starts as a full copy of the template, so any of its fields that OK does not set
    // come back unchanged.
    result = objCodeTemplate;
    // With no host, nothing is shown and Cancelled stays true, so the caller sees a cancel.
    if (host) {
        platform::FormSurface surface = Surface();
        host->Show(surface, platform::Modality::Modal);
    }
    Visible = false;
    r_bCancel = Cancelled;
    if (!Cancelled) objCodeTemplate = result;
}

void FormCodeTemplate::InsertAtCursor(const std::string& text) {
    // The cursor is clamped to the text length, because setText or the caller may have shortened
    // the text under it.
    const std::size_t at = std::min(TextCursor, TextText.size());
    TextText.insert(at, text);
    TextCursor = at + text.size();
    FocusedControl = sControlNameOf(kText);
}

void FormCodeTemplate::CommandAddPredefined_Click() {
    const std::string variable = sGetVariableOfLabel(ctx.Texts(), ListPredefinedVariables);
    if (!variable.empty()) InsertAtCursor(variable);
}

void FormCodeTemplate::CommandAddUserDefined_Click() {
    const std::string name(platform::Trim(ComboUserDefinedVariables));
    if (name.empty()) return;
    // Names are matched with case, so "Total" and "total" both end up in the list.
    const bool listed = std::any_of(UserDefinedVariables.begin(), UserDefinedVariables.end(),
                                    [&](const std::string& known) { return known == name; });
    if (!listed) {
        UserDefinedVariables.push_back(name);
        std::sort(UserDefinedVariables.begin(), UserDefinedVariables.end(), platform::CaseInsensitiveLess{});
    }
    InsertAtCursor("{" + name + "}");
}

bool FormCodeTemplate::CommandOK_Click() {
    // Shows the message with the failing field's plain caption, puts the focus on that field, and
    // returns false; Visible stays true, so the modal form stays open.
    auto refuse = [this](long messageId, long captionId) {
        code::ShowMessage(ctx, messageId, {ctx.Texts().sLoadPlainString(captionId)},
                          platform::vbOKOnly | platform::vbExclamation);
        FocusedControl = sControlNameOf(captionId);
        return false;
    };
    if (platform::Trim(TextDescription).empty()) return refuse(900, kDescription);
    if (platform::Trim(TextText).empty()) return refuse(900, kText);
    // The settings file would read such a line as the start of another section.
    if (bHasBracketedLine(TextText)) return refuse(921, kText);
    result.Description = TextDescription;
    // The "None" entry is stored as an empty shortcut text.
    result.ShortcutText = ComboShortcut == ShortcutEntries.front() ? "" : ComboShortcut;
    // Longer text is cut to the settings' maximum length, with no message.
    result.Text = TextText.substr(0, settings::kMaxCodeTemplateTextLength);
    Cancelled = false;
    Visible = false;
    return true;
}

void FormCodeTemplate::CommandCancel_Click() {
    Cancelled = true;
    Visible = false;
}

// Every field and button reads and writes this form through lambdas that capture `this`, so the
// surface must not outlive the form.
platform::FormSurface FormCodeTemplate::Surface() {
    const localization::Texts& texts = ctx.Texts();
    using platform::FieldKind;
    platform::FormSurface surface;
    surface.form = "FormCodeTemplate";
    surface.caption = Caption;
    surface.width = 8400;
    surface.height = 6600;
    // When ReadOnly is set, every field and button uses this to disable itself; Cancel has its own
    // always-true check.
    auto editable = [this] { return !ReadOnly; };
    platform::FormField description{sControlNameOf(kDescription), texts.sLoadString(kDescription), FieldKind::TextBox};
    description.text = [this] { return TextDescription; };
    description.setText = [this](const std::string& value) { TextDescription = value; };
    description.enabled = editable;
    surface.fields.push_back(std::move(description));
    platform::FormField shortcut{sControlNameOf(kShortcut), texts.sLoadString(kShortcut), FieldKind::ListBox};
    shortcut.text = [this] { return ComboShortcut; };
    shortcut.setText = [this](const std::string& value) { ComboShortcut = value; };
    shortcut.entries = [this] { return ShortcutEntries; };
    shortcut.enabled = editable;
    surface.fields.push_back(std::move(shortcut));
    platform::FormField explanation{"LabelExplanation", texts.sLoadString(kExplanation), FieldKind::Label};
    explanation.enabled = editable;
    surface.fields.push_back(std::move(explanation));
    platform::FormField predefined{sControlNameOf(kPredefined), texts.sLoadString(kPredefined), FieldKind::ListBox};
    predefined.text = [this] { return ListPredefinedVariables; };
    predefined.setText = [this](const std::string& value) { ListPredefinedVariables = value; };
    predefined.entries = [this] { return PredefinedVariables; };
    predefined.enabled = editable;
    surface.fields.push_back(std::move(predefined));
    platform::FormField userDefined{sControlNameOf(kUserDefined), texts.sLoadString(kUserDefined), FieldKind::ComboBox};
    userDefined.text = [this] { return ComboUserDefinedVariables; };
    userDefined.setText = [this](const std::string& value) { ComboUserDefinedVariables = value; };
    userDefined.entries = [this] { return UserDefinedVariables; };
    userDefined.enabled = editable;
    surface.fields.push_back(std::move(userDefined));
    platform::FormField text{sControlNameOf(kText), texts.sLoadString(kText), FieldKind::TextBox};
    text.multiLine = true;
    text.text = [this] { return TextText; };
    text.setText = [this](const std::string& value) {
        TextText = value;
        // Text typed by the user moves the insertion point to the end, as in ShowWindow.
        TextCursor = TextText.size();
    };
    text.enabled = editable;
    surface.fields.push_back(std::move(text));

    auto button = [&texts](std::string name, long id, bool isDefault, bool isCancel, std::function<void()> click,
                           std::function<bool()> enabled, std::string beside = {}) {
        platform::FormButton b{std::move(name), texts.sLoadString(id), isDefault, isCancel};
        b.click = std::move(click);
        b.enabled = std::move(enabled);
        b.beside = std::move(beside);
        return b;
    };
    surface.buttons.push_back(button(
        "Add Predefined", kAddPredefined, false, false, [this] { CommandAddPredefined_Click(); }, editable,
        sControlNameOf(kPredefined)));
    surface.buttons.push_back(button(
        "Add User-Defined", kAddUserDefined, false, false, [this] { CommandAddUserDefined_Click(); }, editable,
        sControlNameOf(kUserDefined)));
    surface.buttons.push_back(button(
        sControlNameOf(localization::message::OK), localization::message::OK, true, false,
        [this] { CommandOK_Click(); }, editable));
    surface.buttons.push_back(button(
        sControlNameOf(localization::message::Cancel), localization::message::Cancel, false, true,
        [this] { CommandCancel_Click(); }, [] { return true; }));
    // The host keeps the form open while Visible is true; a successful OK or Cancel clears it,
    // which ends the modal ShowWindow call.
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::generate
