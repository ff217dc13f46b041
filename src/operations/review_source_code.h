#pragma once
// ReviewSourceCodeOperation (operation kind 12): lists the parameters, local and module-level
// variables and constants, private procedures, and private enums, external declarations and
// user-defined types that nothing uses, each as a result under its component and procedure.
// Names mentioned only in comments are listed with a note. The review never changes code.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "operations/results_window.h"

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

class ReviewSourceCodeOperation : public IOperation, private OperationEvents {
public:
    explicit ReviewSourceCodeOperation(OperationContext ctx);

    // Creates the results window on first use and reviews the scope. True when nothing was found.
    bool ExecuteOperation(long eOperation, long eOperationScope,
                          const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                          const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                          bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                          bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                          bool bExcludeComments) override;
    std::shared_ptr<host::Window> objGetResultsWindow() override { return m_objResultsWindow.objWindow(); }

    results::TreeResultsDocument* udResults() const { return m_objResultsWindow.TreeResults(); }

private:
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override;

    OperationContext m_ctx;
    ResultsWindow m_objResultsWindow;
    Operation m_objOperation;
};

}  // namespace vantix::operations
