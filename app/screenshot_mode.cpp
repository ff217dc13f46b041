/*
 * Acts as the user during a screenshot run. Each message box, file dialog and form is captured
 * with its position and title, then answered from queues taken from cli::Answers, and the exchange
 * is logged. Message and file answers are used in the order they are asked for. Form answers go to
 * a ConsoleFormHost writing to the same log, and a per-form count tells HasFormAnswer whether any
 * remain. The first bad answer is kept in m_refusal. UnusedAnswers reports what is left over.
 */
#include "app/screenshot_mode.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QWidget>
#include <algorithm>
#include <ostream>

#include "app/text_bridge.h"
#include "cli/session.h"
#include "platform/headless_user_interface.h"
#include "platform/text_encoding.h"

namespace vantix::app {

ScreenshotMode::ScreenshotMode(cli::Answers answers, std::ostream& log)
    : m_messages(std::move(answers.messages)),
      m_files(answers.files.begin(), answers.files.end()),
      m_forms(std::make_shared<cli::ConsoleFormHost>(log)),
      m_log(log) {
    // The per-form counts are taken before the queues move into the host.
    for (const auto& [form, queue] : answers.forms) m_formAnswers[form] = queue.size();
    m_forms->SetAnswers(std::move(answers.forms));
}

// With an 800x600 parent, the window is capped at 776x544 and its centre placed on the parent's
// centre. processEvents lets it paint before the grab.
void ScreenshotMode::Capture(QWidget& window) {
    // Over the middle of the window it belongs to, and no larger.
    if (QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr) {
        window.resize(window.size().boundedTo(parent->size() - QSize(24, 56)));
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        window.move(centre - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
    window.raise();
    QApplication::processEvents();
    m_shots.push_back({window.grab(), window.geometry().topLeft(), window.windowTitle()});
}

// Carriage returns are dropped from the logged prompt. An empty queue gives the style's default
// button. An answer that is not one of the allowed buttons keeps the first refusal and falls back
// to Cancel where allowed, otherwise to the default.
int ScreenshotMode::AnswerMessage(QWidget& box, const std::string& prompt, int buttons, const std::string& title) {
    Capture(box);
    const std::vector<int> allowed = platform::HeadlessUserInterface::StyleButtons(buttons);
    std::string text;
    for (char ch : prompt)
        if (ch != '\r') text += ch;
    m_log << "vantix-editor: message: " << platform::ToUtf8(title) << '\n'
          << platform::ToUtf8(text) << "\nvantix-editor: buttons: " << cli::sButtonNames(allowed);
    int answer = platform::HeadlessUserInterface::DefaultButtonAnswer(buttons);
    if (!m_messages.empty()) {
        answer = m_messages.front();
        m_messages.pop_front();
        if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end()) {
            m_log << '\n';
            if (m_refusal.empty())
                m_refusal = "answers file: " + cli::sButtonName(answer) + " is not a button of this message (" +
                            cli::sButtonNames(allowed) + ")";
            // The add-in goes on as after Escape.
            answer = std::find(allowed.begin(), allowed.end(), platform::vbCancel) != allowed.end()
                         ? platform::vbCancel
                         : platform::HeadlessUserInterface::DefaultButtonAnswer(buttons);
        }
    }
    m_log << "; answer: " << cli::sButtonName(answer) << '\n';
    box.hide();
    return answer;
}

// An empty queue gives no value, logged and returned as a cancelled dialog. The answer is selected
// before the capture so it appears in the picture.
std::optional<std::string> ScreenshotMode::AnswerFileDialog(QWidget& dialog, bool save) {
    std::optional<std::string> answer;
    if (!m_files.empty()) {
        answer = m_files.front();
        m_files.pop_front();
    }
    // The picture shows the answer typed in.
    if (auto* files = qobject_cast<QFileDialog*>(&dialog); files && answer)
        files->selectFile(QFile::decodeName(answer->c_str()));
    Capture(dialog);
    m_log << "vantix-editor: dialog: " << (save ? "save file" : "open file") << ": "
          << (answer ? "chose " + *answer : std::string("cancelled")) << '\n';
    dialog.hide();
    return answer;
}

bool ScreenshotMode::HasFormAnswer(const std::string& form) const {
    auto found = m_formAnswers.find(form);
    return found != m_formAnswers.end() && found->second > 0;
}

// The count drops even when Show throws. Only the first UsageError is kept as the refusal.
void ScreenshotMode::AnswerForm(QWidget& dialog, platform::FormSurface& surface) {
    Capture(dialog);
    if (auto found = m_formAnswers.find(surface.form); found != m_formAnswers.end() && found->second > 0)
        --found->second;
    try {
        m_forms->Show(surface, platform::Modality::Modal);
    } catch (const cli::UsageError& e) {
        if (m_refusal.empty()) m_refusal = e.what();
    }
    dialog.hide();
}

// Each kind of leftover answer gets its own line: messages, files, then each form the host
// reports.
std::vector<std::string> ScreenshotMode::UnusedAnswers() const {
    std::vector<std::string> unused;
    if (!m_messages.empty())
        unused.push_back(std::to_string(m_messages.size()) +
                         " message answer(s) not used: no message box asked for them");
    if (!m_files.empty())
        unused.push_back(std::to_string(m_files.size()) + " file answer(s) not used: no file dialog asked for them");
    for (const std::string& form : m_forms->UnusedAnswers())
        unused.push_back(form + ": answer not used: the dialog was not shown");
    return unused;
}

}  // namespace vantix::app
