#pragma once
// The progress form drawn as one line on stderr, only when stderr is a terminal.

#include <iosfwd>

#include "operations/form_progress.h"

namespace vantix::cli {

class StderrProgressView : public operations::FormProgressView {
public:
    StderrProgressView(std::ostream& err, bool bEnabled) : m_err(err), m_bEnabled(bEnabled) {}
    bool Show(operations::FormProgress& form) override;
    void Refresh(operations::FormProgress& form) override;
    void Unload(operations::FormProgress& form) override;

private:
    std::ostream& m_err;
    bool m_bEnabled;
    bool m_bDrawn = false;
};

}  // namespace vantix::cli
