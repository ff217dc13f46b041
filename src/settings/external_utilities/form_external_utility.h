#pragma once
// FormExternalUtility: the dialog that edits one external utility (description, program,
// parameters, maximized), as a model. Created for one use; OK writes the fields back into the
// utility it was shown for.

#include <functional>
#include <string>

#include "localization/texts.h"
#include "platform/form_surface.h"
#include "platform/user_interface.h"
#include "settings/external_utility.h"

namespace vantix::settings {

struct UtilityTextBox {
    std::string Text;
    bool Enabled = true;
    bool SelectAll = false;  // the whole text is selected
};

class FormExternalUtility {
public:
    static constexpr long kWidth = 6300;
    static constexpr long kHeight = 3000;
    static constexpr long kHelpTopic = 12;

    // ui shows the messages and the open-file dialog; showHelp opens a help topic.
    FormExternalUtility(platform::UserInterface* ui, const localization::Texts& texts, std::string sAddInTitle,
                        std::function<void(long)> showHelp,
                        std::function<std::string(const std::string&)> readDescription);

    // Fills the fields from the utility; read-only disables everything but Cancel.
    void Load(const ExternalUtility& utility, bool bReadOnly);

    void CommandBrowse_Click();
    void CommandOK_Click();
    void CommandCancel_Click();
    void CommandHelp_Click();
    // The form as front ends draw and scripts answer it; valid while the form lives.
    platform::FormSurface Surface();

    std::string Caption;
    std::string LabelDescription;
    std::string LabelCommand;
    std::string LabelParameters;
    std::string CheckMaximizedCaption;
    std::string CommandOKCaption;
    std::string CommandCancelCaption;
    std::string CommandHelpCaption;
    UtilityTextBox TextDescription;
    UtilityTextBox TextCommand;
    UtilityTextBox TextParameters;
    bool CheckMaximized = false;
    bool ReadOnly = false;
    // The control with the focus, by member name.
    std::string Focus = "TextDescription";

    bool Visible = true;
    bool Cancelled = true;
    // The fields as confirmed, when not cancelled.
    ExternalUtility Result;

private:
    platform::UserInterface* m_ui;
    const localization::Texts* m_texts;
    std::string m_sAddInTitle;
    std::function<void(long)> m_showHelp;
    std::function<std::string(const std::string&)> m_readDescription;
};

}  // namespace vantix::settings
