// vantix: runs the add-in's features on exported VBA project folders.
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "platform/heap_tuning.h"

int main(int argc, char** argv) {
    // A run loads whole projects and builds its results in one go.
    vantix::platform::PrepareHeapForLargeModels(vantix::platform::kLargeModelHeapBytes);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return vantix::cli::RunCommandLine(arguments, std::cout, std::cerr);
}
