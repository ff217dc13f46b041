// Reading declarations on the generated corpus: every procedure declaration of every module,
// reported per procedure and per line so that the cost can be seen to stay linear in module size.
#include <benchmark/benchmark.h>

#include "code/declarations.h"
#include "corpus_generator.h"
#include "host/files/project_folder.h"
#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"

using namespace vantix;

namespace {

// Modules of two sizes hold the same total: per-procedure cost must not grow with module size.
void BM_ProcedureDeclarations(benchmark::State& state) {
    bench::CorpusOptions options;
    options.targetLines = 1'000'000;
    options.modules = static_cast<std::size_t>(state.range(0));
    std::string folder = bench::EnsureCorpus(options);
    auto vbe = host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
    auto loaded = host::files::LoadProjects(*vbe, {folder});
    code::CodeContext ctx;
    ctx.vbe = vbe;
    std::size_t procedures = 0, lines = 0;
    for (auto _ : state) {
        procedures = 0;
        lines = 0;
        for (auto& project : loaded.projects)
            for (auto& component : project.memoryComponents) {
                auto code = component->Code();
                auto declarations = code::colGetProcedureDeclarations(ctx, *code, false);
                procedures += static_cast<std::size_t>(declarations ? declarations->Count() : 0);
                lines += static_cast<std::size_t>(code->CountOfLines());
            }
    }
    state.counters["procedures"] = static_cast<double>(procedures);
    state.counters["ns_per_procedure"] = benchmark::Counter(
        static_cast<double>(procedures), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ProcedureDeclarations)->Arg(300)->Arg(60)->Unit(benchmark::kMillisecond);
