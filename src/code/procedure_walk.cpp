#include "code/procedure_walk.h"

#include <algorithm>

#include "code/guarded.h"

namespace vantix::code {

std::vector<host::ProcedureSpan> WalkProcedures(host::CodeModule& module) {
    std::vector<host::ProcedureSpan> procedures;
    const long total = GuardedRead([&] { return module.CountOfLines(); }, 0L);
    long line = std::max(1L, GuardedRead([&] { return module.CountOfDeclarationLines(); }, 0L) + 1);
    while (line <= total) {
        host::ProcedureSpan span;
        if (!GuardedRead([&] { return module.ProcSpanOfLine(line, span); }, false) || span.countLines <= 0) break;
        // A span that ends at or before the line (a model answering for another procedure) still moves on.
        const long next = std::max(line + 1, span.startLine + span.countLines);
        procedures.push_back(std::move(span));
        line = next;
    }
    return procedures;
}

}  // namespace vantix::code
