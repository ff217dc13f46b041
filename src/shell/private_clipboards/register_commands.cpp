// The nine private clipboards: Copy and Paste with a chosen slot, and one entry per slot.

#include <memory>
#include <string>

#include "shell/private_clipboards/private_clipboards.h"
#include "shell/register_commands.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using enum BarId;
using settings::CaptionRule;
// Only the two choosing entries start a group; the digit entries' placements give no group value.
constexpr bool G = true;  // the entry begins a group

}  // namespace

void RegisterPrivateClipboardCommands(CommandRegistry& registry, Vantix& vantix) {
    // Both handlers copy this shared_ptr, so the slots live as long as the registry keeps either
    // handler.
    auto clipboards = std::make_shared<PrivateClipboards>(vantix);
    // The argument is the slot; the entry without one lets the user choose it.
    auto copy = [clipboards](const ActionRequest& request) {
        // 0 opens the chooser. Any other value is passed on as the slot, and
        // CopyToPrivateClipboard ignores values outside 1..9.
        if (request.lArgument == 0)
            clipboards->ChooseAndCopyOrPaste(true);
        else
            clipboards->CopyToPrivateClipboard(static_cast<int>(request.lArgument));
    };
    auto paste = [clipboards](const ActionRequest& request) {
        if (request.lArgument == 0)
            clipboards->ChooseAndCopyOrPaste(false);
        else
            clipboards->PasteFromPrivateClipboard(static_cast<int>(request.lArgument));
    };
    // clang-format off
    registry.Register({.name = "CopyToPrivateClipboard", .slot = 28, .captionId = 61, .descriptionId = 57, .hotKeyAction = 163, .shortcutAllowed = true,
                       .placements = {{CopyMain, 100, 163, G}, {CopyToolbar, 100, 163, G}, {CopyCodeWindow, 100, 163, G}}, .handler = copy});
    // It shares caption 61 with the copy entry; only the description differs (59 against 57).
    registry.Register({.name = "PasteFromPrivateClipboard", .slot = 38, .captionId = 61, .descriptionId = 59, .hotKeyAction = 164, .shortcutAllowed = true,
                       .placements = {{PasteMain, 100, 164, G}, {PasteToolbar, 100, 164, G}, {PasteCodeWindow, 100, 164, G}}, .handler = paste});
    // clang-format on
    for (int digit = 1; digit <= PrivateClipboards::kSlots; ++digit) {
        // These follow 163 and 164, the two choosing entries, without overlapping them.
        const long copyAction = 164 + digit;   // 165..173
        const long pasteAction = 173 + digit;  // 174..182
        // Positions 10 to 90 place the digits before the chooser entry at 100 on each bar.
        const int position = digit * 10;
        // 28 + digit gives 29..37 and 38 + digit gives 39..47, the exact ranges bIsSlotEntry tests
        // so that UpdateCaptions relabels these entries. Changing one range means changing the
        // other.
        registry.Register({.name = "CopyToPrivateClipboard" + std::to_string(digit),
                           .slot = 28 + digit,
                           .descriptionId = 58,
                           .captionRule = CaptionRule::ClipboardDigit,
                           .clipboardDigit = digit,
                           .hotKeyAction = copyAction,
                           .shortcutAllowed = true,
                           .argument = digit,
                           .placements = {{CopyMain, position, copyAction},
                                          {CopyToolbar, position, copyAction},
                                          {CopyCodeWindow, position, copyAction}},
                           .handler = copy});
        registry.Register({.name = "PasteFromPrivateClipboard" + std::to_string(digit),
                           .slot = 38 + digit,
                           .descriptionId = 60,
                           .captionRule = CaptionRule::ClipboardDigit,
                           .clipboardDigit = digit,
                           .hotKeyAction = pasteAction,
                           .shortcutAllowed = true,
                           .argument = digit,
                           .placements = {{PasteMain, position, pasteAction},
                                          {PasteToolbar, position, pasteAction},
                                          {PasteCodeWindow, position, pasteAction}},
                           .handler = paste});
    }
}

}  // namespace vantix::shell
