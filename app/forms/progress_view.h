#pragma once
// The progress dialog of a walk that has no results window: caption, status text, bar and Cancel,
// drawn from FormProgress; Cancel goes to the model, which the walk asks between steps.

#include <QDialog>

#include "operations/form_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantix::app {

class ProgressView : public operations::FormProgressView {
public:
    explicit ProgressView(QWidget* parent = nullptr) : parent(parent) {}
    ~ProgressView() override;
    ProgressView(const ProgressView&) = delete;
    ProgressView& operator=(const ProgressView&) = delete;

    bool Show(operations::FormProgress& form) override;
    void Refresh(operations::FormProgress& form) override;
    void Unload(operations::FormProgress& form) override;

    QDialog* Dialog() const { return dialog; }

private:
    QWidget* parent;
    QDialog* dialog = nullptr;
    QLabel* status = nullptr;
    QProgressBar* bar = nullptr;
    QPushButton* cancel = nullptr;
    operations::FormProgress* shown = nullptr;
};

}  // namespace vantix::app
