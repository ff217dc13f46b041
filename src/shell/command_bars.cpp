/*
 * Builds and tears down the add-in's command bars in the editor. Construction looks up the editor
 * bars by name, creates the toolbar and the popups from the layout tables, and fills each bar with
 * command buttons from the registry and with external-utility buttons from the settings. It then
 * restores the toolbar's position, size and button visibility from the user store. Button pictures
 * pass through the clipboard (read from an icon file, then pasted onto the face), so the user's
 * clipboard is saved and restored around the build. Shut-down saves the toolbar state, then
 * deletes the controls, then the popups from inner to outer, then the toolbar. A fixed set of the
 * editor's own controls is also found by id so that they can be run later.
 */
#include "shell/command_bars.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/host_error.h"
#include "localization/message_ids.h"
#include "platform/file_io.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

// Appended after a space to the plain menu caption to form the toolbar's name.
constexpr const char* kAddInMajorMinor = "3.0";
// The id of the button that objFindEditToolbar expects first on the Edit toolbar.
constexpr long kEditToolbarFirstId = 2529;
// PasteFace is tried up to four times with a 1 ms pause before each retry, so there are at most
// three pauses.
constexpr int kPasteTries = 4;
// The picture of every external utility's button (share/icons).
constexpr int kExternalUtilityIcon = 60;
// The description of the error thrown when a command button cannot be added or cannot get its
// picture.
constexpr const char* kButtonFailure = "The add-in could not create a button";

// Says which bar a built-in control is searched on, by its id.
struct BuiltInLookup {
    long id;
    enum class Where { CodeWindow, EditToolbar, View } where;
};

// Each id is searched only on its listed bar. An id that is not found there gets no entry in
// m_builtInControls, so objBuiltInControl returns nullptr for it.
constexpr BuiltInLookup kBuiltInControls[] = {
    {19, BuiltInLookup::Where::CodeWindow},    {22, BuiltInLookup::Where::CodeWindow},
    {192, BuiltInLookup::Where::EditToolbar},  {2552, BuiltInLookup::Where::EditToolbar},
    {2525, BuiltInLookup::Where::EditToolbar}, {2526, BuiltInLookup::Where::EditToolbar},
    {2527, BuiltInLookup::Where::EditToolbar}, {2528, BuiltInLookup::Where::EditToolbar},
    {2555, BuiltInLookup::Where::View},        {2556, BuiltInLookup::Where::View},
};

// The bars filled from the registry's entries, in the order the menus are built.
constexpr BarId kFilledBars[] = {BarId::Toolbar,        BarId::MainPopup, BarId::CodeWindowPopup, BarId::ProjectWindow,
                                 BarId::MSFormsControl, BarId::MSForms,   BarId::ImmediateWindow, BarId::Window};

// Deleted in this order at shut-down: inner popups before the popups that hold them.
constexpr BarId kPopupDeletionOrder[] = {
    BarId::PasteCodeWindow, BarId::CopyCodeWindow, BarId::PasteToolbar,          BarId::CopyToolbar,
    BarId::PasteMain,       BarId::CopyMain,       BarId::OtherUtilitiesToolbar, BarId::OtherUtilitiesMain,
    BarId::CodeWindowPopup, BarId::MainPopup,
};

// Pairs a store value name with the toolbar's getter and setter, so that restoring and saving walk
// the same table.
struct ToolbarValue {
    const char* name;
    long (host::CommandBar::*get)();
    void (host::CommandBar::*set)(long);
};

// Restore applies these values in this order (left, top, width, height), after the position and
// the row.
constexpr ToolbarValue kToolbarSizes[] = {
    {"CommandBarLeft", &host::CommandBar::Left, &host::CommandBar::SetLeft},
    {"CommandBarTop", &host::CommandBar::Top, &host::CommandBar::SetTop},
    {"CommandBarWidth", &host::CommandBar::Width, &host::CommandBar::SetWidth},
    {"CommandBarHeight", &host::CommandBar::Height, &host::CommandBar::SetHeight},
};

