/*
 * Builds a dialog button captioned with text id in the connection's language, "&" kept, named by
 * its English text, with the given click handler.
 */
#include "localization/form_buttons.h"

#include <utility>

#include "localization/resources.h"

namespace vantix::localization {

platform::FormButton objTextButton(const Texts& texts, long id, bool isDefault, bool isCancel,
                                   std::function<void()> click) {
    platform::FormButton button{sControlNameOf(id), texts.sLoadString(id), isDefault, isCancel};
    button.click = std::move(click);
    return button;
}

}  // namespace vantix::localization
