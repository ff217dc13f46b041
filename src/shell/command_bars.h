#pragma once
// The add-in's menus, context-menu entries and toolbar for one connection: the bars and popups it
// creates or adds to, the buttons it put there (each listening to its control's clicks), the
// editor's built-in controls it borrows, the toolbar's remembered state, and removal at shut-down.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/vbe.h"
#include "shell/button.h"
#include "shell/command_bar_layout.h"

namespace vantix::shell {

class Vantix;

class CommandBars {
public:
    // owner supplies the editor, the settings, the commands and the clipboard, and receives the
    // buttons' clicks.
    explicit CommandBars(Vantix& owner);
    CommandBars(const CommandBars&) = delete;
    CommandBars& operator=(const CommandBars&) = delete;

    // Builds every bar's entries with the clipboard kept, then finds the built-in controls.
    void Create();
    // Saves the toolbar's state and deletes everything Create made.
    void Remove();
    // Forgets the buttons of an earlier connection without touching their controls.
    void ForgetButtons();

    void AddExternalUtilityButtons(bool keepClipboard);
    void RemoveExternalUtilityButtons();
    void RestoreToolbarState();
    void SaveToolbarState();
    // The toolbar's command buttons' slots, in the order they were added.
    std::vector<int> ToolbarButtonSlots() const;
    // Gives every command button the shortcut text its slot has now.
    void RefreshShortcutTexts();
    // The Enabled state of the main popup's first entry; false without it.
    bool bMainPopupFirstEntryEnabled() const;

    const std::vector<std::unique_ptr<Button>>& CommandButtons() const { return m_commandButtons; }
    const std::vector<std::unique_ptr<Button>>& ExternalUtilityButtons() const { return m_externalUtilityButtons; }
    const std::shared_ptr<host::CommandBar>& Toolbar() const { return m_toolbar; }
    // A built-in control found by Create by its Id; nullptr when it was not found.
    std::shared_ptr<host::CommandBarControl> objBuiltInControl(long id) const;

private:
    void BuildCommandBarEntries();
    void FillBar(BarId bar);
    void AddPopup(const PopupLayout& layout);
    void AddToolbar(const std::string& name);
    std::shared_ptr<host::CommandBar> objGetCommandBarByName(const std::string& name);
    std::shared_ptr<host::CommandBarControl> AddCommandBarPopup(const std::shared_ptr<host::CommandBar>& commandBar,
                                                                const std::string& name, const std::string& caption,
                                                                bool beginGroup);
    void AddCommandButton(const std::shared_ptr<host::CommandBar>& container, long action, int slot, bool beginGroup);
    bool bLoadIconPicture(int icon);
    bool bPasteFace(const std::shared_ptr<host::CommandBarControl>& control);
    void AddExternalUtilityButton(const std::string& description, const std::string& command,
                                  const std::string& parameters, bool maximized, bool first);
    void LoadToolbarButtonsVisibility();
    bool bToolbarButtonVisible(int slot) const;
    void FindBuiltInControls();
    std::shared_ptr<host::CommandBarControl> objFindButton(const std::shared_ptr<host::CommandBar>& bar, long id) const;
    std::shared_ptr<host::CommandBar> objFindEditToolbar() const;
    void DeleteAddInControls();
    void DeletePopups();
    void DeleteToolbar();
    std::shared_ptr<host::CommandBar>& Bar(BarId bar) { return m_bars[static_cast<std::size_t>(bar)]; }
    std::shared_ptr<host::CommandBarControl>& PopupControl(BarId bar) {
        return m_popupControls[static_cast<std::size_t>(bar)];
    }

    Vantix& m_owner;
    std::vector<std::unique_ptr<Button>> m_commandButtons;
    std::vector<std::unique_ptr<Button>> m_externalUtilityButtons;
    std::shared_ptr<host::CommandBar> m_toolbar;
    // The bars by role: editor bars found by name, and the add-in's popups' own bars.
    std::array<std::shared_ptr<host::CommandBar>, kBarIdCount> m_bars{};
    std::array<std::shared_ptr<host::CommandBarControl>, kBarIdCount> m_popupControls{};
    std::map<long, std::shared_ptr<host::CommandBarControl>> m_builtInControls;
    int m_iconOnClipboard = 0;
};

}  // namespace vantix::shell
