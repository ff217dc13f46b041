/*
 * Builds a Qt dialog from a platform::FormSurface model. Each field and button becomes a widget,
 * and each is recorded in `bound` in the order it was created. Every user action calls the model's
 * callback and then Refresh. Refresh pulls text, entries, rows, selection, enabled state and
 * visibility back from the model, and it blocks the widgets' signals while doing so. Fields sit in
 * a scrolling column, or on tabs when they name a page. Buttons sit in a right-hand column, beside
 * a field, or at the foot of a page. The dialog closes itself once the model's open() returns
 * false.
 */
#include "app/forms/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>

#include "app/forms/twips.h"
#include "app/text_bridge.h"
#include "platform/text_case.h"

namespace vantix::app {
namespace {

using platform::FieldKind;
using platform::ListMove;

// A multi-line text box ends its lines with CR LF, as the editor's text boxes do.
QString WithReturns(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

// A picture's bytes as an icon; a bitmap's top-left colour is its background, as on toolbars.
QIcon PictureIcon(const std::string& bytes) {
    QPixmap picture;
    // Empty or undecodable bytes give an empty icon rather than a broken picture.
    if (bytes.empty() ||
        !picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size())))
        return {};
    // Only data that begins with the BMP signature gets a mask; other formats are shown as loaded.
    if (bytes.compare(0, 2, "BM") == 0) {
        // Every pixel that matches the corner colour becomes transparent, including pixels of that
        // colour inside the picture.
        const QColor background = picture.toImage().pixelColor(0, 0);
        picture.setMask(picture.createMaskFromColor(background, Qt::MaskInColor));
    }
    return QIcon(picture);
}

// The drag data of a list's own rows: the list it came from, so that a list takes only its own rows.
constexpr const char* kOwnRowsFormat = "application/x-vantix-form-rows";

// A list view that hands its Ctrl keys and drops to the model instead of moving rows itself; Ctrl
// with a digit sorts by the column at that place.
class SurfaceList : public QTreeWidget {
public:
    // Any callback may be empty. Without drop, dragging is never switched on. Without move or
    // sort, the matching Ctrl keys fall through to the tree's own handling.
    SurfaceList(QWidget* parent, std::function<void(ListMove)> move, std::function<void(int)> drop,
                std::function<void(int)> sort, bool opens)
        : QTreeWidget(parent), move(std::move(move)), drop(std::move(drop)), sort(std::move(sort)), opens(opens) {
        setRootIsDecorated(false);
        setAllColumnsShowFocus(true);
        setUniformRowHeights(true);
        if (this->drop) {
            setDragEnabled(true);
            setAcceptDrops(true);
            // InternalMove draws the drop line, but dropEvent below stops Qt from moving any items
            // itself.
            setDragDropMode(QAbstractItemView::InternalMove);
            setDropIndicatorShown(true);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter opens the row where rows open, rather than pressing the default button.
        if (opens && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            // The base handler sends the activation; accepting the event afterwards keeps the key
            // from reaching the dialog.
            QTreeWidget::keyPressEvent(event);
            event->accept();
            return;
        }
        if (sort && event->modifiers() == Qt::ControlModifier && event->key() >= Qt::Key_1 &&
            event->key() <= Qt::Key_9) {
            event->accept();
            // Ctrl+1 sorts column 0. In a three-column list, Ctrl+5 is swallowed and sorts
            // nothing.
            if (const int column = event->key() - Qt::Key_1; column < columnCount()) sort(column);
            return;
        }
        // Keys pressed with no modifier, or with Ctrl plus another modifier, keep their normal
        // navigation.
        if (!move || event->modifiers() != Qt::ControlModifier) {
            QTreeWidget::keyPressEvent(event);
            return;
        }
        static const std::map<int, ListMove> keys = {
            {Qt::Key_Up, ListMove::Up},         {Qt::Key_Down, ListMove::Down},
            {Qt::Key_PageUp, ListMove::PageUp}, {Qt::Key_PageDown, ListMove::PageDown},
            {Qt::Key_Home, ListMove::Top},      {Qt::Key_End, ListMove::Bottom},
        };
        // Every Ctrl key stays in a reorderable list, whether or not it moves anything.
        event->accept();
        // Other Ctrl keys, such as Ctrl+A, are accepted and do nothing.
        if (auto found = keys.find(event->key()); found != keys.end()) move(found->second);
    }

    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        QMimeData* data = QTreeWidget::mimeData(items);
        // The token is this widget's own address as text, so a drag started in another list
        // carries a different token.
        if (data) data->setData(QString::fromLatin1(kOwnRowsFormat), OwnRowsToken());
        return data;
    }

