#pragma once
// The nine private clipboards of one connection. The editor's own Copy and Paste of the code
// window move the text; the system clipboard is saved before and put back after, on every way out.
// The editor finishes its copy or paste only after the command returns, so each operation ends on
// a one-shot timer.

#include <array>
#include <string>

namespace vantix::shell {

class Vantix;

class PrivateClipboards {
public:
    static constexpr int kSlots = 9;
    static constexpr int kTimerMilliseconds = 250;

    explicit PrivateClipboards(Vantix& objVantix);
    ~PrivateClipboards();
    PrivateClipboards(const PrivateClipboards&) = delete;
    PrivateClipboards& operator=(const PrivateClipboards&) = delete;

    // iSlot 1..9; other values do nothing.
    void CopyToPrivateClipboard(int iSlot);
    void PasteFromPrivateClipboard(int iSlot);
    // Lets the user choose the slot in FormPrivateClipboards, then copies or pastes.
    void ChooseAndCopyOrPaste(bool bCopy);

    // Slot iSlot's text ("" for an empty slot or a slot outside 1..9).
    const std::string& sSlot(int iSlot) const;
    bool bCopyPending() const { return m_lCopyTimer != 0; }
    bool bPastePending() const { return m_lPasteTimer != 0; }
    // Ends a pending copy or paste now, as its timer would; a new copy or paste calls it first.
    void FinishPending();

    // The caption of a slot's menu entries for a selected text: "&N (" + first 25 characters + "...)",
    // or the "Empty" text for a text that is empty once trimmed.
    static std::string sCaptionSuffix(const std::string& sSelectedText, const std::string& sEmpty);

private:
    void FinishCopy();
    void FinishPaste();
    void UpdateCaptions(int iSlot, const std::string& sSelectedText);
    void KillTimer(int& lTimer);

    Vantix& m_objVantix;
    std::array<std::string, kSlots> m_arrSlots;
    int m_iCopySlot = 0;
    std::string m_sCopySelection;
    int m_lCopyTimer = 0;
    int m_lPasteTimer = 0;
};

}  // namespace vantix::shell
