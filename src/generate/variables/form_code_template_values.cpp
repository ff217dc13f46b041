/*
 * A modal dialog that asks one text value per variable name. ShowWindow fills the fields and Rows,
 * then builds a surface whose text boxes read and write Rows through references and hands it to
 * the host. The OK and Cancel buttons set Cancelled and clear Visible, which the surface's open
 * callback reports to the host. Values are copied out only after the host returns.
 */
#include "generate/variables/form_code_template_values.h"

#include "localization/form_buttons.h"
#include "localization/message_ids.h"
#include "localization/resources.h"

namespace vantix::generate {
namespace {

constexpr long kCaption = 375;
constexpr long kDescriptionNamed = 376;
constexpr long kDescriptionUnnamed = 377;
constexpr long kRowHeight = 360;

}  // namespace

void FormCodeTemplateValues::ShowWindow(platform::FormHost* host, const std::string& sCodeTemplateName,
                                        const std::vector<std::string>& colVariables, bool& r_bCancel,
                                        std::vector<std::string>& colValues) {
    Caption = m_texts.sLoadString(kCaption);
    LabelDescription = sCodeTemplateName.empty() ? m_texts.sLoadString(kDescriptionUnnamed)
                                                 : m_texts.sLoadString(kDescriptionNamed, {sCodeTemplateName});
    Rows.clear();
    for (const std::string& name : colVariables) Rows.push_back({name + ":", ""});
    // Starting as cancelled means that with no host, or when neither button runs, the result is a
    // cancel.
    Cancelled = true;
    Visible = true;
    if (host) {
        platform::FormSurface surface = Surface();
        host->Show(surface, platform::Modality::Modal);
    }
    Visible = false;
    r_bCancel = Cancelled;
    if (!Cancelled)
        for (const Row& row : Rows) colValues.push_back(row.TextValue);
}

void FormCodeTemplateValues::CommandOK_Click() {
    Cancelled = false;
    Visible = false;
}

void FormCodeTemplateValues::CommandCancel_Click() {
    Cancelled = true;
    Visible = false;
}

platform::FormSurface FormCodeTemplateValues::Surface() {
    platform::FormSurface surface;
    surface.form = "FormCodeTemplateValues";
    // Falls back to the loaded texts when Surface is called before ShowWindow has set Caption or
    // LabelDescription.
    surface.caption = Caption.empty() ? m_texts.sLoadString(kCaption) : Caption;
    surface.width = 6000;
    // The form grows 360 per row: three rows give 1400 + 1080 = 2480.
    surface.height = 1400 + kRowHeight * static_cast<long>(Rows.size());
    platform::FormField description{
        "LabelDescription", LabelDescription.empty() ? m_texts.sLoadString(kDescriptionUnnamed) : LabelDescription,
        platform::FieldKind::Label};
    surface.fields.push_back(std::move(description));
    // The field callbacks hold references into Rows, so Rows must not be resized while the surface
    // is shown; ShowWindow fills it before calling Surface.
    for (Row& row : Rows) {
        platform::FormField field{platform::sControlName(row.LabelVariable), row.LabelVariable,
                                  platform::FieldKind::TextBox};
        field.text = [&row] { return row.TextValue; };
        field.setText = [&row](const std::string& text) { row.TextValue = text; };
        field.enabled = [] { return true; };
        surface.fields.push_back(std::move(field));
    }
    surface.buttons.push_back(
        localization::objTextButton(m_texts, localization::message::OK, true, false, [this] { CommandOK_Click(); }));
    surface.buttons.push_back(localization::objTextButton(m_texts, localization::message::Cancel, false, true,
                                                          [this] { CommandCancel_Click(); }));
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::generate
