#pragma once
// Editor windows: code and designer windows, tool windows, the main window.

#include <optional>
#include "host/host_error.h"

#include "host/types.h"

namespace vantix::host {

// The add-in's document object inside a tool window (the editor's user document). A front end
// draws it with the view registered for its type.
class ToolWindowDocument {
public:
    virtual ~ToolWindowDocument() = default;
};

class Window {
public:
    virtual ~Window() = default;
    virtual std::string Caption() = 0;
    // Writes the caption of the editor's frame around a tool window. Windows whose caption
    // cannot be written raise error 438.
    virtual void SetCaption(const std::string& caption) {
        (void)caption;
        throw HostError(438, "Object doesn't support this property or method");
    }
    virtual vbext_WindowType Type() = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual long Left() = 0;
    virtual void SetLeft(long value) = 0;
    virtual long Top() = 0;
    virtual void SetTop(long value) = 0;
    virtual long Width() = 0;
    virtual void SetWidth(long value) = 0;
    virtual long Height() = 0;
    virtual void SetHeight(long value) = 0;
    virtual HWND HWnd() = 0;
    virtual void SetFocus() = 0;
    virtual void Close() = 0;
    // For a tool window: the document object the add-in put inside it; nullptr otherwise.
    virtual std::shared_ptr<ToolWindowDocument> DocObject() = 0;

    // Main window only: the state bits of the Close item of its system menu (1 grayed, 2 disabled);
    // nothing when the item cannot be read. A window without a system menu has none.
    virtual std::optional<long> CloseItemState() { return std::nullopt; }
    // False when the state cannot be written.
    virtual bool SetCloseItemState(long /*lState*/) { return false; }
    // Redraws the caption as active (the window-system's non-client activation with True).
    virtual void RedrawCaption() {}
    // The project explorer: collapses every item of its tree and shows the first project. False
    // when the window holds no such tree.
    virtual bool CollapseTree() { return false; }
    // The Immediate window: selects all its text and deletes it. False when the window holds none.
    virtual bool ClearText() { return false; }
};

class Windows {
public:
    virtual ~Windows() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<Window> Item(long index) = 0;
    virtual std::shared_ptr<Window> Item(const std::string& caption) = 0;
    // A dockable tool window holding the add-in's document object; guidPosition keys its
    // remembered place. The window starts hidden.
    virtual std::shared_ptr<Window> CreateToolWindow(const std::string& progId, const std::string& caption,
                                                     const std::string& guidPosition,
                                                     std::shared_ptr<ToolWindowDocument> docObject) = 0;
};

}  // namespace vantix::host
