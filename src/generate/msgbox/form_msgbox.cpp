/*
 * Keeps the MsgBox assistant's state in Choice and exposes it through a FormSurface. The surface's
 * fields and buttons read and write Choice through lambdas that capture this, so a surface must
 * not outlive its form. Preview passes lMsgBoxStyle to the editor's message box, while Copy and
 * Insert use sBuildMsgBoxStatement. The button rows and their lengths come from ButtonCaptionIds,
 * so the option list and PressButton's range check agree. ShowWindow and CommandClose_Click both
 * reset Choice.
 */
#include "generate/msgbox/form_msgbox.h"

#include <chrono>
#include <thread>

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "generate/active_place.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_trim.h"

namespace vantix::generate {
namespace {

using localization::sControlNameOf;

struct ButtonRow {
    MsgBoxButtons buttons;
    const char* name;
};

constexpr ButtonRow kRows[] = {{MsgBoxButtons::OKOnly, "OKOnly"},
                               {MsgBoxButtons::OKCancel, "OKCancel"},
                               {MsgBoxButtons::YesNo, "YesNo"},
                               {MsgBoxButtons::YesNoCancel, "YesNoCancel"},
                               {MsgBoxButtons::AbortRetryIgnore, "AbortRetryIgnore"},
                               {MsgBoxButtons::RetryCancel, "RetryCancel"}};

struct IconEntry {
    MsgBoxIcon icon;
    const char* name;
};

// The array order sets the order of the icon options. None is an option too; it maps to no
// constant and adds nothing to the style.
constexpr IconEntry kIcons[] = {{MsgBoxIcon::Exclamation, "vbExclamation"},
                                {MsgBoxIcon::Information, "vbInformation"},
                                {MsgBoxIcon::Critical, "vbCritical"},
                                {MsgBoxIcon::Question, "vbQuestion"},
                                {MsgBoxIcon::None, "None"}};

// Four tries 1 ms apart while the clipboard is busy.
template <class F>
bool Retried(F&& step) {
    // A failing step is followed by a 1 ms sleep even after the fourth try, so a busy clipboard
    // costs about 4 ms before false is returned.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (step()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

// The row lengths bound PressButton's positions: OKOnly has 1; OKCancel, YesNo and RetryCancel
// have 2; YesNoCancel and AbortRetryIgnore have 3. The numbers are text ids passed on to
// sLoadString.
std::vector<long> ButtonCaptionIds(MsgBoxButtons buttons) {
    using localization::message::Cancel;
    using localization::message::OK;
    switch (buttons) {
    case MsgBoxButtons::OKOnly: return {OK};
    case MsgBoxButtons::OKCancel: return {OK, Cancel};
    case MsgBoxButtons::YesNo: return {279, 278};
    case MsgBoxButtons::YesNoCancel: return {279, 278, Cancel};
    case MsgBoxButtons::AbortRetryIgnore: return {580, 581, 582};
    case MsgBoxButtons::RetryCancel: return {581, Cancel};
    }
    return {};
}

FormMsgBox::FormMsgBox(GenerateContext context) : ctx(std::move(context)) {
    // The caption is loaded once here, so a later SetContext does not change it.
    Caption = ctx.code().Texts().sLoadString(65);
}

void FormMsgBox::ShowWindow() {
    // Each showing starts from a fresh Choice. The surface is kept in shownSurface so it stays
    // alive after this returns, while the modeless host shows it; a second showing replaces it.
    Choice = MsgBoxChoice{};
    Visible = true;
    if (ctx.forms) {
        shownSurface = std::make_unique<platform::FormSurface>(Surface());
        ctx.forms->Show(*shownSurface, platform::Modality::Modeless);
    }
}

void FormMsgBox::TextTitle_Change(const std::string& text) {
    Choice.title = text;
    Choice.applicationNameTitle = false;
}

void FormMsgBox::TextHelpID_Change(const std::string& text) {
    // Only the digits are kept, so 12a3 becomes 123. Text with no digits clears the help id, which
    // drops the help button flag and the help arguments from the statement.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    Choice.helpId = digits;
}

void FormMsgBox::SelectButtons(MsgBoxButtons buttons) { PressButton(buttons, 1); }

void FormMsgBox::PressButton(MsgBoxButtons buttons, int position) {
    const int count = static_cast<int>(ButtonCaptionIds(buttons).size());
    // An out-of-range position is ignored and leaves Choice unchanged; for example, position 3 of
    // RetryCancel, which has two buttons, does nothing.
    if (position < 1 || position > count) return;
    Choice.buttons = buttons;
    Choice.defaultButton = position;
}

void FormMsgBox::CommandPreview_Click() {
    if (!ctx.code().ui) return;
    MsgBoxChoice choice = Choice;
    // With the application-name choice, the preview shows the literal text (Application.Name) as
    // its title.
    const std::string title = choice.applicationNameTitle ? "(Application.Name)" : choice.title;
    ctx.code().ui->MsgBox(choice.prompt, static_cast<int>(lMsgBoxStyle(choice)), title);
}

bool FormMsgBox::CommandCopy_Click() {
    const std::string statement = sStatement();
    platform::Clipboard* clipboard = ctx.clipboard;
    // Clear must succeed before Set is tried, and each gets its own four tries. A missing
    // clipboard fails at once and still shows the message.
    const bool done = clipboard && Retried([&] { return clipboard->Clear(); }) &&
                      Retried([&] { return clipboard->Set(platform::clipboard_format::Text, statement); });
    if (!done)
        code::ShowMessage(ctx.code(), localization::message::ClipboardUnavailable, {},
                          platform::vbOKOnly | platform::vbCritical);
    return done;
}

bool FormMsgBox::CommandInsert_Click() {
    std::string procName;
    host::vbext_ProcKind kind = host::vbext_pk_Proc;
    // The cursor must lie inside a procedure; outside one, nothing is written and false is
    // returned.
    if (!code::bGetCurrentProcedure(ctx.code(), true, procName, kind) || procName.empty()) return false;
    const ActivePlace place = GetActivePlace(ctx);
    const std::optional<Cursor> cursor = CursorOf(place);
    if (!place || !cursor) return false;
    const long line = cursor->line;
    const long column = cursor->column;
    // The statement is indented to the cursor column, so with the cursor at column 9 every line
    // starts with eight spaces.
    const std::string text = sIndentStatement(sStatement(), column);
    // Only a blank line gives way to the statement; code on the line stays below it.
    const bool blank = platform::Trim(code::sReadLine(*place.module, line)).empty();
    // GuardedCall's result is returned, so a refused write gives false.
    return code::GuardedCall([&] {
        if (blank)
            place.module->ReplaceLine(line, text);
        else
            place.module->InsertLines(line, text);
    });
}

void FormMsgBox::CommandClose_Click() {
    Visible = false;
    Choice = MsgBoxChoice{};
    if (ctx.forms) ctx.forms->Hide("FormMsgBox");
}

platform::FormSurface FormMsgBox::Surface() {
    const localization::Texts& texts = ctx.code().Texts();
    using platform::FieldKind;
    platform::FormSurface surface;
    surface.form = "FormMsgBox";
    surface.caption = Caption;
    surface.width = 7800;
    surface.height = 5600;
    const std::string titleFrame = texts.sLoadString(575);
    // Both title options map onto applicationNameTitle, one directly and one negated, so choosing
    // one clears the other.
    platform::FormField appName{"Application.Name", "Application.Nam&e", FieldKind::OptionButton, titleFrame};
    appName.value = [this] { return Choice.applicationNameTitle; };
    appName.setValue = [this](bool value) { Choice.applicationNameTitle = value; };
    appName.enabled = [] { return true; };
    surface.fields.push_back(std::move(appName));
    platform::FormField thisTitle{sControlNameOf(576), texts.sLoadString(576) + ":", FieldKind::OptionButton,
                                  titleFrame};
    thisTitle.value = [this] { return !Choice.applicationNameTitle; };
    thisTitle.setValue = [this](bool value) { Choice.applicationNameTitle = !value; };
    thisTitle.enabled = [] { return true; };
    surface.fields.push_back(std::move(thisTitle));
    // Typing goes through TextTitle_Change, which also switches the title choice to this text.
    platform::FormField title{"TextTitle", "", FieldKind::TextBox, titleFrame};
    title.text = [this] { return Choice.title; };
    title.setText = [this](const std::string& value) { TextTitle_Change(value); };
    title.enabled = [] { return true; };
    surface.fields.push_back(std::move(title));

    const std::string iconFrame = texts.sLoadString(577);
    for (const IconEntry& entry : kIcons) {
        const MsgBoxIcon icon = entry.icon;
        platform::FormField field{entry.name, entry.name, FieldKind::OptionButton, iconFrame};
        field.value = [this, icon] { return Choice.icon == icon; };
        // Only a selected option writes the icon. The call that deselects the previous option is
        // ignored, so it cannot undo the new choice.
        field.setValue = [this, icon](bool value) {
            if (value) Choice.icon = icon;
        };
        field.enabled = [] { return true; };
        surface.fields.push_back(std::move(field));
    }
    platform::FormField prompt{sControlNameOf(578), texts.sLoadString(578) + ":", FieldKind::TextBox};
    prompt.multiLine = true;
    prompt.text = [this] { return Choice.prompt; };
    prompt.setText = [this](const std::string& value) { Choice.prompt = value; };
    prompt.enabled = [] { return true; };
    surface.fields.push_back(std::move(prompt));

    // One option per button of every row: pressing it chooses the row and its default button.
    const std::string buttonsFrame = texts.sLoadString(579);
    // The six rows give thirteen options, each named by its row name plus the caption's control
    // name. A row is chosen only through one of its buttons, which also sets the default button.
    for (const ButtonRow& row : kRows) {
        const std::vector<long> captions = ButtonCaptionIds(row.buttons);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const MsgBoxButtons buttons = row.buttons;
            const int position = static_cast<int>(i) + 1;
            platform::FormField field{std::string(row.name) + " " + sControlNameOf(captions[i]),
                                      texts.sLoadString(captions[i]), FieldKind::OptionButton, buttonsFrame};
            field.value = [this, buttons, position] {
                return Choice.buttons == buttons && Choice.defaultButton == position;
            };
            field.setValue = [this, buttons, position](bool value) {
                if (value) PressButton(buttons, position);
            };
            field.enabled = [] { return true; };
            surface.fields.push_back(std::move(field));
        }
    }
    // Pointers to members let one loop bind each of the three flag checkboxes to its own bool in
    // Choice.
    struct Flag {
        const char* name;
        bool MsgBoxChoice::*member;
    };
    for (const Flag& flag :
         {Flag{"vbSystemModal", &MsgBoxChoice::systemModal}, Flag{"vbMsgBoxRight", &MsgBoxChoice::right},
          Flag{"vbMsgBoxRtlReading", &MsgBoxChoice::rtlReading}}) {
        bool MsgBoxChoice::*member = flag.member;
        platform::FormField field{flag.name, flag.name, FieldKind::CheckBox};
        field.value = [this, member] { return Choice.*member; };
        field.setValue = [this, member](bool value) { Choice.*member = value; };
        field.enabled = [] { return true; };
        surface.fields.push_back(std::move(field));
    }
    platform::FormField help{sControlNameOf(584), texts.sLoadString(584) + ":", FieldKind::TextBox};
    help.text = [this] { return Choice.helpId; };
    // Edits pass through TextHelpID_Change, so the field shows only the digits that were kept.
    help.setText = [this](const std::string& value) { TextHelpID_Change(value); };
    help.enabled = [] { return true; };
    surface.fields.push_back(std::move(help));

    auto button = [&texts](long id, bool isDefault, bool isCancel, std::function<void()> click) {
        platform::FormButton b{sControlNameOf(id), texts.sLoadString(id), isDefault, isCancel};
        b.click = std::move(click);
        b.enabled = [] { return true; };
        return b;
    };
    // Only Close is marked as the cancel button, and no button is the default. The surface does
    // not use the bool results of Insert and Copy.
    surface.buttons.push_back(button(585, false, false, [this] { CommandPreview_Click(); }));
    surface.buttons.push_back(button(586, false, false, [this] { CommandInsert_Click(); }));
    surface.buttons.push_back(button(587, false, false, [this] { CommandCopy_Click(); }));
    surface.buttons.push_back(button(323, false, true, [this] { CommandClose_Click(); }));
    // The host reads Visible to learn whether the window is still open; CommandClose_Click clears
    // it.
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::generate
