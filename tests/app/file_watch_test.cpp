// Modules changed on disk by another program while the editor has them open.
#include <Qsci/qsciscintilla.h>

#include <QTest>

#include "app/code_window.h"
#include "app/text_bridge.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

class FileWatch : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(m_window->OpenCodeWindow("ModFormat"));
        m_file = m_folder / "ModFormat.bas";
        std::ifstream in(m_file, std::ios::binary);
        m_original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Another program rewrites the file with a comment line added before Option Explicit.
    void ChangeOnDisk(const std::string& comment) {
        std::string bytes = m_original;
        bytes.insert(bytes.find("Option Explicit"), "' " + comment + "\r\n");
        std::ofstream(m_file, std::ios::binary | std::ios::trunc) << bytes;
    }

    bool WindowShows(const std::string& text) {
        return QTest::qWaitFor([&] { return window().Editor().text().contains(ToQt(text)); }, 5000);
    }

    CodeWindow& window() { return *m_window->ActiveCodeWindow(); }
    platform::HeadlessUserInterface& ui() {
        return static_cast<platform::HeadlessUserInterface&>(*m_session->Platform().ui);
    }

    std::filesystem::path m_file;
    std::string m_original;
};

TEST_F(FileWatch, AnUnchangedModuleFollowsTheFile) {
    ChangeOnDisk("changed elsewhere");
    ASSERT_TRUE(WindowShows("' changed elsewhere"));
    EXPECT_FALSE(window().Module()->IsChanged());
    EXPECT_FALSE(m_session->HasUnsavedChanges());
    EXPECT_TRUE(ui().MsgBoxes().empty());
}

TEST_F(FileWatch, EditsHereAreKeptUnlessTheUserChoosesTheFile) {
    window().Editor().insertAt(QStringLiteral("' typed here\n"), 0, 0);
    ui().QueueMsgBoxAnswer(platform::vbNo);
    ChangeOnDisk("first change");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui().MsgBoxes().empty(); }, 5000));
    EXPECT_TRUE(window().Editor().text().contains(QStringLiteral("' typed here")));
    EXPECT_TRUE(window().Module()->IsChanged());

    ui().QueueMsgBoxAnswer(platform::vbYes);
    ChangeOnDisk("second change");
    ASSERT_TRUE(WindowShows("' second change"));
    EXPECT_FALSE(window().Editor().text().contains(QStringLiteral("' typed here")));
    EXPECT_FALSE(window().Module()->IsChanged());
}

// The editor's own save rewrites the file (by renaming a new one over it) without any question,
// and a change after it is still noticed.
TEST_F(FileWatch, OwnSavesAskNothingAndTheFileStaysWatched) {
    window().Editor().insertAt(QStringLiteral("' saved here\n"), 0, 0);
    ASSERT_TRUE(m_window->SaveProjects());
    QTest::qWait(300);
    EXPECT_TRUE(ui().MsgBoxes().empty());
    EXPECT_TRUE(window().Editor().text().contains(QStringLiteral("' saved here")));
    ChangeOnDisk("after the save");
    ASSERT_TRUE(WindowShows("' after the save"));
    EXPECT_TRUE(ui().MsgBoxes().empty());
}

}  // namespace
}  // namespace vantix::app::testing
