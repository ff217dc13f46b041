#pragma once
// A program the user starts from the toolbar, with parameters that may hold template variables.

#include <string>

namespace vantix::settings {

struct ExternalUtility {
    std::string Description;
    std::string Command;
    std::string Parameters;
    bool Maximized = false;

    bool operator==(const ExternalUtility&) const = default;
};

}  // namespace vantix::settings
