#include "operations/results_window.h"

#include "localization/resources.h"

namespace vantix::operations {

std::string sGetResultsWindowCaption(long eOperation, const std::string& sDetail)
{
    const results::ResultsWindowInfo* info = results::FindResultsWindowInfo(eOperation);
    std::string sCaption = info ? localization::sLoadPlainString(info->captionId) : std::string();
    if (!sDetail.empty())
        sCaption += ": " + sDetail;
    return sCaption;
}

bool ResultsWindow::bPrepare(long eOperation, const std::string& sCaption)
{
    if (!m_objWindow) {
        const results::ResultsWindowInfo* info = results::FindResultsWindowInfo(eOperation);
        auto udResults = results::CreateUserDocumentResults(eOperation, m_ctx);
        try {
            if (!info || !m_ctx.code.vbe)
                host::RaiseError(host::err::InvalidProcedureCall);
            m_objWindow = m_ctx.code.vbe->Windows()->CreateToolWindow(results::kResultsProgId, sCaption, info->guid,
                                                                      udResults);
            if (!m_objWindow)
                host::RaiseError(host::err::ObjectVariableNotSet);
        } catch (const host::HostError& e) {
            m_objWindow.reset();
            results::ReportFailure(m_ctx, e.Number(), e.Description(), "IOperation_ExecuteOperation",
                                   std::string("Set objWindow = g_objVBE.Windows.CreateToolWindow(g_objVantix.AddIn, \"") +
                                       results::kResultsProgId + "\", sCaption, GUID, m_udResults)");
            return false;
        }
        udResults->Document().SetParentWindow(m_objWindow);
        m_udResults = std::move(udResults);
    }
    m_udResults->Document().ShowWindow(eOperation, sCaption);
    return true;
}

}  // namespace vantix::operations
