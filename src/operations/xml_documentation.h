#pragma once
// GenerateXMLDocOperation (operation kind 13): writes a description of a component, a project or
// every project to an XML file. The document is built during the walk and written atomically
// only after a complete run; a cancelled run or one that wrote no root element leaves any old
// file untouched.

#include <functional>
#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/i_operation.h"
#include "operations/operation.h"

namespace vantix::operations {

struct XMLDocOptions {
    int iAnsiCodePage = 1252;
    std::string sAddInFolder;
    std::string sXSLFileName;             // the XSLFileName setting
    long lOpenXMLFileAfterCreation = 0;  // 0 never, 1 always, 2 after asking (message 818)
    // Opens the written file with the desktop's program; false with the error text on failure.
    std::function<bool(const std::string& sPath, std::string& r_sError)> OpenFile;
};

class GenerateXMLDocOperation : public IOperation, private OperationEvents {
public:
    GenerateXMLDocOperation(OperationContext ctx, XMLDocOptions options);

    // Asks for the file name (none: nothing happens, true), then writes the document.
    bool ExecuteOperation(long eOperation, long eOperationScope,
                          const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                          const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                          bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                          bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                          bool bExcludeComments) override;

    // Run from a script: nothing is opened or asked after writing, and a failed write is left to
    // the caller (WriteError) instead of the error report.
    void SetUnattended(bool bUnattended) { m_bUnattended = bUnattended; }
    // Why the last write failed ("" when it did not).
    const std::string& WriteError() const { return m_sWriteError; }

    // Writes the document of the scope to sFileName. True when the file was written.
    bool bWriteDocument(long eOperationScope, const std::shared_ptr<host::VBProject>& objProject,
                        const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sFileName);

private:
    void BeforeExecuteOperation(long eOperationScope, bool& r_bResult) override;
    void BeforeExecuteOperationInProject(long eOperationScope, const std::shared_ptr<host::VBProject>& objVBProject,
                                         bool& r_bResult) override;
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override;
    void AfterExecuteOperationInProject(long eOperationScope,
                                        const std::shared_ptr<host::VBProject>& objVBProject) override;
    void AfterExecuteOperation(long eOperationScope) override;
    void CancelOperation(long eOperationScope) override;

    bool bSaveFile();
    void OpenAfterCreation();

    OperationContext m_ctx;
    XMLDocOptions m_options;
    Operation m_objOperation;
    std::string m_sFileName;
    std::string m_sDocument;
    bool m_bRootWritten = false;
    bool m_bWritten = false;
    bool m_bUnattended = false;
    std::string m_sWriteError;
};

}  // namespace vantix::operations
