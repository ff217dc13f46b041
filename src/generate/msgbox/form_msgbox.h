#pragma once
// FormMsgBox: the MsgBox assistant as a model. Preview shows the message box as composed, Copy
// puts the statement on the clipboard, Insert writes it at the cursor; Close unloads the form, so
// the next opening starts from the initial state.

#include <memory>
#include <string>
#include <vector>

#include "generate/generate_context.h"
#include "generate/msgbox/msgbox_statement.h"
#include "platform/form_surface.h"

namespace vantix::generate {

class FormMsgBox {
public:
    explicit FormMsgBox(GenerateContext ctx);

    void ShowWindow();
    void TextTitle_Change(const std::string& text);
    void TextHelpID_Change(const std::string& text);
    // Chooses a row; its first button becomes the default button.
    void SelectButtons(MsgBoxButtons buttons);
    // Presses button position (1..3) of a row: the row is chosen and the button is the default.
    void PressButton(MsgBoxButtons buttons, int position);
    void CommandPreview_Click();
    // False when the clipboard stayed busy (message 916 shown).
    bool CommandCopy_Click();
    // False when nothing was written (messages 901, 903).
    bool CommandInsert_Click();
    void CommandClose_Click();

    std::string sStatement() const { return sBuildMsgBoxStatement(Choice); }
    platform::FormSurface Surface();
    // The services of the next command (the settings may have been replaced).
    void SetContext(GenerateContext context) { ctx = std::move(context); }

    std::string Caption;
    MsgBoxChoice Choice;
    bool Visible = false;

private:
    GenerateContext ctx;
    std::unique_ptr<platform::FormSurface> shownSurface;
};

// The captions of a row's buttons, left to right, as text ids.
std::vector<long> ButtonCaptionIds(MsgBoxButtons buttons);

}  // namespace vantix::generate
