#pragma once
// The entry points through which the shell reaches features that live outside it. The dispatcher
// and the main object's start-up and shut-down call only these; BindFeatures (dispatcher.h) is the
// one place that ties action codes to them. PendingFeatures stands in for every feature not built
// yet: each of its entry points shows nothing and changes nothing.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/operation_types.h"

namespace vantix::shell {

// The operation numbers the dispatch table stores as its routes' arguments.
namespace operation {
using operations::NumberOf;
using operations::OperationKind;
inline constexpr long Find = NumberOf(OperationKind::Search);
inline constexpr long ProcedureCallers = NumberOf(OperationKind::ProcedureCallers);
inline constexpr long Statistics = NumberOf(OperationKind::Statistics);
inline constexpr long AddLineNumbers = NumberOf(OperationKind::AddLineNumbers);
inline constexpr long RemoveLineNumbers = NumberOf(OperationKind::RemoveLineNumbers);
inline constexpr long SplitLines = NumberOf(OperationKind::SplitLines);
inline constexpr long CombineLines = NumberOf(OperationKind::CombineLines);
inline constexpr long ReviewSourceCode = NumberOf(OperationKind::ReviewSourceCode);
inline constexpr long GenerateXMLDoc = NumberOf(OperationKind::XMLDocumentation);
}  // namespace operation

class Vantix;
enum class ActionTarget;

class Features {
public:
    virtual ~Features() = default;

    // Whether the entry points an action target reaches do their work, rather than standing in for
    // a feature not built yet; front ends say so instead of running a command that does nothing.
    virtual bool bBuilt(ActionTarget eTarget) const = 0;

    // Called once by the main object of the connection before start-up.
    virtual void Attach(Vantix& objVantix) { (void)objVantix; }

    // Code insertion. bAddProcedureHeader reports whether the header went in.
    virtual void AddErrorHandler() = 0;
    virtual void AddModuleHeader() = 0;
    virtual bool bAddProcedureHeader() = 0;
    virtual void ShowAddProcedure() = 0;
    virtual void AddCodeTemplate() = 0;
    virtual void ShowSelectCaseAssistant() = 0;
    virtual void ShowMsgBoxAssistant() = 0;
    virtual void ConvertPublicVariableToProperty() = 0;

    // Scope operations: a walk over a scope, or the procedure at the cursor alone.
    virtual void RunScopeOperation(operations::OperationKind kind, operations::OperationScope scope,
                                   const std::shared_ptr<host::VBProject>& project,
                                   const std::shared_ptr<host::VBComponent>& component) = 0;
    virtual void RunOperationOnCurrentProcedure(operations::OperationKind kind) = 0;
    virtual void ShowFind() = 0;
    // kind: Search, ProcedureCallers or ReviewSourceCode.
    virtual void ShowResultsWindowAgain(operations::OperationKind kind) = 0;
    virtual void CreateOperations() = 0;
    virtual void DropOperations() = 0;

    // Editor commands.
    virtual void CloseWindows() = 0;
    virtual void CollapseProjects() = 0;
    virtual void ClearImmediateWindow() = 0;
    // The editor's own button with this Id (Comment Block, bookmarks).
    virtual void ExecuteEditorCommand(long lId) = 0;
    virtual void ToggleLocalsWindow() = 0;
    virtual void ToggleWatchWindow() = 0;
    virtual void CopyConnectionString() = 0;
    virtual void ShowHelp(long lHelpContextID) = 0;
    // Closes the help viewer window if it still exists.
    virtual void CloseHelpWindow(host::HWND hWnd) = 0;
    virtual void ShowAbout() = 0;

    // Private clipboards: iSlot 1..9, or 0 to let the user choose one.
    virtual void CopyToPrivateClipboard(int iSlot) = 0;
    virtual void PasteFromPrivateClipboard(int iSlot) = 0;
    virtual void CopyControlWithCode() = 0;
    virtual void PasteControlWithCode() = 0;

    // User lists and options.
    virtual void AddProcedureToFavorites() = 0;
    virtual void GoToFavoriteProcedure() = 0;
    virtual void SortProcedures() = 0;
    virtual void ShowOptions() = 0;
    virtual void UnloadModelessForms() = 0;

    // Hot keys and the main window's subclassing.
    virtual bool bRegisterHotKeys(bool bShowErrors) = 0;
    virtual void UnregisterHotKeys() = 0;
    virtual void SubclassMainWindow(host::HWND hWnd) = 0;
    virtual void UnsubclassMainWindow(host::HWND hWnd) = 0;

    // Template variables inside one external-utility argument.
    virtual std::string sExpandUtilityArgument(const std::string& sArgument,
                                               const std::shared_ptr<host::VBProject>& objProject,
                                               const std::shared_ptr<host::VBComponent>& objComponent,
                                               const std::string& sProcedureName, int iProcedureType) = 0;
};

class PendingFeatures : public Features {
public:
    bool bBuilt(ActionTarget) const override { return false; }
    void AddErrorHandler() override {}
    void AddModuleHeader() override {}
    bool bAddProcedureHeader() override { return false; }
    void ShowAddProcedure() override {}
    void AddCodeTemplate() override {}
    void ShowSelectCaseAssistant() override {}
    void ShowMsgBoxAssistant() override {}
    void ConvertPublicVariableToProperty() override {}
    void RunScopeOperation(operations::OperationKind, operations::OperationScope,
                           const std::shared_ptr<host::VBProject>&,
                           const std::shared_ptr<host::VBComponent>&) override {}
    void RunOperationOnCurrentProcedure(operations::OperationKind) override {}
    void ShowFind() override {}
    void ShowResultsWindowAgain(operations::OperationKind) override {}
    void CreateOperations() override {}
    void DropOperations() override {}
    void CloseWindows() override {}
    void CollapseProjects() override {}
    void ClearImmediateWindow() override {}
    void ExecuteEditorCommand(long) override {}
    void ToggleLocalsWindow() override {}
    void ToggleWatchWindow() override {}
    void CopyConnectionString() override {}
    void ShowHelp(long) override {}
    void CloseHelpWindow(host::HWND) override {}
    void ShowAbout() override {}
    void CopyToPrivateClipboard(int) override {}
    void PasteFromPrivateClipboard(int) override {}
    void CopyControlWithCode() override {}
    void PasteControlWithCode() override {}
    void AddProcedureToFavorites() override {}
    void GoToFavoriteProcedure() override {}
    void SortProcedures() override {}
    void ShowOptions() override {}
    void UnloadModelessForms() override {}
    bool bRegisterHotKeys(bool) override { return true; }
    void UnregisterHotKeys() override {}
    void SubclassMainWindow(host::HWND) override {}
    void UnsubclassMainWindow(host::HWND) override {}
    // Until template variables exist, an argument passes through as written.
    std::string sExpandUtilityArgument(const std::string& sArgument, const std::shared_ptr<host::VBProject>&,
                                       const std::shared_ptr<host::VBComponent>&, const std::string&, int) override {
        return sArgument;
    }
};

}  // namespace vantix::shell
