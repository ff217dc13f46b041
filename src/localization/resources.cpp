#include "localization/resources.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "localization/string_tables.h"
#include "platform/form_surface.h"
#include "platform/system.h"

namespace vantix::localization {

namespace {

struct LanguageMapping {
    int lPrimaryLanguage;  // the low ten bits of a Windows language identifier
    int eLanguage;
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

struct LanguageTable {
    int eLanguage;
    int lLanguageIdentifier;
};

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

// The add-in's own process-wide state (see the header).
int g_eCurrentLanguage = eLanguageRegional;
ErrorReportHandler g_objErrorReportHandler;

int eLanguageFromRegionalSettings(platform::System* system) {
    if (!system) return eLanguageEnglish;
    const int lPrimary = system->DefaultUserLanguage() & 0x3FF;
    for (const auto& mapping : kRegionalLanguages) {
        if (mapping.lPrimaryLanguage == lPrimary) return mapping.eLanguage;
    }
    return eLanguageEnglish;
}

void ReplaceAll(std::string& sText, std::string_view sFind, std::string_view sReplacement) {
    std::string sOut;
    sOut.reserve(sText.size());
    std::size_t lStart = 0;
    for (auto lFound = sText.find(sFind); lFound != std::string::npos; lFound = sText.find(sFind, lStart)) {
        sOut.append(sText, lStart, lFound - lStart);
        sOut += sReplacement;
        lStart = lFound + sFind.size();
    }
    sOut.append(sText, lStart, std::string::npos);
    sText = std::move(sOut);
}

std::size_t lCountOccurrences(const std::string& sText, std::string_view sFind) {
    std::size_t lCount = 0;
    for (auto lFound = sText.find(sFind); lFound != std::string::npos;
         lFound = sText.find(sFind, lFound + sFind.size())) {
        ++lCount;
    }
    return lCount;
}

void ReportError(const std::string& sDescription, const std::string& sProcedure, const std::string& sLine) {
    if (g_objErrorReportHandler) g_objErrorReportHandler("", sDescription, sProcedure, sLine);
}

}  // namespace

const StringTable* objFindStringTable(int lLanguageIdentifier) {
    for (const auto& table : colStringTables()) {
        if (table.lLanguageIdentifier == lLanguageIdentifier) return &table;
    }
    return nullptr;
}

std::optional<std::string_view> sFindString(const StringTable& table, long lID) {
    const auto it = std::lower_bound(table.colEntries.begin(), table.colEntries.end(), lID,
                                     [](const StringEntry& entry, long lValue) { return entry.lID < lValue; });
    if (it == table.colEntries.end() || it->lID != lID) return std::nullopt;
    return it->sText;
}

void SetLanguage(int language, platform::System* system) {
    g_eCurrentLanguage = language == eLanguageRegional ? eLanguageFromRegionalSettings(system) : language;
}

int CurrentLanguage() { return g_eCurrentLanguage; }

int lLanguageIdentifierOf(int language) {
    for (const auto& entry : kLanguageTables) {
        if (entry.eLanguage == language) return entry.lLanguageIdentifier;
    }
    return kEnglishIdentifier;
}

std::string sLoadString(long lID) {
    const StringTable* table = objFindStringTable(lLanguageIdentifierOf(g_eCurrentLanguage));
    if (!table) return "";
    const auto sText = sFindString(*table, lID);
    return sText ? std::string(*sText) : std::string();
}

std::string sControlNameOf(long id) {
    const StringTable* table = objFindStringTable(kEnglishIdentifier);
    const auto text = table ? sFindString(*table, id) : std::nullopt;
    return text ? platform::sControlName(std::string(*text)) : std::string();
}

std::string sLoadPlainString(long lID) {
    std::string sText = sLoadString(lID);
    ReplaceAll(sText, "&", "");
    ReplaceAll(sText, "...", "");
    // French sets a no-break space before its colons.
    ReplaceAll(sText, "\xA0:", "");
    ReplaceAll(sText, ":", "");
    return sText;
}

std::string sReplaceStringParameters(const std::string& sString, const std::vector<std::string>& vString) {
    constexpr std::string_view kPlaceholder = "%s";
    std::string sText = sString;
    ReplaceAll(sText, "\\n", "\r\n");
    const std::size_t lParametersCount = lCountOccurrences(sText, kPlaceholder);
    if (lParametersCount == 0) return sText;
    if (lParametersCount != vString.size()) {
        ReportError("UBound(vString) <> lParametersCount", "sReplaceStringParameters", "String: " + sText);
        return "";
    }
    std::string sResult;
    sResult.reserve(sText.size());
    std::size_t lStart = 0;
    for (const auto& sParameter : vString) {
        const std::size_t lFound = sText.find(kPlaceholder, lStart);
        sResult.append(sText, lStart, lFound - lStart);
        sResult += sParameter;
        lStart = lFound + kPlaceholder.size();
    }
    sResult.append(sText, lStart, std::string::npos);
    return sResult;
}

ErrorReportHandler SetErrorReportHandler(ErrorReportHandler handler) {
    return std::exchange(g_objErrorReportHandler, std::move(handler));
}

}  // namespace vantix::localization
