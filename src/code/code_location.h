#pragma once
// Where a code feature is working: the active code pane, the procedure at the cursor, procedure
// positions, component kinds, and projects, components and references looked up by name. Every
// host read is guarded: a missing procedure, a locked project or a failed call becomes 0, an
// empty text or nothing, never an error. A component or project argument that is nothing gives
// false, 0 or an empty text.

#include <memory>
#include <string>

#include "code/code_context.h"
#include "host/vbe.h"

namespace vantix::code {

// False (after message NoActiveCodeWindow) when the editor has no active code pane.
bool bCheckActiveCodePane(const CodeContext& ctx);
// Procedure at the cursor of the active pane ("" outside procedures; message LineNotInProcedure then when
// showMessage). False only when there is no active code pane.
bool bGetCurrentProcedure(const CodeContext& ctx, bool showMessage, std::string& procName,
                          host::vbext_ProcKind& procKind);

// The editor's procedure positions, 0 for a missing procedure or any failure.
long lGetProcStartLine(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind);
long lGetProcBodyLine(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind);
long lGetProcCountLines(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind);

// Puts the cursor of the active pane at the start of lLine and scrolls it to the top.
void GoToLine(const CodeContext& ctx, long lLine);

// Localized name of the component's kind, "" for an unknown kind.
std::string sGetModuleTypeName(const CodeContext& ctx, const std::shared_ptr<host::VBComponent>& objComponent);
bool bIsDocumentOrForm(const std::shared_ptr<host::VBComponent>& objComponent);
bool bIsClassModule(const std::shared_ptr<host::VBComponent>& objComponent);
// A class module with a procedure named "NewEnum" (Sub, Function or Property Get).
bool bIsCollectionClass(const std::shared_ptr<host::VBComponent>& objComponent);
bool bHasCodeModule(const std::shared_ptr<host::VBComponent>& objComponent);

// True when the project is locked; message ProjectLocked then when showMessage.
bool bIsProjectLocked(const CodeContext& ctx, const std::shared_ptr<host::VBProject>& objProject, bool showMessage);
// The project's components, nothing when it is locked.
std::shared_ptr<host::VBComponents> colGetComponents(const std::shared_ptr<host::VBProject>& objProject);
std::shared_ptr<host::VBProject> objGetProject(const CodeContext& ctx, const std::string& sName);
std::shared_ptr<host::VBComponent> objGetComponent(const std::shared_ptr<host::VBProject>& objProject,
                                                   const std::string& sName);
std::shared_ptr<host::Reference> objGetReference(const std::shared_ptr<host::VBProject>& objProject,
                                                 const std::string& sName);
std::string sGetProjectName(const std::shared_ptr<host::VBProject>& objProject);
std::string sGetComponentName(const std::shared_ptr<host::VBComponent>& objComponent);
// Full path with withFolder, else the file name part (sGetFileName).
std::string sGetProjectFileName(const std::shared_ptr<host::VBProject>& objProject, bool withFolder);
// The text after the last path separator; "" when that text has no ".".
std::string sGetFileName(const std::string& path);
// "Name" or "Name (file name)".
std::string sGetProjectDisplayName(const std::shared_ptr<host::VBProject>& objProject);

}  // namespace vantix::code
