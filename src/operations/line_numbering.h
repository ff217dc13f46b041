#pragma once
// LineNumberingOperation: adds line numbers to, and removes them from, the executable lines of
// procedures (operation kinds 8 and 9) over the current procedure, a component, a project or the
// project group. Lines that cannot carry a number are shifted by a blank prefix of the same width,
// so code keeps its columns; removal takes numbers and prefixes away again. Modules are changed in
// place with ReplaceLine, one line at a time; the number of lines never changes. Lines are 1-based.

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
    long lIncrement = 10;  // first number and step (style 1); 0 reads as 10
    bool bUseUniqueLineNumbersInProject = false;
    bool bVersion2 = false;  // LineNumberingVersion2: the seven-character style
};
using LineNumberingSettingsSource = std::function<LineNumberingSettings()>;
// The numbering options of a settings object.
LineNumberingSettings ReadLineNumberingSettings(const settings::Settings& objSettings);

// What adding numbers does to one body line.
enum class eNumberingAction { Leave, Shift, Number };

// The six-character prefix of style 1: the number left-aligned in five characters, then a blank.
std::string sGetLineNumberPrefix(long lNumber);
// The seven-character field of style 2.
std::string sGetLineNumberPrefixVersion2(long lNumber);
// True when the previous line, trimmed, ends with the continuation mark (its last two characters,
// trimmed, are "_"), so the line after it continues the statement.
bool bIsContinuedText(const std::string& sPreviousTrimmed);
// The class adding gives a line (style 1): sTrimmed and sRaw are the line, sPreviousTrimmed the
// line above it ("" at the start of the body), sLastNumbered the trimmed text of the last line
// that received a number.
eNumberingAction eClassifyLineForNumbering(const std::string& sTrimmed, const std::string& sRaw,
                                           const std::string& sPreviousTrimmed, const std::string& sLastNumbered);
// False for a directive ("#"); true when the text starts with "1".."9" or with six blanks.
bool bLineHasNumberPrefix(std::string_view sText);
// Drops at most six leading digits and blanks (a view of the rest of sText).
std::string_view svRemoveNumberPrefix(std::string_view sText);
// The text a line of a numbered procedure keeps when its number is taken away (style 1): a leading
// number always goes; a six-blank prefix goes only where adding would have put one, so indented
// labels, directives and headers keep their own indentation; a continuation line (bContinuation)
// loses at most six blanks and never digits. The result is a view of the rest of sRaw.
std::string_view svRemoveLineNumber(std::string_view sRaw, bool bContinuation);

class LineNumberingOperation : public IOperation, private OperationEvents {
public:
    LineNumberingOperation(OperationContext ctx, LineNumberingSettingsSource fnSettings);

    // Kind 8 adds, 9 removes, over scopes 3 to 5 (the walk of Operation, progress form, filter 3).
    bool ExecuteOperation(long eOperation, long eOperationScope,
                          const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                          const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                          bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                          bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                          bool bExcludeComments) override;

    // The procedure at the cursor of the active code pane (messages 901 and 903 when there is
    // none), without the walk, progress or events.
    void NumberCurrentProcedure(long eOperation);

    // The procedure in the style the settings choose. False only when a replacement failed with
    // "out of memory"; a procedure whose bounds are not found is left alone with success.
    bool bNumberProcedure(long eOperation, long eOperationScope, host::CodeModule& objCodeModule,
                          const code::DeclarationInfo& objDeclaration);
    // Style 1; bForce treats the procedure as numbered (used to take back blank prefixes).
    bool bNumberProcedureLines(long eOperation, long eOperationScope, host::CodeModule& objCodeModule,
                               const code::DeclarationInfo& objDeclaration, bool bForce);
    // Style 2: numbers 1, 2, 3 in every procedure, seven-character prefixes.
    bool bNumberProcedureLinesVersion2(long eOperation, host::CodeModule& objCodeModule,
                                       const code::DeclarationInfo& objDeclaration);
    // True when a line of lFirstLine..lLastLine starts with "1".."9" and does not continue the
    // line above it.
    // ReplaceLine; "out of memory" (error 7) shows the line and the message and gives false, any
    // other failure is ignored and counts as success.
    bool bReplaceLine(host::CodeModule& objCodeModule, long lLine, const std::string& sText);

    // The number the next numbered line receives (style 1).
    long lLineNumber() const { return m_lLineNumber; }

private:
    struct ProcedureBounds {
        long lStartLine = 0;
        long lDeclarationLastLine = 0;
        long lEndLine = 0;
    };

    void BeforeExecuteOperationInProject(long eOperationScope, const std::shared_ptr<host::VBProject>& objVBProject,
                                         bool& r_bResult) override;
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override;

    bool bGetBounds(host::CodeModule& objCodeModule, const std::string& sProcName, host::vbext_ProcKind eProcKind,
                    ProcedureBounds& r_objBounds);
    bool bNumberWithin(long eOperation, long eOperationScope, host::CodeModule& objCodeModule,
                       const ProcedureBounds& objBounds);
    bool bNumberBody(long eOperation, long eOperationScope, host::CodeModule& objCodeModule,
                     const ProcedureBounds& objBounds, bool bForce);
    bool bNumberBodyVersion2(long eOperation, host::CodeModule& objCodeModule, const ProcedureBounds& objBounds);
    void ShowOutOfMemory(host::CodeModule& objCodeModule, long lLine);
    long lIncrement() const;

    OperationContext m_ctx;
    LineNumberingSettingsSource m_fnSettings;
    LineNumberingSettings m_objSettings;
    Operation m_objOperation;
    long m_lLineNumber = 10;
};

}  // namespace vantix::operations
