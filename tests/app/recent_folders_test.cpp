// The File menu's recent project folders, kept in the per-user store.
#include <QMenu>

#include "app/recent_folders.h"
#include "editor_fixture.h"
#include "platform/memory_user_store.h"

namespace vantix::app::testing {
namespace {

// Ten adds fill the list, and then /p/5 is added again. The list keeps eight folders, newest
// first, so it holds /p/10 down to /p/3 until /p/5 moves to the front instead of appearing twice.
// That leaves /p/5, then /p/10 through /p/6, /p/4 and /p/3.
TEST(RecentFolders, NewestFirstEachOnceAtMostTheMaximum) {
    platform::MemoryUserStore store;
    RecentFolders recent(&store);
    // A store with nothing in it yields an empty list.
    EXPECT_TRUE(recent.List().empty());
    for (int i = 1; i <= 10; ++i) recent.Add("/p/" + std::to_string(i));
    recent.Add("/p/5");
    const std::vector<std::string> expected = {"/p/5", "/p/10", "/p/9", "/p/8", "/p/7", "/p/6", "/p/4", "/p/3"};
    EXPECT_EQ(recent.List(), expected);
    // Another reader of the store sees the same list.
    EXPECT_EQ(RecentFolders(&store).List(), expected);
}

using RecentFoldersMenu = EditorTest;

TEST_F(RecentFoldersMenu, OffersTheFoldersOpenedAndOpensEachOnce) {
    const std::filesystem::path second = m_root / "Second";
    // A copy of the project folder, opened so that two different folders are in the list.
    std::filesystem::copy(m_folder, second, std::filesystem::copy_options::recursive);
    m_window->OpenProjectFolder(QString::fromStdString(second.string()));
    ASSERT_EQ(m_session->VBE().Projects().size(), 2u);

    QMenu* file = MenuBarMenu(QStringLiteral("File"));
    ASSERT_TRUE(file);
    QAction* recent = Entry(*file, QStringLiteral("Recent Project Folders"));
    ASSERT_TRUE(recent && recent->menu());
    const QList<QAction*> entries = Entries(*recent->menu());
    ASSERT_GE(entries.size(), 2);
    // The folder opened last comes first.
    EXPECT_EQ(entries[0]->text(), QString::fromStdString(second.string()));
    EXPECT_EQ(entries[1]->text(), QString::fromStdString(m_folder.string()));
    // A folder open already is not loaded twice.
    entries[1]->trigger();
    EXPECT_EQ(m_session->VBE().Projects().size(), 2u);
}

}  // namespace
}  // namespace vantix::app::testing
