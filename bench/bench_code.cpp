// Reading declarations on the generated corpus: every procedure declaration of every module, and
// every statement of every module with the names it declares, reported per procedure and per line
// so that the cost can be seen to stay linear in module size.
#include <benchmark/benchmark.h>

#include <deque>

#include "code/declarations.h"
#include "code/declared_names.h"
#include "corpus_generator.h"
#include "host/files/project_folder.h"
#include "host/memory/memory_vbe.h"
#include "operations/review/review_usage.h"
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
    ctx.vbe = vbe.get();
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

// Statements split at colons and the names each declares, as the review and callers read them.
void BM_DeclaredNames(benchmark::State& state) {
    bench::CorpusOptions options;
    options.targetLines = 1'000'000;
    options.modules = static_cast<std::size_t>(state.range(0));
    std::string folder = bench::EnsureCorpus(options);
    auto vbe = host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
    auto loaded = host::files::LoadProjects(*vbe, {folder});
    // A module's text holds views into itself, so it stays where it is made.
    std::deque<operations::ModuleText> texts;
    for (auto& project : loaded.projects)
        for (auto& component : project.memoryComponents) texts.emplace_back(*component->Code());
    std::size_t names = 0, lines = 0;
    for (auto _ : state) {
        names = 0;
        lines = 0;
        for (const operations::ModuleText& text : texts) {
            long line = 1;
            while (line <= text.lCountOfLines()) {
                long last = line;
                for (const operations::CodeStatement& statement : text.colGetStatements(line, last))
                    names += code::colGetDeclaredNames(statement.sText, false).size();
                line = last + 1;
            }
            lines += static_cast<std::size_t>(text.lCountOfLines());
        }
    }
    state.counters["names"] = static_cast<double>(names);
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ProcedureDeclarations)->Arg(300)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeclaredNames)->Arg(300)->Arg(60)->Unit(benchmark::kMillisecond);
