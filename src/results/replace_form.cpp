/*
 * Runs the replacement-text dialog as a model. ShowWindow loads the captions, seeds TextReplace
 * and hands the form to a view, whose host draws the FormSurface built by Surface. The surface's
 * callbacks read and write TextReplace, run the two click handlers and report m_bOpen, which the
 * handlers clear. The cancel flag the handlers set decides whether the edited text is kept.
 */
#include "results/replace_form.h"

#include <algorithm>

#include "localization/message_ids.h"
#include "localization/texts.h"

namespace vantix::results {

FormFindReplace::FormFindReplace(const localization::Texts& texts) : m_texts(texts) {}

bool FormFindReplace::ShowWindow(FormFindReplaceView& objView, const std::string& sText, std::string& r_sText) {
    m_sCaption = m_texts.sLoadPlainString(localization::message::ReplaceWith);
    m_sCommandOKCaption = m_texts.sLoadString(localization::message::OK);
    m_sCommandCancelCaption = m_texts.sLoadString(localization::message::Cancel);
    TextReplace = sText;
    // Closing the form any other way than OK cancels it.
    m_bCancelled = true;
    m_bOpen = true;
    objView.ShowModal(*this);
    m_bOpen = false;
    // The result is the cancel flag itself; on cancel r_sText is left as the caller passed it.
    if (!m_bCancelled) r_sText = TextReplace;
    return m_bCancelled;
}

void FormFindReplace::CommandOK_Click() {
    m_bCancelled = false;
    m_bOpen = false;
}

void FormFindReplace::CommandCancel_Click() {
    m_bCancelled = true;
    m_bOpen = false;
}

platform::FormSurface FormFindReplace::Surface() {
    platform::FormSurface surface;
    surface.form = "FormFindReplace";
    surface.caption = m_sCaption;
    surface.width = m_lWidth;
    surface.height = m_lHeight;
    surface.minimumWidth = kMinWidth;
    surface.minimumHeight = kMinHeight;
    // The field reads and writes TextReplace through this, so edits made in the front end land in
    // the form directly.
    platform::FormField text("TextReplace", "", platform::FieldKind::TextBox);
    text.multiLine = true;
    text.text = [this] { return TextReplace; };
    text.setText = [this](const std::string& value) { TextReplace = value; };
    surface.fields.push_back(std::move(text));
    platform::FormButton ok(localization::sControlNameOf(localization::message::OK), m_sCommandOKCaption, true, false);
    ok.click = [this] { CommandOK_Click(); };
    platform::FormButton cancel(localization::sControlNameOf(localization::message::Cancel), m_sCommandCancelCaption,
                                false, true);
    cancel.click = [this] { CommandCancel_Click(); };
    surface.buttons.push_back(std::move(ok));
    surface.buttons.push_back(std::move(cancel));
    surface.open = [this] { return m_bOpen; };
    surface.resize = [this](long width, long height) { Form_Resize(width, height); };
    return surface;
}

// The surface is built for each showing, so it carries the captions ShowWindow has just loaded.
void HostedFindReplaceView::ShowModal(FormFindReplace& form) {
    platform::FormSurface surface = form.Surface();
    host.Show(surface, platform::Modality::Modal);
}

void FormFindReplace::Form_Resize(long lWidth, long lHeight) {
    // A resize to 3000 by 5000 twips is stored as 4800 by 5000.
    m_lWidth = std::max(lWidth, kMinWidth);
    m_lHeight = std::max(lHeight, kMinHeight);
}

}  // namespace vantix::results
