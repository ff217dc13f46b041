// The main window tells the user what would otherwise pass silently: what a load skipped, that no
// project is open, that a command is not built yet; and its dialogs stay inside a small window and
// never shrink below their designed size.
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "app/forms/form_dialog.h"
#include "app/forms/twips.h"
#include "app/project_explorer.h"
#include "editor_fixture.h"
#include "host/memory/memory_vbe.h"
#include "shell/command_registry.h"
#include "shell/form_catalog.h"
#include "shell/private_clipboards/form_private_clipboards.h"

namespace vantix::app::testing {
namespace {

using WindowFeedback = EditorTest;

// Only the .frm is copied, so its .frx is missing. The load must report that file by name in the
// messages panel and show the dock.
TEST_F(WindowFeedback, LoadProblemsAppearInTheMessagesPanel) {
    // A form without its binary loads with a warning that names the missing file.
    const std::filesystem::path folder = m_root / "NoBinary";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(m_folder / "FormInvoice.frm", folder / "FormInvoice.frm");
    m_window->OpenProjectFolder(QString::fromStdString(folder.string()));
    auto* messages = m_window->findChild<QPlainTextEdit*>(QStringLiteral("messages"));
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->toPlainText().contains(QStringLiteral("FormInvoice.frx")))
        << messages->toPlainText().toStdString();
    EXPECT_FALSE(m_window->findChild<QDockWidget*>(QStringLiteral("messagesDock"))->isHidden());
}

// Over an empty in-memory editor, the explorer lists hint rows; the first carries no flags, so it
// can't be selected or activated.
TEST_F(WindowFeedback, AnExplorerWithoutProjectsSaysHowToOpenOne) {
    auto vbe = host::memory::MemoryVBE::Create(nullptr);
    ProjectExplorer explorer(*vbe);
    ASSERT_GE(explorer.topLevelItemCount(), 2);
    EXPECT_EQ(explorer.topLevelItem(0)->text(0), QStringLiteral("No project open."));
    EXPECT_TRUE(explorer.topLevelItem(1)->text(0).contains(QStringLiteral("Open Project Folder")));
    EXPECT_EQ(explorer.topLevelItem(0)->flags(), Qt::NoItemFlags);
}

// Re-registering About without a handler makes it count as not built. The loop keeps the last
// button whose action is not built.
TEST_F(WindowFeedback, AnEntryWhoseFeatureIsNotBuiltSaysSo) {
    shell::Vantix* addIn = m_session->AddIn();
    ASSERT_NE(addIn, nullptr);
    // Every command is built now: About stands in for one that is not.
    shell::CommandDefinition about = *addIn->Registry().objFind("About");
    about.handler = nullptr;
    addIn->Registry().Register(about);
    std::shared_ptr<host::CommandBarControl> control;
    for (const auto& button : addIn->CommandButtons())
        if (!addIn->Registry().bBuilt(button->lAction())) control = button->Control();
    ASSERT_NE(control, nullptr) << "every command is built: nothing left to check here";
    auto* ui = dynamic_cast<platform::HeadlessUserInterface*>(m_session->Platform().ui.get());
    ASSERT_NE(ui, nullptr);
    // Counted beforehand so that only the message box raised by this control is checked.
    const std::size_t before = ui->MsgBoxes().size();
    m_window->RunControl(control);
    ASSERT_EQ(ui->MsgBoxes().size(), before + 1);
    EXPECT_NE(ui->MsgBoxes().back().prompt.find("this command is not built yet"), std::string::npos);
}

// Each hosted form must open within the 800 by 500 window; names that DescribeForm can't describe
// are skipped here.
TEST_F(WindowFeedback, DialogsStayInsideASmallWindow) {
    m_window->resize(800, 500);
    m_window->show();
    for (const std::string& name : shell::HostedFormNames()) {
        std::optional<shell::FormDescription> description =
            shell::DescribeForm(name, m_session->Platform(), m_session->AddIn()->Texts());
        if (!description) continue;
        FormDialog dialog(description->surface, m_window.get());
        EXPECT_LE(dialog.width(), 800) << name;
        EXPECT_LE(dialog.height(), 500) << name;
    }
}

TEST_F(WindowFeedback, NoDialogCanBeMadeSmallerThanItsDesignedSize) {
    for (const std::string& name : shell::HostedFormNames()) {
        SCOPED_TRACE(name);
        std::optional<shell::FormDescription> description =
            shell::DescribeForm(name, m_session->Platform(), m_session->AddIn()->Texts());
        // Unlike the previous test, every hosted name must be describable here.
        ASSERT_TRUE(description);
        const platform::FormSurface& surface = description->surface;
        ASSERT_GT(surface.width, 0);
        FormDialog dialog(description->surface);
        dialog.show();
        // A request far below the design size; the dialog must stay at its surface size in twips
        // divided by kTwipsPerPixel.
        dialog.resize(40, 30);
        EXPECT_EQ(dialog.size(), QSize(static_cast<int>(surface.width / kTwipsPerPixel),
                                       static_cast<int>(surface.height / kTwipsPerPixel)));
    }
}

TEST_F(WindowFeedback, ADialogOpenedAtAKeptSizeShrinksBackToItsDesignedSizeOnly) {
    shell::FormPrivateClipboards model(m_session->Platform(), m_session->AddIn()->Texts(), true, {}, "");
    // The model is resized to twice its design size before the surface is taken, so the dialog
    // opens at that kept size.
    model.Resize(2 * shell::FormPrivateClipboards::kDesignWidth, 2 * shell::FormPrivateClipboards::kDesignHeight);
    platform::FormSurface surface = model.Surface();
    FormDialog dialog(surface);
    dialog.show();
    const QSize designed(static_cast<int>(shell::FormPrivateClipboards::kDesignWidth / kTwipsPerPixel),
                         static_cast<int>(shell::FormPrivateClipboards::kDesignHeight / kTwipsPerPixel));
    EXPECT_EQ(dialog.size(), 2 * designed) << "opens at the kept size";
    // Asks for 100 pixels less than the design size each way; the dialog stops at the design size.
    dialog.resize(designed - QSize(100, 100));
    EXPECT_EQ(dialog.size(), designed);
    // The model's width follows the shown size back down to the design width.
    EXPECT_EQ(model.Width, shell::FormPrivateClipboards::kDesignWidth) << "the model keeps the size shown";
}

}  // namespace
}  // namespace vantix::app::testing
