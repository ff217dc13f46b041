/*
 * Lets the user pick one of the code templates kept in the settings and writes its expansion into
 * the active code pane at the cursor. AddCodeTemplate shows FormCodeTemplateSelection modally, and
 * the dialog's description is mapped back to a key. InsertCodeTemplate expands the template for
 * the procedure around the cursor. SpliceTemplate turns tabs into spaces, indents the following
 * lines to the cursor column and locates the cursor marker, and the result replaces or goes before
 * the cursor line before the caret moves to the marker.
 */
#include "generate/code_templates/code_templates.h"

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "generate/active_place.h"
#include "generate/variables/template_variables.h"
#include "localization/form_buttons.h"
#include "localization/message_ids.h"
#include "localization/resources.h"

namespace vantix::generate {

void FormCodeTemplateSelection::ShowWindow(const GenerateContext& ctx, bool& r_bCancel,
                                           std::string& r_sCodeTemplateKey) {
    // Only the address of ctx is kept, for the OK message, so ctx must outlive the form's use.
    context = &ctx;
    Caption = m_texts.sLoadString(650);
    Rows.clear();
    if (ctx.settings)
        for (const settings::CodeTemplate& entry : ctx.settings->codeTemplates.All())
            Rows.push_back({entry.Key, entry.Description, entry.ShortcutText});
    Selected.clear();
    // Starting as cancelled makes a dialog closed any way but OK report a cancel.
    Cancelled = true;
    Visible = true;
    if (ctx.forms) {
        platform::FormSurface surface = Surface();
        ctx.forms->Show(surface, platform::Modality::Modal);
    }
    Visible = false;
    r_bCancel = Cancelled;
    if (Cancelled) return;
    // The list shows and stores descriptions, not keys; the first row with the chosen description
    // wins, and no match reads as a cancel.
    for (const Row& row : Rows)
        if (row.Description == Selected) {
            r_sCodeTemplateKey = row.Key;
            return;
        }
    r_bCancel = true;
}

void FormCodeTemplateSelection::CommandOK_Click() {
    bool chosen = false;
    for (const Row& row : Rows) chosen = chosen || row.Description == Selected;
    // With no listed entry selected the dialog stays open after the message.
    if (!chosen) {
        if (context)
            code::ShowMessage(context->code(), localization::message::NothingSelected, {},
                              platform::vbOKOnly | platform::vbExclamation);
        return;
    }
    Cancelled = false;
    Visible = false;
}

void FormCodeTemplateSelection::CommandCancel_Click() {
    Cancelled = true;
    Visible = false;
}

platform::FormSurface FormCodeTemplateSelection::Surface() {
    platform::FormSurface surface;
    surface.form = "FormCodeTemplateSelection";
    surface.caption = Caption.empty() ? m_texts.sLoadString(650) : Caption;
    surface.width = 6000;
    surface.height = 4200;
    platform::FormField list{localization::sControlNameOf(651), m_texts.sLoadString(651), platform::FieldKind::ListBox};
    // These lambdas capture this, so the surface is usable only while the form lives.
    list.text = [this] { return Selected; };
    list.setText = [this](const std::string& value) { Selected = value; };
    list.entries = [this] {
        std::vector<std::string> entries;
        for (const Row& row : Rows) entries.push_back(row.Description);
        return entries;
    };
    list.enabled = [] { return true; };
    surface.fields.push_back(std::move(list));
    surface.buttons.push_back(
        localization::objTextButton(m_texts, localization::message::OK, true, false, [this] { CommandOK_Click(); }));
    surface.buttons.push_back(localization::objTextButton(m_texts, localization::message::Cancel, false, true,
                                                          [this] { CommandCancel_Click(); }));
    surface.open = [this] { return Visible; };
    return surface;
}

TemplateInsertion SpliceTemplate(const std::string& sExpansion, const std::string& sLine, long lColumn,
                                 long lTabWidth) {
    TemplateInsertion result;
    std::string text;
    for (char c : sExpansion) {
        if (c == '\t')
            text.append(static_cast<std::size_t>(lTabWidth > 0 ? lTabWidth : 0), ' ');
        else
            text += c;
    }
    const std::size_t marker = text.find(kCursorMarker);
    if (marker != std::string::npos) {
        const std::string before = text.substr(0, marker);
        result.cursorLineOffset = lCountLineBreaks(before);
        const long p = static_cast<long>(marker) + 1;
        const std::size_t lastBreak = before.rfind('\n');
        // Example: marker at index 4 on the first line with lColumn 5 gives 5 + 5 - 1 = 9; on
        // later lines the column is lColumn plus the marker's offset in its line, since those
        // lines gain lColumn - 1 spaces.
        if (lastBreak == std::string::npos) {
            result.cursorColumn = lColumn + p - 1;
        } else {
            // The column counts from the line's start, which indentation moves to lColumn.
            const long q = static_cast<long>(lastBreak) + 1;
            result.cursorColumn = lColumn + p - q - 1;
        }
        text = sReplaceAll(text, kCursorMarker, "");
    }
    // Only lines after a break are indented; the first line starts at the cursor column itself.
    const std::string indent(static_cast<std::size_t>(lColumn > 1 ? lColumn - 1 : 0), ' ');
    std::string indented;
    for (char c : text) {
        indented += c;
        if (c == '\n') indented += indent;
    }
    if (sLine.empty()) {
        result.replaceLine = false;
        result.text = indented;
    } else {
        // The split is clamped to the line's length, so with a 3-character line and lColumn 10 the
        // expansion is appended after character 3.
        const std::size_t split = std::min(sLine.size(), static_cast<std::size_t>(lColumn > 1 ? lColumn - 1 : 0));
        result.text = sLine.substr(0, split) + indented + sLine.substr(split);
    }
    return result;
}

void InsertCodeTemplate(const GenerateContext& ctx, const settings::CodeTemplate& objTemplate) {
    if (!code::bCheckActiveCodePane(ctx.code())) return;
    const ActivePlace place = GetActivePlace(ctx);
    const std::optional<Cursor> cursor = CursorOf(place);
    if (!place || !cursor) return;
    const long line = cursor->line;
    const long column = cursor->column;
    host::CodeModule& module = *place.module;
    host::vbext_ProcKind kind = host::vbext_pk_Proc;
    const std::string procName = code::GuardedRead([&] { return module.ProcOfLine(line, kind); }, std::string());
    // Outside a procedure procName is empty and type 0 goes to the expansion.
    const int type = procName.empty() ? 0 : code::iGetProcedureType(module, procName, kind);
    const std::string expansion =
        sExpandTemplate(ctx, objTemplate.Description, objTemplate.Text, place.project, place.component, procName, type);
    if (expansion.empty()) return;
    // An empty module has no line 1 to read; it reads as an empty line.
    const long count = code::GuardedRead([&] { return module.CountOfLines(); }, -1L);
    if (count < 0) return;
    std::string current;
    // A cursor line past the last line leaves current empty, so the text is inserted; a failed
    // read stops everything.
    if (line <= count && !code::GuardedCall([&] { current = module.Lines(line, 1); })) return;
    const TemplateInsertion insertion =
        SpliceTemplate(expansion, current, column, code::lGetTabWidth(ctx.code().store));
    const bool done = code::GuardedCall([&] {
        if (insertion.replaceLine)
            module.ReplaceLine(line, insertion.text);
        else
            module.InsertLines(line, insertion.text);
    });
    // A cursorColumn of 0 means no caret move; otherwise the caret goes to the marker as a
    // zero-length selection, only after the module change succeeded.
    if (!done || insertion.cursorColumn == 0) return;
    const long target = line + insertion.cursorLineOffset;
    code::GuardedCall(
        [&] { place.pane->SetSelection(target, insertion.cursorColumn, target, insertion.cursorColumn); });
}

void AddCodeTemplate(const GenerateContext& ctx) {
    if (!code::bCheckActiveCodePane(ctx.code())) return;
    FormCodeTemplateSelection form(ctx.code().Texts());
    bool cancel = true;
    std::string key;
    form.ShowWindow(ctx, cancel, key);
    // A cancel, missing settings or a key matching no template inserts nothing.
    if (cancel || !ctx.settings) return;
    if (const settings::CodeTemplate* chosen = ctx.settings->codeTemplates.ByKey(key)) {
        // InsertCodeTemplate gets its own copy, not a pointer into the settings' collection.
        const settings::CodeTemplate copy = *chosen;
        InsertCodeTemplate(ctx, copy);
    }
}

}  // namespace vantix::generate
