// In the desktop editor: keyboard shortcuts of commands and code templates through the editor's own
// key handling, and private clipboards through the desktop's real clipboard.

#include <QClipboard>
#include <QShortcut>
#include <QtTest/QtTest>

#include "app/code_window.h"
#include "editor_fixture.h"
#include "settings/settings.h"
#include "shell/private_clipboards/private_clipboards.h"
#include "shell/shortcuts/shortcut_hot_keys.h"
#include "shell/shortcuts/shortcut_text.h"

namespace vantix::app::testing {
namespace {

constexpr int kAddLineNumberSlot = 12;  // numbers the procedure at the cursor

class ShortcutsInTheEditor : public EditorTest {
protected:
    shell::Vantix& AddIn() { return *m_session->AddIn(); }
    void SetUp() override {
        EditorTest::SetUp();
        // The connection registered the settings' hot keys at start-up; the tests register their own.
        AddIn().Services().hooks->UnregisterHotKeys();
        // Only the shortcuts a test gives, not the defaults'.
        for (int slot = shell::kFirstCommandSlot; slot <= shell::kLastCommandSlot; ++slot)
            AddIn().Commands().Slot(slot).sShortcutText.clear();
    }
    // The window's shortcut for the key combination, when one is registered and enabled.
    QShortcut* Shortcut(const QString& keys) {
        for (QShortcut* shortcut : m_window->findChildren<QShortcut*>())
            if (shortcut->isEnabled() && shortcut->key() == QKeySequence(keys)) return shortcut;
        return nullptr;
    }
    std::shared_ptr<host::memory::MemoryCodeModule> OpenModMainAtItsFirstProcedure() {
        EXPECT_TRUE(m_window->OpenCodeWindow("ModMain"));
        auto pane = m_session->VBE().ActiveCodePane();
        auto module = std::dynamic_pointer_cast<host::memory::MemoryCodeModule>(pane->CodeModule());
        long line = module->CountOfDeclarationLines() + 2;
        pane->SetSelection(line, 1, line, 1);
        return module;
    }
    void Deactivate() {
        QEvent event(QEvent::ActivationChange);
        QApplication::sendEvent(m_window.get(), &event);
    }
};

TEST_F(ShortcutsInTheEditor, AShortcutRunsItsCommandWhileTheEditorIsActiveAndIdle) {
    auto module = OpenModMainAtItsFirstProcedure();
    const std::string before = module->Lines(1, module->CountOfLines());
    AddIn().Commands().Slot(kAddLineNumberSlot).sShortcutText = "Ctrl+Shift+F12";
    shell::ShortcutHotKeys hotKeys(AddIn(), nullptr);
    hotKeys.SubclassMainWindow();
    ASSERT_TRUE(hotKeys.bRegisterHotKeys(true));
    QShortcut* shortcut = Shortcut(QStringLiteral("Ctrl+Shift+F12"));
    ASSERT_TRUE(shortcut);

    AddIn().SetBusy(true);
    emit shortcut->activated();
    AddIn().SetBusy(false);
    EXPECT_EQ(module->Lines(1, module->CountOfLines()), before) << "not while a command runs";

    emit shortcut->activated();
    EXPECT_NE(module->Lines(1, module->CountOfLines()), before);

    // Losing activation gives the keys up.
    Deactivate();
    EXPECT_FALSE(hotKeys.bRegistered());
    QCoreApplication::processEvents();
    EXPECT_EQ(Shortcut(QStringLiteral("Ctrl+Shift+F12")), nullptr);
}

TEST_F(ShortcutsInTheEditor, ChangedShortcutsAreRegisteredAgainAndATakenOneIsReported) {
    AddIn().Commands().Slot(kAddLineNumberSlot).sShortcutText = "Ctrl+Shift+F12";
    shell::ShortcutHotKeys hotKeys(AddIn(), nullptr);
    hotKeys.SubclassMainWindow();
    ASSERT_TRUE(hotKeys.bRegisterHotKeys(true));
    hotKeys.UnregisterHotKeys();
    AddIn().Commands().Slot(kAddLineNumberSlot).sShortcutText = "Ctrl+Alt+W";
    ASSERT_TRUE(hotKeys.bRegisterHotKeys(true));
    QCoreApplication::processEvents();
    EXPECT_EQ(Shortcut(QStringLiteral("Ctrl+Shift+F12")), nullptr);
    EXPECT_NE(Shortcut(QStringLiteral("Ctrl+Alt+W")), nullptr);

    // A combination the window's own actions use is taken: message 906 names it.
    hotKeys.UnregisterHotKeys();
    auto* own = new QAction(m_window.get());
    own->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+W")));
    m_window->addAction(own);
    EXPECT_FALSE(hotKeys.bRegisterHotKeys(true));
    auto& ui = static_cast<platform::HeadlessUserInterface&>(*m_session->Platform().ui);
    ASSERT_FALSE(ui.MsgBoxes().empty());
    EXPECT_NE(ui.MsgBoxes().back().prompt.find("   Ctrl+Alt+W"), std::string::npos);
}

TEST_F(ShortcutsInTheEditor, ShortcutsSavedInTheSettingsAreRegisteredAndATemplatesInsertsIt) {
    auto module = OpenModMainAtItsFirstProcedure();
    // As the options dialog saves a command's new shortcut and a template with one: the hot keys go
    // and come back with the new settings.
    auto next = std::make_shared<settings::Settings>(*AddIn().Settings());
    next->commandShortcuts.Set(kAddLineNumberSlot, "Ctrl+Alt+F8");
    settings::CodeTemplate stop;
    stop.Description = "Stop here";
    stop.Text = "Stop ' from the template";
    stop.ShortcutText = "Ctrl+Alt+F9";
    next->codeTemplates = settings::CodeTemplateList({stop});
    ASSERT_TRUE(AddIn().SettingsStore()->Save(next, &AddIn()));
    EXPECT_NE(Shortcut(QStringLiteral("Ctrl+Alt+F8")), nullptr);
    QShortcut* shortcut = Shortcut(QStringLiteral("Ctrl+Alt+F9"));
    ASSERT_TRUE(shortcut);
    ASSERT_NE(m_window->ActiveCodeWindow(), nullptr);
    emit shortcut->activated();
    const std::string text = module->Lines(1, module->CountOfLines());
    EXPECT_NE(text.find("Stop ' from the template"), std::string::npos) << text;
    // The code window shows what the model holds.
    EXPECT_TRUE(m_window->ActiveCodeWindow()->Editor().text().contains(QStringLiteral("Stop ' from the template")));
}

TEST_F(ShortcutsInTheEditor, PrivateClipboardsLeaveTheDesktopClipboardAsItWas) {
    auto module = OpenModMainAtItsFirstProcedure();
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
    shell::PrivateClipboards clipboards(AddIn());
    auto pane = m_session->VBE().ActiveCodePane();
    long line = module->CountOfDeclarationLines() + 2;
    pane->SetSelection(line, 1, line + 1, 1);
    const std::string expected = module->Lines(line, 1) + "\r\n";
    clipboards.CopyToPrivateClipboard(4);
    QTRY_VERIFY_WITH_TIMEOUT(!clipboards.bCopyPending(), 2000);
    EXPECT_EQ(clipboards.sSlot(4), expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));

    pane->SetSelection(1, 1, 1, 1);
    clipboards.PasteFromPrivateClipboard(4);
    QTRY_VERIFY_WITH_TIMEOUT(!clipboards.bPastePending(), 2000);
    EXPECT_EQ(module->Lines(1, 1) + "\r\n", expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
}

}  // namespace
}  // namespace vantix::app::testing
