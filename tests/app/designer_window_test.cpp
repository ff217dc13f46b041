// The UserForm designer window through the real widgets: opened from the project explorer, drawn
// from the model's controls, and its selection shared with the model's designer.

#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

#include "app/designer_window.h"
#include "app/project_explorer.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

int Pixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

class DesignerWindowTest : public EditorTest {
protected:
    std::shared_ptr<host::memory::MemoryComponent> Form() {
        for (const auto& component : m_session->VBE().Projects().front()->Components())
            if (component->Name() == "FormInvoice") return component;
        return nullptr;
    }

    // Double-clicks the component in the project explorer, as the user opens it.
    void OpenFromExplorer(const QString& name) {
        auto items = m_window->Explorer().findItems(name, Qt::MatchRecursive | Qt::MatchStartsWith);
        ASSERT_FALSE(items.isEmpty()) << name.toStdString();
        emit m_window->Explorer().itemActivated(items.front(), 0);
    }

    DesignerWindow* Designer() {
        OpenFromExplorer(QStringLiteral("FormInvoice"));
        return m_window->findChild<DesignerWindow*>(QStringLiteral("designer:FormInvoice"));
    }

    std::vector<std::string> ModelSelection() {
        std::vector<std::string> names;
        for (const auto& control : Form()->Designer()->Selected()) names.push_back(control->Name());
        return names;
    }
};

TEST_F(DesignerWindowTest, DoubleClickOnAFormOpensItsDesignerAsATab) {
    DesignerWindow* designer = Designer();
    ASSERT_NE(designer, nullptr);
    QTabWidget& tabs = m_window->CodeTabs();
    EXPECT_EQ(tabs.currentWidget(), tabs.findChild<QScrollArea*>(QStringLiteral("designerTab:FormInvoice")));
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), QStringLiteral("Invoicing - FormInvoice (UserForm)"));
    EXPECT_TRUE(Form()->HasOpenDesigner());
    EXPECT_EQ(m_session->VBE().ActiveWindow()->Type(), host::vbext_wt_Designer);
    // A module still opens its code window, beside the designer.
    OpenFromExplorer(QStringLiteral("ModMain"));
    EXPECT_NE(m_window->ActiveCodeWindow(), nullptr);
    EXPECT_EQ(tabs.count(), 2);
    // Closing the tab closes the model's designer window.
    tabs.tabCloseRequested(tabs.indexOf(tabs.findChild<QScrollArea*>(QStringLiteral("designerTab:FormInvoice"))));
    EXPECT_FALSE(Form()->HasOpenDesigner());
    EXPECT_EQ(tabs.count(), 1);
}

TEST_F(DesignerWindowTest, EveryControlIsDrawnAtItsModelRectangle) {
    DesignerWindow* designer = Designer();
    ASSERT_NE(designer, nullptr);
    auto model = Form()->Designer();
    ASSERT_EQ(model->Count(), 12);
    for (long index = 1; index <= model->Count(); ++index) {
        auto control = model->Item(index);
        SCOPED_TRACE(control->Name());
        // Positions count from the parent's corner: the form's inside, or the frame.
        QPoint origin = designer->ContentOrigin(control->ParentName());
        if (control->ParentName().empty()) {
            EXPECT_EQ(origin, designer->ClientRect().topLeft());
        } else {
            EXPECT_TRUE(designer->ControlRect(control->ParentName()).contains(origin)) << "outside its frame";
        }
        QRect expected(origin + QPoint(Pixels(control->Left()), Pixels(control->Top())),
                       QSize(Pixels(control->Width()), Pixels(control->Height())));
        EXPECT_EQ(designer->ControlRect(control->Name()), expected);
        EXPECT_TRUE(designer->ClientRect().contains(expected)) << "drawn outside the form";
    }
    // FormInvoice's frame sits 300 HIMETRIC from the left, about 11 pixels.
    EXPECT_EQ(designer->ControlRect("FrameStatus").left() - designer->ClientRect().left(), 11);
}

