/*
 * Declares the in-memory command-bar model. A CommandBarsImpl collection owns CommandBarImpl bars.
 * Each bar owns its CommandBarControlImpl controls in a vector, and a control owns the bar that
 * holds its sub-controls. Ownership runs downward through shared_ptr, while every link back up is
 * a weak_ptr: control to parent bar, bar to collection, bar to popup control, and context to
 * collection. As a result, the tree holds no reference cycles. One CommandBarContext is shared by
 * every bar and control of an editor. Describe at each level takes an output string, a depth and
 * the owning collection, so the whole tree can be written out as text.
 */
#pragma once
// The in-memory editor's menus, context menus and toolbars, built-in and added.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/command_bars.h"
#include "platform/clipboard.h"

namespace vantix::host::memory {

class CommandBarImpl;
class CommandBarsImpl;

// What all bars of one editor share: the clipboard (for faces) and the runner of built-in
// commands, which the editor installs.
struct CommandBarContext {
    // Shared through the context, so every control of one editor reaches the same clipboard
    // object.
    std::shared_ptr<platform::Clipboard> clipboard;
    std::function<void(long id)> runBuiltIn;
    // The collection every bar belongs to, popups that add-ins add included.
    std::weak_ptr<CommandBarsImpl> bars;
};

// Keeps click handlers keyed by cookie. RaiseClick takes cancelDefault by reference so that
// handlers can set it for the caller to read afterwards.
class CommandBarEventsImpl : public CommandBarEvents {
public:
    long AddClickHandler(ClickHandler handler) override;
    void RemoveClickHandler(long cookie) override;
    void RaiseClick(const std::shared_ptr<CommandBarControl>& control, bool& cancelDefault);

private:
    // A std::map keeps handlers ordered by cookie, and removing one cookie leaves the other
    // entries and their cookies as they were.
    std::map<long, ClickHandler> m_colHandlers;
    long m_lNextCookie = 1;
};

// A button or popup on a bar. It derives from enable_shared_from_this, so it must be owned by a
// shared_ptr before it hands out pointers to itself. The owning bar keeps it in its control list,
// while the control holds that bar only weakly.
class CommandBarControlImpl : public CommandBarControl, public std::enable_shared_from_this<CommandBarControlImpl> {
public:
    CommandBarControlImpl(std::shared_ptr<CommandBarContext> context, MsoControlType type, long id, bool builtIn,
                          const std::weak_ptr<CommandBarImpl>& parent);

    MsoControlType Type() override { return m_eType; }
    long Id() override { return m_lId; }
    std::string Caption() override { return m_sCaption; }
    void SetCaption(const std::string& value) override { m_sCaption = value; }
    bool BeginGroup() override { return m_bBeginGroup; }
    void SetBeginGroup(bool value) override { m_bBeginGroup = value; }
    std::string Tag() override { return m_sTag; }
    void SetTag(const std::string& value) override { m_sTag = value; }
    std::string TooltipText() override { return m_sTooltip; }
    void SetTooltipText(const std::string& value) override { m_sTooltip = value; }
    bool Enabled() override { return m_bEnabled; }
    void SetEnabled(bool value) override { m_bEnabled = value; }
    bool Visible() override { return m_bVisible; }
    void SetVisible(bool value) override { m_bVisible = value; }
    std::shared_ptr<host::CommandBar> Parent() override;
    void Execute() override;
    void Delete() override;
    std::string ShortcutText() override;
    void SetShortcutText(const std::string& value) override;
    void PasteFace() override;
    std::string FacePicture() override { return m_sFace; }
    std::shared_ptr<host::CommandBar> CommandBar() override;
    std::shared_ptr<CommandBarControls> Controls() override;

    std::shared_ptr<CommandBarEventsImpl> Events();
    std::shared_ptr<CommandBarImpl> PopupBar() { return m_objPopupBar; }
    bool IsDeleted() const { return m_bDeleted; }
    void MarkDeleted();
    void Describe(std::string& out, int depth, const CommandBarsImpl& owner);

private:
    // The bar and the collection may read and write the private state below directly.
    friend class CommandBarImpl;
    friend class CommandBarsImpl;
    void RequireButton();
    void RequirePopup();

    std::shared_ptr<CommandBarContext> m_objContext;
    MsoControlType m_eType;
    long m_lId;
    bool m_bBuiltIn;
    // Weak: the bar owns this control through its control list, so a strong pointer back would
    // form a cycle.
    std::weak_ptr<CommandBarImpl> m_objParent;
    // Owned strongly, so the bar of sub-controls lives at least as long as this control does.
    std::shared_ptr<CommandBarImpl> m_objPopupBar;
    std::shared_ptr<CommandBarEventsImpl> m_objEvents;
    std::string m_sCaption, m_sTag, m_sTooltip, m_sShortcut, m_sFace;
    // A new control starts enabled and visible, with no group separator before it.
    bool m_bBeginGroup = false;
    bool m_bEnabled = true;
    bool m_bVisible = true;
    // Starts false. IsDeleted reports it, which lets a holder of a control tell that it has left
    // its bar.
    bool m_bDeleted = false;
};

// A bar whose controls are owned strongly in m_colControls, in the order of that vector.
class CommandBarImpl : public CommandBar, public std::enable_shared_from_this<CommandBarImpl> {
public:
    CommandBarImpl(std::shared_ptr<CommandBarContext> context, std::string name, MsoBarType type,
                   MsoBarPosition position, bool builtIn);

