#include "shell/external_utility_launch.h"

#include <memory>

#include "code/code_location.h"
#include "code/declarations.h"
#include "host/host_error.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/shell.h"
#include "shell/features.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

bool bIsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string sQuoteArgument(const std::string& sArgument) {
    if (!sArgument.empty() && sArgument.find_first_of(" \t\"") == std::string::npos) return sArgument;
    std::string sQuoted = "\"";
    for (char ch : sArgument) {
        sQuoted += ch;
        if (ch == '"') sQuoted += '"';
    }
    return sQuoted + "\"";
}

}  // namespace

std::vector<std::string> colSplitParameters(const std::string& sParameters) {
    std::vector<std::string> colArguments;
    std::string sCurrent;
    bool bInArgument = false;
    bool bInQuotes = false;
    for (std::size_t i = 0; i < sParameters.size(); ++i) {
        const char ch = sParameters[i];
        if (bInQuotes) {
            if (ch != '"') {
                sCurrent += ch;
            } else if (i + 1 < sParameters.size() && sParameters[i + 1] == '"') {
                sCurrent += '"';
                ++i;
            } else {
                bInQuotes = false;
            }
        } else if (bIsBlank(ch)) {
            if (bInArgument) colArguments.push_back(std::move(sCurrent));
            sCurrent.clear();
            bInArgument = false;
        } else {
            bInArgument = true;
            if (ch == '"') {
                bInQuotes = true;
            } else {
                sCurrent += ch;
            }
        }
    }
    if (bInArgument) colArguments.push_back(std::move(sCurrent));
    return colArguments;
}

std::string sProgramOfCommand(const std::string& sCommand) {
    if (sCommand.size() >= 2 && sCommand.front() == '"' && sCommand.back() == '"') {
        return sCommand.substr(1, sCommand.size() - 2);
    }
    return sCommand;
}

std::string sCommandLine(const std::string& sCommand, const std::vector<std::string>& colArguments) {
    std::string sLine = "\"" + sCommand + "\"";
    for (const std::string& sArgument : colArguments) sLine += " " + sQuoteArgument(sArgument);
    return sLine;
}

void Vantix::RunExternalUtility(const std::string& sCommand, const std::string& sParameters, bool bOpenMaximized) {
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
    std::string sProcedure;
    int iProcedureType = 1;
    try {
        objProject = m_objVBE->ActiveVBProject();
    } catch (const host::HostError&) {}
    try {
        objComponent = m_objVBE->SelectedVBComponent();
    } catch (const host::HostError&) {}
    try {
        if (std::shared_ptr<host::CodePane> objPane = m_objVBE->ActiveCodePane()) {
            long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
            objPane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
            std::shared_ptr<host::CodeModule> objModule = objPane->CodeModule();
            host::vbext_ProcKind eKind = host::vbext_pk_Proc;
            sProcedure = objModule->ProcOfLine(lStartLine, eKind);
            iProcedureType = sProcedure.empty() ? 0 : code::iGetProcedureType(*objModule, sProcedure, eKind);
        }
    } catch (const host::HostError&) {
        // Without a readable caret the utility runs with no procedure.
    }

    std::vector<std::string> colArguments = colSplitParameters(sParameters);
    for (std::string& sArgument : colArguments) {
        sArgument = m_objServices.features->sExpandUtilityArgument(sArgument, objProject, objComponent, sProcedure,
                                                                   iProcedureType);
    }
    platform::Shell* objShell = Platform().shell.get();
    if (!objShell) return;
    const std::string sProgram = sProgramOfCommand(sCommand);
    const platform::ShellResult objStart = objShell->StartProgram(sProgram, colArguments, bOpenMaximized);
    if (objStart.bSucceeded()) return;
    if (platform::bIsOpenableTarget(sProgram) &&
        objShell->OpenWithDefaultProgram(sProgram, bOpenMaximized).bSucceeded()) {
        return;
    }
    if (objStart.number == host::err::FileNotFound || objStart.number == host::err::PathNotFound) {
        MsgBox(localization::sReplaceStringParameters(
                   localization::sLoadString(localization::message::FileDoesNotExist), {sCommand}),
               platform::vbCritical);
    } else {
        MsgBox(
            localization::sReplaceStringParameters(localization::sLoadString(localization::message::ErrorOpeningFile),
                                                   {sCommandLine(sCommand, colArguments)}) +
                "\r\n\r\n" + objStart.description,
            platform::vbCritical);
    }
}

}  // namespace vantix::shell
