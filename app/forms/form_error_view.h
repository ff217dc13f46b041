#pragma once
// The error report dialog: the report text, Copy and OK, drawn where the form model places them
// and sized as it says; dragging the border asks the model, which keeps the smallest size and
// remembers the last one.

#include <QDialog>

#include "shell/error_report.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantix::app {

class FormErrorView : public QDialog {
public:
    FormErrorView(shell::FormError& form, QWidget* parent = nullptr);

    // The runner an ErrorReporter takes: shows the dialog modally over parent.
    static shell::ErrorReporter::FormRunner Runner(QWidget* parent);

    QPlainTextEdit* TextErrorMessage() const { return m_text; }
    QPushButton* CommandCopy() const { return m_copy; }
    QPushButton* CommandOK() const { return m_ok; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceControls();

    shell::FormError& m_form;
    QLabel* m_icon;
    QPlainTextEdit* m_text;
    QPushButton* m_copy;
    QPushButton* m_ok;
};

}  // namespace vantix::app
