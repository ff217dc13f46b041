/*
 * Implements the editor's dialogs and pointer with Qt widgets parented to m_mainWindow. When a
 * ScreenshotMode is set, message boxes and file dialogs are built as usual but handed to it
 * instead of being shown, and its answer is returned. SetMousePointer keeps at most one override
 * cursor of its own on Qt's stack, and the destructor removes it.
 */
#include "app/platform/qt_user_interface.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include "app/platform/file_dialog_filter.h"
#include "app/platform/message_box_style.h"
#include "app/screenshot_mode.h"
#include "app/text_bridge.h"

namespace vantix::app {

// Ends an hourglass left set, so the override cursor does not outlive this object.
QtUserInterface::~QtUserInterface() { SetMousePointer(platform::MousePointer::Default); }

int QtUserInterface::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    auto box = MakeMessageBox(prompt, buttons, title, m_mainWindow);
    if (m_screenshot) return m_screenshot->AnswerMessage(*box, prompt, buttons, title);
    box->exec();
    // The clicked button's standard button is mapped back to the add-in's answer.
    return AnswerOf(box->standardButton(box->clickedButton()));
}

std::optional<std::string> QtUserInterface::FileDialog(bool save, const platform::FileDialogRequest& request) {
    // Paths are the file system's bytes; titles and filters are text.
    QFileDialog dialog(m_mainWindow, ToQt(request.title), QFile::decodeName(request.initialFolder.c_str()),
                       FileDialogFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; an open needs an existing one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog appends it when the user types a name without a suffix.
    if (save) dialog.setDefaultSuffix(DefaultSuffix(request.filter));
    if (!request.fileName.empty()) dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
    if (m_screenshot) {
        // Drawn by Qt itself, so that the picture shows a file dialog even where the desktop has its own.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return m_screenshot->AnswerFileDialog(dialog, save);
    }
    // Cancel, or an accept with no file, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

std::optional<std::string> QtUserInterface::GetOpenFileName(const platform::FileDialogRequest& request) {
    return FileDialog(false, request);
}

std::optional<std::string> QtUserInterface::GetSaveFileName(const platform::FileDialogRequest& request) {
    return FileDialog(true, request);
}

void QtUserInterface::SetMousePointer(platform::MousePointer pointer) {
    const bool wait = pointer == platform::MousePointer::Hourglass;
    // Every pointer other than Hourglass ends the wait. An unchanged state returns early, so each
    // setOverrideCursor is matched by exactly one restore. Without an application instance nothing
    // is done.
    if (wait == m_waiting || !QCoreApplication::instance()) return;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_waiting = wait;
}

// Handles the events pending now and returns; it does not wait for new ones.
void QtUserInterface::DoEvents() { QCoreApplication::processEvents(); }

}  // namespace vantix::app
