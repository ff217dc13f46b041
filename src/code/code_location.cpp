#include "code/code_location.h"

#include <array>

#include "code/guarded.h"

namespace vantix::code {

namespace {

struct ModuleTypeName {
    host::vbext_ComponentType eType;
    long lTextID;
};

constexpr std::array<ModuleTypeName, 5> kModuleTypeNames = {{
    {host::vbext_ct_StdModule, text_id::ModuleTypeModule},
    {host::vbext_ct_ClassModule, text_id::ModuleTypeClassModule},
    {host::vbext_ct_MSForm, text_id::ModuleTypeForm},
    {host::vbext_ct_ActiveXDesigner, text_id::ModuleTypeDesigner},
    {host::vbext_ct_Document, text_id::ModuleTypeDocument},
}};

constexpr const char* kNewEnum = "NewEnum";

// 0 for nothing or a failed read, which no kind uses.
int iComponentType(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!objComponent) return 0;
    return GuardedRead([&] { return static_cast<int>(objComponent->Type()); }, 0);
}

bool bIsPathSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool bCheckActiveCodePane(const CodeContext& ctx) {
    const auto objPane =
        ctx.vbe ? GuardedRead([&] { return ctx.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>()) : nullptr;
    if (objPane) return true;
    ShowMessage(ctx, text_id::NoActiveCodeWindow, {}, platform::vbCritical);
    return false;
}

bool bGetCurrentProcedure(const CodeContext& ctx, bool bShowMessage, std::string& r_sProcName,
                          host::vbext_ProcKind& r_eProcKind) {
    r_sProcName.clear();
    if (!bCheckActiveCodePane(ctx)) return false;
    GuardedCall([&] {
        const auto objPane = ctx.vbe->ActiveCodePane();
        long lStartLine = 0;
        long lStartColumn = 0;
        long lEndLine = 0;
        long lEndColumn = 0;
        objPane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
        r_sProcName = objPane->CodeModule()->ProcOfLine(lStartLine, r_eProcKind);
    });
    if (r_sProcName.empty() && bShowMessage) ShowMessage(ctx, text_id::LineNotInProcedure, {}, platform::vbCritical);
    return true;
}

long lGetProcStartLine(host::CodeModule& objCodeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    return GuardedRead([&] { return objCodeModule.ProcStartLine(sProcName, eProcKind); }, 0L);
}

long lGetProcBodyLine(host::CodeModule& objCodeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    return GuardedRead([&] { return objCodeModule.ProcBodyLine(sProcName, eProcKind); }, 0L);
}

long lGetProcCountLines(host::CodeModule& objCodeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    return GuardedRead([&] { return objCodeModule.ProcCountLines(sProcName, eProcKind); }, 0L);
}

void GoToLine(const CodeContext& ctx, long lLine) {
    if (!ctx.vbe) return;
    const auto objPane = GuardedRead([&] { return ctx.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>());
    if (!objPane) return;
    GuardedCall([&] { objPane->SetSelection(lLine, 1, lLine, 1); });
    GuardedCall([&] { objPane->SetTopLine(lLine); });
}

std::string sGetModuleTypeName(const CodeContext& ctx, const std::shared_ptr<host::VBComponent>& objComponent) {
    const int iType = iComponentType(objComponent);
    for (const auto& entry : kModuleTypeNames) {
        if (entry.eType == iType) return ctx.sLoadText ? ctx.sLoadText(entry.lTextID, {}) : std::string();
    }
    return {};
}

bool bIsDocumentOrForm(const std::shared_ptr<host::VBComponent>& objComponent) {
    const int iType = iComponentType(objComponent);
    return iType == host::vbext_ct_Document || iType == host::vbext_ct_MSForm;
}

bool bIsClassModule(const std::shared_ptr<host::VBComponent>& objComponent) {
    return iComponentType(objComponent) == host::vbext_ct_ClassModule;
}

bool bIsCollectionClass(const std::shared_ptr<host::VBComponent>& objComponent) {
    if (!bIsClassModule(objComponent)) return false;
    const auto objCodeModule =
        GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!objCodeModule) return false;
    return lGetProcStartLine(*objCodeModule, kNewEnum, host::vbext_pk_Proc) > 0 ||
           lGetProcStartLine(*objCodeModule, kNewEnum, host::vbext_pk_Get) > 0;
}

bool bHasCodeModule(const std::shared_ptr<host::VBComponent>& objComponent) {
    const int iType = iComponentType(objComponent);
    for (const auto& entry : kModuleTypeNames) {
        if (entry.eType == iType) return true;
    }
    return false;
}

bool bIsProjectLocked(const CodeContext& ctx, const std::shared_ptr<host::VBProject>& objProject, bool bShowMessage) {
    if (!objProject) return false;
    const auto eProtection = GuardedRead([&] { return objProject->Protection(); }, host::vbext_pp_none);
    if (eProtection != host::vbext_pp_locked) return false;
    if (bShowMessage)
        ShowMessage(ctx, text_id::ProjectLocked, {sGetProjectDisplayName(objProject)}, platform::vbCritical);
    return true;
}

std::shared_ptr<host::VBComponents> colGetComponents(const std::shared_ptr<host::VBProject>& objProject) {
    if (!objProject || bIsProjectLocked(CodeContext{}, objProject, false)) return nullptr;
    return GuardedRead([&] { return objProject->VBComponents(); }, std::shared_ptr<host::VBComponents>());
}

std::shared_ptr<host::VBProject> objGetProject(const CodeContext& ctx, const std::string& sName) {
    if (!ctx.vbe) return nullptr;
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

std::string sGetProjectFileName(const std::shared_ptr<host::VBProject>& objProject, bool bWithFolder) {
    if (!objProject) return {};
    const std::string sPath = GuardedRead([&] { return objProject->FileName(); }, std::string());
    return bWithFolder ? sPath : sGetFileName(sPath);
}

std::string sGetFileName(const std::string& sPath) {
    const std::size_t lDot = sPath.rfind('.');
    if (lDot == std::string::npos) return {};
    for (std::size_t lPos = lDot; lPos > 0; --lPos) {
        if (bIsPathSeparator(sPath[lPos - 1])) return sPath.substr(lPos);
    }
    return sPath;
}

std::string sGetProjectDisplayName(const std::shared_ptr<host::VBProject>& objProject) {
    const std::string sName = sGetProjectName(objProject);
    const std::string sFileName = sGetProjectFileName(objProject, false);
    return sFileName.empty() ? sName : sName + " (" + sFileName + ")";
}

}  // namespace vantix::code
