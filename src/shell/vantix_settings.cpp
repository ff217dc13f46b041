// The main object's use of the settings store: creating and loading it at start-up, and taking
// in what a save changed.

#include <utility>

#include "settings/settings.h"
#include "shell/vantix.h"

namespace vantix::shell {

// Builds the store from the platform's services, the title, the registry's command keys, the texts
// and an error callback. It then reads only the language into a new settings object and switches
// the texts to it. The other settings keep their defaults until bLoadSettings runs.
void Vantix::CreateSettings() {
    settings::SettingsEnvironment objEnvironment;
    objEnvironment.ui = Platform().ui;
    objEnvironment.system = Platform().system;
    objEnvironment.addInTitle = m_sTitle;
    objEnvironment.commandKeys = m_registry.Keys();
    objEnvironment.texts = &m_texts;
    // Store errors go to this connection's error report. The lambda captures this, so it is valid
    // only while this main object lives.
    objEnvironment.errorReport = [this](const std::string& sNumber, const std::string& sDescription,
                                        const std::string& sProcedure, const std::string& sLine) {
        m_objErrorReporter.ShowErrorReport(sNumber, sDescription, sProcedure, sLine);
    };
    const std::string& sPath = m_objServices.sSettingsFilePath;
    // An empty path takes the constructor for the user's own file.
    m_objSettingsStore = sPath.empty() ? std::make_shared<settings::SettingsStore>(std::move(objEnvironment))
                                       : std::make_shared<settings::SettingsStore>(std::move(objEnvironment), sPath);
    m_objSettings = std::make_shared<settings::Settings>();
    m_objSettingsStore->Reader().ReadLanguage(*m_objSettings);
    m_texts.SetLanguage(m_objSettings->language, Platform().system.get());
}

bool Vantix::bLoadSettings() {
    // If CreateSettings has not made the settings object yet, nothing is read and false is
    // returned.
    if (!m_objSettings) return false;
    settings::SettingsReader objReader = m_objSettingsStore->Reader();
    // Each shortcut text goes into its command table slot as it is read. The warnings taken
    // afterwards replace those of any earlier load.
    const bool bLoaded = objReader.Read(*m_objSettings, [this](int slot, const std::string& sShortcutText) {
        m_objCommandTable.Slot(slot).sShortcutText = sShortcutText;
    });
    m_colSettingsWarnings = objReader.Warnings();
    return bLoaded;
}

bool Vantix::bSubclassIDE() const { return m_objSettings && m_objSettings->subclassIde; }

std::optional<std::vector<int>> Vantix::ToolbarButtonSlots() { return m_commandBars.ToolbarButtonSlots(); }

void Vantix::UnregisterHotKeys() {
    // With no hot keys registered the hooks are not called, so a second call does nothing.
    if (!m_bHotKeysRegistered) return;
    m_objServices.hooks->UnregisterHotKeys();
    m_bHotKeysRegistered = false;
}

void Vantix::InstallSettings(std::shared_ptr<settings::Settings> objSettings) {
    // Only the pointer changes here; shortcut texts and hot keys follow in RefreshShortcuts.
    m_objSettings = std::move(objSettings);
}

void Vantix::RefreshShortcuts() {
    if (!m_objSettings) return;
    // Slots whose command allows no shortcut keep their text; the others take the new settings'
    // text.
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        CommandInfo& objInfo = m_objCommandTable.Slot(slot);
        if (objInfo.bShortcutAllowed) objInfo.sShortcutText = m_objSettings->commandShortcuts.Of(slot);
    }
    m_commandBars.RefreshShortcutTexts();
    // Hot keys belong to the subclassed main window; without it none may be registered.
    if (m_bSubclassed) {
        m_objServices.hooks->bRegisterHotKeys(true);
        m_bHotKeysRegistered = true;
    }
}

}  // namespace vantix::shell
