/*
 * Tests HeadlessSystem, which is built from a shared-data folder and an environment lookup
 * function, so each test supplies its own variables instead of touching the process environment.
 * Covers mapping locale names to language identifiers, which variable decides the language, how
 * the configuration and add-in folders are derived, the code page, and the login name.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <map>

#include "platform/headless_system.h"

namespace vantix::platform {
namespace {

// The map sits behind a shared_ptr captured by the lookup, so the c_str pointers it returns stay
// valid as long as the system keeps the function; an unknown name yields nullptr, as getenv does.
HeadlessSystem MakeSystem(std::map<std::string, std::string> variables) {
    auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(variables));
    return HeadlessSystem("/opt/vantix/share", [shared](const char* name) -> const char* {
        auto it = shared->find(name);
        return it == shared->end() ? nullptr : it->second.c_str();
    });
}

TEST(HeadlessSystem, LocaleNamesMapToLanguageIdentifiers) {
    // The cases show that encoding and @modifier suffixes are ignored, a bare language maps ("es"
    // gives 3082), Brazilian and European Portuguese differ, and C, POSIX, unknown and empty names
    // fall back to 1033; "pt_BRX" gets plain Portuguese, so the territory has to match whole.
    const std::pair<const char*, int> cases[] = {
        {"es_ES.UTF-8", 3082}, {"es", 3082},         {"en_US.UTF-8", 1033}, {"it_IT", 1040},
        {"fr_FR.UTF-8", 1036}, {"de_DE@euro", 1031}, {"pt_PT.UTF-8", 2070}, {"pt_BR.UTF-8", 1046},
        {"ca_ES.UTF-8", 1027}, {"C", 1033},          {"POSIX", 1033},       {"C.UTF-8", 1033},
        {"xx_YY", 1033},       {"", 1033},           {"pt_BRX", 2070}};
    for (const auto& [locale, identifier] : cases) EXPECT_EQ(lLanguageIdentifierOfLocale(locale), identifier) << locale;
}

TEST(HeadlessSystem, LanguageComesFromTheFirstSetVariable) {
    // LC_ALL outranks LC_MESSAGES, which outranks LANG; an empty LC_ALL is skipped as if unset,
    // and no variable at all gives 1033.
    EXPECT_EQ(MakeSystem({{"LANG", "de_DE.UTF-8"}}).DefaultUserLanguage(), 1031);
    EXPECT_EQ(MakeSystem({{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT"}}).DefaultUserLanguage(), 1040);
    EXPECT_EQ(MakeSystem({{"LANG", "de_DE"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "fr_FR"}}).DefaultUserLanguage(),
              1036);
    EXPECT_EQ(MakeSystem({{"LANG", "es_ES"}, {"LC_ALL", ""}}).DefaultUserLanguage(), 3082);
    EXPECT_EQ(MakeSystem({}).DefaultUserLanguage(), 1033);
}

TEST(HeadlessSystem, FoldersFollowTheEnvironment) {
    // The result always ends in a slash; with neither XDG_CONFIG_HOME nor HOME set, the folder is
    // empty.
    EXPECT_EQ(MakeSystem({{"XDG_CONFIG_HOME", "/x/config"}, {"HOME", "/home/ana"}}).ApplicationDataFolder(),
              "/x/config/");
    // A relative configuration folder is ignored, as the base-directory rules say.
    EXPECT_EQ(MakeSystem({{"XDG_CONFIG_HOME", "config"}, {"HOME", "/home/ana"}}).ApplicationDataFolder(),
              "/home/ana/.config/");
    EXPECT_EQ(MakeSystem({}).ApplicationDataFolder(), "");
    // The add-in folder defaults to the constructor's path, VANTIX_HOME overrides it, and either
    // way a slash is appended.
    EXPECT_EQ(MakeSystem({}).AddInFolder(), "/opt/vantix/share/");
    EXPECT_EQ(MakeSystem({{"VANTIX_HOME", "/srv/vantix"}}).AddInFolder(), "/srv/vantix/");
    EXPECT_EQ(MakeSystem({}).AnsiCodePage(), 1252);
}

TEST(HeadlessSystem, UserNameIsTheLoginName) {
    // The name comes from the password database for the real user id, so the USER variable set
    // below must not change it.
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(MakeSystem({{"USER", "someone-else"}}).UserName(), entry->pw_name);
}

}  // namespace
}  // namespace vantix::platform
