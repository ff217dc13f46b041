// The desktop editor's speed on generated projects, offscreen: opening a large project to a usable
// window, opening a long module in a code window, a keystroke drawn, and the add-in's commands
// on that module with the window brought up to date.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/code_window.h"
#include "app/editor_session.h"
#include "app/main_window.h"
#include "app/make_platform.h"
#include "corpus_generator.h"
#include "shell/vantix.h"

namespace vantix::app {
namespace {

// An editor with the add-in connected on a generated project.
struct Editor {
    explicit Editor(const std::string& folder) : session(MakePlatform()) {
        session.OpenProjects({folder});
        window = std::make_unique<MainWindow>(session);
        session.ConnectAddIn();
        window->RefreshFromModel();
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
    }
    EditorSession session;
    std::unique_ptr<MainWindow> window;
};

// A single module of about this many lines.
std::string LongModuleFolder(std::size_t lines = 10'000) { return bench::EnsureCorpus({lines, 1, 20261214}); }

std::string FirstModuleName(EditorSession& session) {
    auto components = session.VBE().VBProjects()->Item(1)->VBComponents();
    return components->Item(1)->Name();
}

void BM_OpenLargeProjectToUsableWindow(benchmark::State& state) {
    const std::string folder = bench::EnsureCorpus({static_cast<std::size_t>(state.range(0)), 300, 20261213});
    for (auto _ : state) {
        Editor editor(folder);
        benchmark::DoNotOptimize(editor.window.get());
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenLargeProjectToUsableWindow)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenLongModuleInCodeWindow(benchmark::State& state) {
    Editor editor(LongModuleFolder());
    const std::string name = FirstModuleName(editor.session);
    for (auto _ : state) {
        editor.window->OpenCodeWindow(name);
        QApplication::processEvents();
        state.PauseTiming();
        emit editor.window->CodeTabs().tabCloseRequested(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLongModuleInCodeWindow)->Unit(benchmark::kMillisecond);

// A character typed and drawn, then taken back, in the middle of the text, once per iteration.
void TypeInTheMiddle(benchmark::State& state, QsciScintilla& text) {
    text.setCursorPosition(text.lines() / 2, 0);
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(&text, typed ? Qt::Key_Backspace : Qt::Key_X);
        text.viewport()->repaint();
        typed = !typed;
    }
    if (typed) QTest::keyClick(&text, Qt::Key_Backspace);
}

// In the code window of the long module.
void BM_KeystrokeToScreen(benchmark::State& state) {
    Editor editor(LongModuleFolder(static_cast<std::size_t>(state.range(0))));
    editor.window->OpenCodeWindow(FirstModuleName(editor.session));
    TypeInTheMiddle(state, editor.window->ActiveCodeWindow()->Editor());
}
BENCHMARK(BM_KeystrokeToScreen)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// In a bare editor component holding the same text (no lexer, markers or model behind it): the
// floor the code window stands on.
void BM_KeystrokeToScreenInBareEditorComponent(benchmark::State& state) {
    Editor editor(LongModuleFolder(static_cast<std::size_t>(state.range(0))));
    editor.window->OpenCodeWindow(FirstModuleName(editor.session));
    QsciScintilla bare;
    bare.setUtf8(true);
    bare.setText(editor.window->ActiveCodeWindow()->Editor().text());
    bare.resize(1000, 700);
    bare.show();
    TypeInTheMiddle(state, bare);
}
BENCHMARK(BM_KeystrokeToScreenInBareEditorComponent)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Each command runs as a click would, with the cursor in the middle procedure and the module chosen
// in the explorer; commands come in pairs that undo each other, so every run sees the same text.
struct CommandCase {
    const char* name;
    std::vector<long> actions;
};

const CommandCase kCommands[] = {
    {"upper then lower case of a line", {103, 106}},
    {"line numbers on the procedure, added and removed", {71, 78}},
    {"line numbers on the module, added and removed", {70, 77}},
    {"review of the module", {131}},
    {"statistics of the module", {46}},
};

void BM_AddInCommandOnLongModule(benchmark::State& state) {
    const CommandCase& command = kCommands[state.range(0)];
    state.SetLabel(command.name);
    Editor editor(LongModuleFolder(static_cast<std::size_t>(state.range(1))));
    const std::string name = FirstModuleName(editor.session);
    editor.window->OpenCodeWindow(name);
    CodeWindow& window = *editor.window->ActiveCodeWindow();
    auto module = window.Module();
    const auto& procedures = module->ProcedureBounds().Procedures();
    const long line = procedures[procedures.size() / 2].bodyLine + 1;
    window.Pane()->SetSelection(line, 1, line, static_cast<long>(module->Lines(line, 1).size()) + 1);
    editor.session.VBE().SetSelectedVBComponent(editor.session.VBE().VBProjects()->Item(1)->VBComponents()->Item(name));
    editor.window->RefreshFromModel();
    shell::Vantix& addIn = *editor.session.AddIn();
    for (auto _ : state) {
        for (long action : command.actions) {
            addIn.ExecuteAction(action);
            editor.window->RefreshFromModel();
        }
    }
    state.counters["commands per run"] = static_cast<double>(command.actions.size());
}
BENCHMARK(BM_AddInCommandOnLongModule)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kCommands) - 1, 1), {10'000, 100'000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantix::app

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
