/*
 * Implements the scope-operation entry points over one ScopeOperations registry. CreateOperations
 * builds a context from the attached main object, registers one factory per operation object along
 * with the kinds it runs, and then creates the objects. The run methods look up the object for a
 * kind and hand it a request. Attach must come first: until the main object pointer is set, the
 * context stays default-built, creation does nothing and Find does not open. The Find dialog and
 * its view are made on the first ShowFind and send Find Next back through RunFind.
 */
#include "shell/operations/operation_commands.h"

#include <filesystem>

#include "code/guarded.h"
#include "code/type_names.h"
#include "code/typelib.h"
#include "operations/find/find_operation.h"
#include "operations/numbering/line_numbering.h"
#include "operations/procedure_callers.h"
#include "operations/review/review_source_code.h"
#include "operations/split_combine.h"
#include "operations/statistics.h"
#include "operations/xml_documentation.h"
#include "platform/shell.h"
#include "shell/vantix.h"

namespace vantix::shell {

using operations::OperationKind;

operations::OperationContext AddInOperations::objOperationContext() {
    operations::OperationContext ctx;
    // Without an attached main object the context stays default-built.
    if (!m_objVantix) return ctx;
    Vantix* v = m_objVantix;
    ctx.results.code = v->CodeContext();
    ctx.results.clipboard = v->Platform().clipboard.get();
    // The callbacks hold the raw main object pointer (and this, below), so they must not run after
    // either is destroyed.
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

// Each operation object registered once, by name, with the kinds it runs, in start-up order.
void AddInOperations::CreateOperations() {
    if (!m_objVantix) return;
    Vantix* v = m_objVantix;
    operations::OperationContext ctx = objOperationContext();
    auto settingsOf = [v] { return v->Settings(); };
    using operations::Registration;
    // Replaces any previous registry wholesale, so a second CreateOperations starts from an empty
    // set instead of adding duplicate registrations.
    m_objOperations = operations::ScopeOperations();
    m_objOperations.Register(Registration<operations::GenerateXMLDocOperation>(
        "XMLDocumentation", {OperationKind::XMLDocumentation}, [ctx, v] {
            operations::XMLDocOptions options;
            platform::Platform& objPlatform = v->Platform();
            options.ansiCodePage = objPlatform.system->AnsiCodePage();
            options.addInFolder = objPlatform.system->AddInFolder();
            if (const auto& objSettings = v->Settings()) {
                options.xslFileName = objSettings->xslFileName;
                options.openFileAfterCreation = objSettings->openXmlFileAfterCreation;
            }
            std::shared_ptr<platform::Shell> objShell = objPlatform.shell;
            // Fails without a shell; otherwise copies the shell's description into r_sError and
            // reports whether the default program opened the file.
            options.OpenFile = [objShell](const std::string& sPath, std::string& r_sError) {
                if (!objShell) return false;
                platform::ShellResult result = objShell->OpenWithDefaultProgram(sPath, false);
                r_sError = result.description;
                return result.bSucceeded();
            };
            return std::make_shared<operations::GenerateXMLDocOperation>(ctx, options);
        }));
    auto callers = Registration<operations::ProcedureCallersOperation>(
        "ProcedureCallers", {OperationKind::ProcedureCallers},
        [ctx, v] {
            code::TypeContext objTypes;
            objTypes.code = ctx.results.code;
            // Each ProcedureCallers object gets its own type library catalog, under the typelibs
            // folder of the add-in folder.
            objTypes.libraries = std::make_shared<code::TypeLibraryCatalog>(
                (std::filesystem::path(v->Platform().system->AddInFolder()) / "typelibs").string());
            objTypes.bCommandsEnabled = [v] { return v->bCommandsEnabled(); };
            return std::make_shared<operations::ProcedureCallersOperation>(ctx, objTypes);
        },
        [](operations::ProcedureCallersOperation& operation) { return operation.udResults(); });
    // Set only for ProcedureCallers, ReviewSourceCode and Find, the kinds ShowResultsWindowAgain
    // is declared for.
    callers.recallsResultsWindow = true;
    m_objOperations.Register(std::move(callers));
    m_objOperations.Register(Registration<operations::SplitCombineLinesOperation>(
        "SplitCombineLines", {OperationKind::SplitLines, OperationKind::CombineLines},
        [ctx, settingsOf] {
            // The operation receives a reader instead of settings read now, so each run uses the
            // settings current at that time and falls back to defaults when none are loaded.
            return std::make_shared<operations::SplitCombineLinesOperation>(ctx, [settingsOf] {
                auto objSettings = settingsOf();
                return objSettings ? operations::ReadSplitCombineSettings(*objSettings)
                                   : operations::SplitCombineSettings{};
            });
        },
        {},
        [](operations::SplitCombineLinesOperation& operation, OperationKind kind) {
            // One object serves both kinds; the kind passed decides whether the selection is split
            // or combined.
            operation.SplitCombineSelection(kind);
        }));
    m_objOperations.Register(Registration<operations::LineNumberingOperation>(
        "LineNumbering", {OperationKind::AddLineNumbers, OperationKind::RemoveLineNumbers},
        [ctx, settingsOf] {
            return std::make_shared<operations::LineNumberingOperation>(ctx, [settingsOf] {
                auto objSettings = settingsOf();
                return objSettings ? operations::ReadLineNumberingSettings(*objSettings)
                                   : operations::LineNumberingSettings{};
            });
        },
        {},
        [](operations::LineNumberingOperation& operation, OperationKind kind) {
            operation.NumberCurrentProcedure(kind);
        }));
    m_objOperations.Register(Registration<operations::StatisticsOperation>(
        "Statistics", {OperationKind::Statistics},
        [ctx] { return std::make_shared<operations::StatisticsOperation>(ctx); },
        [](operations::StatisticsOperation& operation) { return operation.udResults(); }));
    auto review = Registration<operations::ReviewSourceCodeOperation>(
        "ReviewSourceCode", {OperationKind::ReviewSourceCode},
        [ctx] { return std::make_shared<operations::ReviewSourceCodeOperation>(ctx); },
        [](operations::ReviewSourceCodeOperation& operation) { return operation.udResults(); });
    review.recallsResultsWindow = true;
    m_objOperations.Register(std::move(review));
    auto find = Registration<operations::FindOperation>(
        "Find", {OperationKind::Search}, [ctx] { return std::make_shared<operations::FindOperation>(ctx); },
        [](operations::FindOperation& operation) { return operation.udResults(); });
    find.recallsResultsWindow = true;
    m_objOperations.Register(std::move(find));
    // Create runs only after every registration is in place.
    m_objOperations.Create();
}

void AddInOperations::DropOperations() { m_objOperations.Clear(); }

std::shared_ptr<operations::IOperation> AddInOperations::objOperationOfKind(OperationKind kind) const {
    return m_objOperations.objOperationOfKind(kind);
}

void AddInOperations::RunScopeOperation(OperationKind kind, operations::OperationScope scope,
                                        const std::shared_ptr<host::VBProject>& project,
                                        const std::shared_ptr<host::VBComponent>& component) {
    // A kind with no created object is ignored.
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
    // The boolean result is not used here.
    m_objOperations.bRunOnCurrentProcedure(kind);
}

void AddInOperations::ShowFind() {
    if (!m_objVantix) return;
    Vantix* v = m_objVantix;
    // View and form are made only once; with no form host the view stays null and the form is
    // built with a null view.
    if (!findForm) {
        platform::FormHost* host = v->Platform().forms.get();
        if (host) findView = std::make_unique<operations::HostedFormFindView>(*host);
        findForm = std::make_unique<operations::FormFind>(v->CodeContext(), findView.get());
        // The form is owned by this object, so the captured this stays valid for as long as the
        // form can call it.
        findForm->OnFindNext = [this](const operations::FindRequest& request) { RunFind(request); };
    }
    const auto& settings = v->Settings();
    // Passes the settings' member variable prefix, or an empty string when no settings are loaded.
    findForm->ShowWindow(settings ? settings->memberVariablePrefix : std::string());
}

void AddInOperations::RunFind(const operations::FindRequest& find) {
    auto operation = objOperationOfKind(OperationKind::Search);
    if (!operation || !m_objVantix) return;
    const code::CodeContext context = m_objVantix->CodeContext();
    operations::OperationRequest request;
    request.kind = OperationKind::Search;
    request.scope = find.scope;
    // Project and component are read through GuardedRead, with a null pointer given as each read's
    // fallback.
    request.project =
        code::GuardedRead([&] { return context.vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>());
    request.component =
        code::GuardedRead([&] { return context.vbe->SelectedVBComponent(); }, std::shared_ptr<host::VBComponent>());
    request.search = find.search;
    operations::RunScopeOperation(*operation, request);
}

// The kind is ignored; the registry shows whichever results window it last recorded.
void AddInOperations::ShowResultsWindowAgain(OperationKind) { m_objOperations.ShowLastResultsWindow(); }

}  // namespace vantix::shell
