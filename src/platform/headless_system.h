#pragma once
// Facts about the user and the machine taken from the process environment: the user name from
// the password database (else $USER), the language from $LC_ALL, $LC_MESSAGES or $LANG, the
// folders from $XDG_CONFIG_HOME, $HOME and $VANTIX_HOME.

#include <functional>
#include <string>

#include "platform/system.h"

namespace vantix::platform {

class HeadlessSystem : public System {
public:
    // Reads a variable of the environment; nullptr when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // defaultAddInFolder is the share/ folder used when $VANTIX_HOME is not set.
    explicit HeadlessSystem(std::string defaultAddInFolder, Environment environment = {});

    std::string UserName() override;
    int DefaultUserLanguage() override;
    int AnsiCodePage() override { return 1252; }
    std::string ApplicationDataFolder() override;
    std::string AddInFolder() override;

private:
    std::string sVariable(const char* name) const;

    std::string m_sDefaultAddInFolder;
    Environment m_fnEnvironment;
};

// The Windows language identifier of a POSIX locale name ("es_ES.UTF-8" -> 3082,
// "pt_BR" -> 1046, "C" -> 1033); 1033 for a language without one.
int lLanguageIdentifierOfLocale(const std::string& locale);

}  // namespace vantix::platform
