// Form binaries built by the test builder, the example project's form among them: the reader
// must list exactly what was built, nested containers and wide-character captions included.

#include <gtest/gtest.h>

#include <cstdlib>

#include "files_test_support.h"
#include "frx_builder.h"
#include "host/files/frx_reader.h"
#include "host/files/project_folder.h"

namespace vantix::host::files {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The controls a entry describes, flattened in designer order (each container's children after it).
void Flatten(const std::vector<FrxControlPlan>& plans, const std::string& parent,
             std::vector<memory::ControlInfo>& out) {
    for (const FrxControlPlan& entry : plans) {
        out.push_back({entry.name, entry.className, parent, entry.caption});
        // A frame planned without a caption is expected back with an empty caption rather than
        // none; every other class keeps the plan's caption as it is, nullopt included.
        if (entry.className == "Frame" && !out.back().caption) out.back().caption = "";
        // Recursing right after the push gives pre-order: a container comes first, then its whole
        // subtree, and each child carries the container's name as its parent.
        Flatten(entry.children, entry.name, out);
    }
}

std::vector<memory::ControlInfo> Expected(const std::vector<FrxControlPlan>& plans) {
    std::vector<memory::ControlInfo> out;
    // Form-level controls get the empty string as parent, which is what the reader reports for
    // controls placed directly on the form.
    Flatten(plans, "", out);
    return out;
}

std::vector<memory::ControlInfo> Read(const std::string& bytes) {
    std::vector<memory::ControlInfo> out;
    // Only name, class, parent and caption are kept, so the reader's output can be compared field
    // by field with the flattened plan.
    for (const FrxControl& control : ReadFrx(bytes).controls)
        out.push_back({control.name, control.className, control.parentName, control.caption});
    return out;
}

void ExpectSame(const std::vector<memory::ControlInfo>& actual, const std::vector<memory::ControlInfo>& expected) {
    // Size is asserted first, so the indexed loop below never reads past the end of `actual`; each
    // later check streams the control's name to show which one failed.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].className, expected[i].className) << expected[i].name;
        EXPECT_EQ(actual[i].parentName, expected[i].parentName) << expected[i].name;
        EXPECT_EQ(actual[i].caption, expected[i].caption) << expected[i].name;
    }
}

const fs::path kExampleForm = fs::path(VANTIX_EXAMPLES) / "Invoicing" / "FormInvoice.frx";

// The committed binary is what the builder makes; VANTIX_REGENERATE_EXAMPLE_FRX=1 rewrites it.
TEST(FrxExample, CommittedFormBinaryMatchesTheBuilder) {
    std::string built = BuildFrx(ExampleFormControls());
    // Regenerating writes the file before the comparison, so a regenerating run passes; without
    // the variable, any builder change that alters the bytes fails here until the binary is
    // regenerated.
    if (const char* regenerate = std::getenv("VANTIX_REGENERATE_EXAMPLE_FRX");
        regenerate && std::string(regenerate) == "1")
        WriteBytes(kExampleForm, built);
    EXPECT_EQ(ReadBytes(kExampleForm), built);
}

TEST(FrxExample, BuiltFormsReadBackAsBuilt) {
    // The cases are the example form, a form with no controls, a single form-level control, and
    // the nested case below.
    const std::vector<std::vector<FrxControlPlan>> forms = {
        ExampleFormControls(),
        {},
        {{"Alone", "ToggleButton", "On", 0, 0, 1000, 400, {}, false}},
        // Frames inside frames, an untitled frame, and captions stored as wide characters.
        {{"FrameOuter",
          "Frame",
          "Outer",
          0,
          0,
          8000,
          6000,
          {{"FrameInner",
            "Frame",
            std::nullopt,
            100,
            100,
            5000,
            3000,
            {{"LabelSize",
              "Label",
              "Gr\xF6\xDF"
              "e \x80",
              0,
              0,
              1000,
              300,
              {},
              true},
             {"ComboUnit", "ComboBox", std::nullopt, 0, 400, 1000, 300, {}, false}}},
           {"CheckWide",
            "CheckBox",
            "Ma\xF1"
            "ana",
            100,
            3500,
            2000,
            300,
            {},
            true}}},
         {"CommandClose", "CommandButton", "&Close", 0, 6500, 1000, 400, {}, false}},
    };
    // Each form goes through the builder and then the reader, and must list the same controls in
    // the same pre-order.
    for (const auto& form : forms) ExpectSame(Read(BuildFrx(form)), Expected(form));
}

// Positions and sizes come back in HIMETRIC as built, for each kind of record that stores them.
void CollectGeometry(const std::vector<FrxControlPlan>& plans, std::vector<std::vector<long>>& out) {
    for (const FrxControlPlan& entry : plans) {
        // This uses the same pre-order as Flatten, so index i of `expected` lines up with the
        // reader's i-th control.
        out.push_back({entry.left, entry.top, entry.width, entry.height});
        CollectGeometry(entry.children, out);
    }
}

TEST(FrxExample, BuiltFormsKeepPositionsAndSizes) {
    std::vector<FrxControlPlan> form = ExampleFormControls();
    // A control with a UTF-16 caption is added, so geometry is also checked on a record that
    // stores its caption in wide characters.
    form.push_back({"ToggleWide", "ToggleButton", "Wide", 7000, 100, 2500, 350, {}, true});
    std::vector<std::vector<long>> expected;
    CollectGeometry(form, expected);
    // A form size other than the builder's default of 10000 by 7000 shows that width and height
    // are written and read, not just defaulted.
    FrxForm read = ReadFrx(BuildFrx(form, 12000, 8000));
    EXPECT_EQ(read.width, 12000);
    EXPECT_EQ(read.height, 8000);
    std::vector<std::vector<long>> actual;
    for (const FrxControl& control : read.controls)
        actual.push_back({control.left, control.top, control.width, control.height});
    EXPECT_EQ(actual, expected);
}

// Two frames whose records name the same storage: reading it twice could repeat without end in a
// damaged file, so the reader refuses.
TEST(FrxExample, ControlsSharingOneStorageAreRefused) {
    // FrameA holds a child, so both frames and the label make three controls; FrameB is left
    // empty.
    std::vector<FrxControlPlan> form = {
        {"FrameA", "Frame", "A", 0, 0, 3000, 3000, {{"LabelA", "Label", "a", 0, 0, 500, 300, {}, false}}, false},
        {"FrameB", "Frame", "B", 0, 3000, 3000, 3000, {}, false},
    };
    std::string bytes = BuildFrx(form);
    // The undamaged bytes must read as all three controls, so the throw below comes from the
    // changed byte alone.
    ASSERT_EQ(Read(bytes).size(), 3u);
    // The site record holds the ID 16 bytes before the name; FrameA has ID 1.
    std::size_t name = bytes.find("FrameB");
    ASSERT_NE(name, std::string::npos);
    // `find` takes the first occurrence of the name in the bytes, and only one byte there is
    // overwritten.
    bytes[name - 16] = '\x01';
    EXPECT_THROW(ReadFrx(bytes), FormatError);
}

TEST(FrxExample, ExampleProjectLoadsWithItsFormControls) {
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {(fs::path(VANTIX_EXAMPLES) / "Invoicing").string()});
    EXPECT_TRUE(loaded.warnings.empty());
    auto project = vbe->Projects().front();
    EXPECT_EQ(project->Name(), "Invoicing");
    std::shared_ptr<memory::MemoryComponent> form;
    for (auto& component : project->Components())
        if (component->Name() == "FormInvoice") form = component;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Type(), vbext_ct_MSForm);
    EXPECT_EQ(form->Properties()->Item("Caption")->Value(), Variant(std::string("Invoice")));
    // The designer lists the loaded form's controls in the same pre-order as the plan.
    ExpectSame(form->DesignerControls(), Expected(ExampleFormControls()));
    // The designer reports points: 2540 HIMETRIC are one inch, 72 points.
    auto frame = form->Designer()->Item("FrameStatus");
    // Each value goes through the conversion, so 300 HIMETRIC for Left is 300 × 72 / 2540, about
    // 8.50 points.
    EXPECT_EQ((std::vector<double>{frame->Left(), frame->Top(), frame->Width(), frame->Height()}),
              (std::vector<double>{HimetricToPoints(300), HimetricToPoints(4300), HimetricToPoints(4000),
                                   HimetricToPoints(1800)}));
    EXPECT_DOUBLE_EQ(HimetricToPoints(2540), 72.0);
    EXPECT_EQ(project->VBComponents()->Item("ThisWorkbook")->Type(), vbext_ct_Document);
}

TEST(FrxExample, DamagedFormBinaryCostsOnlyThatFormItsControls) {
    // Working on a copy leaves the example folder itself undamaged for the other tests.
    fs::path folder = CopyToOutput(fs::path(VANTIX_EXAMPLES) / "Invoicing", "damaged_frx");
    std::string bytes = ReadBytes(folder / "FormInvoice.frx");
    // Keeping only the first half of the binary makes it unreadable, which is the case under test.
    WriteBytes(folder / "FormInvoice.frx", bytes.substr(0, bytes.size() / 2));
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    // Exactly one warning is expected, and it must name the damaged binary.
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("FormInvoice.frx"), std::string::npos) << loaded.warnings[0];
    auto form = vbe->Projects().front()->VBComponents()->Item("FormInvoice");
    EXPECT_EQ(form->Type(), vbext_ct_MSForm);
    // The form keeps its type and the project still holds seven components, so loading went on
    // past the damaged binary.
    EXPECT_EQ(vbe->Projects().front()->Components().size(), 7u);
}

}  // namespace
}  // namespace vantix::host::files
