/*
 * Finds the places that call the procedure at the cursor of the active code pane and lists them in
 * a tree results document. PrepareTarget reads that procedure's name, kind, scope, component and
 * project into target. From the component type and the procedure's Private, Friend or Public
 * keyword it derives how wide the walk must be. ExecuteOperation runs the shared walker over that
 * scope with the WithCode filter. ExecuteOperationInComponent then searches each module for the
 * name as a whole word outside comments and lets lGetCallColumn accept or reject each match,
 * helped by HidingNames, which caches where a variable or constant of the same name is declared.
 */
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
#include "operations/review/review_usage.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

// Class instancing values whose members are reached without an object (global multi-use kinds).
constexpr std::array<std::int32_t, 2> kGlobalInstancing{4, 6};

// The search scope for one component type, by procedure scope; std::nullopt makes ExecuteOperation
// end the run without a walk.
struct SearchScopeRow {
    host::vbext_ComponentType type;
    std::optional<OperationScope> privateScope;
    std::optional<OperationScope> friendScope;
    std::optional<OperationScope> publicScope;
};

using S = OperationScope;
// For example, a Friend procedure of a class module is searched within its project and a Public
// procedure of a standard module across the whole group, while a standard module has no Friend
// entry.
constexpr std::array<SearchScopeRow, 4> kSearchScopes{{
    {host::vbext_ct_StdModule, S::Component, std::nullopt, S::ProjectGroup},
    {host::vbext_ct_ClassModule, S::Component, S::Project, S::ProjectGroup},
    {host::vbext_ct_ActiveXDesigner, S::Component, S::Project, S::ProjectGroup},
    {host::vbext_ct_MSForm, S::Component, S::Project, S::Project},
}};

bool IsGlobalClass(const std::shared_ptr<host::VBComponent>& component) {
    // A property that cannot be read, or a value that is not a 32-bit integer, counts as not
    // global.
    return code::GuardedRead(
        [&] {
            const host::Variant value = component->Properties()->Item("Instancing")->Value();
            const auto* number = std::get_if<std::int32_t>(&value);
            return number &&
                   std::find(kGlobalInstancing.begin(), kGlobalInstancing.end(), *number) != kGlobalInstancing.end();
        },
        false);
}

// Empty for standard modules and global classes, and the component name for every other component.
std::string Qualifier(const std::shared_ptr<host::VBComponent>& component, host::vbext_ComponentType type) {
    if (type == host::vbext_ct_StdModule) return {};
    if (type == host::vbext_ct_ClassModule && IsGlobalClass(component)) return {};
    return code::sGetComponentName(component);
}

// True if any of the four procedure kinds has a body line under this name.
bool HasProcedureNamed(host::CodeModule& module, const std::string& name) {
    constexpr std::array<host::vbext_ProcKind, 4> kKinds{host::vbext_pk_Proc, host::vbext_pk_Get, host::vbext_pk_Let,
                                                         host::vbext_pk_Set};
    for (host::vbext_ProcKind kind : kKinds) {
        if (code::lGetProcBodyLine(module, name, kind) > 0) return true;
    }
    return false;
}

// A statement can span several lines, so colGetStatements reports the last line of the statement
// starting at line, and the scan resumes after it. A firstLine below 1 starts at 1. Only variable
// and constant declarations count, and names are compared ignoring case.
bool DeclaresName(const ModuleText& lines, long firstLine, long lastLine, bool moduleLevel, const std::string& name) {
    long line = std::max(1L, firstLine);
    while (line <= lastLine) {
        long lastStatementLine = line;
        for (const CodeStatement& statement : lines.colGetStatements(line, lastStatementLine)) {
            for (const code::DeclaredName& declared : code::colGetDeclaredNames(statement.sText, moduleLevel)) {
                const bool variable =
                    declared.eKind == code::eDeclaredKind::Variable || declared.eKind == code::eDeclaredKind::Constant;
                if (variable && platform::bEqualsIgnoreCase1252(declared.sName, name)) return true;
            }
        }
        line = lastStatementLine + 1;
    }
    return false;
}

// Which names of one module hide the target: read once per module, each procedure once.
class HidingNames {
public:
    // Keeps references to module and name, so both must outlive this object.
    HidingNames(host::CodeModule& module, const std::string& name) : module(module), name(name) {}

    // Scans the declarations section on the first call only and reuses the answer afterwards.
    bool InModule() {
        if (!moduleRead) {
            // A failing count reads as 0 declaration lines, so nothing is scanned.
            const long declarationLines = code::GuardedRead([&] { return module.CountOfDeclarationLines(); }, 0L);
            inModule = DeclaresName(ModuleLines(), 1, declarationLines, true, name);
            moduleRead = true;
        }
        return inModule;
    }

