// Splitting single exported files: real UserForm headers, encodings and declaration lines.

#include <gtest/gtest.h>

#include "files_test_support.h"
#include "host/files/component_file.h"
#include "host/files/encoding.h"

namespace vantix::host::files {
namespace {

using namespace testing;

// An AttributePlacer that answers 0 for every member and never touches its string argument. The
// tests use it to render files whose code holds no member attributes to place.
struct NoMembers : AttributePlacer {
    long LineAfter(const MemberAttributes&, std::string&) override { return 0; }
};

// Expected values for one real form header. An empty optional means the property must be absent.
// ClientWidth is a Variant because one header stores a fractional value and the others store
// integers.
struct HeaderCase {
    std::string form;
    std::string caption;
    Variant clientWidth;
    std::optional<bool> showModal;
    std::optional<std::int32_t> startUpPosition;
};

// The designer sections exported from real workbooks (CR LF and, as git left one of them, LF).
TEST(ComponentFile, RealFormHeadersGiveNamePropertiesAndBlob) {
    // Each name is both the fixture file stem and the expected VB_Name, and the designer blob is
    // expected as <name>.frx.
    const HeaderCase cases[] = {
        {"AccessibilityViewer", "Accessibility Viewer", std::int32_t{10260}, false, 1},
        {"Console", "Console", 9765.001, false, std::nullopt},
        {"Questionnaire", "Questionnaire", std::int32_t{4695}, std::nullopt, 1},
        {"RegistryViewer", "Registry Viewer", std::int32_t{10260}, false, 1},
        {"frmForm20", "MS Forms 2.0 Example", std::int32_t{7590}, std::nullopt, 1},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.form);
        // The fixture path is VANTIX_TEST_FIXTURES/host/frx/<form>.frm.header; it holds the
        // designer section alone.
        std::string bytes =
            ReadBytes(std::filesystem::path(VANTIX_TEST_FIXTURES) / "host" / "frx" / (c.form + ".frm.header"));
        // One code line is appended with the header's own line end (CR LF if any CR LF occurs,
        // else LF), so the rendered bytes can equal the input exactly.
        std::string withCode =
            bytes + (bytes.find("\r\n") != std::string::npos ? "Option Explicit\r\n" : "Option Explicit\n");
        // "Fallback" is the name to use when the file gives none; these headers do give one, so
        // file.name must not be the fallback.
        ComponentFile file = ParseComponentFile(withCode, c.form + ".frm", vbext_ct_MSForm, "Fallback");
        EXPECT_EQ(file.name, c.form);
        EXPECT_EQ(file.formBlob, c.form + ".frx");
        EXPECT_EQ(file.formBlobOffset, 0u);
        EXPECT_EQ(file.codeLines, std::vector<std::string>{"Option Explicit"});
        // The properties are copied into a map for lookup by name. Its operator[] would insert a
        // default for a missing key, which is why ShowModal and StartUpPosition are checked with
        // count() first.
        std::map<std::string, Variant> properties(file.properties.begin(), file.properties.end());
        EXPECT_EQ(properties["Caption"], Variant(c.caption));
        EXPECT_EQ(properties["ClientWidth"], c.clientWidth);
        // Compares presence as well as value: a property that is absent must stay absent.
        EXPECT_EQ(properties.count("ShowModal") ? std::optional<Variant>(properties["ShowModal"]) : std::nullopt,
                  c.showModal ? std::optional<Variant>(*c.showModal) : std::nullopt);
        EXPECT_EQ(
            properties.count("StartUpPosition") ? std::optional<Variant>(properties["StartUpPosition"]) : std::nullopt,
            c.startUpPosition ? std::optional<Variant>(*c.startUpPosition) : std::nullopt);
        NoMembers placer;
        // Rendering with the file's own lines and line ends must give back the input byte for
        // byte.
        EXPECT_EQ(RenderComponentFile(file, file.codeLines, file.codeLineEnds, placer), withCode);
    }
}

// Each input must throw NotAComponentFile under the MSForm type: a Visual Basic 6 form header, an
// Access text form, and code with no designer section at all.
TEST(ComponentFile, DesignerSectionsOfOtherKindsAreNotUserForms) {
    const std::string inputs[] = {
        "VERSION 5.00\r\nBegin VB.Form Form1\r\n   Caption = \"x\"\r\nEnd\r\n",  // a Visual Basic 6 form
        "Version =20\r\nVersionRequired =20\r\nBegin Form\r\nEnd\r\n",           // an Access form as text
        "Option Explicit\r\n",                                                   // code without a designer
    };
    for (const std::string& input : inputs)
        EXPECT_THROW(ParseComponentFile(input, "F.frm", vbext_ct_MSForm, "F"), NotAComponentFile);
}

TEST(ComponentFile, EncodingIsDetectedPerFile) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        bool bom;
        // firstLine holds the text as stored in memory, with characters converted to a single byte
        // where Windows-1252 has one.
        std::string firstLine;  // in memory
    };
    // Invalid UTF-8 without a mark is read as Windows-1252. Valid UTF-8 is converted down where
    // every character fits. A character with no single byte leaves the line as raw UTF-8 and marks
    // the file Utf8Raw. The overlong pair is read as Windows-1252 and its bytes are kept as they
    // are.
    const Case cases[] = {
        {"' caf\xE9\r\n", TextEncoding::Windows1252, false, "' caf\xE9"},
        {"' caf\xC3\xA9\n", TextEncoding::Utf8, false, "' caf\xE9"},
        {"\xEF\xBB\xBF' plain\r\n", TextEncoding::Utf8, true, "' plain"},
        {"' \xE2\x82\xAC\n", TextEncoding::Utf8, false, "' \x80"},             // the euro sign has a byte
        {"' \xE2\x86\x92\n", TextEncoding::Utf8Raw, false, "' \xE2\x86\x92"},  // the arrow has none
        {"' \xC0\x80\n", TextEncoding::Windows1252, false, "' \xC0\x80"},      // overlong: not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ComponentFile file = ParseComponentFile(c.bytes, "M.bas", vbext_ct_StdModule, "M");
        EXPECT_EQ(file.encoding, c.encoding);
        EXPECT_EQ(file.byteOrderMark, c.bom);
        ASSERT_FALSE(file.codeLines.empty());
        EXPECT_EQ(file.codeLines[0], c.firstLine);
        NoMembers placer;
        // Every case must render back to its exact bytes, so detection must never lose or change a
        // byte.
        EXPECT_EQ(RenderComponentFile(file, file.codeLines, file.codeLineEnds, placer), c.bytes);
    }
    // A UTF-8 byte-order mark followed by an invalid byte is refused rather than read as
    // Windows-1252.
    EXPECT_THROW(ParseComponentFile("\xEF\xBB\xBF' \xFF\r\n", "M.bas", vbext_ct_StdModule, "M"), NotAComponentFile);
}

