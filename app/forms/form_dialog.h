#pragma once
// A dialog model drawn as a QDialog from its surface: fields in the order the model lists them,
// each frame's fields in a group box, each page's on a tab, buttons beside the field they belong
// to, at the foot of their page or in a column on the right. Every change the user makes goes to
// the model through the surface, and the widgets are then read back from the model, so enabling,
// visibility, values, list rows and their order are the model's alone.

#include <QDialog>
#include <vector>

#include "platform/form_surface.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QTabWidget;
class QWidget;

namespace vantix::app {

class FormDialog : public QDialog {
    Q_OBJECT
public:
    // The surface must outlive the dialog.
    FormDialog(platform::FormSurface& surface, QWidget* parent = nullptr);

    // Reads every widget's value, enabled and visible state back from the model; closes the dialog
    // when the model closed the form.
    void Refresh();
    // The widget drawn for a field or button, by its script name; nullptr when there is none. A list
    // view is a QTreeWidget, a label a QLabel.
    QWidget* Control(const std::string& name) const;
    // The tab strip of the surface's pages; nullptr when it has none.
    QTabWidget* Pages() const { return pages; }

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Bound {
        platform::FormField* field = nullptr;
        platform::FormButton* button = nullptr;
        QWidget* widget = nullptr;
        QWidget* shown = nullptr;             // what hides with it: the widget with its label
        std::vector<platform::FormRow> rows;  // a list view's rows as drawn
        bool drawn = false;
    };
    QWidget* AddField(platform::FormField& field, QWidget* parent);
    QWidget* AddButton(platform::FormButton& button, QWidget* parent);
    void RefreshField(Bound& bound);
    void Click(platform::FormButton& button);

    platform::FormSurface& surface;
    std::vector<Bound> bound;
    QTabWidget* pages = nullptr;
    std::vector<QLabel*> sideLabels;  // captions drawn before their fields
};

}  // namespace vantix::app
