// The generic dialog draws every kind of field a surface describes and leaves every rule to the
// model: what the user does goes to the model, and what is shown is read back from it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/forms/form_dialog.h"
#include "app/text_bridge.h"
#include "app/views/views_fixture.h"
#include "platform/sample_form.h"

namespace vantix::app::testing {
namespace {

using platform::testing::SampleForm;

QStringList Column(QTreeWidget& list, int column) {
    QStringList cells;
    for (int i = 0; i < list.topLevelItemCount(); ++i) cells << list.topLevelItem(i)->text(column);
    return cells;
}

QStringList Names(const SampleForm& model) {
    QStringList names;
    for (const std::string& name : model.Names()) names << ToQt(name);
    return names;
}

class FormDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureQtApplication();
        surface = model.Surface();
        dialog = std::make_unique<FormDialog>(surface);
        dialog->show();
    }

    template <class Widget>
    Widget* Control(const char* name) {
        auto* widget = qobject_cast<Widget*>(dialog->Control(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    SampleForm model;
    platform::FormSurface surface;
    std::unique_ptr<FormDialog> dialog;
};

TEST_F(FormDialogTest, DrawsPagesLabelsAndTextBoxesAsTheModelHasThem) {
    QTabWidget* pages = dialog->Pages();
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("&Lists"));
    EXPECT_EQ(pages->currentIndex(), 0);
    // Each field is on its own page.
    EXPECT_TRUE(pages->widget(0)->isAncestorOf(dialog->Control("Name")));
    EXPECT_TRUE(pages->widget(1)->isAncestorOf(dialog->Control("Procedures")));
    EXPECT_TRUE(pages->widget(2)->isAncestorOf(dialog->Control("Template")));

    auto* intro = Control<QLabel>("Intro");
    auto* status = Control<QLabel>("Status");
    ASSERT_TRUE(intro && status);
    EXPECT_EQ(intro->text(), QStringLiteral("Give the sample's name and password:"));
    EXPECT_EQ(status->text(), QStringLiteral("4 procedures, Sample"));
    auto* name = Control<QLineEdit>("Name");
    ASSERT_TRUE(name);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Orders"));
    EXPECT_EQ(model.name, "Orders");
    EXPECT_EQ(status->text(), QStringLiteral("4 procedures, Orders"));  // a label the model updates

    auto* password = Control<QLineEdit>("Password");
    ASSERT_TRUE(password);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QTest::keyClicks(password, QStringLiteral("s3cret"));
    EXPECT_EQ(model.password, "s3cret");

    auto* language = Control<QComboBox>("Language");
    ASSERT_TRUE(language);
    EXPECT_FALSE(language->isEditable());
    EXPECT_EQ(language->currentText(), QStringLiteral("English"));
    language->setCurrentIndex(1);
    EXPECT_EQ(model.language, "Deutsch");

    // Shown and hidden as the model says.
    QWidget* details = dialog->Control("Details Text");
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->isVisibleTo(dialog.get()));
    Control<QCheckBox>("Show Details")->click();
    EXPECT_TRUE(details->isVisibleTo(dialog.get()));

    // The page follows the model both ways.
    pages->setCurrentIndex(2);
    EXPECT_EQ(model.page, 2);
    auto* text = Control<QPlainTextEdit>("Template");
    ASSERT_TRUE(text);
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("' Procedure: $P\n'   Author: $A"));
    auto* clear = Control<QPushButton>("Clear");
    ASSERT_TRUE(clear);
    EXPECT_TRUE(pages->widget(2)->isAncestorOf(clear));
    EXPECT_TRUE(clear->isVisibleTo(dialog.get()));
    clear->click();
    EXPECT_EQ(model.templateText, "");
    EXPECT_FALSE(clear->isVisibleTo(dialog.get()));
    model.page = 0;
    dialog->Refresh();
    EXPECT_EQ(pages->currentIndex(), 0);

