/*
 * Inserts Case lines under a Select Case whose expression has an enumeration type.
 * SelectCaseAssistant reads the cursor line and resolves the full expression and its type. It
 * lists the enumeration's members in a modal checklist, then writes one Case per checked member,
 * plus Case Else when some were left out. The form only edits its Members list; the caller reads
 * the outcome from ShowWindow's out parameters.
 */
#include "generate/select_case/select_case_assistant.h"

#include "code/code_location.h"
#include "code/expression_types.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "generate/active_place.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::generate {

// Every member starts checked and Cancelled starts true. A missing host, or closing without OK,
// therefore reports a cancel and leaves colSelected untouched. On OK, the checked names are
// appended in the order given.
void FormSelectCaseAssistant::ShowWindow(platform::FormHost* host, const std::vector<std::string>& colEnumValues,
                                         bool& r_bCancel, std::vector<std::string>& colSelected) {
    Caption = m_texts.sLoadPlainString(38);
    LabelExplanation = m_texts.sLoadString(225) + ":";
    Members.clear();
    for (const std::string& name : colEnumValues) Members.push_back({name, true});
    Cancelled = true;
    Visible = true;
    if (host) {
        platform::FormSurface surface = Surface();
        host->Show(surface, platform::Modality::Modal);
    }
    Visible = false;
    r_bCancel = Cancelled;
    if (Cancelled) return;
    for (const Member& member : Members)
        if (member.Checked) colSelected.push_back(member.Name);
}

void FormSelectCaseAssistant::CommandSelectAll_Click() {
    for (Member& member : Members) member.Checked = true;
}

void FormSelectCaseAssistant::CommandDeselectAll_Click() {
    for (Member& member : Members) member.Checked = false;
}

platform::FormSurface FormSelectCaseAssistant::Surface() {
    using localization::message::Cancel;
    using localization::message::OK;
    platform::FormSurface surface;
    surface.form = "FormSelectCaseAssistant";
    // These empty checks let a surface built before ShowWindow still show the default caption and
    // explanation.
    surface.caption = Caption.empty() ? m_texts.sLoadPlainString(38) : Caption;
    surface.width = 4800;
    surface.height = 4800;
    const std::string explanation = LabelExplanation.empty() ? m_texts.sLoadString(225) + ":" : LabelExplanation;
    surface.fields.push_back({"LabelExplanation", explanation, platform::FieldKind::Label});
    // Each checkbox captures a reference into Members, so the list must not be resized while the
    // surface is in use.
    for (Member& member : Members) {
        platform::FormField field{member.Name, member.Name, platform::FieldKind::CheckBox};
        field.value = [&member] { return member.Checked; };
        field.setValue = [&member](bool value) { member.Checked = value; };
        field.enabled = [] { return true; };
        surface.fields.push_back(std::move(field));
    }
    auto button = [this](long id, bool isDefault, bool isCancel, std::function<void()> click) {
        platform::FormButton b{localization::sControlNameOf(id), m_texts.sLoadString(id), isDefault, isCancel};
        b.click = std::move(click);
        b.enabled = [] { return true; };
        return b;
    };
    surface.buttons.push_back(button(281, false, false, [this] { CommandSelectAll_Click(); }));
    surface.buttons.push_back(button(282, false, false, [this] { CommandDeselectAll_Click(); }));
    // OK is the default button and Cancel the cancel button. Both clear Visible, which
    // surface.open reports so the modal window closes.
    surface.buttons.push_back(button(OK, true, false, [this] {
        Cancelled = false;
        Visible = false;
    }));
    surface.buttons.push_back(button(Cancel, false, true, [this] {
        Cancelled = true;
        Visible = false;
    }));
    surface.open = [this] { return Visible; };
    return surface;
}

// The comment is removed and the line trimmed before the case-insensitive test, so select case x '
// note yields x. A line that doesn't start with Select Case yields empty text.
std::string sGetSelectCaseExpression(const std::string& sLine) {
    const std::string trimmed(platform::Trim(code::sRemoveComment(sLine)));
    if (trimmed.size() < 11 || !platform::bEqualsIgnoreCase1252(std::string_view(trimmed).substr(0, 11), "Select Case"))
        return {};
    return std::string(platform::Trim(trimmed.substr(11)));
}

