/*
 * Turns editor state into plain answers for the code features: the active pane and the procedure
 * under its cursor, procedure positions, component kinds, and projects, components and references
 * looked up by name. Host calls go through GuardedRead or GuardedCall, so a failed read yields the
 * fallback given at the call. Functions that may show a message take a CodeContext and go through
 * ShowMessage. Component kinds are read through iComponentType and compared with the
 * kModuleTypeNames table, which also supplies their localized names.
 */
#include "code/code_location.h"

#include <array>

#include "code/guarded.h"

namespace vantix::code {

namespace {

// Pairs a component kind with the text id of its localized name.
struct ModuleTypeName {
    host::vbext_ComponentType eType;
    long lTextID;
};

// The kinds that have a code module: bHasCodeModule tests membership and sGetModuleTypeName reads
// names from it, so adding a kind here changes both.
constexpr std::array<ModuleTypeName, 5> kModuleTypeNames = {{
    {host::vbext_ct_StdModule, text_id::ModuleTypeModule},
    {host::vbext_ct_ClassModule, text_id::ModuleTypeClassModule},
    {host::vbext_ct_MSForm, text_id::ModuleTypeForm},
    {host::vbext_ct_ActiveXDesigner, text_id::ModuleTypeDesigner},
    {host::vbext_ct_Document, text_id::ModuleTypeDocument},
}};

// Name of the enumerator procedure whose presence marks a collection class.
constexpr const char* kNewEnum = "NewEnum";

// 0 for nothing or a failed read, which no kind uses.
int iComponentType(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!objComponent) return 0;
    return GuardedRead([&] { return static_cast<int>(objComponent->Type()); }, 0);
}

}  // namespace

bool bCheckActiveCodePane(const CodeContext& ctx) {
    // Without an editor the pane read is skipped and treated as no pane, so the message is still
    // shown.
    const auto pane =
        ctx.vbe ? GuardedRead([&] { return ctx.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>()) : nullptr;
    if (pane) return true;
    ShowMessage(ctx, text_id::NoActiveCodeWindow, {}, platform::vbCritical);
    return false;
}

bool bGetCurrentProcedure(const CodeContext& ctx, bool showMessage, std::string& procName,
                          host::vbext_ProcKind& procKind) {
    procName.clear();
    // The pane check shows its own message; false here means no pane, unlike true with an empty
    // name.
    if (!bCheckActiveCodePane(ctx)) return false;
    // If the selection or ProcOfLine call fails, procName keeps the empty value from the clear
    // above.
    GuardedCall([&] {
        const auto pane = ctx.vbe->ActiveCodePane();
        long lStartLine = 0;
        long lStartColumn = 0;
        long lEndLine = 0;
        long lEndColumn = 0;
        // Only the start line of the selection is used; the other three outputs are discarded.
        pane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
        procName = pane->CodeModule()->ProcOfLine(lStartLine, procKind);
    });
    // An empty name still returns true: the pane exists and the cursor is merely outside any
    // procedure.
    if (procName.empty() && showMessage) ShowMessage(ctx, text_id::LineNotInProcedure, {}, platform::vbCritical);
    return true;
}

// 0 doubles as not found, which bIsCollectionClass relies on with its > 0 test.
long lGetProcStartLine(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    return GuardedRead([&] { return codeModule.ProcStartLine(sProcName, eProcKind); }, 0L);
}

long lGetProcBodyLine(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    return GuardedRead([&] { return codeModule.ProcBodyLine(sProcName, eProcKind); }, 0L);
}

long lGetProcCountLines(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    return GuardedRead([&] { return codeModule.ProcCountLines(sProcName, eProcKind); }, 0L);
}

void GoToLine(const CodeContext& ctx, long lLine) {
    if (!ctx.vbe) return;
    const auto pane = GuardedRead([&] { return ctx.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>());
    if (!pane) return;
    // Selection and scroll are guarded separately, so a failed SetSelection still lets SetTopLine
    // run; equal start and end at column 1 leave an empty selection at the line start.
    GuardedCall([&] { pane->SetSelection(lLine, 1, lLine, 1); });
    GuardedCall([&] { pane->SetTopLine(lLine); });
}

std::string sGetModuleTypeName(const CodeContext& ctx, const std::shared_ptr<host::VBComponent>& objComponent) {
    const int type = iComponentType(objComponent);
    for (const auto& entry : kModuleTypeNames) {
        // A known kind still gives "" when the context has no sLoadText.
        if (entry.eType == type) return ctx.sLoadText ? ctx.sLoadText(entry.lTextID, {}) : std::string();
    }
    return {};
}

bool bIsDocumentOrForm(const std::shared_ptr<host::VBComponent>& objComponent) {
    const int type = iComponentType(objComponent);
    // A failed read gives 0, which matches neither kind.
    return type == host::vbext_ct_Document || type == host::vbext_ct_MSForm;
}

bool bIsClassModule(const std::shared_ptr<host::VBComponent>& objComponent) {
    return iComponentType(objComponent) == host::vbext_ct_ClassModule;
}

bool bIsCollectionClass(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!bIsClassModule(objComponent)) return false;
    const auto codeModule =
        GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!codeModule) return false;
    // A Sub or Function NewEnum is found with the Proc kind, a Property Get NewEnum with the Get
    // kind.
    return lGetProcStartLine(*codeModule, kNewEnum, host::vbext_pk_Proc) > 0 ||
           lGetProcStartLine(*codeModule, kNewEnum, host::vbext_pk_Get) > 0;
}

