/*
 * Drives the Find dialog: FormFind keeps its controls' state in m_controls, fills it from the
 * active code pane when shown, and turns it into a FindRequest when Find Next is clicked.
 * HostedFormFindView shows the form through a FormSurface whose fields and buttons are callbacks
 * into the form, so the front end reads and writes the same m_controls. The tables of scope
 * options, check boxes and buttons drive the captions, the surface and the scope reading alike, so
 * their order is the order shown.
 */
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

// Start text beginning with this prefix sets the scope to the whole project group.
constexpr const char* kGlobalPrefix = "g_";

bool IsDelimiter(char c) { return code::bIsWordDelimiter(std::string(1, c)); }

}  // namespace

std::string sGetWordAtColumn(const std::string& line, long column) {
    // The 1-based column becomes a 0-based cursor clamped to the line: column 0 or less gives 0, a
    // column past the end gives the line length. The scans run left from the character before the
    // cursor and right from the one at it, so a cursor just after a word still picks that word,
    // and one between two delimiters gives "".
    const std::size_t cursor = std::min(static_cast<std::size_t>(std::max(column, 1L) - 1), line.size());
    std::size_t start = cursor;
    while (start > 0 && !IsDelimiter(line[start - 1])) --start;
    std::size_t end = cursor;
    while (end < line.size() && !IsDelimiter(line[end])) ++end;
    return line.substr(start, end - start);
}

FormFind::FormFind(code::CodeContext editor, FormFindView* view) : m_context(std::move(editor)), m_view(view) {
    // A new form starts with the Project Group scope, the underscore option disabled until
    // whole-word search is ticked, and Find Next disabled until there is text.
    m_controls.OptionGroup.Value = true;
    m_controls.CheckTreatUnderscoreAsWordSeparator.Enabled = false;
    m_controls.CommandFindNext.Enabled = false;
}

namespace {

// The scope options, with the text each is captioned with, in the order the form shows them.
struct ScopeOption {
    // A pointer to member, so one table addresses the same control for captions, surface fields
    // and eGetScope.
    FindControl FindControls::*control;
    long text;
    OperationScope scope;
};

// The order decides eGetScope when several options are set: the first set one wins.
constexpr ScopeOption kScopeOptions[] = {
    {&FindControls::OptionCurrentProcedure, message::CurrentProcedureOption, OperationScope::CurrentProcedure},
    {&FindControls::OptionModule, message::ModuleOption, OperationScope::Component},
    {&FindControls::OptionProject, message::ProjectOption, OperationScope::Project},
    {&FindControls::OptionGroup, message::ProjectGroupOption, OperationScope::ProjectGroup},
    {&FindControls::OptionSelectedText, message::SelectionOption, OperationScope::Selection},
};

struct ControlCaption {
    FindControl FindControls::*control;
    long text;
};

constexpr ControlCaption kCheckBoxes[] = {
    {&FindControls::CheckFindWholeWordOnly, message::FindWholeWordOnly},
    {&FindControls::CheckTreatUnderscoreAsWordSeparator, message::TreatUnderscoreAsSeparator},
    {&FindControls::CheckMatchCase, message::MatchCase},
    {&FindControls::CheckPatternSearch, message::UsePatternMatching},
    {&FindControls::CheckExcludeComments, message::ExcludeComments},
};

constexpr ControlCaption kButtons[] = {
    {&FindControls::CommandFindNext, message::FindNext},
    {&FindControls::CommandCancel, message::Cancel},
};

}  // namespace

void FormFind::SetCaptions() {
    const localization::Texts& texts = m_context.Texts();
    Caption = texts.sLoadPlainString(message::FindCaption);
    // The label's text has no colon of its own, so one is added.
    m_controls.LabelFind = texts.sLoadString(message::FindLabel) + ":";
    m_controls.FrameScope = texts.sLoadString(message::ScopeFrame);
    m_controls.FrameOptions = texts.sLoadString(message::OptionsFrame);
    for (const ScopeOption& option : kScopeOptions)
        (m_controls.*option.control).Caption = texts.sLoadString(option.text);
    for (const ControlCaption& check : kCheckBoxes) (m_controls.*check.control).Caption = texts.sLoadString(check.text);
    for (const ControlCaption& button : kButtons) (m_controls.*button.control).Caption = texts.sLoadString(button.text);
}

