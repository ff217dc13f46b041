#include "app/make_platform.h"

#include "app/forms/qt_form_host.h"
#include "app/platform/qt_platform.h"

namespace vantix::app {

// The desktop's own services; the main window, made later, is attached with AttachMainWindow.
platform::Platform MakePlatform() {
    platform::Platform platform = MakeQtPlatform(nullptr);
    platform.forms = std::make_shared<QtFormHost>();
    return platform;
}

}  // namespace vantix::app
