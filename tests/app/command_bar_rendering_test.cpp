/*
 * Checks that the command bar renderer turns the host model's command bars into the main window's
 * Qt menus, toolbars and context menus, and that using those entries changes the model. The
 * add-in's Tools popup and its toolbar must be there while it is connected, and gone after
 * DisconnectAddIn and a refresh. Entries must follow the model's Enabled and Visible states,
 * groups and shortcut texts. Menu actions from Tools and File must number code and save modules.
 * Captions are compared in the form Plain returns.
 */
#include <Qsci/qsciscintilla.h>

#include <QToolBar>

#include "app/code_window.h"
#include "app/command_bar_renderer.h"
#include "app/text_bridge.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

// The add-in's popup in the model's Tools menu: the popup it added there.
std::shared_ptr<host::CommandBarControl> AddInPopup(host::VBE& vbe) {
    auto controls = vbe.CommandBars()->Item(std::string("Tools"))->Controls();
    for (long i = 1; i <= controls->Count(); ++i) {
        auto control = controls->Item(i);
        // The first popup with Id 1 in Tools counts as the add-in's; nullptr when there is none.
        if (control->Type() == host::msoControlPopup && control->Id() == 1) return control;
    }
    return nullptr;
}

using CommandBarRendering = EditorTest;

TEST_F(CommandBarRendering, TheToolsMenuHoldsTheAddInsPopupUntilDisconnection) {
    auto popup = AddInPopup(m_session->VBE());
    ASSERT_TRUE(popup);
    QMenu* tools = MenuBarMenu(QStringLiteral("Tools"));
    ASSERT_TRUE(tools);
    QAction* entry = Entry(*tools, Plain(ToQt(popup->Caption())));
    ASSERT_TRUE(entry && entry->menu());

    QStringList expected;
    auto controls = popup->Controls();
    for (long i = 1; i <= controls->Count(); ++i)
        if (controls->Item(i)->Visible()) expected << Plain(ToQt(controls->Item(i)->Caption()));
    QStringList shown;
    for (QAction* action : Entries(*entry->menu())) shown << Plain(action->text());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(shown.contains(QStringLiteral("Add Line Numbers")));

    m_session->DisconnectAddIn();
    m_window->RefreshFromModel();
    EXPECT_EQ(Entry(*tools, Plain(ToQt(popup->Caption()))), nullptr);
    // Built-in entries such as References... stay after the disconnect; only the add-in's popup
    // goes.
    EXPECT_TRUE(Entry(*tools, QStringLiteral("References...")));
}

TEST_F(CommandBarRendering, EntriesShowTheModelsStateShortcutsAndGroups) {
    QMenu* debug = MenuBarMenu(QStringLiteral("Debug"));
    ASSERT_TRUE(debug);
    // No engine runs the code here.
    QAction* compile = Entry(*debug, QStringLiteral("Compile Project"));
    ASSERT_TRUE(compile);
    EXPECT_FALSE(compile->isEnabled());

    // The first control of the Tools bar is used. Disabling it must grey its entry, and hiding it
    // must remove the entry.
    auto edit = m_session->VBE().CommandBars()->Item(std::string("Tools"))->Controls()->Item(1);
    edit->SetEnabled(false);
    QMenu* tools = MenuBarMenu(QStringLiteral("Tools"));
    EXPECT_FALSE(Entry(*tools, Plain(ToQt(edit->Caption())))->isEnabled());
    edit->SetVisible(false);
    EXPECT_EQ(Entry(*tools, Plain(ToQt(edit->Caption()))), nullptr);

    // A group starts with a separator; shortcut texts follow a tab.
    emit tools->aboutToShow();
    const QList<QAction*> all = tools->actions();
    const auto options = std::find_if(all.begin(), all.end(),
                                      [](QAction* a) { return Plain(a->text()) == QStringLiteral("Options..."); });
    ASSERT_NE(options, all.end());
    // The entry just before Options... is a separator, so Options... starts a group.
    EXPECT_TRUE((*(options - 1))->isSeparator());
    auto popup = AddInPopup(m_session->VBE());
    bool shortcutShown = false;
    for (QAction* action : Entries(*Entry(*tools, Plain(ToQt(popup->Caption())))->menu()))
        shortcutShown = shortcutShown || action->text().contains(QLatin1Char('\t'));
    EXPECT_TRUE(shortcutShown);
}

