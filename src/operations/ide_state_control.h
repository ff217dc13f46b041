#pragma once
// The two services a walk needs from the main object, so that operations do not depend on the
// add-in shell: disabling the editor around a run, and whether the add-in's commands are enabled.

namespace vantix::operations {

class IdeStateControl {
public:
    virtual ~IdeStateControl() = default;
    // False disables the editor's command bars and Close item and marks the add-in busy; True
    // restores them as they were.
    virtual void SetIDEState(bool bEnabled) = 0;
    virtual bool bCommandsEnabled() = 0;
};

}  // namespace vantix::operations
