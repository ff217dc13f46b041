/*
 * Answers message boxes and file dialogs without a screen: each call takes the next queued answer
 * if there is one, else a fallback, and records the request together with the answer it gave. One
 * table of each style's buttons serves both the default-button answer and the button listing.
 */
#include "platform/headless_user_interface.h"

#include <array>

namespace vantix::platform {

namespace {

// The buttons of each style, left to right.
constexpr std::array<std::array<int, 3>, 6> kStyleButtons = {{
    {vbOK, 0, 0},
    {vbOK, vbCancel, 0},
    {vbAbort, vbRetry, vbIgnore},
    {vbYes, vbNo, vbCancel},
    {vbYes, vbNo, 0},
    {vbRetry, vbCancel, 0},
}};

}  // namespace

// The low four bits pick the style and bits 8 and 9 the default button. Trace: style 4 with index
// 1 gives vbNo; index 2 reaches a 0 slot and falls back to vbYes; a style of 6 or more uses the
// first row.
int HeadlessUserInterface::DefaultButtonAnswer(int buttons) {
    const int style = buttons & 0x0F;
    const auto& row = kStyleButtons[static_cast<std::size_t>(style < 6 ? style : 0)];
    const int index = (buttons >> 8) & 0x03;
    // A default button beyond the style's buttons falls back to the first, as the system does.
    return (index < 3 && row[static_cast<std::size_t>(index)] != 0) ? row[static_cast<std::size_t>(index)] : row[0];
}

std::vector<int> HeadlessUserInterface::StyleButtons(int buttons) {
    const int style = buttons & 0x0F;
    std::vector<int> answers;
    for (int answer : kStyleButtons[static_cast<std::size_t>(style < 6 ? style : 0)])
        if (answer != 0) answers.push_back(answer);
    return answers;
}

int HeadlessUserInterface::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    int answer;
    // Queued answers come first, then a set default, then the style's default button.
    if (!m_colMsgBoxAnswers.empty()) {
        answer = m_colMsgBoxAnswers.front();
        m_colMsgBoxAnswers.pop_front();
    } else {
        answer = m_vDefaultMsgBoxAnswer.value_or(DefaultButtonAnswer(buttons));
    }
    m_colMsgBoxes.push_back({prompt, buttons, title, answer});
    return answer;
}

std::optional<std::string> HeadlessUserInterface::FileDialog(bool save, const FileDialogRequest& request) {
    std::optional<std::string> answer;
    // An empty queue leaves the answer empty, so the dialog counts as cancelled.
    if (!m_colFileAnswers.empty()) {
        answer = std::move(m_colFileAnswers.front());
        m_colFileAnswers.pop_front();
    }
    m_colFileDialogs.push_back({save, request, answer});
    return answer;
}

std::optional<std::string> HeadlessUserInterface::GetOpenFileName(const FileDialogRequest& request) {
    return FileDialog(false, request);
}

std::optional<std::string> HeadlessUserInterface::GetSaveFileName(const FileDialogRequest& request) {
    return FileDialog(true, request);
}

void HeadlessUserInterface::SetMousePointer(MousePointer pointer) { m_eMousePointer = pointer; }

void HeadlessUserInterface::DoEvents() {
    // The count grows before the handler runs, so the handler sees this call included.
    ++m_lDoEvents;
    if (m_fnDoEvents) m_fnDoEvents();
}

// Only the records are cleared; queued answers, the default, the pointer and the DoEvents count
// are kept.
void HeadlessUserInterface::ClearRecords() {
    m_colMsgBoxes.clear();
    m_colFileDialogs.clear();
}

}  // namespace vantix::platform
