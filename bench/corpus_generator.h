#pragma once
// A deterministic generator of large, realistic exported VBA projects for benchmarks: standard
// and class modules with headers, declarations, enums, types, Declares, properties, procedures
// with comments, continued lines, string literals, With blocks and error handlers.

#include <cstddef>
#include <string>
#include <vector>

namespace vantix::bench {

struct CorpusOptions {
    std::size_t targetLines = 1'000'000;
    std::size_t modules = 300;
    unsigned seed = 20261213;
};

struct CorpusSummary {
    std::size_t files = 0;
    std::size_t lines = 0;
    std::size_t bytes = 0;
    std::size_t procedures = 0;
};

// Writes the project into folder (created if missing; existing module files are overwritten).
CorpusSummary GenerateCorpus(const std::string& folder, const CorpusOptions& options);

// Generates the corpus into a cached folder under the temp folder (or $VANTIX_CORPUS) once and
// returns its path; later calls reuse it when its stamp matches the options.
std::string EnsureCorpus(const CorpusOptions& options = {});

// One module of about ten thousand lines for the per-procedure benchmarks: a Public enum and a
// Public variable, then a thousand ten-line functions, each with a Select Case on the enum.
namespace long_module {
inline constexpr long kProcedures = 1000;
inline constexpr long kHeaderLines = 8;
inline constexpr long kLinesPerProcedure = 10;
inline constexpr long kPublicVariable = 7;
// The middle procedure's "x = ..." line and its Select Case line.
inline constexpr long kMiddleStatement = kHeaderLines + (kProcedures / 2) * kLinesPerProcedure + 3;
inline constexpr long kMiddleSelectCase = kMiddleStatement + 1;
std::vector<std::string> Lines();
}  // namespace long_module

}  // namespace vantix::bench
