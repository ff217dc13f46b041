#pragma once
// The Select Case assistant: completes "Select Case expr" on the cursor's line with a Case per
// chosen member of the expression's enumeration, a Case Else for the members left out, and the
// End Select.

#include <string>
#include <vector>

#include "generate/generate_context.h"
#include "localization/texts.h"
#include "platform/form_surface.h"

namespace vantix::generate {

// FormSelectCaseAssistant: one check box per member, all ticked when it opens. Modal, one use.
class FormSelectCaseAssistant {
public:
    explicit FormSelectCaseAssistant(const localization::Texts& texts) : m_texts(texts) {}

    struct Member {
        std::string Name;
        bool Checked = true;
    };

    // Not cancelled: colSelected receives the ticked names in list order.
    void ShowWindow(platform::FormHost* host, const std::vector<std::string>& colEnumValues, bool& r_bCancel,
                    std::vector<std::string>& colSelected);
    void CommandSelectAll_Click();
    void CommandDeselectAll_Click();
    platform::FormSurface Surface();

    std::string Caption;
    std::string LabelExplanation;
    std::vector<Member> Members;
    bool Visible = false;
    bool Cancelled = true;

private:
    const localization::Texts& m_texts;
};

// The expression of a "Select Case" line: comment removed, trimmed, the keyword in any letter
// case; "" when the line is not one. Outer parentheses are not removed here.
std::string sGetSelectCaseExpression(const std::string& sLine);

// The lines that follow the Select Case line, starting with a line break.
std::string sBuildCaseLines(const std::string& sIndentation, long lTabWidth, const std::vector<std::string>& colChosen,
                            std::size_t lMemberCount);

// The command: messages 901, 903, 919 and 920; nothing is written when the dialog is cancelled.
void SelectCaseAssistant(const GenerateContext& ctx);

}  // namespace vantix::generate
