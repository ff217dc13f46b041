#pragma once
// Turning an external utility's command and parameter template into a program and an argument
// vector. The template is split into arguments before anything is expanded, so a value filled in
// later can never add or split arguments.

#include <string>
#include <vector>

namespace vantix::shell {

// Blanks separate arguments; "..." groups blanks into one argument; "" inside quotes is a quote.
std::vector<std::string> colSplitParameters(const std::string& sParameters);

// The command without one enclosing pair of double quotes.
std::string sProgramOfCommand(const std::string& sCommand);

// The command line as the user reads it: the quoted command, then the arguments, each quoted
// when it holds a blank or a quote.
std::string sCommandLine(const std::string& sCommand, const std::vector<std::string>& arguments);

}  // namespace vantix::shell
