#include "shell/connect.h"

#include <utility>

#include "shell/operations/operation_commands.h"
#include "shell/shortcuts/shortcut_hooks.h"

namespace vantix::shell {

Connect::Connect(ConnectionServices objServices) : m_objServices(std::move(objServices)) {
    if (!m_objServices.operations) m_objServices.operations = std::make_shared<AddInOperations>();
    if (!m_objServices.hooks) m_objServices.hooks = std::make_shared<ShortcutShellHooks>();
}

Connect::~Connect() {
    // An editor that unloads without disconnecting still gets its command bars back.
    if (m_objVantix) OnDisconnection(0);
}

void Connect::OnConnection(std::shared_ptr<host::VBE> Application, long ConnectMode, std::shared_ptr<AddIn> AddInInst,
                           const std::vector<host::Variant>&) {
    if (ConnectMode == kConnectModeExternal) return;
    // A second connection without a disconnection first would leave the first one's entries behind.
    if (m_objVantix) OnDisconnection(0);
    m_objVBE = std::move(Application);
    m_objVantix = std::make_unique<Vantix>(m_objVBE, m_objServices);
    m_objVantix->StartUp(std::move(AddInInst));
}

void Connect::OnDisconnection(long, const std::vector<host::Variant>&) {
    if (!m_objVantix) return;
    m_objVantix->ShutDown();
    m_objVantix.reset();
}

void Connect::OnAddInsUpdate(const std::vector<host::Variant>&) {}

void Connect::OnStartupComplete(const std::vector<host::Variant>&) {}

void Connect::OnBeginShutdown(const std::vector<host::Variant>&) {}

}  // namespace vantix::shell
