/*
 * Parses settings text into three things: its lines, a case-insensitive map from section to key to
 * raw value text, and the index of each header line. Raw values keep their quoting until a lookup
 * undoes it through sIniValueFromRaw, and the result is then cut to the longest value.
 * sSectionText works from the stored lines instead of the maps, so it returns comments and other
 * non-key lines as they stand. The free functions open and parse the whole file on each call.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <utility>

#include "platform/text_number.h"
#include "platform/text_quote.h"
#include "platform/text_trim.h"

namespace vantix::settings {

namespace {

// Treats CR, LF and CR LF each as one line break. "a\r\n\r\nb" gives "a", "", "b". A final break
// adds no empty line, so "a\n" gives just "a", and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t size = text.size();
    while (start < size) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.emplace_back(text, start);
            break;
        }
        lines.emplace_back(text, start, end - start);
        // Only CR followed by LF counts as a pair. "a\n\rb" is two breaks and gives "a", "", "b".
        start = end + ((text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// Tested on trimmed text, so "[]" qualifies and names an empty section.
bool bIsSectionBoundary(std::string_view trimmed) {
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

// True when the value holds double quotes only in runs of even length, as doubling leaves them.
bool bHasOnlyDoubledQuotes(std::string_view value) {
    // any stays false for a value with no quotes at all. Such values therefore never go to
    // sUndoubled. `a""b` passes, while `a"b` fails on its run of one.
    bool any = false;
    for (std::size_t at = value.find('"'); at != std::string_view::npos;) {
        // find_first_not_of gives npos for a run that reaches the end, and the min turns that into
        // the value's size.
        const std::size_t runEnd = std::min(value.find_first_not_of('"', at), value.size());
        if ((runEnd - at) % 2 != 0) return false;
        any = true;
        at = value.find('"', runEnd);
    }
    return any;
}

// Copies each character and skips the one after every quote. It is only called once every run has
// been found to be of even length, so each skipped character is the second quote of a pair: `a""b`
// becomes `a"b`.
std::string sUndoubled(std::string_view value) {
    std::string text;
    for (std::size_t at = 0; at < value.size(); ++at) {
        text += value[at];
        // The extra step past a quote is what halves each doubled pair.
        if (value[at] == '"') ++at;
    }
    return text;
}

}  // namespace

// Bytes at 0x20 and above count as text, including DEL and every byte above 0x7F.
std::size_t FirstBinaryByte(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char ch = static_cast<unsigned char>(text[at]);
        if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\f' && ch != 0x1A) return at;
    }
    return std::string_view::npos;
}

// The rules are tried in a fixed order: a whole double-quoted literal first, then doubled quotes
// when the caller asks for them, then one enclosing pair.
std::string sIniValueFromRaw(std::string_view raw, IniQuoting quoting) {
    std::string_view value = platform::Trim(raw, platform::kBlanks);
    if (!value.empty() && value.front() == '"') {
        platform::QuotedText literal = platform::ReadQuoted(value);
        // The literal's text is used only when the literal spans the whole trimmed value;
        // otherwise the value goes on to the later rules unchanged.
        if (literal.end == value.size()) return std::move(literal.text);
    }
    // With DoubledQuotes, `say ""hi""` becomes `say "hi"`. The value does not begin with a quote,
    // so the literal rule is never tried.
    if (quoting == IniQuoting::DoubledQuotes && bHasOnlyDoubledQuotes(value)) return sUndoubled(value);
    // Only one pair with matching ends is removed: `'abc'` becomes `abc`. `'abc"` and a lone `"`
    // are kept as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return std::string(value);
}

// r_lNumber is written only on success, so the caller's value survives a failed parse.
bool bParseIniNumber(const std::string& sValue, std::int32_t& r_lNumber) {
    const auto number = platform::ParseInt32(platform::Trim(sValue, platform::kBlanks));
    if (number) r_lNumber = *number;
    return number.has_value();
}

// Makes one pass over the lines, with current pointing at the key map of the section being read.
// Lines before the first header have nowhere to go because current is still null, and neither do
// lines under a repeated header.
IniDocument::IniDocument(const std::string& text) : m_colLines(SplitLines(text)) {
    KeyValues* current = nullptr;
    for (std::size_t index = 0; index < m_colLines.size(); ++index) {
        const std::string& line = m_colLines[index];
        const std::string_view trimmed = platform::Trim(line, platform::kBlanks);
        if (bIsSectionBoundary(trimmed)) {
            const std::string name(platform::Trim(trimmed.substr(1, trimmed.size() - 2), platform::kBlanks));
            // The name inside the brackets is trimmed, so "[ General ]" is stored as "General".
            auto [it, inserted] = m_colSections.try_emplace(name);
            // A repeated section is read from its first occurrence only.
            current = inserted ? &it->second : nullptr;
            // Keyed by the whole untrimmed line, upper-cased, so only the first occurrence of each
            // exact header line is kept. A header written with blanks, such as " [ Name ] ", is
            // read by sValue under "Name" but is not the line sSectionText looks up.
            m_colHeaderLines.try_emplace(platform::sUpperCase1252(line), index);
            continue;
        }
        // Blank lines and lines starting with ';' after trimming are skipped here, but they stay
        // in m_colLines for sSectionText.
        if (!current || trimmed.empty() || trimmed.front() == ';') continue;
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos) continue;
        // The key ends at the first '=', so "a = = b" stores key "a" with raw text "= b".
        const std::string key(platform::Trim(trimmed.substr(0, equals), platform::kBlanks));
        if (key.empty()) continue;
        // try_emplace keeps the first of duplicate keys within a section.
        current->try_emplace(key, platform::Trim(trimmed.substr(equals + 1), platform::kBlanks));
    }
}

bool IniDocument::bOpen(const std::string& path, platform::FileError* r_error) {
    std::string text;
    // Both paths replace the whole document, so nothing from an earlier successful open survives a
    // failed one.
    if (!platform::ReadWholeFile(path, text, r_error)) {
        *this = IniDocument();
        return false;
    }
    *this = IniDocument(text);
    return true;
}

std::string IniDocument::sValue(const std::string& sSection, const std::string& key, IniQuoting quoting) const {
    auto section = m_colSections.find(std::string(platform::Trim(sSection, platform::kBlanks)));
    if (section == m_colSections.end()) return "";
    // The section and key arguments are trimmed, then matched through the maps' case-insensitive
    // comparator. A missing key and "Key=" both give "", and bHasValue tells them apart.
    auto value = section->second.find(std::string(platform::Trim(key, platform::kBlanks)));
    if (value == section->second.end()) return "";
    std::string text = sIniValueFromRaw(value->second, quoting);
    // The cut happens after unquoting, so quote characters that were removed do not count toward
    // the 2047.
    text.resize(std::min(text.size(), kMaxIniValueLength));
    return text;
}

// True even for "Key=" with nothing after it.
bool IniDocument::bHasValue(const std::string& sSection, const std::string& key) const {
    auto section = m_colSections.find(std::string(platform::Trim(sSection, platform::kBlanks)));
    return section != m_colSections.end() &&
           section->second.count(std::string(platform::Trim(key, platform::kBlanks))) != 0;
}

// Starts after the first occurrence of the header and copies lines untrimmed, including comment
// lines and lines without "=". The lines "[A]", "x=1", "", "y=2", "[B]" give "x=1\r\ny=2", or
// "x=1\r\n\r\ny=2" with keepEmptyLines.
std::string IniDocument::sSectionText(const std::string& section, bool keepEmptyLines) const {
    auto header = m_colHeaderLines.find("[" + platform::sUpperCase1252(section) + "]");
    if (header == m_colHeaderLines.end()) return "";
    std::string text;
    bool first = true;
    for (std::size_t index = header->second + 1; index < m_colLines.size(); ++index) {
        const std::string& line = m_colLines[index];
        const std::string_view trimmed = platform::Trim(line, platform::kBlanks);
        if (bIsSectionBoundary(trimmed)) break;
        if (trimmed.empty() && !keepEmptyLines) continue;
        // Lines are joined with CR LF whatever the file used, and no line end follows the last
        // line.
        if (!first) text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

std::string ReadIniValue(const std::string& file, const std::string& section, const std::string& key) {
    IniDocument document;
    // A failed open leaves the document empty, so the result is "", the same as for a missing key.
    document.bOpen(file);
    return document.sValue(section, key);
}

// The parse result is dropped, so callers preset target to their own default.
void ReadIniNumber(const std::string& file, const std::string& section, const std::string& key, std::int32_t& target) {
    bParseIniNumber(ReadIniValue(file, section, key), target);
}

bool ReadIniBoolean(const std::string& file, const std::string& section, const std::string& key) {
    // Blanks and one pair of enclosing quotes are removed before the compare. " 0 " and "'0'"
    // therefore read false, while "00" and "false" read true.
    return ReadIniValue(file, section, key) != "0";
}

// These are the two texts ReadIniBoolean reads back as true and false.
std::string IniBooleanText(bool bValue) { return bValue ? "1" : "0"; }

bool bGetIniSection(const std::string& sIniFile, const std::string& section, bool keepEmptyLines, std::string& text,
                    const ErrorReport& errorReport) {
    // text is cleared first, so it is "" on every false return.
    text.clear();
    IniDocument document;
    platform::FileError error;
    if (!document.bOpen(sIniFile, &error)) {
        // Reports the error number as text and the error's description, along with this function's
        // name and a fixed location string.
        if (errorReport)
            errorReport(std::to_string(error.number), error.description, "bGetIniSection",
                        "Open sIniFile For Input As #iHandle");
        return false;
    }
    text = document.sSectionText(section, keepEmptyLines);
    return true;
}

}  // namespace vantix::settings
