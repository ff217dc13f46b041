#pragma once
// A unified diff of two texts, line by line, that `git apply` and `patch` take: lines keep their
// own line ends (CR LF, LF or CR) byte for byte, and a last line without one is marked
// "\ No newline at end of file". The lines both texts share at their start and end are set aside
// first; what remains is matched on lines that occur once in each text, which keeps the work
// close to linear in the texts' size. The result is a correct diff, not always the shortest.

#include <string>
#include <string_view>

namespace vantix::cli {

// "" when the texts are equal; otherwise the "diff --git" header naming a/PATH and b/PATH and the
// hunks, with kContext unchanged lines around each change.
std::string UnifiedDiff(std::string_view before, std::string_view after, const std::string& path);

}  // namespace vantix::cli
