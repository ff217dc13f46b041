#pragma once
// ExecuteAction: runs the command that answers an action code, with the scope its place implies.
// The dispatcher owns the busy flag (a second dispatch while one runs returns at once) and the
// gate that keeps code-changing commands from running while the editor refuses commands.

#include <functional>
#include <memory>

#include "host/vbe.h"
#include "shell/command_registry.h"

namespace vantix::shell {

class Dispatcher {
public:
    // commandsEnabled is asked only for commands that need commands enabled. The registry
    // outlives the dispatcher.
    Dispatcher(std::shared_ptr<host::VBE> vbe, const CommandRegistry& registry, std::function<bool()> commandsEnabled);

    // A code no command answers, and a command not built yet, do nothing.
    void ExecuteAction(long lAction);

    bool bBusy() const { return m_bBusy; }
    void SetBusy(bool bBusy) { m_bBusy = bBusy; }

    // Sets the busy flag for its lifetime and clears it on every way out.
    class BusyGuard {
    public:
        explicit BusyGuard(Dispatcher& dispatcher) : m_objDispatcher(dispatcher) { m_objDispatcher.m_bBusy = true; }
        ~BusyGuard() { m_objDispatcher.m_bBusy = false; }
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;

    private:
        Dispatcher& m_objDispatcher;
    };

private:
    ActionRequest objBuildRequest(const ActionRoute& route) const;

    std::shared_ptr<host::VBE> m_objVBE;
    const CommandRegistry& m_registry;
    std::function<bool()> m_fnCommandsEnabled;
    bool m_bBusy = false;
};

}  // namespace vantix::shell
