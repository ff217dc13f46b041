#pragma once
// ExecuteAction: maps an action code to the feature that owns it and the scope its place implies.
// The dispatcher owns the busy flag (a second dispatch while one runs returns at once) and the
// gate that keeps code-changing commands from running while the editor refuses commands.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "host/vbe.h"
#include "operations/operation_types.h"

namespace vantix::shell {

class Features;
class Vantix;

enum class ActionTarget {
    AddErrorHandler,
    AddModuleHeader,
    AddProcedureHeader,
    AddProcedureHeaderAndErrorHandler,
    AddProcedure,
    ClearImmediateWindow,
    About,
    Help,
    ScopeOperation,
    CurrentProcedureOperation,
    CopyControlWithCode,
    PasteControlWithCode,
    Options,
    AddCodeTemplate,
    SelectCaseAssistant,
    CopyConnectionString,
    ConvertSelectionCase,
    ConvertPublicVariableToProperty,
    MsgBoxAssistant,
    CopyToPrivateClipboard,
    PasteFromPrivateClipboard,
    SortProcedures,
    CloseWindows,
    CollapseProjects,
    ShowFind,
    AddProcedureToFavorites,
    GoToFavoriteProcedure,
    EditorCommand,
    ToggleLocalsWindow,
    ToggleWatchWindow,
    LastResultsWindow,
};
inline constexpr std::size_t kActionTargetCount = static_cast<std::size_t>(ActionTarget::LastResultsWindow) + 1;

// Where a scope run takes its project and component from.
enum class ScopeRule {
    None,
    ProjectGroup,            // the project group, no project, no component
    ProjectWindowSelection,  // the selected component, else its project
    SelectedComponent,       // the selected component of the active project
};

// One row of the dispatch tables: the action codes lFirst..lLast run eTarget.
struct ActionRoute {
    long lFirst;
    long lLast;
    bool bNeedsCommandsEnabled;
    ActionTarget eTarget;
    long lArgument;        // operation number, case, help context, editor control Id, clipboard
    bool bArgumentCounts;  // the argument grows by one with each code after lFirst
    ScopeRule eScope;
};

// What a bound feature receives.
struct ActionRequest {
    long lAction = 0;
    long lArgument = 0;
    std::optional<operations::OperationScope> scope;  // the scope rule's choice; nothing for ScopeRule::None
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
};

using ActionHandler = std::function<void(const ActionRequest&)>;

// The route of an action code, or nothing when neither table lists it.
std::optional<ActionRoute> objFindActionRoute(long lAction);

// Whether the feature an action code runs is built (BindFeatures ties it to the main object or to
// a built entry point of objFeatures); false for a code no route lists.
bool bActionBuilt(long lAction, const Features& objFeatures);

class Dispatcher {
public:
    // commandsEnabled is asked only for routes that need commands enabled.
    Dispatcher(std::shared_ptr<host::VBE> vbe, std::function<bool()> commandsEnabled);

    void Bind(ActionTarget eTarget, ActionHandler fnHandler);
    void ExecuteAction(long lAction);

    bool bBusy() const { return m_bBusy; }
    void SetBusy(bool bBusy) { m_bBusy = bBusy; }

    // Sets the busy flag for its lifetime and clears it on every way out.
    class BusyGuard {
    public:
        explicit BusyGuard(Dispatcher& dispatcher) : m_objDispatcher(dispatcher) { m_objDispatcher.m_bBusy = true; }
        ~BusyGuard() { m_objDispatcher.m_bBusy = false; }
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;

    private:
        Dispatcher& m_objDispatcher;
    };

private:
    ActionRequest objBuildRequest(long lAction, const ActionRoute& route) const;

    std::shared_ptr<host::VBE> m_objVBE;
    std::function<bool()> m_fnCommandsEnabled;
    std::array<ActionHandler, kActionTargetCount> m_arrHandlers{};
    bool m_bBusy = false;
};

// The one place that ties every action target to the feature or main-object method that runs it.
void BindFeatures(Dispatcher& dispatcher, Vantix& objVantix, Features& features);

}  // namespace vantix::shell
