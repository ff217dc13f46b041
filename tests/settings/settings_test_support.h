#pragma once
// Folders, files, faults and services for the settings tests.

#include <memory>
#include <string>
#include <vector>

#include "localization/resources.h"
#include "platform/headless_system.h"
#include "platform/headless_user_interface.h"
#include "platform/platform_test_support.h"
#include "settings/settings.h"

namespace vantix::settings::testing {

using platform::testing::FileSizeLimit;
using platform::testing::ReadFile;
using platform::testing::TempFolder;
using platform::testing::WriteFile;

// Services for Settings: an answering user interface and a system whose folders are given.
struct TestEnvironment {
    std::shared_ptr<platform::HeadlessUserInterface> ui = std::make_shared<platform::HeadlessUserInterface>();
    std::vector<std::vector<std::string>> errorReports;

    SettingsEnvironment Make(const std::string& addInFolder = "", const std::string& configFolder = "") {
        auto variables = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
        if (!configFolder.empty()) variables->push_back({"XDG_CONFIG_HOME", configFolder});
        if (!addInFolder.empty()) variables->push_back({"VANTIX_HOME", addInFolder});
        auto system = std::make_shared<platform::HeadlessSystem>("", [variables](const char* name) -> const char* {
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
