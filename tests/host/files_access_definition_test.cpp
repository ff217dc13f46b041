// Access's text definitions of forms and reports: the names of their controls in every encoding
// Access and the source-control exporters write, and a clear refusal of anything else.
#include <gtest/gtest.h>

#include "host/files/access_definition.h"
#include "host/files/component_file.h"

namespace vantix::host::files {
namespace {

// A form definition with CR LF ends that packs several traps into one text. It has a RecSrcDt
// block of bytes and a RecordSource string continued on a second line with doubled quotes. A
// CommandButton block with no Name sits directly under the form's Begin. A Detail section holds an
// option group that contains an option button, beside a button whose caption has doubled quotes.
// CodeBehindForm text and an unclosed "Begin Ignored" follow the form's final End, and the
// encoding tests still expect a successful parse.
const std::string kDefinition =
    "Version =20\r\n"
    "VersionRequired =20\r\n"
    "Begin Form\r\n"
    "    RecSrcDt = Begin\r\n"
    "        0x448f7b04b87fe440\r\n"
    "    End\r\n"
    "    RecordSource =\"SELECT * FROM Orders WHERE Name =\"\r\n"
    "        \"\"\"x\"\"\"\r\n"
    "    Begin\r\n"
    "        Begin CommandButton\r\n"
    "            FontSize =11\r\n"
    "        End\r\n"
    "        Begin Section\r\n"
    "            Name =\"Detail\"\r\n"
    "            Begin\r\n"
    "                Begin OptionGroup\r\n"
    "                    Left =1440\r\n"
    "                    Width =2880\r\n"
    "                    Name =\"grpMode\"\r\n"
    "                    Begin\r\n"
    "                        Begin OptionButton\r\n"
    "                            Name =\"optFast\"\r\n"
    "                        End\r\n"
    "                    End\r\n"
    "                End\r\n"
    "                Begin CommandButton\r\n"
    "                    Name =\"cmdOk\"\r\n"
    "                    Caption =\"&OK \"\"now\"\"\"\r\n"
    "                End\r\n"
    "            End\r\n"
    "        End\r\n"
    "    End\r\n"
    "End\r\n"
    "CodeBehindForm\r\n"
    "Attribute VB_GlobalNameSpace = False\r\n"
    "Begin Ignored\r\n";

// Builds UTF-16 by pairing each byte with a zero byte after a two-byte order mark. For example,
// 'V' becomes "V\0" little-endian or "\0V" big-endian. This gives true UTF-16 because kDefinition
// holds only ASCII.
std::string Utf16(const std::string& text, bool bigEndian) {
    // The mark is exactly two bytes, which is why the case without a mark strips it with
    // substr(2).
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        if (bigEndian) bytes += '\0';
        bytes += c;
        if (!bigEndian) bytes += '\0';
    }
    return bytes;
}

// name becomes the test's suffix through the lambda below; bytes is what the parser receives.
struct EncodingCase {
    const char* name;
    std::string bytes;
};

class AccessDefinitionEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// Every encoding must give the same controls, so the parser has to decode the bytes before it
// reads any Begin/End structure.
TEST_P(AccessDefinitionEncodingTest, NamesTheControlsAndSections) {
    const AccessDefinition definition = ParseAccessDefinition(GetParam().bytes);
    // The text opens with Begin Form, so report must stay false.
    EXPECT_FALSE(definition.report);
    std::vector<std::string> names, parents;
    // Names and parents are gathered in document order so that whole lists can be compared, which
    // also checks order and count.
    for (const FrxControl& control : definition.controls) {
        names.push_back(control.name);
        parents.push_back(control.parentName);
    }
    // The unnamed CommandButton under the form's own Begin is not listed. The Detail section is
    // listed, and its controls follow depth-first, the option button right after its group.
    EXPECT_EQ(names, (std::vector<std::string>{"Detail", "grpMode", "optFast", "cmdOk"}));
    // A section holds controls without being their parent; an option group is one.
    EXPECT_EQ(parents, (std::vector<std::string>{"", "", "grpMode", ""}));
    // The size is asserted before indexing, so a shorter list stops the test instead of reading
    // past the vector.
    ASSERT_EQ(definition.controls.size(), 4u);
    EXPECT_EQ(definition.controls[1].className, "OptionGroup");
    // Positions scale by 2540/1440: Left 1440 becomes 2540 and Width 2880 becomes 5080.
    EXPECT_EQ(definition.controls[1].left, 2540);  // 1440 twips, one inch
    EXPECT_EQ(definition.controls[1].width, 5080);
    // Each doubled quote inside the value collapses to one, so "&OK ""now""" is read as &OK "now".
    EXPECT_EQ(definition.controls[3].caption, std::optional<std::string>("&OK \"now\""));
}

// Five encodings of one definition. The last case is little-endian UTF-16 with its mark removed,
// so it has to be recognised from the bytes alone.
INSTANTIATE_TEST_SUITE_P(Encodings, AccessDefinitionEncodingTest,
                         ::testing::Values(EncodingCase{"Windows1252", kDefinition},
                                           EncodingCase{"Utf8Bom", "\xEF\xBB\xBF" + kDefinition},
                                           EncodingCase{"Utf16LittleEndian", Utf16(kDefinition, false)},
                                           EncodingCase{"Utf16BigEndian", Utf16(kDefinition, true)},
                                           EncodingCase{"Utf16WithoutMark", Utf16(kDefinition, false).substr(2)}),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) {
                             // The case name becomes the parameterised test's name, which must be
                             // a valid identifier.
                             return std::string(info.param.name);
                         });

