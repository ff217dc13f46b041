/*
 * Tests the Texts class in four areas: choosing a language, loading strings by id from that
 * language's table, making plain text, and filling in %s parameters. A language is either given as
 * a number or taken from the user language of a platform::System. FixedLanguageSystem is a stub
 * that hands SetLanguage a chosen user language. The ResourcesTest fixture starts every test with
 * an English Texts whose error report handler appends each report to m_colReports. That record
 * lets tests check that a parameter count mismatch is reported exactly once and that well-formed
 * replacements report nothing.
 */
#include "localization/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system.h"

namespace vantix::localization {
namespace {

// Stub system whose DefaultUserLanguage returns the identifier given at construction; the other
// members return fixed values. Tests pass its address with eLanguageRegional so the chosen
// language is derived from this identifier.
class FixedLanguageSystem : public platform::System {
public:
    explicit FixedLanguageSystem(int lLanguageIdentifier) : m_lLanguageIdentifier(lLanguageIdentifier) {}
    std::string UserName() override { return "user"; }
    int DefaultUserLanguage() override { return m_lLanguageIdentifier; }
    int AnsiCodePage() override { return 1252; }
    std::string ApplicationDataFolder() override { return "/tmp"; }
    std::string AddInFolder() override { return "/tmp"; }

private:
    int m_lLanguageIdentifier;
};

// One recorded call of the error report handler, its four strings kept in the order the handler
// receives them.
struct Report {
    std::string sNumber, sDescription, sProcedure, sLine;
};

// Every test starts with English texts whose reports are recorded.
class ResourcesTest : public ::testing::Test {
protected:
    // The handler captures this and writes into m_colReports, so it is installed before any test
    // body runs; a test that clears m_colReports counts only the reports that come after.
    ResourcesTest() {
        texts.SetErrorReportHandler([this](const std::string& sNumber, const std::string& sDescription,
                                           const std::string& sProcedure, const std::string& sLine) {
            m_colReports.push_back({sNumber, sDescription, sProcedure, sLine});
        });
    }