bool bHasCodeModule(const std::shared_ptr<host::VBComponent>& objComponent) {
    const int type = iComponentType(objComponent);
    for (const auto& entry : kModuleTypeNames) {
        // Same table as the names, so a nothing component (kind 0) gives false.
        if (entry.eType == type) return true;
    }
    return false;
}

bool bIsProjectLocked(const CodeContext& ctx, const std::shared_ptr<host::VBProject>& objProject, bool showMessage) {
    if (!objProject) return false;
    // A failed Protection read counts as unprotected.
    const auto protection = GuardedRead([&] { return objProject->Protection(); }, host::vbext_pp_none);
    if (protection != host::vbext_pp_locked) return false;
    if (showMessage)
        ShowMessage(ctx, text_id::ProjectLocked, {sGetProjectDisplayName(objProject)}, platform::vbCritical);
    return true;
}

std::shared_ptr<host::VBComponents> colGetComponents(const std::shared_ptr<host::VBProject>& objProject) {
    // An empty context suffices because showMessage is false, so no context member is touched.
    if (!objProject || bIsProjectLocked(CodeContext{}, objProject, false)) return nullptr;
    return GuardedRead([&] { return objProject->VBComponents(); }, std::shared_ptr<host::VBComponents>());
}

std::shared_ptr<host::VBProject> objGetProject(const CodeContext& ctx, const std::string& sName) {
    if (!ctx.vbe) return nullptr;
    // The collection read and the Item lookup are guarded together: a missing collection and an
    // unknown name both give nothing.
    return GuardedRead([&] { return ctx.vbe->VBProjects()->Item(sName); }, std::shared_ptr<host::VBProject>());
}

std::shared_ptr<host::VBComponent> objGetComponent(const std::shared_ptr<host::VBProject>& objProject,
                                                   const std::string& sName) {
    if (!objProject) return nullptr;
    return GuardedRead([&] { return objProject->VBComponents()->Item(sName); }, std::shared_ptr<host::VBComponent>());
}

std::shared_ptr<host::Reference> objGetReference(const std::shared_ptr<host::VBProject>& objProject,
                                                 const std::string& sName) {
    if (!objProject) return nullptr;
    return GuardedRead([&] { return objProject->References()->Item(sName); }, std::shared_ptr<host::Reference>());
}

std::string sGetProjectName(const std::shared_ptr<host::VBProject>& objProject) {
    if (!objProject) return {};
    return GuardedRead([&] { return objProject->Name(); }, std::string());
}

std::string sGetComponentName(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!objComponent) return {};
    return GuardedRead([&] { return objComponent->Name(); }, std::string());
}

std::string sGetProjectFileName(const std::shared_ptr<host::VBProject>& objProject, bool withFolder) {
    if (!objProject) return {};
    const std::string path = GuardedRead([&] { return objProject->FileName(); }, std::string());
    return withFolder ? path : sGetFileName(path);
}

std::string sGetFileName(const std::string& path) {
    // A dot in a parent folder's name does not make the last part a file name: a project read
    // from a folder under "/tmp/a.b/" has no file name.
    const std::size_t separator = path.find_last_of("\\/");
    const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
    // Examples: "C:\Work\Book.xlsm" gives "Book.xlsm"; "/tmp/a.b/proj" gives "" since "proj" has
    // no dot; a path ending in a separator starts past its end and gives ""; with no separator the
    // whole path is examined.
    if (path.find('.', start) == std::string::npos) return {};
    return path.substr(start);
}

std::string sGetProjectDisplayName(const std::shared_ptr<host::VBProject>& objProject) {
    const std::string sName = sGetProjectName(objProject);
    const std::string fileName = sGetProjectFileName(objProject, false);
    // Example: a project "Main" read from "/data/main.bin" shows as "Main (main.bin)"; with no
    // file name just "Main".
    return fileName.empty() ? sName : sName + " (" + fileName + ")";
}

}  // namespace vantix::code
