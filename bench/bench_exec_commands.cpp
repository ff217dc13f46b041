// The per-procedure commands as `vantix exec` runs them, on one 10,000-line class module: the add-in
// connected and the project loaded once, then each iteration puts the module back as it was read and
// the cursor in the middle procedure (not measured) and runs the command by its action code, dialogs
// answered as an answers file would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "cli/answers.h"
#include "cli/command.h"
#include "cli/session.h"
#include "corpus_generator.h"
#include "host/memory/memory_vbe.h"
#include "shell/vantix.h"

using namespace vantix;

namespace {

using namespace bench::long_module;

std::string ClassFileText(const std::vector<std::string>& lines) {
    std::string text =
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Invoice\"\r\n"
        "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
        "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// One connection on a project folder holding the module; removed at the end.
class ExecBench {
public:
    ExecBench() : lines(Lines()) {
        folder = std::filesystem::temp_directory_path() / ("vantix-exec-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Project");
        std::ofstream(folder / "Project" / "Invoice.cls", std::ios::binary) << ClassFileText(lines);
        std::filesystem::copy_file(std::filesystem::path(VANTIX_SOURCE_SHARE) / "Vantix3VBAToDeploy.dat",
                                   folder / "settings.ini", std::filesystem::copy_options::overwrite_existing);
        cli::GlobalOptions options;
        options.settingsFile = (folder / "settings.ini").string();
        options.projectDirs = {(folder / "Project").string()};
        session = std::make_unique<cli::Session>(options, out, err);
        session->LoadProjects();
        vantix = &session->AddIn();
        component = session->Loaded().projects.front().memoryComponents.front();
    }
    ~ExecBench() {
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    long ActionOf(const std::string& command) const {
        std::string name;
        return cli::ActionCodeOfCommand(vantix->Registry(), command, name);
    }
    // The module as read, with the cursor on the line.
    void Reload(long line) {
        component->Code()->LoadLines(lines);
        // Loading a project indexes its procedures as it reads them; LoadLines leaves that to the first use.
        component->Code()->ProcedureBounds();
        component->CodeModule()->CodePane()->Show();
        component->CodeModule()->CodePane()->SetSelection(line, 5, line, 5);
    }
    void Answer(const std::string& form, cli::FormAnswer answer) {
        session->Forms().SetAnswers({{form, {std::move(answer)}}});
    }
    void Run(long action) { vantix->ExecuteAction(action); }
    // Whether the last run left the module other than as read: a run that changed nothing
    // (a dialog cancelled, a command refused) measured nothing.
    bool Changed() const {
        auto code = component->Code();
        if (code->CountOfLines() != static_cast<long>(lines.size())) return true;
        for (long line = 1; line <= code->CountOfLines(); ++line)
            if (code->Lines(line, 1) != lines[static_cast<std::size_t>(line - 1)]) return true;
        return false;
    }

private:
    std::vector<std::string> lines;
    std::filesystem::path folder;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<cli::Session> session;
    shell::Vantix* vantix = nullptr;
    std::shared_ptr<host::memory::MemoryComponent> component;
};

struct ExecCase {
    const char* command;
    long line;
    const char* form;  // "" for none
    const char* button;
    const char* fields = "{}";  // JSON, as in an answers file
};

void BM_ExecPerProcedure(benchmark::State& state, ExecCase which) {
    ExecBench bench;
    const long action = bench.ActionOf(which.command);
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reload(which.line);
        if (*which.form)
            bench.Answer(which.form, cli::FormAnswer{"", nlohmann::ordered_json::parse(which.fields), which.button});
        state.ResumeTiming();
        bench.Run(action);
    }
    if (!bench.Changed()) state.SkipWithError("the command left the module as it was");
}

}  // namespace

BENCHMARK_CAPTURE(BM_ExecPerProcedure, AddErrorHandler, ExecCase{"AddErrorHandler", kMiddleStatement, "", ""})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExecPerProcedure, AddProcedureHeader, ExecCase{"AddProcedureHeader", kMiddleStatement, "", ""})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExecPerProcedure, ConvertPublicVariableToProperty,
                  ExecCase{"ConvertPublicVariableToProperty", kPublicVariable, "FormAddProcedure", "Add"})
    ->Unit(benchmark::kMicrosecond);
// The code window's context-menu entry: the selection, else the procedure at the cursor.
BENCHMARK_CAPTURE(BM_ExecPerProcedure, AddLineNumbersToProcedure, ExecCase{"71", kMiddleStatement, "", ""})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExecPerProcedure,
                  SortProcedures,  // By name: Work0, Work1, Work10, Work100 ... moves nearly every procedure.
                  ExecCase{"SortProcedures", kMiddleStatement, "FormSortProcedures", "OK",
                           R"({"Procedures": {"sort": "Name"}})"})
    ->Unit(benchmark::kMicrosecond);
