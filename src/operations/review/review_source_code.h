#pragma once
// ReviewSourceCodeOperation (OperationKind::ReviewSourceCode): lists the parameters, local and
// module-level variables and constants, private procedures, and private enums, external declarations and
// user-defined types that nothing uses, each as a result under its component and procedure.
// Names mentioned only in comments are listed with a note. The review never changes code.

#include <map>
#include <memory>

#include "host/vbe.h"
#include "operations/results_window.h"
#include "operations/review/review_project_facts.h"

namespace vantix::operations {

// Localized text ids of the review's findings.
namespace review_text {
inline constexpr long Parameter = 821;
inline constexpr long Constant = 822;
inline constexpr long Variable = 823;
inline constexpr long Procedure = 824;
inline constexpr long Enum = 825;
inline constexpr long Declare = 826;
inline constexpr long UserDefinedType = 827;
inline constexpr long CommentsOnly = 828;
}  // namespace review_text

class ReviewSourceCodeOperation : public ResultsOperation {
public:
    explicit ReviewSourceCodeOperation(OperationContext context);

    // Creates the results window on first use and reviews the scope. True when nothing was found.
    bool ExecuteOperation(const OperationRequest& request) override;
    // Nothing before the first run.
    results::TreeResultsDocument* udResults() const { return resultsWindow.TreeResults(); }

private:
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;

    // Gathered on a run's first component of each project.
    std::map<const host::VBProject*, ReviewProjectFacts> projectFacts;
};

}  // namespace vantix::operations
