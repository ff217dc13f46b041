// The add-in's menus, context-menu entries and toolbar: construction at start-up, the toolbar's
// remembered state, and removal at shut-down.

#include <chrono>
#include <thread>

#include "host/host_error.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/file_io.h"
#include "shell/features.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

constexpr const char* kAddInMajorMinor = "3.0";
constexpr long kEditToolbarFirstId = 2529;
constexpr int kPasteTries = 4;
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
    for (std::size_t lAt; (lAt = sText.find("...")) != std::string::npos;) sText.erase(lAt, 3);
    std::erase(sText, '&');
    std::erase(sText, ':');
    return sText;
}

std::string sQuoted(const std::string& sText) { return "\"" + sText + "\""; }

std::string sIconFileName(int iIcon) { return std::string(iIcon < 10 ? "0" : "") + std::to_string(iIcon) + ".bmp"; }

}  // namespace

void Vantix::CreateCommandBars() {
    const bool bSaved = bSaveClipboard();
    if (bSaved) {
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
    for (BarId eBar : kFilledBars) FillBar(eBar);
    AddExternalUtilityButtons(false);
    LoadToolbarButtonsVisibility();
    RestoreToolbarState();
}

void Vantix::FillBar(BarId eBar) {
    const std::shared_ptr<host::CommandBar> objContainer = Bar(eBar);
    if (!objContainer) return;
    for (const EntryLayout& objEntry : EntriesOf(eBar)) {
        switch (objEntry.eKind) {
        case EntryKind::Command:
            AddCommandButton(objContainer, objEntry.lAction, objEntry.iSlot, objEntry.bBeginGroup);
            break;
        case EntryKind::Popup:
            AddPopup(*objPopupLayout(objEntry.ePopup));
            FillBar(objEntry.ePopup);
            break;
        case EntryKind::ExternalUtilities:
            // Built after every bar, from the settings' list (AddExternalUtilityButtons).
            break;
        }
    }
}

void Vantix::AddPopup(const PopupLayout& objLayout) {
    std::shared_ptr<host::CommandBarControl> objPopup =
        AddCommandBarPopup(Bar(objLayout.eParent), objLayout.sName, localization::sLoadString(objLayout.lCaptionID),
                           objLayout.bBeginGroup);
    PopupControl(objLayout.eId) = objPopup;
    Bar(objLayout.eId).reset();
    if (objPopup) Try([&] { Bar(objLayout.eId) = objPopup->CommandBar(); });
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
    std::shared_ptr<host::CommandBarControl> objPopup;
    try {
        objPopup = objCommandBar->Controls()->Add(host::msoControlPopup);
    } catch (const host::HostError& e) {
        m_objErrorReporter.ShowErrorReport(
            std::to_string(e.Number()), e.Description(), "AddCommandBarPopup",
            "Set objCommandBarPopup = objCommandBar.Controls.Add(Type:=msoControlPopup)");
        return nullptr;
    }
    if (!objPopup) return nullptr;
    try {
        objPopup->CommandBar()->SetName(sName);
    } catch (const host::HostError& e) {
        m_objErrorReporter.ShowErrorReport(std::to_string(e.Number()), e.Description(), "AddCommandBarPopup",
                                           ".CommandBar.Name = " + sQuoted(sName));
        return objPopup;
    }
    Try([&] { objPopup->SetCaption(sCaption); });
    Try([&] { objPopup->SetBeginGroup(bBeginGroup); });
    return objPopup;
}

void Vantix::AddCommandButton(const std::shared_ptr<host::CommandBar>& objContainer, long lAction, int lSlot,
                              bool bBeginGroup) {
    const CommandInfo& objInfo = m_objCommandTable.Slot(lSlot);
    std::shared_ptr<host::CommandBarControl> objControl;
    try {
        objControl = objContainer->Controls()->Add(host::msoControlButton);
    } catch (const host::HostError&) {
        objControl.reset();
    }
    bool bSucceeded = objControl != nullptr;
    if (bSucceeded) {
        Try([&] { objControl->SetCaption(objInfo.sCaption); });
        Try([&] { objControl->SetBeginGroup(bBeginGroup); });
        Try([&] { objControl->SetTag(std::to_string(lSlot)); });
        Try([&] { objControl->SetShortcutText(objInfo.sShortcutText); });
        Try([&] { objControl->SetTooltipText(sPlainText(objInfo.sCaption)); });
        if (objInfo.iIcon != 0) {
            // Entries of one command share the picture already on the clipboard.
            if (m_iIconOnClipboard != objInfo.iIcon) bSucceeded = bLoadIconPicture(objInfo.iIcon);
            if (bSucceeded) bSucceeded = bPasteFace(objControl);
        }
    }
    if (!bSucceeded) throw host::HostError(host::err::ObjectDefined, kButtonFailure);
    bool bIsToolbarButton = false;
    Try([&] { bIsToolbarButton = objContainer->Type() == host::msoBarTypeNormal; });
    m_colCommandButtons.push_back(Button::objCreateCommandButton(*this, objControl, lAction, lSlot, bIsToolbarButton));
}

bool Vantix::bLoadIconPicture(int iIcon) {
    m_iIconOnClipboard = 0;
    const std::string sFolder = Platform().system ? Platform().system->AddInFolder() : std::string();
    std::string sPicture;
    if (sFolder.empty() || !platform::ReadWholeFile(sFolder + "/icons/" + sIconFileName(iIcon), sPicture)) return false;
    if (!bClipboardSet(platform::clipboard_format::Picture, sPicture)) return false;
    m_iIconOnClipboard = iIcon;
    return true;
}

bool Vantix::bPasteFace(const std::shared_ptr<host::CommandBarControl>& objControl) {
    for (int iTry = 1; iTry <= kPasteTries; ++iTry) {
        if (iTry > 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        try {
            objControl->PasteFace();
            return true;
        } catch (const host::HostError&) {
            // The clipboard may be held by another program for a moment.
        }
    }
    MsgBox(localization::sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return false;
}

void Vantix::AddExternalUtilityButton(const std::string& sDescription, const std::string& sCommand,
                                      const std::string& sParameters, bool bMaximized, bool bFirst) {
    const std::shared_ptr<host::CommandBar>& objPopupBar = Bar(BarId::OtherUtilitiesToolbar);
    std::shared_ptr<host::CommandBarControl> objControl;
    Try([&] { objControl = objPopupBar->Controls()->Add(host::msoControlButton); });
    if (!objControl) return;
    Try([&] { objControl->SetCaption(sDescription); });
    Try([&] { objControl->SetBeginGroup(bFirst); });
    // Program files here carry no icons of their own, so the button shows its caption alone.
    m_colExternalUtilityButtons.push_back(
        Button::objCreateExternalUtilityButton(*this, objControl, sCommand, sParameters, bMaximized));
}

void Vantix::RemoveExternalUtilityButtons() {
    while (!m_colExternalUtilityButtons.empty()) {
        const std::shared_ptr<host::CommandBarControl> objControl = m_colExternalUtilityButtons.back()->Control();
        Try([&] { objControl->Delete(); });
        m_colExternalUtilityButtons.pop_back();
    }
}

void Vantix::RestoreToolbarState() {
    if (!m_objCommandBarToolbar || !Platform().store) return;
    platform::UserStore& objStore = *Platform().store;
    host::CommandBar& objToolbar = *m_objCommandBarToolbar;
    auto lRead = [&](const char* sName) { return objStore.GetDWord(m_sAddInRegistryKey, sName); };

    if (auto lPosition = lRead("CommandBarPosition")) {
        Try([&] { objToolbar.SetPosition(static_cast<host::MsoBarPosition>(*lPosition)); });
    }
    if (auto lRowIndex = lRead("CommandBarRowIndex")) {
        Try([&] {
            if (objToolbar.Position() != host::msoBarFloating) objToolbar.SetRowIndex(*lRowIndex);
        });
    }
    for (const ToolbarValue& objValue : kToolbarSizes) {
        if (auto lValue = lRead(objValue.sName)) Try([&] { (objToolbar.*objValue.fnSet)(*lValue); });
    }
    for (const std::unique_ptr<Button>& objButton : m_colCommandButtons) {
        if (!objButton->bIsToolbarButton()) continue;
        const bool bVisible = bToolbarButtonVisible(static_cast<int>(objButton->lSlot()));
        Try([&] { objButton->Control()->SetVisible(bVisible); });
    }
    const std::optional<std::int32_t> lVisible = lRead("CommandBarVisible");
    if (!lVisible || *lVisible != 0) Try([&] { objToolbar.SetVisible(true); });
}

void Vantix::SaveToolbarState() {
    if (!m_objCommandBarToolbar || !Platform().store) return;
    platform::UserStore& objStore = *Platform().store;
    host::CommandBar& objToolbar = *m_objCommandBarToolbar;
    auto Write = [&](const char* sName, long lValue) {
        objStore.SetDWord(m_sAddInRegistryKey, sName, static_cast<std::int32_t>(lValue));
    };
    Try([&] { Write("CommandBarVisible", objToolbar.Visible() ? 1 : 0); });
    Try([&] { Write("CommandBarPosition", objToolbar.Position()); });
    Try([&] { Write("CommandBarRowIndex", objToolbar.RowIndex()); });
    for (const ToolbarValue& objValue : kToolbarSizes) {
        Try([&] { Write(objValue.sName, (objToolbar.*objValue.fnGet)()); });
    }
}

void Vantix::FindBuiltInControls() {
    m_colBuiltInControls.clear();
    std::shared_ptr<host::CommandBar> objCodeWindow = Bar(BarId::CodeWindow);
    if (!objCodeWindow) objCodeWindow = objGetCommandBarByName("Code Window");
    const std::shared_ptr<host::CommandBar> objView = objGetCommandBarByName("View");
    std::shared_ptr<host::CommandBar> objEdit;
    Try([&] {
        std::shared_ptr<host::CommandBars> colBars = m_objVBE->CommandBars();
        const long lCount = colBars->Count();
        for (long i = 1; i <= lCount && !objEdit; ++i) {
            Try([&] {
                std::shared_ptr<host::CommandBar> objBar = colBars->Item(i);
                std::shared_ptr<host::CommandBarControls> colControls = objBar->Controls();
                if (colControls->Count() == 0) return;
                std::shared_ptr<host::CommandBarControl> objFirst = colControls->Item(1);
                if (objFirst->Type() == host::msoControlButton && objFirst->Id() == kEditToolbarFirstId)
                    objEdit = objBar;
            });
        }
    });
    for (const BuiltInLookup& objLookup : kBuiltInControls) {
        const std::shared_ptr<host::CommandBar>& objBar = objLookup.eWhere == BuiltInLookup::Where::CodeWindow
                                                              ? objCodeWindow
                                                          : objLookup.eWhere == BuiltInLookup::Where::View ? objView
                                                                                                           : objEdit;
        if (!objBar) continue;
        Try([&] {
            std::shared_ptr<host::CommandBarControls> colControls = objBar->Controls();
            const long lCount = colControls->Count();
            for (long i = 1; i <= lCount; ++i) {
                std::shared_ptr<host::CommandBarControl> objControl = colControls->Item(i);
                if (objControl->Type() == host::msoControlButton && objControl->Id() == objLookup.lId) {
                    m_colBuiltInControls[objLookup.lId] = objControl;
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
    for (auto* colButtons : {&m_colCommandButtons, &m_colExternalUtilityButtons}) {
        for (const std::unique_ptr<Button>& objButton : *colButtons) {
            const std::shared_ptr<host::CommandBarControl> objControl = objButton->Control();
            Try([&] { objControl->Delete(); });
        }
        colButtons->clear();
    }
}

void Vantix::DeletePopups() {
    for (BarId eBar : kPopupDeletionOrder) {
        std::shared_ptr<host::CommandBarControl>& objPopup = PopupControl(eBar);
        if (objPopup) Try([&] { objPopup->Delete(); });
        objPopup.reset();
        Bar(eBar).reset();
    }
}

}  // namespace vantix::shell
