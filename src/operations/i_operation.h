#pragma once
// IOperation: what every scope operation offers the main object.

#include <memory>

#include "host/vbe.h"
#include "operations/operation_request.h"

namespace vantix::operations {

class IOperation {
public:
    virtual ~IOperation() = default;

    // Runs the request's kind over its scope. Returns the walk's result (Operation::RunOperation).
    virtual bool ExecuteOperation(const OperationRequest& request) = 0;

    // The operation's results tool window; nothing when it has none or has not created it yet.
    virtual std::shared_ptr<host::Window> objGetResultsWindow() { return nullptr; }
};

}  // namespace vantix::operations
