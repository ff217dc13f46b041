#pragma once
// A dialog model drawn as a QDialog from its surface: fields in the order the model lists them,
// each frame's fields in a group box, buttons in a column on the right. Every change the user
// makes goes to the model through the surface, and the widgets are then read back from the model,
// so enabling rules and values are the model's alone.

#include <QDialog>
#include <vector>

#include "platform/form_surface.h"

class QAbstractButton;
class QWidget;

namespace vantix::app {

class FormDialog : public QDialog {
    Q_OBJECT
public:
    // The surface must outlive the dialog.
    FormDialog(platform::FormSurface& surface, QWidget* parent = nullptr);

    // Reads every widget's value and enabled state back from the model; closes the dialog when
    // the model closed the form.
    void Refresh();
    // The widget drawn for a field or button, by its script name; nullptr when there is none.
    QWidget* Control(const std::string& name) const;

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Bound {
        platform::FormField* field = nullptr;
        platform::FormButton* button = nullptr;
        QWidget* widget = nullptr;
    };
    QWidget* AddField(platform::FormField& field, QWidget* parent);
    void AddButton(platform::FormButton& button, QWidget* parent);
    void RefreshField(const Bound& bound);
    void Click(platform::FormButton& button);

    platform::FormSurface& surface;
    std::vector<Bound> bound;
};

}  // namespace vantix::app
