// The compound-file and .frx writers: real forms written back read the same, controls copied
// between forms arrive whole, and what cannot be written is refused with the control's name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>

#include "files_test_support.h"
#include "frx_builder.h"
#include "host/files/cfb_writer.h"
#include "host/files/frx_writer.h"
#include "host/files/project_folder.h"
#include "test_files.h"

namespace vantix::host::files {
namespace {

const char* const kRealForms[] = {"Questionnaire", "Console", "RegistryViewer", "AccessibilityViewer", "frmForm20"};

std::string RealForm(const std::string& name) {
    return vantix::test_support::ReadTestFile(std::string(VANTIX_TEST_FIXTURES) + "/host/frx/" + name + ".frx");
}

// Dropping the 24-byte header leaves just the compound file.
std::string CompoundPart(const std::string& frx) { return frx.substr(24); }

// Children are matched by name, not position, so the writer may reorder siblings; if two siblings
// share a name, the last one wins. Timestamps are compared only for storages.
void ExpectSameTree(const CfbNode& a, const CfbNode& b, const std::string& path) {
    EXPECT_EQ(a.storage, b.storage) << path;
    EXPECT_EQ(a.clsid, b.clsid) << path;
    EXPECT_EQ(a.stateBits, b.stateBits) << path;
    EXPECT_EQ(a.data, b.data) << path;
    if (a.storage) {
        EXPECT_EQ(a.created, b.created) << path;
        EXPECT_EQ(a.modified, b.modified) << path;
    }
    ASSERT_EQ(a.children.size(), b.children.size()) << path;
    for (const CfbNode& child : a.children) {
        const CfbNode* other = nullptr;
        for (const CfbNode& candidate : b.children)
            if (candidate.name == child.name) other = &candidate;
        ASSERT_NE(other, nullptr) << path << " lost a child";
        // The path records each level's name length, not the name itself.
        ExpectSameTree(child, *other, path + "/" + std::to_string(child.name.size()));
    }
}

// Where the environment names a folder, writer output is left there as fuzzing seeds.
void KeepAsSeed(const std::string& name, const std::string& bytes) {
    const char* folder = std::getenv("VANTIX_FRX_SEED_DIR");
    // Without the environment variable, nothing is written to disk.
    if (!folder) return;
    std::ofstream(std::string(folder) + "/" + name + ".frx", std::ios::binary) << bytes;
}

// With `sameRecords`, the raw bytes of each control's record are compared as well as the parsed
// fields.
void ExpectSameControls(const FrxForm& expected, const FrxForm& actual, bool sameRecords) {
    ASSERT_EQ(expected.controls.size(), actual.controls.size());
    EXPECT_EQ(expected.caption, actual.caption);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
        const FrxControl& a = expected.controls[i];
        const FrxControl& b = actual.controls[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.className, b.className);
        EXPECT_EQ(a.parentName, b.parentName);
        EXPECT_EQ(a.caption, b.caption);
        EXPECT_EQ(a.tabIndex, b.tabIndex);
        EXPECT_EQ(std::make_tuple(a.left, a.top, a.width, a.height), std::make_tuple(b.left, b.top, b.width, b.height));
        if (sameRecords) {
            // Compared by length and first difference: the records are long binary strings.
            auto differ = std::mismatch(a.record.begin(), a.record.end(), b.record.begin(), b.record.end());
            EXPECT_TRUE(differ.first == a.record.end() && differ.second == b.record.end())
                << "records differ at byte " << (differ.first - a.record.begin()) << " of " << a.record.size() << "/"
                << b.record.size();
        }
    }
}

TEST(CompoundFileWriter, RealFormsCopyEntryForEntry) {
    for (const char* name : kRealForms) {
        SCOPED_TRACE(name);
        std::string original = CompoundPart(RealForm(name));
        CfbNode tree = ReadCompoundTree(CompoundFile(original));
        std::string written = WriteCompoundFile(tree);
        // The writer must emit whole 512-byte sectors.
        ASSERT_EQ(written.size() % 512, 0u);
        // Both trees come from reads, so any entry the writer drops or changes shows up here.
        ExpectSameTree(tree, ReadCompoundTree(CompoundFile(written)), name);
    }
}

TEST(CompoundFileWriter, LargeAndManyStreamsReadBack) {
    // Streams at and around the mini-stream cut-off, many siblings (a deep sibling tree), and one
    // stream large enough to need more allocation-table sectors than the header lists.
    CfbNode root;
    root.storage = true;
    CfbNode storage;
    storage.storage = true;
    storage.name = CfbName("nested");
    for (int i = 0; i < 40; ++i) {
        CfbNode stream;
        stream.name = CfbName("s" + std::to_string(i));
        // Stream i holds i × 37 bytes, so sizes run from 0 for s0 up to 1443 for s39.
        stream.data = std::string(static_cast<std::size_t>(i * 37), static_cast<char>('a' + i % 26));
        storage.children.push_back(stream);
    }
    root.children.push_back(storage);
    // The sizes 4095, 4096 and 4097 sit on either side of the mini-stream cut-off, and 8 MiB is
    // the stream the comment above calls large.
    for (std::size_t size : {4095u, 4096u, 4097u, 8u * 1024u * 1024u}) {
        CfbNode stream;
        stream.name = CfbName("big" + std::to_string(size));
        stream.data.resize(size);
        // The fill pattern depends on both the index and the size, so streams of different sizes
        // hold different bytes.
        for (std::size_t i = 0; i < size; ++i) stream.data[i] = static_cast<char>(i * 7 + size);
        root.children.push_back(stream);
    }
    std::string written = WriteCompoundFile(root);
    CompoundFile file(written);
    ExpectSameTree(root, ReadCompoundTree(file), "root");
    // The big stream must also be found by name lookup, not only by the tree walk.
    EXPECT_NE(file.Child(CompoundFile::kRoot, "big4096"), CompoundFile::kNone);
}

TEST(CompoundFileWriter, RefusesNamesItCannotStore) {
    CfbNode root;
    root.storage = true;
    CfbNode a;
    a.name = CfbName("same");
    // Two siblings with the same name are refused.
    root.children = {a, a};
    EXPECT_THROW(WriteCompoundFile(root), FormatError);
    root.children = {a};
    // A 32-character name leaves no room for the terminating null in the 32-unit name field of a
    // compound-file entry.
    root.children[0].name = CfbName(std::string(32, 'x'));
    EXPECT_THROW(WriteCompoundFile(root), FormatError);
}

TEST(FrxWriter, RealFormsWrittenWithTheirOwnControlsReadTheSame) {
    for (const char* name : kRealForms) {
        SCOPED_TRACE(name);
        std::string original = RealForm(name);
        FrxForm before = ReadFrx(original);
        // Writing a form back with its own unchanged controls must keep the first 4 header bytes
        // and every control's record.
        std::string written = WriteFrx(original, 0, before.controls);
        EXPECT_EQ(written.substr(0, 4), original.substr(0, 4));
        ExpectSameControls(before, ReadFrx(written), true);
        KeepAsSeed(std::string("same_") + name, written);
    }
}

struct CopyCase {
    const char* from;
    // Each named control is copied together with everything inside it.
    std::vector<std::string> copied;  // with everything inside them
    const char* to;
};

const CopyCase kCopies[] = {
    {"frmForm20", {"CommandButton1", "TextBox1", "ListBox1", "Image1"}, "RegistryViewer"},
    {"Console", {"ConsoleText"}, "frmForm20"},                    // an ActiveX class the target's class table lacks
    {"RegistryViewer", {"RegistryKeys"}, "AccessibilityViewer"},  // a class the target already lists
    {"Questionnaire", {"Frame1", "SubmitButton"}, "frmForm20"},   // a frame with a storage of its own
    {"frmForm20", {"Label1", "CheckBox1"}, "frmForm20"},          // names and ids already taken
    {"AccessibilityViewer", {"PropertyFrame"}, "Questionnaire"},
};

TEST(FrxWriter, ControlsCopiedFromAnotherFormArriveWhole) {
    for (const CopyCase& copy : kCopies) {
        SCOPED_TRACE(std::string(copy.from) + " -> " + copy.to);
        FrxForm source = ReadFrx(RealForm(copy.from));
        std::string target = RealForm(copy.to);
        FrxForm before = ReadFrx(target);
        std::vector<FrxControl> controls = before.controls;
        std::vector<FrxControl> expected = before.controls;
        for (const FrxControl& control : source.controls) {
            // Only controls named in the case are copied; the rest of the source form is ignored.
            bool wanted = std::find(copy.copied.begin(), copy.copied.end(), control.name) != copy.copied.end();
            if (!wanted) continue;
            FrxControl pasted = control;
            // The "Pasted" prefix avoids clashing with the target's names, and the shift of 100
            // HIMETRIC lets the test see that the new position is stored.
            pasted.name = "Pasted" + control.name;
            pasted.left += 100;
            controls.push_back(pasted);
            expected.push_back(pasted);
        }
        // This assertion confirms that each listed name matched exactly one source control.
        ASSERT_EQ(controls.size(), before.controls.size() + copy.copied.size());
        std::string written = WriteFrx(target, 0, controls);
        FrxForm after = ReadFrx(written);
        KeepAsSeed(std::string("pasted_") + copy.from + "_" + copy.to, written);
        ASSERT_EQ(after.controls.size(), expected.size());
        std::set<int> tabs;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const FrxControl& want = expected[i];
            const FrxControl& got = after.controls[i];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.className, want.className);
            EXPECT_EQ(got.parentName, want.parentName);
            EXPECT_EQ(got.caption, want.caption);
            EXPECT_EQ(std::make_tuple(got.left, got.top, got.width, got.height),
                      std::make_tuple(want.left, want.top, want.width, want.height));
            // Controls that were already in the target must come back with byte-identical records.
            if (i < before.controls.size()) {
                EXPECT_TRUE(got.record == want.record) << "an untouched control changed";
            }
            // Tab indexes of form-level controls must not repeat once new controls are added; a
            // negative index is not checked.
            if (got.parentName.empty() && got.tabIndex >= 0) {
                EXPECT_TRUE(tabs.insert(got.tabIndex).second);
            }
        }
        // Written again unchanged, the new binary keeps its controls' records.
        ExpectSameControls(after, ReadFrx(WriteFrx(written, 0, after.controls)), true);
    }
}