    // Every test starts in English; tests that need another language switch explicitly, and the
    // fixture is rebuilt for each test, so no language carries over.
    Texts texts{eLanguageEnglish};
    std::vector<Report> m_colReports;
};

TEST_F(ResourcesTest, RegionalSettingsChooseTheLanguage) {
    struct Case {
        int lUserLanguage;
        int eExpected;
    };
    // Each identifier is mapped to one of the tables. Only the low ten bits pick the language:
    // 0x0C03 & 0x3FF gives 0x03, the same as 0x0403 (Catalan), so it reads Spanish. Identifiers
    // with no table of their own, such as 0x0419, and 0 fall back to English.
    const Case kCases[] = {
        {0x0C0A, eLanguageSpanish},                             // Spanish, Spain
        {0x080A, eLanguageSpanish},                             // Spanish, Mexico
        {0x0403, eLanguageSpanish},                             // Catalan
        {0x042D, eLanguageSpanish},                             // Basque
        {0x0456, eLanguageSpanish},                             // Galician
        {0x0407, eLanguageGerman},  {0x0807, eLanguageGerman},  // German, Switzerland
        {0x040C, eLanguageFrench},  {0x0C0C, eLanguageFrench},  // French, Canada
        {0x0410, eLanguageItalian}, {0x0816, eLanguagePortuguese}, {0x0416, eLanguagePortuguese},  // Portuguese, Brazil
        {0x0409, eLanguageEnglish}, {0x0419, eLanguageEnglish},  // Russian: no table of its own
        {0x0000, eLanguageEnglish}, {0x0C03, eLanguageSpanish},  // only the low ten bits name the language
    };
    for (const auto& c : kCases) {
        // A fresh stub per case, so each SetLanguage call sees only that case's identifier.
        FixedLanguageSystem system(c.lUserLanguage);
        texts.SetLanguage(eLanguageRegional, &system);
        // std::hex prints the failing identifier in the same hexadecimal form as the table.
        EXPECT_EQ(texts.CurrentLanguage(), c.eExpected) << std::hex << c.lUserLanguage;
    }
}

TEST_F(ResourcesTest, RegionalSettingsWithoutASystemMeanEnglish) {
    texts.SetLanguage(eLanguageFrench);
    // With no system to ask, regional settings give English, even though French was current just
    // before; the previous choice is not kept.
    texts.SetLanguage(eLanguageRegional, nullptr);
    EXPECT_EQ(texts.CurrentLanguage(), eLanguageEnglish);
}

TEST_F(ResourcesTest, AChosenLanguageIsStoredAsGivenAndIgnoresTheSystem) {
    FixedLanguageSystem german(0x0407);
    // An explicit language wins over the German stub, and an unnamed number such as 7 is stored
    // and reported back unchanged rather than normalized.
    texts.SetLanguage(eLanguageItalian, &german);
    EXPECT_EQ(texts.CurrentLanguage(), eLanguageItalian);
    texts.SetLanguage(7);
    EXPECT_EQ(texts.CurrentLanguage(), 7);
}

TEST_F(ResourcesTest, EachLanguageNumberReadsItsTable) {
    struct Case {
        int eLanguage;
        const char* sCancel;  // text 276
    };
    // Text 276 shows which table each number reads: 1 and 6 read the same word, 3 to 5 read their
    // own tables, and 7 reads like Portuguese. 0 without a system, 2, 8, -1 and even 1033 all read
    // English, so a Windows identifier is not accepted as a language number.
    const Case kCases[] = {
        {0, "Cancel"},  // regional without a system: English
        {1, "Cancelar"}, {2, "Cancel"},   {3, "Annulla"}, {4, "Annuler"}, {5, "Abbrechen"},
        {6, "Cancelar"}, {7, "Cancelar"}, {8, "Cancel"},  {-1, "Cancel"}, {1033, "Cancel"},
    };
    for (const auto& c : kCases) {
        texts.SetLanguage(c.eLanguage);
        EXPECT_EQ(texts.sLoadString(276), c.sCancel) << c.eLanguage;
    }
    // lLanguageIdentifierOf maps language numbers to table identifiers, and an unknown number such
    // as 42 maps to the English identifier 1033.
    EXPECT_EQ(lLanguageIdentifierOf(7), lLanguageIdentifierOf(eLanguagePortuguese));
    EXPECT_EQ(lLanguageIdentifierOf(6), 2070);
    EXPECT_EQ(lLanguageIdentifierOf(1), 3082);
    EXPECT_EQ(lLanguageIdentifierOf(42), 1033);
}

TEST_F(ResourcesTest, SwitchingLanguageChangesTheNextRead) {
    // The English text is read into a local before the switch; only reads after SetLanguage use
    // the German table.
    const std::string sEnglish = texts.sLoadString(901);
    texts.SetLanguage(eLanguageGerman);
    const std::string sGerman = texts.sLoadString(901);
    EXPECT_EQ(sEnglish, "There is no active code window.");
    EXPECT_EQ(sGerman, "Es gibt kein aktives Codefenster.");
}

TEST_F(ResourcesTest, MissingIdsGiveEmptyText) {
    // Covers zero, a negative id, gaps between ids, 930 just past the last English id (929), and a
    // far larger id. Each gives empty text in all six languages, for both the ordinary and the
    // plain load.
    for (const long lID : {0L, -1L, 5L, 71L, 700L, 930L, 100000L}) {
        for (int eLanguage = 1; eLanguage <= 6; ++eLanguage) {
            texts.SetLanguage(eLanguage);
            EXPECT_EQ(texts.sLoadString(lID), "") << lID;
            EXPECT_EQ(texts.sLoadPlainString(lID), "") << lID;
        }
    }
}

TEST_F(ResourcesTest, TextsComeInWindows1252) {
    texts.SetLanguage(eLanguageSpanish);
    // Texts are single-byte code-page bytes, not UTF-8: the accented letter arrives as one byte
    // above 0x7F, and an apostrophe stays a plain ASCII quote.
    EXPECT_EQ(texts.sLoadString(16), "Estad\xEDsticas");
    texts.SetLanguage(eLanguageEnglish);
    EXPECT_EQ(texts.sLoadString(903), "The line from the cursor doesn't belong to a procedure.");
}

TEST_F(ResourcesTest, PlainTextDropsAccessKeysEllipsesAndColons) {
    struct Case {
        int eLanguage;
        long lID;
        const char* sPlain;
    };
    // Plain text removes the "&" marker ("V&antix" becomes "Vantix"), a trailing "..." and every
    // colon. A lone period such as the one in "Help &ID." survives, as does the dot inside "3.0".
    const Case kCases[] = {
        {eLanguageEnglish, 11, "Add Procedure"},
        {eLanguageEnglish, 10, "Vantix"},
        {eLanguageEnglish, 99, "Use Windows user name"},
        {eLanguageEnglish, 600, "Replace With"},
        {eLanguageEnglish, 514, "Export"},
        {eLanguageEnglish, 584, "Help ID."},                     // a single period is not an ellipsis
        {eLanguageEnglish, 803, "Processing file %s of %s %s"},  // every colon goes, not only a final one
        {eLanguageEnglish, 4, "Vantix 3.0"},
        {eLanguageSpanish, 30, "Opciones"},
        {eLanguageGerman, 61, "Ausw\xE4hlen"},
    };
    for (const auto& c : kCases) {
        texts.SetLanguage(c.eLanguage);
        EXPECT_EQ(texts.sLoadPlainString(c.lID), c.sPlain) << c.lID;
    }
}

// Shared by the replacement tests: a case name for failure messages, the template, the parameters
// in order, and the expected result.
struct ReplaceCase {
    const char* sName;
    std::string sString;
    std::vector<std::string> vString;
    std::string sExpected;
};

TEST_F(ResourcesTest, ReplacesParametersInOrder) {
    // Placeholders are filled left to right and the inserted text is not rescanned, so a parameter
    // holding "%s" or "\n" stays literal. "\n" in the template becomes CR LF. "%%s" is a literal
    // "%" followed by a placeholder, and "%S" is no placeholder. A doubled backslash is no escape:
    // in "a\\nb" the second backslash and the n still form a break. With no placeholders, any
    // number of parameters is accepted and nothing is reported.
    const ReplaceCase kCases[] = {
        {"clipboard number", "Copy To Private Clipboard %s", {"1"}, "Copy To Private Clipboard 1"},
        {"three in order", "%s of %s: %s", {"2", "9", "a.bas"}, "2 of 9: a.bas"},
        {"adjacent", "%s%s", {"a", "b"}, "ab"},
        {"empty parameter", "[%s]", {""}, "[]"},
        {"parameter holding a placeholder stays", "A %s B %s", {"%s", "x"}, "A %s B x"},
        {"parameter holding \\n stays", "Line %s", {"a\\nb"}, "Line a\\nb"},
        {"percent before placeholder", "100%%s", {"x"}, "100%x"},
        {"upper-case S is no placeholder", "%S and %s", {"x"}, "%S and x"},
        {"no placeholder ignores parameters", "Are you sure?", {"x", "y"}, "Are you sure?"},
        {"no placeholder and none given", "Are you sure?", {}, "Are you sure?"},
        {"line break to CR LF", "a\\nb\\n", {}, "a\r\nb\r\n"},
        {"backslash before line break", "a\\\\nb", {}, "a\\\r\nb"},
        {"empty text", "", {"x"}, ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(texts.sReplaceStringParameters(c.sString, c.vString), c.sExpected) << c.sName;
    }
    // None of these cases, including those with extra parameters and no placeholders, may reach
    // the error handler.
    EXPECT_TRUE(m_colReports.empty());
}

TEST_F(ResourcesTest, TableTextsTakeTheirParameters) {
    // Table text 911 stores its breaks as "\n" escapes, which replacement turns into CR LF. Text
    // 906 has none, so the caller passes them inside the parameter.
    EXPECT_EQ(texts.sReplaceStringParameters(texts.sLoadString(911), {"Vantix3VBA.ini", "70", "Permission denied"}),
              "The following error has occurred while saving the configuration in the Vantix3VBA.ini file\r\n\r\n"
              "Code: 70\r\nDescription: Permission denied");
    // The caller brings its own line breaks inside the parameter.
    EXPECT_EQ(texts.sReplaceStringParameters(texts.sLoadString(906), {"\r\n\r\nCtrl+Shift+A\r\n\r\n"}),
              "Error registering the following hot keys: \r\n\r\nCtrl+Shift+A\r\n\r\nPerhaps they are in use by "
              "another application (such ICQ). To solve this problem, go to the Options window, Shortcuts tab, and "
              "choose hot keys that do not conflict with other applications.");
    texts.SetLanguage(eLanguageFrench);
    // The French table keeps its no-break space before the colon, and the break escapes still
    // become CR LF.
    EXPECT_EQ(texts.sReplaceStringParameters(texts.sLoadString(912), {"Ctrl+K", "A", "B"}),
              "Le raccourci Ctrl+K est en double\xA0:\r\n\r\n- A\r\n- B");
    EXPECT_TRUE(m_colReports.empty());
}

TEST_F(ResourcesTest, ReportsAMismatchedParameterCountAndGivesEmptyText) {
    // Each case has at least one placeholder and a different number of parameters; each must give
    // empty text.
    const ReplaceCase kCases[] = {
        {"fewer parameters", "The class has the %s method but not the %s method", {"Item"}, ""},
        {"more parameters", "The field '%s' is required.", {"Name", "extra"}, ""},
        {"no parameters", "The field '%s' is required.", {}, ""},
    };
    for (const auto& c : kCases) {
        // Cleared per case so the size check counts this case's report alone.
        m_colReports.clear();
        EXPECT_EQ(texts.sReplaceStringParameters(c.sString, c.vString), "") << c.sName;
        ASSERT_EQ(m_colReports.size(), 1u) << c.sName;
        EXPECT_EQ(m_colReports[0].sNumber, "");
        // The number is empty, and the description, procedure and "String: " line are fixed texts
        // that callers of the handler can match.
        EXPECT_EQ(m_colReports[0].sDescription, "UBound(vString) <> lParametersCount");
        EXPECT_EQ(m_colReports[0].sProcedure, "sReplaceStringParameters");
        EXPECT_EQ(m_colReports[0].sLine, "String: " + c.sString);
    }
}

TEST_F(ResourcesTest, TheReportedLineShowsTheTextWithItsLineBreaks) {
    // One parameter for two placeholders fails, and the reported template already shows its "\n"
    // escapes as CR LF.
    EXPECT_EQ(texts.sReplaceStringParameters("Code: %s\\nDescription: %s", {"5"}), "");
    ASSERT_EQ(m_colReports.size(), 1u);
    EXPECT_EQ(m_colReports[0].sLine, "String: Code: %s\r\nDescription: %s");
}

TEST_F(ResourcesTest, AMismatchWithoutAHandlerStillGivesEmptyText) {
    // A separate instance with no handler installed still returns empty text without failing; the
    // fixture's handler belongs to another instance, so nothing is recorded.
    Texts unreported(eLanguageEnglish);
    EXPECT_EQ(unreported.sReplaceStringParameters("%s %s", {"a"}), "");
    EXPECT_TRUE(m_colReports.empty());
}

}  // namespace
}  // namespace vantix::localization
