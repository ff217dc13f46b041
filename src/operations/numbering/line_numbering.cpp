#include "operations/numbering/line_numbering.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/jump_targets.h"
#include "code/line_rules.h"
#include "host/host_error.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

constexpr long kMaxLineNumber = 65535;
constexpr std::size_t kPrefixWidth = 6;
constexpr std::size_t kPrefixWidthVersion2 = 7;
constexpr std::string_view kShiftPrefix = "      ";
constexpr std::string_view kShiftPrefixVersion2 = "       ";

// Keywords in any letter case: files written outside the editor are not re-cased.
bool bStartsWith(std::string_view text, std::string_view start) {
    return platform::bStartsWithIgnoreCase1252(text, start);
}

bool bEndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool bStartsWithDigitOneToNine(std::string_view text) { return !text.empty() && text[0] >= '1' && text[0] <= '9'; }

// Trailing blanks removed, the text ends with " _".
bool bEndsWithContinuationMark(std::string_view text) {
    return bEndsWith(text.substr(0, text.find_last_not_of(' ') + 1), " _");
}

bool bStartsWithBlanks(std::string_view text, std::size_t count) {
    return text.size() >= count && text.find_first_not_of(' ') >= count;
}

// Statement starts that adding shifts rather than numbers.
constexpr std::array<std::string_view, 3> kShiftedStatements{"Const ", "Static ", "Dim "};
constexpr std::array<std::string_view, 3> kProcedureKeywords{"Function ", "Sub ", "Property "};
constexpr std::array<std::string_view, 3> kScopeKeywords{"Private ", "Friend ", "Public "};

bool bIsProcedureHeader(const std::string& trimmed) {
    // Every keyword above starts with one of these letters; most lines start with another.
    if (trimmed.empty() || std::string_view("FSP").find(trimmed.front()) == std::string_view::npos) return false;
    for (std::string_view keyword : kProcedureKeywords) {
        if (bStartsWith(trimmed, keyword)) return true;
    }
    for (std::string_view scope : kScopeKeywords) {
        if (!bStartsWith(trimmed, scope)) continue;
        const std::string_view rest = std::string_view(trimmed).substr(scope.size());
        for (std::string_view keyword : kProcedureKeywords) {
            if (bStartsWith(rest, keyword)) return true;
        }
    }
    return false;
}

bool bIsShiftedStatement(const std::string& trimmed) {
    if (trimmed.empty() || std::string_view("CSDcsd").find(trimmed.front()) == std::string_view::npos) return false;
    for (std::string_view start : kShiftedStatements) {
        if (!bStartsWith(trimmed, start)) continue;
        // "Dim x: x = 1" holds a statement that can carry a number.
        return start != "Dim " || trimmed.find(':') == std::string::npos;
    }
    return false;
}

bool bIsLineLabel(const std::string& trimmed) {
    // A label ends in ":"; most lines hold none and need no closer look.
    if (trimmed.find(':') == std::string::npos) return false;
    const std::string codePart(platform::TrimRight(code::sRemoveComment(trimmed)));
    return bEndsWith(codePart, ":") && trimmed.find("Case ") == std::string::npos;
}

// Reads one line; a failed read gives nothing so that the caller can keep its previous text.
bool bTryReadLine(host::CodeModule& module, long line, std::string& text) {
    return code::GuardedCall([&] { text = module.Lines(line, 1); });
}

// The lines of a procedure body, read in one call: the editor joins them with CR LF and no line
// holds a break of its own. Where that call fails the lines are read one by one.
class BodyLines {
public:
    BodyLines(host::CodeModule& module, long firstLine, long lastLine) : module(module), firstLine(firstLine) {
        const long count = lastLine - firstLine + 1;
        if (count < 1 || !code::GuardedCall([&] { joined = module.Lines(firstLine, count); })) return;
        std::size_t start = 0;
        for (;;) {
            const std::size_t breakAt = joined.find("\r\n", start);
            places.push_back({start, (breakAt == std::string::npos ? joined.size() : breakAt) - start});
            if (breakAt == std::string::npos) break;
            start = breakAt + 2;
        }
        if (static_cast<long>(places.size()) != count) places.clear();
    }

    // The line into text, keeping its room; false, and text as it was, when it cannot be read.
    bool bRead(long line, std::string& text) const {
        const auto index = static_cast<std::size_t>(line - firstLine);
        if (line < firstLine || index >= places.size()) return bTryReadLine(module, line, text);
        text.assign(joined, places[index].first, places[index].second);
        return true;
    }

