#pragma once
// The MsgBox statement the assistant writes, and the style number of its preview.

#include <string>

namespace vantix::generate {

enum class MsgBoxIcon { Exclamation, Information, Critical, Question, None };
enum class MsgBoxButtons { OKOnly, OKCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };

struct MsgBoxChoice {
    bool applicationNameTitle = true;
    std::string title;   // the second title choice
    std::string prompt;  // line breaks CR LF, LF or CR
    MsgBoxIcon icon = MsgBoxIcon::Exclamation;
    MsgBoxButtons buttons = MsgBoxButtons::OKOnly;
    int defaultButton = 0;  // 0 none chosen, else the position 1..3 in the row
    bool systemModal = false;
    bool right = false;
    bool rtlReading = false;
    std::string helpId;  // digits, "" for none
};

// "Call MsgBox(...)" for OK alone, else "Select Case MsgBox(...)" with a Case per button; ends
// with a line break after the call, and with "End Select" for a Select Case.
std::string sBuildMsgBoxStatement(const MsgBoxChoice& choice);

// The style number of the call (buttons, icon, flags, default button, help button).
long lMsgBoxStyle(const MsgBoxChoice& choice);

// The statement indented for column lColumn: lColumn - 1 spaces in front and after every line
// break.
std::string sIndentStatement(const std::string& sStatement, long lColumn);

}  // namespace vantix::generate
