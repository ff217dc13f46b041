#pragma once
// The textual rules by which every feature reads Basic source: comments, string literals,
// continued lines, member-access expressions, With blocks and procedure ends. None tokenizes the
// language; each looks only at the characters it needs. Positions and lines are 1-based,
// keywords are compared without regard to case (the text itself is never re-cased), names as
// written; trimming (platform::Trim) removes spaces only, as the language's Trim does. Module
// reads are guarded: a line outside the module or a failed read is an empty text, and nothing
// here throws.

#include <string>
#include <string_view>
#include <vector>

#include "code/keyed_collection.h"
#include "host/vbe.h"
#include "platform/text_trim.h"

namespace vantix::platform {
class UserStore;
}

namespace vantix::code {

// The pieces between commas that stand outside parentheses and string literals, untrimmed.
std::vector<std::string_view> SplitList(std::string_view list);

// Words of a statement: any run of blanks (spaces, tabs) separates them.
inline bool bIsBlank(char c) { return c == ' ' || c == '\t'; }
// The first word after any leading blanks, "" when there is none.
std::string_view svFirstWord(std::string_view sText);
// The text after the first word and the blanks that follow it.
std::string_view svAfterFirstWord(std::string_view sText);
// True when the first word is the keyword, in any letter case.
bool bStartsWithKeyword(std::string_view sText, std::string_view keyword);
// True for "End Sub", "End Function" and "End Property" in any letter case and spacing.
bool bIsProcedureEnd(std::string_view statement);
// A name without one trailing type-declaration character ("$ % & ! # @"): it belongs to the type.
std::string_view svWithoutTypeCharacter(std::string_view sName);

// Physical line lLine of the module, "" when it does not exist or the read fails.
std::string sReadLine(host::CodeModule& codeModule, long lLine);

// True when the right-trimmed text ends with the continuation mark " _".
bool bEndsWithContinuation(const std::string& sText);

bool bIsCommentLine(const std::string& sText);
// True when an apostrophe outside string literals stands within the first lColumn characters.
bool bIsInsideComment(const std::string& sText, long lColumn);
// Removes every complete segment from an opening to the next closing delimiter (innermost
// opening first); an unterminated segment and what follows it stay.
std::string sRemoveEnclosedText(const std::string& sText, const std::string& opening, const std::string& closing);
// Non-overlapping occurrences, searched from the start; 0 for an empty searched text.
long lCountOccurrences(const std::string& sText, const std::string& sSearched);
// The text before the first " '" when an even number of quotes precedes it; else unchanged.
std::string sRemoveComment(const std::string& sText);

// Joins lLine and the lines it continues onto; firstLine receives lLine's raw text and
// lastLine the last line read (the empty line that ended the join, if one did).
std::string sGetLogicalLine(host::CodeModule& codeModule, long lLine, std::string& firstLine, long& lastLine);
// The part of lLine's logical line that stands on the lines above it ("" if none).
std::string sGetPrecedingContinuedLines(host::CodeModule& codeModule, long lLine);
// sGetPrecedingContinuedLines followed by the trimmed text of lLine.
std::string sGetLogicalLineEndingAt(host::CodeModule& codeModule, long lLine);

// First and last line of the procedure's declaration statement; both 0 for a missing procedure.
void GetProcedureDeclarationLines(host::CodeModule& codeModule, const std::string& sProcName,
                                  host::vbext_ProcKind eProcKind, long& firstLine, long& lastLine);
// The declaration as one trimmed logical line without its comment; "" for a missing procedure.
std::string sGetProcedureDeclaration(host::CodeModule& codeModule, const std::string& sProcName,
                                     host::vbext_ProcKind eProcKind);

// Position just before the expression that ends the text, 0 when the whole text is the
// expression. cStop ends the scan outside parentheses.
long lGetExpressionStart(const std::string& sText, char cStop);
// True for "" and for one of " ,()[]." or a tab.
bool bIsWordDelimiter(const std::string& character);
// The expression ending sText (the text up to the cursor on lLine), a leading dot completed from
// the enclosing With blocks of the procedure.
std::string sGetFullExpression(host::CodeModule& codeModule, const std::string& sText, long lLine,
                               const std::string& sProcName, host::vbext_ProcKind eProcKind);
// The procedure's range start, declaration lines and End line; false (all outputs 0 or partly
// set) when the procedure or its End line is not found.
bool bGetProcedureLines(host::CodeModule& codeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind,
                        long& startLine, long& declarationFirstLine, long& declarationLastLine, long& endLine);
// The same for the procedure standing at lines lStartLine..lStartLine+lCountLines-1 with its
// declaration at lBodyLine, as the procedure walk gives it (a duplicate's by-name answers are the
// first one's).
bool bGetProcedureLinesAt(host::CodeModule& codeModule, long lStartLine, long lBodyLine, long lCountLines,
                          long& declarationFirstLine, long& declarationLastLine, long& endLine);
// The same for the physical procedure whose declaration starts at lBodyLine, as the procedure
// declarations list it: each of two procedures that share a name and kind gets its own lines.
bool bGetProcedureLinesOfDeclaration(host::CodeModule& codeModule, long lBodyLine, long& startLine,
                                     long& declarationFirstLine, long& declarationLastLine, long& endLine);

// The editor's tab width from the per-user store, 4 when it cannot be read.
long lGetTabWidth(platform::UserStore* store);

// Trimmed text before the first delimiter, "" when the delimiter is absent.
std::string sGetTextBefore(const std::string& sText, const std::string& delimiter);
// Position of the last occurrence lying within the first lStart characters (lStart -1: the whole
// text; beyond the length: lowered to it); 0 when not found or lStart is 0 or below -1.
long lInStrRevBounded(const std::string& sText, const std::string& sSearched, long lStart);
// Pieces between delimiters, empty pieces kept; a text without the delimiter is one piece.
std::vector<std::string> SplitText(const std::string& sText, const std::string& delimiter);

template <class T>
bool bExistsKey(const KeyedCollection<T>& col, const std::string& key) {
    return col.Exists(key);
}

}  // namespace vantix::code