    // OK needs a name; it closes the form.
    auto* ok = Control<QPushButton>("OK");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(model.name, "");
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(name, QStringLiteral("X"));
    ok->click();
    EXPECT_FALSE(model.cancelled);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FormDialogTest, ListsSortMoveAndTickThroughTheModel) {
    dialog->Pages()->setCurrentIndex(1);
    auto* list = Control<QTreeWidget>("Procedures");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Name"));
    EXPECT_EQ(Column(*list, 2), Names(model));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(list->header()->isSortIndicatorShown());

    // A header click sorts in the model; a second one reverses it.
    list->header()->sectionClicked(2);
    EXPECT_EQ(Column(*list, 2), (QStringList{"Count", "Main", "Reset", "Total"}));
    EXPECT_TRUE(list->header()->isSortIndicatorShown());
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    list->header()->sectionClicked(2);
    EXPECT_EQ(Column(*list, 2), (QStringList{"Total", "Reset", "Main", "Count"}));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Selecting goes to the model; Ctrl keys and the buttons beside the list move the rows there.
    list->setFocus();
    list->topLevelItem(2)->setSelected(true);
    EXPECT_EQ(model.selected, (std::vector<int>{2}));
    auto* up = Control<QPushButton>("Move Up");
    ASSERT_TRUE(up);
    EXPECT_TRUE(up->parentWidget()->isAncestorOf(list));  // beside the list
    struct Step {
        std::function<void()> act;
        QStringList names;
        int selected;
    };
    const Step steps[] = {
        {[&] { QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier); }, {"Total", "Main", "Reset", "Count"}, 1},
        {[&] { QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier); }, {"Total", "Reset", "Count", "Main"}, 3},
        {[&] { up->click(); }, {"Total", "Reset", "Main", "Count"}, 2},
        {[&] { QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier); }, {"Main", "Total", "Reset", "Count"}, 0},
        {[&] { QTest::keyClick(list, Qt::Key_PageDown, Qt::ControlModifier); }, {"Total", "Reset", "Count", "Main"}, 3},
        // A Ctrl key that is no move stays in the list and moves nothing.
        {[&] { QTest::keyClick(list, Qt::Key_Left, Qt::ControlModifier); }, {"Total", "Reset", "Count", "Main"}, 3},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Names(model), step.names);
        EXPECT_EQ(Column(*list, 2), step.names);
        EXPECT_EQ(model.selected, (std::vector<int>{step.selected}));
        EXPECT_EQ(dialog->Control("Procedures"), list);
        ASSERT_TRUE(list->topLevelItem(step.selected));
        EXPECT_TRUE(list->topLevelItem(step.selected)->isSelected());
    }
    // A move after sorting clears the sorted column's arrow, as the model says.
    EXPECT_FALSE(list->header()->isSortIndicatorShown());

    // Enter opens the row instead of pressing OK.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(model.activated, 3);
    EXPECT_TRUE(model.cancelled);
    EXPECT_TRUE(dialog->isVisible());

    // Rows the model adds on its own are drawn when it says so.
    model.AddProcedure({"Public", "Sub", "Later"});
    EXPECT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(4)->text(2), QStringLiteral("Later"));

    auto* members = Control<QTreeWidget>("Members");
    ASSERT_TRUE(members);
    EXPECT_EQ(members->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(members->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(members->topLevelItem(1)->checkState(0), Qt::Unchecked);
    members->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(model.checked, (std::vector<bool>{true, false, true}));
    model.checked[0] = false;
    model.changed->Emit();
    EXPECT_EQ(members->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

// The sample dialog as drawn, for a look at its layout: output/app_views/form_dialog_*.png.
TEST_F(FormDialogTest, DrawsEachPageIntoAPicture) {
    model.showDetails = true;
    model.selected = {1};
    dialog->Refresh();
    dialog->resize(560, 400);
    QDir().mkpath(QStringLiteral(VANTIX_TEST_OUTPUT));
    for (int page = 0; page < 3; ++page) {
        dialog->Pages()->setCurrentIndex(page);
        const QImage image = dialog->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral(VANTIX_TEST_OUTPUT "/form_dialog_%1.png").arg(page)));
    }
}

}  // namespace
}  // namespace vantix::app::testing
