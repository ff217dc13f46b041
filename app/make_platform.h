#pragma once
// The system services the desktop editor gives the add-in. The one place that chooses them.

#include "platform/platform.h"

namespace vantix::app {

platform::Platform MakePlatform();

}  // namespace vantix::app