TEST_F(CommandBarRendering, TheAddInsToolbarComesAndGoesWithTheConnection) {
    auto toolBarNamed = [this](const QString& name) {
        for (QToolBar* bar : m_window->findChildren<QToolBar*>())
            if (bar->objectName() == name && bar->isVisibleTo(m_window.get())) return bar;
        return static_cast<QToolBar*>(nullptr);
    };
    const QString name = ToQt(m_session->AddIn()->Toolbar()->Name());
    QToolBar* bar = toolBarNamed(name);
    ASSERT_TRUE(bar);
    bool withIcon = false;
    // At least one of the add-in's toolbar buttons must show an icon.
    for (QAction* action : bar->actions()) withIcon = withIcon || !action->icon().isNull();
    EXPECT_TRUE(withIcon);
    EXPECT_TRUE(toolBarNamed(QStringLiteral("Standard")));
    m_session->DisconnectAddIn();
    m_window->RefreshFromModel();
    EXPECT_EQ(toolBarNamed(name), nullptr);
}

TEST_F(CommandBarRendering, AddLineNumbersFromTheToolsMenuNumbersTheCodeWindowAndSaveWritesIt) {
    ASSERT_TRUE(m_window->OpenCodeWindow("ModFormat"));
    CodeWindow* window = m_window->ActiveCodeWindow();
    ASSERT_TRUE(window);
    auto module = window->Module();
    // The cursor stands in the module's first procedure.
    const long body = module->ProcedureBounds().Procedures().front().bodyLine;
    // bodyLine is 1-based, so this cursor sits one line below the body line, on column 4.
    window->Editor().setCursorPosition(static_cast<int>(body), 4);

    QMenu* tools = MenuBarMenu(QStringLiteral("Tools"));
    QAction* popup = Entry(*tools, Plain(ToQt(AddInPopup(m_session->VBE())->Caption())));
    ASSERT_TRUE(popup);
    QAction* add = Entry(*popup->menu(), QStringLiteral("Add Line Numbers"));
    ASSERT_TRUE(add);
    add->trigger();

    // The window shows the model's numbered text.
    const std::string text = FromQt(window->Editor().text());
    std::string modelText = module->Lines(1, module->CountOfLines());
    std::erase(modelText, '\r');
    EXPECT_EQ(text, modelText);
    // The zero-based index body is that same model line, which must now start with a digit.
    const std::string numberedLine(module->AllLines()[static_cast<std::size_t>(body)]);
    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(numberedLine[0]))) << numberedLine;
    EXPECT_TRUE(m_session->HasUnsavedChanges());

    // Saving must clear the unsaved state and write the numbered line to the module's file.
    ASSERT_TRUE(m_window->SaveProjects());
    EXPECT_FALSE(m_session->HasUnsavedChanges());
    std::ifstream file(m_folder / "ModFormat.bas", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find(numberedLine), std::string::npos) << numberedLine;
}

}  // namespace
}  // namespace vantix::app::testing

namespace vantix::app::testing {
namespace {

TEST_F(CommandBarRendering, TheCodeWindowsContextMenuHoldsTheAddInsEntries) {
    auto* renderer = m_window->findChild<CommandBarRenderer*>();
    ASSERT_TRUE(renderer);
    // The test owns the returned menu, and the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(renderer->ContextMenu("Code Window", nullptr));
    QStringList captions;
    for (QAction* action : menu->actions()) captions << Plain(action->text());
    EXPECT_TRUE(captions.contains(QStringLiteral("Copy")));
    // The add-in's popup is the menu's last entry.
    QAction* last = menu->actions().back();
    ASSERT_TRUE(last->menu());
    EXPECT_FALSE(Entries(*last->menu()).isEmpty());
}

TEST_F(CommandBarRendering, SaveFromTheFileMenuWritesTheChangedModule) {
    ASSERT_TRUE(m_window->OpenCodeWindow("ModMain"));
    CodeWindow* window = m_window->ActiveCodeWindow();
    window->Editor().insertAt(QStringLiteral("' saved from the menu\n"), 1, 0);
    QMenu* file = MenuBarMenu(QStringLiteral("File"));
    ASSERT_TRUE(file);
    // The File menu must also hold the app's own Open Project Folder... entry.
    ASSERT_TRUE(Entry(*file, QStringLiteral("Open Project Folder...")));
    QAction* save = Entry(*file, QStringLiteral("Save"));
    ASSERT_TRUE(save);
    save->trigger();
    EXPECT_FALSE(m_session->HasUnsavedChanges());
    std::ifstream saved(m_folder / "ModMain.bas", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("' saved from the menu\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vantix::app::testing
