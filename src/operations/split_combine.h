#pragma once
// SplitCombineLinesOperation: combine (kind 11) joins every statement continued over several lines
// into one line; split (kind 10) first combines, then breaks each code line longer than the
// maximum width at a comma or blank outside string literals into continued lines indented by one
// tab width. Runs over a component, a project or the project group through Operation, or over the
// selection or the procedure at the cursor. Lines are 1-based and ranges inclusive.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/vbe.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "settings/settings.h"

namespace vantix::operations {

// The split width, read from the current settings at each run.
struct SplitCombineSettings {
    long lMaxNumberOfCharactersPerLine = 70;  // 0 reads as 70
};
using SplitCombineSettingsSource = std::function<SplitCombineSettings()>;
// The split width of a settings object.
SplitCombineSettings ReadSplitCombineSettings(const settings::Settings& objSettings);

// True when the text as read (not trimmed) ends with " _".
bool bIsContinuedLine(const std::string& sText);
// One line for a group of continued lines (all but the last continued): the first without its
// final "_", each following one left-trimmed and without its final "_" when continued.
std::string sCombineLines(const std::vector<std::string>& colGroup);
// The physical lines a line becomes when split at width lWidth (one element: unchanged). Blank,
// comment and continued lines, and lines whose code part fits, stay as they are. Each line but
// the last ends with " _"; the continuation lines carry the indentation plus lTabWidth blanks.
// The blank at a break is the one before "_", so combining the result gives back the line.
std::vector<std::string> colSplitLine(const std::string& sText, long lWidth, long lTabWidth);

class SplitCombineLinesOperation : public IOperation, private OperationEvents {
public:
    SplitCombineLinesOperation(OperationContext ctx, SplitCombineSettingsSource fnSettings);

    // Kind 10 splits, 11 combines, over scopes 3 to 5 (the walk of Operation, progress form, filter 3).
    bool ExecuteOperation(long eOperation, long eOperationScope,
                          const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                          const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                          bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                          bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                          bool bExcludeComments) override;

    // The selected lines of the active code pane (a selection ending at column 1 of a later line
    // leaves that line out; the cursor then goes to column 1 of the first line), or without a
    // selection the procedure at the cursor or the declarations section. Message 901 without a
    // code pane.
    void SplitCombineSelection(long eOperation);

    // Combines lFirstLine..lLastLine and, for kind 10, then splits the result. Returns the range's
    // new last line.
    long lProcessLines(long eOperation, host::CodeModule& objCodeModule, long lFirstLine, long lLastLine);
    // Each returns the range's new last line.
    long lCombineLines(host::CodeModule& objCodeModule, long lFirstLine, long lLastLine);
    long lSplitLines(host::CodeModule& objCodeModule, long lFirstLine, long lLastLine);

private:
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override;
    void ReadSettings();
    bool bGetCurrentRange(host::CodePane& objPane, host::CodeModule& objCodeModule, long& r_lFirstLine,
                          long& r_lLastLine, bool& r_bSelection);

    OperationContext m_ctx;
    SplitCombineSettingsSource m_fnSettings;
    long m_lWidth = 70;
    long m_lTabWidth = 4;
    Operation m_objOperation;
};

}  // namespace vantix::operations