    bool InProcedure(const std::string& procName, host::vbext_ProcKind kind) {
        // The key joins name and kind with a NUL separator, so a Property Get and a Property Let
        // of the same name are cached apart.
        const std::string key = procName + '\0' + std::to_string(static_cast<int>(kind));
        const auto it = procedures.find(key);
        if (it != procedures.end()) return it->second;
        // A miss is read once and stored, false results included.
        return procedures[key] = ReadProcedure(procName, kind);
    }

private:
    // The module text is loaded on first use and shared by the module scan and the procedure
    // scans.
    const ModuleText& ModuleLines() {
        if (!text) text = std::make_unique<ModuleText>(module);
        return *text;
    }

    bool ReadProcedure(const std::string& procName, host::vbext_ProcKind kind) {
        long start = 0, headerFirst = 0, headerLast = 0, end = 0;
        // A procedure whose lines cannot be found is treated as not hiding the name.
        if (!code::bGetProcedureLines(module, procName, kind, start, headerFirst, headerLast, end)) return false;
        if (const auto info = code::objGetProcedureDeclarationInfo(module, procName, kind)) {
            for (const code::ParameterInfo& parameter : info->Parameters) {
                // An array parameter's name carries parentheses, so only the part before '(' is
                // compared; for example, values() compares as values.
                if (platform::bEqualsIgnoreCase1252(parameter.Name.substr(0, parameter.Name.find('(')), name))
                    return true;
            }
        }
        // Local declarations are searched from the line after the header to the procedure's last
        // line.
        return DeclaresName(ModuleLines(), headerLast + 1, end, false, name);
    }

    host::CodeModule& module;
    const std::string& name;
    std::unique_ptr<ModuleText> text;
    bool moduleRead = false;
    bool inModule = false;
    std::unordered_map<std::string, bool> procedures;
};

}  // namespace

// The first row matching the type decides, and a type without a row, such as a document module, is
// searched across the whole group.
std::optional<OperationScope> lGetCallersSearchScope(host::vbext_ComponentType type, eProcedureScope scope) {
    for (const SearchScopeRow& row : kSearchScopes) {
        if (row.type != type) continue;
        switch (scope) {
        case eProcedureScope::Private: return row.privateScope;
        case eProcedureScope::Friend: return row.friendScope;
        case eProcedureScope::Public: return row.publicScope;
        }
    }
    return OperationScope::ProjectGroup;
}

// Friend is tested before Private, and a header with neither keyword counts as Public.
eProcedureScope eGetProcedureScope(const std::string& headerLine) {
    if (code::bStartsWithKeyword(headerLine, "Friend")) return eProcedureScope::Friend;
    if (code::bStartsWithKeyword(headerLine, "Private")) return eProcedureScope::Private;
    return eProcedureScope::Public;
}

ProcedureCallersOperation::ProcedureCallersOperation(OperationContext context, code::TypeContext types)
    : ResultsOperation(std::move(context)), types(std::move(types)) {}

