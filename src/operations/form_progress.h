#pragma once
// FormProgress: the small modeless dialog that shows a walk's progress when the operation has no
// results window. A model: a front end renders its three controls through FormProgressView and
// forwards the Cancel click to CommandCancel_Click.

#include <memory>
#include <string>

#include "localization/texts.h"
#include "platform/user_interface.h"
#include "results/progress_display.h"

namespace vantix::operations {

class FormProgress;

// The front end's window for the form. Without a view the form is shown headless.
class FormProgressView {
public:
    virtual ~FormProgressView() = default;
    // Shows the form modeless; false when it cannot be shown.
    virtual bool Show(FormProgress& form) = 0;
    // Repaints the form after a change.
    virtual void Refresh(FormProgress& form) = 0;
    virtual void Unload(FormProgress& form) = 0;
};

class FormProgress : public results::ProgressDisplay {
public:
    FormProgress(platform::UserInterface* ui, const localization::Texts& texts, FormProgressView* view);

    // Sets the captions, empties the status text, puts the bar at 0, clears Cancelled, shows the
    // form modeless and lets pending messages run. False when showing failed.
    bool ShowProgressWindow(const std::string& sCaption);
    void ShowProgressText(const std::string& sText) override;
    void ShowProgress(long lPercent) override;
    bool Cancelled() override { return m_bCancelled; }
    void CommandCancel_Click() { m_bCancelled = true; }
    void Unload();

    const std::string& Caption() const { return m_sCaption; }
    const std::string& CommandCancelCaption() const { return m_sCommandCancelCaption; }
    // The status bar's simple text.
    const std::string& StatusBarProgressText() const { return m_sStatusText; }
    // 0..100.
    long ProgressBarResultsValue() const { return m_lProgress; }
    bool Visible() const { return m_bVisible; }

private:
    void Refresh();
    platform::UserInterface* m_ui;
    const localization::Texts& m_texts;
    FormProgressView* m_view;
    std::string m_sCaption;
    std::string m_sCommandCancelCaption;
    std::string m_sStatusText;
    long m_lProgress = 0;
    bool m_bCancelled = false;
    bool m_bVisible = false;
};

}  // namespace vantix::operations
