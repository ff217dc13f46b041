#pragma once
// The command-line tests: a scratch folder per test holding copies of fixture projects and of the
// deployed settings, and the command line run as the program runs it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "localization/texts.h"
#include "test_files.h"

namespace vantix::cli::testing {

inline std::string ReadFile(const std::filesystem::path& path) { return vantix::test_support::ReadTestFile(path); }

class CommandLineTest : public ::testing::Test {
protected:
    // English messages and an empty folder for this test. The folder lies under the system's
    // temporary folder, not the build folder: a project's display name takes in the folders above
    // it when one of them has a dot in its name (as a clone in a mktemp folder does), and the
    // expected outputs name the project alone.
    void MakeFolder(const std::string& sSuite) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / ("vantix-cli-tests-" + std::to_string(::getpid())) / sSuite /
                 info->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder.parent_path().parent_path());
    }

    std::filesystem::path CopyProject(const std::filesystem::path& source, const std::string& sName) {
        std::filesystem::copy(source, folder / sName);
        return folder / sName;
    }

    // The settings a fresh installation deploys, as folder/settings.ini.
    std::filesystem::path CopySettings() {
        std::filesystem::copy_file(std::filesystem::path(VANTIX_SOURCE_SHARE) / "Vantix3VBAToDeploy.dat",
                                   folder / "settings.ini");
        return folder / "settings.ini";
    }

    // vantix ARGUMENTS..., with what it printed in out and err.
    int RunArguments(const std::vector<std::string>& colArguments) {
        out.str("");
        err.str("");
        return RunCommandLine(colArguments, out, err);
    }

    std::filesystem::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace vantix::cli::testing
