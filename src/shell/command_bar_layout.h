#pragma once
// The shape of the add-in's command bars, as data: the bars it creates, the editor bars it adds
// to, and the entries of each bar that are not commands (its popups and the external utilities'
// place). The commands' own entries come from the command registry.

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

// An entry of a bar that is not a command, at its position among the commands' placements.
struct BarStructureEntry {
    BarId eBar;
    int iPosition;
    EntryLayout entry;
};

std::span<const PopupLayout> PopupLayouts();
std::span<const EditorBarLayout> EditorBarLayouts();
std::span<const BarStructureEntry> BarStructureEntries();
// The layout of popup eId; nullptr when eId is not a popup.
const PopupLayout* objPopupLayout(BarId eId);

}  // namespace vantix::shell
