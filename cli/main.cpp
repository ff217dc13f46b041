// vantix: runs the add-in's features on exported VBA project folders.
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return vantix::cli::RunCommandLine(arguments, std::cout, std::cerr);
}