// Swallows only HostError; any other exception still propagates to the caller.
template <typename F>
void Try(F call) {
    try {
        call();
    } catch (const host::HostError&) {
        // One refused property or control does not stop the construction or the clean-up.
    }
}

// The text without "&", "..." and ":", as tooltips show captions.
std::string sPlainText(std::string text) {
    // Each pass searches again from the start, so every "..." is removed: "&Find...:" becomes
    // "&Find:" here and "Find" after the two erases below.
    for (std::size_t at; (at = text.find("...")) != std::string::npos;) text.erase(at, 3);
    // Removes every "&", so an escaped "&&" disappears completely.
    std::erase(text, '&');
    std::erase(text, ':');
    return text;
}

// Used to rebuild the failing statement's text for the error report.
std::string sQuoted(const std::string& text) { return "\"" + text + "\""; }

// Pads single digits with a zero: 7 gives "07.bmp", 60 gives "60.bmp" and 123 gives "123.bmp".
std::string sIconFileName(int icon) { return std::string(icon < 10 ? "0" : "") + std::to_string(icon) + ".bmp"; }

}  // namespace

// Keeps a reference, so the owner must outlive this object.
CommandBars::CommandBars(Vantix& owner) : m_owner(owner) {}

// ---------------------------------------------------------------------------------------------
// Construction

void CommandBars::Create() {
    // The build runs only when the clipboard could be saved and then cleared, because every
    // picture passes through the clipboard. The clipboard is restored whenever it was saved, even
    // after a failed build.
    if (m_owner.bSaveClipboard()) {
        if (m_owner.bClipboardClear()) {
            try {
                BuildCommandBarEntries();
            } catch (const host::HostError& e) {
                // A failed build shows its description and keeps whatever bars and buttons were
                // already made.
                m_owner.MsgBox(e.Description(), platform::vbCritical);
            }
        }
        m_owner.bRestoreClipboard();
    }
    try {
        // Runs whether or not the build ran, so the built-in controls are found even when the
        // clipboard could not be saved.
        FindBuiltInControls();
    } catch (const host::HostError& e) {
        m_owner.MsgBox(e.Description(), platform::vbCritical);
    }
}

void CommandBars::BuildCommandBarEntries() {
    const std::shared_ptr<settings::Settings>& settings = m_owner.Settings();
    for (const EditorBarLayout& editorBar : EditorBarLayouts()) {
        // The Project Window bar is fetched only when that setting is on, and missing settings
        // count as off. Its bar then stays null, and FillBar skips it.
        if (editorBar.eId == BarId::ProjectWindow && !(settings && settings->projectExplorerContextMenus)) continue;
        // A failed lookup is reported and leaves the bar null, so its entries are skipped later.
        Bar(editorBar.eId) = objGetCommandBarByName(editorBar.sName);
    }
    // For example, a caption of "&Vantix..." gives the toolbar name "Vantix 3.0".
    AddToolbar(sPlainText(m_owner.Texts().sLoadString(localization::message::AddInMenuCaption)) + " " +
               kAddInMajorMinor);
    // These two popups are created here because their parents are editor bars; the nested popups
    // are created from the registry's popup entries in FillBar. Both ids are in the popup table,
    // so the dereference is valid.
    AddPopup(*objPopupLayout(BarId::MainPopup));
    AddPopup(*objPopupLayout(BarId::CodeWindowPopup));
    // The clipboard was just cleared, so the first command with an icon must load its picture from
    // its file.
    m_iconOnClipboard = 0;
    for (BarId bar : kFilledBars) FillBar(bar);
    // False because Create already saved the clipboard and will restore it.
    AddExternalUtilityButtons(false);
    // Reads the stored visibility before RestoreToolbarState applies it to the toolbar's buttons.
    LoadToolbarButtonsVisibility();
    RestoreToolbarState();
}

