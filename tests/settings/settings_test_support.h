/*
 * Supplies the settings tests with services. TestEnvironment::Make builds a SettingsEnvironment
 * from a shared headless user interface and a headless system. That system answers environment
 * variable lookups only from the folders given. The environment also carries the application
 * title, a callback that records error reports, the add-in's command keys and English texts. ui,
 * errorReports and texts are members, so every environment Make returns points at the same
 * objects. Tests can inspect them after the store has run. Because Make captures this and the
 * address of texts, the TestEnvironment must outlive every store built from it.
 */
#pragma once
// Folders, files, faults and services for the settings tests.

#include <memory>
#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/headless_system.h"
#include "platform/headless_user_interface.h"
#include "platform/platform_test_support.h"
#include "settings/settings_store.h"

namespace vantix::settings::testing {

using platform::testing::FileSizeLimit;
using platform::testing::ReadFile;
using platform::testing::TempFolder;
using platform::testing::WriteFile;

// The keys the add-in's registered commands give the settings file (the shell's tests check
// that the registry gives these).
inline CommandKeys AddInCommandKeys() {
    // clang-format off
    return {
        {{2, "CopyControlWithCode"}, {3, "PasteControlWithCode"}, {4, "Find"}, {5, "ProcedureCallers"}, {6, "AddProcedure"}, {7, "AddCodeTemplate"}, {8, "AddModuleHeader"}, {9, "AddProcedureHeader"}, {10, "AddErrorHandler"}, {11, "AddProcedureHeaderAndErrorHandler"}, {12, "AddLineNumber"}, {13, "RemoveLineNumber"}, {14, "SplitLines"}, {15, "CombineLines"}, {16, "AddProcedureToFavorites"}, {17, "GoToFavoriteProcedure"}, {18, "SelectCaseAssistant"}, {25, "CloseWindows"}, {26, "CollapseProjects"}, {28, "CopyToPrivateClipboard"}, {29, "CopyToPrivateClipboard1"}, {30, "CopyToPrivateClipboard2"}, {31, "CopyToPrivateClipboard3"}, {32, "CopyToPrivateClipboard4"}, {33, "CopyToPrivateClipboard5"}, {34, "CopyToPrivateClipboard6"}, {35, "CopyToPrivateClipboard7"}, {36, "CopyToPrivateClipboard8"}, {37, "CopyToPrivateClipboard9"}, {38, "PasteFromPrivateClipboard"}, {39, "PasteFromPrivateClipboard1"}, {40, "PasteFromPrivateClipboard2"}, {41, "PasteFromPrivateClipboard3"}, {42, "PasteFromPrivateClipboard4"}, {43, "PasteFromPrivateClipboard5"}, {44, "PasteFromPrivateClipboard6"}, {45, "PasteFromPrivateClipboard7"}, {46, "PasteFromPrivateClipboard8"}, {47, "PasteFromPrivateClipboard9"}, {48, "ConvertSelectionToUpperCase"}, {49, "ConvertSelectionToLowerCase"}, {50, "ConvertPublicVariableToProperty"}, {51, "Statistics"}, {52, "ReviewSourceCode"}, {56, "GenerateXMLDoc"}, {57, "SortProcedures"}, {58, "MsgBoxAssistant"}, {65, "CommentBlock"}, {66, "UncommentBlock"}, {69, "ToggleBookmark"}, {70, "NextBookmark"}, {71, "PreviousBookmark"}, {72, "ClearAllBookmarks"}, {73, "ToggleLocalsWindowVisibility"}, {74, "ToggleWatchWindowVisibility"}, {76, "LastResultsWindowUsed"}},
        {{2, "CopyControlWithCode"}, {3, "PasteControlWithCode"}, {4, "Find"}, {5, "ProcedureCallers"}, {6, "AddProcedure"}, {7, "AddCodeTemplate"}, {8, "AddModuleHeader"}, {9, "AddProcedureHeader"}, {10, "AddErrorHandler"}, {11, "AddProcedureHeaderAndErrorHandler"}, {12, "AddLineNumber"}, {13, "RemoveLineNumber"}, {14, "SplitLines"}, {15, "CombineLines"}, {16, "AddProcedureToFavorites"}, {17, "GoToFavoriteProcedure"}, {18, "SelectCaseAssistant"}, {19, "ClearImmediateWindow"}, {25, "CloseWindows"}, {26, "CollapseProjects"}, {62, "Options"}},
    };
    // clang-format on
}

// Services for the settings store: an answering user interface and a system whose folders are given, and
// the add-in's command keys.
struct TestEnvironment {
    // Shared with every environment from Make, so messages from every store built here accumulate
    // in one list, which tests index from 0.
    std::shared_ptr<platform::HeadlessUserInterface> ui = std::make_shared<platform::HeadlessUserInterface>();
    // Each entry holds the four strings given to the error callback, in the order they were
    // passed.
    std::vector<std::vector<std::string>> errorReports;
    // Make hands out this member's address, not a copy.
    localization::Texts texts{localization::eLanguageEnglish};

    // An empty argument leaves its variable unset, so the code under test sees the lookup return
    // nullptr for it.
    SettingsEnvironment Make(const std::string& addInFolder = "", const std::string& configFolder = "") {
        // The list lives behind a shared_ptr owned by the lookup lambda. It therefore outlives
        // Make, and the c_str pointers the lookup returns stay valid as long as the system does.
        auto variables = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
        // Only XDG_CONFIG_HOME is ever set for the configuration folder. HOME is never added,
        // which the test with no configuration folder relies on.
        if (!configFolder.empty()) variables->push_back({"XDG_CONFIG_HOME", configFolder});
        if (!addInFolder.empty()) variables->push_back({"VANTIX_HOME", addInFolder});
        // The lookup compares names exactly and returns the first match; any other name gets
        // nullptr.
        auto system = std::make_shared<platform::HeadlessSystem>("", [variables](const char* name) -> const char* {
            for (const auto& [key, value] : *variables)
                if (key == name) return value.c_str();
            return nullptr;
        });
        // The braced values follow SettingsEnvironment's member order: interface, system, title,
        // error callback, command keys, texts.
        return {ui,
                system,
                "Vantix 3.0",
                [this](const std::string& n, const std::string& d, const std::string& p, const std::string& l) {
                    // Captures this, so the report is stored in the TestEnvironment that made the
                    // environment.
                    errorReports.push_back({n, d, p, l});
                },
                AddInCommandKeys(),
                &texts};
    }
};

}  // namespace vantix::settings::testing
