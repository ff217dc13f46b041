// The main object's use of the settings store: creating and loading it at start-up, and the
// options that shape the command bars.

#include <utility>

#include "localization/resources.h"
#include "settings/settings.h"
#include "shell/vantix.h"

namespace vantix::shell {

void Vantix::CreateSettings() {
    settings::SettingsEnvironment objEnvironment;
    objEnvironment.ui = Platform().ui;
    objEnvironment.system = Platform().system;
    objEnvironment.addInTitle = m_sTitle;
    objEnvironment.commandKeys = m_registry.Keys();
    objEnvironment.errorReport = [this](const std::string& sNumber, const std::string& sDescription,
                                        const std::string& sProcedure, const std::string& sLine) {
        m_objErrorReporter.ShowErrorReport(sNumber, sDescription, sProcedure, sLine);
    };
    const std::string& sPath = m_objServices.sSettingsFilePath;
    m_objSettingsStore = sPath.empty() ? std::make_shared<settings::SettingsStore>(std::move(objEnvironment))
                                       : std::make_shared<settings::SettingsStore>(std::move(objEnvironment), sPath);
    m_objSettings = std::make_shared<settings::Settings>();
    m_objSettingsStore->Reader().ReadLanguage(*m_objSettings);
    localization::SetLanguage(m_objSettings->language, Platform().system.get());
}

bool Vantix::bLoadSettings() {
    if (!m_objSettings) return false;
    settings::SettingsReader objReader = m_objSettingsStore->Reader();
    const bool bLoaded = objReader.Read(*m_objSettings, [this](int slot, const std::string& sShortcutText) {
        m_objCommandTable.Slot(slot).sShortcutText = sShortcutText;
    });
    m_colSettingsWarnings = objReader.Warnings();
    return bLoaded;
}

bool Vantix::bSubclassIDE() const { return m_objSettings && m_objSettings->subclassIde; }

bool Vantix::bProjectExplorerContextMenus() const {
    return m_objSettings && m_objSettings->projectExplorerContextMenus;
}

std::optional<std::vector<int>> Vantix::ToolbarButtonSlots() {
    std::vector<int> colSlots;
    for (const std::unique_ptr<Button>& objButton : m_colCommandButtons) {
        if (objButton->bIsToolbarButton()) colSlots.push_back(static_cast<int>(objButton->lSlot()));
    }
    return colSlots;
}

void Vantix::LoadToolbarButtonsVisibility() {
    if (!m_objSettings) return;
    const std::vector<int> colSlots = *ToolbarButtonSlots();
    m_objSettingsStore->Reader().ReadToolbarVisibility(*m_objSettings, colSlots);
}

bool Vantix::bToolbarButtonVisible(int lSlot) const {
    return !m_objSettings || m_objSettings->toolbarButtons.IsVisible(lSlot);
}

void Vantix::AddExternalUtilityButtons(bool bKeepClipboard) {
    if (!Bar(BarId::OtherUtilitiesToolbar) || !m_objSettings) return;
    const bool bSaved = bKeepClipboard && bSaveClipboard();
    // The user may have copied something since a picture was last put on the clipboard.
    m_iIconOnClipboard = 0;
    bool bFirst = true;
    for (const settings::ExternalUtility& objUtility : m_objSettings->externalUtilities) {
        AddExternalUtilityButton(objUtility.Description, objUtility.Command, objUtility.Parameters,
                                 objUtility.Maximized, bFirst);
        bFirst = false;
    }
    if (bSaved) bRestoreClipboard();
}

void Vantix::UnregisterHotKeys() {
    if (!m_bHotKeysRegistered) return;
    m_objServices.hooks->UnregisterHotKeys();
    m_bHotKeysRegistered = false;
}

void Vantix::InstallSettings(std::shared_ptr<settings::Settings> objSettings) {
    m_objSettings = std::move(objSettings);
}

void Vantix::RefreshShortcuts() {
    if (!m_objSettings) return;
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        CommandInfo& objInfo = m_objCommandTable.Slot(slot);
        if (objInfo.bShortcutAllowed) objInfo.sShortcutText = m_objSettings->commandShortcuts.Of(slot);
    }
    for (const std::unique_ptr<Button>& objButton : m_colCommandButtons) {
        const std::string& sShortcutText = m_objCommandTable.Slot(static_cast<int>(objButton->lSlot())).sShortcutText;
        try {
            objButton->Control()->SetShortcutText(sShortcutText);
        } catch (const host::HostError&) {
            // A control the user removed keeps nothing to update.
        }
    }
    // Hot keys belong to the subclassed main window; without it none may be registered.
    if (m_bSubclassed) {
        m_objServices.hooks->bRegisterHotKeys(true);
        m_bHotKeysRegistered = true;
    }
}

}  // namespace vantix::shell
