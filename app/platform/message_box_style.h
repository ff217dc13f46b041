#pragma once
// The message-box style numbers the add-in passes (buttons, icon, default button) as QMessageBox
// settings, and the button the user pressed as the answer number.

#include <QMessageBox>
#include <memory>
#include <string>

namespace vantix::app {

// A box for prompt and title (Windows-1252) with the style's buttons left to right, its icon and
// its default button; the Cancel button, where there is one, answers Escape.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& prompt, int style, const std::string& title,
                                            QWidget* parent);
// The answer number of a standard button; vbCancel for a box closed without one.
int AnswerOf(QMessageBox::StandardButton button);
QMessageBox::StandardButton ButtonOf(int answer);

}  // namespace vantix::app
