#include "host/code_module.h"

namespace vantix::host {

bool CodeModule::ProcSpanOfLine(long line, ProcedureSpan& span) {
    span = {};
    span.name = ProcOfLine(line, span.kind);
    if (span.name.empty()) return false;
    span.startLine = ProcStartLine(span.name, span.kind);
    span.bodyLine = ProcBodyLine(span.name, span.kind);
    span.countLines = ProcCountLines(span.name, span.kind);
    if (span.startLine <= line && line < span.startLine + span.countLines) return true;
    // The by-name answers are an earlier procedure's: this one runs on while the lines name it.
    const long total = CountOfLines();
    long last = line;
    for (vbext_ProcKind kind = vbext_pk_Proc; last < total; ++last) {
        if (ProcOfLine(last + 1, kind) != span.name || kind != span.kind) break;
    }
    span.startLine = line;
    span.bodyLine = line;
    span.countLines = last - line + 1;
    return true;
}

}  // namespace vantix::host
