#pragma once
// What the add-in puts into the editor's command bars, as data: the bars it creates, the editor
// bars it adds to, and every entry of each bar in its final order.

#include <span>

namespace vantix::shell {

enum class BarId {
    Toolbar,
    MainPopup,
    CodeWindowPopup,
    OtherUtilitiesMain,
    OtherUtilitiesToolbar,
    CopyMain,
    PasteMain,
    CopyToolbar,
    PasteToolbar,
    CopyCodeWindow,
    PasteCodeWindow,
    // Editor bars the add-in adds entries to.
    Tools,
    Window,
    CodeWindow,
    ImmediateWindow,
    MSFormsControl,
    MSForms,
    ProjectWindow,
};
inline constexpr int kBarIdCount = static_cast<int>(BarId::ProjectWindow) + 1;

// A popup the add-in creates inside eParent.
struct PopupLayout {
    BarId eId;
    BarId eParent;
    const char* sName;
    long lCaptionID;
    bool bBeginGroup;
};

enum class EntryKind { Command, Popup, ExternalUtilities };

struct EntryLayout {
    EntryKind eKind;
    long lAction;  // Command
    int iSlot;     // Command
    bool bBeginGroup;
    BarId ePopup;  // Popup
};

// The editor bars found by name, with the name the editor gives them.
struct EditorBarLayout {
    BarId eId;
    const char* sName;
};

std::span<const PopupLayout> PopupLayouts();
std::span<const EditorBarLayout> EditorBarLayouts();
// The entries of one bar in order; empty for a bar the add-in does not fill.
std::span<const EntryLayout> EntriesOf(BarId eBar);
// The layout of popup eId; nullptr when eId is not a popup.
const PopupLayout* objPopupLayout(BarId eId);

}  // namespace vantix::shell
