#include "app/forms/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/forms/twips.h"
#include "app/text_bridge.h"

namespace vantix::app {
namespace {

using platform::FieldKind;

bool bEnabled(const std::function<bool()>& enabled) { return !enabled || enabled(); }

// A multi-line text box ends its lines with CR LF, as the editor's text boxes do.
QString WithReturns(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

}  // namespace

FormDialog::FormDialog(platform::FormSurface& surface, QWidget* parent) : QDialog(parent), surface(surface) {
    setWindowTitle(ToQt(surface.caption));
    setObjectName(QString::fromStdString(surface.form));
    auto* columns = new QHBoxLayout(this);
    auto* fields = new QVBoxLayout;
    columns->addLayout(fields, 1);
    QGroupBox* frame = nullptr;
    std::string frameCaption;
    for (platform::FormField& field : surface.fields) {
        if (field.frame.empty()) {
            frame = nullptr;
            fields->addWidget(AddField(field, this));
            continue;
        }
        if (!frame || field.frame != frameCaption) {
            frameCaption = field.frame;
            frame = new QGroupBox(ToQt(field.frame), this);
            new QVBoxLayout(frame);
            fields->addWidget(frame);
        }
        frame->layout()->addWidget(AddField(field, frame));
    }
    fields->addStretch(1);
    auto* buttons = new QVBoxLayout;
    columns->addLayout(buttons);
    for (platform::FormButton& button : surface.buttons) AddButton(button, this);
    for (const Bound& entry : bound)
        if (entry.button) buttons->addWidget(entry.widget);
    buttons->addStretch(1);
    if (surface.width > 0 && surface.height > 0)
        resize(static_cast<int>(surface.width / kTwipsPerPixel), static_cast<int>(surface.height / kTwipsPerPixel));
    // A resizable dialog never becomes smaller than it opened.
    if (surface.resize && surface.width > 0 && surface.height > 0) setMinimumSize(size());
    Refresh();
}

QWidget* FormDialog::AddField(platform::FormField& field, QWidget* parent) {
    const QString caption = ToQt(field.caption);
    QWidget* widget = nullptr;
    QWidget* shown = nullptr;  // the widget with its label, when it has one
    // What the user typed or chose goes to the model, and the widgets show what the model made of it.
    auto setText = [this, &field](const QString& text) {
        if (field.setText) field.setText(FromQt(text));
        Refresh();
    };
    switch (field.kind) {
    case FieldKind::CheckBox:
    case FieldKind::OptionButton: {
        QAbstractButton* box = field.kind == FieldKind::CheckBox
                                   ? static_cast<QAbstractButton*>(new QCheckBox(caption, parent))
                                   : new QRadioButton(caption, parent);
        // The model decides which option stays chosen.
        box->setAutoExclusive(false);
        connect(box, &QAbstractButton::clicked, this, [this, &field](bool checked) {
            if (field.setValue) field.setValue(checked);
            Refresh();
        });
        widget = shown = box;
        break;
    }
    case FieldKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        connect(combo, &QComboBox::editTextChanged, this, setText);
        widget = combo;
        break;
    }
    case FieldKind::ListBox: {
        auto* list = new QListWidget(parent);
        connect(list, &QListWidget::currentTextChanged, this, setText);
        widget = list;
        break;
    }
    case FieldKind::TextBox:
        if (field.multiLine) {
            auto* text = new QPlainTextEdit(parent);
            connect(text, &QPlainTextEdit::textChanged, this,
                    [setText, text] { setText(WithReturns(text->toPlainText())); });
            widget = text;
        } else {
            auto* line = new QLineEdit(parent);
            connect(line, &QLineEdit::textEdited, this, setText);
            widget = line;
        }
        break;
    }
    widget->setObjectName(QString::fromStdString(field.name));
    if (!shown) {
        if (caption.isEmpty()) {
            shown = widget;
        } else {
            shown = new QWidget(parent);
            auto* row = new QHBoxLayout(shown);
            row->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(caption, shown);
            label->setBuddy(widget);
            row->addWidget(label);
            row->addWidget(widget, 1);
        }
    }
    bound.push_back({&field, nullptr, widget});
    return shown;
}

void FormDialog::AddButton(platform::FormButton& button, QWidget* parent) {
    auto* push = new QPushButton(ToQt(button.caption), parent);
    push->setObjectName(QString::fromStdString(button.name));
    push->setDefault(button.isDefault);
    push->setAutoDefault(button.isDefault);
    connect(push, &QPushButton::clicked, this, [this, &button] { Click(button); });
    bound.push_back({nullptr, &button, push});
}

void FormDialog::Click(platform::FormButton& button) {
    if (button.click) button.click();
    Refresh();
}

void FormDialog::reject() {
    // Escape and the title bar's close box act as the cancel button, when the form has one.
    for (platform::FormButton& button : surface.buttons)
        if (button.isCancel) {
            Click(button);
            return;
        }
    QDialog::reject();
}

void FormDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (surface.resize)
        surface.resize(static_cast<long>(event->size().width()) * kTwipsPerPixel,
                       static_cast<long>(event->size().height()) * kTwipsPerPixel);
}

void FormDialog::RefreshField(const Bound& entry) {
    const platform::FormField& field = *entry.field;
    QSignalBlocker blocker(entry.widget);
    entry.widget->setEnabled(bEnabled(field.enabled));
    if (auto* box = qobject_cast<QAbstractButton*>(entry.widget)) {
        box->setChecked(field.value && field.value());
    } else if (auto* combo = qobject_cast<QComboBox*>(entry.widget)) {
        const QString text = field.text ? ToQt(field.text()) : QString();
        if (field.entries) {
            QStringList entries;
            for (const std::string& item : field.entries()) entries << ToQt(item);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            if (shown != entries) {
                combo->clear();
                combo->addItems(entries);
            }
        }
        if (combo->currentText() != text) combo->setEditText(text);
    } else if (auto* list = qobject_cast<QListWidget*>(entry.widget)) {
        if (field.entries && list->count() == 0)
            for (const std::string& item : field.entries()) list->addItem(ToQt(item));
        const QString text = field.text ? ToQt(field.text()) : QString();
        const auto matches = list->findItems(text, Qt::MatchExactly);
        list->setCurrentItem(matches.isEmpty() ? nullptr : matches.front());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(entry.widget)) {
        QString value = field.text ? ToQt(field.text()) : QString();
        value.remove(QLatin1Char('\r'));
        if (text->toPlainText() != value) text->setPlainText(value);
    } else if (auto* line = qobject_cast<QLineEdit*>(entry.widget)) {
        const QString value = field.text ? ToQt(field.text()) : QString();
        if (line->text() != value) line->setText(value);
    }
}

void FormDialog::Refresh() {
    for (const Bound& entry : bound) {
        if (entry.field) {
            RefreshField(entry);
        } else {
            entry.widget->setEnabled(bEnabled(entry.button->enabled));
        }
    }
    if (surface.open && !surface.open() && isVisible()) done(QDialog::Accepted);
}

QWidget* FormDialog::Control(const std::string& name) const {
    for (const Bound& entry : bound) {
        const std::string& own = entry.field ? entry.field->name : entry.button->name;
        if (own == name) return entry.widget;
    }
    return nullptr;
}

}  // namespace vantix::app
