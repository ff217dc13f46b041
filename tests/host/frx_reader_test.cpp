// The .frx reader against real UserForm binaries, and against damaged copies of them.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/files/frx_reader.h"
#include "test_files.h"

namespace vantix::host::files {
namespace {

std::string RealForm(const std::string& name) {
    // The fixtures are real UserForm binaries kept under the test fixture folder.
    return vantix::test_support::ReadTestFile(std::string(VANTIX_TEST_FIXTURES) + "/host/frx/" + name + ".frx");
}

// In the expected list, `parent` is empty for a control on the form itself, and `caption` is
// nullopt for a control whose record holds none.
struct Expected {
    std::string name;
    std::string className;
    std::string parent;
    std::optional<std::string> caption;
};

struct RealFormCase {
    std::string file;
    std::vector<Expected> controls;
};

const std::string kLongCaption =
    "This demonstrates the ability of Version Control System to successfully export and recreate a MS Forms 2.0 "
    "form in an Access Database.";
const std::string kFrameNote =
    "Frame and Tab controls unfortunately do not seem to be working anymore. This was observed in January 2025, "
    "and may be related to a Windows update.";
const std::string kTreeView = "{DD2DBE12-F9F8-4E32-B087-DAD1DCEF0783}";

// Controls are listed in the order the reader returns them. A class outside the Forms set is
// reported as its braced class ID, and frames and labels can carry an empty caption rather than
// none.
const RealFormCase kRealForms[] = {
    {"Questionnaire",
     {{"Label1", "Label", "", "Questions:"},
      {"Frame1", "Frame", "", ""},
      {"SubmitButton", "CommandButton", "", "Submit"}}},
    {"Console",
     {{"ConsoleText", "{E5CA59F5-57C4-4DD8-9BD6-1DEEEDD27AF4}", "", std::nullopt},
      {"IntellisenseList", "ListBox", "", std::nullopt}}},
    {"RegistryViewer",
     {{"RegistryKeys", kTreeView, "", std::nullopt},
      {"RegistryItems", "{CCDB0DF2-FD1A-4856-80BC-32929D8359B7}", "", std::nullopt},
      {"RegistryAddress", "TextBox", "", std::nullopt}}},
    {"AccessibilityViewer",
     {{"TreeControl", kTreeView, "", std::nullopt},
      {"btnFollowMouse", "Label", "", "xxx"},
      {"btnFollowMouse5", "Label", "", ""},
      {"btnHighlightRectangles", "Label", "", ""},
      {"PropertyFrame", "Frame", "", ""},
      {"btnCopyVB", "Label", "", ""},
      {"btnVisibleOnly", "Label", "", ""},
      {"btnSearch", "Label", "", ""}}},
    {"frmForm20",
     {{"Label1", "Label", "", "This is a Forms 2.0 User form"},
      {"Label2", "Label", "", kLongCaption},
      {"TextBox1", "TextBox", "", std::nullopt},
      {"ComboBox1", "ComboBox", "", std::nullopt},
      {"CheckBox1", "CheckBox", "", "CheckBox1"},
      {"OptionButton1", "OptionButton", "", "OptionButton1"},
      {"ToggleButton1", "ToggleButton", "", "ToggleButton1"},
      {"CommandButton1", "CommandButton", "", "CommandButton1"},
      {"ScrollBar1", "ScrollBar", "", std::nullopt},
      {"SpinButton1", "SpinButton", "", std::nullopt},
      {"Image1", "Image", "", std::nullopt},
      {"Label3", "Label", "", kFrameNote},
      {"ListBox1", "ListBox", "", std::nullopt}}},
};

TEST(FrxReader, ListsTheControlsOfRealForms) {
    for (const RealFormCase& form : kRealForms) {
        SCOPED_TRACE(form.file);
        FrxForm read = ReadFrx(RealForm(form.file));
        ASSERT_EQ(read.controls.size(), form.controls.size());
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
            const Expected& expected = form.controls[i];
            const FrxControl& actual = read.controls[i];
            EXPECT_EQ(actual.name, expected.name);
            EXPECT_EQ(actual.className, expected.className) << expected.name;
            EXPECT_EQ(actual.parentName, expected.parent) << expected.name;
            EXPECT_EQ(actual.caption, expected.caption) << expected.name;
        }
    }
}

// The classes whose records hold a size: each such control of a real form has one and overlaps
// its container (one list there is wider than its form and starts left of it).
TEST(FrxReader, RealFormsPlaceTheirControlsInsideTheirContainers) {
    // Only these classes are checked for size. Classes reported by class ID, and ScrollBar,
    // SpinButton and Image, are skipped.
    const std::set<std::string> sized = {"Label",    "CommandButton", "TextBox",      "ListBox", "ComboBox",
                                         "CheckBox", "OptionButton",  "ToggleButton", "Frame",   "MultiPage"};
    for (const RealFormCase& form : kRealForms) {
        SCOPED_TRACE(form.file);
        FrxForm read = ReadFrx(RealForm(form.file));
        ASSERT_GT(read.width, 0);
        ASSERT_GT(read.height, 0);
        // The form's own size is listed under the empty name, so form-level controls find their
        // container the same way nested ones do.
        std::map<std::string, std::pair<long, long>> containers = {{"", {read.width, read.height}}};
        for (const FrxControl& control : read.controls) {
            // Every control's size is recorded before the class filter, so a child can look up any
            // parent. `at` throws if a parent has not been listed before its child.
            containers[control.name] = {control.width, control.height};
            if (!sized.count(control.className)) continue;
            EXPECT_GT(control.width, 0) << control.name;
            EXPECT_GT(control.height, 0) << control.name;
            auto [width, height] = containers.at(control.parentName);
            // The test checks for overlap, not containment. A control at left -50 with width 200
            // passes because -50 < width and -50 + 200 = 150 > 0.
            EXPECT_TRUE(control.left < width && control.left + control.width > 0)
                << control.name << " " << control.left;
            EXPECT_TRUE(control.top < height && control.top + control.height > 0) << control.name << " " << control.top;
        }
    }
}

TEST(FrxReader, ReadsTheBlobAtTheOffsetTheFormNames) {
    // An 8-byte prefix moves the blob to offset 8. Offset 0 makes the reader parse "padding!" as
    // the header, and an offset past the end has nothing to read.
    std::string bytes = "padding!" + RealForm("Questionnaire");
    EXPECT_EQ(ReadFrx(bytes, 8).controls.size(), 3u);
    EXPECT_THROW(ReadFrx(bytes, 0), FormatError);
    EXPECT_THROW(ReadFrx(bytes, bytes.size() + 1), FormatError);
}

TEST(FrxReader, RefusesWhatIsNotAFormBinary) {
    // The inputs are empty, too short for a header, long enough but not a form, and all zero
    // bytes.
    const std::string inputs[] = {"", "LB", "plain text that is long enough to pass the header size check",
                                  std::string(600, '\0')};
    for (const std::string& input : inputs) EXPECT_THROW(ReadFrx(input), FormatError) << input.size();
}

// Runs the reader on a damaged copy: it must return or throw FormatError, nothing else.
bool ReadsCleanly(const std::string& bytes, std::string& message) {
    // A successful read and a FormatError both count as clean. Only another std::exception returns
    // false; anything not derived from std::exception propagates and fails the test.
    try {
        ReadFrx(bytes);
        return true;
    } catch (const FormatError& error) {
        message = error.what();
        return true;
    } catch (const std::exception& error) {
        message = std::string("unexpected exception: ") + error.what();
        return false;
    }
}

// The blob length in the 24-byte header, rewritten so that a cut inside the compound file reaches
// the compound-file reader instead of stopping at the header check.
std::string WithBlobLength(std::string bytes) {
    // This requires at least 24 bytes; the caller only passes longer cuts. A 1048-byte cut gives
    // length 1024, written little-endian into bytes 4 to 7 as 00 04 00 00.
    std::uint32_t length = static_cast<std::uint32_t>(bytes.size() - 24);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(FrxReader, TruncatedCopiesFailCleanly) {
    for (const RealFormCase& form : kRealForms) {
        std::string bytes = RealForm(form.file);
        // The step gives about 400 cut points per file, and never less than 1 byte for small
        // files.
        std::size_t step = std::max<std::size_t>(1, bytes.size() / 400);
        for (std::size_t length = 0; length < bytes.size(); length += step) {
            std::string message;
            std::string cut = bytes.substr(0, length);
            EXPECT_TRUE(ReadsCleanly(cut, message)) << form.file << " cut at " << length << ": " << message;
            // Shorter cuts have no complete header whose length field could be rewritten.
            if (length > 24) {
                EXPECT_TRUE(ReadsCleanly(WithBlobLength(cut), message))
                    << form.file << " at " << length << ": " << message;
            }
        }
        // Cut in the middle, the controls cannot all be there.
        EXPECT_THROW(ReadFrx(bytes.substr(0, bytes.size() / 2)), FormatError) << form.file;
        // This keeps the 24-byte header, the compound file's 512-byte header and 100 bytes more,
        // with the length fixed, so the reader gets past the header check and must still throw.
        EXPECT_THROW(ReadFrx(WithBlobLength(bytes.substr(0, 24 + 512 + 100))), FormatError) << form.file;
    }
}

TEST(FrxReader, CorruptedCopiesFailCleanly) {
    // XOR with 0xFF flips every bit of a byte; XOR with 0x80 flips only its top bit.
    const unsigned char patterns[] = {0xFF, 0x80};
    for (const RealFormCase& form : kRealForms) {
        std::string bytes = RealForm(form.file);
        // About 700 positions per file are damaged, each one alone and once with each pattern.
        std::size_t step = std::max<std::size_t>(1, bytes.size() / 700);
        for (std::size_t position = 0; position < bytes.size(); position += step) {
            for (unsigned char pattern : patterns) {
                std::string damaged = bytes;
                damaged[position] = static_cast<char>(static_cast<unsigned char>(damaged[position]) ^ pattern);
                std::string message;
                EXPECT_TRUE(ReadsCleanly(damaged, message)) << form.file << " byte " << position << ": " << message;
            }
        }
    }
}

TEST(FrxReader, DamagedFormRecordGivesAClearMessage) {
    std::string bytes = RealForm("Questionnaire");
    // The site count of the root form record, made far larger than the record can hold.
    std::string::size_type sites = bytes.find(std::string("\x03\x00\x00\x00\x84\x00\x00\x00", 8));
    ASSERT_NE(sites, std::string::npos);
    // Only the first match of the pattern is changed.
    bytes[sites + 2] = '\x7F';
    try {
        ReadFrx(bytes);
        FAIL() << "damaged count accepted";
    } catch (const FormatError& error) {
        // The message must mention "control", so a user can tell which part of the form failed.
        EXPECT_NE(std::string(error.what()).find("control"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace vantix::host::files
