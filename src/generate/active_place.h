#pragma once
// The active code pane's module, component and the active project, as every generator reads
// them: each read guarded, nothing when there is no code pane.

#include <memory>
#include <optional>

#include "generate/generate_context.h"
#include "host/vbe.h"

namespace vantix::generate {

struct ActivePlace {
    std::shared_ptr<host::CodePane> pane;
    std::shared_ptr<host::CodeModule> module;
    std::shared_ptr<host::VBComponent> component;
    std::shared_ptr<host::VBProject> project;

    explicit operator bool() const { return pane && module; }
};

// Nothing (and no message) without an active code pane.
ActivePlace GetActivePlace(const GenerateContext& ctx);

struct Cursor {
    long line = 0;
    long column = 0;
};

// The cursor: the selection's start line and column; nothing when it cannot be read.
std::optional<Cursor> CursorOf(const ActivePlace& place);

// Number of line breaks (CR LF, or a lone LF) in the text.
long lCountLineBreaks(const std::string& sText);

}  // namespace vantix::generate
