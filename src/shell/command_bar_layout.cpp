/*
 * Holds the shape of the add-in's command bars as constexpr tables and hands them out as spans
 * that stay valid for the whole program. The popup table gives each popup its parent, its bar
 * name, its caption resource id and whether it starts a group. The editor-bar table gives the
 * editor names used to look bars up. The structure table places the popups and the
 * external-utilities slot among the commands' positions, which count in tens. objPopupLayout finds
 * a popup's row by a linear scan of the popup table.
 */
#include "shell/command_bar_layout.h"

namespace vantix::shell {

namespace {

// A popup entry carries no action or slot (both 0) and never starts a group; only its ePopup field
// matters.
constexpr EntryLayout P(BarId ePopup) { return {EntryKind::Popup, 0, 0, false, ePopup}; }
// Starts a group; its BarId only fills a field that is read for popup entries, not for this kind.
constexpr EntryLayout kExternalUtilities{EntryKind::ExternalUtilities, 0, 0, true, BarId::Toolbar};

// Each popup's parent is either the toolbar, an editor bar or a popup listed earlier. The Copy and
// Paste popups of one place share caption ids 57 and 59, and the Paste rows have no group
// separator, so they sit directly under their Copy popup.
constexpr PopupLayout kPopups[] = {
    {BarId::MainPopup, BarId::Tools, "Vantix30Main", 10, true},
    {BarId::CodeWindowPopup, BarId::CodeWindow, "Vantix30CodeWindow", 10, true},
    {BarId::OtherUtilitiesMain, BarId::MainPopup, "Vantix30OtherUtilities", 39, true},
    {BarId::OtherUtilitiesToolbar, BarId::Toolbar, "Vantix30OtherUtilitiesInToolbar", 39, true},
    {BarId::CopyMain, BarId::OtherUtilitiesMain, "Vantix30CopyToPrivateClipboard", 57, true},
    {BarId::CopyToolbar, BarId::OtherUtilitiesToolbar, "Vantix30CopyToPrivateClipboardInToolbar", 57, true},
    {BarId::CopyCodeWindow, BarId::CodeWindowPopup, "Vantix30CopyToPrivateClipboardInCodeWindow", 57, true},
    {BarId::PasteMain, BarId::OtherUtilitiesMain, "Vantix30PastePrivateClipboard", 59, false},
    {BarId::PasteToolbar, BarId::OtherUtilitiesToolbar, "Vantix30PastePrivateClipboardInToolbar", 59, false},
    {BarId::PasteCodeWindow, BarId::CodeWindowPopup, "Vantix30PastePrivateClipboardInCodeWindow", 59, false},
};

// These names are passed to the editor's CommandBars lookup unchanged, so they must match the
// editor's own bar names.
constexpr EditorBarLayout kEditorBars[] = {
    {BarId::Tools, "Tools"},
    {BarId::Window, "Window"},
    {BarId::CodeWindow, "Code Window"},
    {BarId::ImmediateWindow, "Immediate Window"},
    {BarId::MSFormsControl, "MSForms Control"},
    {BarId::MSForms, "MSForms"},
    {BarId::ProjectWindow, "Project Window"},
};

// Positions count in tens, as the commands' placements do.
constexpr BarStructureEntry kStructure[] = {
    {BarId::MainPopup, 200, P(BarId::OtherUtilitiesMain)},
    {BarId::OtherUtilitiesMain, 10, P(BarId::CopyMain)},
    {BarId::OtherUtilitiesMain, 20, P(BarId::PasteMain)},
    {BarId::CodeWindowPopup, 160, P(BarId::CopyCodeWindow)},
    {BarId::CodeWindowPopup, 170, P(BarId::PasteCodeWindow)},
    {BarId::Toolbar, 210, P(BarId::OtherUtilitiesToolbar)},
    {BarId::OtherUtilitiesToolbar, 10, P(BarId::CopyToolbar)},
    {BarId::OtherUtilitiesToolbar, 20, P(BarId::PasteToolbar)},
    {BarId::OtherUtilitiesToolbar, 120, kExternalUtilities},
};

}  // namespace

// The spans point into static arrays, so callers may keep them.
std::span<const PopupLayout> PopupLayouts() { return kPopups; }

std::span<const EditorBarLayout> EditorBarLayouts() { return kEditorBars; }

std::span<const BarStructureEntry> BarStructureEntries() { return kStructure; }

// Returns nullptr for the toolbar and every editor bar, for example BarId::Tools. Callers that
// dereference the result must pass a popup id.
const PopupLayout* objPopupLayout(BarId eId) {
    for (const PopupLayout& popup : kPopups) {
        if (popup.eId == eId) return &popup;
    }
    return nullptr;
}

}  // namespace vantix::shell
