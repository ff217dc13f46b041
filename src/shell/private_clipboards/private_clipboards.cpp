/*
 * Keeps nine text slots and moves text between them and the code window through the editor's own
 * Copy and Paste buttons. Each copy or paste saves the system clipboard and runs the button. It
 * then finishes on a timer, or at once when no timer can be set. FinishCopy reads the clipboard
 * into the slot, restores the clipboard and relabels the slot's menu entries; FinishPaste only
 * restores. Because each new copy or paste first finishes any pending one, at most one is pending
 * at a time.
 */
#include "shell/private_clipboards/private_clipboards.h"

#include "code/code_location.h"
#include "code/guarded.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_trim.h"
#include "platform/timers.h"
#include "shell/builtin_control_action.h"
#include "shell/private_clipboards/form_private_clipboards.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

// A caption shows at most 25 characters of the selection before the appended "...".
constexpr std::size_t kCaptionCharacters = 25;
// The digit entries of every Copy and Paste popup.
bool bIsSlotEntry(long lSlot) { return (lSlot >= 29 && lSlot <= 37) || (lSlot >= 39 && lSlot <= 47); }

// The part of the active pane's selection on its first line; false when it cannot be read.
bool bSelectedFirstLine(host::VBE& vbe, std::string& r_sText, bool& r_bEmpty) {
    return code::GuardedCall([&] {
        std::shared_ptr<host::CodePane> pane = vbe.ActiveCodePane();
        long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
        pane->GetSelection(startLine, startColumn, endLine, endColumn);
        // A caret with no selection has equal start and end positions.
        r_bEmpty = startLine == endLine && startColumn == endColumn;
        std::string line = pane->CodeModule()->Lines(startLine, 1);
        // Columns are 1-based, so column 5 on "Dim x As Long" gives from 4. If the selection ends
        // on a later line, the text runs to the end of the first line.
        std::size_t from = static_cast<std::size_t>(std::max(startColumn, 1L) - 1);
        if (from > line.size()) from = line.size();
        std::size_t to = line.size();
        if (endLine == startLine) to = std::min(line.size(), static_cast<std::size_t>(std::max(endColumn, 1L) - 1));
        r_sText = to > from ? line.substr(from, to - from) : std::string();
    });
}

}  // namespace

PrivateClipboards::PrivateClipboards(Vantix& objVantix) : m_objVantix(objVantix) {}

PrivateClipboards::~PrivateClipboards() {
    // Stops both timers so no callback can reach a destroyed object.
    KillTimer(m_lCopyTimer);
    KillTimer(m_lPasteTimer);
}

const std::string& PrivateClipboards::sSlot(int iSlot) const {
    static const std::string kNone;
    // The static empty string keeps the returned reference valid for an invalid slot.
    return iSlot >= 1 && iSlot <= kSlots ? m_arrSlots[static_cast<std::size_t>(iSlot - 1)] : kNone;
}

std::string PrivateClipboards::sCaptionSuffix(const std::string& sSelectedText, const std::string& sEmpty) {
    std::string trimmed(platform::Trim(sSelectedText));
    if (trimmed.empty()) return sEmpty;
    // "  Hello  " gives "Hello...": the "..." is added even to text shorter than 25 characters.
    return trimmed.substr(0, kCaptionCharacters) + "...";
}

void PrivateClipboards::KillTimer(int& lTimer) {
    // A zero handle marks nothing pending, which bCopyPending and bPastePending read.
    if (lTimer != 0 && m_objVantix.Platform().timers) m_objVantix.Platform().timers->KillTimer(lTimer);
    lTimer = 0;
}

void PrivateClipboards::FinishPending() {
    if (m_lCopyTimer != 0) FinishCopy();
    if (m_lPasteTimer != 0) FinishPaste();
}

void PrivateClipboards::CopyToPrivateClipboard(int iSlot) {
    if (iSlot < 1 || iSlot > kSlots) return;
    FinishPending();
    // Without an active code pane, neither the slots nor the clipboard are touched.
    if (!code::bCheckActiveCodePane(m_objVantix.CodeContext())) return;
    std::string sSelected;
    bool bEmpty = false;
    // The selection is read before the editor copies it, because it is used for the caption, not
    // for the slot text.
    if (!bSelectedFirstLine(*m_objVantix.VBE(), sSelected, bEmpty)) return;
    // Only a selection of nothing empties the slot; a first line of blanks still copies.
    if (bEmpty) {
        m_arrSlots[static_cast<std::size_t>(iSlot - 1)].clear();
        UpdateCaptions(iSlot, std::string());
        return;
    }
    if (!m_objVantix.bSaveClipboard()) return;
    if (!bExecuteCommandBarButtonAction(m_objVantix.objCommandBarButtonCopy())) {
        // The saved clipboard is put back on this failure path as well as after success.
        m_objVantix.bRestoreClipboard();
        m_objVantix.ErrorReport().ShowErrorReport("", "CopyToPrivateClipboard failed", "CopyToPrivateClipboard",
                                                  "bExecuteCommandBarButtonAction(m_objCommandBarButtonCopy)");
        return;
    }
    // Kept for FinishCopy, since the timer callback takes no arguments.
    m_iCopySlot = iSlot;
    m_sCopySelection = sSelected;
    platform::Timers* timers = m_objVantix.Platform().timers.get();
    // No timer service, or a handle of 0, finishes the copy at once.
    m_lCopyTimer = timers ? timers->SetTimer(kTimerMilliseconds, [this] { FinishCopy(); }) : 0;
    if (m_lCopyTimer == 0) FinishCopy();
}

