/*
 * Models the find dialog. ShowWindow loads the captions, seeds the text and scope from the active
 * code pane, sets Find Next's state, centres the form and shows it through the view. Click and
 * typing events update the control state. Find Next updates the recent list, builds a FindRequest,
 * hides the form and calls OnFindNext. The five option Values act as one radio group: SelectScope
 * writes it and eGetScope reads it back.
 */
#include "operations/form_find.h"

#include <algorithm>
#include <array>

#include "code/guarded.h"
#include "code/line_rules.h"
#include "localization/resources.h"

namespace vantix::operations {

namespace {

constexpr const char* kGlobalPrefix = "g_";

// Compares text from position 0 over prefix.size() characters, so a shorter text is false. An
// empty prefix is always true, which is why the caller checks memberVariablePrefix for empty
// first.
bool bStartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// bIsWordDelimiter takes a string, so the character is wrapped as a one-character string.
bool bIsDelimiter(char c) { return code::bIsWordDelimiter(std::string(1, c)); }

}  // namespace

std::string sGetWordAtColumn(const std::string& line, long column) {
    // The column is 1-based and is clamped: 0 or less gives index 0, and past the end gives
    // line.size(). Example: delimiters at indices 3 and 7 and column 6 give cursor 5, start 4 and
    // end 7, so characters 4 to 6 are returned.
    const std::size_t cursor = std::min(static_cast<std::size_t>(std::max(column, 1L) - 1), line.size());
    std::size_t start = cursor;
    while (start > 0 && !bIsDelimiter(line[start - 1])) --start;
    std::size_t end = cursor;
    while (end < line.size() && !bIsDelimiter(line[end])) ++end;
    return line.substr(start, end - start);
}

// Defaults: whole-group scope, the underscore check disabled until whole word is checked, and Find
// Next disabled until there is text.
FormFind::FormFind(code::CodeContext editor, FormFindView* view) : context(std::move(editor)), view(view) {
    OptionGroup.Value = true;
    CheckTreatUnderscoreAsWordSeparator.Enabled = false;
    CommandFindNext.Enabled = false;
}

void FormFind::SetCaptions() {
    using localization::sLoadString;
    Caption = localization::sLoadPlainString(450);
    LabelFind = sLoadString(451) + ":";
    FrameScope = sLoadString(453);
    OptionCurrentProcedure.Caption = sLoadString(454);
    OptionModule.Caption = sLoadString(455);
    OptionProject.Caption = sLoadString(456);
    OptionGroup.Caption = sLoadString(457);
    OptionSelectedText.Caption = sLoadString(458);
    CheckFindWholeWordOnly.Caption = sLoadString(459);
    CheckTreatUnderscoreAsWordSeparator.Caption = sLoadString(460);
    CheckMatchCase.Caption = sLoadString(461);
    CheckPatternSearch.Caption = sLoadString(462);
    CheckExcludeComments.Caption = sLoadString(463);
    FrameOptions = sLoadString(464);
    CommandFindNext.Caption = sLoadString(452);
    CommandCancel.Caption = sLoadString(276);
}

void FormFind::ShowWindow(const std::string& memberVariablePrefix) {
    SetCaptions();
    TopMost = true;
    // Seeding runs before RefreshFindNext, so the button reflects the seeded text. Placement runs
    // before showing.
    TakeStartFromCodePane(memberVariablePrefix);
    RefreshFindNext();
    Place();
    Visible = true;
    if (view && !view->ShowModeless(*this)) view->ShowModal(*this);
}

void FormFind::TakeStartFromCodePane(const std::string& memberVariablePrefix) {
    // With no editor, or a failed read, the pane is null and nothing is seeded.
    const auto pane = code::GuardedRead([&] { return context.vbe ? context.vbe->ActiveCodePane() : nullptr; },
                                        std::shared_ptr<host::CodePane>());
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    const bool selection =
        pane && code::GuardedCall([&] { pane->GetSelection(startLine, startColumn, endLine, endColumn); });
    // A multi-line selection picks the Selection scope and leaves the find text as it was.
    if (selection && endLine > startLine) {
        SelectScope(OperationScope::Selection);
        return;
    }
    std::string startText;
    if (selection) {
        const auto module = code::GuardedRead([&] { return pane->CodeModule(); }, std::shared_ptr<host::CodeModule>());
        const std::string line = module ? code::sReadLine(*module, startLine) : std::string();
        // An empty selection takes the word around the cursor.
        if (startColumn == endColumn) {
            startText = sGetWordAtColumn(line, startColumn);
        } else if (startColumn >= 1 && static_cast<std::size_t>(startColumn) <= line.size() + 1) {
            startText = line.substr(static_cast<std::size_t>(startColumn - 1),
                                    static_cast<std::size_t>(std::max(endColumn - startColumn, 0L)));
        }
    }
    // Empty text keeps the previous text and scope. Otherwise a g_ start picks the group, a
    // member-prefix start picks the component, and any other start keeps the last scope.
    if (!startText.empty()) {
        ComboFind.Text = startText;
        if (bStartsWith(startText, kGlobalPrefix))
            SelectScope(OperationScope::ProjectGroup);
        else if (!memberVariablePrefix.empty() && bStartsWith(startText, memberVariablePrefix))
            SelectScope(OperationScope::Component);
    }
    // Only a selection of one line or less reaches here, so a Selection option left from an
    // earlier show falls back to the group.
    if (OptionSelectedText.Value) SelectScope(OperationScope::ProjectGroup);
}

void FormFind::Place() {
    const auto mainWindow = code::GuardedRead([&] { return context.vbe ? context.vbe->MainWindow() : nullptr; },
                                              std::shared_ptr<host::Window>());
    const long mainWidth = mainWindow ? code::GuardedRead([&] { return mainWindow->Width(); }, 0L) : 0L;
    const long mainHeight = mainWindow ? code::GuardedRead([&] { return mainWindow->Height(); }, 0L) : 0L;
    // Centres within the main window's size, not its position, and clamps at 0. Example: a width
    // of 9400 gives (9400 - 5400) / 2 = 2000. With no window both values are 0.
    Left = std::max((mainWidth - kWidth) / 2, 0L);
    Top = std::max((mainHeight - kHeight) / 2, 0L);
}

void FormFind::RefreshFindNext() { CommandFindNext.Enabled = !ComboFind.Text.empty(); }

void FormFind::ComboFind_Change(const std::string& text) {
    ComboFind.Text = text;
    RefreshFindNext();
}

void FormFind::ComboFind_Click(std::size_t index) {
    if (index < ComboFind.List.size()) ComboFind.Text = ComboFind.List[index];
    RefreshFindNext();
}

// The underscore check follows whole word, both in being enabled and in its value.
void FormFind::CheckFindWholeWordOnly_Click(bool value) {
    CheckFindWholeWordOnly.Value = value;
    CheckTreatUnderscoreAsWordSeparator.Enabled = value;
    CheckTreatUnderscoreAsWordSeparator.Value = value;
}

// For the five scopes, exactly one option ends up true.
void FormFind::SelectScope(OperationScope scope) {
    OptionSelectedText.Value = scope == OperationScope::Selection;
    OptionCurrentProcedure.Value = scope == OperationScope::CurrentProcedure;
    OptionModule.Value = scope == OperationScope::Component;
    OptionProject.Value = scope == OperationScope::Project;
    OptionGroup.Value = scope == OperationScope::ProjectGroup;
}

OperationScope FormFind::eGetScope() const {
    // If several options are true, the first in this order wins. If none is, the group is
    // returned.
    const std::array<std::pair<const FindControl*, OperationScope>, 5> options{{
        {&OptionGroup, OperationScope::ProjectGroup},
        {&OptionProject, OperationScope::Project},
        {&OptionModule, OperationScope::Component},
        {&OptionCurrentProcedure, OperationScope::CurrentProcedure},
        {&OptionSelectedText, OperationScope::Selection},
    }};
    for (const auto& [option, scope] : options) {
        if (option->Value) return scope;
    }
    return OperationScope::ProjectGroup;
}

void FormFind::CommandFindNext_Click() {
    // Guards against empty text even when the button's state is bypassed.
    if (ComboFind.Text.empty()) return;
    const std::string text = ComboFind.Text;
    auto& recent = ComboFind.List;
    // Removes any earlier copy, cuts the list to 14, then puts the text first. Example: 15 entries
    // without the text become 14, then 15 again.
    recent.erase(std::remove(recent.begin(), recent.end(), text), recent.end());
    if (recent.size() >= kRecentCount) recent.resize(kRecentCount - 1);
    recent.insert(recent.begin(), text);

    FindRequest request;
    request.scope = eGetScope();
    request.search.sSearchedString = text;
    request.search.bWholeWord = CheckFindWholeWordOnly.Value;
    request.search.bTreatUnderscoreAsWordSeparator = CheckTreatUnderscoreAsWordSeparator.Value;
    request.search.bMatchCase = CheckMatchCase.Value;
    request.search.bPatternSearch = CheckPatternSearch.Value;
    request.search.bExcludeComments = CheckExcludeComments.Value;
    // The request is complete before hiding, so the callback gets values that are already fixed.
    Hide();
    if (OnFindNext) OnFindNext(request);
}

void FormFind::CommandCancel_Click() { Hide(); }

void FormFind::Hide() {
    // Cleared even when there is no view.
    Visible = false;
    if (view) view->Hide(*this);
}

}  // namespace vantix::operations
