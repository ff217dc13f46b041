#pragma once
// How the settings store hands an unexpected failure to the add-in's error report: the error
// number ("" for a failure the add-in detects itself), its description, the procedure and the
// failing statement. An empty function reports nothing.

#include <functional>
#include <string>

namespace vantix::settings {

using ErrorReport = std::function<void(const std::string& sNumber, const std::string& sDescription,
                                       const std::string& sProcedure, const std::string& sLine)>;

}  // namespace vantix::settings
