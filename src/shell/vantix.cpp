#include "shell/vantix.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "code/code_location.h"
#include "host/host_error.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "shell/features.h"

namespace vantix::shell {

namespace {

constexpr const char* kAddInKeyStem = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\";
// The title before the localized one is known, as the runtime names an add-in by its project.
constexpr const char* kProjectName = "Vantix3VBA";
constexpr const char* kHelpFileName = "vantix3.chm";
constexpr const char* kFormsBarName = "Forms";
constexpr long kCloseItemMask = 3;  // grayed | disabled
constexpr int kClipboardTries = 4;

constexpr const char* kMainWindowHandleMessage[] = {
    "An error has occurred retriving the handle of the main window of the IDE (VBE.MainWindow.hwnd).",
    " This is an internal error of the IDE that happens very rarely and usually",
    " it can be solved restarting the IDE or rebooting the computer.",
    "\r\n\r\n",
    "After doing that, if the problem is reproduced consistently, you are using the VBA Editor of",
    " Microsoft Access and the problem only happens with one database but not with others, then the database",
    " is corrupted and you need to create a new one importing the objects from the corrupted database.",
};

template <typename F>
void Try(F fnCall) {
    try {
        fnCall();
    } catch (const host::HostError&) {
        // Editor refusals here are tolerated by design: the walk or clean-up goes on.
    }
}

}  // namespace

std::string sChooseAddInTitle(const std::string& sCurrentTitle, const std::string& sLocalizedTitle) {
    return sLocalizedTitle.empty() ? sCurrentTitle : sLocalizedTitle;
}

Vantix::Vantix(std::shared_ptr<host::VBE> objVBE, ConnectionServices& objServices)
    : m_objVBE(std::move(objVBE)),
      m_objServices(objServices),
      m_objErrorReporter(objServices.platform, objServices.errorFormRunner),
      m_objDispatcher(m_objVBE, [this] { return bCommandsEnabled(); }),
      m_sTitle(kProjectName) {
    m_objErrorReporter.SetTitle(m_sTitle);
    m_objServices.features->Attach(*this);
    BindFeatures(m_objDispatcher, *this, *m_objServices.features);
}

Vantix::~Vantix() = default;

int Vantix::MsgBox(const std::string& sPrompt, int lButtons) {
    if (!Platform().ui) return platform::vbOK;
    return Platform().ui->MsgBox(sPrompt, lButtons, m_sTitle);
}

code::CodeContext Vantix::CodeContext() {
    code::CodeContext ctx;
    ctx.vbe = m_objVBE.get();
    ctx.ui = Platform().ui.get();
    ctx.store = Platform().store.get();
    ctx.sLoadText = [](long lID, const std::vector<std::string>& vString) {
        const std::string sText = localization::sLoadString(lID);
        return vString.empty() ? sText : localization::sReplaceStringParameters(sText, vString);
    };
    return ctx;
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void Vantix::StartUp(std::shared_ptr<shell::AddIn> objAddIn) {
    m_lMainWindowHandle = lGetMainWindowHandle();
    localization::SetLanguage(localization::eLanguageRegional, Platform().system.get());
    m_sAddInRegistryKey = std::string(kAddInKeyStem) + (objAddIn ? objAddIn->ProgId() : std::string());
    m_objErrorReporter.SetRegistryKey(m_sAddInRegistryKey);
    m_sTitle = sChooseAddInTitle(m_sTitle, localization::sLoadString(localization::message::AddInTitle));
    m_objErrorReporter.SetTitle(m_sTitle);
    const std::string sAddInFolder = Platform().system ? Platform().system->AddInFolder() : std::string();
    m_sHelpFile = sAddInFolder + "/" + kHelpFileName;
    m_objAddIn = std::move(objAddIn);

    CreateSettings();
    m_objCommandTable = BuildCommandTable();
    if (!bLoadSettings()) return;

    LoadFavoriteProcedures();
    m_sDeclarationsCaption = localization::sLoadString(localization::message::GeneralDeclarations);
    SetBusy(false);
    m_bHotKeysRegistered = false;
    m_colCommandButtons.clear();
    m_colExternalUtilityButtons.clear();

    CreateCommandBars();

    m_objServices.features->CreateOperations();
    m_bOperationsCreated = true;

    if (bSubclassIDE()) {
        m_objServices.features->bRegisterHotKeys(true);
        m_bHotKeysRegistered = true;
        if (m_lMainWindowHandle != 0) {
            m_objServices.features->SubclassMainWindow(m_lMainWindowHandle);
            m_bSubclassed = true;
        }
    }
    TakeToolWindowCaptions();
}

void Vantix::ShutDown() {
    Features& objFeatures = *m_objServices.features;
    if (m_lHelpWindowHandle != 0) {
        objFeatures.CloseHelpWindow(m_lHelpWindowHandle);
        m_lHelpWindowHandle = 0;
        if (Platform().ui) Platform().ui->DoEvents();
    }
    if (m_bSubclassed) {
        objFeatures.UnsubclassMainWindow(m_lMainWindowHandle);
        m_bSubclassed = false;
    }
    // Hot keys go whenever they were registered, so none outlives the connection.
    UnregisterHotKeys();
    objFeatures.UnloadModelessForms();
    if (m_bOperationsCreated) {
        objFeatures.DropOperations();
        m_bOperationsCreated = false;
    }
    if (m_objCommandBarToolbar) {
        SaveToolbarState();
        Try([&] { m_objCommandBarToolbar->SetVisible(false); });
    }
    DeleteAddInControls();
    m_colFavoriteProcedures.clear();
    m_colBuiltInControls.clear();
    DeletePopups();
    if (m_objCommandBarToolbar) {
        Try([&] { m_objCommandBarToolbar->Delete(); });
        m_objCommandBarToolbar.reset();
        Bar(BarId::Toolbar).reset();
    }
    m_arrBars = {};
    m_arrPopupControls = {};
}

host::HWND Vantix::lGetMainWindowHandle() {
    if (Platform().ui) Platform().ui->DoEvents();
    try {
        std::shared_ptr<host::Window> objMainWindow = m_objVBE->MainWindow();
        if (!objMainWindow) host::RaiseError(host::err::ObjectVariableNotSet);
        return objMainWindow->HWnd();
    } catch (const host::HostError&) {
        std::string sMessage;
        for (const char* sPart : kMainWindowHandleMessage) sMessage += sPart;
        MsgBox(sMessage, platform::vbCritical);
        return 0;
    }
}

void Vantix::LoadFavoriteProcedures() {
    m_colFavoriteProcedures.clear();
    if (!Platform().store) return;
    for (long n = 1;; ++n) {
        const std::optional<std::string> sValue =
            Platform().store->GetString(m_sAddInRegistryKey, "FavoriteProcedure" + std::to_string(n));
        if (!sValue) break;
        m_colFavoriteProcedures.push_back(*sValue);
    }
}

std::string Vantix::sWindowCaptionOfType(host::vbext_WindowType eType) {
    try {
        std::shared_ptr<host::Windows> colWindows = m_objVBE->Windows();
        const long lCount = colWindows->Count();
        for (long i = 1; i <= lCount; ++i) {
            std::shared_ptr<host::Window> objWindow = colWindows->Item(i);
            if (objWindow && objWindow->Type() == eType) return objWindow->Caption();
        }
    } catch (const host::HostError&) {
        // A window that vanished mid-walk leaves the caption unknown.
    }
    return {};
}

void Vantix::TakeToolWindowCaptions() {
    m_sLocalsWindowCaption = sWindowCaptionOfType(host::vbext_wt_Locals);
    m_sWatchWindowCaption = sWindowCaptionOfType(host::vbext_wt_Watch);
}

// ---------------------------------------------------------------------------------------------
// Editor state and dispatch

void Vantix::SetIDEState(bool bEnabled) {
    // Only the first of nested disables records what to put back.
    const bool bRecord = !bEnabled && !m_objSavedIDEState;
    if (!bEnabled) {
        if (bRecord) {
            m_objSavedIDEState = SavedIDEState{};
            m_objSavedIDEState->bBusy = bBusy();
        }
        SetBusy(true);
    } else {
        SetBusy(m_objSavedIDEState ? m_objSavedIDEState->bBusy : false);
    }
    SetCloseItemEnabled(bEnabled);
    SetCommandBarsEnabled(bEnabled, bRecord);
    if (bEnabled) m_objSavedIDEState.reset();
    if (Platform().ui) Platform().ui->DoEvents();
}

void Vantix::SetCloseItemEnabled(bool bEnabled) {
    if (m_lMainWindowHandle == 0) return;
    try {
        std::shared_ptr<host::Window> objMainWindow = m_objVBE->MainWindow();
        if (!objMainWindow) return;
        const std::optional<long> lState = objMainWindow->CloseItemState();
        if (!lState) return;
        long lNewState = *lState;
        if (bEnabled && (*lState & kCloseItemMask) == kCloseItemMask) {
            lNewState = *lState & ~kCloseItemMask;
        } else if (!bEnabled && (*lState & kCloseItemMask) == 0) {
            lNewState = *lState | kCloseItemMask;
        }
        if (objMainWindow->SetCloseItemState(lNewState)) objMainWindow->RedrawCaption();
    } catch (const host::HostError&) {
        // Without the main window there is nothing to protect from closing.
    }
}

void Vantix::SetCommandBarsEnabled(bool bEnabled, bool bRecord) {
    if (bEnabled && m_objSavedIDEState) {
        for (auto& [objControl, bWasEnabled] : m_objSavedIDEState->colEnabled) {
            Try([&] { objControl->SetEnabled(bWasEnabled); });
        }
        return;
    }
    std::shared_ptr<host::CommandBars> colBars;
    long lBarCount = 0;
    try {
        colBars = m_objVBE->CommandBars();
        lBarCount = colBars->Count();
    } catch (const host::HostError&) {
        return;
    }
    for (long i = 1; i <= lBarCount; ++i) {
        Try([&] {
            std::shared_ptr<host::CommandBar> objBar = colBars->Item(i);
            if (!objBar || objBar->Name() == kFormsBarName) return;
            std::shared_ptr<host::CommandBarControls> colControls = objBar->Controls();
            const long lControlCount = colControls->Count();
            for (long j = 1; j <= lControlCount; ++j) {
                Try([&] {
                    std::shared_ptr<host::CommandBarControl> objControl = colControls->Item(j);
                    if (bRecord) {
                        m_objSavedIDEState->colEnabled.emplace_back(objControl, objControl->Enabled());
                    }
                    objControl->SetEnabled(bEnabled);
                });
            }
        });
    }
}

bool Vantix::bCommandsEnabled() {
    const std::shared_ptr<host::CommandBarControl>& objMainPopup = PopupControl(BarId::MainPopup);
    if (!objMainPopup) return false;
    try {
        std::shared_ptr<host::CommandBarControls> colControls = objMainPopup->Controls();
        if (!colControls || colControls->Count() == 0) return false;
        return colControls->Item(1)->Enabled();
    } catch (const host::HostError&) {
        return false;
    }
}

void Vantix::ExecuteAction(long lAction) { m_objDispatcher.ExecuteAction(lAction); }

void Vantix::ConvertSelectionCase(int eCase) {
    if (!code::bCheckActiveCodePane(CodeContext())) return;
    std::shared_ptr<host::CodePane> objPane;
    std::shared_ptr<host::CodeModule> objModule;
    long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
    Try([&] {
        objPane = m_objVBE->ActiveCodePane();
        objModule = objPane->CodeModule();
        objPane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
    });
    if (!objPane || !objModule || lStartLine <= 0) return;

    auto sConvert = [eCase](const std::string& sText) {
        return eCase == 1 ? platform::sUpperCase1252(sText) : platform::sLowerCase1252(sText);
    };
    auto sFrom = [](const std::string& sText, long lColumn) {
        const std::size_t lAt = static_cast<std::size_t>(std::max(lColumn, 1L) - 1);
        return lAt < sText.size() ? sText.substr(lAt) : std::string();
    };
    auto sBefore = [](const std::string& sText, long lColumn) {
        return sText.substr(0, std::min(sText.size(), static_cast<std::size_t>(std::max(lColumn, 1L) - 1)));
    };

    for (long lLine = lStartLine; lLine <= lEndLine; ++lLine) {
        Try([&] {
            const std::string sLine = objModule->Lines(lLine, 1);
            if (sLine.empty()) return;
            std::string sNew;
            if (lLine == lStartLine && lLine == lEndLine) {
                const std::string sTail = sFrom(sLine, lStartColumn);
                const long lLength = std::max(lEndColumn - std::max(lStartColumn, 1L), 0L);
                const std::size_t lCut = std::min(sTail.size(), static_cast<std::size_t>(lLength));
                sNew = sBefore(sLine, lStartColumn) + sConvert(sTail.substr(0, lCut)) + sTail.substr(lCut);
            } else if (lLine == lStartLine) {
                sNew = sBefore(sLine, lStartColumn) + sConvert(sFrom(sLine, lStartColumn));
            } else if (lLine == lEndLine) {
                sNew = sConvert(sBefore(sLine, lEndColumn)) + sFrom(sLine, lEndColumn);
            } else {
                sNew = sConvert(sLine);
            }
            objModule->ReplaceLine(lLine, sNew);
        });
    }
    Try([&] { objPane->SetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn); });
}

// ---------------------------------------------------------------------------------------------
// Clipboard

namespace {

template <typename F>
auto TryClipboard(F fnCall) -> decltype(fnCall()) {
    for (int iTry = 1;; ++iTry) {
        if (auto result = fnCall()) return result;
        if (iTry == kClipboardTries) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

bool Vantix::bClipboardClear() {
    platform::Clipboard* objClipboard = Platform().clipboard.get();
    if (objClipboard && TryClipboard([&] { return objClipboard->Clear(); })) return true;
    MsgBox(localization::sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return false;
}

bool Vantix::bClipboardSet(const std::string& sFormat, const std::string& sData) {
    platform::Clipboard* objClipboard = Platform().clipboard.get();
    if (objClipboard && TryClipboard([&] { return objClipboard->Set(sFormat, sData); })) return true;
    MsgBox(localization::sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return false;
}

std::optional<std::string> Vantix::objClipboardGet(const std::string& sFormat) {
    platform::Clipboard* objClipboard = Platform().clipboard.get();
    if (objClipboard) {
        std::optional<std::string> sData = TryClipboard([&] { return objClipboard->Get(sFormat); });
        if (sData) return sData;
    }
    MsgBox(localization::sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return std::nullopt;
}

bool Vantix::bSaveClipboard() {
    m_objSavedClipboard.reset();
    platform::Clipboard* objClipboard = Platform().clipboard.get();
    if (!objClipboard) return false;
    SavedClipboard objSaved;
    // Rich text and plain text are kept independently: either alone is worth restoring.
    if (objClipboard->Has(platform::clipboard_format::RichText)) {
        objSaved.sRichText = objClipboardGet(platform::clipboard_format::RichText);
        if (!objSaved.sRichText) return false;
    }
    if (objClipboard->Has(platform::clipboard_format::Text)) {
        objSaved.sText = objClipboardGet(platform::clipboard_format::Text);
        if (!objSaved.sText) return false;
    }
    if (!objSaved.sRichText && !objSaved.sText && objClipboard->Has(platform::clipboard_format::Picture)) {
        objSaved.sPicture = objClipboard->Get(platform::clipboard_format::Picture);
    }
    m_objSavedClipboard = std::move(objSaved);
    return true;
}

bool Vantix::bRestoreClipboard() {
    std::optional<SavedClipboard> objSaved = std::move(m_objSavedClipboard);
    m_objSavedClipboard.reset();
    if (!bClipboardClear()) return false;
    if (!objSaved) return true;
    if (objSaved->sText && !bClipboardSet(platform::clipboard_format::Text, *objSaved->sText)) return false;
    if (objSaved->sRichText && !bClipboardSet(platform::clipboard_format::RichText, *objSaved->sRichText)) {
        return false;
    }
    if (objSaved->sPicture && !bClipboardSet(platform::clipboard_format::Picture, *objSaved->sPicture)) return false;
    return true;
}

}  // namespace vantix::shell
