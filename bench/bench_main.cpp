// The benchmarks run with the heap prepared as the command line prepares it.
#include <benchmark/benchmark.h>

#include "platform/heap_tuning.h"

int main(int argc, char** argv) {
    vantix::platform::PrepareHeapForLargeModels(std::size_t{512} << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
