#include "shell/dispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "host/host_error.h"
#include "shell/features.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using T = ActionTarget;
using S = ScopeRule;
constexpr bool kGated = true;
constexpr bool kAlways = false;

// The first table (gated) runs only while the editor accepts commands; the second always.
constexpr ActionRoute kActionRoutes[] = {
    {0, 2, kGated, T::AddErrorHandler, 0, false, S::None},
    {3, 5, kGated, T::AddModuleHeader, 0, false, S::None},
    {6, 8, kGated, T::AddProcedureHeader, 0, false, S::None},
    {9, 11, kGated, T::AddProcedureHeaderAndErrorHandler, 0, false, S::None},
    {12, 14, kGated, T::AddProcedure, 0, false, S::None},
    {23, 25, kGated, T::ClearImmediateWindow, 0, false, S::None},
    {40, 40, kGated, T::About, 0, false, S::None},
    {41, 41, kGated, T::Help, 0, false, S::None},
    {42, 42, kGated, T::ScopeOperation, operation::Statistics, false, S::ProjectGroup},
    {47, 47, kGated, T::ScopeOperation, operation::Statistics, false, S::ProjectGroup},
    {46, 46, kGated, T::ScopeOperation, operation::Statistics, false, S::ProjectWindowSelection},
    {59, 61, kGated, T::CopyControlWithCode, 0, false, S::None},
    {62, 65, kGated, T::PasteControlWithCode, 0, false, S::None},
    {66, 66, kGated, T::ScopeOperation, operation::AddLineNumbers, false, S::ProjectGroup},
    {70, 70, kGated, T::ScopeOperation, operation::AddLineNumbers, false, S::ProjectWindowSelection},
    {71, 72, kGated, T::CurrentProcedureOperation, operation::AddLineNumbers, false, S::None},
    {73, 73, kGated, T::ScopeOperation, operation::RemoveLineNumbers, false, S::ProjectGroup},
    {77, 77, kGated, T::ScopeOperation, operation::RemoveLineNumbers, false, S::ProjectWindowSelection},
    {78, 79, kGated, T::CurrentProcedureOperation, operation::RemoveLineNumbers, false, S::None},
    {91, 91, kGated, T::Options, 0, false, S::None},
    {95, 95, kGated, T::Options, 0, false, S::None},
    {92, 94, kGated, T::AddCodeTemplate, 0, false, S::None},
    {96, 98, kGated, T::SelectCaseAssistant, 0, false, S::None},
    {100, 101, kGated, T::CopyConnectionString, 0, false, S::None},
    {102, 104, kGated, T::ConvertSelectionCase, 1, false, S::None},
    {105, 107, kGated, T::ConvertSelectionCase, 2, false, S::None},
    {108, 110, kGated, T::ConvertPublicVariableToProperty, 0, false, S::None},
    {111, 111, kGated, T::ScopeOperation, operation::SplitLines, false, S::ProjectGroup},
    {115, 115, kGated, T::ScopeOperation, operation::SplitLines, false, S::ProjectWindowSelection},
    {116, 117, kGated, T::CurrentProcedureOperation, operation::SplitLines, false, S::None},
    {118, 118, kGated, T::ScopeOperation, operation::CombineLines, false, S::ProjectGroup},
    {122, 122, kGated, T::ScopeOperation, operation::CombineLines, false, S::ProjectWindowSelection},
    {123, 124, kGated, T::CurrentProcedureOperation, operation::CombineLines, false, S::None},
    {125, 125, kGated, T::ScopeOperation, operation::ReviewSourceCode, false, S::ProjectGroup},
    {130, 130, kGated, T::ScopeOperation, operation::ReviewSourceCode, false, S::ProjectGroup},
    {129, 129, kGated, T::ScopeOperation, operation::ReviewSourceCode, false, S::ProjectWindowSelection},
    {131, 131, kGated, T::ScopeOperation, operation::ReviewSourceCode, false, S::SelectedComponent},
    {132, 132, kGated, T::ScopeOperation, operation::GenerateXMLDoc, false, S::ProjectGroup},
    {137, 137, kGated, T::ScopeOperation, operation::GenerateXMLDoc, false, S::ProjectGroup},
    {136, 136, kGated, T::ScopeOperation, operation::GenerateXMLDoc, false, S::ProjectWindowSelection},
    {138, 140, kGated, T::MsgBoxAssistant, 0, false, S::None},
    {163, 163, kGated, T::CopyToPrivateClipboard, 0, false, S::None},
    {164, 164, kGated, T::PasteFromPrivateClipboard, 0, false, S::None},
    {165, 173, kGated, T::CopyToPrivateClipboard, 1, true, S::None},
    {174, 182, kGated, T::PasteFromPrivateClipboard, 1, true, S::None},
    {183, 185, kGated, T::SortProcedures, 0, false, S::None},

    {15, 16, kAlways, T::CloseWindows, 0, false, S::None},
    {17, 17, kAlways, T::CollapseProjects, 0, false, S::None},
    {19, 19, kAlways, T::CollapseProjects, 0, false, S::None},
    {20, 22, kAlways, T::ScopeOperation, operation::ProcedureCallers, false, S::ProjectGroup},
    {37, 39, kAlways, T::ShowFind, 0, false, S::None},
    {145, 147, kAlways, T::AddProcedureToFavorites, 0, false, S::None},
    {148, 150, kAlways, T::GoToFavoriteProcedure, 0, false, S::None},
    {151, 151, kAlways, T::EditorCommand, 192, false, S::None},
    {152, 152, kAlways, T::EditorCommand, 2552, false, S::None},
    {153, 153, kAlways, T::EditorCommand, 2525, false, S::None},
    {154, 154, kAlways, T::EditorCommand, 2526, false, S::None},
    {155, 155, kAlways, T::EditorCommand, 2527, false, S::None},
    {156, 156, kAlways, T::EditorCommand, 2528, false, S::None},
    {157, 157, kAlways, T::ToggleLocalsWindow, 0, false, S::None},
    {158, 158, kAlways, T::ToggleWatchWindow, 0, false, S::None},
    {162, 162, kAlways, T::LastResultsWindow, 0, false, S::None},
};

