/*
 * Draws progress as one self-rewriting stderr line: each Refresh returns the cursor to the line
 * start and erases the line before writing the percentage and status text, and Unload erases it
 * only if something was drawn.
 */
#include "cli/stderr_progress_view.h"

#include <ostream>

#include "platform/text_encoding.h"

namespace vantix::cli {

bool StderrProgressView::Show(operations::FormProgress&) { return true; }

void StderrProgressView::Refresh(operations::FormProgress& form) {
    // A disabled view or an empty status text draws nothing and leaves m_bDrawn unchanged.
    if (!m_bEnabled || form.StatusBarProgressText().empty()) return;
    m_err << "\r\x1b[K" << form.ProgressBarResultsValue() << "% " << platform::ToUtf8(form.StatusBarProgressText())
          << std::flush;
    m_bDrawn = true;
}

void StderrProgressView::Unload(operations::FormProgress&) {
    if (m_bDrawn) m_err << "\r\x1b[K" << std::flush;
    m_bDrawn = false;
}

}  // namespace vantix::cli
