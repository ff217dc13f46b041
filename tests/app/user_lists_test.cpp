// The options dialog and Sort Procedures in the editor: the options dialog opened from its menu
// writes exactly the values changed on its tabs; the procedures' list is reordered by its keys and
// by a drop; the sort is one undoable step of the code window and shows its progress.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/code_window.h"
#include "app/forms/form_dialog.h"
#include "app/forms/progress_view.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

using UserListsTest = EditorTest;

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

QStringList Column(QTreeWidget& list, int column) {
    QStringList cells;
    for (int i = 0; i < list.topLevelItemCount(); ++i) cells << list.topLevelItem(i)->text(column);
    return cells;
}

// The list view's own drop handler: Qt delivers a drop only to the target of a drag in progress,
// and offscreen Qt runs no drag (its drag returns at once).
using DropHandlerOf = void (QTreeWidget::*)(QDropEvent*);
struct DropAccess : QTreeWidget {
    static DropHandlerOf Handler() { return &DropAccess::dropEvent; }
};
DropHandlerOf DropHandler() { return DropAccess::Handler(); }

// Answers the next modal dialog once its event loop runs; false when none was shown.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(FormDialog&)> answer) {
        QTimer::singleShot(0, [this, answer = std::move(answer)] {
            if (auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget())) {
                answered = true;
                answer(*dialog);
            }
        });
    }
    bool answered = false;
};

QAction* VantixEntry(QMenu& tools, const QString& caption) {
    QAction* popup = Entry(tools, QStringLiteral("Vantix"));
    if (!popup || !popup->menu()) return nullptr;
    if (QAction* entry = Entry(*popup->menu(), caption)) return entry;
    QAction* other = Entry(*popup->menu(), QStringLiteral("Other Utilities"));
    return other && other->menu() ? Entry(*other->menu(), caption) : nullptr;
}

TEST_F(UserListsTest, TheOptionsDialogWritesExactlyTheValuesChangedOnThreeTabs) {
    const std::string path = m_session->AddIn()->SettingsStore()->FilePath();
    const std::vector<std::string> before = FileLines(path);
    ASSERT_FALSE(before.empty());
    QMenu* tools = MenuBarMenu(QStringLiteral("Tools"));
    ASSERT_TRUE(tools);
    QAction* options = VantixEntry(*tools, QStringLiteral("Options..."));
    ASSERT_TRUE(options);

    QString toolbarButton;
    ModalAnswer answer([&](FormDialog& dialog) {
        QTabWidget* pages = dialog.Pages();
        ASSERT_TRUE(pages);
        ASSERT_EQ(pages->count(), 9);
        pages->setCurrentIndex(0);
        auto* date = qobject_cast<QLineEdit*>(dialog.Control("Use this date format"));
        ASSERT_TRUE(date);
        EXPECT_TRUE(pages->widget(0)->isAncestorOf(date));
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("yyyy-mm-dd"));

        pages->setCurrentIndex(1);
        auto* prefix = qobject_cast<QLineEdit*>(dialog.Control("String Prefix"));
        ASSERT_TRUE(prefix);
        EXPECT_TRUE(pages->widget(1)->isAncestorOf(prefix));
        prefix->selectAll();
        QTest::keyClicks(prefix, QStringLiteral("str"));

        pages->setCurrentIndex(7);
        const QList<QCheckBox*> buttons = pages->widget(7)->findChildren<QCheckBox*>();
        ASSERT_FALSE(buttons.isEmpty());
        EXPECT_TRUE(buttons.front()->isChecked());
        toolbarButton = buttons.front()->text();
        QTest::mouseClick(buttons.front(), Qt::LeftButton, {}, QPoint(8, buttons.front()->height() / 2));
        EXPECT_FALSE(buttons.front()->isChecked());

        qobject_cast<QPushButton*>(dialog.Control("OK"))->click();
    });
    options->trigger();
    ASSERT_TRUE(answer.answered);

    const std::vector<std::string> after = FileLines(path);
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(after[i]);
    ASSERT_EQ(changed.size(), 3u) << toolbarButton.toStdString();
    EXPECT_EQ(changed[0], "DateFormat=yyyy-mm-dd\r");
    EXPECT_TRUE(changed[1].starts_with("Button") && changed[1].ends_with("Visible=0\r")) << changed[1];
    EXPECT_EQ(changed[2], "StringPrefix=str\r");
}