TEST(FrxWriter, ControlsInsideACopiedFrameTravelWithIt) {
    using testing::FrxControlPlan;
    // A frame holding an option button and a frame nested inside it gives a subtree two levels
    // deep.
    FrxControlPlan frame{"Options", "Frame", "Options", 100, 100, 5000, 3000, {}};
    frame.children = {
        {"OptionA", "OptionButton", "A", 100, 100, 2000, 400, {}},
        {"Inner", "Frame", "Inner", 100, 700, 3000, 1500, {{"Deep", "Label", "deep", 10, 10, 900, 300, {}}}}};
    FrxForm source = ReadFrx(testing::BuildFrx({frame}));
    std::string target = RealForm("frmForm20");
    FrxForm before = ReadFrx(target);
    std::vector<FrxControl> controls = before.controls;
    // The designer renames a clashing control and its children follow under their new names.
    for (FrxControl control : source.controls) {
        // Only the outer frame and its direct children change; Deep keeps Inner as its parent, so
        // the rename must carry through nesting.
        if (control.name == "Options") control.name = "Options2";
        if (control.parentName == "Options") control.parentName = "Options2";
        controls.push_back(control);
    }
    FrxForm after = ReadFrx(WriteFrx(target, 0, controls));
    ASSERT_EQ(after.controls.size(), controls.size());
    // Only the controls appended after the target's own are checked here.
    for (std::size_t i = before.controls.size(); i < controls.size(); ++i) {
        EXPECT_EQ(after.controls[i].name, controls[i].name);
        EXPECT_EQ(after.controls[i].parentName, controls[i].parentName);
        EXPECT_EQ(after.controls[i].caption, controls[i].caption);
    }
}

