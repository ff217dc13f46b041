#pragma once
// Facts about the user and the machine.

#include <string>

namespace vantix::platform {

class System {
public:
    virtual ~System() = default;
    virtual std::string UserName() = 0;
    // The Windows language identifier of the user's language (1033 English, 3082 Spanish, ...).
    virtual int DefaultUserLanguage() = 0;
    virtual int AnsiCodePage() = 0;
    // The user's application-data folder ($XDG_CONFIG_HOME or ~/.config).
    virtual std::string ApplicationDataFolder() = 0;
    // The folder the add-in is installed in: its share/ folder ($VANTIX_HOME overrides).
    virtual std::string AddInFolder() = 0;
};

}  // namespace vantix::platform
