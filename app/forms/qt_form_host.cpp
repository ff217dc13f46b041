#include "app/forms/qt_form_host.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>

#include "app/screenshot_mode.h"

namespace vantix::app {

namespace {

// Dialogs stand over the window the user works in, else over the editor's main window.
QWidget* ParentWindow() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QMainWindow*>(top)) return top;
    return nullptr;
}

}  // namespace

QtFormHost::~QtFormHost() {
    for (auto& [form, dialog] : modeless) delete dialog.data();
}

void QtFormHost::Show(platform::FormSurface& surface, platform::Modality modality) {
    if (modality == platform::Modality::Modal || (screenshot && screenshot->HasFormAnswer(surface.form))) {
        Hide(surface.form);
        FormDialog dialog(surface, ParentWindow());
        if (screenshot) {
            screenshot->AnswerForm(dialog, surface);
            return;
        }
        dialog.exec();
        return;
    }
    // A form shown again gets a fresh drawing of its surface, which the model may have replaced.
    Hide(surface.form);
    auto* dialog = new FormDialog(surface, ParentWindow());
    modeless[surface.form] = dialog;
    // Connected after the dialog's own handlers, so it runs once the model took the click.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        QObject::connect(button, &QPushButton::clicked, dialog, [this] {
            if (afterModelessClick) afterModelessClick();
        });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void QtFormHost::Hide(const std::string& form) {
    auto found = modeless.find(form);
    if (found == modeless.end()) return;
    QPointer<FormDialog> dialog = found->second;
    modeless.erase(found);
    // Hidden, not closed: closing would click the form's cancel button on the model's behalf.
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
    }
}

FormDialog* QtFormHost::OpenDialog(const std::string& form) const {
    auto found = modeless.find(form);
    return found == modeless.end() ? nullptr : found->second.data();
}

}  // namespace vantix::app
