#include "shell/command_bar_layout.h"

namespace vantix::shell {

namespace {

constexpr EntryLayout C(long lAction, int iSlot, bool bBeginGroup = false) {
    return {EntryKind::Command, lAction, iSlot, bBeginGroup, BarId::Toolbar};
}
constexpr EntryLayout P(BarId ePopup) { return {EntryKind::Popup, 0, 0, false, ePopup}; }
constexpr EntryLayout kExternalUtilities{EntryKind::ExternalUtilities, 0, 0, true, BarId::Toolbar};
constexpr bool G = true;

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

constexpr EditorBarLayout kEditorBars[] = {
    {BarId::Tools, "Tools"},
    {BarId::Window, "Window"},
    {BarId::CodeWindow, "Code Window"},
    {BarId::ImmediateWindow, "Immediate Window"},
    {BarId::MSFormsControl, "MSForms Control"},
    {BarId::MSForms, "MSForms"},
    {BarId::ProjectWindow, "Project Window"},
};

constexpr EntryLayout kMainPopup[] = {
    C(59, 2, G),  C(62, 3),     C(37, 4, G),   C(20, 5),   C(12, 6, G),
    C(92, 7),     C(3, 8, G),   C(6, 9),       C(0, 10),   C(9, 11),
    C(66, 12, G), C(73, 13),    C(111, 14, G), C(118, 15), C(145, 16, G),
    C(148, 17),   C(96, 18, G), C(23, 19, G),  C(17, 26),  P(BarId::OtherUtilitiesMain),
    C(91, 62, G), C(41, 63, G), C(40, 64, G),
};

constexpr EntryLayout kOtherUtilitiesMain[] = {
    P(BarId::CopyMain), P(BarId::PasteMain), C(102, 48, G), C(105, 49),    C(108, 50, G), C(42, 51, G),
    C(125, 52, G),      C(132, 56, G),       C(183, 57, G), C(138, 58, G), C(100, 59, G),
};

constexpr EntryLayout kCodeWindowPopup[] = {
    C(38, 4, G),
    C(21, 5),
    C(13, 6, G),
    C(93, 7),
    C(4, 8, G),
    C(7, 9),
    C(1, 10),
    C(10, 11),
    C(71, 12, G),
    C(78, 13),
    C(116, 14, G),
    C(123, 15),
    C(147, 16, G),
    C(150, 17),
    C(97, 18, G),
    P(BarId::CopyCodeWindow),
    P(BarId::PasteCodeWindow),
    C(103, 48, G),
    C(106, 49),
    C(109, 50, G),
    C(131, 52, G),
    C(185, 57, G),
    C(139, 58, G),
};

constexpr EntryLayout kToolbar[] = {
    C(61, 2, G),   C(65, 3),   C(39, 4, G),  C(22, 5),     C(14, 6, G), C(94, 7),      C(5, 8, G),
    C(8, 9),       C(2, 10),   C(11, 11),    C(72, 12, G), C(79, 13),   C(117, 14, G), C(124, 15),
    C(146, 16, G), C(149, 17), C(98, 18, G), C(25, 19, G), C(16, 25),   C(19, 26),     P(BarId::OtherUtilitiesToolbar),
    C(95, 62, G),
};

constexpr EntryLayout kOtherUtilitiesToolbar[] = {
    P(BarId::CopyToolbar), P(BarId::PasteToolbar), C(104, 48, G), C(107, 49),    C(110, 50, G), C(47, 51, G),
    C(130, 52, G),         C(137, 56, G),          C(184, 57, G), C(140, 58, G), C(101, 59, G), kExternalUtilities,
};

constexpr EntryLayout kCopyPopup[] = {
    C(165, 29), C(166, 30), C(167, 31), C(168, 32), C(169, 33),
    C(170, 34), C(171, 35), C(172, 36), C(173, 37), C(163, 28, G),
};

constexpr EntryLayout kPastePopup[] = {
    C(174, 39), C(175, 40), C(176, 41), C(177, 42), C(178, 43),
    C(179, 44), C(180, 45), C(181, 46), C(182, 47), C(164, 38, G),
};

constexpr EntryLayout kProjectWindow[] = {
    C(70, 12, G), C(77, 13), C(115, 14, G), C(122, 15), C(46, 51, G), C(129, 52, G), C(136, 56, G),
};

constexpr EntryLayout kMSFormsControl[] = {C(60, 2, G), C(63, 3)};
constexpr EntryLayout kMSForms[] = {C(64, 3)};
constexpr EntryLayout kImmediateWindow[] = {C(24, 20, G)};
constexpr EntryLayout kWindow[] = {C(15, 25, G)};

}  // namespace

std::span<const PopupLayout> PopupLayouts() { return kPopups; }

std::span<const EditorBarLayout> EditorBarLayouts() { return kEditorBars; }

std::span<const EntryLayout> EntriesOf(BarId eBar) {
    switch (eBar) {
    case BarId::Toolbar: return kToolbar;
    case BarId::MainPopup: return kMainPopup;
    case BarId::CodeWindowPopup: return kCodeWindowPopup;
    case BarId::OtherUtilitiesMain: return kOtherUtilitiesMain;
    case BarId::OtherUtilitiesToolbar: return kOtherUtilitiesToolbar;
    case BarId::CopyMain:
    case BarId::CopyToolbar:
    case BarId::CopyCodeWindow: return kCopyPopup;
    case BarId::PasteMain:
    case BarId::PasteToolbar:
    case BarId::PasteCodeWindow: return kPastePopup;
    case BarId::ProjectWindow: return kProjectWindow;
    case BarId::MSFormsControl: return kMSFormsControl;
    case BarId::MSForms: return kMSForms;
    case BarId::ImmediateWindow: return kImmediateWindow;
    case BarId::Window: return kWindow;
    case BarId::Tools:
    case BarId::CodeWindow: break;
    }
    return {};
}

const PopupLayout* objPopupLayout(BarId eId) {
    for (const PopupLayout& popup : kPopups) {
        if (popup.eId == eId) return &popup;
    }
    return nullptr;
}

}  // namespace vantix::shell
