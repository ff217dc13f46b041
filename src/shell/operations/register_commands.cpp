// The commands of the scope operations, Find and the last results window.

#include <utility>

#include "operations/operation_types.h"
#include "shell/operations/operation_commands.h"
#include "shell/register_commands.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using enum BarId;
using enum ScopeRule;
using operations::NumberOf;
using operations::OperationKind;
using settings::CaptionRule;
// Placements pass this as their fourth value, and the others write false there. Only an entry with
// G starts a new group on its bar.
constexpr bool G = true;  // the entry begins a group

}  // namespace

// Every handler and the start-up hook reach the operations object through one raw pointer.
// Ownership stays in the shared_ptr, which the shut-down hook copies and keeps.
void RegisterOperationCommands(CommandRegistry& registry, Vantix& vantix,
                               std::shared_ptr<OperationCommands> operations) {
    // The raw pointer stays valid only while the shared_ptr copy held by the shut-down hook
    // exists. Capturing it avoids a strong reference in each of the many handlers.
    OperationCommands* run = operations.get();
    // Attached here at registration, so the object already has the main object when the start-up
    // hook later runs CreateOperations.
    run->Attach(vantix);
    registry.OnStartUp([run] { run->CreateOperations(); });
    // The registry keeps the object alive for as long as its commands may run.
    registry.OnShutDown([operations] { operations->DropOperations(); });

    // A scope from the entry's place, or the procedure at the cursor when the place gives none.
    auto scopeOperation = [run](OperationKind kind) {
        // Each returned handler captures its own kind by value. The shared factory can therefore
        // serve every scope command without mixing them up.
        return [run, kind](const ActionRequest& request) {
            // With a scope, the request's project and component go along with it. Without one, the
            // operation runs on the procedure at the cursor.
            if (request.scope)
                run->RunScopeOperation(kind, *request.scope, request.objProject, request.objComponent);
            else
                run->RunOperationOnCurrentProcedure(kind);
        };
    };
    // Builds a fixed answer for a command's results window: the returned function always yields
    // this kind, whatever state the program is in. lastShown below differs by reading the stored
    // kind at each call.
    auto resultsOf = [](OperationKind kind) { return [kind] { return std::optional<OperationKind>(kind); }; };

    // clang-format off
    registry.Register({.name = "Find", .slot = 4, .captionId = 15, .icon = 3, .hotKeyAction = 39, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false,
                       .placements = {{MainPopup, 30, 37, G}, {CodeWindowPopup, 10, 38, G}, {Toolbar, 30, 39, G}},
                       .handler = [run](const ActionRequest&) { run->ShowFind(); },
                       .resultsWindow = resultsOf(OperationKind::Search)});
    // The argument also carries the kind's number, but the handler uses the kind it captured. Like
    // Find, this command sets needsCommandsEnabled to false. None of its placements starts a
    // group.
    registry.Register({.name = "ProcedureCallers", .slot = 5, .captionId = 12, .icon = 11, .hotKeyAction = 22, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false,
                       .argument = NumberOf(OperationKind::ProcedureCallers),
                       .placements = {{MainPopup, 40, 20, false, ProjectGroup}, {CodeWindowPopup, 20, 21, false, ProjectGroup}, {Toolbar, 40, 22, false, ProjectGroup}},
                       .handler = scopeOperation(OperationKind::ProcedureCallers),
                       .resultsWindow = resultsOf(OperationKind::ProcedureCallers)});
    // The fifth value of each placement is its ScopeRule, so one command gets a different rule on
    // each bar. Here the main popup uses ProjectGroup and the code window uses CurrentProcedure.
    registry.Register({.name = "AddLineNumber", .slot = 12, .captionId = 26, .icon = 18, .hotKeyAction = 71, .shortcutAllowed = true, .toolbarButton = true,
                       .argument = NumberOf(OperationKind::AddLineNumbers),
                       .placements = {{MainPopup, 110, 66, G, ProjectGroup}, {CodeWindowPopup, 90, 71, G, CurrentProcedure}, {Toolbar, 110, 72, G, CurrentProcedure}, {ProjectWindow, 10, 70, G, ProjectWindowSelection}},
                       .handler = scopeOperation(OperationKind::AddLineNumbers)});
    // On each bar its position is 10 past AddLineNumber's: 120 against 110, and 100 against 90.
    // With no group start, it shares that entry's group.
    registry.Register({.name = "RemoveLineNumber", .slot = 13, .captionId = 27, .icon = 19, .hotKeyAction = 78, .shortcutAllowed = true, .toolbarButton = true,
                       .argument = NumberOf(OperationKind::RemoveLineNumbers),
                       .placements = {{MainPopup, 120, 73, false, ProjectGroup}, {CodeWindowPopup, 100, 78, false, CurrentProcedure}, {Toolbar, 120, 79, false, CurrentProcedure}, {ProjectWindow, 20, 77, false, ProjectWindowSelection}},
                       .handler = scopeOperation(OperationKind::RemoveLineNumbers)});
    // Starts a new group on every bar where it appears. CombineLines, below, follows at the next
    // position in the same group.
    registry.Register({.name = "SplitLines", .slot = 14, .captionId = 43, .icon = 29, .hotKeyAction = 117, .shortcutAllowed = true, .toolbarButton = true,
                       .argument = NumberOf(OperationKind::SplitLines),
                       .placements = {{MainPopup, 130, 111, G, ProjectGroup}, {CodeWindowPopup, 110, 116, G, CurrentProcedure}, {Toolbar, 130, 117, G, CurrentProcedure}, {ProjectWindow, 30, 115, G, ProjectWindowSelection}},
                       .handler = scopeOperation(OperationKind::SplitLines)});
    // Positions 140, 120, 140 and 40 sit 10 after SplitLines' positions on each bar.
    registry.Register({.name = "CombineLines", .slot = 15, .captionId = 44, .icon = 30, .hotKeyAction = 124, .shortcutAllowed = true, .toolbarButton = true,
                       .argument = NumberOf(OperationKind::CombineLines),
                       .placements = {{MainPopup, 140, 118, false, ProjectGroup}, {CodeWindowPopup, 120, 123, false, CurrentProcedure}, {Toolbar, 140, 124, false, CurrentProcedure}, {ProjectWindow, 40, 122, false, ProjectWindowSelection}},
                       .handler = scopeOperation(OperationKind::CombineLines)});
    // Placed on the OtherUtilities bars rather than the main popup and toolbar, and sets no
    // toolbarButton. It names a results window, but lastShown below never returns Statistics.
    registry.Register({.name = "Statistics", .slot = 51, .captionId = 16, .icon = 14, .hotKeyAction = 47, .shortcutAllowed = true,
                       .argument = NumberOf(OperationKind::Statistics),
                       .placements = {{OtherUtilitiesMain, 60, 42, G, ProjectGroup}, {OtherUtilitiesToolbar, 60, 47, G, ProjectGroup}, {ProjectWindow, 50, 46, G, ProjectWindowSelection}},
                       .handler = scopeOperation(OperationKind::Statistics),
                       .resultsWindow = resultsOf(OperationKind::Statistics)});
    // The only command here whose code-window entry uses the SelectedComponent rule.
    registry.Register({.name = "ReviewSourceCode", .slot = 52, .captionId = 45, .icon = 38, .hotKeyAction = 130, .shortcutAllowed = true,
                       .argument = NumberOf(OperationKind::ReviewSourceCode),
                       .placements = {{OtherUtilitiesMain, 70, 125, G, ProjectGroup}, {CodeWindowPopup, 210, 131, G, SelectedComponent}, {OtherUtilitiesToolbar, 70, 130, G, ProjectGroup}, {ProjectWindow, 60, 129, G, ProjectWindowSelection}},
                       .handler = scopeOperation(OperationKind::ReviewSourceCode),
                       .resultsWindow = resultsOf(OperationKind::ReviewSourceCode)});
    // Like the line-number commands, it registers no results window.
    registry.Register({.name = "GenerateXMLDoc", .slot = 56, .captionId = 46, .icon = 39, .hotKeyAction = 137, .shortcutAllowed = true,
                       .argument = NumberOf(OperationKind::XMLDocumentation),
                       .placements = {{OtherUtilitiesMain, 80, 132, G, ProjectGroup}, {OtherUtilitiesToolbar, 80, 137, G, ProjectGroup}, {ProjectWindow, 70, 136, G, ProjectWindowSelection}},
                       .handler = scopeOperation(OperationKind::XMLDocumentation)});
    // The main object stores the kind last shown as its number; only the tree windows come back.
    auto lastShown = [&vantix]() -> std::optional<OperationKind> {
        // Any stored number is cast as it is. A number outside the three kinds tested below
        // therefore ends in nullopt rather than an error.
        const auto kind = static_cast<OperationKind>(vantix.lLastResultsWindowType());
        // For example, if the stored kind is Statistics, no kind comes back. The command below
        // then does nothing.
        if (kind == OperationKind::ReviewSourceCode || kind == OperationKind::ProcedureCallers ||
            kind == OperationKind::Search)
            return kind;
        // With nullopt, the handler shows nothing and resultsWindow reports no window.
        return std::nullopt;
    };
    // It has no placements, so it gets no bar entry here. lastShown captures vantix by reference,
    // so both the handler and resultsWindow read the stored kind when they are called, not when
    // registered.
    registry.Register({.name = "LastResultsWindowUsed", .slot = 76, .captionId = 63, .captionRule = CaptionRule::PlainText, .hotKeyAction = 162, .shortcutAllowed = true, .needsCommandsEnabled = false,
                       .handler = [run, lastShown](const ActionRequest&) {
                           // Asks lastShown at run time. It reopens exactly the window that
                           // resultsWindow reports.
                           if (auto kind = lastShown()) run->ShowResultsWindowAgain(*kind);
                       },
                       .resultsWindow = lastShown});
    // clang-format on
}

}  // namespace vantix::shell
