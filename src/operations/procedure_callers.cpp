#include "operations/procedure_callers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/declared_names.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "operations/procedure_callers_calls.h"
#include "operations/review_usage.h"
#include "platform/text_case.h"

namespace vantix::operations {

namespace {

// Class instancing values whose members are reached without an object (global multi-use kinds).
constexpr std::array<std::int32_t, 2> kGlobalInstancing{4, 6};

struct SearchScopeRow {
    host::vbext_ComponentType eType;
    long lPrivate;
    long lFriend;
    long lPublic;
};

constexpr std::array<SearchScopeRow, 4> kSearchScopes{{
    {host::vbext_ct_StdModule, eScopeComponent, 0, eScopeProjectGroup},
    {host::vbext_ct_ClassModule, eScopeComponent, eScopeProject, eScopeProjectGroup},
    {host::vbext_ct_ActiveXDesigner, eScopeComponent, eScopeProject, eScopeProjectGroup},
    {host::vbext_ct_MSForm, eScopeComponent, eScopeProject, eScopeProject},
}};

bool bIsGlobalClass(const std::shared_ptr<host::VBComponent>& objComponent)
{
    return code::GuardedRead(
        [&] {
            const host::Variant vValue = objComponent->Properties()->Item("Instancing")->Value();
            const auto* plValue = std::get_if<std::int32_t>(&vValue);
            return plValue && std::find(kGlobalInstancing.begin(), kGlobalInstancing.end(), *plValue) !=
                                  kGlobalInstancing.end();
        },
        false);
}

std::string sGetQualifier(const std::shared_ptr<host::VBComponent>& objComponent, host::vbext_ComponentType eType)
{
    if (eType == host::vbext_ct_StdModule)
        return {};
    if (eType == host::vbext_ct_ClassModule && bIsGlobalClass(objComponent))
        return {};
    return code::sGetComponentName(objComponent);
}

bool bHasProcedureNamed(host::CodeModule& objModule, const std::string& sName)
{
    constexpr std::array<host::vbext_ProcKind, 4> kKinds{host::vbext_pk_Proc, host::vbext_pk_Get, host::vbext_pk_Let,
                                                         host::vbext_pk_Set};
    for (host::vbext_ProcKind eKind : kKinds) {
        if (code::lGetProcBodyLine(objModule, sName, eKind) > 0)
            return true;
    }
    return false;
}

bool bDeclaresName(const ModuleText& objText, long lFirstLine, long lLastLine, bool bModuleLevel,
                   const std::string& sName)
{
    long lLine = std::max(1L, lFirstLine);
    while (lLine <= lLastLine) {
        long lLastStatementLine = lLine;
        for (const CodeStatement& objStatement : objText.colGetStatements(lLine, lLastStatementLine)) {
            for (const code::DeclaredName& objName : code::colGetDeclaredNames(objStatement.sText, bModuleLevel)) {
                const bool bVariable = objName.eKind == code::eDeclaredKind::Variable ||
                                       objName.eKind == code::eDeclaredKind::Constant;
                if (bVariable && platform::bEqualsIgnoreCase1252(objName.sName, sName))
                    return true;
            }
        }
        lLine = lLastStatementLine + 1;
    }
    return false;
}

// Which names of one module hide the target: read once per module, each procedure once.
class HidingNames {
public:
    HidingNames(host::CodeModule& objModule, const std::string& sName) : m_objModule(objModule), m_sName(sName) {}

    bool bInModule()
    {
        if (!m_bModuleRead) {
            const long lDeclarationLines =
                code::GuardedRead([&] { return m_objModule.CountOfDeclarationLines(); }, 0L);
            m_bInModule = bDeclaresName(objText(), 1, lDeclarationLines, true, m_sName);
            m_bModuleRead = true;
        }
        return m_bInModule;
    }

    bool bInProcedure(const std::string& sProcName, host::vbext_ProcKind eKind)
    {
        const std::string sKey = sProcName + '\0' + std::to_string(static_cast<int>(eKind));
        const auto it = m_colProcedures.find(sKey);
        if (it != m_colProcedures.end())
            return it->second;
        return m_colProcedures[sKey] = bReadProcedure(sProcName, eKind);
    }

private:
    const ModuleText& objText()
    {
        if (!m_objText)
            m_objText = std::make_unique<ModuleText>(m_objModule);
        return *m_objText;
    }

