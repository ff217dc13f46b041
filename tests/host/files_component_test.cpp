// Splitting single exported files: real UserForm headers, encodings and declaration lines.

#include <gtest/gtest.h>

#include "files_test_support.h"
#include "host/files/component_file.h"
#include "host/files/encoding.h"

namespace vantix::host::files {
namespace {

using namespace testing;

struct NoMembers : AttributePlacer {
    long LineAfter(const MemberAttributes&) override { return 0; }
};

struct HeaderCase {
    std::string form;
    std::string caption;
    Variant clientWidth;
    std::optional<bool> showModal;
    std::optional<std::int32_t> startUpPosition;
};

// The designer sections exported from real workbooks (CR LF and, as git left one of them, LF).
TEST(ComponentFile, RealFormHeadersGiveNamePropertiesAndBlob) {
    const HeaderCase cases[] = {
        {"AccessibilityInspector", "Accessibility Inspector", std::int32_t{10260}, false, 1},
        {"Console", "Console", 9765.001, false, std::nullopt},
        {"Questionnaire", "Questionnaire", std::int32_t{4695}, std::nullopt, 1},
        {"RegistryViewer", "Registry Viewer", std::int32_t{10260}, false, 1},
        {"frmForm20", "MS Forms 2.0 Example", std::int32_t{7590}, std::nullopt, 1},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.form);
        std::string bytes = ReadBytes(std::filesystem::path(VANTIX_TEST_FIXTURES) / "host" / "frx" / (c.form + ".frm.header"));
        std::string withCode = bytes + (bytes.find("\r\n") != std::string::npos ? "Option Explicit\r\n" : "Option Explicit\n");
        ComponentFile file = ParseComponentFile(withCode, c.form + ".frm", vbext_ct_MSForm, "Fallback");
        EXPECT_EQ(file.name, c.form);
        EXPECT_EQ(file.formBlob, c.form + ".frx");
        EXPECT_EQ(file.formBlobOffset, 0u);
        EXPECT_EQ(file.codeLines, std::vector<std::string>{"Option Explicit"});
        std::map<std::string, Variant> properties(file.properties.begin(), file.properties.end());
        EXPECT_EQ(properties["Caption"], Variant(c.caption));
        EXPECT_EQ(properties["ClientWidth"], c.clientWidth);
        EXPECT_EQ(properties.count("ShowModal") ? std::optional<Variant>(properties["ShowModal"]) : std::nullopt,
                  c.showModal ? std::optional<Variant>(*c.showModal) : std::nullopt);
        EXPECT_EQ(properties.count("StartUpPosition") ? std::optional<Variant>(properties["StartUpPosition"]) : std::nullopt,
                  c.startUpPosition ? std::optional<Variant>(*c.startUpPosition) : std::nullopt);
        NoMembers placer;
        EXPECT_EQ(RenderComponentFile(file, file.codeLines, file.codeLineEnds, placer), withCode);
    }
}

TEST(ComponentFile, DesignerSectionsOfOtherKindsAreNotUserForms) {
    const std::string inputs[] = {
        "VERSION 5.00\r\nBegin VB.Form Form1\r\n   Caption = \"x\"\r\nEnd\r\n",  // a Visual Basic 6 form
        "Version =20\r\nVersionRequired =20\r\nBegin Form\r\nEnd\r\n",           // an Access form as text
        "Option Explicit\r\n",                                                   // code without a designer
    };
    for (const std::string& input : inputs) EXPECT_THROW(ParseComponentFile(input, "F.frm", vbext_ct_MSForm, "F"), NotAComponentFile);
}

TEST(ComponentFile, EncodingIsDetectedPerFile) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        bool bom;
        std::string firstLine;  // in memory
    };
    const Case cases[] = {
        {"' caf\xE9\r\n", TextEncoding::Windows1252, false, "' caf\xE9"},
        {"' caf\xC3\xA9\n", TextEncoding::Utf8, false, "' caf\xE9"},
        {"\xEF\xBB\xBF' plain\r\n", TextEncoding::Utf8, true, "' plain"},
        {"' \xE2\x82\xAC\n", TextEncoding::Utf8, false, "' \x80"},          // the euro sign has a byte
        {"' \xE2\x86\x92\n", TextEncoding::Utf8Raw, false, "' \xE2\x86\x92"},  // the arrow has none
        {"' \xC0\x80\n", TextEncoding::Windows1252, false, "' \xC0\x80"},  // overlong: not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ComponentFile file = ParseComponentFile(c.bytes, "M.bas", vbext_ct_StdModule, "M");
        EXPECT_EQ(file.encoding, c.encoding);
        EXPECT_EQ(file.byteOrderMark, c.bom);
        ASSERT_FALSE(file.codeLines.empty());
        EXPECT_EQ(file.codeLines[0], c.firstLine);
        NoMembers placer;
        EXPECT_EQ(RenderComponentFile(file, file.codeLines, file.codeLineEnds, placer), c.bytes);
    }
    EXPECT_THROW(ParseComponentFile("\xEF\xBB\xBF' \xFF\r\n", "M.bas", vbext_ct_StdModule, "M"), NotAComponentFile);
}

