#pragma once
// The forms designer of a UserForm: its controls and the current selection.

#include <optional>
#include <vector>

#include "host/types.h"

namespace vantix::host {

class DesignerControl {
public:
    virtual ~DesignerControl() = default;
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& value) = 0;
    // MSForms class name (Label, TextBox, ...) or a CLSID in braces for other ActiveX controls.
    virtual std::string ClassName() = 0;
    // Name of the containing control, "" for the form itself.
    virtual std::string ParentName() = 0;
    // Empty for classes without a caption.
    virtual std::optional<std::string> Caption() = 0;
    // Position inside the parent and size, in points; 0 where the form binary holds no size.
    virtual double Left() = 0;
    virtual double Top() = 0;
    virtual double Width() = 0;
    virtual double Height() = 0;
};

class Designer {
public:
    virtual ~Designer() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<DesignerControl> Item(long index) = 0;
    virtual std::shared_ptr<DesignerControl> Item(const std::string& name) = 0;
    virtual std::vector<std::shared_ptr<DesignerControl>> Selected() = 0;
    virtual void Select(const std::vector<std::string>& names) = 0;
    // Puts the selected controls on the system clipboard.
    virtual void Copy() = 0;
    // Adds the controls on the system clipboard, renaming on clashes; they become the selection.
    virtual void Paste() = 0;
    // True when the system clipboard holds controls that Paste can add.
    virtual bool CanPaste() { return false; }
};

}  // namespace vantix::host
