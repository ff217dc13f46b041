#include "operations/find/form_find.h"

#include <algorithm>
#include <array>

#include "code/guarded.h"
#include "code/line_rules.h"
#include "localization/message_ids.h"
#include "localization/resources.h"

namespace vantix::operations {

namespace {

namespace message = localization::message;

constexpr const char* kGlobalPrefix = "g_";

bool bIsDelimiter(char c) { return code::bIsWordDelimiter(std::string(1, c)); }

}  // namespace

std::string sGetWordAtColumn(const std::string& line, long column) {
    const std::size_t cursor = std::min(static_cast<std::size_t>(std::max(column, 1L) - 1), line.size());
    std::size_t start = cursor;
    while (start > 0 && !bIsDelimiter(line[start - 1])) --start;
    std::size_t end = cursor;
    while (end < line.size() && !bIsDelimiter(line[end])) ++end;
    return line.substr(start, end - start);
}

FormFind::FormFind(code::CodeContext editor, FormFindView* view) : context(std::move(editor)), view(view) {
    OptionGroup.Value = true;
    CheckTreatUnderscoreAsWordSeparator.Enabled = false;
    CommandFindNext.Enabled = false;
}

namespace {

// The scope options, with the text each is captioned with, in the order the form shows them.
struct ScopeOption {
    FindControl FormFind::*control;
    long text;
    OperationScope scope;
};

constexpr ScopeOption kScopeOptions[] = {
    {&FormFind::OptionCurrentProcedure, message::CurrentProcedureOption, OperationScope::CurrentProcedure},
    {&FormFind::OptionModule, message::ModuleOption, OperationScope::Component},
    {&FormFind::OptionProject, message::ProjectOption, OperationScope::Project},
    {&FormFind::OptionGroup, message::ProjectGroupOption, OperationScope::ProjectGroup},
    {&FormFind::OptionSelectedText, message::SelectionOption, OperationScope::Selection},
};

struct ControlCaption {
    FindControl FormFind::*control;
    long text;
};

constexpr ControlCaption kCheckBoxes[] = {
    {&FormFind::CheckFindWholeWordOnly, message::FindWholeWordOnly},
    {&FormFind::CheckTreatUnderscoreAsWordSeparator, message::TreatUnderscoreAsSeparator},
    {&FormFind::CheckMatchCase, message::MatchCase},
    {&FormFind::CheckPatternSearch, message::UsePatternMatching},
    {&FormFind::CheckExcludeComments, message::ExcludeComments},
};

constexpr ControlCaption kButtons[] = {
    {&FormFind::CommandFindNext, message::FindNext},
    {&FormFind::CommandCancel, message::Cancel},
};

}  // namespace

void FormFind::SetCaptions() {
    using localization::sLoadString;
    Caption = localization::sLoadPlainString(message::FindCaption);
    LabelFind = sLoadString(message::FindLabel) + ":";
    FrameScope = sLoadString(message::ScopeFrame);
    FrameOptions = sLoadString(message::OptionsFrame);
    for (const ScopeOption& option : kScopeOptions) (this->*option.control).Caption = sLoadString(option.text);
    for (const ControlCaption& check : kCheckBoxes) (this->*check.control).Caption = sLoadString(check.text);
    for (const ControlCaption& button : kButtons) (this->*button.control).Caption = sLoadString(button.text);
}

void FormFind::ShowWindow(const std::string& memberVariablePrefix) {
    SetCaptions();
    TopMost = true;
    TakeStartFromCodePane(memberVariablePrefix);
    RefreshFindNext();
    Place();
    Visible = true;
    if (view && !view->ShowModeless(*this)) view->ShowModal(*this);
}

void FormFind::TakeStartFromCodePane(const std::string& memberVariablePrefix) {
    const auto pane = code::GuardedRead([&] { return context.vbe ? context.vbe->ActiveCodePane() : nullptr; },
                                        std::shared_ptr<host::CodePane>());
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    const bool selection =
        pane && code::GuardedCall([&] { pane->GetSelection(startLine, startColumn, endLine, endColumn); });
    if (selection && endLine > startLine) {
        SelectScope(OperationScope::Selection);
        return;
    }
    std::string startText;
    if (selection) {
        const auto module = code::GuardedRead([&] { return pane->CodeModule(); }, std::shared_ptr<host::CodeModule>());
        const std::string line = module ? code::sReadLine(*module, startLine) : std::string();
        if (startColumn == endColumn) {
            startText = sGetWordAtColumn(line, startColumn);
        } else if (startColumn >= 1 && static_cast<std::size_t>(startColumn) <= line.size() + 1) {
            startText = line.substr(static_cast<std::size_t>(startColumn - 1),
                                    static_cast<std::size_t>(std::max(endColumn - startColumn, 0L)));
        }
    }
    if (!startText.empty()) {
        ComboFind.Text = startText;
        if (startText.starts_with(kGlobalPrefix))
            SelectScope(OperationScope::ProjectGroup);
        else if (!memberVariablePrefix.empty() && startText.starts_with(memberVariablePrefix))
            SelectScope(OperationScope::Component);
    }
    if (OptionSelectedText.Value) SelectScope(OperationScope::ProjectGroup);
}

void FormFind::Place() {
    const auto mainWindow = code::GuardedRead([&] { return context.vbe ? context.vbe->MainWindow() : nullptr; },
                                              std::shared_ptr<host::Window>());
    const long mainWidth = mainWindow ? code::GuardedRead([&] { return mainWindow->Width(); }, 0L) : 0L;
    const long mainHeight = mainWindow ? code::GuardedRead([&] { return mainWindow->Height(); }, 0L) : 0L;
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

void FormFind::CheckFindWholeWordOnly_Click(bool value) {
    CheckFindWholeWordOnly.Value = value;
    CheckTreatUnderscoreAsWordSeparator.Enabled = value;
    CheckTreatUnderscoreAsWordSeparator.Value = value;
}

void FormFind::SelectScope(OperationScope scope) {
    OptionSelectedText.Value = scope == OperationScope::Selection;
    OptionCurrentProcedure.Value = scope == OperationScope::CurrentProcedure;
    OptionModule.Value = scope == OperationScope::Component;
    OptionProject.Value = scope == OperationScope::Project;
    OptionGroup.Value = scope == OperationScope::ProjectGroup;
}

OperationScope FormFind::eGetScope() const {
    for (const ScopeOption& option : kScopeOptions)
        if ((this->*option.control).Value) return option.scope;
    return OperationScope::ProjectGroup;
}

platform::FormSurface FormFind::Surface() {
    using platform::FieldKind;
    SetCaptions();
    platform::FormSurface surface;
    surface.form = "FormFind";
    surface.caption = Caption;
    surface.width = kWidth;
    surface.height = kHeight;
    platform::FormField find{localization::sControlNameOf(message::FindLabel), LabelFind, FieldKind::ComboBox};
    find.text = [this] { return ComboFind.Text; };
    find.setText = [this](const std::string& text) { ComboFind_Change(text); };
    find.entries = [this] { return ComboFind.List; };
    find.enabled = [] { return true; };
    surface.fields.push_back(std::move(find));
    for (const ScopeOption& option : kScopeOptions) {
        FindControl& control = this->*option.control;
        platform::FormField field{localization::sControlNameOf(option.text), control.Caption, FieldKind::OptionButton,
                                  FrameScope};
        field.value = [&control] { return control.Value; };
        const OperationScope scope = option.scope;
        field.setValue = [this, &control, scope](bool value) {
            if (value)
                SelectScope(scope);
            else
                control.Value = false;
        };
        field.enabled = [&control] { return control.Enabled; };
        surface.fields.push_back(std::move(field));
    }
    for (const ControlCaption& check : kCheckBoxes) {
        FindControl& control = this->*check.control;
        platform::FormField field{localization::sControlNameOf(check.text), control.Caption, FieldKind::CheckBox,
                                  FrameOptions};
        field.value = [&control] { return control.Value; };
        if (check.control == &FormFind::CheckFindWholeWordOnly)
            field.setValue = [this](bool value) { CheckFindWholeWordOnly_Click(value); };
        else
            field.setValue = [&control](bool value) { control.Value = value; };
        field.enabled = [&control] { return control.Enabled; };
        surface.fields.push_back(std::move(field));
    }
    for (const ControlCaption& entry : kButtons) {
        FindControl& control = this->*entry.control;
        const bool findNext = entry.control == &FormFind::CommandFindNext;
        platform::FormButton button{localization::sControlNameOf(entry.text), control.Caption, findNext, !findNext};
        if (findNext)
            button.click = [this] { CommandFindNext_Click(); };
        else
            button.click = [this] { CommandCancel_Click(); };
        button.enabled = [&control] { return control.Enabled; };
        surface.buttons.push_back(std::move(button));
    }
    surface.open = [this] { return Visible; };
    return surface;
}

bool HostedFormFindView::ShowModeless(FormFind& form) {
    surface = form.Surface();
    host.Show(surface, platform::Modality::Modeless);
    return true;
}

void HostedFormFindView::ShowModal(FormFind& form) {
    surface = form.Surface();
    host.Show(surface, platform::Modality::Modal);
}

void HostedFormFindView::Hide(FormFind&) { host.Hide("FormFind"); }

void FormFind::CommandFindNext_Click() {
    if (ComboFind.Text.empty()) return;
    const std::string text = ComboFind.Text;
    auto& recent = ComboFind.List;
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
    Hide();
    if (OnFindNext) OnFindNext(request);
}

void FormFind::CommandCancel_Click() { Hide(); }

void FormFind::Hide() {
    Visible = false;
    if (view) view->Hide(*this);
}

}  // namespace vantix::operations
