#pragma once
// The add-in's single main object for one connection: start-up and shut-down in their fixed
// order, the command table, the dispatcher with its busy flag, the editor-state switch, and the
// shared services other features borrow. Its command bars and their buttons are CommandBars'.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "host/vbe.h"
#include "localization/texts.h"
#include "operations/form_progress.h"
#include "operations/ide_state_control.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "shell/button.h"
#include "shell/command_bars.h"
#include "shell/command_registry.h"
#include "shell/command_table.h"
#include "shell/dispatcher.h"
#include "shell/error_report.h"
#include "shell/shell_hooks.h"

namespace vantix::shell {

class OperationCommands;
class Vantix;

// The editor's record of a loaded add-in; only its ProgId matters to the add-in.
class AddIn {
public:
    explicit AddIn(std::string progId) : m_sProgId(std::move(progId)) {}
    const std::string& ProgId() const { return m_sProgId; }

private:
    std::string m_sProgId;
};

// What one connection brings: system services, the features outside the shell, and how the
// error report's dialog is shown.
struct ConnectionServices {
    platform::Platform platform;
    // The scope operations' entry points; Connect puts the add-in's own in place when none is given.
    std::shared_ptr<OperationCommands> operations;
    // The features that start-up and shut-down reach; Connect puts ShortcutShellHooks in place.
    std::shared_ptr<ShellHooks> hooks;
    // Registers the connection's commands when its main object is made; empty: the add-in's own
    // list (RegisterAddInCommands).
    std::function<void(CommandRegistry&, Vantix&)> registerCommands;
    ErrorReporter::FormRunner errorFormRunner;
    // A settings file to use as it is instead of the user's (no first-use steps); "" for the user's.
    std::string sSettingsFilePath;
    // The front end's progress window for walks; none shows the progress form headless.
    operations::FormProgressView* progressView = nullptr;
};

// The add-in's title: the localized title when there is one, else the title kept so far.
std::string sChooseAddInTitle(const std::string& currentTitle, const std::string& localizedTitle);

class Vantix : public settings::SettingsOwner, public operations::IdeStateControl {
public:
    Vantix(std::shared_ptr<host::VBE> vbe, ConnectionServices& services);
    ~Vantix() override;
    Vantix(const Vantix&) = delete;
    Vantix& operator=(const Vantix&) = delete;

    void StartUp(std::shared_ptr<shell::AddIn> addIn);
    void ShutDown();

    // False marks the add-in busy and disables the editor's close item and every command bar
    // control except those of "Forms"; True puts back what False changed.
    void SetIDEState(bool enabled) override;
    // Whether the add-in may change code now: the Enabled state of the main popup's first entry.
    bool bCommandsEnabled() override;
    void ExecuteAction(long lAction);
    // eCase 1 upper case, 2 lower case, on the selection of the active code pane.
    void ConvertSelectionCase(int eCase);
    void RunExternalUtility(const std::string& sCommand, const std::string& sParameters, bool bOpenMaximized);

    // The settings store's side of saving: hot keys go, new settings come in, shortcuts refresh.
    void UnregisterHotKeys() override;
    void InstallSettings(std::shared_ptr<settings::Settings> objSettings) override;
    void RefreshShortcuts() override;
    std::optional<std::vector<int>> ToolbarButtonSlots() override;

    // The system clipboard's text, rich text or picture, kept while the add-in borrows it.
    bool bSaveClipboard();
    bool bRestoreClipboard();

    // Command bars.
    void CreateCommandBars() { m_commandBars.Create(); }
    void AddExternalUtilityButtons(bool keepClipboard) { m_commandBars.AddExternalUtilityButtons(keepClipboard); }
    void RemoveExternalUtilityButtons() { m_commandBars.RemoveExternalUtilityButtons(); }
    void RestoreToolbarState() { m_commandBars.RestoreToolbarState(); }
    void SaveToolbarState() { m_commandBars.SaveToolbarState(); }

