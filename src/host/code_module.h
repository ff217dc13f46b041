#pragma once
// A component's code: the lines the user sees in the code window. Lines are 1-based; header and
// hidden attribute lines of the exported file are not lines of the module. Ranges are inclusive.
// Every failing call throws HostError with the editor's number.

#include "host/types.h"

namespace vantix::host {

// Where one procedure lies, as it stands in the module.
struct ProcedureSpan {
    std::string name;
    vbext_ProcKind kind = vbext_pk_Proc;
    long startLine = 0;
    long bodyLine = 0;
    long countLines = 0;
};

class CodeModule {
public:
    virtual ~CodeModule() = default;

    virtual std::shared_ptr<VBComponent> Parent() = 0;
    virtual std::shared_ptr<host::CodePane> CodePane() = 0;
    virtual std::string Name() = 0;

    // Lines start..start+count-1 joined by CR LF, no trailing break; a count past the end is clamped.
    virtual std::string Lines(long startLine, long count) = 0;
    virtual long CountOfLines() = 0;
    // Number of the last line of the declarations section (all lines when there is no procedure).
    virtual long CountOfDeclarationLines() = 0;

    // Text with embedded line breaks (CR LF, CR or LF) becomes several lines; "" is one empty line.
    virtual void InsertLines(long line, const std::string& text) = 0;
    virtual void DeleteLines(long startLine, long count = 1) = 0;
    virtual void ReplaceLine(long line, const std::string& text) = 0;
    // Inserts above the first procedure, or at the end of a module without procedures.
    virtual void AddFromString(const std::string& text) = 0;

    // Name of the procedure holding the line ("" in the declarations section); writes its kind.
    virtual std::string ProcOfLine(long line, vbext_ProcKind& kind) = 0;
    // Error 35 for an unknown name or a kind the name does not have.
    virtual long ProcStartLine(const std::string& procName, vbext_ProcKind kind) = 0;
    virtual long ProcBodyLine(const std::string& procName, vbext_ProcKind kind) = 0;
    virtual long ProcCountLines(const std::string& procName, vbext_ProcKind kind) = 0;
    // The procedure holding the line, the one standing there also when an earlier procedure has the
    // same name and kind (the calls above answer for the first). False in the declarations section
    // and outside the module. The editor's own model answers by name, so a later duplicate is given
    // from that line to where ProcOfLine stops naming it, with the line as its body line.
    virtual bool ProcSpanOfLine(long line, ProcedureSpan& span);

    // Searches from (startLine, startColumn) to (endLine, endColumn); end values of 0 or -1 mean
    // the end of the module or line, and an end column past the line is clamped. On a match the
    // four positions are set to it, the end column one past its last character. Match case with
    // pattern search raises error 5.
    virtual bool Find(const std::string& target, long& startLine, long& startColumn, long& endLine, long& endColumn,
                      bool wholeWord = false, bool matchCase = false, bool patternSearch = false) = 0;
};

}  // namespace vantix::host
