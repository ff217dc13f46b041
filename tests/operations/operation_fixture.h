#pragma once
// A small editor with projects for walking, the recording user interface, and an event sink that
// logs every event of a walk.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/memory/memory_vbe.h"
#include "localization/resources.h"
#include "operations/operation.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"

namespace vantix::operations::testing {

struct ComponentSpec {
    ComponentSpec(std::string sName, host::vbext_ComponentType eType = host::vbext_ct_StdModule,
                  std::vector<std::string> colLines = {})
        : name(std::move(sName)), type(eType), lines(std::move(colLines))
    {
    }
    std::string name;
    host::vbext_ComponentType type;
    std::vector<std::string> lines;
};

struct ErrorReport {
    std::string number, description, procedure, line;
};

class Editor {
public:
    Editor()
    {
        localization::SetLanguage(localization::eLanguageEnglish);
        clipboard = std::make_shared<platform::HeadlessClipboard>();
        vbe = host::memory::MemoryVBE::Create(clipboard);
        ui = std::make_shared<platform::HeadlessUserInterface>();
        ctx.code.vbe = vbe;
        ctx.code.ui = ui.get();
        ctx.code.sLoadText = [](long lID, const std::vector<std::string>& vString) {
            return localization::sReplaceStringParameters(localization::sLoadString(lID), vString);
        };
        ctx.clipboard = clipboard.get();
        ctx.ShowErrorReport = [this](const std::string& n, const std::string& d, const std::string& p,
                                     const std::string& l) { reports.push_back({n, d, p, l}); };
    }

    std::shared_ptr<host::memory::MemoryProject> AddProject(const std::string& sName,
                                                           const std::vector<ComponentSpec>& colComponents,
                                                           bool bLocked = false, const std::string& sFileName = "")
    {
        host::memory::ProjectInfo info;
        info.name = sName;
        info.fileName = sFileName.empty() ? "/projects/" + sName + ".xlsm" : sFileName;
        auto objProject = vbe->AddProject(info);
        for (const ComponentSpec& spec : colComponents) {
            auto objComponent = objProject->AddComponent(spec.name, spec.type);
            if (objComponent->Code())
                objComponent->Code()->LoadLines(spec.lines);
        }
        if (bLocked) {
            info.protection = host::vbext_pp_locked;
            objProject->SetInfo(info);
        }
        return objProject;
    }

    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> colPrompts;
        for (const auto& record : ui->MsgBoxes())
            colPrompts.push_back(record.prompt);
        return colPrompts;
    }

    std::shared_ptr<platform::HeadlessClipboard> clipboard;
    std::shared_ptr<host::memory::MemoryVBE> vbe;
    std::shared_ptr<platform::HeadlessUserInterface> ui;
    results::ResultsContext ctx;
    std::vector<ErrorReport> reports;
};

// The main object's editor state: commands count as enabled until the editor is disabled.
class RecordingIdeState : public IdeStateControl {
public:
    void SetIDEState(bool bEnabled) override
    {
        calls.push_back(bEnabled);
        m_bEnabled = bEnabled;
    }
    bool bCommandsEnabled() override { return m_bEnabled && bCommandsAvailable; }

    std::vector<bool> calls;
    bool bCommandsAvailable = true;

private:
    bool m_bEnabled = true;
};

class RecordingEvents : public OperationEvents {
public:
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override
    {
        log.push_back("Component(" + std::to_string(eOperation) + ", " + std::to_string(eOperationScope) + ", " +
                      objVBProject->Name() + "." + objVBComponent->Name() + ")");
        if (op && op->ProgressForm())
            statusTexts.push_back(op->ProgressForm()->StatusBarProgressText());
        if (onComponent)
            onComponent(objVBComponent);
        if (refusedComponents.count(objVBComponent->Name()))
            r_bResult = false;
    }
    void ExecuteOperationInProcedure(long eOperation, long eOperationScope, const std::shared_ptr<host::VBProject>&,
                                     const std::shared_ptr<host::VBComponent>&, const std::string& sProcName,
                                     long eProcKind, long lStartLine, long lStartColumn, long lEndLine,
                                     long lEndColumn) override
    {
        log.push_back("Procedure(" + std::to_string(eOperation) + ", " + std::to_string(eOperationScope) + ", '" +
                      sProcName + "', " + std::to_string(eProcKind) + ", " + std::to_string(lStartLine) + ", " +
                      std::to_string(lStartColumn) + ", " + std::to_string(lEndLine) + ", " +
                      std::to_string(lEndColumn) + ")");
    }
    void ExecuteOperationInSelection(long eOperation, long eOperationScope, const std::shared_ptr<host::VBProject>&,
                                     const std::shared_ptr<host::VBComponent>&, long lStartLine, long lStartColumn,
                                     long lEndLine, long lEndColumn) override
    {
        log.push_back("Selection(" + std::to_string(eOperation) + ", " + std::to_string(eOperationScope) + ", " +
                      std::to_string(lStartLine) + ", " + std::to_string(lStartColumn) + ", " +
                      std::to_string(lEndLine) + ", " + std::to_string(lEndColumn) + ")");
    }
    void CancelOperation(long eOperationScope) override
    {
        log.push_back("Cancel(" + std::to_string(eOperationScope) + ")");
    }
    void AfterExecuteOperation(long eOperationScope) override
    {
        log.push_back("After(" + std::to_string(eOperationScope) + ")");
    }
    void BeforeExecuteOperation(long eOperationScope, bool& r_bResult) override
    {
        log.push_back("Before(" + std::to_string(eOperationScope) + ")");
        r_bResult = bBeforeResult;
    }
    void AfterExecuteOperationInProject(long eOperationScope,
                                        const std::shared_ptr<host::VBProject>& objVBProject) override
    {
        log.push_back("AfterProject(" + std::to_string(eOperationScope) + ", " + objVBProject->Name() + ")");
    }
    void BeforeExecuteOperationInProject(long eOperationScope, const std::shared_ptr<host::VBProject>& objVBProject,
                                         bool& r_bResult) override
    {
        log.push_back("BeforeProject(" + std::to_string(eOperationScope) + ", " + objVBProject->Name() + ")");
        if (refusedProjects.count(objVBProject->Name()))
            r_bResult = false;
    }

    Operation* op = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> statusTexts;
    std::set<std::string> refusedComponents;
    std::set<std::string> refusedProjects;
    bool bBeforeResult = true;
    std::function<void(const std::shared_ptr<host::VBComponent>&)> onComponent;
};

}  // namespace vantix::operations::testing