void FormFind::ShowWindow(const std::string& memberVariablePrefix) {
    SetCaptions();
    TopMost = true;
    // The start text must be in the combo before RefreshFindNext decides whether Find Next is
    // enabled.
    TakeStartFromCodePane(memberVariablePrefix);
    RefreshFindNext();
    Place();
    Visible = true;
    if (m_view && !m_view->ShowModeless(*this)) m_view->ShowModal(*this);
}

void FormFind::TakeStartFromCodePane(const std::string& memberVariablePrefix) {
    const auto pane = code::GuardedRead([&] { return m_context.vbe ? m_context.vbe->ActiveCodePane() : nullptr; },
                                        std::shared_ptr<host::CodePane>());
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    const bool selection =
        pane && code::GuardedCall([&] { pane->GetSelection(startLine, startColumn, endLine, endColumn); });
    // A selection over several lines makes Selection the scope and leaves the combo's text as it
    // was.
    if (selection && endLine > startLine) {
        SelectScope(OperationScope::Selection);
        return;
    }
    std::string startText;
    if (selection) {
        const auto module = code::GuardedRead([&] { return pane->CodeModule(); }, std::shared_ptr<host::CodeModule>());
        const std::string line = module ? code::sReadLine(*module, startLine) : std::string();
        // Equal columns mean a bare cursor, so the word around it is taken.
        if (startColumn == endColumn) {
            startText = sGetWordAtColumn(line, startColumn);
        } else if (startColumn >= 1 && static_cast<std::size_t>(startColumn) <= line.size() + 1) {
            startText = line.substr(static_cast<std::size_t>(startColumn - 1),
                                    static_cast<std::size_t>(std::max(endColumn - startColumn, 0L)));
        }
    }
    if (!startText.empty()) {
        m_controls.ComboFind.Text = startText;
        // The global prefix is tested first, so text that starts with both prefixes gets the
        // project group scope.
        if (startText.starts_with(kGlobalPrefix))
            SelectScope(OperationScope::ProjectGroup);
        else if (!memberVariablePrefix.empty() && startText.starts_with(memberVariablePrefix))
            SelectScope(OperationScope::Component);
    }
    // The form is reused across showings: a Selection scope left from an earlier multi-line
    // selection is replaced here, since this showing has none.
    if (m_controls.OptionSelectedText.Value) SelectScope(OperationScope::ProjectGroup);
}

void FormFind::Place() {
    const auto mainWindow = code::GuardedRead([&] { return m_context.vbe ? m_context.vbe->MainWindow() : nullptr; },
                                              std::shared_ptr<host::Window>());
    const long mainWidth = mainWindow ? code::GuardedRead([&] { return mainWindow->Width(); }, 0L) : 0L;
    const long mainHeight = mainWindow ? code::GuardedRead([&] { return mainWindow->Height(); }, 0L) : 0L;
    // Centres the form on the main window; an unreadable size counts as 0, and a window smaller
    // than the form puts it at 0, never at a negative position.
    Left = std::max((mainWidth - kWidth) / 2, 0L);
    Top = std::max((mainHeight - kHeight) / 2, 0L);
}

void FormFind::RefreshFindNext() { m_controls.CommandFindNext.Enabled = !m_controls.ComboFind.Text.empty(); }

void FormFind::ComboFind_Change(const std::string& text) {
    m_controls.ComboFind.Text = text;
    RefreshFindNext();
}

// An index past the list leaves the text alone but still refreshes Find Next.
void FormFind::ComboFind_Click(std::size_t index) {
    if (index < m_controls.ComboFind.List.size()) m_controls.ComboFind.Text = m_controls.ComboFind.List[index];
    RefreshFindNext();
}

void FormFind::CheckFindWholeWordOnly_Click(bool value) {
    m_controls.CheckFindWholeWordOnly.Value = value;
    // The underscore option follows whole-word search: ticked and enabled with it, cleared and
    // disabled without it.
    m_controls.CheckTreatUnderscoreAsWordSeparator.Enabled = value;
    m_controls.CheckTreatUnderscoreAsWordSeparator.Value = value;
}

void FormFind::SelectScope(OperationScope scope) {
    // Sets the option matching scope and clears the others, as a group of option buttons would.
    m_controls.OptionSelectedText.Value = scope == OperationScope::Selection;
    m_controls.OptionCurrentProcedure.Value = scope == OperationScope::CurrentProcedure;
    m_controls.OptionModule.Value = scope == OperationScope::Component;
    m_controls.OptionProject.Value = scope == OperationScope::Project;
    m_controls.OptionGroup.Value = scope == OperationScope::ProjectGroup;
}

