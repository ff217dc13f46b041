// The add-in's menus, context-menu entries and toolbar: construction at start-up, the toolbar's
// remembered state, and removal at shut-down.

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/host_error.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/file_io.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

constexpr const char* kAddInMajorMinor = "3.0";
constexpr long kEditToolbarFirstId = 2529;
constexpr int kPasteTries = 4;
// The picture of every external utility's button (share/icons).
constexpr int kExternalUtilityIcon = 60;
constexpr const char* kButtonFailure = "The add-in could not create a button";

struct BuiltInLookup {
    long lId;
    enum class Where { CodeWindow, EditToolbar, View } eWhere;
};

constexpr BuiltInLookup kBuiltInControls[] = {
    {19, BuiltInLookup::Where::CodeWindow},    {22, BuiltInLookup::Where::CodeWindow},
    {192, BuiltInLookup::Where::EditToolbar},  {2552, BuiltInLookup::Where::EditToolbar},
    {2525, BuiltInLookup::Where::EditToolbar}, {2526, BuiltInLookup::Where::EditToolbar},
    {2527, BuiltInLookup::Where::EditToolbar}, {2528, BuiltInLookup::Where::EditToolbar},
    {2555, BuiltInLookup::Where::View},        {2556, BuiltInLookup::Where::View},
};

// Deleted in this order at shut-down: inner popups before the popups that hold them.
constexpr BarId kPopupDeletionOrder[] = {
    BarId::PasteCodeWindow, BarId::CopyCodeWindow, BarId::PasteToolbar,          BarId::CopyToolbar,
    BarId::PasteMain,       BarId::CopyMain,       BarId::OtherUtilitiesToolbar, BarId::OtherUtilitiesMain,
    BarId::CodeWindowPopup, BarId::MainPopup,
};

struct ToolbarValue {
    const char* sName;
    long (host::CommandBar::*fnGet)();
    void (host::CommandBar::*fnSet)(long);
};

constexpr ToolbarValue kToolbarSizes[] = {
    {"CommandBarLeft", &host::CommandBar::Left, &host::CommandBar::SetLeft},
    {"CommandBarTop", &host::CommandBar::Top, &host::CommandBar::SetTop},
    {"CommandBarWidth", &host::CommandBar::Width, &host::CommandBar::SetWidth},
    {"CommandBarHeight", &host::CommandBar::Height, &host::CommandBar::SetHeight},
};

template <typename F>
void Try(F fnCall) {
    try {
        fnCall();
    } catch (const host::HostError&) {
        // One refused property or control does not stop the construction or the clean-up.
    }
}

// The text without "&", "..." and ":", as tooltips show captions.
std::string sPlainText(std::string sText) {
    for (std::size_t at; (at = sText.find("...")) != std::string::npos;) sText.erase(at, 3);
    std::erase(sText, '&');
    std::erase(sText, ':');
    return sText;
}

std::string sQuoted(const std::string& sText) { return "\"" + sText + "\""; }

std::string sIconFileName(int iIcon) { return std::string(iIcon < 10 ? "0" : "") + std::to_string(iIcon) + ".bmp"; }

}  // namespace

void Vantix::CreateCommandBars() {
    const bool saved = bSaveClipboard();
    if (saved) {
        if (bClipboardClear()) {
            try {
                BuildCommandBarEntries();
            } catch (const host::HostError& e) {
                MsgBox(e.Description(), platform::vbCritical);
            }
        }
        bRestoreClipboard();
    }
    try {
        FindBuiltInControls();
    } catch (const host::HostError& e) {
        MsgBox(e.Description(), platform::vbCritical);
    }
}

void Vantix::BuildCommandBarEntries() {
    for (const EditorBarLayout& objBar : EditorBarLayouts()) {
        if (objBar.eId == BarId::ProjectWindow && !bProjectExplorerContextMenus()) continue;
        Bar(objBar.eId) = objGetCommandBarByName(objBar.sName);
    }
    AddToolbar(sPlainText(localization::sLoadString(localization::message::AddInMenuCaption)) + " " + kAddInMajorMinor);
    AddPopup(*objPopupLayout(BarId::MainPopup));
    AddPopup(*objPopupLayout(BarId::CodeWindowPopup));
    m_iIconOnClipboard = 0;
    constexpr BarId kFilledBars[] = {BarId::Toolbar,         BarId::MainPopup,      BarId::CodeWindowPopup,
                                     BarId::ProjectWindow,   BarId::MSFormsControl, BarId::MSForms,
                                     BarId::ImmediateWindow, BarId::Window};
    for (BarId bar : kFilledBars) FillBar(bar);
    AddExternalUtilityButtons(false);
    LoadToolbarButtonsVisibility();
    RestoreToolbarState();
}

