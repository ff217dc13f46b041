#include "results/replace_form.h"

#include <algorithm>

#include "localization/resources.h"

namespace vantix::results {

FormFindReplace::FormFindReplace() = default;

bool FormFindReplace::ShowWindow(FormFindReplaceView& objView, const std::string& sText, std::string& r_sText) {
    m_sCaption = localization::sLoadPlainString(600);
    m_sCommandOKCaption = localization::sLoadString(275);
    m_sCommandCancelCaption = localization::sLoadString(276);
    TextReplace = sText;
    // Closing the form any other way than OK cancels it.
    m_bCancelled = true;
    objView.ShowModal(*this);
    if (!m_bCancelled) r_sText = TextReplace;
    return m_bCancelled;
}

void FormFindReplace::CommandOK_Click() { m_bCancelled = false; }

void FormFindReplace::CommandCancel_Click() { m_bCancelled = true; }

void FormFindReplace::Form_Resize(long lWidth, long lHeight) {
    m_lWidth = std::max(lWidth, kMinWidth);
    m_lHeight = std::max(lHeight, kMinHeight);
}

}  // namespace vantix::results