    bool bReadProcedure(const std::string& sProcName, host::vbext_ProcKind eKind)
    {
        long lStart = 0, lHeaderFirst = 0, lHeaderLast = 0, lEnd = 0;
        if (!code::bGetProcedureLines(m_objModule, sProcName, eKind, lStart, lHeaderFirst, lHeaderLast, lEnd))
            return false;
        if (const auto objInfo = code::objGetProcedureDeclarationInfo(m_objModule, sProcName, eKind)) {
            for (const code::ParameterInfo& objParameter : objInfo->Parameters) {
                if (platform::bEqualsIgnoreCase1252(objParameter.Name.substr(0, objParameter.Name.find('(')), m_sName))
                    return true;
            }
        }
        return bDeclaresName(objText(), lHeaderLast + 1, lEnd, false, m_sName);
    }

    host::CodeModule& m_objModule;
    const std::string& m_sName;
    std::unique_ptr<ModuleText> m_objText;
    bool m_bModuleRead = false;
    bool m_bInModule = false;
    std::unordered_map<std::string, bool> m_colProcedures;
};

}  // namespace

long lGetCallersSearchScope(host::vbext_ComponentType eType, eProcedureScope eScope)
{
    for (const SearchScopeRow& row : kSearchScopes) {
        if (row.eType != eType)
            continue;
        switch (eScope) {
        case eProcedureScope::Private: return row.lPrivate;
        case eProcedureScope::Friend: return row.lFriend;
        case eProcedureScope::Public: return row.lPublic;
        }
    }
    return eScopeProjectGroup;
}

eProcedureScope eGetProcedureScope(const std::string& sHeaderLine)
{
    if (code::bStartsWithKeyword(sHeaderLine, "Friend"))
        return eProcedureScope::Friend;
    if (code::bStartsWithKeyword(sHeaderLine, "Private"))
        return eProcedureScope::Private;
    return eProcedureScope::Public;
}

ProcedureCallersOperation::ProcedureCallersOperation(OperationContext ctx, code::TypeContext objTypes)
    : m_ctx(std::move(ctx)),
      m_objTypes(std::move(objTypes)),
      m_objResultsWindow(m_ctx.results),
      m_objOperation(m_ctx, *this)
{
}

bool ProcedureCallersOperation::bPrepareTarget()
{
    const code::CodeContext& ctx = m_ctx.results.code;
    if (!code::bCheckActiveCodePane(ctx))
        return false;
    const auto objPane =
        code::GuardedRead([&] { return ctx.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>());
    const auto objModule = objPane ? code::GuardedRead([&] { return objPane->CodeModule(); },
                                                           std::shared_ptr<host::CodeModule>())
                                   : nullptr;
    long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
    if (objPane)
        code::GuardedCall([&] { objPane->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn); });
    CallersTarget objTarget;
    if (objModule)
        objTarget.sName = code::GuardedRead([&] { return objModule->ProcOfLine(lStartLine, objTarget.eKind); },
                                                std::string());
    if (objTarget.sName.empty()) {
        code::ShowMessage(ctx, code::text_id::LineNotInProcedure, {}, platform::vbCritical);
        return false;
    }
    objTarget.eScope = eGetProcedureScope(
        code::sTrim(code::sReadLine(*objModule, code::lGetProcBodyLine(*objModule, objTarget.sName, objTarget.eKind))));
    objTarget.objComponent =
        code::GuardedRead([&] { return objModule->Parent(); }, std::shared_ptr<host::VBComponent>());
    const auto objOwnProject = code::GuardedRead([&] { return objTarget.objComponent->Collection()->Parent(); },
                                                     std::shared_ptr<host::VBProject>());
    const auto eType = code::GuardedRead([&] { return objTarget.objComponent->Type(); }, host::vbext_ct_StdModule);
    objTarget.sComponentName = code::sGetComponentName(objTarget.objComponent);
    objTarget.sProjectName = code::sGetProjectName(objOwnProject);
    objTarget.sProjectDisplayName = code::sGetProjectDisplayName(objOwnProject);
    objTarget.sQualifier = sGetQualifier(objTarget.objComponent, eType);
    objTarget.eSearchScope = lGetCallersSearchScope(eType, objTarget.eScope);
    objTarget.objProject =
        code::GuardedRead([&] { return ctx.vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>());
    if (!objTarget.objProject)
        objTarget.objProject = objOwnProject;
    m_objTarget = std::move(objTarget);
    return true;
}

bool ProcedureCallersOperation::ExecuteOperation(long eOperation, long,
                                                 const std::shared_ptr<host::VBProject>&,
                                                 const std::shared_ptr<host::VBComponent>&,
                                                 bool bHideWindowWhenFinished, const std::string&, bool, bool, bool,
                                                 bool, bool)
{
    if (!bPrepareTarget())
        return false;
    const std::string sCaption = sGetResultsWindowCaption(eOperationProcedureCallers, m_objTarget.sName);
    if (!m_objResultsWindow.bPrepare(eOperationProcedureCallers, sCaption))
        return false;
    if (m_objTarget.eSearchScope == 0) {
        udResults()->EndRun();
        return true;
    }
    return m_objOperation.RunOperation(eOperation, m_objTarget.eSearchScope, eComponentFilterWithCode, udResults(),
                                       m_objResultsWindow.objWindow(), true, m_objTarget.objProject,
                                       m_objTarget.objComponent, bHideWindowWhenFinished);
}

void ProcedureCallersOperation::ExecuteOperationInComponent(long, long,
                                                            const std::shared_ptr<host::VBProject>& objVBProject,
                                                            const std::shared_ptr<host::VBComponent>& objVBComponent,
                                                            bool& r_bResult)
{
    const auto objModule = code::GuardedRead([&] { return objVBComponent->CodeModule(); },
                                                 std::shared_ptr<host::CodeModule>());
    LineSearchRange objRange;
    if (!objModule || !bGetModuleRange(*objModule, objRange))
        return;
    const bool bOwnComponent =
        platform::bEqualsIgnoreCase1252(code::sGetProjectDisplayName(objVBProject), m_objTarget.sProjectDisplayName) &&
        platform::bEqualsIgnoreCase1252(code::sGetComponentName(objVBComponent), m_objTarget.sComponentName);
    const bool bHasLocalProcedure = !bOwnComponent && bHasProcedureNamed(*objModule, m_objTarget.sName);
    LineSearchOptions objOptions;
    objOptions.sSearchedString = m_objTarget.sName;
    objOptions.bWholeWord = true;
    objOptions.bExcludeComments = true;
    results::TreeResultsDocument* ud = udResults();
    HidingNames objHiding(*objModule, m_objTarget.sName);
    r_bResult = bSearchLines(*objModule, objRange, objOptions, [&](const FoundMatch& objMatch) {
        CallerLine objLine{*objModule,        objVBProject,       objVBComponent, bOwnComponent,
                           bHasLocalProcedure, objMatch.lLine,     objMatch.lStartColumn,
                           objMatch.sLine,    std::string(),      host::vbext_pk_Proc};
        objLine.sProcName = code::GuardedRead(
            [&] { return objModule->ProcOfLine(objMatch.lLine, objLine.eProcKind); }, std::string());
        if (!objLine.sProcName.empty()) {
            objLine.bNameDeclaredInProcedure = objHiding.bInProcedure(objLine.sProcName, objLine.eProcKind);
            objLine.bNameDeclaredInModule = !bOwnComponent && objHiding.bInModule();
        }
        const long lColumn = lGetCallColumn(m_objTypes, m_objTarget, objLine);
        if (lColumn == 0)
            return eMatchVerdict::Rejected;
        const std::string sText = code::sTrim(objMatch.sLine);
        const bool bAdded = ud->AddResultNode({objVBProject, objVBComponent, objLine.sProcName, objLine.eProcKind,
                                               objMatch.lLine, lColumn, sText, sText, m_objTarget.sName,
                                               {true, false, false}});
        return bAdded ? eMatchVerdict::Recorded : eMatchVerdict::Stop;
    });
}

}  // namespace vantix::operations
