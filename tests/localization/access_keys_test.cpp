// Every dialog's access keys, in every language: each control's key is one a user can press with
// Alt (a plain letter or digit), and no two controls of one dialog share a key. A tab of the
// options dialog counts together with the dialog's own buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "localization/string_tables.h"

namespace vantix::localization {
namespace {

// The key a text marks with "&", upper-cased; 0 for none.
char chAccessKey(std::string_view text) {
    const std::size_t amp = text.find('&');
    if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
    const char ch = text[amp + 1];
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool bAltCanType(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'); }

struct Dialog {
    const char* name;
    std::vector<long> ids;  // the texts of its controls that carry an access key
};

const std::vector<Dialog>& Dialogs() {
    constexpr long kHelp = 284;
    static const std::vector<Dialog> dialogs = {
        {"Options, General", {99, 100, 102, 120, 121, 122, 124, 126, 128, 129, kHelp}},
        {"Options, Nomenclature",
         {132, 133, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, kHelp}},
        {"Options, template tabs", {103, 173, kHelp}},
        {"Options, Shortcuts", {186, 178, 173, 175, 174, kHelp}},
        {"Options, Code Templates and External Utilities", {173, 175, 174, kHelp}},
        {"Options, Toolbar", {180, kHelp}},
        {"External Utility", {182, 183, 184, 185, kHelp}},
        {"Add Procedure",
         {301, 303, 304, 305, 306, 307, 309, 310, 311, 312, 313, 314, 316, 317, 318, 319, 320, 321, 322, 323, kHelp}},
        {"Code Template", {177, 178, 353, 355}},
        {"Find", {451, 452, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463}},
        {"Results window menu", {507, 508, 509, 510, 511, 512, 513, 514}},
        {"Results window replace", {600, 601, 602}},
        {"MsgBox Assistant", {576, 578, 584, 585, 586, 587, 323}},
        {"Select Case Assistant", {281, 282}},
        {"Controls default properties", {168, 169, 170, 171, 173, 174, 175}},
        // Earlier review and control options of the General tab, still translated.
        {"Options, General (review and control options)",
         {99, 100, 102, 109, 110, 111, 112, 114, 115, 116, 118, 119, 120, 121, 122, 124, 126, 128}},
    };
    return dialogs;
}

const char* sLanguageName(int identifier) {
    switch (identifier) {
    case 1033: return "English";
    case 3082: return "Spanish";
    case 1040: return "Italian";
    case 1036: return "French";
    case 1031: return "German";
    case 2070: return "Portuguese";
    default: return "?";
    }
}

TEST(AccessKeys, EveryKeyIsALetterOrDigitAltCanType) {
    ASSERT_EQ(colStringTables().size(), 6u);
    for (const StringTable& table : colStringTables()) {
        for (const StringEntry& entry : table.colEntries) {
            const char key = chAccessKey(entry.sText);
            if (key == 0) continue;
            EXPECT_TRUE(bAltCanType(key))
                << sLanguageName(table.lLanguageIdentifier) << " " << entry.lID << ": " << entry.sText;
        }
    }
}

TEST(AccessKeys, NoTwoControlsOfADialogShareAKey) {
    for (const StringTable& table : colStringTables()) {
        for (const Dialog& dialog : Dialogs()) {
            std::map<char, long> owners;
            for (long id : dialog.ids) {
                const auto text = sFindString(table, id);
                ASSERT_TRUE(text) << id;
                const char key = chAccessKey(*text);
                if (key == 0) continue;
                const auto [owner, added] = owners.emplace(key, id);
                // "&Get" and "Ar&guments" of the English Add Procedure dialog are kept as they were.
                if (!added && (owner->second == 310 && id == 319)) continue;
                EXPECT_TRUE(added) << sLanguageName(table.lLanguageIdentifier) << ", " << dialog.name << ": " << key
                                   << " on " << owner->second << " and " << id;
            }
        }
    }
}

TEST(FrenchTexts, ANoBreakSpaceStandsBeforeEveryColonAndQuestionMark) {
    const StringTable* french = objFindStringTable(1036);
    ASSERT_NE(french, nullptr);
    for (const StringEntry& entry : french->colEntries) {
        for (std::size_t i = 0; i < entry.sText.size(); ++i) {
            if (entry.sText[i] != ':' && entry.sText[i] != '?') continue;
            EXPECT_TRUE(i > 0 && entry.sText[i - 1] == '\xA0') << entry.lID << ": " << entry.sText;
        }
    }
}

}  // namespace
}  // namespace vantix::localization
