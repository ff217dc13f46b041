/*
 * Keeps the editor's command bars in memory. CreateEditorBars turns the static tables below into a
 * CommandBarsImpl collection of CommandBarImpl bars, each holding CommandBarControlImpl controls.
 * A popup control points at a bar that lists its own child controls. Bars and controls reach the
 * collection, the clipboard and the built-in command runner through a shared CommandBarContext.
 * Execute raises click handlers through a lazily created CommandBarEventsImpl and may then run the
 * built-in command for the control's id. Delete marks controls deleted down through popup bars,
 * and Describe renders the whole tree as indented text.
 */
#include "host/memory/memory_command_bars.h"

#include <algorithm>
#include <span>

#include "host/host_error.h"
#include "platform/text_case.h"

namespace vantix::host::memory {
namespace {

// One row of a built-in table: id becomes the control's Id, a non-null popupBar makes it a popup
// control instead of a button, and beginGroup sets the control's group flag.
struct BuiltInControl {
    long id;
    const char* caption;
    const char* popupBar = nullptr;  // for popups: the name of the bar the popup opens
    bool beginGroup = false;
};

// One built-in bar; controls spans one of the control tables below, and visible is applied after
// the bar is created.
struct BuiltInBar {
    const char* name;
    MsoBarType type;
    MsoBarPosition position;
    bool visible;
    std::span<const BuiltInControl> controls;
};

// Each popupBar name must equal the name of a popup-type entry in kEditorBars, or CreateEditorBars
// leaves the control on an empty unnamed bar.
constexpr BuiltInControl kMenuBar[] = {
    {30002, "&File", "File"},     {30003, "&Edit", "Edit"},     {30004, "&View", "View"},
    {30005, "&Insert", "Insert"}, {30006, "F&ormat", "Format"}, {30165, "&Debug", "Debug"},
    {30166, "&Run", "Run"},       {30007, "&Tools", "Tools"},   {30038, "&Add-Ins", "Add-Ins"},
    {30009, "&Window", "Window"}, {30010, "&Help", "Help"},
};
// The same id can appear on several bars (186 is on Standard, Debug and Run); these are separate
// controls, but Execute passes the id to runBuiltIn, so they run the same command.
constexpr BuiltInControl kStandardBar[] = {
    {106, "View Host Application"},
    {2571, "Insert UserForm"},
    {3, "&Save"},
    {21, "Cu&t", nullptr, true},
    {19, "&Copy"},
    {22, "&Paste"},
    {141, "&Find...", nullptr, true},
    {128, "&Undo"},
    {129, "&Redo"},
    {186, "Run Sub/UserForm", nullptr, true},
    {189, "&Break"},
    {228, "&Reset"},
    {212, "Design Mode"},
    {2557, "&Project Explorer", nullptr, true},
    {222, "Properties &Window"},
    {473, "&Object Browser"},
    {548, "Toolbo&x"},
};
constexpr BuiltInControl kEditToolbar[] = {
    {2529, "List Properties/Methods"},
    {2530, "List Constants"},
    {2531, "Quick Info"},
    {2532, "Parameter Info"},
    {2533, "Complete Word"},
    {3156, "Indent", nullptr, true},
    {3157, "Outdent"},
    {51, "Toggle Breakpoint", nullptr, true},
    {192, "Comment Block", nullptr, true},
    {2552, "Uncomment Block"},
    {2525, "Toggle Bookmark", nullptr, true},
    {2526, "Next Bookmark"},
    {2527, "Previous Bookmark"},
    {2528, "Clear All Bookmarks"},
};
constexpr BuiltInControl kDebugToolbar[] = {
    {212, "Design Mode"},
    {186, "Run Sub/UserForm"},
    {189, "&Break"},
    {228, "&Reset"},
    {51, "Toggle Breakpoint", nullptr, true},
    {2565, "Step &Into"},
    {2566, "Step &Over"},
    {2567, "Step O&ut"},
    {2555, "Local&s Window", nullptr, true},
    {2554, "&Immediate Window"},
    {2556, "&Watch Window"},
    {2568, "Quick Watch..."},
    {2563, "Call Stac&k..."},
};
constexpr BuiltInControl kUserFormToolbar[] = {
    {2586, "Bring to Front"}, {2587, "Send to Back"},        {2588, "Group", nullptr, true},
    {2589, "Ungroup"},        {2590, "Zoom", nullptr, true},
};
constexpr BuiltInControl kFileMenu[] = {
    {3, "&Save"},      {2547, "&Import File...", nullptr, true}, {2548, "&Export File..."},
    {2549, "&Remove"}, {4, "&Print...", nullptr, true},          {752, "&Close and Return", nullptr, true},
};
constexpr BuiltInControl kEditMenu[] = {
    {128, "&Undo"},
    {129, "&Redo"},
    {21, "Cu&t", nullptr, true},
    {19, "&Copy"},
    {22, "&Paste"},
    {47, "Cle&ar"},
    {2550, "Select &All"},
    {141, "&Find...", nullptr, true},
    {2583, "Find &Next"},
    {313, "R&eplace..."},
    {3156, "&Indent", nullptr, true},
    {3157, "&Outdent"},
    {2529, "List Properties/&Methods", nullptr, true},
    {2530, "List Co&nstants"},
    {2531, "&Quick Info"},
    {2532, "Paramete&r Info"},
    {2533, "Complete &Word"},
};
constexpr BuiltInControl kViewMenu[] = {
    {2558, "&Code"},
    {2559, "Obj&ect"},
    {2560, "&Definition"},
    {2561, "Last Positio&n"},
    {473, "&Object Browser", nullptr, true},
    {2554, "&Immediate Window", nullptr, true},
    {2555, "Local&s Window"},
    {2556, "&Watch Window"},
    {2563, "Call Stac&k..."},
    {2557, "&Project Explorer", nullptr, true},
    {222, "Properties &Window"},
    {548, "Toolbo&x"},
};
constexpr BuiltInControl kInsertMenu[] = {
    {2570, "&Procedure..."}, {2571, "&UserForm", nullptr, true}, {2572, "&Module"},
    {2573, "&Class Module"}, {2574, "&File...", nullptr, true},
};
constexpr BuiltInControl kFormatMenu[] = {
    {2575, "&Align"},
    {2576, "&Make Same Size"},
    {2577, "Si&ze to Fit"},
};
constexpr BuiltInControl kDebugMenu[] = {
    {2578, "Co&mpile Project"},
    {2565, "Step &Into", nullptr, true},
    {2566, "Step &Over"},
    {2567, "Step O&ut"},
    {51, "&Toggle Breakpoint", nullptr, true},
    {2579, "&Clear All Breakpoints"},
    {2568, "&Quick Watch...", nullptr, true},
};
constexpr BuiltInControl kRunMenu[] = {
    {186, "Run Sub/UserForm"},
    {189, "&Break"},
    {228, "&Reset"},
    {212, "Design Mode", nullptr, true},
};
constexpr BuiltInControl kToolsMenu[] = {
    {2580, "&References..."},
    {2553, "Additional Contro&ls..."},
    {2581, "&Macros..."},
    {522, "&Options...", nullptr, true},
    {2582, "VBAProject Propert&ies..."},
    {3812, "Di&gital Signature...", nullptr, true},
};
constexpr BuiltInControl kAddInsMenu[] = {{2584, "&Add-In Manager..."}};
constexpr BuiltInControl kWindowMenu[] = {
    {302, "&Split"},         {303, "Tile &Horizontally", nullptr, true}, {304, "Tile &Vertically"}, {305, "&Cascade"},
    {306, "&Arrange Icons"},
};
constexpr BuiltInControl kHelpMenu[] = {
    {984, "Microsoft Visual Basic for Applications &Help"},
    {927, "&About", nullptr, true},
};
constexpr BuiltInControl kCodeWindowMenu[] = {
    {21, "Cu&t"},
    {19, "&Copy"},
    {22, "&Paste"},
    {2529, "List Properties/&Methods", nullptr, true},
    {2530, "List Co&nstants"},
    {2531, "&Quick Info"},
    {2532, "Paramete&r Info"},
    {2533, "Complete &Word"},
    {473, "&Object Browser", nullptr, true},
    {2568, "Add &Watch...", nullptr, true},
    {2560, "&Definition"},
    {2561, "Last Positio&n"},
    {2585, "&Hide", nullptr, true},
};
constexpr BuiltInControl kProjectWindowMenu[] = {
    {2558, "View &Code"},
    {2559, "View Obj&ect"},
    {2582, "VBAProject Propert&ies...", nullptr, true},
    {2547, "&Import File...", nullptr, true},
    {2548, "&Export File..."},
    {2549, "&Remove"},
    {4, "&Print...", nullptr, true},
    {2585, "&Hide", nullptr, true},
};
constexpr BuiltInControl kImmediateWindowMenu[] = {
    {21, "Cu&t"},
    {19, "&Copy"},
    {22, "&Paste"},
    {473, "&Object Browser", nullptr, true},
    {2585, "&Hide", nullptr, true},
};
constexpr BuiltInControl kFormsMenu[] = {
    {22, "&Paste"},
    {2550, "Select &All", nullptr, true},
    {2558, "View &Code", nullptr, true},
    {222, "P&roperties"},
    {2591, "Tab Order..."},
};
constexpr BuiltInControl kFormsControlMenu[] = {
    {21, "Cu&t"},
    {19, "&Copy"},
    {22, "&Paste"},
    {478, "&Delete"},
    {2550, "Select &All", nullptr, true},
    {2558, "View &Code", nullptr, true},
    {222, "P&roperties"},
    {2586, "Bring to Front", nullptr, true},
    {2587, "Send to Back"},
};
constexpr BuiltInControl kFormsToolbar[] = {
    {182, "Select Objects"}, {2592, "Label"},    {2593, "TextBox"},      {2594, "ComboBox"},
    {2595, "ListBox"},       {2596, "CheckBox"}, {2597, "OptionButton"}, {2598, "CommandButton"},
};

// Order matters: CreateEditorBars pairs entry b of this table with bar b of the new collection.
// "Edit" and "Debug" appear twice, so Item by name returns the toolbar, which is listed first.
const BuiltInBar kEditorBars[] = {
    {"Menu Bar", msoBarTypeMenuBar, msoBarTop, true, kMenuBar},
    {"Standard", msoBarTypeNormal, msoBarTop, true, kStandardBar},
    {"Edit", msoBarTypeNormal, msoBarTop, false, kEditToolbar},
    {"Debug", msoBarTypeNormal, msoBarTop, false, kDebugToolbar},
    {"UserForm", msoBarTypeNormal, msoBarTop, false, kUserFormToolbar},
    {"File", msoBarTypePopup, msoBarPopup, false, kFileMenu},
    {"Edit", msoBarTypePopup, msoBarPopup, false, kEditMenu},
    {"View", msoBarTypePopup, msoBarPopup, false, kViewMenu},
    {"Insert", msoBarTypePopup, msoBarPopup, false, kInsertMenu},
    {"Format", msoBarTypePopup, msoBarPopup, false, kFormatMenu},
    {"Debug", msoBarTypePopup, msoBarPopup, false, kDebugMenu},
    {"Run", msoBarTypePopup, msoBarPopup, false, kRunMenu},
    {"Tools", msoBarTypePopup, msoBarPopup, false, kToolsMenu},
    {"Add-Ins", msoBarTypePopup, msoBarPopup, false, kAddInsMenu},
    {"Window", msoBarTypePopup, msoBarPopup, false, kWindowMenu},
    {"Help", msoBarTypePopup, msoBarPopup, false, kHelpMenu},
    {"Code Window", msoBarTypePopup, msoBarPopup, false, kCodeWindowMenu},
    {"Project Window", msoBarTypePopup, msoBarPopup, false, kProjectWindowMenu},
    {"Immediate Window", msoBarTypePopup, msoBarPopup, false, kImmediateWindowMenu},
    {"MSForms", msoBarTypePopup, msoBarPopup, false, kFormsMenu},
    {"MSForms Control", msoBarTypePopup, msoBarPopup, false, kFormsControlMenu},
    {"Forms", msoBarTypeNormal, msoBarFloating, false, kFormsToolbar},
};

// Always throws, with a message naming the method and object, e.g. "Method 'Execute' of object
// '_CommandBarButton' failed".
void FailMethod(const char* method, const char* object) {
    throw HostError(err::MethodFailed, std::string("Method '") + method + "' of object '" + object + "' failed");
}

// Two spaces per level, so depth 2 appends four spaces.
void Indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

// msoBarTypeNormal and any value outside the switch both fall through to "toolbar".
const char* BarTypeName(MsoBarType type) {
    switch (type) {
    case msoBarTypeMenuBar: return "menu bar";
    case msoBarTypePopup: return "popup";
    case msoBarTypeNormal: break;
    }
    return "toolbar";
}

}  // namespace

// ---- events

long CommandBarEventsImpl::AddClickHandler(ClickHandler handler) {
    // Each call takes the next counter value, so a removed cookie is not handed out again unless
    // the counter wraps.
    long cookie = m_lNextCookie++;
    m_colHandlers.emplace(cookie, std::move(handler));
    return cookie;
}

// May be called from inside a handler during RaiseClick; that loop skips cookies that are no
// longer present.
void CommandBarEventsImpl::RemoveClickHandler(long cookie) { m_colHandlers.erase(cookie); }

void CommandBarEventsImpl::RaiseClick(const std::shared_ptr<CommandBarControl>& control, bool& cancelDefault) {
    bool handled = false;
    // A handler may remove itself or others while it runs.
    std::vector<long> cookies;
    // Snapshot of the cookies, so erasing from the map mid-loop does not invalidate the iteration.
    for (const auto& [cookie, handler] : m_colHandlers) cookies.push_back(cookie);
    for (long cookie : cookies) {
        auto it = m_colHandlers.find(cookie);
        if (it == m_colHandlers.end()) continue;
        // The handler is copied so that it stays valid if it removes its own entry while it runs.
        ClickHandler handler = it->second;
        // handled is shared by every handler in this call, so later handlers see what earlier ones
        // set; it is dropped afterwards. cancelDefault goes back to Execute.
        handler(control, handled, cancelDefault);
    }
}

// Only controls made by this module carry events; any other CommandBarControl raises
// InvalidProcedureCall. Repeated calls for one control return the same events object.
std::shared_ptr<host::CommandBarEvents> EventsImpl::CommandBarEvents(
    const std::shared_ptr<CommandBarControl>& control) {
    auto impl = std::dynamic_pointer_cast<CommandBarControlImpl>(control);
    if (!impl) RaiseError(err::InvalidProcedureCall);
    return impl->Events();
}

// ---- controls

CommandBarControlImpl::CommandBarControlImpl(std::shared_ptr<CommandBarContext> context, MsoControlType type, long id,
                                             bool builtIn, const std::weak_ptr<CommandBarImpl>& parent)
    : m_objContext(std::move(context)), m_eType(type), m_lId(id), m_bBuiltIn(builtIn), m_objParent(parent) {}

// Returns null once the owning bar has been destroyed.
std::shared_ptr<host::CommandBar> CommandBarControlImpl::Parent() { return m_objParent.lock(); }

// Fails on a deleted control, a disabled control, or a control whose bar still exists and is
// disabled. Handlers run before the built-in command and can cancel it.
void CommandBarControlImpl::Execute() {
    if (m_bDeleted) FailMethod("Execute", "_CommandBarButton");
    auto parent = m_objParent.lock();
    if (!m_bEnabled || (parent && !parent->Enabled())) FailMethod("Execute", "_CommandBarButton");
    bool cancelDefault = false;
    // No events object means no handler was ever requested, so nothing is raised.
    if (m_objEvents) m_objEvents->RaiseClick(shared_from_this(), cancelDefault);
    // Id 1 is what AddControl stores for ids below 1, so such controls never run a built-in
    // command; popup controls never run one either.
    if (!cancelDefault && m_lId != 1 && m_eType == msoControlButton && m_objContext->runBuiltIn) {
        m_objContext->runBuiltIn(m_lId);
    }
}

// Marks this control and, recursively, every control on its popup bar. A custom popup's bar is
// also removed from the collection, while a built-in popup's bar stays listed there.
void CommandBarControlImpl::MarkDeleted() {
    m_bDeleted = true;
    if (m_objPopupBar) {
        for (auto& child : m_objPopupBar->ControlList()) child->MarkDeleted();
        if (!m_bBuiltIn) {
            if (auto bars = m_objContext->bars.lock()) bars->RemoveBar(m_objPopupBar.get());
        }
    }
}

void CommandBarControlImpl::Delete() {
    if (m_bDeleted) FailMethod("Delete", "CommandBarControl");
    // Holds a strong reference so the object survives while the parent erases what may be the last
    // shared_ptr to it.
    auto self = shared_from_this();
    if (auto parent = m_objParent.lock()) parent->RemoveControl(this);
    MarkDeleted();
}

// Button-only members raise InvalidProcedureCall on popups.
void CommandBarControlImpl::RequireButton() {
    if (m_eType != msoControlButton) RaiseError(err::InvalidProcedureCall);
}

// Popup-only members raise InvalidProcedureCall on buttons.
void CommandBarControlImpl::RequirePopup() {
    if (m_eType != msoControlPopup) RaiseError(err::InvalidProcedureCall);
}

std::string CommandBarControlImpl::ShortcutText() {
    RequireButton();
    return m_sShortcut;
}

void CommandBarControlImpl::SetShortcutText(const std::string& value) {
    RequireButton();
    m_sShortcut = value;
}

void CommandBarControlImpl::PasteFace() {
    RequireButton();
    // Needs picture data on the clipboard; without it the call fails and the current face is kept.
    std::optional<std::string> picture = m_objContext->clipboard->Get(platform::clipboard_format::Picture);
    if (!picture) FailMethod("PasteFace", "_CommandBarButton");
    m_sFace = *picture;
}

std::shared_ptr<host::CommandBar> CommandBarControlImpl::CommandBar() {
    RequirePopup();
    return m_objPopupBar;
}

std::shared_ptr<CommandBarControls> CommandBarControlImpl::Controls() {
    RequirePopup();
    return m_objPopupBar->Controls();
}

std::shared_ptr<CommandBarEventsImpl> CommandBarControlImpl::Events() {
    // Created on first use, so later calls share one handler list.
    if (!m_objEvents) m_objEvents = std::make_shared<CommandBarEventsImpl>();
    return m_objEvents;
}

// Writes one line per control, for example two spaces then: button Id=3 "&Save" group. A popup
// whose bar is itself listed in the collection shows only " -> name", because that bar is
// described at top level, so its controls are not printed twice.
void CommandBarControlImpl::Describe(std::string& out, int depth, const CommandBarsImpl& owner) {
    Indent(out, depth);
    out += m_eType == msoControlPopup ? "popup" : "button";
    out += " Id=" + std::to_string(m_lId) + " \"" + m_sCaption + "\"";
    if (!m_sTag.empty()) out += " tag=\"" + m_sTag + "\"";
    if (!m_sTooltip.empty()) out += " tooltip=\"" + m_sTooltip + "\"";
    if (!m_sShortcut.empty()) out += " shortcut=\"" + m_sShortcut + "\"";
    if (m_bBeginGroup) out += " group";
    if (!m_bEnabled) out += " disabled";
    if (!m_bVisible) out += " hidden";
    if (!m_sFace.empty()) out += " face=" + std::to_string(m_sFace.size()) + "B";
    if (m_objPopupBar) {
        out += " -> \"" + m_objPopupBar->Name() + "\"";
        if (owner.Contains(m_objPopupBar.get())) {
            out += "\n";
            return;
        }
        out += "\n";
        // A popup bar outside the collection has its children nested one level deeper under this
        // control.
        for (auto& child : m_objPopupBar->ControlList()) child->Describe(out, depth + 1, owner);
        return;
    }
    out += "\n";
}

// ---- controls collection of one bar

namespace {

// Live view of one bar's controls with 1-based indexing; it holds the bar weakly and fails once
// the bar is gone.
class CommandBarControlsImpl : public CommandBarControls {
public:
    explicit CommandBarControlsImpl(std::weak_ptr<CommandBarImpl> bar) : m_objBar(std::move(bar)) {}