    // Shared services and read-only state.
    const std::shared_ptr<host::VBE>& VBE() const { return m_objVBE; }
    platform::Platform& Platform() { return m_objServices.platform; }
    ConnectionServices& Services() { return m_objServices; }
    ErrorReporter& ErrorReport() { return m_objErrorReporter; }
    // The connection's language and texts; their parameter mismatches go to this connection's error report.
    localization::Texts& Texts() { return m_texts; }
    const localization::Texts& Texts() const { return m_texts; }
    const std::shared_ptr<shell::AddIn>& AddIn() const { return m_objAddIn; }
    const std::shared_ptr<settings::Settings>& Settings() const { return m_objSettings; }
    void SetSettings(std::shared_ptr<settings::Settings> objSettings) { m_objSettings = std::move(objSettings); }
    const std::shared_ptr<settings::SettingsStore>& SettingsStore() const { return m_objSettingsStore; }
    // The option values start-up could not use and replaced by defaults.
    const std::vector<std::string>& SettingsWarnings() const { return m_colSettingsWarnings; }
    const std::string& sAddInRegistryKey() const { return m_sAddInRegistryKey; }
    const std::string& sTitle() const { return m_sTitle; }
    const std::string& sHelpFile() const { return m_sHelpFile; }
    const std::string& sDeclarationsCaption() const { return m_sDeclarationsCaption; }
    host::HWND lMainWindowHandle() const { return m_lMainWindowHandle; }
    // Every command, registered by its feature when the main object was made.
    const CommandRegistry& Registry() const { return m_registry; }
    CommandRegistry& Registry() { return m_registry; }
    const CommandTable& Commands() const { return m_objCommandTable; }
    CommandTable& Commands() { return m_objCommandTable; }
    const std::vector<std::unique_ptr<Button>>& CommandButtons() const { return m_commandBars.CommandButtons(); }
    const std::vector<std::unique_ptr<Button>>& ExternalUtilityButtons() const {
        return m_commandBars.ExternalUtilityButtons();
    }
    const std::shared_ptr<host::CommandBar>& Toolbar() const { return m_commandBars.Toolbar(); }
    const std::vector<std::string>& FavoriteProcedures() const { return m_colFavoriteProcedures; }
    const std::string& sLocalsWindowCaption() const { return m_sLocalsWindowCaption; }
    const std::string& sWatchWindowCaption() const { return m_sWatchWindowCaption; }
    bool bHotKeysRegistered() const { return m_bHotKeysRegistered; }
    bool bBusy() const { return m_objDispatcher.bBusy(); }
    void SetBusy(bool bBusy) { m_objDispatcher.SetBusy(bBusy); }
    long lLastResultsWindowType() const { return m_lLastResultsWindowType; }
    void SetLastResultsWindowType(long lType) { m_lLastResultsWindowType = lType; }
    void SetHelpWindowHandle(host::HWND hWnd) { m_lHelpWindowHandle = hWnd; }
    // A built-in control found at start-up by its Id (19, 22, 192, 2552, 2525..2528, 2555, 2556).
    std::shared_ptr<host::CommandBarControl> objBuiltInControl(long id) const {
        return m_commandBars.objBuiltInControl(id);
    }
    std::shared_ptr<host::CommandBarControl> objCommandBarButtonCopy() const { return objBuiltInControl(19); }
    std::shared_ptr<host::CommandBarControl> objCommandBarButtonPaste() const { return objBuiltInControl(22); }

    // Clipboard primitives: four tries 1 ms apart, then message ClipboardUnavailable.
    bool bClipboardClear();
    bool bClipboardSet(const std::string& format, const std::string& sData);
    std::optional<std::string> objClipboardGet(const std::string& format);

    // The editor and services as the code-reading functions take them.
    code::CodeContext CodeContext();

    // Shows a message box with the add-in's title.
    int MsgBox(const std::string& prompt, int buttons);

private:
    struct SavedClipboard {
        std::optional<std::string> sText;
        std::optional<std::string> sRichText;
        std::optional<std::string> sPicture;
    };
    struct SavedIDEState {
        bool bBusy = false;
        std::vector<std::pair<std::shared_ptr<host::CommandBarControl>, bool>> colEnabled;
    };

    host::HWND lGetMainWindowHandle();
    // The settings object's part of start-up; these are the shell's only readers of settings.
    void CreateSettings();
    bool bLoadSettings();
    bool bSubclassIDE() const;
    void LoadFavoriteProcedures();
    void TakeToolWindowCaptions();
    std::string sWindowCaptionOfType(host::vbext_WindowType type);
    void SetCloseItemEnabled(bool enabled);
    void SetCommandBarsEnabled(bool enabled, bool record);

    std::shared_ptr<host::VBE> m_objVBE;
    ConnectionServices& m_objServices;
    localization::Texts m_texts;
    ErrorReporter m_objErrorReporter;
    CommandRegistry m_registry;
    Dispatcher m_objDispatcher;
    CommandTable m_objCommandTable;

    std::shared_ptr<shell::AddIn> m_objAddIn;
    std::shared_ptr<settings::Settings> m_objSettings;
    std::shared_ptr<settings::SettingsStore> m_objSettingsStore;
    std::vector<std::string> m_colSettingsWarnings;
    std::string m_sAddInRegistryKey;
    std::string m_sTitle;
    std::string m_sHelpFile;
    std::string m_sDeclarationsCaption;
    std::string m_sLocalsWindowCaption;
    std::string m_sWatchWindowCaption;
    host::HWND m_lMainWindowHandle = 0;
    host::HWND m_lHelpWindowHandle = 0;
    bool m_bHotKeysRegistered = false;
    bool m_bSubclassed = false;
    bool m_bFeaturesStarted = false;
    long m_lLastResultsWindowType = 0;
    std::vector<std::string> m_colFavoriteProcedures;

    CommandBars m_commandBars;

    std::optional<SavedClipboard> m_objSavedClipboard;
    std::optional<SavedIDEState> m_objSavedIDEState;
};

}  // namespace vantix::shell