// A header block that never closes is a broken export, named by the line that opens it; taking an
// "End Sub" for its END would load the file as a module of no lines.
TEST(ComponentFile, HeadersThatNeverCloseAreBroken) {
    // line is the line that opens the unclosed block, which is 2 in every case. cause adds the
    // first line of code the block ran into, if there is one.
    struct Case {
        std::string file;
        vbext_ComponentType type;
        std::string bytes;
        long line;
        std::string cause;
    };
    const std::string form =
        "VERSION 5.00\r\nBegin {C62A69F0-16DC-11CE-9E98-00AA00574A4F} F \r\n   Caption = \"x\"\r\n";
    const Case cases[] = {
        {"C.cls", vbext_ct_ClassModule,
         "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nAttribute VB_Name = \"C\"\r\nSub X()\r\nEnd Sub\r\n",
         2, "class header BEGIN without END (line 4 is code)"},
        {"C.cls", vbext_ct_ClassModule,
         "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nSub X()\r\nEnd Sub\r\n", 2,
         "class header BEGIN without END (line 4 is code)"},
        {"C.cls", vbext_ct_ClassModule, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n", 2,
         "class header BEGIN without END"},
        {"F.frm", vbext_ct_MSForm, form + "Attribute VB_Name = \"F\"\r\nSub X()\r\nEnd Sub\r\n", 2,
         "designer section without End (line 4 is code)"},
        // The inner block's End closes it; the form's own End is missing.
        {"F.frm", vbext_ct_MSForm,
         form + "   BeginProperty Font\r\n      Name = \"Arial\"\r\n   EndProperty\r\n"
                "   Begin Frame Inner\r\n   End\r\nPrivate Sub UserForm_Click()\r\nEnd Sub\r\n",
         2, "designer section without End (line 9 is code)"},
        {"F.frm", vbext_ct_MSForm, form, 2, "designer section without End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // LoadError keeps the path passed in, the line and the cause apart, so each can be checked
        // on its own.
        try {
            ParseComponentFile(c.bytes, c.file, c.type, "Fallback");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.Path(), c.file);
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Cause(), c.cause);
        }
    }
}

// Closed header blocks load as before: a commented END closes, nested blocks close in turn, and an
// Attribute line that follows no member stays a visible line, as the editor shows it.
TEST(ComponentFile, ClosedHeadersKeepTheirCodeAndMemberAttributes) {
    // A class header closed by an END followed by a comment. A member attribute sits directly
    // under Property Get, and a loose attribute comes after a blank line.
    const std::string bytes =
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND ' of header\r\n"
        "Attribute VB_Name = \"C\"\r\nOption Explicit\r\n"
        "Public Property Get Value() As Long\r\n"
        "Attribute Value.VB_UserMemId = 0\r\n"
        "End Property\r\n"
        "\r\n"
        "Attribute Value.VB_Description = \"loose\"\r\n";
    ComponentFile file = ParseComponentFile(bytes, "C.cls", vbext_ct_ClassModule, "Fallback");
    EXPECT_EQ(file.name, "C");
    // The header is five lines: VERSION, BEGIN, MultiUse, END and the VB_Name attribute.
    EXPECT_EQ(file.header.size(), 5u);
    // The VB_UserMemId line directly under the declaration leaves the code. The VB_Description
    // line after the blank line stays visible.
    EXPECT_EQ(file.codeLines,
              (std::vector<std::string>{"Option Explicit", "Public Property Get Value() As Long", "End Property", "",
                                        "Attribute Value.VB_Description = \"loose\""}));
    ASSERT_EQ(file.memberAttributes.size(), 1u);
    // The stored attribute line keeps its own CR LF so it can be written back unchanged.
    EXPECT_EQ(file.memberAttributes[0].lines, (std::vector<std::string>{"Attribute Value.VB_UserMemId = 0\r\n"}));
}

