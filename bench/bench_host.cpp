// The in-memory editor and the files layer on the generated corpus: per-line costs of the
// editor's hot reads and writes, and load plus save against copying the folder with cp -r.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "corpus_generator.h"
#include "host/files/project_folder.h"
#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"
#include "platform/file_io.h"

namespace fs = std::filesystem;
using namespace vantix;

namespace {

bench::CorpusOptions OptionsFor(std::int64_t lines) {
    bench::CorpusOptions options;
    options.targetLines = static_cast<std::size_t>(lines);
    options.modules = static_cast<std::size_t>(std::max<std::int64_t>(3, lines / 3300));
    return options;
}

struct Loaded {
    std::shared_ptr<host::memory::MemoryVBE> vbe;
    host::files::LoadResult result;
    std::size_t lines = 0;
};

Loaded Load(const std::string& folder) {
    Loaded loaded;
    loaded.vbe = host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
    loaded.result = host::files::LoadProjects(*loaded.vbe, {folder});
    for (auto& project : loaded.result.projects)
        for (auto& component : project.memoryComponents)
            if (auto code = component->Code()) loaded.lines += static_cast<std::size_t>(code->CountOfLines());
    return loaded;
}

void BM_Load(benchmark::State& state) {
    std::string folder = bench::EnsureCorpus(OptionsFor(state.range(0)));
    std::size_t lines = 0;
    for (auto _ : state) {
        Loaded loaded = Load(folder);
        lines = loaded.lines;
        benchmark::DoNotOptimize(loaded.vbe);
    }
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(lines) * state.iterations());
}

void BM_ProcOfLineEveryLine(benchmark::State& state) {
    Loaded loaded = Load(bench::EnsureCorpus(OptionsFor(state.range(0))));
    for (auto _ : state) {
        std::size_t named = 0;
        for (auto& project : loaded.result.projects)
            for (auto& component : project.memoryComponents) {
                auto code = component->Code();
                long count = code->CountOfLines();
                for (long line = 1; line <= count; ++line) {
                    host::vbext_ProcKind kind;
                    named += code->ProcOfLine(line, kind).empty() ? 0 : 1;
                }
            }
        benchmark::DoNotOptimize(named);
    }
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(loaded.lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(loaded.lines) * state.iterations());
}

// Rewrites every line (in place, same text plus a trailing blank, then a ProcOfLine read to force
// any index work the edit caused).
void BM_ReplaceLineEveryLine(benchmark::State& state) {
    Loaded loaded = Load(bench::EnsureCorpus(OptionsFor(state.range(0))));
    for (auto _ : state) {
        for (auto& project : loaded.result.projects)
            for (auto& component : project.memoryComponents) {
                auto code = component->Code();
                long count = code->CountOfLines();
                for (long line = 1; line <= count; ++line) {
                    code->ReplaceLine(line, code->Lines(line, 1) + " ");
                    host::vbext_ProcKind kind;
                    benchmark::DoNotOptimize(code->ProcOfLine(line, kind));
                }
            }
    }
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(loaded.lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(loaded.lines) * state.iterations());
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One run: cp -r of the corpus, then load, change one line per module, save (every file written,
// and flushed to disk before it replaces the old one).
void BM_LoadSaveVersusCopy(benchmark::State& state) {
    std::string corpus = bench::EnsureCorpus(OptionsFor(state.range(0)));
    fs::path work = fs::temp_directory_path() / "vantix-bench-work";
    fs::path copy = fs::temp_directory_path() / "vantix-bench-copy";
    double copySeconds = 0, flushSeconds = 0, loadSaveSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(work);
        fs::remove_all(copy);
        fs::copy(corpus, work, fs::copy_options::recursive);
        // Nothing left to flush from setting up, so that each flush below waits for its own files.
        if (std::system(("sync -f '" + work.string() + "'").c_str()) != 0) state.SkipWithError("sync -f failed");
        std::string command = "cp -r '" + corpus + "' '" + copy.string() + "'";
        auto c0 = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp -r failed");
        copySeconds += Seconds(std::chrono::steady_clock::now() - c0);
        // Saving waits until the files are on disk; cp -r does not. The same wait after the copy
        // gives the like-for-like baseline.
        std::string flush = "sync -f '" + copy.string() + "'";
        auto f0 = std::chrono::steady_clock::now();
        if (std::system(flush.c_str()) != 0) state.SkipWithError("sync -f failed");
        flushSeconds += Seconds(std::chrono::steady_clock::now() - f0);
        state.ResumeTiming();

        auto t0 = std::chrono::steady_clock::now();
        Loaded loaded = Load(work.string());
        for (auto& project : loaded.result.projects)
            for (auto& component : project.memoryComponents) {
                auto code = component->Code();
                code->ReplaceLine(1, code->Lines(1, 1));
            }
        host::files::SaveProjects(loaded.result);
        loadSaveSeconds += Seconds(std::chrono::steady_clock::now() - t0);
    }
    fs::remove_all(work);
    fs::remove_all(copy);
    state.counters["cp_r_ms"] = 1000 * copySeconds / static_cast<double>(state.iterations());
    state.counters["load_save_ms"] = 1000 * loadSaveSeconds / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp_r"] = loadSaveSeconds / copySeconds;
    state.counters["cp_r_then_sync_ms"] = 1000 * (copySeconds + flushSeconds) / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp_r_then_sync"] = loadSaveSeconds / (copySeconds + flushSeconds);
}

// The guard against saving over a file someone changed meanwhile, per line of the 200,000-line
// corpus: 0 hashing the bytes as they are loaded, 1 checking a file before replacing it by its size
// and times alone, 2 checking one changed just before the load, which is read and hashed again.
void BM_SaveCheck(benchmark::State& state) {
    std::string folder = bench::EnsureCorpus(OptionsFor(200'000));
    struct File {
        std::string path;
        std::string bytes;
        platform::FileStamp stamp;
    };
    std::vector<File> files;
    std::size_t lines = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        File file{entry.path().string(), {}, {}};
        if (!platform::ReadWholeFile(file.path, file.bytes, nullptr, &file.stamp)) continue;
        file.stamp.recent = state.range(0) == 2;
        lines += static_cast<std::size_t>(std::count(file.bytes.begin(), file.bytes.end(), '\n'));
        files.push_back(std::move(file));
    }
    for (auto _ : state) {
        for (const File& file : files) {
            if (state.range(0) == 0)
                benchmark::DoNotOptimize(platform::ContentHash(file.bytes));
            else if (platform::CheckFileAsRead(file.path, file.stamp) != platform::FileCheck::Unchanged)
                state.SkipWithError("a corpus file changed");
        }
    }
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Load)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcOfLineEveryLine)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceLineEveryLine)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCheck)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSaveVersusCopy)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
