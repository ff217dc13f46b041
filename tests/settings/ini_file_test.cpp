/*
 * Checks the INI reading helpers against small files written to a temporary folder. A
 * parameterised suite pins down how `ReadIniValue` matches sections and keys, trims values and
 * strips quotes. Separate tests cover number and Boolean conversion, and how `bGetIniSection`
 * collects a section's raw lines and reports a file it cannot open. A last test covers
 * `FirstBinaryByte`, which tells text apart from binary content.
 */
#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "settings/settings_test_support.h"

namespace vantix::settings {
namespace {

using testing::TempFolder;
using testing::WriteFile;

// `name` becomes the generated test's suffix through the lambda at the end of the instantiation.
struct ValueCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;
};

class IniValueReading : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IniValueReading, FollowsTheProfileRules) {
    const ValueCase& c = GetParam();
    // Each case gets its own temporary folder, so no file carries over between cases.
    TempFolder folder;
    WriteFile(folder / "a.ini", c.file);
    EXPECT_EQ(ReadIniValue(folder / "a.ini", c.section, c.key), c.expected);
}

// Quotes are removed only when the value starts and ends with the same quote character. A fully
// quoted literal has its doubled quotes undoubled, but "a" "b" loses only its outer pair. Only the
// first section with a given name is searched, so j in the repeated [S] is not found. A line that
// starts with a bracket but has text after the closing bracket is not a header. LF, CR and CRLF
// each end a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniValueReading,
    ::testing::Values(ValueCase{"Plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
                      ValueCase{"SectionAndKeyIgnoreCase", "[Options]\r\nUserName=v\r\n", "OPTIONS", "username", "v"},
                      ValueCase{"NonAsciiKeyIgnoresCase", "[S]\r\n\xF1o=v\r\n", "S", "\xD1O", "v"},
                      ValueCase{"BlanksAroundKeyAndValue", "[S]\r\n  k  =  v w  \r\n", "S", "k", "v w"},
                      ValueCase{"TextAfterFirstEquals", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
                      ValueCase{"DoubleQuotesRemoved", "[S]\r\nk=\" v \"\r\n", "S", "k", " v "},
                      ValueCase{"SingleQuotesRemoved", "[S]\r\nk='v'\r\n", "S", "k", "v"},
                      ValueCase{"OnlyOnePairRemoved", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "\"v\""},
                      ValueCase{"WholeLiteralUndoubled", "[S]\r\nk=\"a \"\"b\"\" c\"\r\n", "S", "k", "a \"b\" c"},
                      ValueCase{"LiteralOfAQuote", "[S]\r\nk=\"\"\"\"\r\n", "S", "k", "\""},
                      ValueCase{"QuotesInsideKept", "[S]\r\nk=\"a\" \"b\"\r\n", "S", "k", "a\" \"b"},
                      ValueCase{"MismatchedQuotesKept", "[S]\r\nk=\"v'\r\n", "S", "k", "\"v'"},
                      ValueCase{"LoneQuoteKept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
                      ValueCase{"MissingKey", "[S]\r\nk=v\r\n", "S", "x", ""},
                      ValueCase{"MissingSection", "[S]\r\nk=v\r\n", "T", "k", ""},
                      ValueCase{"KeyOfAnotherSection", "[S]\r\na=1\r\n[T]\r\nk=v\r\n", "S", "k", ""},
                      ValueCase{"CommentLineIgnored", "[S]\r\n;k=x\r\nk=v\r\n", "S", "k", "v"},
                      ValueCase{"SectionHeaderWithBlanks", "  [ S ]  \r\nk=v\r\n", "S", "k", "v"},
                      ValueCase{"FirstOfRepeatedSections", "[S]\r\nk=1\r\n[T]\r\n[S]\r\nk=2\r\nj=3\r\n", "S", "j", ""},
                      ValueCase{"BracketLineInsideTextIsNoHeader", "[S]\r\n[A1].Value = 1\r\nk=v\r\n", "S", "k", "v"},
                      ValueCase{"LfAndCrLineEnds", "[S]\nj=1\rk=v\n", "S", "k", "v"},
                      ValueCase{"CutTo2047Characters", "[S]\r\nk=" + std::string(3000, 'x') + "\r\n", "S", "k",
                                std::string(2047, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, MissingFileReadsEmpty) {
    TempFolder folder;
    // An unreadable file gives an empty value. Because only an exact 0 is false, the Boolean of a
    // missing file reads as true.
    EXPECT_EQ(ReadIniValue(folder / "missing.ini", "S", "k"), "");
    EXPECT_TRUE(ReadIniBoolean(folder / "missing.ini", "S", "k"));
}

TEST(IniFile, NumbersLeaveTheTargetOnAFailedConversion) {
    struct Case {
        std::string value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"42", 42},         {" -7 ", -7}, {"+8", 8},     {"", 99}, {"4x", 99}, {"1.5", 99}, {"2147483647", 2147483647},
        {"2147483648", 99}, {"&H10", 99}, {"\"12\"", 12}};
    TempFolder folder;
    for (const Case& c : cases) {
        WriteFile(folder / "n.ini", "[S]\r\nk=" + c.value + "\r\n");
        std::int32_t target = 99;
        ReadIniNumber(folder / "n.ini", "S", "k", target);
        EXPECT_EQ(target, c.expected) << "value '" << c.value << "'";
    }
}

TEST(IniFile, BooleansAreTrueUnlessExactlyZero) {
    TempFolder folder;
    // The textual "false" and an empty value both count as true; only "0" is false.
    WriteFile(folder / "b.ini", "[S]\r\nzero=0\r\none=1\r\nword=false\r\nempty=\r\n");
    EXPECT_FALSE(ReadIniBoolean(folder / "b.ini", "S", "zero"));
    EXPECT_TRUE(ReadIniBoolean(folder / "b.ini", "S", "one"));
    EXPECT_TRUE(ReadIniBoolean(folder / "b.ini", "S", "word"));
    EXPECT_TRUE(ReadIniBoolean(folder / "b.ini", "S", "empty"));
    EXPECT_TRUE(ReadIniBoolean(folder / "b.ini", "S", "missing"));
    EXPECT_EQ(IniBooleanText(true), "1");
    EXPECT_EQ(IniBooleanText(false), "0");
}

TEST(IniSection, TakesLinesUpToTheNextBracketedLine) {
    TempFolder folder;
    WriteFile(folder / "s.ini", "[A]\r\nk=v\r\n[TEXT]\r\n  first\r\n\r\n   \r\nlast  \r\n [NEXT] \r\nafter\r\n");
    std::string text = "stale";
    // The section name matches regardless of case. With the flag true, blank and whitespace-only
    // lines are kept. Lines are joined by CRLF with no trailing line end, and the last line keeps
    // its trailing blanks. " [NEXT] " still ends the section despite its surrounding blanks.
    ASSERT_TRUE(bGetIniSection(folder / "s.ini", "text", true, text));
    EXPECT_EQ(text, "  first\r\n\r\n   \r\nlast  ");
    // With the flag false, the empty and all-blank lines are dropped.
    ASSERT_TRUE(bGetIniSection(folder / "s.ini", "TEXT", false, text));
    EXPECT_EQ(text, "  first\r\nlast  ");
}

TEST(IniSection, HeaderMustStandAloneOnItsLine) {
    TempFolder folder;
    WriteFile(folder / "s.ini", " [TEXT]\r\nindented header\r\n[TEXT] \r\ntrailing blank\r\n");
    std::string text = "stale";
    // A header only counts when it is exactly the bracketed name: " [TEXT]" and "[TEXT] " do not
    // match. The result is empty but the call still returns true.
    EXPECT_TRUE(bGetIniSection(folder / "s.ini", "TEXT", true, text));
    EXPECT_EQ(text, "");
}

TEST(IniSection, MissingSectionIsEmptyAndSucceeds) {
    TempFolder folder;
    WriteFile(folder / "s.ini", "[A]\r\nx\r\n");
    std::string text = "stale";
    EXPECT_TRUE(bGetIniSection(folder / "s.ini", "B", true, text));
    EXPECT_EQ(text, "");
}

TEST(IniSection, UnopenableFileIsReported) {
    TempFolder folder;
    std::vector<std::string> report;
    std::string text = "stale";
    // Failure clears the text and passes four strings to the reporter: an error number, its
    // description, the procedure name and the failing statement.
    EXPECT_FALSE(
        bGetIniSection(folder / "missing.ini", "A", true, text,
                       [&](const std::string& n, const std::string& d, const std::string& p, const std::string& l) {
                           report = {n, d, p, l};
                       }));
    EXPECT_EQ(text, "");
    EXPECT_EQ(report, (std::vector<std::string>{"53", "File not found", "bGetIniSection",
                                                "Open sIniFile For Input As #iHandle"}));
}

TEST(IniText, BinaryBytesAreFoundAndTextPasses) {
    // Tab, form feed, byte 0x1A and high bytes count as text; npos means no binary byte was found.
    EXPECT_EQ(FirstBinaryByte("[OPTIONS]\r\nUsername=Ana\tRuiz\r\n\f\x1A"), std::string_view::npos);
    EXPECT_EQ(FirstBinaryByte("caf\xE9 \xC3\xA9"), std::string_view::npos);
    // The explicit length keeps the NUL, which is then reported at index 7.
    EXPECT_EQ(FirstBinaryByte(std::string("[A]\r\nx=\0", 8)), 7u);
    // The high byte at index 2 passes; the control byte at index 3 is the first one reported.
    EXPECT_EQ(FirstBinaryByte("MZ\x90\x03"), 3u);
}

}  // namespace
}  // namespace vantix::settings
