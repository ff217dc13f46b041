#pragma once
// Putting the procedures of one code module into a new order: the kind names the order is read
// back from, the orders a column sort gives, and the rewrite of the module. Each procedure moves
// as the block the editor delimits for it, with the comment lines above its declaration; the
// declarations section stays where it is.

#include <functional>
#include <string>
#include <vector>

#include "code/declarations.h"
#include "host/code_module.h"
#include "settings/error_report.h"

namespace vantix::settings {

// "Sub" 1, "Function" 2, "Property Get" 3, "Property Let" 4, "Property Set" 5; 0 for any other
// text (compared exactly).
int iGetDeclarationTypeOfName(const std::string& sKindName);
// The reverse; "" for 0 or any other value.
std::string sGetDeclarationTypeName(int iDeclarationType);
// "Private", "Friend", "Public", or "" for a declaration that states no scope.
std::string sGetScopeName(int iScope);
// The editor's kind for a declaration type: the three property kinds, else the plain procedure.
host::vbext_ProcKind eProcKindOfDeclarationType(int iDeclarationType);

// One procedure of the chosen order.
struct SortedProcedure {
    int DeclarationType = code::eDeclarationTypeUnknown;
    std::string Name;
    bool operator==(const SortedProcedure&) const = default;
};

// The columns a list of procedures sorts by.
enum class ProcedureSortKey { Scope, Kind, Name };

// The column text a procedure shows for a key.
std::string sSortColumnText(const code::DeclarationInfo& procedure, ProcedureSortKey eKey);

// The procedures (in line order) sorted by a column's text, ascending; procedures with the same
// text keep their line order, so sorting a sorted module again gives the same order.
std::vector<SortedProcedure> colSortProcedures(const code::DeclarationCollection& procedures, ProcedureSortKey eKey);

struct RewriteServices {
    // Unexpected editor failures: number, description, procedure, failing statement.
    ErrorReport errorReport;
    // Called once per procedure with the percentage done; false stops after that procedure.
    std::function<bool(long lPercent)> progress;
};

enum class RewriteOutcome {
    Done,
    // A procedure could no longer be found, or the user cancelled: what moved stays moved.
    Stopped,
    // An editor call failed: the module holds its text from before the rewrite again (or, when
    // even that failed, the error report carried the lost block).
    Failed,
    // A conditional compilation block holds several procedures: moving them would move code into
    // or out of it, so nothing was changed.
    Refused,
};

// The first procedure whose block opens or closes a conditional compilation block (#If ...
// #End If) that it does not also close or open, so that it cannot move without changing which
// code is compiled; "" when every procedure can move.
std::string sFindUnmovableProcedure(host::CodeModule& codeModule);

// How the module's lines fall into what stays and what moves.
struct BlockLayout {
    // The lines that stay at the top: the declarations section, and the lines above the first
    // procedure that close a conditional block the declarations opened.
    long lFixedLines = 0;
    // The lines that stay at the bottom, counted from the end: those after the last procedure's
    // End statement, from the first that is not blank (comments, directives).
    long lTrailingLines = 0;
    // As sFindUnmovableProcedure.
    std::string sUnmovable;
};
BlockLayout objExamineBlocks(host::CodeModule& codeModule);

// Rewrites the module with its procedures in the given order: the declarations section
// unchanged, then each procedure preceded by exactly one empty line, its comment lines and
// member text kept, then the lines that belonged to no procedure block. Blank lines at either end
// of a block are dropped; the indentation of its first kept line stays. Refused, changing
// nothing, when sFindUnmovableProcedure names a procedure.
RewriteOutcome RewriteProcedures(host::CodeModule& codeModule, const std::vector<SortedProcedure>& order,
                                 const RewriteServices& services);

}  // namespace vantix::settings
