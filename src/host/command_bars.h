#pragma once
// Menus, context menus and toolbars. Controls are 1-based; Add appends unless before is given.

#include <functional>
#include <vector>

#include "host/types.h"

namespace vantix::host {

class CommandBarControl {
public:
    virtual ~CommandBarControl() = default;
    virtual MsoControlType Type() = 0;
    // The built-in command's identifier; 1 for controls that add-ins add.
    virtual long Id() = 0;
    virtual std::string Caption() = 0;
    virtual void SetCaption(const std::string& value) = 0;
    virtual bool BeginGroup() = 0;
    virtual void SetBeginGroup(bool value) = 0;
    virtual std::string Tag() = 0;
    virtual void SetTag(const std::string& value) = 0;
    virtual std::string TooltipText() = 0;
    virtual void SetTooltipText(const std::string& value) = 0;
    virtual bool Enabled() = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool value) = 0;
    virtual std::shared_ptr<host::CommandBar> Parent() = 0;
    // Does what the editor's own button does; raises for a disabled control.
    virtual void Execute() = 0;
    virtual void Delete() = 0;

    // Buttons only (error 438-like HostError 5 on popups).
    virtual std::string ShortcutText() = 0;
    virtual void SetShortcutText(const std::string& value) = 0;
    // Takes the picture on the system clipboard as the button's face; fails when there is none.
    virtual void PasteFace() = 0;
    // The face picture's bytes (as put on the clipboard), empty when none.
    virtual std::string FacePicture() = 0;

    // Popups only: the command bar the popup opens.
    virtual std::shared_ptr<host::CommandBar> CommandBar() = 0;
    virtual std::shared_ptr<CommandBarControls> Controls() = 0;
};

class CommandBarControls {
public:
    virtual ~CommandBarControls() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<CommandBarControl> Item(long index) = 0;
    // before = 0 appends; temporary controls vanish with the editor session.
    virtual std::shared_ptr<CommandBarControl> Add(MsoControlType type, long id = 1, long before = 0,
                                                   bool temporary = true) = 0;
};

class CommandBar {
public:
    virtual ~CommandBar() = default;
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& value) = 0;
    virtual MsoBarType Type() = 0;
    virtual std::shared_ptr<CommandBarControls> Controls() = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool value) = 0;
    virtual MsoBarPosition Position() = 0;
    virtual void SetPosition(MsoBarPosition value) = 0;
    virtual long RowIndex() = 0;
    virtual void SetRowIndex(long value) = 0;
    virtual long Left() = 0;
    virtual void SetLeft(long value) = 0;
    virtual long Top() = 0;
    virtual void SetTop(long value) = 0;
    virtual long Width() = 0;
    virtual void SetWidth(long value) = 0;
    virtual long Height() = 0;
    virtual void SetHeight(long value) = 0;
    virtual bool Enabled() = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual void Delete() = 0;
};

class CommandBars {
public:
    virtual ~CommandBars() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<CommandBar> Item(long index) = 0;
    // Error 5 when no bar has that name.
    virtual std::shared_ptr<CommandBar> Item(const std::string& name) = 0;
    virtual std::shared_ptr<CommandBar> Add(const std::string& name, MsoBarPosition position = msoBarTop,
                                            bool menuBar = false, bool temporary = true) = 0;
};

// Click of a command bar control. handled and cancelDefault are in/out as in the editor.
using ClickHandler =
    std::function<void(const std::shared_ptr<CommandBarControl>& control, bool& handled, bool& cancelDefault)>;

class CommandBarEvents {
public:
    virtual ~CommandBarEvents() = default;
    // Returns a cookie for RemoveClickHandler.
    virtual long AddClickHandler(ClickHandler handler) = 0;
    virtual void RemoveClickHandler(long cookie) = 0;
};

class Events {
public:
    virtual ~Events() = default;
    virtual std::shared_ptr<host::CommandBarEvents> CommandBarEvents(
        const std::shared_ptr<CommandBarControl>& control) = 0;
};

}  // namespace vantix::host