template <typename Read>
auto objReadTrapped(Read fnRead) -> decltype(fnRead()) {
    try {
        return fnRead();
    } catch (const host::HostError&) {
        return nullptr;
    }
}

}  // namespace

std::optional<ActionRoute> objFindActionRoute(long lAction) {
    for (const ActionRoute& route : kActionRoutes) {
        if (lAction >= route.lFirst && lAction <= route.lLast) return route;
    }
    return std::nullopt;
}

Dispatcher::Dispatcher(std::shared_ptr<host::VBE> vbe, std::function<bool()> commandsEnabled)
    : m_objVBE(std::move(vbe)), m_fnCommandsEnabled(std::move(commandsEnabled)) {}

void Dispatcher::Bind(ActionTarget eTarget, ActionHandler fnHandler) {
    m_arrHandlers[static_cast<std::size_t>(eTarget)] = std::move(fnHandler);
}

ActionRequest Dispatcher::objBuildRequest(long lAction, const ActionRoute& route) const {
    ActionRequest request;
    request.lAction = lAction;
    request.lArgument = route.bArgumentCounts ? route.lArgument + (lAction - route.lFirst) : route.lArgument;
    switch (route.eScope) {
    case ScopeRule::None: break;
    case ScopeRule::ProjectGroup: request.scope = operations::OperationScope::ProjectGroup; break;
    case ScopeRule::ProjectWindowSelection:
        request.objProject = objReadTrapped([&] { return m_objVBE->ActiveVBProject(); });
        request.objComponent = objReadTrapped([&] { return m_objVBE->SelectedVBComponent(); });
        request.scope =
            request.objComponent ? operations::OperationScope::Component : operations::OperationScope::Project;
        break;
    case ScopeRule::SelectedComponent:
        request.objProject = objReadTrapped([&] { return m_objVBE->ActiveVBProject(); });
        request.objComponent = objReadTrapped([&] { return m_objVBE->SelectedVBComponent(); });
        request.scope = operations::OperationScope::Component;
        break;
    }
    return request;
}

void Dispatcher::ExecuteAction(long lAction) {
    if (m_bBusy) return;
    BusyGuard guard(*this);
    const std::optional<ActionRoute> route = objFindActionRoute(lAction);
    if (!route) return;
    if (route->bNeedsCommandsEnabled && !m_fnCommandsEnabled()) return;
    const ActionHandler& fnHandler = m_arrHandlers[static_cast<std::size_t>(route->eTarget)];
    if (fnHandler) fnHandler(objBuildRequest(lAction, *route));
}

bool bActionBuilt(long action, const Features& features) {
    const std::optional<ActionRoute> route = objFindActionRoute(action);
    if (!route) return false;
    // The targets BindFeatures ties to the main object rather than to a feature.
    if (route->eTarget == T::ConvertSelectionCase) return true;
    return features.bBuilt(route->eTarget);
}

