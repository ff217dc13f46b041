// The per-procedure generators on a 10,000-line module: the procedure header, the error handler,
// the conversion of a Public variable and the Select Case assistant, each measured after the
// module is loaded, on a procedure in the module's middle.
#include <benchmark/benchmark.h>

#include "corpus_generator.h"

#include "generate/add_procedure/form_add_procedure.h"
#include "generate/convert_variable/convert_variable.h"
#include "generate/error_handler/error_handler.h"
#include "generate/headers/headers.h"
#include "generate/select_case/select_case_assistant.h"
#include "host/memory/memory_vbe.h"
#include "localization/texts.h"
#include "platform/clipboard.h"
#include "platform/form_surface.h"
#include "platform/headless_user_interface.h"

using namespace vantix;

namespace {

using namespace bench::long_module;

// Answers every dialog with its default button.
class DefaultButtonHost : public platform::FormHost {
public:
    // Clicks the first button marked default and returns. A surface with no default button is left
    // unanswered, and the modality is ignored.
    void Show(platform::FormSurface& surface, platform::Modality) override {
        for (auto& button : surface.buttons)
            if (button.isDefault) {
                button.click();
                return;
            }
    }
    // Nothing to hide: Show never leaves a form open.
    void Hide(const std::string&) override {}
};

// One in-memory editor with a single project, "Bench", that holds an empty class module "Invoice".
// Its code pane is shown and the project is active, and beside it is the context that every
// generator reads.
struct Editor {
    Editor() {
        vbe = host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
        host::memory::ProjectInfo info;
        info.name = "Bench";
        auto project = vbe->AddProject(info);
        component = project->AddComponent("Invoice", host::vbext_ct_ClassModule);
        component->CodeModule()->CodePane()->Show();
        vbe->SetActiveVBProject(project);
        auto options = std::make_shared<settings::Settings>();
        // The header and handler templates are fixed here, so each run of a generator starts from
        // the same settings.
        options->procedureHeaderText = "' {PROCEDURE_NAME} ({PROCEDURE_TYPE}) returns {FUNCTION_RETURN_TYPE_NAME}";
        options->errorHandlerText =
            "    On Error GoTo ErrorHandler\r\n{PROCEDURE_BODY}\r\n    Exit {PROCEDURE_TYPE}\r\nErrorHandler:";
        options->memberVariablePrefix = "m_";
        ctx.types.code.vbe = vbe.get();
        ctx.types.code.ui = &ui;
        ctx.types.code.texts = &texts;
        ctx.settings = options;
        ctx.forms = &forms;
        // The clock always returns a default LocalDateTime, so the time the generators read does
        // not change from run to run.
        ctx.now = [] { return generate::LocalDateTime{}; };
        ctx.sShortDateFormat = "dd/mm/yyyy";
    }
    // Loads the module afresh with the cursor on the line (not measured).
    void Reload(const std::vector<std::string>& lines, long line) {
        // Putting the lines back each iteration undoes the last generator's edit, so every timed
        // run starts on the same module. The cursor is at column 5 of the given line.
        component->Code()->LoadLines(lines);
        component->CodeModule()->CodePane()->SetSelection(line, 5, line, 5);
    }

    std::shared_ptr<host::memory::MemoryVBE> vbe;
    std::shared_ptr<host::memory::MemoryComponent> component;
    platform::HeadlessUserInterface ui;
    DefaultButtonHost forms;
    localization::Texts texts{localization::eLanguageEnglish};
    generate::GenerateContext ctx;
};

void BM_AddProcedureHeader(benchmark::State& state) {
    Editor editor;
    const auto lines = Lines();
    for (auto _ : state) {
        state.PauseTiming();
        editor.Reload(lines, kMiddleStatement);
        state.ResumeTiming();
        // The returned result is passed to DoNotOptimize so that the call cannot be optimized
        // away.
        benchmark::DoNotOptimize(generate::AddProcedureHeader(editor.ctx));
    }
}

void BM_AddErrorHandler(benchmark::State& state) {
    Editor editor;
    const auto lines = Lines();
    for (auto _ : state) {
        state.PauseTiming();
        editor.Reload(lines, kMiddleStatement);
        state.ResumeTiming();
        generate::AddErrorHandler(editor.ctx);
    }
}

void BM_ConvertPublicVariable(benchmark::State& state) {
    Editor editor;
    const auto lines = Lines();
    // The conversion runs on its own copy of the context with no form host. The form is made once,
    // outside the loop, and its Add click is timed together with the conversion.
    generate::GenerateContext ctx = editor.ctx;
    ctx.forms = nullptr;
    generate::FormAddProcedure form(ctx);
    for (auto _ : state) {
        state.PauseTiming();
        editor.Reload(lines, kPublicVariable);
        state.ResumeTiming();
        generate::ConvertPublicVariableToProperty(ctx, form);
        benchmark::DoNotOptimize(form.CommandAdd_Click());
    }
}

void BM_SelectCaseAssistant(benchmark::State& state) {
    Editor editor;
    const auto lines = Lines();
    for (auto _ : state) {
        state.PauseTiming();
        // The cursor sits in the module's middle Select Case rather than in the middle statement
        // the other generators use.
        editor.Reload(lines, kMiddleSelectCase);
        state.ResumeTiming();
        generate::SelectCaseAssistant(editor.ctx);
    }
}

}  // namespace

// All four are reported in microseconds, each on the same 10,000-line module.
BENCHMARK(BM_AddProcedureHeader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddErrorHandler)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertPublicVariable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectCaseAssistant)->Unit(benchmark::kMicrosecond);