void CommandBars::FillBar(BarId bar) {
    // A null bar means the lookup failed, the bar was skipped by a setting, or its popup has no
    // command bar; then no entries are added.
    const std::shared_ptr<host::CommandBar> container = Bar(bar);
    if (!container) return;
    for (const EntryLayout& entry : m_owner.Registry().EntriesOf(bar)) {
        switch (entry.eKind) {
        case EntryKind::Command: AddCommandButton(container, entry.lAction, entry.iSlot, entry.bBeginGroup); break;
        // The popup is created first and then filled at once, so nested popups are built depth
        // first, each before its parent's later entries.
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

// A null parent makes AddCommandBarPopup return null, and then the popup's bar stays null too.
void CommandBars::AddPopup(const PopupLayout& layout) {
    std::shared_ptr<host::CommandBarControl> popup = AddCommandBarPopup(
        Bar(layout.eParent), layout.sName, m_owner.Texts().sLoadString(layout.lCaptionID), layout.bBeginGroup);
    PopupControl(layout.eId) = popup;
    // Reset before the read, so that a failed read leaves a null bar rather than one from an
    // earlier build.
    Bar(layout.eId).reset();
    if (popup) Try([&] { Bar(layout.eId) = popup->CommandBar(); });
}

void CommandBars::AddToolbar(const std::string& name) {
    try {
        // A failure is reported, and the toolbar and its bar stay null, so FillBar skips the
        // toolbar and no external-utility buttons are added.
        m_toolbar = m_owner.VBE()->CommandBars()->Add(name, host::msoBarTop);
    } catch (const host::HostError& e) {
        m_toolbar.reset();
        m_owner.ErrorReport().ShowErrorReport(
            std::to_string(e.Number()), e.Description(), "AddToolbar",
            "Set m_objCommandBarToolbar = g_objVBE.CommandBars.Add(sName, msoBarTop)");
    }
    Bar(BarId::Toolbar) = m_toolbar;
}

std::shared_ptr<host::CommandBar> CommandBars::objGetCommandBarByName(const std::string& name) {
    try {
        // A bar the editor does not have is reported with the failing statement and gives nullptr.
        return m_owner.VBE()->CommandBars()->Item(name);
    } catch (const host::HostError& e) {
        m_owner.ErrorReport().ShowErrorReport(std::to_string(e.Number()), e.Description(), "objGetCommandBarByName",
                                              "Set objCommandBar = g_objVBE.CommandBars(" + sQuoted(name) + ")");
        return nullptr;
    }
}

std::shared_ptr<host::CommandBarControl> CommandBars::AddCommandBarPopup(
    const std::shared_ptr<host::CommandBar>& commandBar, const std::string& name, const std::string& caption,
    bool beginGroup) {
    if (!commandBar) return nullptr;
    std::shared_ptr<host::CommandBarControl> popup;
    try {
        popup = commandBar->Controls()->Add(host::msoControlPopup);
    } catch (const host::HostError& e) {
        m_owner.ErrorReport().ShowErrorReport(
            std::to_string(e.Number()), e.Description(), "AddCommandBarPopup",
            "Set objCommandBarPopup = objCommandBar.Controls.Add(Type:=msoControlPopup)");
        return nullptr;
    }
    if (!popup) return nullptr;
    // If the name cannot be set, the popup is still returned as a container, but without its
    // caption and group setting.
    try {
        popup->CommandBar()->SetName(name);
    } catch (const host::HostError& e) {
        m_owner.ErrorReport().ShowErrorReport(std::to_string(e.Number()), e.Description(), "AddCommandBarPopup",
                                              ".CommandBar.Name = " + sQuoted(name));
        return popup;
    }
    Try([&] { popup->SetCaption(caption); });
    Try([&] { popup->SetBeginGroup(beginGroup); });
    return popup;
}

void CommandBars::AddCommandButton(const std::shared_ptr<host::CommandBar>& container, long action, int slot,
                                   bool beginGroup) {
    // The slot supplies the caption, the shortcut text and the icon number.
    const CommandInfo& info = m_owner.Commands().Slot(slot);
    std::shared_ptr<host::CommandBarControl> control;
    try {
        control = container->Controls()->Add(host::msoControlButton);
    } catch (const host::HostError&) {
        control.reset();
    }
    // Each property is tried on its own and its failure is ignored; only a failed Add, a failed
    // picture load or a failed paste makes the button fail.
    bool succeeded = control != nullptr;
    if (succeeded) {
        Try([&] { control->SetCaption(info.sCaption); });
        Try([&] { control->SetBeginGroup(beginGroup); });
        Try([&] { control->SetTag(std::to_string(slot)); });
        Try([&] { control->SetShortcutText(info.sShortcutText); });
        Try([&] { control->SetTooltipText(sPlainText(info.sCaption)); });
        if (info.iIcon != 0) {
            // Entries of one command share the picture already on the clipboard.
            if (m_iconOnClipboard != info.iIcon) succeeded = bLoadIconPicture(info.iIcon);
            if (succeeded) succeeded = bPasteFace(control);
        }
    }
    // Propagates through FillBar and BuildCommandBarEntries to Create, which shows it; the bars
    // not yet filled stay empty.
    if (!succeeded) throw host::HostError(host::err::ObjectDefined, kButtonFailure);
    bool isToolbarButton = false;
    // Only a container of the normal bar type counts as a toolbar, and a failed read counts as not
    // a toolbar.
    Try([&] { isToolbarButton = container->Type() == host::msoBarTypeNormal; });
    m_commandButtons.push_back(Button::objCreateCommandButton(m_owner, control, action, slot, isToolbarButton));
}

bool CommandBars::bLoadIconPicture(int icon) {
    // Cleared first, so that a failed load never leaves a claim that a picture is on the
    // clipboard.
    m_iconOnClipboard = 0;
    platform::System* system = m_owner.Platform().system.get();
    // Without a system object the folder is empty, and the load fails.
    const std::string folder = system ? system->AddInFolder() : std::string();
    std::string picture;
    // Reads <add-in folder>/icons/<NN>.bmp whole, for example icons/60.bmp.
    if (folder.empty() ||
        !platform::ReadWholeFile((std::filesystem::path(folder) / "icons" / sIconFileName(icon)).string(), picture))
        return false;
    if (!m_owner.bClipboardSet(platform::clipboard_format::Picture, picture)) return false;
    m_iconOnClipboard = icon;
    return true;
}

bool CommandBars::bPasteFace(const std::shared_ptr<host::CommandBarControl>& control) {
    // Only the first attempt runs without a pause before it.
    for (int attempt = 1; attempt <= kPasteTries; ++attempt) {
        if (attempt > 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        try {
            control->PasteFace();
            return true;
        } catch (const host::HostError&) {
            // The clipboard may be held by another program for a moment.
        }
    }
    // Shown once for each button whose paste failed every time.
    m_owner.MsgBox(m_owner.Texts().sLoadString(localization::message::ClipboardUnavailable), platform::vbCritical);
    return false;
}

// ---------------------------------------------------------------------------------------------
// External utilities

void CommandBars::AddExternalUtilityButtons(bool keepClipboard) {
    const std::shared_ptr<settings::Settings>& settings = m_owner.Settings();
    if (!Bar(BarId::OtherUtilitiesToolbar) || !settings) return;
    // The clipboard is saved and restored here only when the caller asks for it and the save
    // succeeds; the build passes false because Create already holds the saved clipboard.
    const bool saved = keepClipboard && m_owner.bSaveClipboard();
    // The user may have copied something since a picture was last put on the clipboard.
    m_iconOnClipboard = 0;
    // Only the first utility starts a group.
    bool first = true;
    for (const settings::ExternalUtility& utility : settings->externalUtilities) {
        AddExternalUtilityButton(utility.Description, utility.Command, utility.Parameters, utility.Maximized, first);
        first = false;
    }
    if (saved) m_owner.bRestoreClipboard();
}

void CommandBars::AddExternalUtilityButton(const std::string& description, const std::string& command,
                                           const std::string& parameters, bool maximized, bool first) {
    // The caller has already checked that this bar is not null.
    const std::shared_ptr<host::CommandBar>& popupBar = Bar(BarId::OtherUtilitiesToolbar);
    std::shared_ptr<host::CommandBarControl> control;
    Try([&] { control = popupBar->Controls()->Add(host::msoControlButton); });
    // A utility whose control cannot be added is skipped without an error, unlike a command
    // button.
    if (!control) return;
    Try([&] { control->SetCaption(description); });
    Try([&] { control->SetBeginGroup(first); });
    // A Linux program carries no icon of its own (a desktop entry's icon belongs to the desktop's
    // theme), so every utility shows the add-in's program picture beside its caption.
    if (m_iconOnClipboard == kExternalUtilityIcon || bLoadIconPicture(kExternalUtilityIcon)) bPasteFace(control);
    // The Button is created even without a picture, so it still reacts to clicks.
    m_externalUtilityButtons.push_back(
        Button::objCreateExternalUtilityButton(m_owner, control, command, parameters, maximized));
}

void CommandBars::RemoveExternalUtilityButtons() {
    // Works from the back; pop_back destroys each Button after its control is deleted, and the
    // Button then tries to remove its click handler.
    while (!m_externalUtilityButtons.empty()) {
        const std::shared_ptr<host::CommandBarControl> control = m_externalUtilityButtons.back()->Control();
        Try([&] { control->Delete(); });
        m_externalUtilityButtons.pop_back();
    }
}

// ---------------------------------------------------------------------------------------------
// The toolbar's state

std::vector<int> CommandBars::ToolbarButtonSlots() const {
    // Collects only the toolbar buttons, in the order they were created.
    std::vector<int> slots;
    for (const std::unique_ptr<Button>& button : m_commandButtons) {
        if (button->bIsToolbarButton()) slots.push_back(static_cast<int>(button->lSlot()));
    }
    return slots;
}

void CommandBars::LoadToolbarButtonsVisibility() {
    const std::shared_ptr<settings::Settings>& settings = m_owner.Settings();
    // Does nothing without settings or a settings store; otherwise it hands the toolbar slots to
    // the store's reader together with the settings.
    if (settings && m_owner.SettingsStore())
        m_owner.SettingsStore()->Reader().ReadToolbarVisibility(*settings, ToolbarButtonSlots());
}

bool CommandBars::bToolbarButtonVisible(int slot) const {
    const std::shared_ptr<settings::Settings>& settings = m_owner.Settings();
    // Without settings every toolbar button is visible.
    return !settings || settings->toolbarButtons.IsVisible(slot);
}

void CommandBars::RestoreToolbarState() {
    if (!m_toolbar || !m_owner.Platform().store) return;
    platform::UserStore& store = *m_owner.Platform().store;
    host::CommandBar& toolbar = *m_toolbar;
    // Each value is optional, and a missing one leaves that toolbar property as created.
    auto read = [&](const char* name) { return store.GetDWord(m_owner.sAddInRegistryKey(), name); };

    // Any stored value applies here, including 0, because the test is on whether the value is
    // present, not on what it is.
    if (auto position = read("CommandBarPosition")) {
        Try([&] { toolbar.SetPosition(static_cast<host::MsoBarPosition>(*position)); });
    }
    if (auto rowIndex = read("CommandBarRowIndex")) {
        Try([&] {
            // The position is read back after it was restored, so a toolbar restored as floating
            // never gets a row index.
            if (toolbar.Position() != host::msoBarFloating) toolbar.SetRowIndex(*rowIndex);
        });
    }
    for (const ToolbarValue& size : kToolbarSizes) {
        if (auto value = read(size.name)) Try([&] { (toolbar.*size.set)(*value); });
    }
    for (const std::unique_ptr<Button>& button : m_commandButtons) {
        if (!button->bIsToolbarButton()) continue;
        // Hides or shows each toolbar button according to the settings, and an editor error leaves
        // that button as it is.
        const bool visible = bToolbarButtonVisible(static_cast<int>(button->lSlot()));
        Try([&] { button->Control()->SetVisible(visible); });
    }
    const std::optional<std::int32_t> visible = read("CommandBarVisible");
    // The toolbar is shown unless the stored value is 0, and a missing value shows it too; a 0
    // leaves the toolbar as the editor created it.
    if (!visible || *visible != 0) Try([&] { toolbar.SetVisible(true); });
}

void CommandBars::SaveToolbarState() {
    if (!m_toolbar || !m_owner.Platform().store) return;
    platform::UserStore& store = *m_owner.Platform().store;
    host::CommandBar& toolbar = *m_toolbar;
    // Stores every value as a 32-bit number.
    auto write = [&](const char* name, long value) {
        store.SetDWord(m_owner.sAddInRegistryKey(), name, static_cast<std::int32_t>(value));
    };
    // Each value is read and written on its own, so one refused getter does not stop the others.
    Try([&] { write("CommandBarVisible", toolbar.Visible() ? 1 : 0); });
    Try([&] { write("CommandBarPosition", toolbar.Position()); });
    Try([&] { write("CommandBarRowIndex", toolbar.RowIndex()); });
    for (const ToolbarValue& size : kToolbarSizes) {
        Try([&] { write(size.name, (toolbar.*size.get)()); });
    }
}

void CommandBars::RefreshShortcutTexts() {
    for (const std::unique_ptr<Button>& button : m_commandButtons) {
        // Called again after the shortcut texts change, so every button takes its slot's current
        // text.
        const std::string& shortcutText = m_owner.Commands().Slot(static_cast<int>(button->lSlot())).sShortcutText;
        try {
            button->Control()->SetShortcutText(shortcutText);
        } catch (const host::HostError&) {
            // A control the user removed keeps nothing to update.
        }
    }
}

bool CommandBars::bMainPopupFirstEntryEnabled() const {
    const std::shared_ptr<host::CommandBarControl>& mainPopup =
        m_popupControls[static_cast<std::size_t>(BarId::MainPopup)];
    if (!mainPopup) return false;
    try {
        std::shared_ptr<host::CommandBarControls> controls = mainPopup->Controls();
        // Controls are numbered from 1, so Item(1) is the first entry.
        if (!controls || controls->Count() == 0) return false;
        return controls->Item(1)->Enabled();
    } catch (const host::HostError&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The editor's built-in controls

void CommandBars::FindBuiltInControls() {
    // Cleared and refilled on every call, so a second call replaces the earlier controls.
    m_builtInControls.clear();
    std::shared_ptr<host::CommandBar> codeWindow = Bar(BarId::CodeWindow);
    // Reuses the Code Window bar fetched by the build, and looks it up again when the build did
    // not run or failed.
    if (!codeWindow) codeWindow = objGetCommandBarByName("Code Window");
    // The View bar is always looked up by name, and a failed lookup is reported.
    const std::shared_ptr<host::CommandBar> view = objGetCommandBarByName("View");
    const std::shared_ptr<host::CommandBar> edit = objFindEditToolbar();
    for (const BuiltInLookup& lookup : kBuiltInControls) {
        const std::shared_ptr<host::CommandBar>& bar = lookup.where == BuiltInLookup::Where::CodeWindow ? codeWindow
                                                       : lookup.where == BuiltInLookup::Where::View     ? view
                                                                                                        : edit;
        // Skipped when its bar could not be found.
        if (!bar) continue;
        if (std::shared_ptr<host::CommandBarControl> control = objFindButton(bar, lookup.id))
            m_builtInControls[lookup.id] = control;
    }
}

// The Edit toolbar is found by its first button, as its name follows the editor's language.
std::shared_ptr<host::CommandBar> CommandBars::objFindEditToolbar() const {
    std::shared_ptr<host::CommandBar> edit;
    Try([&] {
        std::shared_ptr<host::CommandBars> bars = m_owner.VBE()->CommandBars();
        const long count = bars->Count();
        // The scan stops at the first bar whose first control matches.
        for (long i = 1; i <= count && !edit; ++i) {
            // This inner Try lets one unreadable bar be skipped without ending the scan.
            Try([&] {
                std::shared_ptr<host::CommandBar> bar = bars->Item(i);
                std::shared_ptr<host::CommandBarControls> controls = bar->Controls();
                if (controls->Count() == 0) return;
                std::shared_ptr<host::CommandBarControl> first = controls->Item(1);
                if (first->Type() == host::msoControlButton && first->Id() == kEditToolbarFirstId) edit = bar;
            });
        }
    });
    return edit;
}

std::shared_ptr<host::CommandBarControl> CommandBars::objFindButton(const std::shared_ptr<host::CommandBar>& bar,
                                                                    long id) const {
    std::shared_ptr<host::CommandBarControl> found;
    Try([&] {
        std::shared_ptr<host::CommandBarControls> controls = bar->Controls();
        const long count = controls->Count();
        // The return leaves the lambda at the first matching button, so an id that appears twice
        // gives its first occurrence.
        for (long i = 1; i <= count; ++i) {
            std::shared_ptr<host::CommandBarControl> control = controls->Item(i);
            if (control->Type() == host::msoControlButton && control->Id() == id) {
                found = control;
                return;
            }
        }
    });
    return found;
}

std::shared_ptr<host::CommandBarControl> CommandBars::objBuiltInControl(long id) const {
    const auto it = m_builtInControls.find(id);
    return it == m_builtInControls.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// Removal

void CommandBars::Remove() {
    if (m_toolbar) {
        // The state is saved before the toolbar is hidden, so the stored visibility is the one the
        // user left.
        SaveToolbarState();
        Try([&] { m_toolbar->SetVisible(false); });
    }
    // Deletes the buttons first, then the popups from inner to outer, then the toolbar itself.
    DeleteAddInControls();
    // Cleared here so that objBuiltInControl gives nullptr after removal.
    m_builtInControls.clear();
    DeletePopups();
    DeleteToolbar();
    // Value-initialises both arrays, so every bar and popup pointer becomes null.
    m_bars = {};
    m_popupControls = {};
}

void CommandBars::ForgetButtons() {
    // Destroys the Buttons, which unhooks their click handlers, but leaves their controls in the
    // editor.
    m_commandButtons.clear();
    m_externalUtilityButtons.clear();
}

void CommandBars::DeleteAddInControls() {
    // Each Delete is tried once, and clearing the list then destroys the Buttons whatever the
    // deletes did.
    for (auto* buttons : {&m_commandButtons, &m_externalUtilityButtons}) {
        for (const std::unique_ptr<Button>& button : *buttons) {
            const std::shared_ptr<host::CommandBarControl> control = button->Control();
            Try([&] { control->Delete(); });
        }
        buttons->clear();
    }
}

void CommandBars::DeletePopups() {
    for (BarId bar : kPopupDeletionOrder) {
        std::shared_ptr<host::CommandBarControl>& popup = PopupControl(bar);
        if (popup) Try([&] { popup->Delete(); });
        // Both pointers are reset whatever Delete did, so no later step touches the deleted popup.
        popup.reset();
        Bar(bar).reset();
    }
}

void CommandBars::DeleteToolbar() {
    if (!m_toolbar) return;
    // The pointers are reset even when the editor refuses the delete.
    Try([&] { m_toolbar->Delete(); });
    m_toolbar.reset();
    Bar(BarId::Toolbar).reset();
}

}  // namespace vantix::shell
