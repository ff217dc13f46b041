/*
 * Builds Button objects through two factories, each of which sets the fields of its own kind
 * before subscribing to the control's click event. Each click is routed to the main object, either
 * as an action code or as an external program to start. The subscription cookie is kept so that
 * the destructor can unregister the handler. Editor errors raised while subscribing or
 * unsubscribing are swallowed, and a button whose subscription failed simply never reacts to
 * clicks.
 */
#include "shell/button.h"

#include <utility>

#include "shell/vantix.h"

namespace vantix::shell {

Button::Button(Vantix& objVantix, std::shared_ptr<host::CommandBarControl> objControl)
    : m_objVantix(objVantix), m_objControl(std::move(objControl)) {}

std::unique_ptr<Button> Button::objCreateCommandButton(Vantix& objVantix,
                                                       std::shared_ptr<host::CommandBarControl> objControl,
                                                       long lAction, long lSlot, bool bIsToolbarButton) {
    // Uses new because the constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Button> objButton(new Button(objVantix, std::move(objControl)));
    objButton->m_lAction = lAction;
    objButton->m_lSlot = lSlot;
    objButton->m_bIsToolbarButton = bIsToolbarButton;
    // Subscribes last, once every field is set. The handler captures this, which stays valid
    // because the Button lives on the heap behind its unique_ptr.
    objButton->ListenToClicks();
    return objButton;
}

std::unique_ptr<Button> Button::objCreateExternalUtilityButton(Vantix& objVantix,
                                                               std::shared_ptr<host::CommandBarControl> objControl,
                                                               std::string sCommand, std::string sParameters,
                                                               bool bOpenMaximized) {
    std::unique_ptr<Button> objButton(new Button(objVantix, std::move(objControl)));
    objButton->m_bIsExternalUtility = true;
    objButton->m_sCommand = std::move(sCommand);
    objButton->m_sParameters = std::move(sParameters);
    objButton->m_bOpenMaximized = bOpenMaximized;
    objButton->ListenToClicks();
    return objButton;
}

Button::~Button() {
    // Without an events object no handler was ever added, so there is nothing to remove.
    if (!m_objCommandBarEvents) return;
    try {
        m_objCommandBarEvents->RemoveClickHandler(m_lClickCookie);
    } catch (const host::HostError&) {
        // The editor may already have dropped the control's events.
    }
}

void Button::ListenToClicks() {
    try {
        // A null events object or an editor error both leave the button without a click handler.
        m_objCommandBarEvents = m_objVantix.VBE()->Events()->CommandBarEvents(m_objControl);
        if (!m_objCommandBarEvents) return;
        m_lClickCookie = m_objCommandBarEvents->AddClickHandler(
            [this](const std::shared_ptr<host::CommandBarControl>&, bool&, bool&) { m_objCommandBarEvents_Click(); });
    } catch (const host::HostError&) {
        // Cleared so that the destructor does not try to remove a handler that was never added.
        m_objCommandBarEvents.reset();
    }
}

// External-utility buttons ignore m_lAction, and command buttons ignore the command fields.
void Button::m_objCommandBarEvents_Click() {
    if (m_bIsExternalUtility) {
        m_objVantix.RunExternalUtility(m_sCommand, m_sParameters, m_bOpenMaximized);
    } else {
        m_objVantix.ExecuteAction(m_lAction);
    }
}

bool Button::bVisible() const {
    try {
        // A null control counts as not visible, just as an editor error does.
        return m_objControl && m_objControl->Visible();
    } catch (const host::HostError&) {
        return false;
    }
}

}  // namespace vantix::shell