void PrivateClipboards::FinishCopy() {
    // Killing the timer first makes it one-shot and clears the pending mark before anything else.
    KillTimer(m_lCopyTimer);
    std::optional<std::string> sText;
    platform::Clipboard* clipboard = m_objVantix.Platform().clipboard.get();
    // An editor copy that put no text there (nothing copied) gives an empty slot.
    if (clipboard && !clipboard->Has(platform::clipboard_format::Text))
        sText = std::string();
    else
        sText = m_objVantix.objClipboardGet(platform::clipboard_format::Text);
    // If reading the clipboard fails, the slot and captions are left unchanged, but the clipboard
    // is still restored.
    if (sText && m_iCopySlot >= 1) m_arrSlots[static_cast<std::size_t>(m_iCopySlot - 1)] = *sText;
    m_objVantix.bRestoreClipboard();
    if (sText) UpdateCaptions(m_iCopySlot, m_sCopySelection);
}

void PrivateClipboards::PasteFromPrivateClipboard(int iSlot) {
    if (iSlot < 1 || iSlot > kSlots) return;
    FinishPending();
    if (!code::bCheckActiveCodePane(m_objVantix.CodeContext())) return;
    if (!m_objVantix.bSaveClipboard()) return;
    const std::string& sText = m_arrSlots[static_cast<std::size_t>(iSlot - 1)];
    // The slot's text goes in as both Text and RichText. The first step that fails stops the
    // chain, and an empty slot pastes empty text.
    bool bReady = m_objVantix.bClipboardClear() && m_objVantix.bClipboardSet(platform::clipboard_format::Text, sText) &&
                  m_objVantix.bClipboardSet(platform::clipboard_format::RichText, sText);
    if (!bReady) {
        m_objVantix.bRestoreClipboard();
        return;
    }
    if (!bExecuteCommandBarButtonAction(m_objVantix.objCommandBarButtonPaste())) {
        m_objVantix.bRestoreClipboard();
        m_objVantix.ErrorReport().ShowErrorReport("", "PasteFromPrivateClipboard failed", "PasteFromPrivateClipboard",
                                                  "bExecuteCommandBarButtonAction(m_objCommandBarButtonPaste)");
        return;
    }
    platform::Timers* timers = m_objVantix.Platform().timers.get();
    m_lPasteTimer = timers ? timers->SetTimer(kTimerMilliseconds, [this] { FinishPaste(); }) : 0;
    if (m_lPasteTimer == 0) FinishPaste();
}

void PrivateClipboards::FinishPaste() {
    KillTimer(m_lPasteTimer);
    // The restore waits until the editor's paste has had time to read the clipboard.
    m_objVantix.bRestoreClipboard();
}

void PrivateClipboards::ChooseAndCopyOrPaste(bool bCopy) {
    if (!code::bCheckActiveCodePane(m_objVantix.CodeContext())) return;
    std::array<std::string, kSlots> texts = m_arrSlots;
    FormPrivateClipboards form(m_objVantix.Platform(), m_objVantix.Texts(), bCopy, texts,
                               m_objVantix.sAddInRegistryKey());
    bool bCancel = true;
    int iSlot = 0;
    // The form returns a slot from 1 to 9, or cancel. Copy and Paste then check the code pane
    // again.
    form.ShowWindow(bCancel, iSlot);
    if (bCancel) return;
    if (bCopy)
        CopyToPrivateClipboard(iSlot);
    else
        PasteFromPrivateClipboard(iSlot);
}

void PrivateClipboards::UpdateCaptions(int iSlot, const std::string& sSelectedText) {
    std::string sSuffix =
        sCaptionSuffix(sSelectedText, m_objVantix.Texts().sLoadString(localization::message::EmptyClipboard));
    // For example, slot 3 gives '3'.
    char digit = static_cast<char>('0' + iSlot);
    for (const auto& button : m_objVantix.CommandButtons()) {
        // Only the digit entries are relabelled, so both the copy and the paste entries for that
        // slot get the new caption.
        if (button->bIsExternalUtility() || !bIsSlotEntry(button->lSlot())) continue;
        // Each button goes through its own GuardedCall, so a caption that cannot be read affects
        // only that button.
        code::GuardedCall([&] {
            std::string caption = button->Control()->Caption();
            // Captions such as "&3 (…)" keep "&3". For example, "&3 (old...)" becomes "&3 (Dim
            // x...)".
            if (caption.size() < 2 || caption[1] != digit) return;
            button->Control()->SetCaption(caption.substr(0, 2) + " (" + sSuffix + ")");
        });
    }
}

}  // namespace vantix::shell
