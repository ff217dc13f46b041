// vantix review and callers on real public modules (tests/fixtures/real), against the output
// checked once by reading: each finding and each caller listed in tests/fixtures/cli/real_precision
// was confirmed in the code, and each caller left out is no call of that procedure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

struct PrecisionCase {
    const char* name;     // also the expected output's file name
    const char* project;  // a folder of tests/fixtures/real
    std::vector<std::string> arguments;
};

void PrintTo(const PrecisionCase& c, std::ostream* out) { *out << c.name; }

class RealPrecisionTest : public testing::CommandLineTest, public ::testing::WithParamInterface<PrecisionCase> {};

TEST_P(RealPrecisionTest, PrintsTheReviewedOutput) {
    const PrecisionCase& c = GetParam();
    MakeFolder("real_precision");
    CopySettings();
    const fs::path project = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "real" / c.project, c.project);
    std::vector<std::string> colArguments{"--settings", (folder / "settings.ini").string()};
    colArguments.insert(colArguments.end(), c.arguments.begin(), c.arguments.end());
    colArguments.push_back(project.string());
    RunArguments(colArguments);
    const fs::path expected =
        fs::path(VANTIX_TEST_FIXTURES) / "cli" / "real_precision" / (std::string(c.name) + ".txt");
    EXPECT_EQ(out.str(), testing::ReadFile(expected)) << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Real, RealPrecisionTest,
    ::testing::Values(
        PrecisionCase{"review_buse", "buse", {"review"}}, PrecisionCase{"review_timhall", "timhall", {"review"}},
        PrecisionCase{"review_sancarn", "sancarn", {"review"}}, PrecisionCase{"review_brock", "brock", {"review"}},
        PrecisionCase{"review_warbe", "warbe", {"review"}},
        PrecisionCase{"callers_dictionary_add", "timhall", {"callers", "Dictionary.Add"}},
        PrecisionCase{"callers_dict_add_key_value", "timhall", {"callers", "Dictionary.dict_AddKeyValue"}},
        PrecisionCase{"callers_dictionary_item_get", "timhall", {"callers", "Dictionary.Item", "--kind", "get"}},
        PrecisionCase{"callers_state_loss_init", "buse", {"callers", "StateLossCallback.Init"}},
        PrecisionCase{"callers_object_terminated", "buse", {"callers", "WeakReference.ObjectTerminated"}},
        PrecisionCase{"callers_referenced_address", "buse", {"callers", "WeakReference.ReferencedAddress"}}),
    [](const ::testing::TestParamInfo<PrecisionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantix::cli
