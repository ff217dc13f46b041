// Hidden member attributes when a member's declaration is edited in place: a renamed member keeps
// them under its new name, a deleted one loses them.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "files_test_support.h"
#include "host/files/project_folder.h"

namespace vantix::host::files {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Module = memory::MemoryCodeModule;

// Searches every loaded project for a component by name. components and memoryComponents are
// parallel vectors, so the same index gives the file and its module. Returns nullptr when no name
// matches.
std::shared_ptr<Module> CodeOf(const LoadResult& loaded, const std::string& name) {
    for (const ProjectFolder& folder : loaded.projects)
        for (std::size_t i = 0; i < folder.components.size(); ++i)
            if (folder.components[i].name == name) return folder.memoryComponents[i]->Code();
    return nullptr;
}

// Finds the first line whose text equals text exactly, counting from 1. With no match it records a
// failure and returns 1, so the caller's edit still gets a line in range.
long LineOf(Module& code, const std::string& text) {
    for (long line = 1; line <= code.CountOfLines(); ++line)
        if (code.Lines(line, 1) == text) return line;
    ADD_FAILURE() << "no line " << text;
    return 1;
}

// Replaces the declaration line in place, which is the edit under test; deleting and reinserting
// is covered separately by DeletedAndRedeclared.
void Rename(Module& code, const std::string& from, const std::string& to) { code.ReplaceLine(LineOf(code, from), to); }

// Applies each pair once, at its first occurrence, to the text as changed so far. A pair whose
// text is missing records a failure and is skipped. An empty list returns the text unchanged.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [from, to] : changes) {
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

constexpr const char* kGetValue = "Public Property Get Value() As Long";
// Value's two attribute lines with CR LF ends; kAmountAttributes holds the same lines under
// Amount.
constexpr const char* kValueAttributes =
    "Attribute Value.VB_UserMemID = 0\r\nAttribute Value.VB_Description = \"The value\"\r\n";
constexpr const char* kAmountAttributes =
    "Attribute Amount.VB_UserMemID = 0\r\nAttribute Amount.VB_Description = \"The value\"\r\n";

struct RenameCase {
    const char* name;
    const char* file;
    std::function<void(Module&)> edit;
    // Each pair changes the original file bytes; all the pairs together must give the saved file.
    std::vector<std::pair<std::string, std::string>> changes;  // from the original bytes to the saved ones
};

class MemberRename : public ::testing::TestWithParam<RenameCase> {};

// Each case copies the fixture into its own folder, loads it, edits one module, saves, and then
// compares the file with the original bytes after the changes.
TEST_P(MemberRename, AttributesFollowTheMemberOrGoWithIt) {
    const RenameCase& c = GetParam();
    fs::path folder = CopyToOutput(FixturePath("renamed_members"), std::string("rename_") + c.name);
    const std::string original = ReadBytes(folder / c.file);
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    // The module is named after the file stem, so Counter.cls gives Counter.
    std::shared_ptr<Module> code = CodeOf(loaded, fs::path(c.file).stem().string());
    ASSERT_TRUE(code);
    c.edit(*code);
    SaveProjects(loaded);
    EXPECT_EQ(ReadBytes(folder / c.file), Replaced(original, c.changes));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, MemberRename,
    ::testing::Values(
        RenameCase{"Property",
                   "Counter.cls",
                   [](Module& code) { Rename(code, kGetValue, "Public Property Get Amount() As Long"); },
                   {{std::string(kGetValue) + "\r\n" + kValueAttributes,
                     std::string("Public Property Get Amount() As Long\r\n") + kAmountAttributes}}},
        RenameCase{"PropertyAfterLinesAbove",
                   "Counter.cls",
                   [](Module& code) {
                       // Two lines are inserted and one deleted above the property, so it moves
                       // down by one. Its attributes must follow the member, not its old line
                       // number.
                       code.InsertLines(2, "' one\r\n' two");
                       code.DeleteLines(LineOf(code, "Private m_lValue As Long"), 1);
                       Rename(code, kGetValue, "Public Property Get Amount() As Long");
                   },
                   {{"Option Explicit\r\n", "Option Explicit\r\n' one\r\n' two\r\n"},
                    {"Private m_lValue As Long\r\n", ""},
                    {std::string(kGetValue) + "\r\n" + kValueAttributes,
                     std::string("Public Property Get Amount() As Long\r\n") + kAmountAttributes}}},
        RenameCase{"PropertyAndBack",
                   "Counter.cls",
                   [](Module& code) {
                       // Renaming there and back must leave the file's bytes exactly as they were.
                       Rename(code, kGetValue, "Public Property Get Amount() As Long");
                       Rename(code, "Public Property Get Amount() As Long", kGetValue);
                   },
                   {}},
        // The name stands on the second line of the declaration; the attributes follow the whole.
        RenameCase{"ContinuedDeclaration",
                   "Counter.cls",
                   [](Module& code) {
                       // Only the second line of the continued declaration changes, and the
                       // attributes below it take the new name.
                       Rename(code, "    Scaled(ByVal dFactor As Double) As Double",
                              "    Times(ByVal dFactor As Double) As Double");
                   },
                   {{"    Scaled(ByVal dFactor As Double) As Double\r\nAttribute Scaled.",
                     "    Times(ByVal dFactor As Double) As Double\r\nAttribute Times."}}},
        RenameCase{"SubBecomesFunction",
                   "Counter.cls",
                   [](Module& code) {
                       // Sub to Function counts as the same member renamed, so Reset's attributes
                       // move to Clear. A Property Get becoming a Property Set, in OtherKind,
                       // loses them instead.
                       Rename(code, "Public Sub Reset()", "Public Function Clear()");
                       Rename(code, "End Sub", "End Function");
                   },
                   {{"Public Sub Reset()\r\nAttribute Reset.", "Public Function Clear()\r\nAttribute Clear."},
                    {"End Sub", "End Function"}}},
        // A declaration deleted, or replaced by one of another kind or by no declaration, takes the
        // attributes with it, even when a new member is declared where it stood.
        RenameCase{"DeletedAndRedeclared",
                   "Counter.cls",
                   [](Module& code) {
                       // The new declaration is inserted at the very line the old one was deleted
                       // from, yet it does not inherit the old attributes.
                       long line = LineOf(code, kGetValue);
                       code.DeleteLines(line, 1);
                       code.InsertLines(line, "Public Property Get Amount() As Long");
                   },
                   {{std::string(kGetValue) + "\r\n" + kValueAttributes, "Public Property Get Amount() As Long\r\n"}}},
        RenameCase{"OtherKind",
                   "Counter.cls",
                   [](Module& code) { Rename(code, kGetValue, "Public Property Set Amount() As Long"); },
                   {{std::string(kGetValue) + "\r\n" + kValueAttributes, "Public Property Set Amount() As Long\r\n"}}},
        RenameCase{"NoLongerADeclaration",
                   "Counter.cls",
                   [](Module& code) { Rename(code, kGetValue, std::string("' ") + kGetValue); },
                   {{std::string(kGetValue) + "\r\n" + kValueAttributes, std::string("' ") + kGetValue + "\r\n"}}},
        RenameCase{"Variable",
                   "Meter.cls",
                   [](Module& code) {
                       // Only the second name of the two-variable declaration changes, and both
                       // attribute lines follow it to Amount.
                       Rename(code, "Public Reading As Long, Value As Long", "Public Reading As Long, Amount As Long");
                   },
                   {{"Value As Long\r\nAttribute Value.VB_VarUserMemId = 0\r\nAttribute Value.",
                     "Amount As Long\r\nAttribute Amount.VB_VarUserMemId = 0\r\nAttribute Amount."}}},
        RenameCase{
            "VariableNoLongerDeclared",
            "Meter.cls",
            [](Module& code) { Rename(code, "Public Reading As Long, Value As Long", "Public Reading As Long"); },
            {{"Public Reading As Long, Value As Long\r\nAttribute Value.VB_VarUserMemId = 0\r\n"
              "Attribute Value.VB_VarDescription = \"The value\"\r\n",
              "Public Reading As Long\r\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// After a save the member is known by its new name, and a second rename in the same session
// follows it again.
TEST(MemberRename, FollowsAcrossSavesInOneSession) {
    // Two renames with a save between them. The second must still find the member, now known as
    // Amount.
    fs::path folder = CopyToOutput(FixturePath("renamed_members"), "rename_twice");
    const std::string original = ReadBytes(folder / "Counter.cls");
    auto vbe = NewEditor();
    LoadResult loaded = LoadProjects(*vbe, {folder.string()});
    std::shared_ptr<Module> code = CodeOf(loaded, "Counter");
    Rename(*code, kGetValue, "Public Property Get Amount() As Long");
    SaveProjects(loaded);
    Rename(*code, "Public Property Get Amount() As Long", "Public Property Get Total() As Long");
    SaveProjects(loaded);
    // The final file must equal a single rename straight to Total, with no trace of Amount left.
    EXPECT_EQ(ReadBytes(folder / "Counter.cls"),
              Replaced(original, {{std::string(kGetValue) + "\r\n" + kValueAttributes,
                                   "Public Property Get Total() As Long\r\nAttribute Total.VB_UserMemID = 0\r\n"
                                   "Attribute Total.VB_Description = \"The value\"\r\n"}}));
}

}  // namespace
}  // namespace vantix::host::files
