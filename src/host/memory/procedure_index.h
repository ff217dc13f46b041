#pragma once
// The editor's own view of where procedures are in a module: line classes, the procedure list and
// the rule that assigns every line to the declarations section or to one procedure.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/memory/line_store.h"
#include "host/types.h"

namespace vantix::host::memory {

// What the editor's parser sees in one logical line (continued physical lines joined).
struct LineClass {
    enum class Kind { NonCode, Code, ProcDecl, ProcEnd, ProcDeclAndEnd };
    Kind kind = Kind::NonCode;
    vbext_ProcKind procKind = vbext_pk_Proc;
    std::string name;  // procedure declarations only
    bool operator==(const LineClass&) const = default;
    bool IsDeclaration() const { return kind == Kind::ProcDecl || kind == Kind::ProcDeclAndEnd; }
    bool IsEnd() const { return kind == Kind::ProcEnd || kind == Kind::ProcDeclAndEnd; }
};

LineClass ClassifyLogicalLine(std::string_view text);
// True when the line, right-trimmed, ends with the continuation mark " _".
bool EndsWithContinuation(std::string_view line);
// Appends the next physical line to a logical line that ends with the continuation mark.
void JoinContinuation(std::string& logical, std::string_view next);
// Edits that cannot change how lines classify, so that an editor keeps its procedure bounds.
// Spaces put before a line or taken from its start: words are read past any run of blanks, on
// continued lines too.
bool OnlyLeadingSpacesDiffer(std::string_view a, std::string_view b);
// A line number put before the first line of a statement or taken from it, where the statement
// after it is one that the number cannot change: not empty, not a comment (a comment behind a
// number is code), not a Rem and not starting with a digit.
bool OnlyLineNumberDiffers(std::string_view a, std::string_view b);

struct ProcedureEntry {
    std::string name;
    vbext_ProcKind kind = vbext_pk_Proc;
    long bodyLine = 0;        // first physical line of the declaration
    long declarationEnd = 0;  // last physical line of the declaration
    long endLine = 0;         // line of its End statement (or where it stops without one)
};

// Procedure bounds of one module. Built from all lines in one pass; edits either shift it or
// mark it stale, and the next query rebuilds it, so a burst of edits costs one rebuild.
class ProcedureIndex {
public:
    void MarkStale() { m_bValid = false; }
    bool IsValid() const { return m_bValid; }
    void Rebuild(const LineStore& lines);
    // The same built from logical lines given in order, for a reader that classifies them anyway:
    // BeginBuild, AddLogicalLine for each (its first and last physical line), FinishBuild.
    void BeginBuild();
    void AddLogicalLine(long first, long last, const LineClass& lineClass);
    void FinishBuild(long countOfLines);
    // Moves every recorded line at or after fromLine by delta (lines inserted or deleted there,
    // none of them a declaration, an End or a declarations-section statement).
    void Shift(long fromLine, long delta);

    // True when a procedure has no End line of its own; its end then moves with other lines, so
    // edits cannot shift the index.
    bool HasUnterminatedProcedure() const { return m_bUnterminated; }

    const std::vector<ProcedureEntry>& Procedures() const { return m_colProcedures; }
    long CountOfDeclarationLines(long countOfLines) const;
    // Body line of the first procedure, or countOfLines + 1 when there is none.
    long FirstBodyLine(long countOfLines) const;
    // Index into Procedures() of the procedure owning the line, -1 for the declarations section.
    long ProcedureOfLine(long line, long countOfLines) const;
    long StartLine(long index, long countOfLines) const;
    long CountLines(long index, long countOfLines) const;
    // Index of the procedure of that name (case-insensitive) and kind, -1 when none.
    long Find(std::string_view name, vbext_ProcKind kind) const;

private:
    std::vector<ProcedureEntry> m_colProcedures;
    std::unordered_map<std::string, long> m_colByKey;
    long m_lLastDeclarationCode = 0;  // last code line above the first procedure
    bool m_bUnterminated = false;
    bool m_bOpen = false;  // while building: the last procedure has no End yet
    bool m_bValid = false;
};

}  // namespace vantix::host::memory
