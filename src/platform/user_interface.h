#pragma once
// Message boxes, file dialogs, the mouse pointer and the message pump. Button and icon codes and
// answers are the platform's message-box numbers, which the add-in's rules are written in.

#include <optional>
#include <string>

namespace vantix::platform {

enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum VbMsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

enum class MousePointer { Default, Hourglass };

struct FileDialogRequest {
    std::string title;
    std::string filter;  // "Description (*.ext)|*.ext|..." as the add-in writes it
    std::string initialFolder;
    std::string fileName;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // Text in Windows-1252; the answer is a VbMsgBoxResult.
    virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // Empty when the user cancels.
    virtual std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) = 0;
    virtual void SetMousePointer(MousePointer pointer) = 0;
    // Lets pending window messages run (the add-in's DoEvents).
    virtual void DoEvents() = 0;
};

}  // namespace vantix::platform