    std::string Name() override { return m_sName; }
    void SetName(const std::string& value) override { m_sName = value; }
    MsoBarType Type() override { return m_eType; }
    std::shared_ptr<CommandBarControls> Controls() override;
    bool Visible() override { return m_bVisible; }
    void SetVisible(bool value) override { m_bVisible = value; }
    MsoBarPosition Position() override { return m_ePosition; }
    void SetPosition(MsoBarPosition value) override;
    long RowIndex() override { return m_lRowIndex; }
    void SetRowIndex(long value) override { m_lRowIndex = value; }
    long Left() override { return m_lLeft; }
    void SetLeft(long value) override { m_lLeft = value; }
    long Top() override { return m_lTop; }
    void SetTop(long value) override { m_lTop = value; }
    long Width() override { return m_lWidth; }
    void SetWidth(long value) override { m_lWidth = value; }
    long Height() override { return m_lHeight; }
    void SetHeight(long value) override { m_lHeight = value; }
    bool Enabled() override { return m_bEnabled; }
    void SetEnabled(bool value) override { m_bEnabled = value; }
    void Delete() override;

    // Returns the live vector by reference, so callers can reorder or erase controls in place
    // rather than working on a copy.
    std::vector<std::shared_ptr<CommandBarControlImpl>>& ControlList() { return m_colControls; }
    std::shared_ptr<CommandBarControlImpl> AddControl(MsoControlType type, long id, long before, bool builtIn);
    void RemoveControl(const CommandBarControlImpl* control);
    void SetOwners(std::weak_ptr<CommandBarsImpl> bars, std::weak_ptr<CommandBarControlImpl> popupControl);
    bool IsBuiltIn() const { return m_bBuiltIn; }
    void Describe(std::string& out, int depth, const CommandBarsImpl& owner);

private:
    std::shared_ptr<CommandBarContext> m_objContext;
    std::string m_sName;
    MsoBarType m_eType;
    MsoBarPosition m_ePosition;
    bool m_bBuiltIn;
    // A new bar starts hidden and enabled, at row 0 and position 0,0, 200 wide and 26 high.
    bool m_bVisible = false;
    bool m_bEnabled = true;
    long m_lRowIndex = 0, m_lLeft = 0, m_lTop = 0, m_lWidth = 200, m_lHeight = 26;
    std::vector<std::shared_ptr<CommandBarControlImpl>> m_colControls;
    // Filled in through SetOwners after construction, because the constructor receives neither
    // value. Both are weak to avoid cycles with the collection and the popup control that own this
    // bar.
    std::weak_ptr<CommandBarsImpl> m_objBars;
    std::weak_ptr<CommandBarControlImpl> m_objPopupControl;
};

class CommandBarsImpl : public CommandBars, public std::enable_shared_from_this<CommandBarsImpl> {
public:
    // The editor's own bars with their built-in controls.
    static std::shared_ptr<CommandBarsImpl> CreateEditorBars(std::shared_ptr<CommandBarContext> context);

    long Count() override { return static_cast<long>(m_colBars.size()); }
    std::shared_ptr<host::CommandBar> Item(long index) override;
    std::shared_ptr<host::CommandBar> Item(const std::string& name) override;
    std::shared_ptr<host::CommandBar> Add(const std::string& name, MsoBarPosition position, bool menuBar,
                                          bool temporary) override;

    void RemoveBar(const CommandBarImpl* bar);
    // A popup control's bar joins the collection as the editor's own popups do.
    void AddPopupBar(std::shared_ptr<CommandBarImpl> bar);
    bool Contains(const CommandBarImpl* bar) const;
    // Every bar with its controls, one per line, for comparing the structure before and after.
    std::string Describe() const;
    const std::vector<std::shared_ptr<CommandBarImpl>>& Bars() const { return m_colBars; }

private:
    // Private: outside code gets a collection only from CreateEditorBars, as a shared_ptr, which
    // enable_shared_from_this requires.
    explicit CommandBarsImpl(std::shared_ptr<CommandBarContext> context);
    std::shared_ptr<CommandBarImpl> AddBar(const std::string& name, MsoBarType type, MsoBarPosition position,
                                           bool builtIn);

    std::shared_ptr<CommandBarContext> m_objContext;
    // Owns every bar, popups included; Count is its size.
    std::vector<std::shared_ptr<CommandBarImpl>> m_colBars;
    long m_lCustomCount = 0;
};

class EventsImpl : public Events {
public:
    std::shared_ptr<host::CommandBarEvents> CommandBarEvents(
        const std::shared_ptr<CommandBarControl>& control) override;
};

}  // namespace vantix::host::memory
