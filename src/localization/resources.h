#pragma once
// The six string tables and the text functions. The current language is process-wide, as the
// add-in's own global; 0 means "from the regional settings".

#include <functional>
#include <string>
#include <vector>

namespace vantix::platform {
class System;
}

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

// The Windows language identifier of the table a language number reads: 7 reads Portuguese,
// any number outside 1..7 reads English.
int lLanguageIdentifierOf(int language);

// Text lID in the current language, "" when the table has none. Windows-1252.
std::string sLoadString(long lID);
// The same without every "&", "..." and ":".
std::string sLoadPlainString(long lID);
// The name scripts give a control captioned with text id, whatever the current language: its
// English text without "&", "..." and a final ":".
std::string sControlNameOf(long id);
// "\n" becomes CR LF and each "%s" takes the next parameter. When the number of "%s" is neither 0
// nor the number of parameters, the mismatch goes to the error-report handler and "" is returned.
std::string sReplaceStringParameters(const std::string& sString, const std::vector<std::string>& vString);

// Receives the reports of this subsystem as the add-in's error report takes them: error number,
// description, procedure and line. Process-wide like the current language; the connection installs
// it and puts the previous one back when it ends. Without a handler reports are dropped.
using ErrorReportHandler = std::function<void(const std::string& sNumber, const std::string& sDescription,
                                              const std::string& sProcedure, const std::string& sLine)>;
// Returns the handler it replaces.
ErrorReportHandler SetErrorReportHandler(ErrorReportHandler handler);

}  // namespace vantix::localization
