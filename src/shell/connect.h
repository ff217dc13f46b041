#pragma once
// The editor's entry into the add-in. One Connect is one connection: it holds the editor's root
// object (g_objVBE) and the single main object (g_objVantix) from OnConnection to
// OnDisconnection, so several editors can each have the add-in loaded in one process, each with
// its own language and error report (the main object's Texts).

#include <memory>
#include <vector>

#include "host/vbe.h"
#include "shell/vantix.h"

namespace vantix::shell {

// The editor's connect mode for an add-in connected by another program through the add-ins
// collection; such a connection does nothing.
inline constexpr long kConnectModeExternal = 2;

class Connect {
public:
    // Services without operations get AddInOperations, without hooks ShortcutShellHooks.
    explicit Connect(ConnectionServices objServices);
    ~Connect();
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    void OnConnection(std::shared_ptr<host::VBE> Application, long ConnectMode, std::shared_ptr<AddIn> AddInInst,
                      const std::vector<host::Variant>& custom = {});
    void OnDisconnection(long RemoveMode, const std::vector<host::Variant>& custom = {});
    void OnAddInsUpdate(const std::vector<host::Variant>& custom = {});
    void OnStartupComplete(const std::vector<host::Variant>& custom = {});
    void OnBeginShutdown(const std::vector<host::Variant>& custom = {});

    // Nothing before connection and after disconnection.
    Vantix* g_objVantix() const { return m_objVantix.get(); }
    const std::shared_ptr<host::VBE>& g_objVBE() const { return m_objVBE; }
    ConnectionServices& Services() { return m_objServices; }

private:
    ConnectionServices m_objServices;
    std::shared_ptr<host::VBE> m_objVBE;
    std::unique_ptr<Vantix> m_objVantix;
};

}  // namespace vantix::shell
