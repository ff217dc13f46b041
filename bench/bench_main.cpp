// The benchmarks run with the heap prepared as the command line prepares it.
#include <benchmark/benchmark.h>

#include "platform/heap_tuning.h"

int main(int argc, char** argv) {
    vantix::platform::PrepareHeapForLargeModels(vantix::platform::kLargeModelHeapBytes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
