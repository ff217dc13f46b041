#pragma once
// What a scope operation is asked to do: the kind, the scope and its target, and the options only
// some kinds read.

#include <memory>
#include <optional>

#include "host/vbe.h"
#include "operations/find/find_line_search.h"
#include "operations/operation_types.h"

namespace vantix::operations {

struct OperationRequest {
    OperationKind kind = OperationKind::Search;
    OperationScope scope = OperationScope::Component;
    // The project and component the command's place implies; nothing for the project group.
    std::shared_ptr<host::VBProject> project;
    std::shared_ptr<host::VBComponent> component;
    // A run that found nothing hides its results window.
    bool hideWindowWhenFinished = false;
    // The string search's text and options; the other kinds ignore it.
    std::optional<LineSearchOptions> search;
};

}  // namespace vantix::operations