// CR LF, lone CR and lone LF each end a line; each line is written back with the end it had.
TEST(ComponentFile, EveryLineEndEndsALineAndIsKept) {
    // ends holds one entry per code line, with None for a last line that has no end. dominant is
    // the end the file as a whole is taken to use.
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::string> lines;
        std::vector<LineEnd> ends;
        LineEnd dominant;
    };
    const LineEnd cr = LineEnd::Cr, lf = LineEnd::Lf, crlf = LineEnd::CrLf, none = LineEnd::None;
    // In "LF CR" each LF and each CR ends its own line, so every CR makes an empty line. In "CR CR
    // LF" the first CR ends Sub A() and the CR LF then ends an empty line. The last case has no
    // Attribute line and still yields Sub A.
    const Case cases[] = {
        {"lone CR",
         "Attribute VB_Name = \"M\"\rOption Explicit\rSub A()\rEnd Sub\r",
         {"Option Explicit", "Sub A()", "End Sub"},
         {cr, cr, cr},
         cr},
        {"LF CR",
         "Attribute VB_Name = \"M\"\n\rSub A()\n\rEnd Sub\n\r",
         {"", "Sub A()", "", "End Sub", ""},
         {cr, lf, cr, lf, cr},
         lf},
        {"CR CR LF",
         "Attribute VB_Name = \"M\"\r\nSub A()\r\r\nEnd Sub",
         {"Sub A()", "", "End Sub"},
         {cr, crlf, none},
         crlf},
        {"a CR at the end of the file", "Sub A()\r\nEnd Sub\r", {"Sub A()", "End Sub"}, {crlf, cr}, crlf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentFile file = ParseComponentFile(c.bytes, "M.bas", vbext_ct_StdModule, "Fallback");
        EXPECT_EQ(file.codeLines, c.lines);
        EXPECT_EQ(file.codeLineEnds, c.ends);
        EXPECT_EQ(file.lineEnd, c.dominant);
        // Every case holds exactly one procedure, A, so procedure bounds must be found whatever
        // line ends the file uses.
        ASSERT_EQ(file.procedures.Procedures().size(), 1u);
        EXPECT_EQ(file.procedures.Procedures()[0].name, "A");
        NoMembers placer;
        EXPECT_EQ(RenderComponentFile(file, file.codeLines, file.codeLineEnds, placer), c.bytes);
    }
}

// Declarations continued over several lines still own the attribute lines that follow them.
TEST(ComponentFile, ContinuedDeclarationsKeepTheirAttributes) {
    // Variable b is declared on the second line of a continued declaration. Foo's declaration is
    // split after "Public _".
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
    // Both Attribute lines leave the code, while each physical line of a continued declaration
    // stays a separate code line.
    EXPECT_EQ(file.codeLines, (std::vector<std::string>{"Public a As Long, _", "    b As Long", "Public _",
                                                        "Function Foo() As Long", "End Function"}));
    ASSERT_EQ(file.memberAttributes.size(), 2u);
    // b's attribute is recorded for b, as a variable, though its declaration also declares a.
    // Foo's attribute is recorded for a procedure.
    EXPECT_EQ(file.memberAttributes[0].name, "b");
    EXPECT_TRUE(file.memberAttributes[0].isVariable);
    EXPECT_EQ(file.memberAttributes[1].name, "Foo");
    EXPECT_FALSE(file.memberAttributes[1].isVariable);
    // The procedure bounds read with the lines: Foo's declaration spans lines 3 and 4.
    ASSERT_EQ(file.procedures.Procedures().size(), 1u);
    EXPECT_EQ(file.procedures.Procedures()[0].bodyLine, 3);
    EXPECT_EQ(file.procedures.Procedures()[0].declarationEnd, 4);
    // The two lines of the variable declaration above Foo are its declaration lines.
    EXPECT_EQ(file.procedures.CountOfDeclarationLines(5), 2);
}

TEST(ComponentFile, VariableDeclarationsNameTheirVariables) {
    // Constants, Declare statements, procedures and Option lines name no variables. Array bounds
    // and commas in a trailing comment give no names.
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
    // Each line is streamed with its result, so a failure shows which declaration it was.
    for (const auto& [line, names] : cases) EXPECT_EQ(DeclaredVariableNames(line), names) << line;
}

}  // namespace
}  // namespace vantix::host::files
