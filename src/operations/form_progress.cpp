/*
 * Keeps the progress dialog's state and pushes changes to the view only while the form is visible.
 * ShowProgressWindow resets everything, and Unload hides at most once.
 */
#include "operations/form_progress.h"

namespace vantix::operations {

FormProgress::FormProgress(platform::UserInterface* ui, const localization::Texts& texts, FormProgressView* view)
    : m_ui(ui), m_texts(texts), m_view(view) {}

void FormProgress::Refresh() {
    if (m_bVisible && m_view) m_view->Refresh(*this);
}

bool FormProgress::ShowProgressWindow(const std::string& sCaption) {
    m_sCaption = sCaption;
    m_sCommandCancelCaption = m_texts.sLoadString(276);
    m_sStatusText.clear();
    m_lProgress = 0;
    m_bCancelled = false;
    // Without a view the form counts as shown.
    m_bVisible = m_view ? m_view->Show(*this) : true;
    if (m_ui) m_ui->DoEvents();
    return m_bVisible;
}

void FormProgress::ShowProgressText(const std::string& sText) {
    m_sStatusText = sText;
    Refresh();
}

void FormProgress::ShowProgress(long lPercent) {
    // Clamped to 0..100; for example, 150 becomes 100.
    m_lProgress = lPercent < 0 ? 0 : (lPercent > 100 ? 100 : lPercent);
    Refresh();
}

void FormProgress::Unload() {
    // A repeated call does nothing.
    if (!m_bVisible) return;
    m_bVisible = false;
    if (m_view) m_view->Unload(*this);
}

}  // namespace vantix::operations