// Reads the procedure at the selection's start line; target is replaced only when this returns
// true.
bool ProcedureCallersOperation::PrepareTarget() {
    const code::CodeContext& editor = context.results.code;
    if (!code::bCheckActiveCodePane(editor)) return false;
    const auto pane =
        code::GuardedRead([&] { return editor.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>());
    const auto module =
        pane ? code::GuardedRead([&] { return pane->CodeModule(); }, std::shared_ptr<host::CodeModule>()) : nullptr;
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    if (pane) code::GuardedCall([&] { pane->GetSelection(startLine, startColumn, endLine, endColumn); });
    CallersTarget found;
    // ProcOfLine also sets found.eKind, and a failing read leaves the name empty, which ends with
    // the LineNotInProcedure message.
    if (module)
        found.sName = code::GuardedRead([&] { return module->ProcOfLine(startLine, found.eKind); }, std::string());
    if (found.sName.empty()) {
        code::ShowMessage(editor, code::text_id::LineNotInProcedure, {}, platform::vbCritical);
        return false;
    }
    // Scope and return value are read from the procedure's body line, the line that carries its
    // header keyword.
    const long bodyLine = code::lGetProcBodyLine(*module, found.sName, found.eKind);
    found.eScope = eGetProcedureScope(std::string(platform::Trim(code::sReadLine(*module, bodyLine))));
    // Only Function and Property Get count as having a return value; without declaration info the
    // flag keeps the value CallersTarget gives it.
    if (const auto declaration = code::objGetDeclarationInfo(*module, bodyLine))
        found.bHasReturnValue = declaration->DeclarationType == code::eDeclarationTypeFunction ||
                                declaration->DeclarationType == code::eDeclarationTypePropertyGet;
    found.objComponent = code::GuardedRead([&] { return module->Parent(); }, std::shared_ptr<host::VBComponent>());
    const auto ownProject = code::GuardedRead([&] { return found.objComponent->Collection()->Parent(); },
                                              std::shared_ptr<host::VBProject>());
    const auto type = code::GuardedRead([&] { return found.objComponent->Type(); }, host::vbext_ct_StdModule);
    found.sComponentName = code::sGetComponentName(found.objComponent);
    found.sProjectName = code::sGetProjectName(ownProject);
    found.sProjectDisplayName = code::sGetProjectDisplayName(ownProject);
    found.sQualifier = Qualifier(found.objComponent, type);
    found.eSearchScope = lGetCallersSearchScope(type, found.eScope);
    // The walk starts from the active project and falls back to the procedure's own project when
    // none is active.
    found.objProject =
        code::GuardedRead([&] { return editor.vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>());
    if (!found.objProject) found.objProject = ownProject;
    target = std::move(found);
    return true;
}

bool ProcedureCallersOperation::ExecuteOperation(const OperationRequest& request) {
    if (!PrepareTarget()) return false;
    const std::string caption =
        sGetResultsWindowCaption(context.results.code.Texts(), OperationKind::ProcedureCallers, target.sName);
    if (!resultsWindow.bPrepare(OperationKind::ProcedureCallers, caption)) return false;
    // A procedure without a search scope ends the results run empty and returns true.
    if (!target.eSearchScope) {
        udResults()->EndRun();
        return true;
    }
    // The caller's request is copied, and its scope and targets are replaced with those derived
    // for the procedure.
    OperationRequest targetRequest = request;
    targetRequest.scope = *target.eSearchScope;
    targetRequest.project = target.objProject;
    targetRequest.component = target.objComponent;
    // showResultsWindow is set, so the walk returns whether nothing was found.
    return walker.RunOperation(targetRequest, ComponentFilter::WithCode,
                               {udResults(), resultsWindow.objWindow(), true});
}

void ProcedureCallersOperation::ExecuteOperationInComponent(const WalkStep& step, bool& result) {
    const auto module =
        code::GuardedRead([&] { return step.component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    LineSearchRange range;
    // A component without a module or a readable range is skipped, and result stays true.
    if (!module || !bGetModuleRange(*module, range)) return;
    // The procedure's own component is recognised by project display name and component name, both
    // compared ignoring case.
    const bool ownComponent =
        platform::bEqualsIgnoreCase1252(code::sGetProjectDisplayName(step.project), target.sProjectDisplayName) &&
        platform::bEqualsIgnoreCase1252(code::sGetComponentName(step.component), target.sComponentName);
    // Only other components are checked for a procedure of the same name, and the answer reaches
    // lGetCallColumn through CallerLine.
    const bool hasLocalProcedure = !ownComponent && HasProcedureNamed(*module, target.sName);
    LineSearchOptions options;
    options.sSearchedString = target.sName;
    options.bWholeWord = true;
    options.bExcludeComments = true;
    results::TreeResultsDocument* document = udResults();
    // One HidingNames per component, so each procedure of this module is read at most once,
    // however many matches it holds.
    HidingNames hiding(*module, target.sName);
    // result takes the return of bSearchLines, and a false result makes the walker cancel the rest
    // of the run.
    result = bSearchLines(*module, range, options, [&](const FoundMatch& match) {
        CallerLine line{*module,     step.project,       step.component, ownComponent,  hasLocalProcedure,
                        match.lLine, match.lStartColumn, match.sLine,    std::string(), host::vbext_pk_Proc};
        line.sProcName =
            code::GuardedRead([&] { return module->ProcOfLine(match.lLine, line.eProcKind); }, std::string());
        if (!line.sProcName.empty()) {
            line.bNameDeclaredInProcedure = hiding.InProcedure(line.sProcName, line.eProcKind);
            // Module-level declarations are checked only in components other than the procedure's
            // own.
            line.bNameDeclaredInModule = !ownComponent && hiding.InModule();
        }
        const long column = lGetCallColumn(types, target, line);
        // A column of 0 means the match is not a call of the target.
        if (column == 0) return eMatchVerdict::Rejected;
        const std::string text(platform::Trim(match.sLine));
        // The trimmed line is passed twice, as both text fields of the node.
        const bool added = document->AddResultNode({step.project,
                                                    step.component,
                                                    line.sProcName,
                                                    line.eProcKind,
                                                    match.lLine,
                                                    column,
                                                    text,
                                                    text,
                                                    target.sName,
                                                    {true, false, false}});
        // A node that the document refuses stops the search of this module.
        return added ? eMatchVerdict::Recorded : eMatchVerdict::Stop;
    });
}

}  // namespace vantix::operations
