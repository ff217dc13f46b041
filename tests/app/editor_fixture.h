#pragma once
// An editor window on a copy of the example project, with the add-in connected, and helpers that
// find the rendered menus by their captions.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/editor_session.h"
#include "app/main_window.h"
#include "app/make_platform.h"
#include "platform/headless_user_interface.h"
#include "shell/vantix.h"

namespace vantix::app::testing {

// A caption as the user reads it: no accelerator marks, no shortcut text.
inline QString Plain(const QString& text) {
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    plain.remove(QLatin1Char('&'));
    return plain;
}

// The menu's entries after it rendered itself as it does when it opens.
inline QList<QAction*> Entries(QMenu& menu) {
    emit menu.aboutToShow();
    QList<QAction*> entries;
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) entries << action;
    return entries;
}

inline QAction* Entry(QMenu& menu, const QString& caption) {
    for (QAction* action : Entries(menu))
        if (Plain(action->text()) == caption) return action;
    return nullptr;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root =
            std::filesystem::path(VANTIX_TEST_OUTPUT) / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "config");
        m_folder = m_root / "Invoicing";
        std::filesystem::copy(std::filesystem::path(VANTIX_EXAMPLES) / "Invoicing", m_folder,
                              std::filesystem::copy_options::recursive);
        AddToProject();
        // The add-in's settings are created from the defaults inside the test's own folder.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_root / "config").string()));
        platform::Platform services = MakePlatform();
        // Message boxes take their default answer: a modal box would wait for a user forever.
        services.ui = std::make_shared<platform::HeadlessUserInterface>();
        m_session = std::make_unique<EditorSession>(std::move(services));
        m_session->OpenProjects({m_folder.string()});
        m_window = std::make_unique<MainWindow>(*m_session);
        ASSERT_TRUE(m_session->ConnectAddIn());
        m_window->RefreshFromModel();
    }

    // Puts further files into the project's copy before it opens.
    virtual void AddToProject() {}

    void TearDown() override {
        m_window.reset();
        m_session.reset();
    }

    QMenu* MenuBarMenu(const QString& caption) {
        for (QAction* action : m_window->menuBar()->actions())
            if (Plain(action->text()) == caption) return action->menu();
        return nullptr;
    }

    std::filesystem::path m_root;
    std::filesystem::path m_folder;
    std::unique_ptr<EditorSession> m_session;
    std::unique_ptr<MainWindow> m_window;
};

}  // namespace vantix::app::testing