void BindFeatures(Dispatcher& dispatcher, Vantix& objVantix, Features& features) {
    Features* f = &features;
    Vantix* v = &objVantix;
    auto bind = [&](ActionTarget eTarget, ActionHandler fn) { dispatcher.Bind(eTarget, std::move(fn)); };

    bind(T::AddErrorHandler, [f](const ActionRequest&) { f->AddErrorHandler(); });
    bind(T::AddModuleHeader, [f](const ActionRequest&) { f->AddModuleHeader(); });
    bind(T::AddProcedureHeader, [f](const ActionRequest&) { f->bAddProcedureHeader(); });
    bind(T::AddProcedureHeaderAndErrorHandler, [f](const ActionRequest&) {
        if (f->bAddProcedureHeader()) f->AddErrorHandler();
    });
    bind(T::AddProcedure, [f](const ActionRequest&) { f->ShowAddProcedure(); });
    bind(T::ClearImmediateWindow, [f](const ActionRequest&) { f->ClearImmediateWindow(); });
    bind(T::About, [f](const ActionRequest&) { f->ShowAbout(); });
    bind(T::Help, [f](const ActionRequest& r) { f->ShowHelp(r.lArgument); });
    // The table stores operation numbers; they become kinds here.
    bind(T::ScopeOperation, [f](const ActionRequest& r) {
        if (r.scope)
            f->RunScopeOperation(static_cast<operations::OperationKind>(r.lArgument), *r.scope, r.objProject,
                                 r.objComponent);
    });
    bind(T::CurrentProcedureOperation, [f](const ActionRequest& r) {
        f->RunOperationOnCurrentProcedure(static_cast<operations::OperationKind>(r.lArgument));
    });
    bind(T::CopyControlWithCode, [f](const ActionRequest&) { f->CopyControlWithCode(); });
    bind(T::PasteControlWithCode, [f](const ActionRequest&) { f->PasteControlWithCode(); });
    bind(T::Options, [f](const ActionRequest&) { f->ShowOptions(); });
    bind(T::AddCodeTemplate, [f](const ActionRequest&) { f->AddCodeTemplate(); });
    bind(T::SelectCaseAssistant, [f](const ActionRequest&) { f->ShowSelectCaseAssistant(); });
    bind(T::CopyConnectionString, [f](const ActionRequest&) { f->CopyConnectionString(); });
    bind(T::ConvertSelectionCase,
         [v](const ActionRequest& r) { v->ConvertSelectionCase(static_cast<int>(r.lArgument)); });
    bind(T::ConvertPublicVariableToProperty, [f](const ActionRequest&) { f->ConvertPublicVariableToProperty(); });
    bind(T::MsgBoxAssistant, [f](const ActionRequest&) { f->ShowMsgBoxAssistant(); });
    bind(T::CopyToPrivateClipboard,
         [f](const ActionRequest& r) { f->CopyToPrivateClipboard(static_cast<int>(r.lArgument)); });
    bind(T::PasteFromPrivateClipboard,
         [f](const ActionRequest& r) { f->PasteFromPrivateClipboard(static_cast<int>(r.lArgument)); });
    bind(T::SortProcedures, [f](const ActionRequest&) { f->SortProcedures(); });
    bind(T::CloseWindows, [f](const ActionRequest&) { f->CloseWindows(); });
    bind(T::CollapseProjects, [f](const ActionRequest&) { f->CollapseProjects(); });
    bind(T::ShowFind, [f](const ActionRequest&) { f->ShowFind(); });
    bind(T::AddProcedureToFavorites, [f](const ActionRequest&) { f->AddProcedureToFavorites(); });
    bind(T::GoToFavoriteProcedure, [f](const ActionRequest&) { f->GoToFavoriteProcedure(); });
    bind(T::EditorCommand, [f](const ActionRequest& r) { f->ExecuteEditorCommand(r.lArgument); });
    bind(T::ToggleLocalsWindow, [f](const ActionRequest&) { f->ToggleLocalsWindow(); });
    bind(T::ToggleWatchWindow, [f](const ActionRequest&) { f->ToggleWatchWindow(); });
    bind(T::LastResultsWindow, [f, v](const ActionRequest&) {
        // The main object stores the kind as its number.
        const auto kind = static_cast<operations::OperationKind>(v->lLastResultsWindowType());
        if (kind == operations::OperationKind::ReviewSourceCode ||
            kind == operations::OperationKind::ProcedureCallers || kind == operations::OperationKind::Search) {
            f->ShowResultsWindowAgain(kind);
        }
    });
}

}  // namespace vantix::shell
