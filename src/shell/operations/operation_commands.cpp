#include "shell/operations/operation_commands.h"

#include "code/guarded.h"
#include "code/type_names.h"
#include "code/typelib.h"
#include "operations/find_operation.h"
#include "operations/line_numbering.h"
#include "operations/procedure_callers.h"
#include "operations/review_source_code.h"
#include "operations/split_combine.h"
#include "operations/statistics.h"
#include "operations/xml_documentation.h"
#include "platform/shell.h"
#include "shell/vantix.h"

namespace vantix::shell {

using operations::eOperationObject;
using operations::OperationKind;

namespace {

eOperationObject ObjectOfKind(OperationKind kind) {
    switch (kind) {
    case OperationKind::Search: return eOperationObject::Find;
    case OperationKind::ProcedureCallers: return eOperationObject::ProcedureCallers;
    case OperationKind::Statistics: return eOperationObject::Statistics;
    case OperationKind::AddLineNumbers:
    case OperationKind::RemoveLineNumbers: return eOperationObject::LineNumbering;
    case OperationKind::SplitLines:
    case OperationKind::CombineLines: return eOperationObject::SplitCombineLines;
    case OperationKind::ReviewSourceCode: return eOperationObject::ReviewSourceCode;
    case OperationKind::XMLDocumentation: break;
    }
    return eOperationObject::XMLDocumentation;
}

}  // namespace

operations::OperationContext AddInOperations::objOperationContext() {
    operations::OperationContext ctx;
    if (!m_objVantix) return ctx;
    Vantix* v = m_objVantix;
    ctx.results.code = v->CodeContext();
    ctx.results.clipboard = v->Platform().clipboard.get();
    ctx.results.ShowErrorReport = [v](const std::string& sNumber, const std::string& sDescription,
                                      const std::string& sProcedure, const std::string& sLine) {
        v->ErrorReport().ShowErrorReport(sNumber, sDescription, sProcedure, sLine);
    };
    // The results document reports the kind as its number, and the main object stores it so.
    ctx.results.OnResultsWindowActivated = [this, v](long number) {
        m_objOperations.SetLastResultsWindowType(static_cast<OperationKind>(number));
        v->SetLastResultsWindowType(number);
    };
    ctx.ideState = v;
    ctx.progressView = v->Services().progressView;
    return ctx;
}

// The one place that binds each operation object to its class, in start-up order.
void AddInOperations::CreateOperations() {
    if (!m_objVantix) return;
    Vantix* v = m_objVantix;
    operations::OperationContext ctx = objOperationContext();
    auto settingsOf = [v] { return v->Settings(); };
    operations::OperationFactories colFactories;
    colFactories[static_cast<std::size_t>(eOperationObject::XMLDocumentation)] = [ctx, v] {
        operations::XMLDocOptions options;
        platform::Platform& objPlatform = v->Platform();
        options.ansiCodePage = objPlatform.system->AnsiCodePage();
        options.addInFolder = objPlatform.system->AddInFolder();
        if (const auto& objSettings = v->Settings()) {
            options.xslFileName = objSettings->XSLFileName();
            options.openFileAfterCreation = objSettings->OpenXMLFileAfterCreation();
        }
        std::shared_ptr<platform::Shell> objShell = objPlatform.shell;
        options.OpenFile = [objShell](const std::string& sPath, std::string& r_sError) {
            if (!objShell) return false;
            platform::ShellResult result = objShell->OpenWithDefaultProgram(sPath, false);
            r_sError = result.description;
            return result.bSucceeded();
        };
        return std::make_shared<operations::GenerateXMLDocOperation>(ctx, options);
    };
    colFactories[static_cast<std::size_t>(eOperationObject::ProcedureCallers)] = [ctx, v] {
        code::TypeContext objTypes;
        objTypes.code = ctx.results.code;
        objTypes.libraries =
            std::make_shared<code::TypeLibraryCatalog>(v->Platform().system->AddInFolder() + "/typelibs");
        objTypes.bCommandsEnabled = [v] { return v->bCommandsEnabled(); };
        return std::make_shared<operations::ProcedureCallersOperation>(ctx, objTypes);
    };
    colFactories[static_cast<std::size_t>(eOperationObject::SplitCombineLines)] = [ctx, settingsOf] {
        return std::make_shared<operations::SplitCombineLinesOperation>(ctx, [settingsOf] {
            auto objSettings = settingsOf();
            return objSettings ? operations::ReadSplitCombineSettings(*objSettings)
                               : operations::SplitCombineSettings{};
        });
    };
    colFactories[static_cast<std::size_t>(eOperationObject::LineNumbering)] = [ctx, settingsOf] {
        return std::make_shared<operations::LineNumberingOperation>(ctx, [settingsOf] {
            auto objSettings = settingsOf();
            return objSettings ? operations::ReadLineNumberingSettings(*objSettings)
                               : operations::LineNumberingSettings{};
        });
    };
    colFactories[static_cast<std::size_t>(eOperationObject::Statistics)] = [ctx] {
        return std::make_shared<operations::StatisticsOperation>(ctx);
    };
    colFactories[static_cast<std::size_t>(eOperationObject::ReviewSourceCode)] = [ctx] {
        return std::make_shared<operations::ReviewSourceCodeOperation>(ctx);
    };
    colFactories[static_cast<std::size_t>(eOperationObject::Find)] = [ctx] {
        return std::make_shared<operations::FindOperation>(ctx);
    };
    m_objOperations.Create(colFactories);
}

void AddInOperations::DropOperations() { m_objOperations.Clear(); }

std::shared_ptr<operations::IOperation> AddInOperations::objOperationOfKind(OperationKind kind) const {
    return m_objOperations.objGetOperation(ObjectOfKind(kind));
}

void AddInOperations::RunScopeOperation(OperationKind kind, operations::OperationScope scope,
                                        const std::shared_ptr<host::VBProject>& project,
                                        const std::shared_ptr<host::VBComponent>& component) {
    auto operation = objOperationOfKind(kind);
    if (!operation) return;
    operations::OperationRequest request;
    request.kind = kind;
    request.scope = scope;
    request.project = project;
    request.component = component;
    operations::RunScopeOperation(*operation, request);
}

void AddInOperations::RunOperationOnCurrentProcedure(OperationKind kind) {
    auto operation = objOperationOfKind(kind);
    if (auto numbering = std::dynamic_pointer_cast<operations::LineNumberingOperation>(operation)) {
        numbering->NumberCurrentProcedure(kind);
    } else if (auto split = std::dynamic_pointer_cast<operations::SplitCombineLinesOperation>(operation)) {
        split->SplitCombineSelection(kind);
    }
}

void AddInOperations::ShowFind() {
    if (!m_objVantix) return;
    Vantix* v = m_objVantix;
    if (!findForm) {
        platform::FormHost* host = v->Platform().forms.get();
        if (host) findView = std::make_unique<operations::HostedFormFindView>(*host);
        findForm = std::make_unique<operations::FormFind>(v->CodeContext(), findView.get());
        findForm->OnFindNext = [this](const operations::FindRequest& request) { RunFind(request); };
    }
    const auto& settings = v->Settings();
    findForm->ShowWindow(settings ? settings->MemberVariablePrefix() : std::string());
}

void AddInOperations::RunFind(const operations::FindRequest& find) {
    auto operation = objOperationOfKind(OperationKind::Search);
    if (!operation || !m_objVantix) return;
    const code::CodeContext context = m_objVantix->CodeContext();
    operations::OperationRequest request;
    request.kind = OperationKind::Search;
    request.scope = find.scope;
    request.project =
        code::GuardedRead([&] { return context.vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>());
    request.component =
        code::GuardedRead([&] { return context.vbe->SelectedVBComponent(); }, std::shared_ptr<host::VBComponent>());
    request.search = find.search;
    operations::RunScopeOperation(*operation, request);
}

void AddInOperations::ShowResultsWindowAgain(OperationKind) { m_objOperations.ShowLastResultsWindow(); }

}  // namespace vantix::shell
