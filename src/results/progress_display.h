#pragma once
// Where a walk shows its progress: the progress form or a results document. Both offer the same
// three operations, so the walk does not care which one it has.

#include <string>

namespace vantix::results {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Sets the status text and repaints it at once.
    virtual void ShowProgressText(const std::string& sText) = 0;
    // Sets the progress bar; the value is clamped to 0..100.
    virtual void ShowProgress(long lPercent) = 0;
    // True once the user asked to stop the run.
    virtual bool Cancelled() = 0;
};

}  // namespace vantix::results
