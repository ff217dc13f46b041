#pragma once
// IOperation: what every scope operation offers the main object. The last six arguments serve
// the string search only; the other operations receive "" and false and ignore them.

#include <memory>
#include <string>

#include "host/vbe.h"

namespace vantix::operations {

class IOperation {
public:
    virtual ~IOperation() = default;

    // Runs the operation of kind eOperation over the scope; objSelectedVBProject and
    // objSelectedVBComponent are those the command's place implies (nothing for the project group).
    // Returns the walk's result (Operation::RunOperation).
    virtual bool ExecuteOperation(long eOperation, long eOperationScope,
                                  const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                                  const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                                  bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                                  bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                                  bool bExcludeComments) = 0;

    // The operation's results tool window; nothing when it has none or has not created it yet.
    virtual std::shared_ptr<host::Window> objGetResultsWindow() { return nullptr; }
};

}  // namespace vantix::operations