    long Count() override { return static_cast<long>(Bar()->ControlList().size()); }

    std::shared_ptr<CommandBarControl> Item(long index) override {
        auto& list = Bar()->ControlList();
        // Index 1 is the first control; 0 or anything above the count raises SubscriptOutOfRange.
        if (index < 1 || index > static_cast<long>(list.size())) {
            RaiseError(err::SubscriptOutOfRange);
        }
        return list[index - 1];
    }

    // Controls added through this collection are always custom (builtIn false), so deleting them
    // removes their popup bars.
    std::shared_ptr<CommandBarControl> Add(MsoControlType type, long id, long before,
                                           bool /*temporary: nothing outlives the session*/) override {
        return Bar()->AddControl(type, id, before, false);
    }

private:
    // Raises ObjectRequired once the bar has been destroyed instead of returning null.
    std::shared_ptr<CommandBarImpl> Bar() {
        auto bar = m_objBar.lock();
        if (!bar) RaiseError(err::ObjectRequired);
        return bar;
    }
    std::weak_ptr<CommandBarImpl> m_objBar;
};

}  // namespace

// ---- bars

CommandBarImpl::CommandBarImpl(std::shared_ptr<CommandBarContext> context, std::string name, MsoBarType type,
                               MsoBarPosition position, bool builtIn)
    : m_objContext(std::move(context)),
      m_sName(std::move(name)),
      m_eType(type),
      m_ePosition(position),
      m_bBuiltIn(builtIn) {}

// A new view on each call; it holds the bar weakly, so it does not keep the bar alive.
std::shared_ptr<CommandBarControls> CommandBarImpl::Controls() {
    return std::make_shared<CommandBarControlsImpl>(weak_from_this());
}

void CommandBarImpl::SetPosition(MsoBarPosition value) {
    // A menu's or popup's place is fixed, and a toolbar cannot become a popup.
    if (m_eType == msoBarTypePopup || value == msoBarPopup) RaiseError(err::InvalidProcedureCall);
    m_ePosition = value;
}

// Built-in bars cannot be deleted. A popup's bar is deleted through its owning control, which
// detaches that control and removes the bar. A top-level bar leaves the collection and its
// controls are marked deleted.
void CommandBarImpl::Delete() {
    if (m_bBuiltIn) FailMethod("Delete", "CommandBar");
    if (auto popup = m_objPopupControl.lock()) {
        popup->Delete();
        return;
    }
    // Keeps this bar alive while RemoveBar drops the collection's reference to it.
    auto self = shared_from_this();
    if (auto bars = m_objBars.lock()) bars->RemoveBar(this);
    for (auto& control : m_colControls) control->MarkDeleted();
}

// before 0 appends; 1 to count+1 inserts at that 1-based position. With 3 controls, before 1 puts
// the new one first and before 4 appends. Only button and popup types are accepted, and ids below
// 1 are stored as 1.
std::shared_ptr<CommandBarControlImpl> CommandBarImpl::AddControl(MsoControlType type, long id, long before,
                                                                  bool builtIn) {
    if (type != msoControlButton && type != msoControlPopup) RaiseError(err::InvalidProcedureCall);
    if (before < 0 || before > static_cast<long>(m_colControls.size()) + 1) {
        RaiseError(err::InvalidProcedureCall);
    }
    auto control =
        std::make_shared<CommandBarControlImpl>(m_objContext, type, id < 1 ? 1 : id, builtIn, weak_from_this());
    if (type == msoControlPopup) {
        // Each popup gets its own unnamed bar owned by the control. Custom ones are also appended
        // to the collection, so index lookup and Describe reach them.
        auto bar = std::make_shared<CommandBarImpl>(m_objContext, "", msoBarTypePopup, msoBarPopup, builtIn);
        bar->SetOwners({}, control);
        control->m_objPopupBar = bar;
        if (!builtIn) {
            if (auto bars = m_objContext->bars.lock()) bars->AddPopupBar(bar);
        }
    }
    // Converts the 1-based before into an iterator; the range check above keeps it within
    // begin..end.
    auto where = before == 0 ? m_colControls.end() : m_colControls.begin() + (before - 1);
    m_colControls.insert(where, control);
    return control;
}

void CommandBarImpl::RemoveControl(const CommandBarControlImpl* control) {
    // Matches by identity, not by id, so other controls that share the id stay.
    std::erase_if(m_colControls, [control](const auto& c) { return c.get() == control; });
}

// A top-level bar gets the collection and no control; a popup's bar gets its control and no
// collection. Delete picks its path by which one is set.
void CommandBarImpl::SetOwners(std::weak_ptr<CommandBarsImpl> bars, std::weak_ptr<CommandBarControlImpl> popupControl) {
    m_objBars = std::move(bars);
    m_objPopupControl = std::move(popupControl);
}

// Header line such as bar "Standard" toolbar visible, then each control one level deeper.
void CommandBarImpl::Describe(std::string& out, int depth, const CommandBarsImpl& owner) {
    Indent(out, depth);
    out += "bar \"" + m_sName + "\" " + BarTypeName(m_eType);
    out += m_bVisible ? " visible" : " hidden";
    if (!m_bEnabled) out += " disabled";
    out += "\n";
    for (auto& control : m_colControls) control->Describe(out, depth + 1, owner);
}

// ---- bars collection

CommandBarsImpl::CommandBarsImpl(std::shared_ptr<CommandBarContext> context) : m_objContext(std::move(context)) {}

// No duplicate-name check here; Add does that. weak_from_this needs this collection to be owned by
// a shared_ptr.
std::shared_ptr<CommandBarImpl> CommandBarsImpl::AddBar(const std::string& name, MsoBarType type,
                                                        MsoBarPosition position, bool builtIn) {
    auto bar = std::make_shared<CommandBarImpl>(m_objContext, name, type, position, builtIn);
    bar->SetOwners(weak_from_this(), {});
    m_colBars.push_back(bar);
    return bar;
}

// The collection is put into a shared_ptr straight away so weak_from_this works in AddBar, and
// context->bars lets bars and controls reach it later.
std::shared_ptr<CommandBarsImpl> CommandBarsImpl::CreateEditorBars(std::shared_ptr<CommandBarContext> context) {
    std::shared_ptr<CommandBarsImpl> bars(new CommandBarsImpl(context));
    context->bars = bars;
    for (const BuiltInBar& entry : kEditorBars) {
        auto bar = bars->AddBar(entry.name, entry.type, entry.position, true);
        bar->SetVisible(entry.visible);
    }
    // Controls second, so that a menu's popup can open a bar that the table lists after it.
    for (std::size_t b = 0; b < std::size(kEditorBars); ++b) {
        // Index b matches because the bars were just appended in table order to an empty
        // collection.
        auto& bar = bars->m_colBars[b];
        for (const BuiltInControl& entry : kEditorBars[b].controls) {
            MsoControlType type = entry.popupBar ? msoControlPopup : msoControlButton;
            // Appended in table order and flagged built-in, so AddControl does not list its
            // temporary popup bar in the collection.
            auto control = bar->AddControl(type, entry.id, 0, true);
            control->SetCaption(entry.caption);
            control->SetBeginGroup(entry.beginGroup);
            if (!entry.popupBar) continue;
            // The menu's popup opens the named popup bar of the collection (the last of that
            // name, since "Edit" and "Debug" are also toolbars listed first).
            for (auto it = bars->m_colBars.rbegin(); it != bars->m_colBars.rend(); ++it) {
                if ((*it)->Name() == entry.popupBar && (*it)->Type() == msoBarTypePopup) {
                    // Replaces the empty unnamed bar AddControl created with the shared, listed
                    // popup bar; if no name matches, the empty bar stays.
                    control->m_objPopupBar = *it;
                    break;
                }
            }
        }
    }
    return bars;
}

// Appends without setting the bar's collection owner; such bars are reached and deleted through
// their control.
void CommandBarsImpl::AddPopupBar(std::shared_ptr<CommandBarImpl> bar) { m_colBars.push_back(std::move(bar)); }

std::shared_ptr<host::CommandBar> CommandBarsImpl::Item(long index) {
    // 1-based; Count() bounds the index.
    if (index < 1 || index > Count()) RaiseError(err::SubscriptOutOfRange);
    return m_colBars[index - 1];
}

// Returns the first match, compared case-insensitively with the 1252 rules, so "edit" finds the
// Edit toolbar before the Edit menu. No match raises InvalidProcedureCall.
std::shared_ptr<host::CommandBar> CommandBarsImpl::Item(const std::string& name) {
    for (auto& bar : m_colBars) {
        if (platform::bEqualsIgnoreCase1252(bar->Name(), name)) return bar;
    }
    RaiseError(err::InvalidProcedureCall);
}

std::shared_ptr<host::CommandBar> CommandBarsImpl::Add(const std::string& name, MsoBarPosition position, bool menuBar,
                                                       bool /*temporary*/) {
    // An empty name becomes "Custom 1", "Custom 2" and so on; the counter advances before the
    // duplicate check, so a failed Add still uses up a number.
    std::string sName = name.empty() ? "Custom " + std::to_string(++m_lCustomCount) : name;
    for (auto& bar : m_colBars) {
        // Any existing bar with the same name in any case rejects the new one, including built-in
        // bars.
        if (platform::bEqualsIgnoreCase1252(bar->Name(), sName)) RaiseError(err::InvalidProcedureCall);
    }
    // menuBar takes precedence; otherwise msoBarPopup as the position makes a popup bar and any
    // other position makes a toolbar.
    MsoBarType type = menuBar ? msoBarTypeMenuBar : (position == msoBarPopup ? msoBarTypePopup : msoBarTypeNormal);
    return AddBar(sName, type, position, false);
}

// Removes by identity; an absent bar leaves the list unchanged.
void CommandBarsImpl::RemoveBar(const CommandBarImpl* bar) {
    std::erase_if(m_colBars, [bar](const auto& b) { return b.get() == bar; });
}

// Tells Describe whether a popup's bar is already printed at top level.
bool CommandBarsImpl::Contains(const CommandBarImpl* bar) const {
    return std::any_of(m_colBars.begin(), m_colBars.end(), [bar](const auto& b) { return b.get() == bar; });
}

// Walks the bars in collection order, so custom popup bars, appended when created, appear after
// the built-in ones.
std::string CommandBarsImpl::Describe() const {
    std::string out;
    for (auto& bar : m_colBars) bar->Describe(out, 0, *this);
    return out;
}

}  // namespace vantix::host::memory
