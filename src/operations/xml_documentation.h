#pragma once
// GenerateXMLDocOperation (OperationKind::XMLDocumentation): writes a description of a component, a project or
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
    int ansiCodePage = 1252;
    std::string addInFolder;
    std::string xslFileName;  // the XSLFileName setting
    // The OpenXMLFileAfterCreation setting: kOpenNever, kOpenAlways or kOpenAfterAsking
    // (message OpenXMLFileQuestion).
    long openFileAfterCreation = 0;
    // Opens the written file with the desktop's program; false with the error text on failure.
    std::function<bool(const std::string& path, std::string& error)> OpenFile;
};
inline constexpr long kOpenNever = 0;
inline constexpr long kOpenAlways = 1;
inline constexpr long kOpenAfterAsking = 2;

class GenerateXMLDocOperation : public IOperation, private OperationEvents {
public:
    GenerateXMLDocOperation(OperationContext context, XMLDocOptions options);

    // Asks for the file name (none: nothing happens, true), then writes the document.
    bool ExecuteOperation(const OperationRequest& request) override;

    // Run from a script: nothing is opened or asked after writing, and a failed write is left to
    // the caller (WriteError) instead of the error report.
    void SetUnattended(bool value) { unattended = value; }
    // Why the last write failed ("" when it did not).
    const std::string& WriteError() const { return writeError; }
    // The text of the document last written.
    const std::string& Document() const { return document; }

    // Writes the document of the scope to path. True when the file was written.
    bool bWriteDocument(OperationScope scope, const std::shared_ptr<host::VBProject>& project,
                        const std::shared_ptr<host::VBComponent>& component, const std::string& path);

private:
    void BeforeExecuteOperation(OperationScope scope, bool& result) override;
    void BeforeExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project,
                                         bool& result) override;
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;
    void AfterExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project) override;
    void AfterExecuteOperation(OperationScope scope) override;
    void CancelOperation(OperationScope scope) override;

    bool SaveFile();
    void OpenAfterCreation();

    OperationContext context;
    XMLDocOptions options;
    Operation walker;
    std::string fileName;
    std::string document;
    bool rootWritten = false;
    bool written = false;
    bool unattended = false;
    std::string writeError;
};

}  // namespace vantix::operations
