/*
 * Reads a connection's texts from the table of its language and post-processes them, either
 * stripping access keys and punctuation or putting "%s" parameters in. Language 0 is turned into a
 * concrete language once, in SetLanguage; every lookup then goes through lLanguageIdentifierOf and
 * the table search and gives "" when the table or the id is missing.
 */
#include "localization/texts.h"

#include <array>
#include <string_view>
#include <utility>

#include "localization/string_tables.h"
#include "platform/system.h"

namespace vantix::localization {

namespace {

struct LanguageMapping {
    int primaryLanguage;  // the low ten bits of a Windows language identifier
    int language;
};

constexpr std::array<LanguageMapping, 8> kRegionalLanguages = {{
    {3, eLanguageSpanish},  // Catalan
    {10, eLanguageSpanish},
    {45, eLanguageSpanish},  // Basque
    {86, eLanguageSpanish},  // Galician
    {7, eLanguageGerman},
    {12, eLanguageFrench},
    {16, eLanguageItalian},
    {22, eLanguagePortuguese},
}};

// Keeps only the primary-language bits: 3082 (0x0C0A) gives 10, which maps to Spanish; 1033 gives
// 9, which is not listed, so English.
int LanguageFromRegionalSettings(platform::System* system) {
    if (!system) return eLanguageEnglish;
    const int primary = system->DefaultUserLanguage() & 0x3FF;
    for (const auto& mapping : kRegionalLanguages) {
        if (mapping.primaryLanguage == primary) return mapping.language;
    }
    return eLanguageEnglish;
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // Builds a new string from the text between matches plus the replacement, so a replacement
    // that contains find is not searched again.
    for (auto found = text.find(find); found != std::string::npos; found = text.find(find, start)) {
        out.append(text, start, found - start);
        out += replacement;
        start = found + find.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

std::size_t CountOccurrences(const std::string& text, std::string_view find) {
    std::size_t count = 0;
    // Matches do not overlap: the search resumes after each whole match, so "%s%s" counts two.
    for (auto found = text.find(find); found != std::string::npos; found = text.find(find, found + find.size())) {
        ++count;
    }
    return count;
}

}  // namespace

Texts::Texts(int language, platform::System* system) { SetLanguage(language, system); }

void Texts::SetLanguage(int language, platform::System* system) {
    // The regional language is resolved here, not at each lookup, so it stays fixed until
    // SetLanguage runs again.
    m_language = language == eLanguageRegional ? LanguageFromRegionalSettings(system) : language;
}

std::string Texts::sLoadString(long lID) const {
    const StringTable* table = objFindStringTable(lLanguageIdentifierOf(m_language));
    const auto text = table ? sFindString(*table, lID) : std::nullopt;
    return text ? std::string(*text) : std::string();
}

std::string Texts::sLoadPlainString(long lID) const {
    std::string text = sLoadString(lID);
    ReplaceAll(text, "&", "");
    ReplaceAll(text, "...", "");
    // French sets a no-break space before its colons.
    ReplaceAll(text, "\xA0:", "");
    // Runs after the no-break-space pass; the other order would leave the no-break space behind
    // once its colon was gone.
    ReplaceAll(text, ":", "");
    return text;
}

std::string Texts::sReplaceStringParameters(const std::string& sString, const std::vector<std::string>& vString) const {
    constexpr std::string_view kPlaceholder = "%s";
    std::string text = sString;
    ReplaceAll(text, "\\n", "\r\n");
    const std::size_t parameterCount = CountOccurrences(text, kPlaceholder);
    // Text without placeholders comes back with only its line breaks converted, whatever
    // parameters were passed.
    if (parameterCount == 0) return text;
    if (parameterCount != vString.size()) {
        if (m_errorReport)
            m_errorReport("", "UBound(vString) <> lParametersCount", "sReplaceStringParameters", "String: " + text);
        return "";
    }
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    // The count check guarantees a placeholder for each parameter, so find never gives npos here.
    // Example: "Processing file %s of %s: %s" with {"2","5","a.bas"} gives "Processing file 2 of
    // 5: a.bas".
    for (const auto& parameter : vString) {
        const std::size_t found = text.find(kPlaceholder, start);
        result.append(text, start, found - start);
        result += parameter;
        start = found + kPlaceholder.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

std::string Texts::sLoadString(long lID, const std::vector<std::string>& vString) const {
    const std::string text = sLoadString(lID);
    return vString.empty() ? text : sReplaceStringParameters(text, vString);
}

const Texts& Texts::English() {
    // Built on first use; it has no error-report handler, so mismatches it meets are dropped.
    static const Texts english(eLanguageEnglish);
    return english;
}

}  // namespace vantix::localization
