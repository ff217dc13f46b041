#pragma once
// LineNumberingOperation: adds line numbers to, and removes them from, the executable lines of
// procedures (OperationKind::AddLineNumbers and RemoveLineNumbers) over the current procedure, a
// component, a project or the project group. Lines that cannot carry a number are shifted by a
// blank prefix of the same width, so code keeps its columns; removal takes numbers and prefixes
// away again. Modules are changed in place with ReplaceLine, one line at a time; the number of
// lines never changes. Lines are 1-based.

#include <functional>
#include <memory>
#include <string>

#include "code/declarations.h"
#include "host/vbe.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "settings/settings.h"

namespace vantix::operations {

// The numbering options, read from the current settings at each run.
struct LineNumberingSettings {
    long increment = 10;  // first number and step (style 1); 0 reads as 10
    bool uniqueNumbersInProject = false;
    bool version2 = false;  // LineNumberingVersion2: the seven-character style
};
using LineNumberingSettingsSource = std::function<LineNumberingSettings()>;
// The numbering options of a settings object.
LineNumberingSettings ReadLineNumberingSettings(const settings::Settings& source);

// What adding numbers does to one body line.
enum class eNumberingAction { Leave, Shift, Number };

// The six-character prefix of style 1: the number left-aligned in five characters, then a blank.
std::string sGetLineNumberPrefix(long number);
// The seven-character field of style 2.
std::string sGetLineNumberPrefixVersion2(long number);
// True when the previous line, trimmed, ends with the continuation mark (its last two characters,
// trimmed, are "_"), so the line after it continues the statement.
bool bIsContinuedText(const std::string& previousTrimmed);
// The class adding gives a line (style 1): trimmed and raw are the line, previousTrimmed the line
// above it ("" at the start of the body), lastNumbered the trimmed text of the last line that
// received a number.
eNumberingAction eClassifyLineForNumbering(const std::string& trimmed, const std::string& raw,
                                           const std::string& previousTrimmed, const std::string& lastNumbered);
// False for a directive ("#"); true when the text starts with "1".."9" or with six blanks.
bool bLineHasNumberPrefix(std::string_view text);
// Drops at most six leading digits and blanks (a view of the rest of text).
std::string_view svRemoveNumberPrefix(std::string_view text);
// The text a line of a numbered procedure keeps when its number is taken away (style 1): a leading
// number always goes; a six-blank prefix goes only where adding would have put one, so indented
// labels, directives and headers keep their own indentation; a continuation line (continuation)
// loses at most six blanks and never digits. The result is a view of the rest of raw.
std::string_view svRemoveLineNumber(std::string_view raw, bool continuation);

class LineNumberingOperation : public IOperation, private OperationEvents {
public:
    LineNumberingOperation(OperationContext context, LineNumberingSettingsSource readSettings);

    // AddLineNumbers adds, RemoveLineNumbers removes, over the Component, Project and ProjectGroup
    // scopes (the walk of Operation, progress form, ComponentFilter::WithCode).
    bool ExecuteOperation(const OperationRequest& request) override;

    // The procedure at the cursor of the active code pane (messages NoActiveCodeWindow and
    // LineNotInProcedure when there is none), without the walk, progress or events.
    void NumberCurrentProcedure(OperationKind kind);

    // The procedure in the style the settings choose. False only when a replacement failed with
    // "out of memory"; a procedure whose bounds are not found is left alone with success.
    bool bNumberProcedure(OperationKind kind, OperationScope scope, host::CodeModule& module,
                          const code::DeclarationInfo& declaration);
    // Style 1; force treats the procedure as numbered (used to take back blank prefixes).
    bool bNumberProcedureLines(OperationKind kind, OperationScope scope, host::CodeModule& module,
                               const code::DeclarationInfo& declaration, bool force);
    // Style 2: numbers 1, 2, 3 in every procedure, seven-character prefixes.
    bool bNumberProcedureLinesVersion2(OperationKind kind, host::CodeModule& module,
                                       const code::DeclarationInfo& declaration);
    // ReplaceLine; "out of memory" (error 7) shows the line and the message and gives false, any
    // other failure is ignored and counts as success.
    bool bReplaceLine(host::CodeModule& module, long line, const std::string& text);

    // The number the next numbered line receives (style 1).
    long lLineNumber() const { return lineNumber; }

private:
    struct ProcedureBounds {
        long startLine = 0;
        long declarationLastLine = 0;
        long endLine = 0;
    };

    void BeforeExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project,
                                         bool& result) override;
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;

    bool GetBounds(host::CodeModule& module, const std::string& procName, host::vbext_ProcKind procKind,
                   ProcedureBounds& bounds);
    bool NumberWithin(OperationKind kind, OperationScope scope, host::CodeModule& module,
                      const ProcedureBounds& bounds);
    bool NumberBody(OperationKind kind, OperationScope scope, host::CodeModule& module, const ProcedureBounds& bounds,
                    bool force);
    bool NumberBodyVersion2(OperationKind kind, host::CodeModule& module, const ProcedureBounds& bounds);
    void ShowOutOfMemory(host::CodeModule& module, long line);
    long Increment() const;

    OperationContext context;
    LineNumberingSettingsSource readSettings;
    LineNumberingSettings options;
    Operation walker;
    long lineNumber = 10;
};

}  // namespace vantix::operations
