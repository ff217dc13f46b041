/*
 * Maps language numbers to the Windows language identifiers of the string tables and looks texts
 * up in them. sControlNameOf always reads the English table, so a control keeps one name in every
 * language.
 */
#include "localization/resources.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "localization/string_tables.h"
#include "platform/form_surface.h"

namespace vantix::localization {

namespace {

struct LanguageTable {
    int eLanguage;
    int lLanguageIdentifier;
};

// Number 7 has no enum name and reads the Portuguese table; 0 (regional) is not listed, so
// lLanguageIdentifierOf gives it English.
constexpr std::array<LanguageTable, 7> kLanguageTables = {{
    {eLanguageSpanish, 3082},
    {eLanguageEnglish, 1033},
    {eLanguageItalian, 1040},
    {eLanguageFrench, 1036},
    {eLanguageGerman, 1031},
    {eLanguagePortuguese, 2070},
    {7, 2070},
}};

constexpr int kEnglishIdentifier = 1033;

}  // namespace

const StringTable* objFindStringTable(int lLanguageIdentifier) {
    for (const auto& table : colStringTables()) {
        if (table.lLanguageIdentifier == lLanguageIdentifier) return &table;
    }
    return nullptr;
}

std::optional<std::string_view> sFindString(const StringTable& table, long lID) {
    // The binary search needs the entries in ascending id order; an absent id lands on the next
    // larger entry and fails the equality test.
    const auto it = std::lower_bound(table.colEntries.begin(), table.colEntries.end(), lID,
                                     [](const StringEntry& entry, long lValue) { return entry.lID < lValue; });
    if (it == table.colEntries.end() || it->lID != lID) return std::nullopt;
    return it->sText;
}

int lLanguageIdentifierOf(int language) {
    for (const auto& entry : kLanguageTables) {
        if (entry.eLanguage == language) return entry.lLanguageIdentifier;
    }
    return kEnglishIdentifier;
}

std::string sControlNameOf(long id) {
    const StringTable* table = objFindStringTable(kEnglishIdentifier);
    const auto text = table ? sFindString(*table, id) : std::nullopt;
    return text ? platform::sControlName(std::string(*text)) : std::string();
}

}  // namespace vantix::localization
