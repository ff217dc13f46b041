#pragma once
// The editor's screenshot mode waits for nobody: each modal window the add-in opens (a message box,
// a file dialog, a dialog form) is drawn, kept for the picture, and answered at once as `vantix
// exec` answers it: from the answers file, else with the message box's default button, a
// cancelled file dialog, the form's cancel button. A form shown modeless stays open for the
// picture unless the answers file answers it.

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "cli/answers.h"
#include "cli/console_form_host.h"
#include "platform/form_surface.h"

class QWidget;

namespace vantix::app {

class ScreenshotMode {
public:
    ScreenshotMode(cli::Answers answers, std::ostream& log);

    // Each takes the dialog as it is about to be shown, draws it, and gives the answer.
    int AnswerMessage(QWidget& box, const std::string& prompt, int buttons, const std::string& title);
    std::optional<std::string> AnswerFileDialog(QWidget& dialog, bool save);
    void AnswerForm(QWidget& dialog, platform::FormSurface& surface);
    // True when the answers file holds an answer for the next show of that form.
    bool HasFormAnswer(const std::string& form) const;

    // The modal windows as they stood over the screen, in the order shown.
    const QList<DrawnWindow>& Shots() const { return m_shots; }
    // An answer a window could not take ("" when none), which ends the run with exit code 2.
    const std::string& Refusal() const { return m_refusal; }
    // One warning per answer nothing asked for.
    std::vector<std::string> UnusedAnswers() const;

private:
    void Capture(QWidget& window);

    std::deque<int> m_messages;
    std::deque<std::optional<std::string>> m_files;
    std::map<std::string, std::size_t> m_formAnswers;  // answers left per form
    std::shared_ptr<cli::ConsoleFormHost> m_forms;
    std::ostream& m_log;
    QList<DrawnWindow> m_shots;
    std::string m_refusal;
};

}  // namespace vantix::app
