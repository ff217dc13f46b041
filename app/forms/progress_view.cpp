/*
 * Draws an operations::FormProgress as a modeless dialog that is built on the first Show and
 * reused for every later form. Show builds the widgets once, makes Cancel point at the form now
 * shown and fills in the captions. Refresh copies the status text and progress value. Unload
 * forgets the form and hides the dialog, so a Cancel click after that reaches no model.
 */
#include "app/forms/progress_view.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/text_bridge.h"

namespace vantix::app {

ProgressView::~ProgressView() { delete dialog; }

bool ProgressView::Show(operations::FormProgress& form) {
    if (!dialog) {
        dialog = new QDialog(parent);
        dialog->setObjectName(QStringLiteral("FormProgress"));
        auto* layout = new QVBoxLayout(dialog);
        status = new QLabel(dialog);
        bar = new QProgressBar(dialog);
        bar->setRange(0, 100);
        cancel = new QPushButton(dialog);
        layout->addWidget(status);
        layout->addWidget(bar);
        layout->addWidget(cancel, 0, Qt::AlignRight);
        dialog->setMinimumWidth(360);
        QObject::connect(cancel, &QPushButton::clicked, dialog, [this] {
            // The form is looked up at click time, so the connection made once serves each form
            // Show is given.
            if (shown) shown->CommandCancel_Click();
        });
    }
    shown = &form;
    dialog->setWindowTitle(ToQt(form.Caption()));
    cancel->setText(ToQt(form.CommandCancelCaption()));
    Refresh(form);
    dialog->show();
    return true;
}

void ProgressView::Refresh(operations::FormProgress& form) {
    // Refresh before the first Show has no widgets to fill and does nothing.
    if (!dialog) return;
    status->setText(ToQt(form.StatusBarProgressText()));
    bar->setValue(static_cast<int>(form.ProgressBarResultsValue()));
}

void ProgressView::Unload(operations::FormProgress&) {
    shown = nullptr;
    if (dialog) dialog->hide();
}

}  // namespace vantix::app
