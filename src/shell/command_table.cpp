/*
 * Builds the command table by turning each registered command definition into the CommandInfo kept
 * at that command's slot, with caption and description loaded through the given Texts. sCaptionOf
 * chooses how the caption is built from the command's caption rule. sDescriptionOf falls back to
 * that caption, so Fill has to compute the caption first. Slot checks the slot range, so a
 * definition with a bad slot writes into a scratch record instead of past the array.
 */
#include "shell/command_table.h"

#include <string>

#include "localization/message_ids.h"
#include "settings/command_keys.h"

namespace vantix::shell {

namespace {

using settings::CaptionRule;

std::string sCaptionOf(const localization::Texts& texts, const CommandDefinition& command) {
    switch (command.captionRule) {
    // Text and PlainText differ only in the loader they use: Text leaves the switch and reaches
    // the sLoadString call below.
    case CaptionRule::PlainText: return texts.sLoadPlainString(command.captionId);
    case CaptionRule::ClipboardDigit:
        // The caption is built rather than loaded: for digit 3 it is "&3 (" followed by the
        // EmptyClipboard text and ")".
        return "&" + std::to_string(command.clipboardDigit) + " (" +
               texts.sLoadString(localization::message::EmptyClipboard) + ")";
    case CaptionRule::Text: break;
    }
    return texts.sLoadString(command.captionId);
}

std::string sDescriptionOf(const localization::Texts& texts, const CommandDefinition& command,
                           const std::string& sCaption) {
    // A descriptionId of 0 means the command has no description of its own, so the caption stands
    // in for it.
    if (command.descriptionId == 0) return sCaption;
    // Clipboard-digit commands pass their digit as the single argument of the description text.
    if (command.captionRule == CaptionRule::ClipboardDigit)
        return texts.sLoadString(command.descriptionId, {std::to_string(command.clipboardDigit)});
    return texts.sLoadString(command.descriptionId);
}

void Fill(const localization::Texts& texts, CommandInfo& info, const CommandDefinition& command) {
    info.lHotKeyAction = command.hotKeyAction;
    info.sCaption = sCaptionOf(texts, command);
    // This must follow the caption line, because sDescriptionOf reads info.sCaption as its
    // fallback.
    info.sDescription = sDescriptionOf(texts, command, info.sCaption);
    info.bShortcutAllowed = command.shortcutAllowed;
    info.iIcon = command.icon;
    // bIsUsed tests this name, so a slot counts as used only once a command with a non-empty name
    // has been filled into it.
    info.sActionName = command.name;
}

}  // namespace

CommandInfo& CommandTable::Slot(int slot) {
    if (slot < kFirstCommandSlot || slot > kLastCommandSlot) {
        // The scratch record is reset on every out-of-range call, so each caller gets a blank
        // record and the next out-of-range call discards whatever the last one wrote.
        m_objOutOfRange = CommandInfo{};
        return m_objOutOfRange;
    }
    return m_arrSlots[static_cast<std::size_t>(slot)];
}

const CommandInfo& CommandTable::Slot(int slot) const {
    // The const overload has nothing to write, so all out-of-range reads share one static empty
    // record.
    static const CommandInfo kEmpty{};
    if (slot < kFirstCommandSlot || slot > kLastCommandSlot) return kEmpty;
    return m_arrSlots[static_cast<std::size_t>(slot)];
}

CommandTable BuildCommandTable(const CommandRegistry& registry, const localization::Texts& texts) {
    CommandTable table;
    // Fill sets every field except sShortcutText, so that text stays empty here. A later command
    // with the same slot overwrites the fields of an earlier one.
    for (const CommandDefinition& command : registry.Commands()) Fill(texts, table.Slot(command.slot), command);
    return table;
}

}  // namespace vantix::shell
