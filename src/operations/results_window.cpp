/*
 * Builds a results window's caption from the kind's registered title, and creates that kind's tool
 * window the first time it is prepared. Later calls reuse the same window and document and only
 * show it again. When creation fails, the error is reported and the window stays unset, so the
 * next call tries again.
 */
#include "operations/results_window.h"

#include "localization/texts.h"

namespace vantix::operations {

// When the kind has no window info the title part is empty, so a detail "Foo" gives just ": Foo".
std::string sGetResultsWindowCaption(const localization::Texts& texts, OperationKind kind, const std::string& detail) {
    const results::ResultsWindowInfo* info = results::FindResultsWindowInfo(NumberOf(kind));
    std::string caption = info ? texts.sLoadPlainString(info->captionId) : std::string();
    if (!detail.empty()) caption += ": " + detail;
    return caption;
}

bool ResultsWindow::bPrepare(OperationKind kind, const std::string& caption) {
    if (!window) {
        const results::ResultsWindowInfo* info = results::FindResultsWindowInfo(NumberOf(kind));
        // The document is created before the try block. If the window is not created, the document
        // is dropped and form stays unset, so udResults keeps returning nothing.
        auto created = results::CreateUserDocumentResults(NumberOf(kind), context);
        try {
            if (!info || !context.code.vbe) host::RaiseError(host::err::InvalidProcedureCall);
            window =
                context.code.vbe->Windows()->CreateToolWindow(results::kResultsProgId, caption, info->guid, created);
            if (!window) host::RaiseError(host::err::ObjectVariableNotSet);
        } catch (const host::HostError& e) {
            window.reset();
            results::ReportFailure(
                context, e.Number(), e.Description(), "IOperation_ExecuteOperation",
                std::string("Set objWindow = g_objVBE.Windows.CreateToolWindow(g_objVantix.AddIn, \"") +
                    results::kResultsProgId + "\", sCaption, GUID, m_udResults)");
            return false;
        }
        // The document is attached and kept only once the window exists.
        created->Document().SetParentWindow(window);
        form = std::move(created);
    }
    // This runs on every call, whether the window is new or reused.
    form->Document().ShowWindow(NumberOf(kind), caption);
    return true;
}

}  // namespace vantix::operations