TEST(FrxWriter, RemovedControlsLeaveNoStorageBehind) {
    std::string original = RealForm("Questionnaire");
    FrxForm before = ReadFrx(original);
    std::vector<FrxControl> kept;
    for (const FrxControl& control : before.controls)
        if (control.name != "Frame1") kept.push_back(control);
    // Frame1 is dropped from the control list before writing.
    std::string written = WriteFrx(original, 0, kept);
    CompoundFile file(CompoundPart(written));
    // The removed frame's storage, looked up as i02, must be gone from the root of the written
    // compound file.
    EXPECT_EQ(file.Child(CompoundFile::kRoot, "i02"), CompoundFile::kNone);
    // The expected form is the original with Frame1 left out, and the remaining controls keep
    // their records.
    ExpectSameControls(FrxForm{before.caption, before.width, before.height, kept, {}}, ReadFrx(written), true);
}

TEST(FrxWriter, RefusesControlsItCannotPlace) {
    std::string original = RealForm("frmForm20");
    FrxForm form = ReadFrx(original);
    struct Case {
        const char* what;
        std::function<void(std::vector<FrxControl>&)> damage;
    };
    // Each case damages a fresh copy of the control list in a single way.
    const Case cases[] = {
        {"no record", [](auto& c) { c[0].record.clear(); }},
        {"duplicate name", [](auto& c) { c[1].name = c[0].name; }},
        {"empty name", [](auto& c) { c[0].name.clear(); }},
        {"parent not a container", [](auto& c) { c[1].parentName = c[0].name; }},
        {"parent unknown", [](auto& c) { c[0].parentName = "Nowhere"; }},
    };
    for (const Case& c : cases) {
        std::vector<FrxControl> controls = form.controls;
        c.damage(controls);
        EXPECT_THROW(WriteFrx(original, 0, controls), FormatError) << c.what;
    }
    // A blob followed by other bytes is not rewritten: offsets after it would move.
    EXPECT_THROW(WriteFrx(original + "tail", 0, form.controls), FormatError);
}

}  // namespace
}  // namespace vantix::host::files

