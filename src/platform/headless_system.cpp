/*
 * Answers questions about the user and machine from the environment, read through a replaceable
 * function so tests can supply their own variables. A locale name is cut into language and
 * territory and matched against a table of identifiers; folders are returned with a trailing
 * slash. The configuration folder is created when missing.
 */
#include "platform/headless_system.h"

#include <filesystem>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vantix::platform {

namespace {

// One row maps a language, and optionally a territory, to an identifier.
struct LocaleLanguage {
    const char* language;
    const char* territory;  // "" matches every territory
    int identifier;
};

// The more specific territory rows come first.
constexpr LocaleLanguage kLocaleLanguages[] = {
    {"pt", "BR", 1046}, {"pt", "", 2070}, {"es", "MX", 2058}, {"es", "", 3082}, {"en", "GB", 2057},
    {"en", "", 1033},   {"it", "", 1040}, {"fr", "CA", 3084}, {"fr", "", 1036}, {"de", "AT", 3079},
    {"de", "CH", 2055}, {"de", "", 1031}, {"ca", "", 1027},   {"eu", "", 1069}, {"gl", "", 1110},
    {"nl", "", 1043},   {"ru", "", 1049}, {"pl", "", 1045},   {"ja", "", 1041}, {"zh", "", 2052},
    {"sv", "", 1053},   {"da", "", 1030}, {"fi", "", 1035},   {"nb", "", 1044}, {"el", "", 1032},
    {"tr", "", 1055},   {"cs", "", 1029}, {"hu", "", 1038},   {"ko", "", 1042}, {"ro", "", 1048},
};

constexpr int kEnglishUnitedStates = 1033;

std::string sWithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

// Trace: "es_MX.UTF-8" is cut at the first "." or "@" to "es_MX", split into "es" and "MX", and
// matches the row giving 2058; "es_AR" passes that row and matches the wildcard row, 3082. A name
// without "_" has an empty territory and matches only wildcard rows; an unknown language such as
// "C" gives 1033.
int lLanguageIdentifierOfLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    const std::string language = name.substr(0, underscore);
    const std::string territory = underscore == std::string::npos ? "" : name.substr(underscore + 1);
    for (const LocaleLanguage& row : kLocaleLanguages) {
        if (language != row.language) continue;
        // The first matching row wins, so a wildcard row placed above a specific one would hide
        // it.
        if (*row.territory == '\0' || territory == row.territory) return row.identifier;
    }
    return kEnglishUnitedStates;
}

HeadlessSystem::HeadlessSystem(std::string defaultAddInFolder, Environment environment)
    : m_sDefaultAddInFolder(std::move(defaultAddInFolder)), m_fnEnvironment(std::move(environment)) {
    // Without a supplied reader, the real process environment is used through getenv.
    if (!m_fnEnvironment) m_fnEnvironment = [](const char* name) -> const char* { return std::getenv(name); };
}

std::string HeadlessSystem::sVariable(const char* name) const {
    const char* value = m_fnEnvironment(name);
    return value ? value : "";
}

std::string HeadlessSystem::UserName() {
    const uid_t uid = ::getuid();
    // sysconf returns -1 when no limit is known; 16384 bytes are used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // Any lookup failure, a too-small buffer included, falls back to $USER; both answers are cut
    // to 255 characters.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return std::string(found->pw_name).substr(0, 255);
    return sVariable("USER").substr(0, 255);
}

int HeadlessSystem::DefaultUserLanguage() {
    // The first variable that is set decides, as for every program's messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = sVariable(name);
        if (!value.empty()) return lLanguageIdentifierOfLocale(value);
    }
    return kEnglishUnitedStates;
}

std::string HeadlessSystem::ApplicationDataFolder() {
    const std::string config = sVariable("XDG_CONFIG_HOME");
    std::string folder;
    // The base directory rules ignore a relative path.
    if (!config.empty() && config.front() == '/') {
        folder = sWithTrailingSlash(config);
    } else {
        const std::string home = sVariable("HOME");
        if (home.empty()) return "";
        folder = sWithTrailingSlash(home) + ".config/";
    }
    // The base directory rules create a missing folder (mode 0700) on first write; a fresh
    // machine or a CI job often has none yet.
    std::error_code ec;
    // Permissions are set only when this call created the folder, leaving an existing one's mode
    // alone; errors land in ec, and the path is returned even if creation failed.
    if (!std::filesystem::exists(folder, ec) && std::filesystem::create_directories(folder, ec))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    return folder;
}

std::string HeadlessSystem::AddInFolder() {
    const std::string home = sVariable("VANTIX_HOME");
    // $VANTIX_HOME overrides the default; an empty result gets no slash.
    return sWithTrailingSlash(home.empty() ? m_sDefaultAddInFolder : home);
}

}  // namespace vantix::platform
