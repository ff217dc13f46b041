#pragma once
// The six string tables and the text functions. The current language is process-wide, as the
// add-in's own global; 0 means "from the regional settings".

#include <string>
#include <vector>

namespace vantix::platform { class System; }

namespace vantix::localization {

enum eLanguage : int {
    eLanguageRegional = 0,
    eLanguageSpanish = 1,
    eLanguageEnglish = 2,
    eLanguageItalian = 3,
    eLanguageFrench = 4,
    eLanguageGerman = 5,
    eLanguagePortuguese = 6,
};

// system supplies the default user language when language is 0; may be null (English then).
void SetLanguage(int language, platform::System* system = nullptr);
int CurrentLanguage();

// Text lID in the current language, "" when the table has none. Windows-1252.
std::string sLoadString(long lID);
// The same without every "&", "..." and ":".
std::string sLoadPlainString(long lID);
// "\n" becomes CR LF and each "%s" takes the next parameter.
std::string sReplaceStringParameters(const std::string& sString, const std::vector<std::string>& vString);

}  // namespace vantix::localization
