#pragma once
// SplitCombineLinesOperation: combine (OperationKind::CombineLines) joins every statement continued
// over several lines into one line; split (OperationKind::SplitLines) first combines, then breaks
// each code line longer than the maximum width at a comma or blank outside string literals into
// continued lines indented by one tab width. Runs over a component, a project or the project group
// through Operation, or over the selection or the procedure at the cursor. Lines are 1-based and
// ranges inclusive.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/vbe.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "settings/settings.h"

namespace vantix::operations {

// The split width, read from the current settings at each run.
struct SplitCombineSettings {
    long maxCharactersPerLine = 70;  // 0 reads as 70
};
using SplitCombineSettingsSource = std::function<SplitCombineSettings()>;
// The split width of a settings object.
SplitCombineSettings ReadSplitCombineSettings(const settings::Settings& source);

// True when the text as read (not trimmed) ends with " _".
bool bIsContinuedLine(const std::string& text);
// How many of a group's lines (from its first) one line can take without passing the editor's
// 1,023-character line limit; the line made of fewer than all keeps the last one's " _".
std::size_t JoinableLines(const std::vector<std::string>& group);
// One line for a group of continued lines (all but the last continued): the first without its
// final "_", each following one left-trimmed and without its final "_" when continued.
std::string sCombineLines(const std::vector<std::string>& group);
// The physical lines a line becomes when split at width (one element: unchanged). Blank, comment
// and continued lines, and lines whose code part fits, stay as they are. Each line but the last
// ends with " _"; the continuation lines carry the indentation plus tabWidth blanks and fit the
// width as the first does. A trailing comment is never broken, and a statement is continued at
// most 24 times (the editor's limit); what has no break that fits stays longer. The blank at a
// break is the one before "_", so combining the result gives back the line.
std::vector<std::string> colSplitLine(const std::string& text, long width, long tabWidth);

class SplitCombineLinesOperation : public IOperation, private OperationEvents {
public:
    SplitCombineLinesOperation(OperationContext context, SplitCombineSettingsSource readSettings);

    // SplitLines splits, CombineLines combines, over the Component, Project and ProjectGroup scopes
    // (the walk of Operation, progress form, ComponentFilter::WithCode).
    bool ExecuteOperation(const OperationRequest& request) override;

    // The selected lines of the active code pane (a selection ending at column 1 of a later line
    // leaves that line out; the cursor then goes to column 1 of the first line), or without a
    // selection the procedure at the cursor or the declarations section. Message
    // NoActiveCodeWindow without a code pane.
    void SplitCombineSelection(OperationKind kind);

    // Combines firstLine..lastLine and, for SplitLines, then splits the result. Returns the
    // range's new last line.
    long lProcessLines(OperationKind kind, host::CodeModule& module, long firstLine, long lastLine);
    // Each returns the range's new last line.
    long lCombineLines(host::CodeModule& module, long firstLine, long lastLine);
    long lSplitLines(host::CodeModule& module, long firstLine, long lastLine);

private:
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;
    void ReadSettings();
    struct LineRange {
        long firstLine = 0;
        long lastLine = 0;
        bool selection = false;  // the user's selection, else the procedure or declarations at the cursor
    };
    std::optional<LineRange> CurrentRange(host::CodePane& pane, host::CodeModule& module);

    OperationContext context;
    SplitCombineSettingsSource readSettings;
    long width = 70;
    long tabWidth = 4;
    Operation walker;
};

}  // namespace vantix::operations
