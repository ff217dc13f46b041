#pragma once
// The user interface of tests and the command line: every message box and file dialog is
// recorded; answers come from a queue of scripted answers, else from a default. Without a set
// default, a message box answers with its default button, as a user pressing Enter would, and a
// file dialog is cancelled.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_interface.h"

namespace vantix::platform {

struct MsgBoxRecord {
    std::string prompt;
    int buttons = 0;
    std::string title;
    int answer = 0;
};

struct FileDialogRecord {
    bool save = false;
    FileDialogRequest request;
    std::optional<std::string> answer;
};

class HeadlessUserInterface : public UserInterface {
public:
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override;
    void SetMousePointer(MousePointer pointer) override;
    void DoEvents() override;

    void QueueMsgBoxAnswer(int answer) { m_colMsgBoxAnswers.push_back(answer); }
    bool HasQueuedMsgBoxAnswer() const { return !m_colMsgBoxAnswers.empty(); }
    void SetDefaultMsgBoxAnswer(std::optional<int> answer) { m_vDefaultMsgBoxAnswer = answer; }
    // An empty answer cancels the dialog.
    void QueueFileDialogAnswer(std::optional<std::string> answer) { m_colFileAnswers.push_back(std::move(answer)); }
    // Runs inside every DoEvents, to act as the user would while a command lets messages through.
    void SetDoEventsHandler(std::function<void()> handler) { m_fnDoEvents = std::move(handler); }

    const std::vector<MsgBoxRecord>& MsgBoxes() const { return m_colMsgBoxes; }
    const std::vector<FileDialogRecord>& FileDialogs() const { return m_colFileDialogs; }
    void ClearRecords();
    MousePointer CurrentMousePointer() const { return m_eMousePointer; }
    long DoEventsCount() const { return m_lDoEvents; }

    // The answer of the default button of a message-box style (vbYesNo + vbDefaultButton2: vbNo).
    static int DefaultButtonAnswer(int buttons);
    // The answers of a message-box style's buttons, left to right (vbYesNo: vbYes, vbNo).
    static std::vector<int> StyleButtons(int buttons);

private:
    std::optional<std::string> FileDialog(bool save, const FileDialogRequest& request);

    std::deque<int> m_colMsgBoxAnswers;
    std::optional<int> m_vDefaultMsgBoxAnswer;
    std::deque<std::optional<std::string>> m_colFileAnswers;
    std::function<void()> m_fnDoEvents;
    std::vector<MsgBoxRecord> m_colMsgBoxes;
    std::vector<FileDialogRecord> m_colFileDialogs;
    MousePointer m_eMousePointer = MousePointer::Default;
    long m_lDoEvents = 0;
};

}  // namespace vantix::platform
