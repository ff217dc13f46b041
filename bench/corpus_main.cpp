// vantix_corpus FOLDER [LINES] [MODULES]: writes the benchmark corpus.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corpus_generator.h"

// A missing FOLDER exits with 2 after the usage line, while --help prints the same line and exits
// with 0.
int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: vantix_corpus FOLDER [LINES] [MODULES]\n");
        return argc < 2 ? 2 : 0;
    }
    vantix::bench::CorpusOptions options;
    // strtoul gives 0 for text that is not a number, so such arguments fail the check below, which
    // also keeps GenerateCorpus from dividing by zero.
    if (argc > 2) options.targetLines = std::strtoul(argv[2], nullptr, 10);
    if (argc > 3) options.modules = std::strtoul(argv[3], nullptr, 10);
    if (options.targetLines == 0 || options.modules == 0) {
        std::fprintf(stderr, "vantix_corpus: LINES and MODULES must be positive numbers\n");
        return 2;
    }
    auto s = vantix::bench::GenerateCorpus(argv[1], options);
    std::printf("%zu files, %zu lines, %zu bytes, %zu procedures\n", s.files, s.lines, s.bytes, s.procedures);
    return 0;
}
