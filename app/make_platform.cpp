#include "app/make_platform.h"

#include "platform/headless_platform.h"

namespace vantix::app {

// Headless services until the desktop's own take their place: message boxes take their default
// answer and the clipboard stays inside the process.
platform::Platform MakePlatform() {
    platform::HeadlessPlatformOptions options;
    options.bRealShell = true;
    return platform::MakeHeadlessPlatform(options);
}

}  // namespace vantix::app