void Vantix::FillBar(BarId bar) {
    const std::shared_ptr<host::CommandBar> container = Bar(bar);
    if (!container) return;
    for (const EntryLayout& entry : m_registry.EntriesOf(bar)) {
        switch (entry.eKind) {
        case EntryKind::Command: AddCommandButton(container, entry.lAction, entry.iSlot, entry.bBeginGroup); break;
        case EntryKind::Popup:
            AddPopup(*objPopupLayout(entry.ePopup));
            FillBar(entry.ePopup);
            break;
        case EntryKind::ExternalUtilities:
            // Built after every bar, from the settings' list (AddExternalUtilityButtons).
            break;
        }
    }
}

void Vantix::AddPopup(const PopupLayout& layout) {
    std::shared_ptr<host::CommandBarControl> popup = AddCommandBarPopup(
        Bar(layout.eParent), layout.sName, localization::sLoadString(layout.lCaptionID), layout.bBeginGroup);
    PopupControl(layout.eId) = popup;
    Bar(layout.eId).reset();
    if (popup) Try([&] { Bar(layout.eId) = popup->CommandBar(); });
}

void Vantix::AddToolbar(const std::string& sName) {
    try {
        m_objCommandBarToolbar = m_objVBE->CommandBars()->Add(sName, host::msoBarTop);
    } catch (const host::HostError& e) {
        m_objCommandBarToolbar.reset();
        m_objErrorReporter.ShowErrorReport(std::to_string(e.Number()), e.Description(), "AddToolbar",
                                           "Set m_objCommandBarToolbar = g_objVBE.CommandBars.Add(sName, msoBarTop)");
    }
    Bar(BarId::Toolbar) = m_objCommandBarToolbar;
}

std::shared_ptr<host::CommandBar> Vantix::objGetCommandBarByName(const std::string& sName) {
    try {
        return m_objVBE->CommandBars()->Item(sName);
    } catch (const host::HostError& e) {
        m_objErrorReporter.ShowErrorReport(std::to_string(e.Number()), e.Description(), "objGetCommandBarByName",
                                           "Set objCommandBar = g_objVBE.CommandBars(" + sQuoted(sName) + ")");
        return nullptr;
    }
}

std::shared_ptr<host::CommandBarControl> Vantix::AddCommandBarPopup(
    const std::shared_ptr<host::CommandBar>& objCommandBar, const std::string& sName, const std::string& sCaption,
    bool bBeginGroup) {
    if (!objCommandBar) return nullptr;
    std::shared_ptr<host::CommandBarControl> popup;
    try {
        popup = objCommandBar->Controls()->Add(host::msoControlPopup);
    } catch (const host::HostError& e) {
        m_objErrorReporter.ShowErrorReport(
            std::to_string(e.Number()), e.Description(), "AddCommandBarPopup",
            "Set objCommandBarPopup = objCommandBar.Controls.Add(Type:=msoControlPopup)");
        return nullptr;
    }
    if (!popup) return nullptr;
    try {
        popup->CommandBar()->SetName(sName);
    } catch (const host::HostError& e) {
        m_objErrorReporter.ShowErrorReport(std::to_string(e.Number()), e.Description(), "AddCommandBarPopup",
                                           ".CommandBar.Name = " + sQuoted(sName));
        return popup;
    }
    Try([&] { popup->SetCaption(sCaption); });
    Try([&] { popup->SetBeginGroup(bBeginGroup); });
    return popup;
}