    // The line without a copy where the body was read whole, else read into `scratch`; false when
    // it cannot be read.
    bool bView(long line, std::string& scratch, std::string_view& text) const {
        const auto index = static_cast<std::size_t>(line - firstLine);
        if (line >= firstLine && index < places.size()) {
            text = std::string_view(joined).substr(places[index].first, places[index].second);
            return true;
        }
        if (!bTryReadLine(module, line, scratch)) return false;
        text = scratch;
        return true;
    }

private:
    host::CodeModule& module;
    long firstLine;
    std::string joined;
    std::vector<std::pair<std::size_t, std::size_t>> places;
};

// What one pass over a procedure body finds: the numeric labels its statements jump to, and
// whether a line starts with a line number (a digit 1 to 9 not on a continued line) that is not
// one of those labels.
struct BodyScan {
    code::JumpTargets targets;
    bool hasLineNumbers = false;
};

BodyScan objScanBody(const BodyLines& body, long firstLine, long lastLine) {
    BodyScan scan;
    std::vector<unsigned long> numbers;
    std::string scratch;
    std::string_view previous;
    std::string previousCopy;  // the previous line when it was read into the scratch text
    std::string_view text;
    for (long line = firstLine; line <= lastLine; ++line) {
        // A line that cannot be read counts as the previous line read again.
        if (!body.bView(line, scratch, text)) text = previous;
        if (bStartsWithDigitOneToNine(text) && !bEndsWithContinuationMark(previous))
            numbers.push_back(code::LeadingLineNumber(text));
        scan.targets.ReadLine(text);
        if (text.data() == scratch.data()) {
            previousCopy.assign(text);
            previous = previousCopy;
        } else {
            previous = text;
        }
    }
    scan.targets.Finish();
    scan.hasLineNumbers = std::any_of(numbers.begin(), numbers.end(),
                                      [&](unsigned long number) { return !scan.targets.Contains(number); });
    return scan;
}

// A line that starts with one of the procedure's jump targets: a label the code needs, never a
// line number to renumber or take away.
bool bIsJumpLabel(std::string_view raw, bool continuation, const code::JumpTargets& targets) {
    return !continuation && !targets.Empty() && targets.Contains(code::LeadingLineNumber(raw));
}

// The counter itself when no jump names it, else the next number on from it that none names.
long lFreeLineNumber(long number, long increment, const code::JumpTargets& targets) {
    // Each step moves on; there are never more targets than steps needed to pass them all.
    for (std::size_t tries = 0; targets.Contains(static_cast<unsigned long>(number)) && tries < 1u << 20; ++tries) {
        number += increment;
        if (number > kMaxLineNumber) number = increment;
    }
    return number;
}

}  // namespace

LineNumberingSettings ReadLineNumberingSettings(const settings::Settings& source) {
    LineNumberingSettings result;
    result.increment = source.LineNumberIncrementOrDefault();
    result.uniqueNumbersInProject = source.useUniqueLineNumbersInProject;
    result.version2 = source.lineNumberingVersion2;
    return result;
}

std::string sGetLineNumberPrefix(long number) {
    std::string prefix = std::to_string(number);
    if (prefix.size() < kPrefixWidth)
        prefix.resize(kPrefixWidth, ' ');
    else
        prefix += ' ';
    return prefix;
}

std::string sGetLineNumberPrefixVersion2(long number) {
    std::string prefix = std::to_string(number);
    if (prefix.size() < kPrefixWidthVersion2) prefix.resize(kPrefixWidthVersion2, ' ');
    return prefix;
}

bool bIsContinuedText(const std::string& previousTrimmed) {
    const std::size_t length = previousTrimmed.size();
    const std::string_view lastTwo =
        length > 2 ? std::string_view(previousTrimmed).substr(length - 2) : std::string_view(previousTrimmed);
    // The last two characters, blanks trimmed, are "_".
    return lastTwo == "_" || lastTwo == " _" || lastTwo == "_ ";
}

eNumberingAction eClassifyLineForNumbering(const std::string& trimmed, const std::string& raw,
                                           const std::string& previousTrimmed, const std::string& lastNumbered) {
    if (bIsContinuedText(previousTrimmed)) return eNumberingAction::Shift;
    if (trimmed.empty()) return raw.empty() ? eNumberingAction::Leave : eNumberingAction::Shift;
    if (bStartsWith(trimmed, "#")) return eNumberingAction::Leave;
    if (code::bIsCommentLine(trimmed) || bIsShiftedStatement(trimmed)) return eNumberingAction::Shift;
    if (bIsProcedureHeader(trimmed) || bIsLineLabel(trimmed)) return eNumberingAction::Leave;
    if (bStartsWith(lastNumbered, "Select Case") && bStartsWith(trimmed, "Case")) return eNumberingAction::Shift;
    return eNumberingAction::Number;
}

