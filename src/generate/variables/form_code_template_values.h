#pragma once
// FormCodeTemplateValues: asks the values of a text's user-defined variables, one text box per
// variable under its name. Created for one use.

#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/form_surface.h"

namespace vantix::generate {

class FormCodeTemplateValues {
public:
    explicit FormCodeTemplateValues(const localization::Texts& texts) : m_texts(texts) {}

    struct Row {
        std::string LabelVariable;  // the name followed by ":"
        std::string TextValue;
    };

    // Shows the form modally through host (nothing: cancelled). Not cancelled: colValues receives
    // every box's text, untrimmed, in row order.
    void ShowWindow(platform::FormHost* host, const std::string& sCodeTemplateName,
                    const std::vector<std::string>& colVariables, bool& r_bCancel, std::vector<std::string>& colValues);

    void CommandOK_Click();
    void CommandCancel_Click();
    platform::FormSurface Surface();

    std::string Caption;
    std::string LabelDescription;
    std::vector<Row> Rows;
    bool Visible = false;
    bool Cancelled = true;

private:
    const localization::Texts& m_texts;
};

}  // namespace vantix::generate