    void dropEvent(QDropEvent* event) override {
        const QMimeData* data = event->mimeData();
        // Refuses drags from other lists and from other programs, and refuses every drop when the
        // model cannot move rows to a position.
        if (!drop || !data || data->data(QString::fromLatin1(kOwnRowsFormat)) != OwnRowsToken()) {
            event->ignore();
            return;
        }
        // Before the row under the mouse, or after it in the row's lower half, as the drop line shows.
        int position = topLevelItemCount();
        // For example, with three rows, a drop on the lower half of row 1 gives position 2, and a
        // drop below the last row gives 3.
        const QPoint at = event->position().toPoint();
        if (QTreeWidgetItem* item = itemAt(at)) {
            position = indexOfTopLevelItem(item);
            if (at.y() >= visualItemRect(item).center().y()) ++position;
        }
        // The model moves the rows; the list is redrawn from it.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        drop(position);
    }

private:
    // The token is only meaningful within this process while this list exists.
    QByteArray OwnRowsToken() const { return QByteArray::number(reinterpret_cast<quintptr>(this)); }

    std::function<void(ListMove)> move;
    std::function<void(int)> drop;
    std::function<void(int)> sort;
    bool opens = false;
};

// No smaller than the model allows: its minimum, else the size it opens with; none without a size.
QSize MinimumSize(const platform::FormSurface& surface) {
    // A zero minimum falls back to the opening size. The twip-to-pixel division truncates. When
    // both values are zero the size is empty, and the constructor then sets no minimum.
    const long width = surface.minimumWidth > 0 ? surface.minimumWidth : surface.width;
    const long height = surface.minimumHeight > 0 ? surface.minimumHeight : surface.height;
    return QSize(static_cast<int>(width / kTwipsPerPixel), static_cast<int>(height / kTwipsPerPixel));
}

// Gives the indexes of the selected top-level rows in ascending order, the form in which they are
// compared with the model's selection.
std::vector<int> SelectedRows(QTreeWidget& list) {
    std::vector<int> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected()) rows.push_back(i);
    return rows;
}

}  // namespace