bool bLineHasNumberPrefix(std::string_view text) {
    if (bStartsWith(platform::Trim(text), "#")) return false;
    return bStartsWithDigitOneToNine(text) || bStartsWithBlanks(text, kPrefixWidth);
}

std::string_view svRemoveNumberPrefix(std::string_view text) {
    std::size_t count = 0;
    while (count < kPrefixWidth && count < text.size() &&
           (text[count] == ' ' || (text[count] >= '0' && text[count] <= '9')))
        ++count;
    return text.substr(count);
}

std::string_view svRemoveLineNumber(std::string_view raw, bool continuation) {
    if (continuation) {
        const std::size_t blanks = std::min(raw.find_first_not_of(' '), kPrefixWidth);
        return raw.substr(std::min(blanks, raw.size()));
    }
    const std::string_view trimmed = platform::Trim(raw);
    if (bStartsWith(trimmed, "#")) return raw;
    if (bStartsWithDigitOneToNine(raw)) return svRemoveNumberPrefix(raw);
    if (bStartsWithBlanks(raw, kPrefixWidth) &&
        eClassifyLineForNumbering(std::string(trimmed), std::string(raw), "", "") != eNumberingAction::Leave)
        return raw.substr(kPrefixWidth);
    return raw;
}

LineNumberingOperation::LineNumberingOperation(OperationContext context, LineNumberingSettingsSource readSettings)
    : context(std::move(context)), readSettings(std::move(readSettings)), walker(this->context, *this) {}

long LineNumberingOperation::Increment() const { return options.increment > 0 ? options.increment : 10; }

bool LineNumberingOperation::ExecuteOperation(const OperationRequest& request) {
    if (readSettings) options = readSettings();
    return walker.RunOperation(request, ComponentFilter::WithCode);
}

void LineNumberingOperation::BeforeExecuteOperationInProject(OperationScope, const std::shared_ptr<host::VBProject>&,
                                                             bool&) {
    lineNumber = Increment();
}

