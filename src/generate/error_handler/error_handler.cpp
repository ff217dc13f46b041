/*
 * Adds the settings' error-handler template around a procedure's body. The template is expanded
 * for the procedure and split into a head and a tail. The head goes below the declarations that
 * open the body, and the tail goes above the procedure's last line, or above the blank line just
 * before it.
 */
#include "generate/error_handler/error_handler.h"

#include <algorithm>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "generate/active_place.h"
#include "generate/headers/headers.h"
#include "generate/variables/template_variables.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::generate {
namespace {

// Start of the line break that ends at the LF at pos (a CR before it belongs to it).
std::size_t BreakStart(const std::string& text, std::size_t lf) { return lf > 0 && text[lf - 1] == '\r' ? lf - 1 : lf; }

}  // namespace

ErrorHandlerParts SplitErrorHandler(const std::string& sText) {
    ErrorHandlerParts parts;
    const std::size_t marker = sText.find(kProcedureBody);
    if (marker != std::string::npos) {
        // The tail starts after the LF of the marker's line; if that line has no LF, the tail
        // stays empty.
        const std::size_t after = sText.find('\n', marker);
        if (after != std::string::npos) parts.tail = sText.substr(after + 1);
        // The search starts one character before the marker, so the break that ends the previous
        // line is found; the head stops before that break, CR included.
        const std::size_t before = marker == 0 ? std::string::npos : sText.rfind('\n', marker - 1);
        if (before != std::string::npos) parts.head = sText.substr(0, BreakStart(sText, before));
        return parts;
    }
    // The text is upper-cased only to find the position, while head and tail are cut from the
    // original text.
    const std::size_t onError = platform::sUpperCase1252(sText).find("ON ERROR GOTO ");
    if (onError != std::string::npos) {
        const std::size_t lf = sText.find('\n', onError);
        if (lf != std::string::npos) {
            // Here the head keeps its line break, so the tail begins on a line of its own.
            parts.head = sText.substr(0, lf + 1);
            parts.tail = sText.substr(lf + 1);
            return parts;
        }
    }
    parts.head = sText;
    return parts;
}

bool bAddErrorHandlerTo(const GenerateContext& ctx, const std::string& sProcName, host::vbext_ProcKind eProcKind) {
    const ActivePlace place = GetActivePlace(ctx);
    if (!place) return false;
    host::CodeModule& module = *place.module;
    const int type = code::iGetProcedureType(module, sProcName, eProcKind);
    if (type == code::eProcedureTypeNone) return false;
    const std::string text =
        sExpandTemplate(ctx, "", ctx.settings->errorHandlerText, place.project, place.component, sProcName, type);
    // An empty handler template counts as success with nothing inserted.
    if (text.empty()) return true;
    const ErrorHandlerParts parts = SplitErrorHandler(text);

    long start = 0, first = 0, last = 0, end = 0;
    if (!code::bGetProcedureLines(module, sProcName, eProcKind, start, first, last, end)) return false;

    // The head goes below the declarations that open the body: blank lines, Const, Dim and Static
    // statements, comments, and the lines they continue onto.
    long c = last + 1;
    std::string previous = code::sReadLine(module, last);
    while (c < end) {
        const std::string line = code::sReadLine(module, c);
        const std::string_view trimmed = platform::Trim(line);
        const bool passed = trimmed.empty() || code::bStartsWithKeyword(trimmed, "Const") ||
                            code::bStartsWithKeyword(trimmed, "Dim") || code::bStartsWithKeyword(trimmed, "Static") ||
                            code::bIsCommentLine(line) || code::bEndsWithContinuation(previous);
        if (!passed) break;
        previous = line;
        ++c;
    }
    long e = end;
    // When the line above `end` is blank, the tail goes above that blank line.
    if (platform::Trim(code::sReadLine(module, end - 1)).empty()) e = end - 1;
    // `e` is never above `c`, so the tail is never placed above the head.
    e = std::max(e, c);

    const long headBreaks = lCountLineBreaks(parts.head);
    // When no body lies between the two places, the whole text minus the marker goes in as one
    // block.
    if (c == e) {
        const std::string whole = sReplaceAll(text, kProcedureBody, "");
        if (!code::GuardedCall([&] { module.InsertLines(c, whole); })) return false;
        code::GoToLine(ctx.code(), e + headBreaks);
        return true;
    }
    // The tail is inserted first because it lies below `c`: inserting the head first would shift
    // the lines and make `e` wrong.
    if (!code::GuardedCall([&] { module.InsertLines(e, parts.tail); })) return false;
    if (!code::GuardedCall([&] { module.InsertLines(c, parts.head); })) {
        // The tail alone would leave a handler without its On Error line: take it out again.
        const long tailLines = lCountLineBreaks(parts.tail) + 1;
        code::GuardedCall([&] { module.DeleteLines(e, tailLines); });
        return false;
    }
    // Puts the cursor on the first line of the old body, which now sits just below the inserted
    // head.
    code::GoToLine(ctx.code(), e + headBreaks + 1);
    return true;
}

void AddErrorHandler(const GenerateContext& ctx) {
    std::string name;
    host::vbext_ProcKind kind = host::vbext_pk_Proc;
    // Gives up without a message when no procedure or name is found; bGetCurrentProcedure's `true`
    // argument asks it to report on its own.
    if (!code::bGetCurrentProcedure(ctx.code(), true, name, kind) || name.empty()) return;
    bAddErrorHandlerTo(ctx, name, kind);
}

void AddProcedureHeaderAndErrorHandler(const GenerateContext& ctx) {
    if (AddProcedureHeader(ctx)) AddErrorHandler(ctx);
}

}  // namespace vantix::generate
