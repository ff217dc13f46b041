/*
 * Opens ModMain's code window in a 900 by 600 editor and saves it as a PNG. It then checks that
 * the file loads at that size with more than one colour.
 */
#include <QImage>

#include "app/launch_options.h"
#include "editor_fixture.h"

namespace vantix::app::testing {
namespace {

using Screenshot = EditorTest;

TEST_F(Screenshot, DrawsTheWindowWithItsCodeWindowIntoAPng) {
    ASSERT_TRUE(m_window->OpenCodeWindow("ModMain"));
    m_window->resize(900, 600);
    m_window->show();
    const QString file = QString::fromStdString((m_root / "editor.png").string());
    ASSERT_TRUE(SaveScreenshot(*m_window, file));
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(900, 600));
    // Not one flat colour: the window drew its widgets.
    EXPECT_NE(image.pixel(5, 5), image.pixel(450, 300));
    // Saving into a folder that does not exist reports failure instead of creating it.
    EXPECT_FALSE(SaveScreenshot(*m_window, QString::fromStdString((m_root / "missing" / "x.png").string())));
}

}  // namespace
}  // namespace vantix::app::testing
