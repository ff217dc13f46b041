/*
 * Builds the shared fixture for the generate tests. GenerateTest creates an in-memory editor
 * holding one project named Billing and wires a GenerateContext to it, to a headless user
 * interface, a memory user store, a stub system, a fixed clock and a scripted form host. A test
 * queues form actions on forms before it calls code that shows a form, and ScriptedFormHost
 * replays them in order as each form is shown. Open, TextOf, Cursor and Prompts set up a code pane
 * and read back the module text, the selection start and the message box prompts.
 */
#pragma once
// One project in the in-memory editor with settings, a recorded user interface, a fixed clock and
// a form host whose answers the test scripts.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generate/generate_context.h"
#include "host/memory/memory_vbe.h"
#include "localization/texts.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"
#include "platform/memory_user_store.h"

namespace vantix::generate::testing {

// Answers each shown form with the next scripted action; a form without one is cancelled.
class ScriptedFormHost : public platform::FormHost {
public:
    using Action = std::function<void(platform::FormSurface&)>;
    // Actions are used first in, first out, one per Show call, so queue them in the order the code
    // under test opens its forms.
    void Answer(Action action) { actions.push_back(std::move(action)); }
    void Show(platform::FormSurface& surface, platform::Modality) override {
        // Each form is recorded even when it is cancelled for lack of an action, so tests can
        // check which forms appeared.
        shown.push_back(surface.form);
        if (actions.empty()) {
            surface.Cancel();
            return;
        }
        // The action is moved out and popped before it runs, so an action whose click shows
        // another form hands that form the next action, not itself.
        Action action = std::move(actions.front());
        actions.pop_front();
        action(surface);
    }
    void Hide(const std::string& form) override { hidden.push_back(form); }

    std::deque<Action> actions;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

// Sets the fields by name and clicks the button.
inline ScriptedFormHost::Action Fill(std::vector<std::pair<std::string, std::string>> texts, std::string button) {
    // A field with no setText is set through setValue: only the exact text "true" gives true, and
    // any other text gives false.
    return [texts = std::move(texts), button = std::move(button)](platform::FormSurface& surface) {
        for (const auto& [name, value] : texts) {
            platform::FormField* field = surface.Field(name);
            // An ASSERT inside the lambda only returns from the lambda, so on a missing field the
            // button is never clicked and the form gets no answer from this action.
            ASSERT_NE(field, nullptr) << name;
            if (field->setText)
                field->setText(value);
            else
                field->setValue(value == "true");
        }
        platform::FormButton* target = surface.Button(button);
        ASSERT_NE(target, nullptr) << button;
        target->click();
    };
}

// Fixed answers for the system queries; userName is public so a test can change the last fallback
// for the author.
class StubSystem : public platform::System {
public:
    std::string UserName() override { return userName; }
    int DefaultUserLanguage() override { return 1033; }
    int AnsiCodePage() override { return 1252; }
    std::string ApplicationDataFolder() override { return "/nonexistent"; }
    std::string AddInFolder() override { return "/nonexistent"; }
    std::string userName = "jdoe";
};

// User store key that template_variables_test writes a Username value under, which then wins over
// the settings and the system name.
inline const char* kAddInKey = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect";

class GenerateTest : public ::testing::Test {
protected:
    // English texts, so the prompts, labels and captions the tests expect are the English strings.
    localization::Texts texts{localization::eLanguageEnglish};

    GenerateTest() {
        vbe = host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
        host::memory::ProjectInfo info;
        info.name = "Billing";
        project = vbe->AddProject(info);
        settingsObject = std::make_shared<settings::Settings>();
        ctx.types.code.vbe = vbe.get();
        ctx.types.code.ui = &ui;
        ctx.types.code.store = &store;
        // Loads a string by id and fills in its parameters, both through the same texts object the
        // context points to.
        ctx.types.code.sLoadText = [this](long id, const std::vector<std::string>& parameters) {
            return texts.sReplaceStringParameters(texts.sLoadString(id), parameters);
        };
        ctx.types.code.texts = &texts;
        ctx.settings = settingsObject;
        ctx.system = &system;
        ctx.forms = &forms;
        ctx.clipboard = &vbe->Clipboard();
        ctx.sAddInRegistryKey = kAddInKey;
        // A fixed clock, so {DATE} and {TIME} expand to known text; with the short date format
        // below the date comes out day first.
        ctx.now = [] { return LocalDateTime{2026, 3, 7, 14, 5, 9}; };
        ctx.sShortDateFormat = "dd/mm/yyyy";
        // Each report is joined as number|description|procedure|line, which insertion_test checks
        // by prefix and by substring.
        ctx.ShowErrorReport = [this](const std::string& number, const std::string& description,
                                     const std::string& procedure, const std::string& line) {
            reports.push_back(number + "|" + description + "|" + procedure + "|" + line);
        };
    }

    // A component with these lines, shown in the active code pane with the cursor at line, column.
    std::shared_ptr<host::memory::MemoryComponent> Open(const std::string& name, const std::vector<std::string>& lines,
                                                        long line = 1, long column = 1,
                                                        host::vbext_ComponentType type = host::vbext_ct_StdModule) {
        // The lines are loaded, the pane shown, the selection collapsed to one point at line and
        // column, and the project made active, so ActiveCodePane finds this pane.
        auto component = project->AddComponent(name, type);
        component->Code()->LoadLines(lines);
        auto pane = component->CodeModule()->CodePane();
        pane->Show();
        pane->SetSelection(line, column, line, column);
        vbe->SetActiveVBProject(project);
        return component;
    }

    settings::Settings& Options() { return *settingsObject; }
    std::vector<std::string> TextOf(const std::shared_ptr<host::memory::MemoryComponent>& component) {
        std::vector<std::string> lines;
        // Module lines are read one at a time, numbered from 1 up to CountOfLines inclusive.
        for (long i = 1; i <= component->CodeModule()->CountOfLines(); ++i)
            lines.push_back(component->CodeModule()->Lines(i, 1));
        return lines;
    }
    // The cursor line and column of the active pane.
    std::pair<long, long> Cursor() {
        long l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        // Only the start of the selection is returned; Open collapses the selection, so start and
        // end are the same.
        vbe->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
        return {l1, c1};
    }
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        // Only the prompts are kept, in the order the message boxes were shown.
        for (const auto& record : ui.MsgBoxes()) prompts.push_back(record.prompt);
        return prompts;
    }

    std::shared_ptr<host::memory::MemoryVBE> vbe;
    std::shared_ptr<host::memory::MemoryProject> project;
    std::shared_ptr<settings::Settings> settingsObject;
    platform::HeadlessUserInterface ui;
    platform::MemoryUserStore store;
    StubSystem system;
    ScriptedFormHost forms;
    std::vector<std::string> reports;
    // The context holds raw pointers to vbe, ui, store, system and forms above, so it is valid
    // only while this fixture lives.
    GenerateContext ctx;
};

}  // namespace vantix::generate::testing
