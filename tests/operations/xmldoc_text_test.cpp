/*
 * Tests the text helpers behind the XML documentation: the declaration line for a code page,
 * escaping of values, links to a stylesheet, and picking the comment lines of a procedure.
 */
#include <gtest/gtest.h>

#include "operations/xml_documentation_text.h"

namespace vantix::operations::testing {
namespace {

TEST(XmlDocumentationText, DeclarationLineNamesTheCodePage) {
    EXPECT_EQ(sGetXMLDeclarationLine(1252), "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>");
    EXPECT_EQ(sGetXMLEncodingName(936), "gb2312");
    EXPECT_EQ(sGetXMLEncodingName(1250), "Windows-1250");
    // Code page 437 has no name of its own here and falls back to Windows-1252.
    EXPECT_EQ(sGetXMLEncodingName(437), "Windows-1252");
}

struct EscapeCase {
    std::string value;
    std::string expected;
};

TEST(XmlDocumentationText, EscapesEachCharacterOnce) {
    // An existing entity such as "&lt;" is escaped again, tab is kept while other control bytes
    // are dropped, some high bytes become numeric references and others pass through unchanged.
    const std::vector<EscapeCase> colCases{
        {"a < b & c > d", "a &lt; b &amp; c &gt; d"},
        {"&lt;", "&amp;lt;"},
        {"say \"hi\" it's", "say &quot;hi&quot; it&apos;s"},
        {std::string("tab\tand\x01"
                     "bell\x07"),
         "tab\tandbell"},
        {std::string("\x81\x9D"), "&#129;&#157;"},
        {"Ca\xF1"
         "a",
         "Ca\xF1"
         "a"},
    };
    for (const EscapeCase& c : colCases) EXPECT_EQ(sEscapeXMLValue(c.value), c.expected) << c.value;
}

TEST(XmlDocumentationText, StyleSheetLinkForms) {
    const std::vector<EscapeCase> colCases{
        {"http://example.org/doc.xsl", "http://example.org/doc.xsl"},
        {"ftp:server/doc.xsl", "ftp:server/doc.xsl"},
        {"doc.xsl", "file:///opt/vantix/share/doc.xsl"},
        {"/srv/style sheets/doc.xsl", "file:///srv/style%20sheets/doc.xsl"},
        {"\\srv\\doc.xsl", "file:///srv/doc.xsl"},
    };
    for (const EscapeCase& c : colCases)
        EXPECT_EQ(sGetStyleSheetLink(c.value, "/opt/vantix/share/"), c.expected) << c.value;
    // An empty stylesheet name yields an empty line, so no processing instruction is written.
    EXPECT_EQ(sGetStyleSheetLine("", "/opt"), "");
    // The & inside the link is escaped, since the href sits inside an XML attribute.
    EXPECT_EQ(sGetStyleSheetLine("http://x/a.xsl?a=1&b=2", "/opt"),
              "<?xml-stylesheet type=\"text/xsl\" href=\"http://x/a.xsl?a=1&amp;b=2\" ?>");
}

struct CommentCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

TEST(XmlDocumentationText, CommentBlockRule) {
    // Leading spaces before ' and the ' itself are dropped; Rem keeps the blank after it; empty
    // lines are skipped; the first code line ends the block; a continued comment's next line is
    // kept with its indent trimmed.
    const std::vector<CommentCase> colCases{
        {"apostrophes", {"  ' Purpose: one", "'two"}, {" Purpose: one", "two"}},
        {"remKeepsItsBlank", {"Rem first"}, {" first"}},
        {"emptyLinesSkipped", {"' a", "", "' b"}, {" a", " b"}},
        {"codeEndsTheBlock", {"' a", "x = 1", "' b"}, {" a"}},
        {"bodyStartingWithCode", {"Dim x As Long", "' late"}, {}},
        {"continuedComment", {"' one _", "   two", "x = 1"}, {" one _", "two"}},
    };
    for (const CommentCase& c : colCases) EXPECT_EQ(GetCommentBlock(c.lines), c.expected) << c.name;
}

}  // namespace
}  // namespace vantix::operations::testing
