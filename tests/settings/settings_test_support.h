#pragma once
// Folders, files and faults for the settings tests.

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "localization/resources.h"
#include "platform/headless_system.h"
#include "platform/headless_user_interface.h"
#include "settings/settings.h"

namespace vantix::settings::testing {

// A new empty folder under the build tree's test output, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::filesystem::create_directories(VANTIX_TEST_OUTPUT);
        std::string pattern = std::string(VANTIX_TEST_OUTPUT) + "/settings-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        m_sPath = ::mkdtemp(name.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(m_sPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_sPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_sPath; }
    std::string operator/(const std::string& name) const { return m_sPath + "/" + name; }

private:
    std::string m_sPath;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Makes writes past the given size fail as on a full disk, for the life of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_objOld);
        m_fnOldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_objOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_objOld);
        ::signal(SIGXFSZ, m_fnOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_objOld{};
    sighandler_t m_fnOldHandler;
};

// Services for Settings: an answering user interface and a system whose folders are given.
struct TestEnvironment {
    std::shared_ptr<platform::HeadlessUserInterface> ui = std::make_shared<platform::HeadlessUserInterface>();
    std::vector<std::vector<std::string>> errorReports;

    SettingsEnvironment Make(const std::string& addInFolder = "", const std::string& configFolder = "") {
        auto variables = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
        if (!configFolder.empty()) variables->push_back({"XDG_CONFIG_HOME", configFolder});
        if (!addInFolder.empty()) variables->push_back({"VANTIX_HOME", addInFolder});
        auto system = std::make_shared<platform::HeadlessSystem>(
            "", [variables](const char* name) -> const char* {
                for (const auto& [key, value] : *variables)
                    if (key == name) return value.c_str();
                return nullptr;
            });
        localization::SetLanguage(localization::eLanguageEnglish);
        return {ui, system, "Vantix 3.0",
                [this](const std::string& n, const std::string& d, const std::string& p, const std::string& l) {
                    errorReports.push_back({n, d, p, l});
                }};
    }
};

}  // namespace vantix::settings::testing