// The procedures' list in the real dialog: Ctrl+3 sorts by name, Ctrl+Down moves a row, a drop of
// the list's own rows moves them and a drop of anything else does not. The drop is the drop
// event the view's handler gets at the end of a drag, carrying the drag data the view itself makes
// of its selected rows.
TEST_F(UserListsTest, SortProceduresReordersByKeysAndDropAndIsUndoneInOneStep) {
    ASSERT_TRUE(m_window->OpenCodeWindow("ModMain"));
    CodeWindow* window = m_window->ActiveCodeWindow();
    ASSERT_TRUE(window);
    auto selected = m_session->VBE().SelectedVBComponent();
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->Name(), "ModMain");
    auto module = window->Module();
    const std::string original = module->Lines(1, module->CountOfLines());
    const QString shown = window->Editor().text();

    QStringList order;
    ModalAnswer answer([&](FormDialog& dialog) {
        auto* list = qobject_cast<QTreeWidget*>(dialog.Control("Procedures"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Name"));
        EXPECT_EQ(Column(*list, 2), (QStringList{"ShowInvoiceForm", "CreateSampleInvoice", "LoadInvoices",
                                                 "PrintInvoice", "StatusText"}));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_3, Qt::ControlModifier);
        EXPECT_EQ(Column(*list, 2), (QStringList{"CreateSampleInvoice", "LoadInvoices", "PrintInvoice",
                                                 "ShowInvoiceForm", "StatusText"}));
        EXPECT_TRUE(list->header()->isSortIndicatorShown());

        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(Column(*list, 2), (QStringList{"LoadInvoices", "CreateSampleInvoice", "PrintInvoice",
                                                 "ShowInvoiceForm", "StatusText"}));
        EXPECT_TRUE(list->topLevelItem(1)->isSelected());
        EXPECT_FALSE(list->header()->isSortIndicatorShown());

        list->setCurrentItem(list->topLevelItem(4));
        auto drop = [&](QMimeData* data, int row) {
            const QRect rect = list->visualItemRect(list->topLevelItem(row));
            QDropEvent event(QPointF(rect.left() + 10, rect.top() + 2), Qt::MoveAction, data, Qt::LeftButton,
                             Qt::NoModifier);
            (list->*DropHandler())(&event);
            return event.isAccepted();
        };
        // Rows of another list, in the same format, are not taken.
        auto foreign = std::make_unique<QMimeData>();
        foreign->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
        EXPECT_FALSE(drop(foreign.get(), 0));
        EXPECT_EQ(Column(*list, 2).back(), QStringLiteral("StatusText"));
        // The upper half of the first row: before it.
        std::unique_ptr<QMimeData> own(list->model()->mimeData(list->selectionModel()->selectedIndexes()));
        ASSERT_TRUE(own);
        EXPECT_TRUE(drop(own.get(), 0));
        order = Column(*list, 2);
        EXPECT_TRUE(list->topLevelItem(0)->isSelected());
        qobject_cast<QPushButton*>(dialog.Control("OK"))->click();
    });

    // The progress window shows while the module is rewritten; the window may be brought in line
    // with the model meanwhile, as the event loop can at any time.
    auto& ui = static_cast<platform::HeadlessUserInterface&>(*m_session->Platform().ui);
    bool progressShown = false;
    ui.SetDoEventsHandler([&] {
        if (QDialog* progress = m_window->Progress().Dialog(); progress && progress->isVisible()) progressShown = true;
        window->SyncFromModel();
    });
    QMenu* tools = MenuBarMenu(QStringLiteral("Tools"));
    ASSERT_TRUE(tools);
    QAction* sort = VantixEntry(*tools, QStringLiteral("Sort Procedures..."));
    ASSERT_TRUE(sort);
    sort->trigger();
    ui.SetDoEventsHandler(nullptr);
    ASSERT_TRUE(answer.answered);
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(m_window->Progress().Dialog()->isVisible());
    EXPECT_EQ(order,
              (QStringList{"StatusText", "LoadInvoices", "CreateSampleInvoice", "PrintInvoice", "ShowInvoiceForm"}));

    // The module holds the new order, and so does the window.
    m_window->RefreshFromModel();
    const std::string sorted = module->Lines(1, module->CountOfLines());
    ASSERT_NE(sorted, original);
    std::size_t last = 0;
    for (const QString& name : order) {
        const std::size_t at = sorted.find(" " + name.toStdString() + "(");
        ASSERT_NE(at, std::string::npos) << name.toStdString();
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
    EXPECT_NE(window->Editor().text(), shown);

    // One Undo takes the whole sort back, in the window and in the module.
    window->Editor().undo();
    EXPECT_EQ(window->Editor().text(), shown);
    EXPECT_EQ(module->Lines(1, module->CountOfLines()), original);
    window->Editor().redo();
    EXPECT_EQ(module->Lines(1, module->CountOfLines()), sorted);
}

}  // namespace
}  // namespace vantix::app::testing
