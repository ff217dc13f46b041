// The six tables: the same ids everywhere, and translations that keep what the code relies on
// (parameters, line breaks, access keys, the endings that sLoadPlainString strips).

#include "localization/string_tables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace vantix::localization {
namespace {

// Identifier of the English table, the reference every translation is compared against.
constexpr int kEnglish = 1033;

struct Language {
    const char* sName;
    int lLanguageIdentifier;
};

// The five translated tables; sName also becomes the suffix of each instantiated test's name.
constexpr Language kTranslations[] = {
    {"Spanish", 3082}, {"Italian", 1040}, {"French", 1036}, {"German", 1031}, {"Portuguese", 2070},
};

// Looks the English table up on every call; all comparisons take ids and texts from it.
const StringTable& EnglishTable() {
    const StringTable* table = objFindStringTable(kEnglish);
    EXPECT_NE(table, nullptr);
    return *table;
}

// Counts non-overlapping matches by resuming after each one: "%s%s" holds two "%s", and "a\n\nb"
// holds two "\n" escapes.
std::size_t lCount(std::string_view sText, std::string_view sFind) {
    std::size_t lCount = 0;
    for (auto lPos = sText.find(sFind); lPos != std::string_view::npos; lPos = sText.find(sFind, lPos + sFind.size())) {
        ++lCount;
    }
    return lCount;
}

bool bEndsWith(std::string_view sText, std::string_view sEnd) {
    // The size check comes first so the subtraction inside substr cannot wrap around for a short
    // text.
    return sText.size() >= sEnd.size() && sText.substr(sText.size() - sEnd.size()) == sEnd;
}

// A heading is any text starting with an apostrophe, such as "'Application Title".
bool bIsHeading(std::string_view sText) { return !sText.empty() && sText[0] == '\''; }

// A letter or digit of Windows-1252, accented letters included.
bool bIsAccessKeyCharacter(char ch) {
    // isalnum gets the byte as unsigned char, since passing a negative char is undefined
    // behaviour. Bytes from 0xC0 upward count as accented letters, except the two excluded values.
    const auto byte = static_cast<unsigned char>(ch);
    return std::isalnum(byte) || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}

TEST(StringTables, EveryLanguageHasATable) {
    for (const int lIdentifier : {kEnglish, 3082, 1040, 1036, 1031, 2070}) {
        EXPECT_NE(objFindStringTable(lIdentifier), nullptr) << lIdentifier;
    }
    // An identifier with no table gets null, which Texts treats as English.
    EXPECT_EQ(objFindStringTable(1049), nullptr);
    EXPECT_EQ(colStringTables().size(), 6u);
}

TEST(StringTables, EnglishHasItsFourHundredFortySevenIdsFromOneTo929) {
    const auto& entries = EnglishTable().colEntries;
    // 447 ids between 1 and 929 means there are gaps. The strictly increasing check also proves
    // the ids are unique and sorted.
    ASSERT_EQ(entries.size(), 447u);
    EXPECT_EQ(entries.front().lID, 1);
    EXPECT_EQ(entries.back().lID, 929);
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].lID, entries[i].lID);
}

TEST(StringTables, EnglishTextsAreKeptAsWritten) {
    struct Case {
        long lID;
        std::string_view sText;
    };
    // Stored texts keep their raw form: "&" markers, "%s" placeholders and "\n" as two characters,
    // not line breaks.
    const Case kCases[] = {
        {4, "Vantix 3.0"},
        {10, "V&antix"},
        {460, "&Treat the character \"_\" as word separator"},
        {584, "Help &ID."},
        {825, "The type Enum '%s' is not used"},
        {903, "The line from the cursor doesn't belong to a procedure."},
        {906,
         "Error registering the following hot keys: %sPerhaps they are in use by another application (such "
         "ICQ). To solve this problem, go to the Options window, Shortcuts tab, and choose hot keys that do "
         "not conflict with other applications."},
        {911,
         "The following error has occurred while saving the configuration in the %s file\\n\\nCode: "
         "%s\\nDescription: %s"},
        {172, "<Visual Basic Intrinsic Controls>"},
    };
    for (const auto& c : kCases) EXPECT_EQ(sFindString(EnglishTable(), c.lID), c.sText) << c.lID;
}

TEST(StringTables, HeadingEntriesComeInThrees) {
    const auto& entries = EnglishTable().colEntries;
    std::size_t lHeadings = 0;
    // A title heading contains a character other than an apostrophe or dash. A dash-only line must
    // equal the entry two places ahead or behind, so each group reads dash line, title, same dash
    // line. The heading count is therefore a multiple of three.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!bIsHeading(entries[i].sText)) continue;
        ++lHeadings;
        if (entries[i].sText.find_first_not_of("'-") != std::string_view::npos) continue;  // a title
        // A dash line opens or closes a group: its neighbour is the title.
        const bool bOpens = i + 2 < entries.size() && entries[i + 2].sText == entries[i].sText;
        const bool bCloses = i >= 2 && entries[i - 2].sText == entries[i].sText;
        EXPECT_TRUE(bOpens || bCloses) << entries[i].lID;
    }
    EXPECT_EQ(lHeadings % 3, 0u);
    EXPECT_EQ(sFindString(EnglishTable(), 2), "'Application Title");
}

