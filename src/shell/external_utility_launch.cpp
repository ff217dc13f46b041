/*
 * Launches an external utility with the editor's current context. RunExternalUtility reads the
 * active project, the selected component and the procedure at the caret; each read on its own
 * tolerates a host error. It splits the parameter template with colSplitParameters, expands each
 * argument through the hooks, and starts the program. If starting fails, an openable target is
 * given to its default program; otherwise a message is shown, and sCommandLine rebuilds a readable
 * line only for that message.
 */
#include "shell/external_utility_launch.h"

#include <memory>

#include "code/code_location.h"
#include "code/declarations.h"
#include "host/host_error.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/shell.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

bool bIsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A non-empty argument with no blank or quote is returned as is. Anything else is wrapped in
// quotes with each inner quote doubled, so a"b becomes "a""b" and an empty argument becomes "".
std::string sQuoteArgument(const std::string& sArgument) {
    if (!sArgument.empty() && sArgument.find_first_of(" \t\"") == std::string::npos) return sArgument;
    std::string quoted = "\"";
    for (char ch : sArgument) {
        quoted += ch;
        if (ch == '"') quoted += '"';
    }
    return quoted + "\"";
}

}  // namespace

// Any non-blank character, including an opening quote, starts an argument, so "" yields an empty
// argument. Quotes may sit inside a word: ab"c d" gives the single argument abc d. For example, x
// "a b" "" gives x, a b and an empty string.
std::vector<std::string> colSplitParameters(const std::string& sParameters) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < sParameters.size(); ++i) {
        const char ch = sParameters[i];
        if (inQuotes) {
            if (ch != '"') {
                current += ch;
            } else if (i + 1 < sParameters.size() && sParameters[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (bIsBlank(ch)) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (ch == '"') {
                inQuotes = true;
            } else {
                current += ch;
            }
        }
    }
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

std::string sProgramOfCommand(const std::string& sCommand) {
    // Strips one pair only, and only when both ends are quotes; a lone '"' is returned unchanged.
    if (sCommand.size() >= 2 && sCommand.front() == '"' && sCommand.back() == '"') {
        return sCommand.substr(1, sCommand.size() - 2);
    }
    return sCommand;
}

std::string sCommandLine(const std::string& sCommand, const std::vector<std::string>& arguments) {
    std::string sLine = "\"" + sCommand + "\"";
    for (const std::string& sArgument : arguments) sLine += " " + sQuoteArgument(sArgument);
    return sLine;
}

void Vantix::RunExternalUtility(const std::string& sCommand, const std::string& sParameters, bool bOpenMaximized) {
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
    std::string procedure;
    // Stays 1 when there is no code pane; it becomes 0 when the caret is outside any procedure.
    int procedureType = 1;
    try {
        objProject = m_objVBE->ActiveVBProject();
    } catch (const host::HostError&) {}
    try {
        objComponent = m_objVBE->SelectedVBComponent();
    } catch (const host::HostError&) {}
    try {
        if (std::shared_ptr<host::CodePane> pane = m_objVBE->ActiveCodePane()) {
            long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
            pane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
            std::shared_ptr<host::CodeModule> objModule = pane->CodeModule();
            host::vbext_ProcKind eKind = host::vbext_pk_Proc;
            procedure = objModule->ProcOfLine(lStartLine, eKind);
            procedureType = procedure.empty() ? 0 : code::iGetProcedureType(*objModule, procedure, eKind);
        }
    } catch (const host::HostError&) {
        // Without a readable caret the utility runs with no procedure.
    }

    std::vector<std::string> arguments = colSplitParameters(sParameters);
    for (std::string& sArgument : arguments) {
        // Expansion happens after splitting, so a value that contains blanks still stays a single
        // argument.
        sArgument =
            m_objServices.hooks->sExpandUtilityArgument(sArgument, objProject, objComponent, procedure, procedureType);
    }
    platform::Shell* objShell = Platform().shell.get();
    // Without a shell service the command ends silently, with no message.
    if (!objShell) return;
    const std::string program = sProgramOfCommand(sCommand);
    const platform::ShellResult start = objShell->StartProgram(program, arguments, bOpenMaximized);
    if (start.bSucceeded()) return;
    // The default-program fallback is tried only for a target that bIsOpenableTarget accepts; its
    // own failure falls through to the message below.
    if (platform::bIsOpenableTarget(program) &&
        objShell->OpenWithDefaultProgram(program, bOpenMaximized).bSucceeded()) {
        return;
    }
    // A missing file or path reports the command as typed. Other errors show the full command line
    // followed by the shell's description.
    if (start.number == host::err::FileNotFound || start.number == host::err::PathNotFound) {
        MsgBox(m_texts.sLoadString(localization::message::FileDoesNotExist, {sCommand}), platform::vbCritical);
    } else {
        MsgBox(m_texts.sLoadString(localization::message::ErrorOpeningFile, {sCommandLine(sCommand, arguments)}) +
                   "\r\n\r\n" + start.description,
               platform::vbCritical);
    }
}

}  // namespace vantix::shell
