#pragma once
// The settings file's readers. Key values follow the private-profile rules: sections and keys
// match without regard to case, the first of duplicates wins, a value is the text after the
// first "=" without surrounding blanks and without one enclosing pair of double or single quotes,
// cut to 2047 characters. A value that is one whole double-quoted literal ("a ""b"" c") is read
// as the literal's text, which is how values those rules would alter are written. Section texts
// follow bGetIniSection. Lines end in CR LF, LF or CR.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/text_case.h"
#include "settings/error_report.h"

namespace vantix::settings {

// The longest value the reader returns: its 2048-character buffer holds the terminating NUL.
inline constexpr std::size_t kMaxIniValueLength = 2047;

// How a key's value was quoted when written. DoubledQuotes: every double quote was doubled and
// nothing else added, as command values have always been written.
enum class IniQuoting { Enclosed, DoubledQuotes };

// A settings file read once, for many lookups.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const std::string& text);
    // False (and an empty document) when the file cannot be read.
    bool bOpen(const std::string& path, platform::FileError* r_error = nullptr);

    // "" when the section or the key is missing.
    std::string sValue(const std::string& section, const std::string& key,
                       IniQuoting quoting = IniQuoting::Enclosed) const;
    bool bHasValue(const std::string& section, const std::string& key) const;
    // The lines after the header line that equals "[" + section + "]" (ignoring case), up to the
    // next line that, trimmed, begins with "[" and ends with "]"; blank lines only when
    // keepEmptyLines; joined with CR LF. "" when the section is missing.
    std::string sSectionText(const std::string& section, bool keepEmptyLines) const;

private:
    // Key -> the text after "=", trimmed; its quoting is undone on lookup.
    using KeyValues = std::map<std::string, std::string, platform::CaseInsensitiveLess>;
    std::vector<std::string> m_colLines;
    std::map<std::string, KeyValues, platform::CaseInsensitiveLess> m_colSections;
    // Upper-cased header line -> index of its first occurrence.
    std::map<std::string, std::size_t> m_colHeaderLines;
};

std::string ReadIniValue(const std::string& file, const std::string& section, const std::string& key);
// Leaves target unchanged when the value is empty or not a whole number in 32-bit range.
void ReadIniNumber(const std::string& file, const std::string& section, const std::string& key, std::int32_t& target);
// True unless the value is exactly "0", so a missing key reads true.
bool ReadIniBoolean(const std::string& file, const std::string& section, const std::string& key);
std::string IniBooleanText(bool bValue);
// The text of a section into text ("" when missing). False, reported through errorReport,
// only when the file cannot be opened.
bool bGetIniSection(const std::string& sIniFile, const std::string& section, bool keepEmptyLines, std::string& text,
                    const ErrorReport& errorReport = {});

// A value's text, not yet cut to the longest value, from the text after "=".
std::string sIniValueFromRaw(std::string_view raw, IniQuoting quoting = IniQuoting::Enclosed);
// The number a value holds: optional blanks and sign, decimal digits, within 32 bits.
bool bParseIniNumber(const std::string& sValue, std::int32_t& number);
// The offset of the first byte that no text file holds (NUL, or a control character other than tab,
// line ends, form feed and the end-of-file mark), or npos for text.
std::size_t FirstBinaryByte(std::string_view text);

}  // namespace vantix::settings
