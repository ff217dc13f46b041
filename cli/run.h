#pragma once
// The whole command line as a function: parses the arguments (without the program name), runs the
// command and returns its exit code; errors go to err as "vantix: ..." with exit code 2.

#include <iosfwd>
#include <string>
#include <vector>

namespace vantix::cli {

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace vantix::cli