void Vantix::AddCommandButton(const std::shared_ptr<host::CommandBar>& container, long lAction, int lSlot,
                              bool bBeginGroup) {
    const CommandInfo& info = m_objCommandTable.Slot(lSlot);
    std::shared_ptr<host::CommandBarControl> control;
    try {
        control = container->Controls()->Add(host::msoControlButton);
    } catch (const host::HostError&) {
        control.reset();
    }
    bool bSucceeded = control != nullptr;
    if (bSucceeded) {
        Try([&] { control->SetCaption(info.sCaption); });
        Try([&] { control->SetBeginGroup(bBeginGroup); });
        Try([&] { control->SetTag(std::to_string(lSlot)); });
        Try([&] { control->SetShortcutText(info.sShortcutText); });
        Try([&] { control->SetTooltipText(sPlainText(info.sCaption)); });
        if (info.iIcon != 0) {
            // Entries of one command share the picture already on the clipboard.
            if (m_iIconOnClipboard != info.iIcon) bSucceeded = bLoadIconPicture(info.iIcon);
            if (bSucceeded) bSucceeded = bPasteFace(control);
        }
    }
    if (!bSucceeded) throw host::HostError(host::err::ObjectDefined, kButtonFailure);
    bool bIsToolbarButton = false;
    Try([&] { bIsToolbarButton = container->Type() == host::msoBarTypeNormal; });
    m_colCommandButtons.push_back(Button::objCreateCommandButton(*this, control, lAction, lSlot, bIsToolbarButton));
}

bool Vantix::bLoadIconPicture(int iIcon) {
    m_iIconOnClipboard = 0;
    const std::string folder = Platform().system ? Platform().system->AddInFolder() : std::string();
    std::string sPicture;
    if (folder.empty() ||
        !platform::ReadWholeFile((std::filesystem::path(folder) / "icons" / sIconFileName(iIcon)).string(), sPicture))
        return false;
    if (!bClipboardSet(platform::clipboard_format::Picture, sPicture)) return false;
    m_iIconOnClipboard = iIcon;
    return true;
}

