#pragma once
// What the commands that run a scope operation share: the scope the folders and --component
// choose, the operation context over the session's editor and platform, the settings file, and
// progress on stderr while a long run goes on.

#include <memory>

#include "cli/session.h"
#include "operations/form_progress.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "settings/settings.h"

namespace vantix::cli {

// One folder is the project scope, several the project group; --component narrows to the first
// component of that name (UsageError when no loaded project has it).
struct ScopeTarget {
    long eOperationScope = 0;
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
};
ScopeTarget ResolveScope(Session& session);

// The progress form drawn as one line on stderr, only when stderr is a terminal.
class StderrProgressView : public operations::FormProgressView {
public:
    explicit StderrProgressView(Session& session) : m_session(session) {}
    bool Show(operations::FormProgress& form) override;
    void Refresh(operations::FormProgress& form) override;
    void Unload(operations::FormProgress& form) override;

private:
    Session& m_session;
    bool m_bDrawn = false;
};

// The editor, user interface, texts and error report of the session; progress goes to view.
operations::OperationContext MakeOperationContext(Session& session, operations::FormProgressView* view);

// The settings file named by --settings (UsageError when it cannot be read), else the user's
// settings file, put in place from the defaults on first use.
std::shared_ptr<settings::Settings> LoadSettings(Session& session);

// Runs the operation over the resolved scope through the framework's single entry, prints the
// messages it showed on stderr, and returns RunScopeOperation's result.
bool RunOperationOverScope(Session& session, operations::IOperation& objOperation, long eOperation);

}  // namespace vantix::cli
