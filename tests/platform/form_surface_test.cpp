#include "platform/form_surface.h"

#include <gtest/gtest.h>

namespace vantix::platform {
namespace {

TEST(ControlName, DropsAccessKeysEllipsisAndTheFinalColon) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Find:", "Find"},
        {"Find &Next", "Find Next"},
        {"&Options...", "Options"},
        {"Match Ca&se", "Match Case"},
        {"&Treat the character \"_\" as word separator", "Treat the character \"_\" as word separator"},
        {" Scope : ", "Scope"},
        {"", ""},
    };
    for (const auto& [caption, name] : cases) EXPECT_EQ(sControlName(caption), name) << caption;
}

TEST(HeadlessFormHost, ClosesEachFormWithItsCancelButton) {
    std::vector<std::string> clicks;
    FormSurface surface;
    surface.form = "FormTest";
    surface.buttons.emplace_back("OK", "OK", true, false);
    surface.buttons.emplace_back("Cancel", "Cancel", false, true);
    for (FormButton& button : surface.buttons) button.click = [&clicks, &button] { clicks.push_back(button.name); };
    HeadlessFormHost host;
    host.Show(surface, Modality::Modal);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel"}));
    EXPECT_EQ(host.Shown(), (std::vector<std::string>{"FormTest"}));
    EXPECT_EQ(surface.Button("cancel"), &surface.buttons[1]);
    EXPECT_EQ(surface.Field("Anything"), nullptr);
}

}  // namespace
}  // namespace vantix::platform
