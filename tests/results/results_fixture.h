/*
 * Gathers in one Editor everything a results window needs to run headless: a recording clipboard,
 * the in-memory editor built on that clipboard, a recording user interface, English texts, and a
 * ResultsContext that points into all of them. Projects are built from ComponentPlan lists.
 * Windows are created as tool windows, parented and shown for an operation before they are
 * returned. Tests then read message prompts, clipboard contents and recorded error reports back
 * from the same Editor.
 */
#pragma once
// An in-memory editor with projects made from short descriptions, the recording user interface, and a
// results context whose error reports are recorded.

#include <memory>
#include <string>
#include <vector>

#include "host/memory/memory_vbe.h"
#include "localization/texts.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"
#include "results/results_context.h"
#include "results/user_document_results.h"

namespace vantix::results::testing {

struct ComponentPlan {
    // A name alone is enough, giving a standard module with no lines, so a plan can be written as
    // {"Module1"}.
    ComponentPlan(std::string sName, host::vbext_ComponentType eType = host::vbext_ct_StdModule,
                  std::vector<std::string> colLines = {})
        : name(std::move(sName)), type(eType), lines(std::move(colLines)) {}
    std::string name;
    host::vbext_ComponentType type;
    std::vector<std::string> lines;
};

// One recorded ShowErrorReport call, with its four arguments in call order.
struct ErrorReport {
    std::string number, description, procedure, line;
};

class Editor {
public:
    // English texts, whatever the machine's regional settings.
    localization::Texts texts{localization::eLanguageEnglish};

    // The clipboard is created before the editor, which is given it. ctx keeps raw pointers to
    // these members, so the Editor must outlive every window and document opened from it.
    Editor() {
        clipboard = std::make_shared<platform::HeadlessClipboard>();
        vbe = host::memory::MemoryVBE::Create(clipboard);
        ui = std::make_shared<platform::HeadlessUserInterface>();
        ctx.code.vbe = vbe.get();
        ctx.code.ui = ui.get();
        // Loads the text with ID lID and fills its parameters from vString.
        ctx.code.sLoadText = [this](long lID, const std::vector<std::string>& vString) {
            return texts.sReplaceStringParameters(texts.sLoadString(lID), vString);
        };
        ctx.code.texts = &texts;
        ctx.clipboard = clipboard.get();
        // Error reports are kept in reports instead of being shown, so tests can assert on them.
        ctx.ShowErrorReport = [this](const std::string& n, const std::string& d, const std::string& p,
                                     const std::string& l) {
            reports.push_back({n, d, p, l});
        };
    }

    std::shared_ptr<host::memory::MemoryProject> AddProject(const std::string& sName,
                                                            const std::vector<ComponentPlan>& colComponents,
                                                            bool bLocked = false, const std::string& sFileName = "") {
        host::memory::ProjectInfo info;
        info.name = sName;
        // Without a file name, the project gets "/projects/<name>.xlsm". The tests expect the
        // project node text "P1 (P1.xlsm)" for this default.
        info.fileName = sFileName.empty() ? "/projects/" + sName + ".xlsm" : sFileName;
        auto objProject = vbe->AddProject(info);
        for (const ComponentPlan& entry : colComponents) {
            auto objComponent = objProject->AddComponent(entry.name, entry.type);
            // Components that have no code module are left without lines.
            if (objComponent->Code()) objComponent->Code()->LoadLines(entry.lines);
        }
        // Protection is set only after all components have been filled.
        if (bLocked) {
            info.protection = host::vbext_pp_locked;
            objProject->SetInfo(info);
        }
        return objProject;
    }

    // The form of a results window of its own, its document prepared for a run of operation.
    std::shared_ptr<UserDocumentResults> NewWindow(long operation, const std::string& caption = "Results") {
        // The document receives its parent window before ShowWindow starts the run, and tests call
        // EndRun themselves when they need a finished run.
        auto form = CreateUserDocumentResults(operation, ctx);
        auto window =
            vbe->Windows()->CreateToolWindow(kResultsProgId, caption, FindResultsWindowInfo(operation)->guid, form);
        form->Document().SetParentWindow(window);
        form->Document().ShowWindow(operation, caption);
        return form;
    }

    // The tree document of such a window; it keeps the form alive.
    std::shared_ptr<TreeResultsDocument> NewDocument(long operation, const std::string& caption = "Results") {
        auto form = NewWindow(operation, caption);
        // The aliasing constructor shares ownership of the form while pointing at its tree
        // document, so the form stays alive as long as the returned pointer does.
        return {form, form->Tree()};
    }

    std::shared_ptr<StatisticsDocument> NewStatistics(const std::string& caption = "Results") {
        auto form = NewWindow(5, caption);
        // Operation 5 gives the statistics form, and the pointer again keeps that form alive.
        return {form, form->Statistics()};
    }

    // Prompts of all message boxes shown so far, in the order they appeared.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> colPrompts;
        for (const auto& record : ui->MsgBoxes()) colPrompts.push_back(record.prompt);
        return colPrompts;
    }

    std::shared_ptr<platform::HeadlessClipboard> clipboard;
    std::shared_ptr<host::memory::MemoryVBE> vbe;
    std::shared_ptr<platform::HeadlessUserInterface> ui;
    results::ResultsContext ctx;
    std::vector<ErrorReport> reports;
};

}  // namespace vantix::results::testing
