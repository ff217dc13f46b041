#pragma once
// A Button stands for one control the add-in put into a command bar. A command button sends its
// action code to the main object's dispatcher when clicked; an external-utility button starts its
// program. The object listens to the control's click for as long as it lives.

#include <memory>
#include <string>

#include "host/vbe.h"

namespace vantix::shell {

class Vantix;

class Button {
public:
    // A command button; bIsToolbarButton when the control sits directly on a toolbar.
    static std::unique_ptr<Button> objCreateCommandButton(Vantix& objVantix,
                                                          std::shared_ptr<host::CommandBarControl> objControl,
                                                          long lAction, long lSlot, bool bIsToolbarButton);
    static std::unique_ptr<Button> objCreateExternalUtilityButton(Vantix& objVantix,
                                                                  std::shared_ptr<host::CommandBarControl> objControl,
                                                                  std::string sCommand, std::string sParameters,
                                                                  bool bOpenMaximized);
    ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    bool bIsExternalUtility() const { return m_bIsExternalUtility; }
    long lAction() const { return m_lAction; }
    long lSlot() const { return m_lSlot; }
    bool bIsToolbarButton() const { return m_bIsToolbarButton; }
    const std::string& sCommand() const { return m_sCommand; }
    const std::string& sParameters() const { return m_sParameters; }
    bool bOpenMaximized() const { return m_bOpenMaximized; }
    const std::shared_ptr<host::CommandBarControl>& Control() const { return m_objControl; }
    // The control's Visible; false when the editor raises an error.
    bool bVisible() const;

private:
    Button(Vantix& objVantix, std::shared_ptr<host::CommandBarControl> objControl);
    void ListenToClicks();
    void m_objCommandBarEvents_Click();

    Vantix& m_objVantix;
    bool m_bIsExternalUtility = false;
    long m_lAction = 0;
    long m_lSlot = 0;
    bool m_bIsToolbarButton = false;
    std::string m_sCommand;
    std::string m_sParameters;
    bool m_bOpenMaximized = false;
    std::shared_ptr<host::CommandBarControl> m_objControl;
    std::shared_ptr<host::CommandBarEvents> m_objCommandBarEvents;
    long m_lClickCookie = 0;
};

}  // namespace vantix::shell