// A Begin Report opening sets report; this text uses LF line ends alone.
TEST(AccessDefinition, TellsAReportFromAForm) {
    EXPECT_TRUE(
        ParseAccessDefinition("Version =20\nBegin Report\n  Begin Section\n    Name =\"Detail\"\n  End\nEnd\n").report);
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    std::string message;
};

class AccessDefinitionRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

// The case passes only if NotAComponentFile is thrown with exactly the expected message. A normal
// return records a failure, and any other exception escapes the catch.
TEST_P(AccessDefinitionRefusalTest, IsNotADefinition) {
    try {
        ParseAccessDefinition(GetParam().bytes);
        ADD_FAILURE() << "read as a definition";
    } catch (const NotAComponentFile& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refused, AccessDefinitionRefusalTest,
    ::testing::Values(
        RefusedCase{"Notes", "The save button writes the record.\n", "not a form or report definition"},
        RefusedCase{"Module", "Attribute VB_Name = \"Main\"\r\nSub A()\r\nEnd Sub\r\n",
                    "not a form or report definition"},
        RefusedCase{"Query", "Version =20\nBegin Query\nEnd\n", "not a form or report definition"},
        RefusedCase{"Empty", "", "not a form or report definition"},
        RefusedCase{"Unclosed", "Version =20\nBegin Form\n  Begin\n    Begin TextBox\n      Name =\"a\"\n  End\nEnd\n",
                    "line 2: Begin without End, not a whole definition"},
        RefusedCase{"Binary", std::string("Version =20\0\x01\x02", 14), "binary data, not a form definition"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The class name matches when it equals the definition name or is that name prefixed Form_ or
// Report_, compared case-insensitively. A longer name after the prefix, or a Module_ prefix, does
// not match.
TEST(AccessDefinition, BelongsToTheClassOfItsNameOrOfAccessesPrefixedName) {
    EXPECT_TRUE(IsAccessDefinitionOf("frmOrders", "Form_frmOrders"));
    EXPECT_TRUE(IsAccessDefinitionOf("rptSales", "report_rptsales"));
    EXPECT_TRUE(IsAccessDefinitionOf("frmOrders", "frmOrders"));
    EXPECT_FALSE(IsAccessDefinitionOf("frmOrders", "Form_frmOrders2"));
    EXPECT_FALSE(IsAccessDefinitionOf("Orders", "Module_Orders"));
}

}  // namespace
}  // namespace vantix::host::files