namespace vantix::host::files {
namespace {

// This returns the first component with that name across all projects, or null if none matches.
std::shared_ptr<memory::MemoryComponent> Component(memory::MemoryVBE& vbe, const std::string& name) {
    for (auto& project : vbe.Projects())
        for (auto& component : project->Components())
            if (component->Name() == name) return component;
    return nullptr;
}

// The example project with a second form beside its own, from a real export.
std::filesystem::path TwoFormProject(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path folder = testing::CopyToOutput(fs::path(VANTIX_EXAMPLES) / "Invoicing", name);
    fs::path frx = fs::path(VANTIX_TEST_FIXTURES) / "host" / "frx";
    // The Questionnaire binary and its .frm header fixture are added beside the example's own
    // form.
    fs::copy_file(frx / "Questionnaire.frx", folder / "Questionnaire.frx");
    fs::copy_file(frx / "Questionnaire.frm.header", folder / "Questionnaire.frm");
    return folder;
}

TEST(FrxSave, PastedControlsAreSavedAndLoadAgainWhileUntouchedFormsKeepTheirBytes) {
    namespace fs = std::filesystem;
    fs::path folder = TwoFormProject("frx_save_paste");
    std::string invoiceBytes = testing::ReadBytes(folder / "FormInvoice.frx");
    std::string questionnaireBytes = testing::ReadBytes(folder / "Questionnaire.frx");
    auto vbe = testing::NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    ASSERT_TRUE(loaded.warnings.empty());

    // Nothing changed: nothing is written.
    EXPECT_TRUE(SaveProjects(loaded).written.empty());

    auto invoice = Component(*vbe, "FormInvoice");
    auto questionnaire = Component(*vbe, "Questionnaire");
    ASSERT_TRUE(invoice && questionnaire);
    std::vector<memory::ControlInfo> source = invoice->DesignerControls();
    ASSERT_GE(source.size(), 2u);
    std::vector<std::string> names;
    for (const auto& control : source)
        if (control.parentName.empty()) names.push_back(control.name);
    // The first two form-level controls are selected; their children, if any, go with them.
    names.resize(2);
    invoice->Designer()->Select(names);
    invoice->Designer()->Copy();
    questionnaire->Designer()->Paste();  // twice: the second copy takes free names
    questionnaire->Designer()->Paste();
    // The expected controls are taken from the designer after pasting and before saving, then
    // compared with a fresh load.
    std::vector<memory::ControlInfo> expected = questionnaire->DesignerControls();

    SaveResult saved = SaveProjects(loaded);
    // Only the form that changed is written; FormInvoice, which was only copied from, keeps its
    // bytes.
    ASSERT_EQ(saved.written.size(), 1u);
    EXPECT_EQ(fs::path(saved.written.front()).filename(), "Questionnaire.frx");
    EXPECT_EQ(testing::ReadBytes(folder / "FormInvoice.frx"), invoiceBytes);
    EXPECT_NE(testing::ReadBytes(folder / "Questionnaire.frx"), questionnaireBytes);
    EXPECT_TRUE(SaveProjects(loaded).written.empty()) << "a saved form compares equal with what it wrote";

    auto again = testing::NewEditor();
    LoadResult reloaded = LoadProjects(*again, {folder.string()});
    EXPECT_TRUE(reloaded.warnings.empty());
    std::vector<memory::ControlInfo> read = Component(*again, "Questionnaire")->DesignerControls();
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(read[i].name, expected[i].name);
        EXPECT_EQ(read[i].className, expected[i].className);
        EXPECT_EQ(read[i].parentName, expected[i].parentName);
        EXPECT_EQ(read[i].caption, expected[i].caption);
        // Positions and widths in points are compared within 0.01 rather than exactly.
        EXPECT_NEAR(read[i].left, expected[i].left, 0.01);
        EXPECT_NEAR(read[i].width, expected[i].width, 0.01);
    }
}

// Each real form in a project: a change to its code alone leaves its binary byte for byte; a control
// pasted into it is saved, and the project read again holds the form as the designer had it, every
// control it had before with its stored record unchanged.
TEST(FrxSave, EveryRealFormKeepsItsBinaryForACodeChangeAndStoresAPastedControl) {
    namespace fs = std::filesystem;
    const fs::path fixtures = fs::path(VANTIX_TEST_FIXTURES) / "host" / "frx";
    for (const std::string name : kRealForms) {
        SCOPED_TRACE(name);
        fs::path folder = testing::CopyToOutput(fs::path(VANTIX_EXAMPLES) / "Invoicing", "frx_save_each_" + name);
        fs::copy_file(fixtures / (name + ".frx"), folder / (name + ".frx"));
        fs::copy_file(fixtures / (name + ".frm.header"), folder / (name + ".frm"));
        const std::string bytes = testing::ReadBytes(folder / (name + ".frx"));
        auto vbe = testing::NewEditor();
        LoadResult loaded = LoadProjects(*vbe, {folder.string()});
        ASSERT_TRUE(loaded.warnings.empty());
        auto form = Component(*vbe, name);
        ASSERT_TRUE(form);

        auto code = form->CodeModule();
        // Appending a line at the end changes only the code module.
        code->InsertLines(code->CountOfLines() + 1, "' changed");
        SaveResult saved = SaveProjects(loaded);
        // After the code change, only the .frm is written and the binary stays byte for byte.
        ASSERT_EQ(saved.written.size(), 1u);
        EXPECT_EQ(fs::path(saved.written.front()).filename(), name + ".frm");
        EXPECT_EQ(testing::ReadBytes(folder / (name + ".frx")), bytes);

        auto invoice = Component(*vbe, "FormInvoice");
        // A control from the example form is copied into the real form.
        invoice->Designer()->Select({"CheckTaxed"});
        invoice->Designer()->Copy();
        form->Designer()->Paste();
        const std::vector<memory::ControlInfo> expected = form->DesignerControls();
        saved = SaveProjects(loaded);
        ASSERT_EQ(saved.written.size(), 1u);
        // This time only the .frx is written, since the code did not change again.
        EXPECT_EQ(fs::path(saved.written.front()).filename(), name + ".frx");

        auto again = testing::NewEditor();
        LoadResult reloaded = LoadProjects(*again, {folder.string()});
        EXPECT_TRUE(reloaded.warnings.empty());
        const std::vector<memory::ControlInfo> read = Component(*again, name)->DesignerControls();
        ASSERT_EQ(read.size(), expected.size());
        const FrxForm original = ReadFrx(bytes);
        for (std::size_t i = 0; i < read.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(std::tie(read[i].name, read[i].className, read[i].parentName, read[i].caption),
                      std::tie(expected[i].name, expected[i].className, expected[i].parentName, expected[i].caption));
            EXPECT_NEAR(read[i].left, expected[i].left, 0.01);
            EXPECT_NEAR(read[i].top, expected[i].top, 0.01);
            EXPECT_NEAR(read[i].width, expected[i].width, 0.01);
            EXPECT_NEAR(read[i].height, expected[i].height, 0.01);
            // Controls the form had before the paste must reload with their original stored
            // records.
            if (i < original.controls.size()) {
                EXPECT_TRUE(read[i].record == original.controls[i].record);
            }
        }
    }
}

TEST(FrxSave, AFormBinaryChangedOnDiskIsNotReplaced) {
    namespace fs = std::filesystem;
    fs::path folder = TwoFormProject("frx_save_changed");
    auto vbe = testing::NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    auto questionnaire = Component(*vbe, "Questionnaire");
    questionnaire->Designer()->Select({"Label1"});
    questionnaire->Designer()->Copy();
    // The paste leaves Questionnaire with a change to save.
    questionnaire->Designer()->Paste();
    // Appending one byte makes the binary on disk differ from what was loaded.
    std::string other = testing::ReadBytes(folder / "Questionnaire.frx") + "x";
    testing::WriteBytes(folder / "Questionnaire.frx", other);
    // Saving refuses with SaveError and leaves the changed file as it is.
    EXPECT_THROW(SaveProjects(loaded), SaveError);
    EXPECT_EQ(testing::ReadBytes(folder / "Questionnaire.frx"), other);
}

}  // namespace
}  // namespace vantix::host::files