TEST(StringTables, EveryTextFitsTheCodePage) {
    // Bytes the code page leaves undefined and control characters would show as garbage.
    const std::string_view kUndefined("\x81\x8D\x8F\x90\x9D", 5);
    for (const auto& table : colStringTables()) {
        for (const auto& entry : table.colEntries) {
            EXPECT_LE(entry.sText.size(), 1000u);
            // Every text in every table is non-empty, at most 1000 bytes, and free of bytes below
            // 0x20. Real line breaks or tabs would fail, so breaks must be stored as the "\n"
            // escape.
            EXPECT_FALSE(entry.sText.empty()) << table.lLanguageIdentifier << " " << entry.lID;
            for (const char ch : entry.sText) {
                EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || kUndefined.find(ch) != std::string_view::npos)
                    << table.lLanguageIdentifier << " " << entry.lID;
            }
        }
    }
}

// Runs once per entry of kTranslations; Table() resolves the translated table of the current
// parameter.
class TranslationTest : public ::testing::TestWithParam<Language> {
protected:
    const StringTable& Table() const {
        const StringTable* table = objFindStringTable(GetParam().lLanguageIdentifier);
        EXPECT_NE(table, nullptr);
        return *table;
    }

    // Runs check on every id of English with both texts.
    template <typename Check>
    void ForEachPair(Check check) const {
        for (const auto& english : EnglishTable().colEntries) {
            // Pairs texts by English id; an id missing from the translation is skipped here
            // because HasTheSameIdsAsEnglish already fails for it.
            const auto sTranslated = sFindString(Table(), english.lID);
            if (!sTranslated) continue;  // reported by HasTheSameIdsAsEnglish
            // Adds the id and translated text to every failure raised inside check.
            SCOPED_TRACE(std::to_string(english.lID) + ": " + std::string(*sTranslated));
            check(english.sText, *sTranslated);
        }
    }
};

TEST_P(TranslationTest, HasTheSameIdsAsEnglish) {
    std::vector<long> colEnglish, colTranslated;
    for (const auto& entry : EnglishTable().colEntries) colEnglish.push_back(entry.lID);
    for (const auto& entry : Table().colEntries) colTranslated.push_back(entry.lID);
    // Comparing the id vectors whole requires the same count, the same ids and the same order as
    // English.
    EXPECT_EQ(colTranslated, colEnglish);
}

TEST_P(TranslationTest, KeepsParametersAndLineBreaks) {
    ForEachPair([](std::string_view sEnglish, std::string_view sTranslated) {
        // sReplaceStringParameters rejects a text whose placeholder count differs from the
        // parameters given, so a translation must keep both counts.
        EXPECT_EQ(lCount(sTranslated, "%s"), lCount(sEnglish, "%s"));
        EXPECT_EQ(lCount(sTranslated, "\\n"), lCount(sEnglish, "\\n"));
    });
}

TEST_P(TranslationTest, KeepsOneAccessKeyWhereEnglishHasOne) {
    ForEachPair([](std::string_view sEnglish, std::string_view sTranslated) {
        // The "&" count must match, and the character after the first "&" must be a letter or
        // digit, accented ones included. ASSERT_LT leaves only the lambda for this pair.
        EXPECT_EQ(lCount(sTranslated, "&"), lCount(sEnglish, "&"));
        const auto lAmpersand = sTranslated.find('&');
        if (lAmpersand != std::string_view::npos) {
            ASSERT_LT(lAmpersand + 1, sTranslated.size());
            EXPECT_TRUE(bIsAccessKeyCharacter(sTranslated[lAmpersand + 1]));
        }
    });
}

TEST_P(TranslationTest, KeepsTheEndingsThatPlainTextRemoves) {
    ForEachPair([](std::string_view sEnglish, std::string_view sTranslated) {
        // A trailing "..." or colon, or a leading apostrophe, must appear in the translation
        // exactly where English has one, so plain text and heading detection behave alike in every
        // language.
        EXPECT_EQ(bEndsWith(sTranslated, "..."), bEndsWith(sEnglish, "..."));
        EXPECT_EQ(bEndsWith(sTranslated, ":"), bEndsWith(sEnglish, ":"));
        EXPECT_EQ(bIsHeading(sTranslated), bIsHeading(sEnglish));
    });
}

TEST_P(TranslationTest, TranslatesEveryMessage) {
    // A message still in English means the table was copied, not translated.
    ForEachPair([](std::string_view sEnglish, std::string_view sTranslated) {
        // Texts with three or more spaces, at least four words, must differ from English. Shorter
        // texts and headings may stay equal, so "Vantix 3.0" with one space is exempt.
        if (!bIsHeading(sEnglish) && lCount(sEnglish, " ") >= 3) {
            EXPECT_NE(sTranslated, sEnglish);
        }
    });
}

TEST_P(TranslationTest, KeepsTheProductName) {
    // The product name and its access key are identical in every translation.
    EXPECT_EQ(sFindString(Table(), 4), "Vantix 3.0");
    EXPECT_EQ(sFindString(Table(), 10), "V&antix");
}

// Names the instances after the language, giving for example
// Languages/TranslationTest.KeepsTheProductName/French.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationTest, ::testing::ValuesIn(kTranslations),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace vantix::localization
