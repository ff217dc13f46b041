/*
 * Turns a MsgBoxChoice into VBA source text, and into the numeric style its preview passes to the
 * message box. The builder splits the prompt into lines joined with vbCrLf and joins the chosen
 * constants with Or. Every row except OK alone also gets a Select Case block with one Case per
 * button. sIndentStatement then shifts the finished text to the cursor column.
 */
#include "generate/msgbox/msgbox_statement.h"

#include <vector>

namespace vantix::generate {
namespace {

// Always yields at least one line. CR LF counts as one break, and a lone CR or LF as one each, so
// a, LF, CR, b gives a, an empty line and b. A trailing break leaves an empty last line.
std::vector<std::string> SplitPromptLines(const std::string& prompt) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        const char c = prompt[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < prompt.size() && prompt[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Doubles each quote, as VBA string literals require: He said "hi" becomes "He said ""hi""".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// OK alone has no constant, so add() leaves it out of the style.
const char* ButtonsConstant(MsgBoxButtons buttons) {
    switch (buttons) {
    case MsgBoxButtons::OKOnly: return "";
    case MsgBoxButtons::OKCancel: return "vbOKCancel";
    case MsgBoxButtons::YesNo: return "vbYesNo";
    case MsgBoxButtons::YesNoCancel: return "vbYesNoCancel";
    case MsgBoxButtons::AbortRetryIgnore: return "vbAbortRetryIgnore";
    case MsgBoxButtons::RetryCancel: return "vbRetryCancel";
    }
    return "";
}

std::vector<const char*> CaseConstants(MsgBoxButtons buttons) {
    switch (buttons) {
    case MsgBoxButtons::OKOnly: return {};
    case MsgBoxButtons::OKCancel: return {"vbOK", "vbCancel"};
    case MsgBoxButtons::YesNo: return {"vbYes", "vbNo"};
    case MsgBoxButtons::YesNoCancel: return {"vbYes", "vbNo", "vbCancel"};
    case MsgBoxButtons::AbortRetryIgnore: return {"vbAbort", "vbRetry", "vbIgnore"};
    case MsgBoxButtons::RetryCancel: return {"vbRetry", "vbCancel"};
    }
    return {};
}

const char* IconConstant(MsgBoxIcon icon) {
    switch (icon) {
    case MsgBoxIcon::Exclamation: return "vbExclamation";
    case MsgBoxIcon::Information: return "vbInformation";
    case MsgBoxIcon::Critical: return "vbCritical";
    case MsgBoxIcon::Question: return "vbQuestion";
    case MsgBoxIcon::None: return "";
    }
    return "";
}

}  // namespace

// Example: prompt A and B on two lines, YesNo, Question, default button 1 and the application
// title give Select Case MsgBox("A" _ first. Then come & vbCrLf & "B" _ and , vbYesNo Or
// vbQuestion Or vbDefaultButton1, Application.Name), each on a line padded by 19 spaces, the
// length of Select Case MsgBox(. Blank-separated tab-indented Case vbYes and Case vbNo lines and a
// final End Select follow.
std::string sBuildMsgBoxStatement(const MsgBoxChoice& choice) {
    const bool okOnly = choice.buttons == MsgBoxButtons::OKOnly;
    const std::string keyword = std::string(okOnly ? "Call" : "Select Case") + " MsgBox(";
    const std::string pad(keyword.size(), ' ');
    const std::vector<std::string> lines = SplitPromptLines(choice.prompt);
    std::string statement = keyword;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) statement += " _\r\n" + pad + "& vbCrLf & ";
        statement += Quoted(lines[i]);
    }

    // With no constants at all the style is empty, and the call keeps an empty second argument, as
    // in MsgBox("x", , "t").
    std::string style;
    auto add = [&style](const std::string& part) {
        if (part.empty()) return;
        if (!style.empty()) style += " Or ";
        style += part;
    };
    add(ButtonsConstant(choice.buttons));
    add(IconConstant(choice.icon));
    if (choice.systemModal) add("vbSystemModal");
    if (choice.right) add("vbMsgBoxRight");
    if (choice.rtlReading) add("vbMsgBoxRtlReading");
    if (choice.defaultButton > 0) add("vbDefaultButton" + std::to_string(choice.defaultButton));
    if (!choice.helpId.empty()) add("vbMsgBoxHelpButton");

    if (lines.size() > 1) statement += " _ \r\n" + pad;
    statement += ", " + style + ", " + (choice.applicationNameTitle ? "Application.Name" : Quoted(choice.title));
    if (!choice.helpId.empty()) statement += ", App.HelpFile, " + choice.helpId;
    statement += ")\r\n";
    if (!okOnly) {
        statement += "\r\n";
        bool first = true;
        for (const char* constant : CaseConstants(choice.buttons)) {
            if (!first) statement += "\r\n";
            first = false;
            statement += std::string("\tCase ") + constant + "\r\n";
        }
        statement += "\r\nEnd Select";
    }
    return statement;
}

// Sums the numbers for the same choices. YesNo 4, Question 32 and default button 2 (256 × 1) give
// 292; default button 1 adds nothing.
long lMsgBoxStyle(const MsgBoxChoice& choice) {
    long style = 0;
    switch (choice.buttons) {
    case MsgBoxButtons::OKOnly: style = 0; break;
    case MsgBoxButtons::OKCancel: style = 1; break;
    case MsgBoxButtons::YesNo: style = 4; break;
    case MsgBoxButtons::YesNoCancel: style = 3; break;
    case MsgBoxButtons::AbortRetryIgnore: style = 2; break;
    case MsgBoxButtons::RetryCancel: style = 5; break;
    }
    switch (choice.icon) {
    case MsgBoxIcon::Critical: style += 16; break;
    case MsgBoxIcon::Exclamation: style += 48; break;
    case MsgBoxIcon::Information: style += 64; break;
    case MsgBoxIcon::Question: style += 32; break;
    case MsgBoxIcon::None: break;
    }
    if (choice.systemModal) style += 4096;
    if (choice.right) style += 524288;
    if (choice.rtlReading) style += 1048576;
    if (choice.defaultButton >= 2) style += 256L * (choice.defaultButton - 1);
    if (!choice.helpId.empty()) style += 16384;
    return style;
}

// Column 5 puts four spaces before the first line and after each LF. A Call statement ends in CR
// LF, so it also ends with those four spaces.
std::string sIndentStatement(const std::string& sStatement, long lColumn) {
    if (lColumn <= 1) return sStatement;
    const std::string indent(static_cast<std::size_t>(lColumn - 1), ' ');
    std::string out = indent;
    for (char c : sStatement) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

}  // namespace vantix::generate