bool Vantix::bPasteFace(const std::shared_ptr<host::CommandBarControl>& control) {
    for (int iTry = 1; iTry <= kPasteTries; ++iTry) {
        if (iTry > 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        try {
            control->PasteFace();
            return true;
        } catch (const host::HostError&) {
            // The clipboard may be held by another program for a moment.
        }
    }
    MsgBox(localization::sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return false;
}

void Vantix::AddExternalUtilityButton(const std::string& sDescription, const std::string& sCommand,
                                      const std::string& sParameters, bool bMaximized, bool first) {
    const std::shared_ptr<host::CommandBar>& popupBar = Bar(BarId::OtherUtilitiesToolbar);
    std::shared_ptr<host::CommandBarControl> control;
    Try([&] { control = popupBar->Controls()->Add(host::msoControlButton); });
    if (!control) return;
    Try([&] { control->SetCaption(sDescription); });
    Try([&] { control->SetBeginGroup(first); });
    // A Linux program carries no icon of its own (a desktop entry's icon belongs to the desktop's
    // theme), so every utility shows the add-in's program picture beside its caption.
    if (m_iIconOnClipboard == kExternalUtilityIcon || bLoadIconPicture(kExternalUtilityIcon)) bPasteFace(control);
    m_colExternalUtilityButtons.push_back(
        Button::objCreateExternalUtilityButton(*this, control, sCommand, sParameters, bMaximized));
}

void Vantix::RemoveExternalUtilityButtons() {
    while (!m_colExternalUtilityButtons.empty()) {
        const std::shared_ptr<host::CommandBarControl> control = m_colExternalUtilityButtons.back()->Control();
        Try([&] { control->Delete(); });
        m_colExternalUtilityButtons.pop_back();
    }
}

void Vantix::RestoreToolbarState() {
    if (!m_objCommandBarToolbar || !Platform().store) return;
    platform::UserStore& objStore = *Platform().store;
    host::CommandBar& toolbar = *m_objCommandBarToolbar;
    auto lRead = [&](const char* sName) { return objStore.GetDWord(m_sAddInRegistryKey, sName); };

    if (auto position = lRead("CommandBarPosition")) {
        Try([&] { toolbar.SetPosition(static_cast<host::MsoBarPosition>(*position)); });
    }
    if (auto rowIndex = lRead("CommandBarRowIndex")) {
        Try([&] {
            if (toolbar.Position() != host::msoBarFloating) toolbar.SetRowIndex(*rowIndex);
        });
    }
    for (const ToolbarValue& value : kToolbarSizes) {
        if (auto lValue = lRead(value.sName)) Try([&] { (toolbar.*value.fnSet)(*lValue); });
    }
    for (const std::unique_ptr<Button>& button : m_colCommandButtons) {
        if (!button->bIsToolbarButton()) continue;
        const bool bVisible = bToolbarButtonVisible(static_cast<int>(button->lSlot()));
        Try([&] { button->Control()->SetVisible(bVisible); });
    }
    const std::optional<std::int32_t> visible = lRead("CommandBarVisible");
    if (!visible || *visible != 0) Try([&] { toolbar.SetVisible(true); });
}

void Vantix::SaveToolbarState() {
    if (!m_objCommandBarToolbar || !Platform().store) return;
    platform::UserStore& objStore = *Platform().store;
    host::CommandBar& toolbar = *m_objCommandBarToolbar;
    auto Write = [&](const char* sName, long lValue) {
        objStore.SetDWord(m_sAddInRegistryKey, sName, static_cast<std::int32_t>(lValue));
    };
    Try([&] { Write("CommandBarVisible", toolbar.Visible() ? 1 : 0); });
    Try([&] { Write("CommandBarPosition", toolbar.Position()); });
    Try([&] { Write("CommandBarRowIndex", toolbar.RowIndex()); });
    for (const ToolbarValue& value : kToolbarSizes) {
        Try([&] { Write(value.sName, (toolbar.*value.fnGet)()); });
    }
}

void Vantix::FindBuiltInControls() {
    m_colBuiltInControls.clear();
    std::shared_ptr<host::CommandBar> codeWindow = Bar(BarId::CodeWindow);
    if (!codeWindow) codeWindow = objGetCommandBarByName("Code Window");
    const std::shared_ptr<host::CommandBar> view = objGetCommandBarByName("View");
    std::shared_ptr<host::CommandBar> edit;
    Try([&] {
        std::shared_ptr<host::CommandBars> bars = m_objVBE->CommandBars();
        const long count = bars->Count();
        for (long i = 1; i <= count && !edit; ++i) {
            Try([&] {
                std::shared_ptr<host::CommandBar> bar = bars->Item(i);
                std::shared_ptr<host::CommandBarControls> controls = bar->Controls();
                if (controls->Count() == 0) return;
                std::shared_ptr<host::CommandBarControl> first = controls->Item(1);
                if (first->Type() == host::msoControlButton && first->Id() == kEditToolbarFirstId) edit = bar;
            });
        }
    });
    for (const BuiltInLookup& lookup : kBuiltInControls) {
        const std::shared_ptr<host::CommandBar>& bar = lookup.eWhere == BuiltInLookup::Where::CodeWindow ? codeWindow
                                                       : lookup.eWhere == BuiltInLookup::Where::View     ? view
                                                                                                         : edit;
        if (!bar) continue;
        Try([&] {
            std::shared_ptr<host::CommandBarControls> controls = bar->Controls();
            const long count = controls->Count();
            for (long i = 1; i <= count; ++i) {
                std::shared_ptr<host::CommandBarControl> control = controls->Item(i);
                if (control->Type() == host::msoControlButton && control->Id() == lookup.lId) {
                    m_colBuiltInControls[lookup.lId] = control;
                    return;
                }
            }
        });
    }
}

std::shared_ptr<host::CommandBarControl> Vantix::objBuiltInControl(long lId) const {
    const auto it = m_colBuiltInControls.find(lId);
    return it == m_colBuiltInControls.end() ? nullptr : it->second;
}

void Vantix::DeleteAddInControls() {
    for (auto* buttons : {&m_colCommandButtons, &m_colExternalUtilityButtons}) {
        for (const std::unique_ptr<Button>& button : *buttons) {
            const std::shared_ptr<host::CommandBarControl> control = button->Control();
            Try([&] { control->Delete(); });
        }
        buttons->clear();
    }
}

void Vantix::DeletePopups() {
    for (BarId bar : kPopupDeletionOrder) {
        std::shared_ptr<host::CommandBarControl>& popup = PopupControl(bar);
        if (popup) Try([&] { popup->Delete(); });
        popup.reset();
        Bar(bar).reset();
    }
}

}  // namespace vantix::shell
