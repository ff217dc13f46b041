#pragma once
// The texts of one connection: the language its strings are read in, and where it reports a text
// whose parameters do not match. Each connection owns its own, so connections in one process each
// read their own language and report to their own error report.

#include <functional>
#include <string>
#include <vector>

#include "localization/resources.h"

namespace vantix::platform {
class System;
}

namespace vantix::localization {

// Receives the reports of the texts as the add-in's error report takes them: error number,
// description, procedure and line.
using ErrorReportHandler = std::function<void(const std::string& sNumber, const std::string& sDescription,
                                              const std::string& sProcedure, const std::string& sLine)>;

class Texts {
public:
    // Language 0 reads English until SetLanguage chooses one.
    Texts() = default;
    // system supplies the default user language when language is 0; may be null (English then).
    explicit Texts(int language, platform::System* system = nullptr);

    void SetLanguage(int language, platform::System* system = nullptr);
    int CurrentLanguage() const { return m_language; }
    // Without a handler reports are dropped.
    void SetErrorReportHandler(ErrorReportHandler handler) { m_errorReport = std::move(handler); }

    // Text lID in this connection's language, "" when the table has none. Windows-1252.
    std::string sLoadString(long lID) const;
    // The same without every "&", "..." and ":".
    std::string sLoadPlainString(long lID) const;
    // "\n" becomes CR LF and each "%s" takes the next parameter. When the number of "%s" is
    // neither 0 nor the number of parameters, the mismatch goes to the error-report handler and
    // "" is returned.
    std::string sReplaceStringParameters(const std::string& sString, const std::vector<std::string>& vString) const;
    // Text lID with its parameters put in; without parameters the text as the table holds it.
    std::string sLoadString(long lID, const std::vector<std::string>& vString) const;

    // English texts that report nowhere, for the code that was given no connection's texts.
    static const Texts& English();

private:
    int m_language = eLanguageRegional;
    ErrorReportHandler m_errorReport;
};

}  // namespace vantix::localization