TEST(ComponentFile, Utf8Validation) {
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},           {"\xC3\xA9", true},     {"\xF0\x9F\x98\x80", true}, {"\xC0\x80", false},
        {"\xED\xA0\x80", false},   {"\xE2\x82", false},    {"\xF5\x80\x80\x80", false}, {"\x80", false},
        {"\xF4\x90\x80\x80", false},
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

// Declarations continued over several lines still own the attribute lines that follow them.
TEST(ComponentFile, ContinuedDeclarationsKeepTheirAttributes) {
    const std::string bytes =
        "Attribute VB_Name = \"M\"\r\n"
        "Public a As Long, _\r\n"
        "    b As Long\r\n"
        "Attribute b.VB_VarDescription = \"v\"\r\n"
        "Public _\r\n"
        "Function Foo() As Long\r\n"
        "Attribute Foo.VB_Description = \"d\"\r\n"
        "End Function\r\n";
    ComponentFile file = ParseComponentFile(bytes, "M.bas", vbext_ct_StdModule, "M");
    EXPECT_EQ(file.codeLines, (std::vector<std::string>{"Public a As Long, _", "    b As Long", "Public _",
                                                        "Function Foo() As Long", "End Function"}));
    ASSERT_EQ(file.memberAttributes.size(), 2u);
    EXPECT_EQ(file.memberAttributes[0].name, "b");
    EXPECT_TRUE(file.memberAttributes[0].isVariable);
    EXPECT_EQ(file.memberAttributes[1].name, "Foo");
    EXPECT_FALSE(file.memberAttributes[1].isVariable);
    // The procedure bounds read with the lines: Foo's declaration spans lines 3 and 4.
    ASSERT_EQ(file.procedures.Procedures().size(), 1u);
    EXPECT_EQ(file.procedures.Procedures()[0].bodyLine, 3);
    EXPECT_EQ(file.procedures.Procedures()[0].declarationEnd, 4);
    EXPECT_EQ(file.procedures.CountOfDeclarationLines(5), 2);
}

TEST(ComponentFile, VariableDeclarationsNameTheirVariables) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Private WithEvents m_objApp As Application", {"m_objApp"}},
        {"Dim a As Long, b(1 To 3, 2) As String, c", {"a", "b", "c"}},
        {"Public Const X As Long = 1", {}},
        {"Private Declare PtrSafe Function F Lib \"k\" () As Long", {}},
        {"Public Sub Run()", {}},
        {"Global g_sName As String ' a, b", {"g_sName"}},
        {"Option Explicit", {}},
        {"Dim a As Long,  b As Long", {"a", "b"}},  // as a continued declaration reads when joined
    };
    for (const auto& [line, names] : cases) EXPECT_EQ(DeclaredVariableNames(line), names) << line;
}

}  // namespace
}  // namespace vantix::host::files
