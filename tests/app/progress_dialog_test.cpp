// A walk without a results window shows its progress in the progress dialog, whose Cancel stops it.
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>

#include "app/forms/progress_view.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

using ProgressDialog = EditorTest;

constexpr long kAddLineNumbersToTheGroup = 66;

long NumberedModules(host::memory::MemoryVBE& vbe) {
    long numbered = 0;
    for (const auto& project : vbe.Projects())
        for (const auto& component : project->Components()) {
            auto code = component->Code();
            if (code && code->IsChanged()) ++numbered;
        }
    return numbered;
}

TEST_F(ProgressDialog, ShowsTheWalkAndCancelStopsIt) {
    auto& ui = static_cast<platform::HeadlessUserInterface&>(*m_session->Platform().ui);
    QDialog* seen = nullptr;
    bool visibleDuringWalk = false;
    // The user clicks Cancel the first time the walk lets the window breathe.
    ui.SetDoEventsHandler([&] {
        QDialog* dialog = m_window->Progress().Dialog();
        if (!dialog || seen) return;
        seen = dialog;
        visibleDuringWalk = dialog->isVisible();
        if (auto* cancel = dialog->findChild<QPushButton*>()) cancel->click();
    });
    ui.SetDefaultMsgBoxAnswer(platform::vbYes);
    m_session->AddIn()->ExecuteAction(kAddLineNumbersToTheGroup);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(visibleDuringWalk);
    EXPECT_FALSE(seen->isVisible());
    EXPECT_FALSE(seen->windowTitle().isEmpty());
    const long cancelled = NumberedModules(m_session->VBE());

    // Uncancelled, the same walk numbers every module with code.
    ui.SetDoEventsHandler(nullptr);
    m_session->AddIn()->ExecuteAction(kAddLineNumbersToTheGroup);
    EXPECT_LT(cancelled, NumberedModules(m_session->VBE()));
}

}  // namespace
}  // namespace vantix::app::testing