TEST_F(DesignerWindowTest, ClicksSelectControlsInTheModel) {
    DesignerWindow* designer = Designer();
    ASSERT_NE(designer, nullptr);
    QTest::mouseClick(designer, Qt::LeftButton, {}, designer->ControlRect("TextCustomer").center());
    EXPECT_EQ(ModelSelection(), (std::vector<std::string>{"TextCustomer"}));
    QTest::mouseClick(designer, Qt::LeftButton, Qt::ControlModifier, designer->ControlRect("CommandOK").center());
    EXPECT_EQ(ModelSelection(), (std::vector<std::string>{"TextCustomer", "CommandOK"}));
    // Inside a frame the control on top is hit, not the frame.
    QTest::mouseClick(designer, Qt::LeftButton, Qt::ControlModifier, designer->ControlRect("OptionPaid").center());
    EXPECT_EQ(ModelSelection(), (std::vector<std::string>{"TextCustomer", "CommandOK", "OptionPaid"}));
    // Ctrl+click on a selected control takes it out.
    QTest::mouseClick(designer, Qt::LeftButton, Qt::ControlModifier, designer->ControlRect("TextCustomer").center());
    EXPECT_EQ(ModelSelection(), (std::vector<std::string>{"CommandOK", "OptionPaid"}));
    // A plain click starts over; a click on the bare form selects nothing.
    QTest::mouseClick(designer, Qt::LeftButton, {}, designer->ControlRect("FrameStatus").topLeft() + QPoint(1, 12));
    EXPECT_EQ(ModelSelection(), (std::vector<std::string>{"FrameStatus"}));
    QTest::mouseClick(designer, Qt::LeftButton, {}, designer->ClientRect().bottomRight() - QPoint(2, 2));
    EXPECT_TRUE(ModelSelection().empty());
}

TEST_F(DesignerWindowTest, ARubberBandSelectsTheFormsControlsItTouches) {
    DesignerWindow* designer = Designer();
    ASSERT_NE(designer, nullptr);
    QRect ok = designer->ControlRect("CommandOK"), cancel = designer->ControlRect("CommandCancel");
    QPoint from = ok.topLeft() - QPoint(4, 4), to = QPoint(cancel.left() + 4, cancel.bottom() + 4);
    ASSERT_TRUE(designer->ClientRect().contains(to));
    QTest::mousePress(designer, Qt::LeftButton, {}, from);
    QTest::mouseMove(designer, to);
    QTest::mouseRelease(designer, Qt::LeftButton, {}, to);
    EXPECT_EQ(ModelSelection(), (std::vector<std::string>{"CommandOK", "CommandCancel"}));
}

TEST_F(DesignerWindowTest, TheModelsSelectionIsDrawnWithHandles) {
    DesignerWindow* designer = Designer();
    ASSERT_NE(designer, nullptr);
    QRect rect = designer->ControlRect("CheckTaxed");
    QPoint handle = rect.topLeft() - QPoint(2, 2);
    QImage before = designer->grab().toImage();
    // The add-in selects through the model; the window follows on the next refresh.
    Form()->Designer()->Select({"CheckTaxed", "LabelTotal"});
    m_window->RefreshFromModel();
    EXPECT_EQ(designer->DrawnSelection(), (std::vector<std::string>{"CheckTaxed", "LabelTotal"}));
    QImage after = designer->grab().toImage();
    EXPECT_NE(before.pixel(handle), after.pixel(handle));
    // The second selected control gets filled handles, the first hollow ones.
    QPoint second = designer->ControlRect("LabelTotal").topLeft() - QPoint(2, 2);
    EXPECT_NE(after.pixel(handle), after.pixel(second));
    Form()->Designer()->Select({});
    m_window->RefreshFromModel();
    EXPECT_EQ(designer->grab().toImage().pixel(handle), before.pixel(handle));
}

}  // namespace
}  // namespace vantix::app::testing
