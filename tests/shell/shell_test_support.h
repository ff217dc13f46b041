#pragma once
// What the shell's tests share: a headless connection to a fresh in-memory editor with its own
// per-user folder, and a stand-in for the features that records every entry point it is asked to run.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/memory/memory_vbe.h"
#include "platform/headless_platform.h"
#include "platform/headless_system.h"
#include "platform/headless_user_interface.h"
#include "shell/connect.h"
#include "shell/operations/operation_commands.h"
#include "shell/register_commands.h"
#include "shell/shell_hooks.h"

namespace vantix::shell::testing {

// Every call as one line: "RunScopeOperation 8 5 Project Component" ("-" for nothing); a command
// not built yet records its name, and its argument when it has one ("CommentBlock 192").
class RecordingFeatures : public OperationCommands, public ShellHooks {
public:
    std::vector<std::string> colCalls;

    // Gives every command not built yet, and every command of a feature folder that does not run
    // through the operations, a handler that records it: these tests check where an action code
    // goes, not what the feature then does (its own tests do).
    void RecordCommands(CommandRegistry& registry, Vantix& vantix, bool bFeatureCommands) {
        CommandRegistry features;
        if (bFeatureCommands) {
            RegisterGenerateCommands(features, vantix);
            RegisterUserListCommands(features, vantix);
            RegisterEditorCommands(features, vantix);
            RegisterPrivateClipboardCommands(features, vantix);
            RegisterControlsWithCodeCommands(features, vantix);
        }
        std::vector<CommandDefinition> colRecorded;
        for (const CommandDefinition& objCommand : registry.Commands())
            if (!objCommand.bBuilt() || features.objFind(objCommand.name)) colRecorded.push_back(objCommand);
        for (CommandDefinition& objCommand : colRecorded) {
            objCommand.handler = [this, sName = objCommand.name](const ActionRequest& request) {
                colCalls.push_back(request.lArgument ? sName + " " + std::to_string(request.lArgument) : sName);
            };
            registry.Register(std::move(objCommand));
        }
    }

    void RunScopeOperation(operations::OperationKind kind, operations::OperationScope scope,
                           const std::shared_ptr<host::VBProject>& project,
                           const std::shared_ptr<host::VBComponent>& component) override {
        colCalls.push_back("RunScopeOperation " + std::to_string(operations::NumberOf(kind)) + " " +
                           std::to_string(operations::NumberOf(scope)) + " " + (project ? project->Name() : "-") + " " +
                           (component ? component->Name() : "-"));
    }
    void RunOperationOnCurrentProcedure(operations::OperationKind kind) override {
        colCalls.push_back("RunOperationOnCurrentProcedure " + std::to_string(operations::NumberOf(kind)));
    }
    void ShowFind() override { colCalls.push_back("ShowFind"); }
    void ShowResultsWindowAgain(operations::OperationKind kind) override {
        colCalls.push_back("ShowResultsWindowAgain " + std::to_string(operations::NumberOf(kind)));
    }
    void CreateOperations() override { colCalls.push_back("CreateOperations"); }
    void DropOperations() override { colCalls.push_back("DropOperations"); }
    void UnloadModelessForms() override { colCalls.push_back("UnloadModelessForms"); }
    bool bRegisterHotKeys(bool) override {
        colCalls.push_back("RegisterHotKeys");
        return true;
    }
    void UnregisterHotKeys() override { colCalls.push_back("UnregisterHotKeys"); }
    void SubclassMainWindow(host::HWND) override { colCalls.push_back("SubclassMainWindow"); }
    void UnsubclassMainWindow(host::HWND) override { colCalls.push_back("UnsubclassMainWindow"); }
};

// A fresh per-user folder under the test output, with environment for a HeadlessSystem.
class TestEnvironment {
public:
    // sName names the folder; sAddInFolder is the add-in's folder (the source share/ by default).
    explicit TestEnvironment(const std::string& sName, std::string sAddInFolder = VANTIX_SOURCE_SHARE);

    const std::string& sConfigHome() const { return m_sConfigHome; }
    std::string sSettingsFile() const;
    platform::Platform MakePlatform() const;

private:
    std::string m_sConfigHome;
    std::string m_sAddInFolder;
};

// One editor with the add-in connected through Connect.
struct ConnectedEditor {
    explicit ConnectedEditor(const std::string& sName, std::string sAddInFolder = VANTIX_SOURCE_SHARE);

    void Connect(long lConnectMode = 0);
    Vantix& Main() { return *objConnect->g_objVantix(); }
    platform::HeadlessUserInterface& UI() {
        return static_cast<platform::HeadlessUserInterface&>(*objConnect->Services().platform.ui);
    }
    // The popup of the add-in with this command-bar name, searched in the bars it lives in.
    std::shared_ptr<host::CommandBar> objAddInBar(const std::string& sName);

    TestEnvironment objEnvironment;
    // Set as the connection's operations and hooks; Connect also records the pending commands.
    std::shared_ptr<RecordingFeatures> objFeatures = std::make_shared<RecordingFeatures>();
    // False: the feature folders' commands run their features instead of being recorded.
    bool bRecordFeatureCommands = true;
    std::shared_ptr<host::memory::MemoryVBE> objVBE;
    std::unique_ptr<shell::Connect> objConnect;
    std::vector<std::string> colErrorReports;
};

// The controls of a bar as "caption|tag|shortcut|group" lines ("popup:" before a popup's caption).
std::vector<std::string> colDescribeControls(host::CommandBar& objBar);

}  // namespace vantix::shell::testing
