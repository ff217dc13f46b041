/*
 * Drives the Qt error report view through its model, shell::FormError, which keeps the report
 * text, the window size and the layout of the controls. ShowWindow blocks while the view runs
 * modally, so every check is queued beforehand by OnShownReport and runs from inside the view's
 * own event loop. Sizes travel both ways: the view's pixel size reaches the model multiplied by
 * 15, and the controls are placed from the model's rectangles divided by 15. Closing stores the
 * width under the given key, and a second model with the same key opens at that size.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/forms/form_error_view.h"
#include "app/text_bridge.h"
#include "app/views/views_fixture.h"
#include "localization/texts.h"
#include "platform/headless_platform.h"

namespace vantix::app::testing {
namespace {

const std::string kKey = "Software\\Vantix Software\\Vantix3VBA";

// Acts on the error report once it is shown modally.
void OnShownReport(std::function<void(FormErrorView&)> act) {
    // The zero-delay timer fires only after ShowWindow has entered its modal loop, so the active
    // modal widget is then the report view.
    QTimer::singleShot(0, [act] {
        auto* view = dynamic_cast<FormErrorView*>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        act(*view);
    });
}

bool ResizedTo(FormErrorView& view, QSize size) {
    view.resize(size);
    // Resizing may take effect later, so it waits for the size, grown to the view's minimum where
    // the request is smaller.
    return QTest::qWaitFor([&] { return view.size() == size.expandedTo(view.minimumSize()); });
}

TEST(FormErrorView, ShowsTheReportCopiesItAndKeepsItsSizeThroughTheModel) {
    EnsureQtApplication();
    const localization::Texts texts(localization::eLanguageEnglish);
    platform::Platform services = platform::MakeHeadlessPlatform();
    const std::string report = shell::sBuildErrorReport(texts, "91", "Object variable not set", "GoTo", "Set x = y");
    shell::FormError form(services, texts, kKey, "Vantix 3.0");

    OnShownReport([&](FormErrorView& view) {
        EXPECT_EQ(view.windowTitle(), "Vantix 3.0");
        // The text box shows the report with CR LF turned into line feeds, while Copy puts the
        // report unchanged on the clipboard.
        EXPECT_EQ(view.TextErrorMessage()->toPlainText(), ToQt(report).replace("\r\n", "\n"));
        view.CommandCopy()->click();
        EXPECT_EQ(services.clipboard->Get(platform::clipboard_format::Text), report);

        // Never smaller than designed; the controls go where the model puts them.
        EXPECT_TRUE(ResizedTo(view, QSize(100, 100)));
        // 100 by 100 is below the minimum, so the model keeps its design width.
        EXPECT_EQ(form.Width, shell::FormError::kDesignWidth);
        EXPECT_TRUE(ResizedTo(view, QSize(640, 360)));
        // 640 by 360 pixels arrive in the model as 9600 by 5400.
        EXPECT_EQ(form.Width, 640 * 15);
        EXPECT_EQ(form.Height, 360 * 15);
        EXPECT_EQ(view.CommandOK()->geometry(), QRect(form.rectCommandOK.Left / 15, form.rectCommandOK.Top / 15,
                                                      form.rectCommandOK.Width / 15, form.rectCommandOK.Height / 15));
        EXPECT_LT(view.TextErrorMessage()->geometry().bottom(), view.CommandCopy()->geometry().top());
        view.CommandOK()->click();
    });
    form.ShowWindow(report, FormErrorView::Runner(nullptr));
    EXPECT_FALSE(form.bIsOpen());
    // Closing the view wrote the width to the store, which the next model reads back.
    EXPECT_EQ(services.store->GetDWord(kKey, "FormErrorWidth"), 640 * 15);

    // The next report opens at the remembered size; Escape closes it as OK does.
    shell::FormError again(services, texts, kKey, "Vantix 3.0");
    QSize opened;
    OnShownReport([&](FormErrorView& view) {
        opened = view.size();
        QTest::keyClick(&view, Qt::Key_Escape);
    });
    again.ShowWindow(report, FormErrorView::Runner(nullptr));
    EXPECT_EQ(opened, QSize(640, 360));
    EXPECT_FALSE(again.bIsOpen());
}

}  // namespace
}  // namespace vantix::app::testing
