#pragma once
// The languages of the six string tables and the texts that do not depend on a connection's
// language. A connection reads its texts through its own localization::Texts.

#include <string>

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

// The Windows language identifier of the table a language number reads: 7 reads Portuguese,
// any number outside 1..7 reads English.
int lLanguageIdentifierOf(int language);

// The name scripts give a control captioned with text id, whatever the connection's language: its
// English text without "&", "..." and a final ":".
std::string sControlNameOf(long id);

}  // namespace vantix::localization
