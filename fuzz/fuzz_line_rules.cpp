// The line rules over a module made of the input's lines: logical lines, comments, expressions, and
// the bounds of every procedure the editor finds.

#include "code/declarations.h"
#include "code/line_rules.h"
#include "fuzz_input.h"
#include "host/host_error.h"

using namespace vantix;

// Turns each input into a module whose lines are the input's lines, runs every line rule on each
// line, then reads bounds and declaration for each procedure found; results are discarded, so the
// run checks only that the calls complete.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ModuleUnderTest module(fuzz::AsText(data, size));
    host::CodeModule& code = module.Code();
    // A HostError ends the input quietly; any other exception still reaches the fuzzer.
    try {
        const long count = code.CountOfLines();
        // Lines are 1-based up to CountOfLines inclusive; bIsInsideComment is asked at the middle
        // of the first line, size/2 + 1, so a 4-character line gives 3 and an empty one gives 1.
        for (long line = 1; line <= count; ++line) {
            std::string first;
            long last = 0;
            const std::string logical = code::sGetLogicalLine(code, line, first, last);
            (void)code::sGetLogicalLineEndingAt(code, line);
            (void)code::bEndsWithContinuation(first);
            (void)code::bIsCommentLine(first);
            (void)code::sRemoveComment(logical);
            (void)code::bIsInsideComment(first, static_cast<long>(first.size() / 2) + 1);
            (void)code::lGetExpressionStart(first, ',');
            (void)code::sRemoveEnclosedText(first, "\"", "\"");
            (void)code::sRemoveEnclosedText(first, "(", ")");
        }
        // Names and kinds reported by the walk are fed back to the by-name lookups, duplicates
        // included.
        for (const code::ProcedureRef& procedure : code::colGetProcedures(code)) {
            // Zeroed output slots, so their values are defined even when a lookup fails.
            long start = 0, firstLine = 0, lastLine = 0, end = 0;
            (void)code::bGetProcedureLines(code, procedure.Name, procedure.ProcKind, start, firstLine, lastLine, end);
            (void)code::sGetProcedureDeclaration(code, procedure.Name, procedure.ProcKind);
        }
    } catch (const host::HostError&) {}
    return 0;
}