// Slots capture fields and buttons by reference, so the surface and its vectors must keep their
// elements in place for as long as the dialog exists.
FormDialog::FormDialog(platform::FormSurface& surface, QWidget* parent) : QDialog(parent), surface(surface) {
    setWindowTitle(ToQt(surface.caption));
    setObjectName(QString::fromStdString(surface.form));
    auto* columns = new QHBoxLayout(this);
    // The fields scroll when the dialog is kept inside a window smaller than the dialog wants.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("fields"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fieldsPage = new QWidget(scroll);
    auto* fields = new QVBoxLayout(fieldsPage);
    fields->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(scroll, 1);

    // One layout per tab, in the same order as surface.pages, so a page index from surface.Page
    // selects both the tab and its layout.
    std::vector<QVBoxLayout*> pageLayouts;
    if (!surface.pages.empty()) {
        pages = new QTabWidget(this);
        pages->setObjectName(QStringLiteral("pages"));
        for (const std::string& caption : surface.pages) {
            auto* page = new QWidget(pages);
            page->setObjectName(QString::fromStdString(platform::sControlName(caption)));
            pageLayouts.push_back(new QVBoxLayout(page));
            pages->addTab(page, ToQt(caption));
        }
        // Refresh blocks this widget's signals when it moves to the model's page, so the model's
        // own page changes do not come back here.
        connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
            if (this->surface.setPage) this->surface.setPage(index);
            Refresh();
        });
    }
    bool pagesPlaced = false;
    // A page name that surface.Page does not know falls back to the main column. The tab widget
    // joins the field column the first time a field or page button lands on a page, at that point
    // among the fields.
    auto layoutOf = [&](const std::string& page) -> QVBoxLayout* {
        const int index = page.empty() ? -1 : surface.Page(page);
        if (index < 0) return fields;
        if (!pagesPlaced) {
            fields->addWidget(pages, 1);
            pagesPlaced = true;
        }
        return pageLayouts[static_cast<std::size_t>(index)];
    };

    QGroupBox* frame = nullptr;
    QVBoxLayout* frameLayout = nullptr;
    for (platform::FormField& field : surface.fields) {
        QVBoxLayout* target = layoutOf(field.page);
        QWidget* parentWidget = target->parentWidget() ? target->parentWidget() : this;
        // A field with no frame closes the current group. Fields that share a frame name stay in
        // one box only while they are consecutive and on the same page.
        if (field.frame.empty()) {
            frame = nullptr;
        } else if (!frame || frame->title() != ToQt(field.frame) || frameLayout != target) {
            frame = new QGroupBox(ToQt(field.frame), parentWidget);
            frameLayout = target;
            // Frames of options stand close together, as in the VBA editor's dialogs, so that a
            // dialog of several frames fits its window.
            auto* inside = new QVBoxLayout(frame);
            inside->setContentsMargins(8, 2, 8, 4);
            inside->setSpacing(2);
            target->addWidget(frame);
        }
        QWidget* container = frame ? static_cast<QWidget*>(frame) : parentWidget;
        QWidget* shown = AddField(field, container);
        // AddField adds exactly one entry to `bound`, so the last entry belongs to this field; its
        // beside buttons are added after it.
        const std::size_t fieldEntry = bound.size() - 1;
        // Buttons that belong to this field stand in a column beside it.
        std::vector<platform::FormButton*> beside;
        // Matches button.beside to the field name without regard to case.
        for (platform::FormButton& button : surface.buttons)
            if (!button.beside.empty() && platform::bEqualsIgnoreCase1252(button.beside, field.name))
                beside.push_back(&button);
        if (!beside.empty()) {
            auto* row = new QWidget(container);
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            // The field and its caption move into the new row, which then takes the field's place
            // in the layout.
            shown->setParent(row);
            rowLayout->addWidget(shown, 1);
            auto* buttons = new QVBoxLayout;
            for (platform::FormButton* button : beside) buttons->addWidget(AddButton(*button, row));
            buttons->addStretch(1);
            rowLayout->addLayout(buttons);
            // A hidden field takes its buttons and its place along.
            bound[fieldEntry].shown = row;
            shown = row;
        }
        // Lists and multi-line text take the spare height; other fields keep their natural height.
        const bool grows = field.kind == FieldKind::ListView || field.kind == FieldKind::ListBox || field.multiLine;
        if (frame)
            static_cast<QVBoxLayout*>(frame->layout())->addWidget(shown, grows ? 1 : 0);
        else
            target->addWidget(shown, grows ? 1 : 0);
    }
    // Captions before their fields line up in a column within each frame or page; a long caption
    // wraps rather than pushing its field out of sight.
    constexpr int kWidestCaption = 300;
    std::map<QWidget*, int> captionWidths;
    for (QLabel* label : sideLabels) {
        // Keyed by the caption row's parent, which is the frame or page, so each container has its
        // own caption column. For example, captions of 120 and 420 pixels give a column of 300,
        // and the longer caption wraps.
        int& width = captionWidths[label->parentWidget()->parentWidget()];
        width = std::max(width, std::min(label->sizeHint().width(), kWidestCaption));
        // Only a caption that needs it wraps: a wrapping label asks for height by width, which
        // makes every short caption's row taller than it is.
        if (label->sizeHint().width() > kWidestCaption) label->setWordWrap(true);
    }
    for (QLabel* label : sideLabels) label->setMinimumWidth(captionWidths[label->parentWidget()->parentWidget()]);
    // Labels with an access key lead to the field after them.
    for (std::size_t i = 0; i + 1 < bound.size(); ++i)
        if (auto* label = qobject_cast<QLabel*>(bound[i].widget); label && bound[i + 1].field)
            if (bound[i].field->caption.find('&') != std::string::npos) label->setBuddy(bound[i + 1].widget);

    auto* buttons = new QVBoxLayout;
    columns->addLayout(buttons);
    std::vector<QHBoxLayout*> pageFeet(pageLayouts.size(), nullptr);
    for (platform::FormButton& button : surface.buttons) {
        // A button already placed beside its field is skipped. A beside name that matches no field
        // falls through to normal placement.
        if (!button.beside.empty() && surface.Field(button.beside)) continue;
        const int page = button.page.empty() ? -1 : surface.Page(button.page);
        if (page < 0) {
            buttons->addWidget(AddButton(button, this));
            continue;
        }
        // Each page gets one foot row, made at its first button. The leading stretch pushes that
        // page's buttons to the right.
        QHBoxLayout*& foot = pageFeet[static_cast<std::size_t>(page)];
        if (!foot) {
            // Called only so that the tab widget is placed before a page gets its foot.
            layoutOf(button.page);
            foot = new QHBoxLayout;
            foot->addStretch(1);
            pageLayouts[static_cast<std::size_t>(page)]->addLayout(foot);
        }
        foot->addWidget(AddButton(button, pageLayouts[static_cast<std::size_t>(page)]->parentWidget()));
    }
    buttons->addStretch(1);
    for (QVBoxLayout* page : pageLayouts) page->addStretch(0);
    // When the tabs are shown they take the spare height, so the column needs no trailing stretch.
    if (!pagesPlaced) fields->addStretch(1);
    scroll->setWidget(fieldsPage);
    // Sized by what the model shows at first, not by fields it keeps hidden.
    Refresh();
    const QMargins margins = columns->contentsMargins();
    QSize wanted(
        fieldsPage->sizeHint().width() + buttons->sizeHint().width() + columns->spacing() + margins.left() +
            margins.right() + 4,
        std::max(fieldsPage->sizeHint().height(), buttons->sizeHint().height()) + margins.top() + margins.bottom() + 4);
    // The designed size, or more when the captions in this language and font need it.
    if (surface.width > 0 && surface.height > 0)
        wanted = wanted.expandedTo(
            QSize(static_cast<int>(surface.width / kTwipsPerPixel), static_cast<int>(surface.height / kTwipsPerPixel)));
    // Inside the window it stands over, title bar and frame included.
    if (parent) wanted = wanted.boundedTo(parent->window()->size() - QSize(24, 56));
    // The minimum never exceeds the opening size, even after that size has been limited to the
    // parent window.
    if (const QSize minimum = MinimumSize(surface); !minimum.isEmpty()) setMinimumSize(minimum.boundedTo(wanted));
    resize(wanted);
    // A model that changes outside the dialog's events asks for a redraw; the dialog may be gone.
    if (surface.changed) {
        // The QPointer becomes null once the dialog is destroyed; the connection to the model
        // stays, so the check is what makes a late signal harmless.
        QPointer<FormDialog> self(this);
        surface.changed->Connect([self] {
            if (self) self->Refresh();
        });
    }
    Refresh();
}

