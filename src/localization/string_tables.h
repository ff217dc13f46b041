#pragma once
// The six string tables, generated at build time from strings/*.txt. Each table holds its
// entries in ascending id order, texts in Windows-1252.

#include <optional>
#include <span>
#include <string_view>

namespace vantix::localization {

struct StringEntry {
    long lID;
    std::string_view sText;
};

struct StringTable {
    int lLanguageIdentifier;  // Windows language identifier: 1033 English, 3082 Spanish, ...
    std::span<const StringEntry> colEntries;
};

// Every table that was built, in no particular order.
std::span<const StringTable> colStringTables();

// The table stored under a language identifier; null when none was built.
const StringTable* objFindStringTable(int lLanguageIdentifier);

// The text of lID in a table; nothing when the table has no such id.
std::optional<std::string_view> sFindString(const StringTable& table, long lID);

}  // namespace vantix::localization
