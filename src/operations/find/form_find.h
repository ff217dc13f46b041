#pragma once
// FormFind: the string search dialog as a model. Created once and only hidden between uses, so
// its recent list (15 entries, newest first) and its choices last as long as the add-in; nothing
// of it is saved. A front end renders the controls and forwards clicks and typing; Find Next hands
// the search to the main object through OnFindNext.

#include <functional>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "operations/find/find_line_search.h"
#include "operations/operation_types.h"
#include "platform/form_surface.h"

namespace vantix::operations {

class FormFind;

// The front end's window for the form.
class FormFindView {
public:
    virtual ~FormFindView() = default;
    // Shows the form modeless; false when the host refuses a modeless window (error 406), and the
    // form is then shown modal with ShowModal.
    virtual bool ShowModeless(FormFind& form) = 0;
    virtual void ShowModal(FormFind& form) = 0;
    virtual void Hide(FormFind& form) = 0;
};

// What Find Next asks the main object to run.
struct FindRequest {
    OperationScope scope = OperationScope::ProjectGroup;
    LineSearchOptions search;
};

struct FindControl {
    std::string Caption;
    bool Value = false;
    bool Enabled = true;
};

struct FindComboBox {
    std::string Text;
    std::vector<std::string> List;
};

// The form's controls, named as the form names them.
struct FindControls {
    std::string LabelFind;
    std::string FrameScope;
    std::string FrameOptions;
    FindComboBox ComboFind;
    FindControl OptionCurrentProcedure;
    FindControl OptionModule;
    FindControl OptionProject;
    FindControl OptionGroup;
    FindControl OptionSelectedText;
    FindControl CheckFindWholeWordOnly;
    FindControl CheckTreatUnderscoreAsWordSeparator;
    FindControl CheckMatchCase;
    FindControl CheckPatternSearch;
    FindControl CheckExcludeComments;
    FindControl CommandFindNext;
    FindControl CommandCancel;
};

class FormFind {
public:
    static constexpr std::size_t kRecentCount = 15;
    // Designed size in twips.
    static constexpr long kWidth = 5400;
    static constexpr long kHeight = 3900;

    FormFind(code::CodeContext editor, FormFindView* view);

    // Sets the captions, takes a starting text and a scope from the active code pane, places the
    // form over the editor's main window and shows it; the find box gets the focus.
    void ShowWindow(const std::string& memberVariablePrefix);

    void ComboFind_Change(const std::string& text);
    // A click on entry index (0-based) of the recent list.
    void ComboFind_Click(std::size_t index);
    void CheckFindWholeWordOnly_Click(bool value);
    // Chooses the option of a scope and clears the others.
    void SelectScope(OperationScope scope);
    void CommandFindNext_Click();
    void CommandCancel_Click();

    // The scope of the chosen option.
    OperationScope eGetScope() const;
    // The form as front ends draw and scripts answer it; valid while the form lives.
    platform::FormSurface Surface();

    // The controls as the form shows them; they change through the events above and the surface.
    const FindControls& Controls() const { return m_controls; }

    std::string Caption;
    bool Visible = false;
    bool TopMost = false;
    long Left = 0;
    long Top = 0;

    // Receives the search of Find Next, after the form was hidden.
    std::function<void(const FindRequest&)> OnFindNext;

private:
    void SetCaptions();
    void TakeStartFromCodePane(const std::string& memberVariablePrefix);
    void RefreshFindNext();
    void Place();
    void Hide();

    FindControls m_controls;
    code::CodeContext m_context;
    FormFindView* m_view;
};

// Shows the form through a form host; the host must outlive the view.
class HostedFormFindView : public FormFindView {
public:
    explicit HostedFormFindView(platform::FormHost& host) : m_host(host) {}
    bool ShowModeless(FormFind& form) override;
    void ShowModal(FormFind& form) override;
    void Hide(FormFind& form) override;

private:
    platform::FormHost& m_host;
    platform::FormSurface m_surface;
};

// The text the dialog starts with when the selection is empty: the word around the cursor, made of
// the characters left of the column and from it on up to the word delimiters (bIsWordDelimiter).
std::string sGetWordAtColumn(const std::string& line, long column);

}  // namespace vantix::operations
