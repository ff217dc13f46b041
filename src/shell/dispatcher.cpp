/*
 * Routes an action code to its registered handler. ExecuteAction looks up the route, checks the
 * commands-enabled gate, copies the handler, and calls it with a request built by objBuildRequest.
 * For scoped routes, objBuildRequest reads the editor's active project and selected component and
 * chooses the operation scope from the route's ScopeRule. The busy flag, held through BusyGuard,
 * makes a dispatch that starts while another runs return at once.
 */
#include "shell/dispatcher.h"

#include <utility>

#include "host/host_error.h"

namespace vantix::shell {

namespace {

// Only a HostError thrown by the read is turned into a null result; any other exception passes
// through.
template <typename Read>
auto objReadTrapped(Read fnRead) -> decltype(fnRead()) {
    try {
        return fnRead();
    } catch (const host::HostError&) {
        // A failed read leaves the project or component empty instead of aborting the dispatch.
        return nullptr;
    }
}

}  // namespace

Dispatcher::Dispatcher(std::shared_ptr<host::VBE> vbe, const CommandRegistry& registry,
                       std::function<bool()> commandsEnabled)
    : m_objVBE(std::move(vbe)), m_registry(registry), m_fnCommandsEnabled(std::move(commandsEnabled)) {}

ActionRequest Dispatcher::objBuildRequest(const ActionRoute& route) const {
    ActionRequest request;
    request.lAction = route.lAction;
    request.lArgument = route.lArgument;
    switch (route.eScope) {
    case ScopeRule::None:
    case ScopeRule::CurrentProcedure: break;
    case ScopeRule::ProjectGroup: request.scope = operations::OperationScope::ProjectGroup; break;
    case ScopeRule::ProjectWindowSelection:
        request.objProject = objReadTrapped([&] { return m_objVBE->ActiveVBProject(); });
        request.objComponent = objReadTrapped([&] { return m_objVBE->SelectedVBComponent(); });
        request.scope =
            request.objComponent ? operations::OperationScope::Component : operations::OperationScope::Project;
        break;
    case ScopeRule::SelectedComponent:
        request.objProject = objReadTrapped([&] { return m_objVBE->ActiveVBProject(); });
        request.objComponent = objReadTrapped([&] { return m_objVBE->SelectedVBComponent(); });
        // This rule always asks for Component scope, even when the component read gave null.
        request.scope = operations::OperationScope::Component;
        break;
    }
    return request;
}

void Dispatcher::ExecuteAction(long lAction) {
    // The check comes before the guard. If a nested call created its own guard first, that guard's
    // destructor would clear the flag while the outer dispatch was still running.
    if (m_bBusy) return;
    BusyGuard guard(*this);
    const std::optional<ActionRoute> route = m_registry.objFindRoute(lAction);
    if (!route) return;
    if (route->bNeedsCommandsEnabled && !m_fnCommandsEnabled()) return;
    // The handler is copied: a command may register or replace commands while it runs.
    const ActionHandler handler = route->command->handler;
    if (handler) handler(objBuildRequest(*route));
}

}  // namespace vantix::shell