void LineNumberingOperation::ExecuteOperationInComponent(const WalkStep& step, bool& result) {
    const auto module =
        code::GuardedRead([&] { return step.component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!module) return;
    // The procedures in module order. Numbering needs only their names and kinds, so their
    // declarations are not parsed.
    const std::vector<code::ProcedureRef> procedures = code::colGetProcedures(*module);
    // Numbering never changes the number of lines, so every procedure's bounds can be taken while
    // the editor's procedure index is fresh, before the first line is rewritten.
    std::vector<ProcedureBounds> allBounds;
    allBounds.reserve(procedures.size());
    for (const code::ProcedureRef& procedure : procedures) {
        // Where each one stands: a duplicate's by-name bounds would be the first one's.
        ProcedureBounds bounds;
        long declarationFirstLine = 0;
        bounds.startLine = procedure.StartLine;
        if (code::bGetProcedureLinesAt(*module, procedure.StartLine, procedure.BodyLine, procedure.CountLines,
                                       declarationFirstLine, bounds.declarationLastLine, bounds.endLine))
            allBounds.push_back(bounds);
    }
    for (const ProcedureBounds& bounds : allBounds) {
        if (!NumberWithin(step.kind, step.scope, *module, bounds)) {
            result = false;
            return;
        }
    }
}

void LineNumberingOperation::NumberCurrentProcedure(OperationKind kind) {
    const code::CodeContext& editor = context.results.code;
    std::string procName;
    host::vbext_ProcKind procKind = host::vbext_pk_Proc;
    if (!code::bGetCurrentProcedure(editor, true, procName, procKind) || procName.empty()) return;
    const auto module = code::GuardedRead([&] { return editor.vbe->ActiveCodePane()->CodeModule(); },
                                          std::shared_ptr<host::CodeModule>());
    if (!module) return;
    if (editor.ui) editor.ui->SetMousePointer(platform::MousePointer::Hourglass);
    const auto declaration = code::objGetProcedureDeclarationInfo(*module, procName, procKind);
    if (declaration) bNumberProcedure(kind, OperationScope::CurrentProcedure, *module, *declaration);
    if (editor.ui) editor.ui->SetMousePointer(platform::MousePointer::Default);
}

bool LineNumberingOperation::GetBounds(host::CodeModule& module, const std::string& procName,
                                       host::vbext_ProcKind procKind, ProcedureBounds& bounds) {
    long declarationFirstLine = 0;
    return code::bGetProcedureLines(module, procName, procKind, bounds.startLine, declarationFirstLine,
                                    bounds.declarationLastLine, bounds.endLine);
}

bool LineNumberingOperation::bNumberProcedure(OperationKind kind, OperationScope scope, host::CodeModule& module,
                                              const code::DeclarationInfo& declaration) {
    if (readSettings && scope == OperationScope::CurrentProcedure) options = readSettings();
    if (options.version2) return bNumberProcedureLinesVersion2(kind, module, declaration);
    return bNumberProcedureLines(kind, scope, module, declaration, false);
}

bool LineNumberingOperation::NumberWithin(OperationKind kind, OperationScope scope, host::CodeModule& module,
                                          const ProcedureBounds& bounds) {
    if (options.version2) return NumberBodyVersion2(kind, module, bounds);
    return NumberBody(kind, scope, module, bounds, false);
}

bool LineNumberingOperation::bNumberProcedureLines(OperationKind kind, OperationScope scope, host::CodeModule& module,
                                                   const code::DeclarationInfo& declaration, bool force) {
    ProcedureBounds bounds;
    if (!GetBounds(module, declaration.Name, declaration.ProcKind, bounds)) {
        if (!(scope >= OperationScope::Project && options.uniqueNumbersInProject)) lineNumber = Increment();
        return true;
    }
    return NumberBody(kind, scope, module, bounds, force);
}

bool LineNumberingOperation::bNumberProcedureLinesVersion2(OperationKind kind, host::CodeModule& module,
                                                           const code::DeclarationInfo& declaration) {
    ProcedureBounds bounds;
    if (!GetBounds(module, declaration.Name, declaration.ProcKind, bounds)) return true;
    return NumberBodyVersion2(kind, module, bounds);
}

bool LineNumberingOperation::bReplaceLine(host::CodeModule& module, long line, const std::string& text) {
    try {
        module.ReplaceLine(line, text);
    } catch (const host::HostError& e) {
        if (e.Number() != host::err::OutOfMemory) return true;
        ShowOutOfMemory(module, line);
        return false;
    }
    return true;
}

void LineNumberingOperation::ShowOutOfMemory(host::CodeModule& module, long line) {
    code::GuardedCall([&] {
        const auto pane = module.CodePane();
        pane->Show();
        pane->SetTopLine(line < 6 ? line : line - 4);
    });
    const code::CodeContext& editor = context.results.code;
    if (editor.ui)
        editor.ui->MsgBox("Out of memory", platform::vbOKOnly | platform::vbCritical,
                          editor.sLoadText ? editor.sLoadText(code::text_id::AddInTitle, {}) : std::string());
}

bool LineNumberingOperation::NumberBody(OperationKind kind, OperationScope scope, host::CodeModule& module,
                                        const ProcedureBounds& bounds, bool force) {
    if (!(scope >= OperationScope::Project && options.uniqueNumbersInProject)) lineNumber = Increment();
    const long firstLine = bounds.declarationLastLine + 1;
    const long lastLine = bounds.endLine - 1;
    const BodyLines body(module, firstLine, lastLine);
    const BodyScan scan = objScanBody(body, firstLine, lastLine);
    const bool numbered = force || scan.hasLineNumbers;
    const bool adding = kind == OperationKind::AddLineNumbers;
    if (!adding && !numbered) return true;

    std::string previousTrimmed;
    std::string lastNumbered;
    std::string replacement;
    std::string raw;
    std::string trimmed;
    bool shifted = false;
    bool numberedLine = false;
    for (long line = firstLine; line <= lastLine; ++line) {
        // A line that cannot be read counts as empty.
        if (!body.bRead(line, raw)) raw.clear();
        trimmed.assign(platform::Trim(raw));
        const bool continuation = bIsContinuedText(previousTrimmed);
        if (bIsJumpLabel(raw, continuation, scan.targets)) {
            std::swap(previousTrimmed, trimmed);
            continue;
        }
        const eNumberingAction action =
            adding ? eClassifyLineForNumbering(trimmed, raw, previousTrimmed, lastNumbered) : eNumberingAction::Leave;
        // The first Case after a numbered Select Case is shifted once; the next Case is numbered.
        if (action == eNumberingAction::Shift && !continuation && bStartsWith(trimmed, "Case") &&
            bStartsWith(lastNumbered, "Select Case"))
            lastNumbered.clear();
        std::swap(previousTrimmed, trimmed);
        if (action == eNumberingAction::Leave) {
            if (!numbered) continue;
            replacement.assign(svRemoveLineNumber(raw, continuation));
        } else if (action == eNumberingAction::Shift) {
            if (numbered) continue;
            replacement.assign(kShiftPrefix).append(raw);
            shifted = true;
        } else {
            if (lineNumber > kMaxLineNumber) lineNumber = Increment();
            lineNumber = lFreeLineNumber(lineNumber, Increment(), scan.targets);
            std::string_view text = raw;
            if (numbered && bLineHasNumberPrefix(raw)) {
                text = svRemoveNumberPrefix(raw);
                if (code::bIsCommentLine(std::string(text))) {
                    shifted = true;
                    if (!bReplaceLine(module, line, std::string(kShiftPrefix).append(text))) return false;
                    continue;
                }
            }
            lastNumbered.assign(platform::Trim(text));
            replacement.assign(sGetLineNumberPrefix(lineNumber)).append(text);
            numberedLine = true;
            lineNumber += Increment();
        }
        if (replacement != raw && !bReplaceLine(module, line, replacement)) return false;
    }
    // A procedure without numberable lines keeps no blank prefixes.
    if (adding && shifted && !numberedLine) {
        const long savedNumber = lineNumber;
        const bool result = NumberBody(OperationKind::RemoveLineNumbers, scope, module, bounds, true);
        lineNumber = savedNumber;
        return result;
    }
    return true;
}

bool LineNumberingOperation::NumberBodyVersion2(OperationKind kind, host::CodeModule& module,
                                                const ProcedureBounds& bounds) {
    const bool adding = kind == OperationKind::AddLineNumbers;
    const long firstLine = bounds.declarationLastLine + 1;
    const BodyScan scan = objScanBody(BodyLines(module, firstLine, bounds.endLine - 1), firstLine, bounds.endLine - 1);
    long number = 1;
    std::string previousRaw;
    std::string lastNumbered;
    std::string lastStripped;
    for (long line = bounds.declarationLastLine + 1; line < bounds.endLine; ++line) {
        std::string raw;
        bTryReadLine(module, line, raw);
        const std::string trimmed(platform::Trim(raw));
        if (code::bIsProcedureEnd(trimmed)) break;
        const bool continuation = code::bEndsWithContinuation(previousRaw);
        previousRaw = raw;
        if (bIsJumpLabel(raw, continuation, scan.targets)) {
            // Removal strips the line after a continued label as it strips the line after any
            // numbered line; adding leaves that line's own blanks.
            if (!adding) lastStripped = trimmed;
            continue;
        }

        // Digits on a continuation line are the statement's own, and only blanks are stripped there.
        std::string text = raw;
        const bool sevenBlanks = bStartsWithBlanks(raw, kPrefixWidthVersion2);
        const bool comment = bStartsWith(trimmed, "'");
        const bool afterStrippedContinued = bEndsWith(lastStripped, " _");
        if (afterStrippedContinued ? sevenBlanks : (!continuation && bStartsWithDigitOneToNine(raw))) {
            text = raw.substr(std::min(kPrefixWidthVersion2, raw.size()));
            lastStripped = std::string(platform::Trim(text));
        } else if (!adding && sevenBlanks &&
                   (comment || (bStartsWith(lastStripped, "Select Case") && bStartsWith(trimmed, "Case")))) {
            text = raw.substr(kPrefixWidthVersion2);
        }

        std::string replacement = text;
        if (adding) {
            eNumberingAction action = eNumberingAction::Number;
            if (continuation || comment)
                action = eNumberingAction::Shift;
            else if (trimmed.empty() || bStartsWith(trimmed, "#") ||
                     (bEndsWith(trimmed, ":") && !bStartsWith(trimmed, "Case")))
                action = eNumberingAction::Leave;
            else if (bStartsWith(lastNumbered, "Select Case") && bStartsWith(trimmed, "Case"))
                action = lastNumbered != lastStripped ? eNumberingAction::Shift : eNumberingAction::Leave;
            if (action == eNumberingAction::Shift) {
                replacement = std::string(kShiftPrefixVersion2) + text;
            } else if (action == eNumberingAction::Number) {
                lastNumbered = std::string(platform::Trim(text));
                number = lFreeLineNumber(number, 1, scan.targets);
                replacement = sGetLineNumberPrefixVersion2(number++) + text;
            }
        }
        if (replacement != raw && !bReplaceLine(module, line, replacement)) return false;
    }
    return true;
}

}  // namespace vantix::operations
