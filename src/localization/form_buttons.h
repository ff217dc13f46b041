#pragma once
// Dialog buttons captioned by a text id in a connection's language, named as scripts name them.

#include <functional>

#include "localization/texts.h"
#include "platform/form_surface.h"

namespace vantix::localization {

// OK, Cancel and the like: the caption of `id` with its "&", the English caption as its name.
platform::FormButton objTextButton(const Texts& texts, long id, bool isDefault, bool isCancel,
                                   std::function<void()> click);

}  // namespace vantix::localization
