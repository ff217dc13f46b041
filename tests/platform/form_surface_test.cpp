/*
 * Checks the form-surface helpers: turning captions into script names, the headless host that
 * closes a form through its cancel button, lookup of pages, fields, buttons and list rows by name,
 * list-move names, whole-list reordering through a field's moveTo, and the single-listener signal.
 * Most tests build the surface from a SampleForm, whose fields read and write the model through
 * callbacks, so results are checked on the model itself.
 */
#include "platform/form_surface.h"

#include <gtest/gtest.h>

#include "platform/sample_form.h"

namespace vantix::platform {
namespace {

// The cases show that an access-key ampersand is dropped wherever it sits, a trailing "..." goes,
// spaces around a final colon are trimmed (" Scope : " gives "Scope"), and an empty caption stays
// empty.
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
    // Streaming the caption names the failing case in the test output.
    for (const auto& [caption, name] : cases) EXPECT_EQ(sControlName(caption), name) << caption;
}

TEST(HeadlessFormHost, ClosesEachFormWithItsCancelButton) {
    std::vector<std::string> clicks;
    FormSurface surface;
    surface.form = "FormTest";
    surface.buttons.emplace_back("OK", "OK", true, false);
    surface.buttons.emplace_back("Cancel", "Cancel", false, true);
    // Each click captures its button by reference, so the buttons vector must not grow after this
    // loop, or a reallocation would leave those references dangling.
    for (FormButton& button : surface.buttons) button.click = [&clicks, &button] { clicks.push_back(button.name); };
    HeadlessFormHost host;
    host.Show(surface, Modality::Modal);
    // Only Cancel is recorded; OK is marked as the default button (third argument true) but is not
    // clicked.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel"}));
    EXPECT_EQ(host.Shown(), (std::vector<std::string>{"FormTest"}));
    // "cancel" finds the button named "Cancel", so button lookup ignores case.
    EXPECT_EQ(surface.Button("cancel"), &surface.buttons[1]);
    EXPECT_EQ(surface.Field("Anything"), nullptr);
}

TEST(FormSurface, FindsPagesAndListRowsByTheirScriptNames) {
    testing::SampleForm model;
    FormSurface surface = model.Surface();
    // "lists" finds "&Lists" at index 1, so page lookup ignores both the ampersand and case; an
    // unknown page gives -1.
    EXPECT_EQ(surface.Page("lists"), 1);
    EXPECT_EQ(surface.Page("&Template"), 2);
    EXPECT_EQ(surface.Page("Shortcuts"), -1);
    const FormField* list = surface.Field("procedures");
    ASSERT_TRUE(list);
    // RowOfKey searches only the key column (Name, column 2); "count" finds "Count" at row 2
    // regardless of case.
    EXPECT_EQ(list->RowOfKey("count"), 2);
    EXPECT_EQ(list->RowOfKey("Public"), -1);  // not its key column
    EXPECT_EQ(surface.Field("Members")->RowOfKey("vbNo"), 1);
    // Procedures has move callbacks and Members has none, which is what separates a reorderable
    // list from a fixed one here.
    EXPECT_TRUE(list->bReorderable());
    EXPECT_FALSE(surface.Field("Members")->bReorderable());
    // Visibility is the model's and follows it.
    FormField* details = surface.Field("Details Text");
    EXPECT_FALSE(details->bVisible());
    // The checkbox writes showDetails, and the details field's visible callback reads it, so
    // visibility changes without any refresh of the surface.
    surface.Field("Show Details")->setValue(true);
    EXPECT_TRUE(details->bVisible());
    // Name has no visible callback and counts as visible.
    EXPECT_TRUE(surface.Field("Name")->bVisible());
}

TEST(ListMoveName, NamesEveryMoveBothWays) {
    for (ListMove move :
         {ListMove::Up, ListMove::Down, ListMove::PageUp, ListMove::PageDown, ListMove::Top, ListMove::Bottom})
        EXPECT_EQ(ListMoveOfName(sListMoveName(move)), move) << sListMoveName(move);
    // Besides each move's own name, the spaced form "Page Up" is accepted; an unknown name gives
    // nullopt.
    EXPECT_EQ(ListMoveOfName("Page Up"), ListMove::PageUp);
    EXPECT_EQ(ListMoveOfName("left"), std::nullopt);
}

// Each order lists old row indices in their new order; for instance {3, 0, 1, 2} must turn Main,
// Total, Count, Reset into Reset, Main, Total, Count. A fresh model per order keeps every case
// starting from the same rows.
TEST(ReorderRows, ReachesAnyOrderBySingleDrops) {
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}, {3, 0, 1, 2}, {1, 2, 3, 0},
    };
    for (const std::vector<int>& order : orders) {
        testing::SampleForm model;
        const std::vector<std::string> before = model.Names();
        FormSurface surface = model.Surface();
        ASSERT_TRUE(bReorderRows(*surface.Field("Procedures"), order));
        std::vector<std::string> expected;
        for (int row : order) expected.push_back(before[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.Names(), expected);
    }
}

TEST(ReorderRows, RefusesWhatIsNotAnOrderOfTheRowsOrWhatTheModelRefuses) {
    // Refused: too few rows, a duplicate, an index past the last row, and a negative index; the
    // model must keep its original order each time.
    const std::vector<std::vector<int>> bad = {{0, 1, 2}, {0, 1, 2, 2}, {0, 1, 2, 4}, {-1, 0, 1, 2}};
    for (const std::vector<int>& order : bad) {
        testing::SampleForm model;
        FormSurface surface = model.Surface();
        EXPECT_FALSE(bReorderRows(*surface.Field("Procedures"), order));
        EXPECT_EQ(model.Names(), (std::vector<std::string>{"Main", "Total", "Count", "Reset"}));
    }
    // A list without moves, and a model that refuses to move.
    testing::SampleForm model;
    FormSurface surface = model.Surface();
    // Members has no move callbacks, so it cannot be reordered.
    EXPECT_FALSE(bReorderRows(*surface.Field("Members"), {1, 0, 2}));
    FormField& list = *surface.Field("Procedures");
    // A moveTo that changes nothing makes the reorder report failure, because the rows never reach
    // the requested order.
    list.moveTo = [](int) {};
    EXPECT_FALSE(bReorderRows(list, {1, 0, 2, 3}));
}

// Connect replaces the previous listener rather than adding one, and connecting an empty function
// leaves no listener; emitting with none connected is harmless.
TEST(FormSignal, ReachesTheConnectedListenerOnly) {
    FormSignal signal;
    signal.Emit();  // nobody listens
    int first = 0, second = 0;
    signal.Connect([&first] { ++first; });
    signal.Emit();
    signal.Connect([&second] { ++second; });
    signal.Emit();
    signal.Connect({});
    signal.Emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace vantix::platform
