/*
 * Checks how ParseLaunchOptions reads the command line: options with a value take the next
 * argument, and the arguments left over become the project folders.
 */
#include <gtest/gtest.h>

#include "app/launch_options.h"

namespace vantix::app {
namespace {

TEST(LaunchOptions, ReadsScreenshotSizeComponentAndFolders) {
    LaunchOptions options;
    QString error;
    // After the three options and their values, "a" and "b" are left over, so they end up in
    // folders in the same order.
    ASSERT_TRUE(ParseLaunchOptions({"--screenshot", "out.png", "--size", "800x600", "--open", "ModMain", "a", "b"},
                                   options, error));
    EXPECT_EQ(options.screenshot, QStringLiteral("out.png"));
    EXPECT_EQ(options.size, QSize(800, 600));
    EXPECT_EQ(options.open, QStringLiteral("ModMain"));
    EXPECT_EQ(options.folders, QStringList({"a", "b"}));
}

TEST(LaunchOptions, RefusesMalformedArguments) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // Each case must fail, and the error text must match exactly, including the bad value it
    // repeats back, such as "big" or "800x".
    const Case cases[] = {
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--size", "big", "a"}, "--size takes WIDTHxHEIGHT, e.g. 1200x800, not big"},
        {{"--size", "800x"}, "--size takes WIDTHxHEIGHT, e.g. 1200x800, not 800x"},
        {{"--frobnicate", "a"}, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        QString error;
        EXPECT_FALSE(ParseLaunchOptions(c.arguments, options, error));
        EXPECT_EQ(error.toStdString(), c.message);
    }
}

}  // namespace
}  // namespace vantix::app
