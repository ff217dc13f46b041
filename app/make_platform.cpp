#include "app/make_platform.h"

#include "app/forms/qt_form_host.h"
#include "platform/headless_platform.h"

namespace vantix::app {

// Headless services until the desktop's own take their place: message boxes take their default
// answer and the clipboard stays inside the process. Dialogs are drawn.
platform::Platform MakePlatform() {
    platform::HeadlessPlatformOptions options;
    options.bRealShell = true;
    platform::Platform platform = platform::MakeHeadlessPlatform(options);
    platform.forms = std::make_shared<QtFormHost>();
    return platform;
}

}  // namespace vantix::app