// A non-positive tab width adds no extra indent. Example: four spaces of indentation, width 4,
// chosen {A} and two members give an empty line, then Case A at eight spaces and a blank line.
// Case Else and another blank line follow, then End Select at four spaces.
std::string sBuildCaseLines(const std::string& sIndentation, long lTabWidth, const std::vector<std::string>& colChosen,
                            std::size_t lMemberCount) {
    const std::string inner = sIndentation + std::string(static_cast<std::size_t>(lTabWidth > 0 ? lTabWidth : 0), ' ');
    std::string text = "\r\n";
    for (const std::string& name : colChosen) text += inner + "Case " + name + "\r\n\r\n";
    if (colChosen.size() < lMemberCount) text += inner + "Case Else\r\n\r\n";
    text += sIndentation + "End Select";
    return text;
}

void SelectCaseAssistant(const GenerateContext& ctx) {
    std::string procName;
    host::vbext_ProcKind procKind = host::vbext_pk_Proc;
    if (!code::bGetCurrentProcedure(ctx.code(), true, procName, procKind) || procName.empty()) return;
    const ActivePlace place = GetActivePlace(ctx);
    const std::optional<Cursor> cursor = CursorOf(place);
    if (!place || !cursor) return;
    const long line = cursor->line;
    const std::string text = code::sReadLine(*place.module, line);
    const std::string trimmed(platform::Trim(code::sRemoveComment(text)));
    // The indentation is whatever precedes the trimmed code in the raw line, so the inserted lines
    // line up with the Select Case.
    const std::string indentation = text.substr(0, text.find(trimmed));
    if (trimmed.size() < 11 ||
        !platform::bEqualsIgnoreCase1252(std::string_view(trimmed).substr(0, 11), "Select Case")) {
        code::ShowMessage(ctx.code(), 919, {}, platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    std::string expression = code::sGetFullExpression(*place.module, std::string(platform::Trim(trimmed.substr(11))),
                                                      line, procName, procKind);
    if (expression.empty()) return;
    // One pair of outer parentheses is removed, so (x) is looked up as x.
    if (expression.size() >= 2 && expression.front() == '(' && expression.back() == ')')
        expression = expression.substr(1, expression.size() - 2);

    platform::UserInterface* ui = ctx.code().ui;
    // The hourglass covers both the type lookup and the member lookup, and it is reset on both the
    // failure path and the success path.
    if (ui) ui->SetMousePointer(platform::MousePointer::Hourglass);
    code::ExpressionType type;
    const bool found =
        code::bGetExpressionType(ctx.types, place.project, place.component, procName, procKind, expression, "", type);
    if (!found || type.iKind != code::eTypeKindEnum) {
        if (ui) ui->SetMousePointer(platform::MousePointer::Default);
        code::ShowMessage(ctx.code(), 920, {expression}, platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    const auto members =
        code::colGetEnumValues(ctx.types, place.project, type.objComponent, type.sLibraryName, type.sTypeName);
    if (ui) ui->SetMousePointer(platform::MousePointer::Default);
    std::vector<std::string> names;
    for (const auto& member : members) names.push_back(member.Name);
    // The form lives only for this call.
    FormSelectCaseAssistant form(ctx.code().Texts());
    bool cancel = true;
    std::vector<std::string> chosen;
    form.ShowWindow(ctx.forms, names, cancel, chosen);
    if (cancel) return;
    const std::string lines = sBuildCaseLines(indentation, code::lGetTabWidth(ctx.code().store), chosen, names.size());
    if (!code::GuardedCall([&] { place.module->InsertLines(line + 1, lines); })) return;
    // The inserted text starts with a line break, so line + 1 is empty and line + 2 holds the
    // first Case (or Case Else). line + 3 is the blank line under it, where the cursor goes.
    code::GoToLine(ctx.code(), line + 3);
}

}  // namespace vantix::generate
