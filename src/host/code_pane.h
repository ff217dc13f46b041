#pragma once
// The code window view of a module: selection (1-based, end column exclusive) and scroll position.

#include "host/types.h"

namespace vantix::host {

class CodePane {
public:
    virtual ~CodePane() = default;

    virtual std::shared_ptr<host::CodeModule> CodeModule() = 0;
    virtual std::shared_ptr<host::Window> Window() = 0;

    virtual void GetSelection(long& startLine, long& startColumn, long& endLine, long& endColumn) = 0;
    virtual void SetSelection(long startLine, long startColumn, long endLine, long endColumn) = 0;
    virtual long TopLine() = 0;
    virtual void SetTopLine(long line) = 0;
    virtual long CountOfVisibleLines() = 0;
    // Opens the pane's window and makes it the active code pane.
    virtual void Show() = 0;
};

}  // namespace vantix::host