OperationScope FormFind::eGetScope() const {
    for (const ScopeOption& option : kScopeOptions)
        if ((m_controls.*option.control).Value) return option.scope;
    // With no option set, the search covers the project group.
    return OperationScope::ProjectGroup;
}

platform::FormSurface FormFind::Surface() {
    using platform::FieldKind;
    // Captions are reloaded so the surface carries the current language's texts.
    SetCaptions();
    platform::FormSurface surface;
    surface.form = "FormFind";
    surface.caption = Caption;
    surface.width = kWidth;
    surface.height = kHeight;
    // Field names come from the English texts, so scripts see the same names in every language.
    platform::FormField find{localization::sControlNameOf(message::FindLabel), m_controls.LabelFind,
                             FieldKind::ComboBox};
    // Each callback captures this or a reference into m_controls, so the surface works on the
    // form's live state and must not outlive the form.
    find.text = [this] { return m_controls.ComboFind.Text; };
    find.setText = [this](const std::string& text) { ComboFind_Change(text); };
    find.entries = [this] { return m_controls.ComboFind.List; };
    find.enabled = [] { return true; };
    surface.fields.push_back(std::move(find));
    for (const ScopeOption& option : kScopeOptions) {
        FindControl& control = m_controls.*option.control;
        platform::FormField field{localization::sControlNameOf(option.text), control.Caption, FieldKind::OptionButton,
                                  m_controls.FrameScope};
        field.value = [&control] { return control.Value; };
        const OperationScope scope = option.scope;
        // Setting an option selects its scope and clears the others; clearing one clears only that
        // option.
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
        FindControl& control = m_controls.*check.control;
        platform::FormField field{localization::sControlNameOf(check.text), control.Caption, FieldKind::CheckBox,
                                  m_controls.FrameOptions};
        field.value = [&control] { return control.Value; };
        // Whole-word search goes through its click handler so the underscore option follows it.
        if (check.control == &FindControls::CheckFindWholeWordOnly)
            field.setValue = [this](bool value) { CheckFindWholeWordOnly_Click(value); };
        else
            field.setValue = [&control](bool value) { control.Value = value; };
        field.enabled = [&control] { return control.Enabled; };
        surface.fields.push_back(std::move(field));
    }
    for (const ControlCaption& entry : kButtons) {
        FindControl& control = m_controls.*entry.control;
        const bool findNext = entry.control == &FindControls::CommandFindNext;
        // Find Next is the default button and Cancel the cancel button.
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
    // The surface is rebuilt at every showing and kept in m_surface while the host shows it.
    m_surface = form.Surface();
    m_host.Show(m_surface, platform::Modality::Modeless);
    // Always accepts, so ShowWindow never falls back to ShowModal with this view.
    return true;
}

void HostedFormFindView::ShowModal(FormFind& form) {
    m_surface = form.Surface();
    m_host.Show(m_surface, platform::Modality::Modal);
}

void HostedFormFindView::Hide(FormFind&) { m_host.Hide("FormFind"); }

void FormFind::CommandFindNext_Click() {
    if (m_controls.ComboFind.Text.empty()) return;
    const std::string text = m_controls.ComboFind.Text;
    auto& recent = m_controls.ComboFind.List;
    // Moves the text to the front of the recent list: an existing copy is removed first, and a
    // full list is cut to kRecentCount minus one before the insert. Example: with a full list and
    // new text, the last entry goes and the new text becomes the first.
    recent.erase(std::remove(recent.begin(), recent.end(), text), recent.end());
    if (recent.size() >= kRecentCount) recent.resize(kRecentCount - 1);
    recent.insert(recent.begin(), text);

    FindRequest request;
    request.scope = eGetScope();
    request.search.sSearchedString = text;
    request.search.bWholeWord = m_controls.CheckFindWholeWordOnly.Value;
    request.search.bTreatUnderscoreAsWordSeparator = m_controls.CheckTreatUnderscoreAsWordSeparator.Value;
    request.search.bMatchCase = m_controls.CheckMatchCase.Value;
    request.search.bPatternSearch = m_controls.CheckPatternSearch.Value;
    request.search.bExcludeComments = m_controls.CheckExcludeComments.Value;
    // The form is hidden before the request is handed on, so the search runs with the dialog
    // closed.
    Hide();
    if (OnFindNext) OnFindNext(request);
}

void FormFind::CommandCancel_Click() { Hide(); }

void FormFind::Hide() {
    Visible = false;
    // Visible is cleared even without a view, so the surface's open callback reports the form
    // closed.
    if (m_view) m_view->Hide(*this);
}

}  // namespace vantix::operations