// Makes the widget for one field, wires its signals to the model, and records it in `bound`.
// Returns what goes into the layout: the widget itself, or a row holding the widget and its
// caption.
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
        if (!field.picture.empty()) box->setIcon(PictureIcon(field.picture));
        // clicked fires only for user clicks, so setChecked calls in RefreshField do not reach the
        // model.
        connect(box, &QAbstractButton::clicked, this, [this, &field](bool checked) {
            if (field.setValue) field.setValue(checked);
            Refresh();
        });
        widget = shown = box;
        break;
    }
    case FieldKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        // A locked combo cannot be typed into and reports each chosen entry; an editable combo
        // reports every keystroke of its edit text.
        combo->setEditable(!field.locked);
        if (field.locked)
            connect(combo, &QComboBox::currentTextChanged, this, setText);
        else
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
            text->setReadOnly(field.locked);
            if (field.fixedPitch) {
                text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
                text->setLineWrapMode(QPlainTextEdit::NoWrap);
            }
            // Lines are converted to CR LF before reaching the model; RefreshField removes the CRs
            // again when it compares.
            connect(text, &QPlainTextEdit::textChanged, this,
                    [setText, text] { setText(WithReturns(text->toPlainText())); });
            widget = text;
        } else {
            auto* line = new QLineEdit(parent);
            line->setReadOnly(field.locked);
            if (field.password) line->setEchoMode(QLineEdit::Password);
            // textEdited fires only for user typing, not for setText calls made by Refresh.
            connect(line, &QLineEdit::textEdited, this, setText);
            widget = line;
        }
        break;
    case FieldKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setWordWrap(true);
        widget = shown = label;
        break;
    }
    case FieldKind::ListView: {
        std::function<void(ListMove)> move;
        std::function<void(int)> drop;
        // Each wrapper calls the model and redraws. A callback the model lacks stays empty, and
        // SurfaceList takes that to mean the feature is off.
        if (field.move)
            move = [this, &field](ListMove step) {
                field.move(step);
                Refresh();
            };
        if (field.moveTo)
            drop = [this, &field](int position) {
                field.moveTo(position);
                Refresh();
            };
        std::function<void(int)> sort;
        if (field.sortBy)
            sort = [this, &field](int column) {
                field.sortBy(column);
                Refresh();
            };
        auto* list = new SurfaceList(parent, std::move(move), std::move(drop), std::move(sort),
                                     static_cast<bool>(field.activate));
        QStringList headers;
        for (const std::string& column : field.columns) headers << ToQt(platform::sControlName(column));
        // The list keeps at least one column so that rows still show when the model names no
        // columns; the header is hidden in that case.
        list->setColumnCount(static_cast<int>(std::max<std::size_t>(1, field.columns.size())));
        list->setHeaderLabels(headers);
        list->setHeaderHidden(field.columns.empty());
        list->setSelectionMode(field.multiSelect ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
        list->header()->setSectionsClickable(static_cast<bool>(field.sortBy));
        // Qt's own sorting is off; the model sorts the rows, and a header click only asks it to.
        list->setSortingEnabled(false);
        connect(list->header(), &QHeaderView::sectionClicked, this, [this, &field](int column) {
            if (field.sortBy) field.sortBy(column);
            Refresh();
        });
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, &field, list] {
            if (field.setSelection) field.setSelection(SelectedRows(*list));
            Refresh();
        });
        // Only a change in column 0 of a checkable list is passed on, as a row index and tick
        // state; every change still causes a redraw.
        connect(list, &QTreeWidget::itemChanged, this, [this, &field, list](QTreeWidgetItem* item, int column) {
            if (column == 0 && field.checkBoxes && field.setChecked)
                field.setChecked(list->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
            Refresh();
        });
        connect(list, &QTreeWidget::itemActivated, this, [this, &field, list](QTreeWidgetItem* item) {
            if (field.activate) field.activate(list->indexOfTopLevelItem(item));
            Refresh();
        });
        widget = list;
        break;
    }
    }
    widget->setObjectName(QString::fromStdString(field.name));
    // Check boxes, option buttons and labels carry their own caption; other fields get a caption
    // label, unless the caption is empty.
    if (!shown) {
        if (caption.isEmpty()) {
            shown = widget;
        } else {
            // Lists have their caption above them, other fields before them.
            const bool above = field.kind == FieldKind::ListView || field.kind == FieldKind::ListBox || field.multiLine;
            shown = new QWidget(parent);
            QBoxLayout* row = above ? static_cast<QBoxLayout*>(new QVBoxLayout(shown)) : new QHBoxLayout(shown);
            row->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(caption, shown);
            label->setBuddy(widget);
            // Only captions placed before their fields join the aligned caption column.
            if (!above) sideLabels.push_back(label);
            row->addWidget(label);
            row->addWidget(widget, 1);
        }
    }
    // Recorded with no rows and drawn set to false, so the first refresh of a list always builds
    // its rows.
    bound.push_back({&field, nullptr, widget, shown, {}, false});
    return shown;
}

