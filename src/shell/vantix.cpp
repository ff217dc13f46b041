/*
 * Runs one connection's main object. StartUp loads texts, settings and command bars, and ShutDown
 * undoes them. In between it offers the features shared editor services: message boxes, the code
 * context, the editor's enabled state, case conversion and a retrying clipboard. Most calls into
 * the editor are wrapped so that a host error on one item skips only that item and the walk goes
 * on. SetIDEState keeps a snapshot between a disable and the matching enable, and bSaveClipboard
 * and bRestoreClipboard share a saved clipboard the same way, so each pair must be called in that
 * order.
 */
#include "shell/vantix.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "code/code_location.h"
#include "host/host_error.h"
#include "localization/message_ids.h"
#include "platform/text_case.h"
#include "shell/register_commands.h"

namespace vantix::shell {

namespace {

// StartUp joins this with the add-in's ProgId to form the registry key used by the error reporter
// and by LoadFavoriteProcedures.
constexpr const char* kAddInKeyStem = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\";
// The title before the localized one is known, as the runtime names an add-in by its project.
constexpr const char* kProjectName = "Vantix3VBA";
constexpr const char* kHelpFileName = "vantix3.chm";
constexpr const char* kFormsBarName = "Forms";
constexpr long kCloseItemMask = 3;  // grayed | disabled
// The number of attempts TryClipboard makes per clipboard call, with a 1 ms pause between them.
constexpr int kClipboardTries = 4;

// The parts are joined in order into one message, shown when the main window's handle cannot be
// read.
constexpr const char* kMainWindowHandleMessage[] = {
    "An error has occurred retriving the handle of the main window of the IDE (VBE.MainWindow.hwnd).",
    " This is an internal error of the IDE that happens very rarely and usually",
    " it can be solved restarting the IDE or rebooting the computer.",
    "\r\n\r\n",
    "After doing that, if the problem is reproduced consistently, you are using the VBA Editor of",
    " Microsoft Access and the problem only happens with one database but not with others, then the database",
    " is corrupted and you need to create a new one importing the objects from the corrupted database.",
};

// Only host errors are swallowed; any other exception still propagates out of the call.
template <typename F>
void Try(F fnCall) {
    try {
        fnCall();
    } catch (const host::HostError&) {
        // Editor refusals here are tolerated by design: the walk or clean-up goes on.
    }
}

}  // namespace

std::string sChooseAddInTitle(const std::string& currentTitle, const std::string& localizedTitle) {
    // An empty localized title keeps the current one, which at start-up is the project name.
    return localizedTitle.empty() ? currentTitle : localizedTitle;
}

// The title starts as the project name until StartUp loads the localized one. Commands are
// registered here, through the services' own registrar when one is given, so the registry is
// complete before StartUp builds the command table from it.
Vantix::Vantix(std::shared_ptr<host::VBE> vbe, ConnectionServices& services)
    : m_objVBE(std::move(vbe)),
      m_objServices(services),
      m_objErrorReporter(services.platform, m_texts, services.errorFormRunner),
      m_objDispatcher(m_objVBE, m_registry, [this] { return bCommandsEnabled(); }),
      m_sTitle(kProjectName),
      m_commandBars(*this) {
    m_objErrorReporter.SetTitle(m_sTitle);
    // Errors from loading texts are shown through the same reporter as the features' errors.
    m_texts.SetErrorReportHandler([this](const std::string& sNumber, const std::string& sDescription,
                                         const std::string& sProcedure, const std::string& sLine) {
        m_objErrorReporter.ShowErrorReport(sNumber, sDescription, sProcedure, sLine);
    });
    if (m_objServices.registerCommands)
        m_objServices.registerCommands(m_registry, *this);
    else
        RegisterAddInCommands(m_registry, *this);
}

Vantix::~Vantix() = default;

int Vantix::MsgBox(const std::string& prompt, int buttons) {
    // Without a UI this returns vbOK, so callers go on as if the message had been acknowledged.
    if (!Platform().ui) return platform::vbOK;
    return Platform().ui->MsgBox(prompt, buttons, m_sTitle);
}

// The context holds raw pointers into this object and the platform, and sLoadText captures this,
// so the context must not outlive them.
code::CodeContext Vantix::CodeContext() {
    code::CodeContext ctx;
    ctx.vbe = m_objVBE.get();
    ctx.ui = Platform().ui.get();
    ctx.store = Platform().store.get();
    ctx.sLoadText = [this](long lID, const std::vector<std::string>& vString) {
        return m_texts.sLoadString(lID, vString);
    };
    ctx.texts = &m_texts;
    return ctx;
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void Vantix::StartUp(std::shared_ptr<shell::AddIn> addIn) {
    // The handle is read first because the hot-key and subclassing steps below need it; a value of
    // 0, returned after the error message, makes them skip the window.
    m_lMainWindowHandle = lGetMainWindowHandle();
    // The language is set before the first text is loaded, so the title and captions below come in
    // the regional language.
    m_texts.SetLanguage(localization::eLanguageRegional, Platform().system.get());
    // With no add-in object, the key is the stem alone.
    m_sAddInRegistryKey = std::string(kAddInKeyStem) + (addIn ? addIn->ProgId() : std::string());
    m_objErrorReporter.SetRegistryKey(m_sAddInRegistryKey);
    m_sTitle = sChooseAddInTitle(m_sTitle, m_texts.sLoadString(localization::message::AddInTitle));
    m_objErrorReporter.SetTitle(m_sTitle);
    const std::string addInFolder = Platform().system ? Platform().system->AddInFolder() : std::string();
    m_sHelpFile = (std::filesystem::path(addInFolder) / kHelpFileName).string();
    m_objAddIn = std::move(addIn);

    CreateSettings();
    m_objCommandTable = BuildCommandTable(m_registry, m_texts);
    // A failed settings load ends start-up here, before the command bars and features exist.
    // m_bFeaturesStarted then stays false, so ShutDown skips the registry's shut-down.
    if (!bLoadSettings()) return;

    LoadFavoriteProcedures();
    m_sDeclarationsCaption = m_texts.sLoadString(localization::message::GeneralDeclarations);
    SetBusy(false);
    m_bHotKeysRegistered = false;
    // Remembered buttons are dropped before CreateCommandBars makes new ones.
    m_commandBars.ForgetButtons();

    CreateCommandBars();

    m_registry.StartUp();
    m_bFeaturesStarted = true;

    // Hot keys and subclassing happen only when bSubclassIDE agrees. Registration shows its
    // failures, and m_bHotKeysRegistered is set whatever the result, so shut-down still releases
    // the keys that did register.
    if (bSubclassIDE()) {
        m_objServices.hooks->bRegisterHotKeys(true);
        m_bHotKeysRegistered = true;
        if (m_lMainWindowHandle != 0) {
            m_objServices.hooks->SubclassMainWindow(m_lMainWindowHandle);
            m_bSubclassed = true;
        }
    }
    TakeToolWindowCaptions();
}

void Vantix::ShutDown() {
    ShellHooks& objHooks = *m_objServices.hooks;
    // The help window is closed first, and DoEvents lets the close be processed before the rest is
    // torn down.
    if (m_lHelpWindowHandle != 0) {
        objHooks.CloseHelpWindow(m_lHelpWindowHandle);
        m_lHelpWindowHandle = 0;
        if (Platform().ui) Platform().ui->DoEvents();
    }
    // Unsubclassing comes before unregistering, so an activation cannot register the keys again
    // once they have been released.
    if (m_bSubclassed) {
        objHooks.UnsubclassMainWindow(m_lMainWindowHandle);
        m_bSubclassed = false;
    }
    // Hot keys go whenever they were registered, so none outlives the connection.
    UnregisterHotKeys();
    objHooks.UnloadModelessForms();
    // The features were started only by a start-up that got past the settings load.
    if (m_bFeaturesStarted) {
        m_registry.ShutDown();
        m_bFeaturesStarted = false;
    }
    m_commandBars.Remove();
    m_colFavoriteProcedures.clear();
}

host::HWND Vantix::lGetMainWindowHandle() {
    // DoEvents lets pending messages run before the handle is requested.
    if (Platform().ui) Platform().ui->DoEvents();
    try {
        std::shared_ptr<host::Window> mainWindow = m_objVBE->MainWindow();
        // A missing main window is raised as a host error, so it takes the same message-and-0 path
        // as a failing call.
        if (!mainWindow) host::RaiseError(host::err::ObjectVariableNotSet);
        return mainWindow->HWnd();
    } catch (const host::HostError&) {
        std::string message;
        for (const char* part : kMainWindowHandleMessage) message += part;
        MsgBox(message, platform::vbCritical);
        return 0;
    }
}

void Vantix::LoadFavoriteProcedures() {
    m_colFavoriteProcedures.clear();
    if (!Platform().store) return;
    // Values FavoriteProcedure1, FavoriteProcedure2 and so on are read until the first missing
    // one: with 1, 2 and 4 stored, only 1 and 2 are loaded.
    for (long n = 1;; ++n) {
        const std::optional<std::string> sValue =
            Platform().store->GetString(m_sAddInRegistryKey, "FavoriteProcedure" + std::to_string(n));
        if (!sValue) break;
        m_colFavoriteProcedures.push_back(*sValue);
    }
}

std::string Vantix::sWindowCaptionOfType(host::vbext_WindowType type) {
    // Walks the 1-based Windows collection and returns the caption of the first window of that
    // type; the result is empty when none matches or the walk fails.
    try {
        std::shared_ptr<host::Windows> windows = m_objVBE->Windows();
        const long count = windows->Count();
        for (long i = 1; i <= count; ++i) {
            std::shared_ptr<host::Window> objWindow = windows->Item(i);
            if (objWindow && objWindow->Type() == type) return objWindow->Caption();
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

void Vantix::SetIDEState(bool enabled) {
    // Only the first of nested disables records what to put back.
    const bool record = !enabled && !m_objSavedIDEState;
    // Example: disable, disable, enable. The first disable saves busy=false and each control's
    // state, the second saves nothing, and the enable puts back busy=false and those states before
    // dropping the snapshot.
    if (!enabled) {
        if (record) {
            m_objSavedIDEState = SavedIDEState{};
            m_objSavedIDEState->bBusy = bBusy();
        }
        SetBusy(true);
    } else {
        // An enable with no snapshot simply clears busy.
        SetBusy(m_objSavedIDEState ? m_objSavedIDEState->bBusy : false);
    }
    SetCloseItemEnabled(enabled);
    SetCommandBarsEnabled(enabled, record);
    // The snapshot is dropped only after SetCommandBarsEnabled has used it to restore the
    // controls.
    if (enabled) m_objSavedIDEState.reset();
    if (Platform().ui) Platform().ui->DoEvents();
}

void Vantix::SetCloseItemEnabled(bool enabled) {
    if (m_lMainWindowHandle == 0) return;
    try {
        std::shared_ptr<host::Window> mainWindow = m_objVBE->MainWindow();
        if (!mainWindow) return;
        const std::optional<long> state = mainWindow->CloseItemState();
        if (!state) return;
        long newState = *state;
        // Both bits must agree before anything changes: enabling clears them only when both are
        // set, and disabling sets them only when both are clear, so 0 becomes 3. A state with just
        // one bit set is written back unchanged.
        if (enabled && (*state & kCloseItemMask) == kCloseItemMask) {
            newState = *state & ~kCloseItemMask;
        } else if (!enabled && (*state & kCloseItemMask) == 0) {
            newState = *state | kCloseItemMask;
        }
        // The caption is redrawn only when the new state was accepted.
        if (mainWindow->SetCloseItemState(newState)) mainWindow->RedrawCaption();
    } catch (const host::HostError&) {
        // Without the main window there is nothing to protect from closing.
    }
}

void Vantix::SetCommandBarsEnabled(bool enabled, bool record) {
    // With a snapshot, enabling restores exactly the recorded controls to their recorded states
    // instead of enabling every control.
    if (enabled && m_objSavedIDEState) {
        for (auto& [control, wasEnabled] : m_objSavedIDEState->colEnabled) {
            Try([&] { control->SetEnabled(wasEnabled); });
        }
        return;
    }
    std::shared_ptr<host::CommandBars> bars;
    long barCount = 0;
    try {
        bars = m_objVBE->CommandBars();
        barCount = bars->Count();
    } catch (const host::HostError&) {
        return;
    }
    // Each bar and each control runs in its own Try, so a refusal skips only that item; the Forms
    // bar is left as it is.
    for (long i = 1; i <= barCount; ++i) {
        Try([&] {
            std::shared_ptr<host::CommandBar> bar = bars->Item(i);
            if (!bar || bar->Name() == kFormsBarName) return;
            std::shared_ptr<host::CommandBarControls> controls = bar->Controls();
            const long controlCount = controls->Count();
            for (long j = 1; j <= controlCount; ++j) {
                Try([&] {
                    std::shared_ptr<host::CommandBarControl> control = controls->Item(j);
                    if (record) {
                        // The state is recorded before the change, so the snapshot holds the state
                        // to return to.
                        m_objSavedIDEState->colEnabled.emplace_back(control, control->Enabled());
                    }
                    control->SetEnabled(enabled);
                });
            }
        });
    }
}

// The first entry of the main popup serves as the flag for whether commands are enabled.
bool Vantix::bCommandsEnabled() { return m_commandBars.bMainPopupFirstEntryEnabled(); }

void Vantix::ExecuteAction(long lAction) { m_objDispatcher.ExecuteAction(lAction); }

void Vantix::ConvertSelectionCase(int eCase) {
    // An eCase of 1 converts to upper case and any other value to lower case.
    if (!code::bCheckActiveCodePane(CodeContext())) return;
    std::shared_ptr<host::CodePane> pane;
    std::shared_ptr<host::CodeModule> objModule;
    long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
    Try([&] {
        pane = m_objVBE->ActiveCodePane();
        objModule = pane->CodeModule();
        pane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
    });
    if (!pane || !objModule || lStartLine <= 0) return;

    auto sConvert = [eCase](const std::string& sText) {
        return eCase == 1 ? platform::sUpperCase1252(sText) : platform::sLowerCase1252(sText);
    };
    auto sFrom = [](const std::string& sText, long lColumn) {
        // Columns are 1-based and the end column is exclusive; values below 1 count as 1.
        const std::size_t lAt = static_cast<std::size_t>(std::max(lColumn, 1L) - 1);
        return lAt < sText.size() ? sText.substr(lAt) : std::string();
    };
    auto sBefore = [](const std::string& sText, long lColumn) {
        return sText.substr(0, std::min(sText.size(), static_cast<std::size_t>(std::max(lColumn, 1L) - 1)));
    };

    // Each line is read and replaced on its own, and an empty line or a host error skips only that
    // line.
    for (long lLine = lStartLine; lLine <= lEndLine; ++lLine) {
        Try([&] {
            const std::string sLine = objModule->Lines(lLine, 1);
            if (sLine.empty()) return;
            std::string sNew;
            // Example: for the single line "abcdef" selected from column 2 to 5, sBefore gives
            // "a", tail is "bcdef" and length is 5 - 2 = 3, so upper case yields "aBCDef".
            if (lLine == lStartLine && lLine == lEndLine) {
                const std::string tail = sFrom(sLine, lStartColumn);
                const long length = std::max(lEndColumn - std::max(lStartColumn, 1L), 0L);
                const std::size_t cut = std::min(tail.size(), static_cast<std::size_t>(length));
                sNew = sBefore(sLine, lStartColumn) + sConvert(tail.substr(0, cut)) + tail.substr(cut);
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
    // The original selection is set again after the lines have been replaced.
    Try([&] { pane->SetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn); });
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
    // Any failure, including a missing clipboard service, shows the unavailable message; the
    // caller sees only false.
    if (objClipboard && TryClipboard([&] { return objClipboard->Clear(); })) return true;
    MsgBox(m_texts.sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return false;
}

bool Vantix::bClipboardSet(const std::string& format, const std::string& sData) {
    platform::Clipboard* objClipboard = Platform().clipboard.get();
    if (objClipboard && TryClipboard([&] { return objClipboard->Set(format, sData); })) return true;
    MsgBox(m_texts.sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return false;
}

std::optional<std::string> Vantix::objClipboardGet(const std::string& format) {
    platform::Clipboard* objClipboard = Platform().clipboard.get();
    if (objClipboard) {
        // Reading failures also show the message, so callers need not show one.
        std::optional<std::string> sData = TryClipboard([&] { return objClipboard->Get(format); });
        if (sData) return sData;
    }
    MsgBox(m_texts.sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return std::nullopt;
}

bool Vantix::bSaveClipboard() {
    // The saved clipboard is cleared first, so a failed save leaves nothing for bRestoreClipboard
    // to put back.
    m_objSavedClipboard.reset();
    platform::Clipboard* objClipboard = Platform().clipboard.get();
    if (!objClipboard) return false;
    SavedClipboard saved;
    // Rich text and plain text are kept independently: either alone is worth restoring.
    if (objClipboard->Has(platform::clipboard_format::RichText)) {
        saved.sRichText = objClipboardGet(platform::clipboard_format::RichText);
        if (!saved.sRichText) return false;
    }
    if (objClipboard->Has(platform::clipboard_format::Text)) {
        saved.sText = objClipboardGet(platform::clipboard_format::Text);
        if (!saved.sText) return false;
    }
    // A picture is kept only when neither text format was present, and it is read once, without
    // retries or a message.
    if (!saved.sRichText && !saved.sText && objClipboard->Has(platform::clipboard_format::Picture)) {
        saved.sPicture = objClipboard->Get(platform::clipboard_format::Picture);
    }
    // An empty clipboard still counts as a successful save, with every part empty.
    m_objSavedClipboard = std::move(saved);
    return true;
}

bool Vantix::bRestoreClipboard() {
    // The saved clipboard is taken out before anything else, so each save is restored at most
    // once, even when a step fails.
    std::optional<SavedClipboard> saved = std::move(m_objSavedClipboard);
    m_objSavedClipboard.reset();
    // The clipboard is cleared even when nothing was saved, so a restore without a save empties
    // it.
    if (!bClipboardClear()) return false;
    if (!saved) return true;
    // The parts are set in the order text, rich text, picture, and the first failure stops the
    // rest.
    if (saved->sText && !bClipboardSet(platform::clipboard_format::Text, *saved->sText)) return false;
    if (saved->sRichText && !bClipboardSet(platform::clipboard_format::RichText, *saved->sRichText)) {
        return false;
    }
    if (saved->sPicture && !bClipboardSet(platform::clipboard_format::Picture, *saved->sPicture)) return false;
    return true;
}

}  // namespace vantix::shell