QWidget* FormDialog::AddButton(platform::FormButton& button, QWidget* parent) {
    auto* push = new QPushButton(ToQt(button.caption), parent);
    push->setObjectName(QString::fromStdString(button.name));
    push->setDefault(button.isDefault);
    // Only the model's default button presses on Enter; other buttons do not become default when
    // focused.
    push->setAutoDefault(button.isDefault);
    connect(push, &QPushButton::clicked, this, [this, &button] { Click(button); });
    bound.push_back({nullptr, &button, push, push, {}, false});
    return push;
}

void FormDialog::Click(platform::FormButton& button) {
    if (button.click) button.click();
    Refresh();
}

void FormDialog::reject() {
    // Escape and the title bar's close box act as the cancel button, when the form has one.
    for (platform::FormButton& button : surface.buttons)
        if (button.isCancel) {
            // Only the first button marked as cancel is clicked. The dialog stays open unless the
            // model then reports that it is closed.
            Click(button);
            return;
        }
    QDialog::reject();
}

void FormDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Reports the new size to the model in twips; a model without a resize handler is not told.
    if (surface.resize)
        surface.resize(static_cast<long>(event->size().width()) * kTwipsPerPixel,
                       static_cast<long>(event->size().height()) * kTwipsPerPixel);
}

void FormDialog::RefreshField(Bound& entry) {
    const platform::FormField& field = *entry.field;
    // Blocking the signals keeps the values set here from calling back into the model and starting
    // another refresh.
    QSignalBlocker blocker(entry.widget);
    entry.widget->setEnabled(field.bEnabled());
    if (auto* box = qobject_cast<QAbstractButton*>(entry.widget)) {
        box->setChecked(field.value && field.value());
    } else if (auto* combo = qobject_cast<QComboBox*>(entry.widget)) {
        const QString text = field.text ? ToQt(field.text()) : QString();
        if (field.entries) {
            QStringList entries;
            for (const std::string& item : field.entries()) entries << ToQt(item);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            // The items are rebuilt only when the model's entries differ, so an unchanged list
            // keeps its state.
            if (shown != entries) {
                combo->clear();
                combo->addItems(entries);
            }
        }
        if (combo->isEditable()) {
            if (combo->currentText() != text) combo->setEditText(text);
            // A value the model set reads from its start, not scrolled to its end.
            if (combo->lineEdit() && !combo->hasFocus()) combo->lineEdit()->setCursorPosition(0);
        } else {
            // Text that is not among the entries gives index -1, which clears the choice.
            combo->setCurrentIndex(combo->findText(text));
        }
    } else if (auto* list = qobject_cast<QListWidget*>(entry.widget)) {
        // Entries are read only while the list is empty, so they are taken from the model only
        // once.
        if (field.entries && list->count() == 0)
            for (const std::string& item : field.entries()) list->addItem(ToQt(item));
        const QString text = field.text ? ToQt(field.text()) : QString();
        const auto matches = list->findItems(text, Qt::MatchExactly);
        list->setCurrentItem(matches.isEmpty() ? nullptr : matches.front());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(entry.widget)) {
        QString value = field.text ? ToQt(field.text()) : QString();
        // QPlainTextEdit holds bare LF line ends, so the CRs are removed before comparing.
        value.remove(QLatin1Char('\r'));
        // The text is set only when it differs, which keeps the user's cursor while they type.
        if (text->toPlainText() != value) text->setPlainText(value);
    } else if (auto* line = qobject_cast<QLineEdit*>(entry.widget)) {
        const QString value = field.text ? ToQt(field.text()) : QString();
        if (line->text() != value) line->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(entry.widget)) {
        // A label without a text getter shows its caption.
        const QString value = field.text ? ToQt(field.text()) : ToQt(field.caption);
        if (label->text() != value) label->setText(value);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(entry.widget)) {
        std::vector<platform::FormRow> rows = field.rows ? field.rows() : std::vector<platform::FormRow>();
        // Ticks change in place: a tick's own signal must not see its row deleted.
        bool sameRows = entry.drawn && rows.size() == entry.rows.size();
        for (std::size_t i = 0; sameRows && i < rows.size(); ++i)
            sameRows = rows[i].cells == entry.rows[i].cells && rows[i].picture == entry.rows[i].picture;
        if (sameRows && field.checkBoxes) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                tree->topLevelItem(static_cast<int>(i))
                    ->setCheckState(0, rows[i].checked ? Qt::Checked : Qt::Unchecked);
            entry.rows = rows;
        }
        if (!sameRows) {
            // Different rows rebuild the whole list and resize every column to fit its contents.
            tree->clear();
            QList<QTreeWidgetItem*> items;
            for (const platform::FormRow& row : rows) {
                auto* item = new QTreeWidgetItem;
                for (std::size_t i = 0; i < row.cells.size(); ++i)
                    item->setText(static_cast<int>(i), ToQt(row.cells[i]));
                if (!row.picture.empty()) item->setIcon(0, PictureIcon(row.picture));
                Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (field.moveTo) flags |= Qt::ItemIsDragEnabled;
                if (field.checkBoxes) {
                    flags |= Qt::ItemIsUserCheckable;
                    item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
                }
                item->setFlags(flags);
                items << item;
            }
            tree->addTopLevelItems(items);
            for (int column = 0; column < tree->columnCount(); ++column) tree->resizeColumnToContents(column);
            entry.rows = std::move(rows);
            entry.drawn = true;
        }
        const std::vector<int> selected = field.selection ? field.selection() : std::vector<int>();
        // The selection is rewritten only when it differs from the model's; row indexes past the
        // end are skipped.
        if (selected != SelectedRows(*tree)) {
            tree->clearSelection();
            for (int row : selected)
                if (QTreeWidgetItem* item = tree->topLevelItem(row)) item->setSelected(true);
        }
        if (!selected.empty())
            if (QTreeWidgetItem* item = tree->topLevelItem(selected.front())) {
                // Moves the current row to the first selected row without changing the selection,
                // and scrolls it into view.
                tree->selectionModel()->setCurrentIndex(tree->indexFromItem(item), QItemSelectionModel::NoUpdate);
                tree->scrollToItem(item);
            }
        const platform::FormSort sort = field.sorted ? field.sorted() : platform::FormSort{};
        // A negative sort column hides the sort arrow; that is also what happens when the model
        // has no sorted getter.
        tree->header()->setSortIndicatorShown(sort.column >= 0);
        if (sort.column >= 0)
            tree->header()->setSortIndicator(sort.column, sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

void FormDialog::Refresh() {
    if (pages && surface.page) {
        QSignalBlocker blocker(pages);
        const int page = surface.page();
        // A page index out of range is ignored, and the current tab stays.
        if (page >= 0 && page < pages->count() && pages->currentIndex() != page) pages->setCurrentIndex(page);
    }
    for (Bound& entry : bound) {
        if (entry.field) {
            RefreshField(entry);
            // Visibility is set on the placed widget, so the caption and any beside buttons hide
            // along with the field.
            entry.shown->setVisible(entry.field->bVisible());
        } else {
            entry.widget->setEnabled(entry.button->bEnabled());
            entry.widget->setVisible(entry.button->bVisible());
        }
    }
    // While the dialog is not yet shown, a closed model does not end it; this check runs again on
    // every later refresh.
    if (surface.open && !surface.open() && isVisible()) done(QDialog::Accepted);
}

QWidget* FormDialog::Control(const std::string& name) const {
    for (const Bound& entry : bound) {
        // Names are matched case-sensitively and the first match wins. The bare widget is
        // returned, not its row with caption.
        const std::string& own = entry.field ? entry.field->name : entry.button->name;
        if (own == name) return entry.widget;
    }
    return nullptr;
}

}  // namespace vantix::app
