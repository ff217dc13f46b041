#pragma once
// The connection dialog that builds an ADO connection string: a provider from the common OLE DB
// providers (or one typed in), the server or file, the database, integrated security or a user
// and password, and extra properties. The password lives only in this model while it is open:
// it is never shown back, stored or reported, and goes into the string only when the user allows
// saving it.

#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/form_surface.h"
#include "platform/platform.h"

namespace vantix::shell {

struct OleDbProvider {
    const char* name;    // as the list shows it
    const char* progId;  // what the connection string names
};

class FormDataLink {
public:
    static constexpr const char* kFormName = "FormDataLink";

    FormDataLink(platform::Platform& objPlatform, const localization::Texts& texts);
    ~FormDataLink();

    // Shows the dialog modally; the connection string, or "" when cancelled.
    std::string PromptNew();
    platform::FormSurface Surface();

    static const std::vector<OleDbProvider>& Providers();
    // The connection string for the current choices, "" when no provider is chosen.
    std::string sConnectionString() const;

    void ComboProvider_Change(const std::string& text);
    void CheckIntegratedSecurity_Click(bool value);
    void CommandOK_Click();
    void CommandCancel_Click();

    std::string Caption;
    std::string ComboProvider;
    std::string TextDataSource;
    std::string TextInitialCatalog;
    bool CheckIntegratedSecurity = false;
    std::string TextUserName;
    bool CheckAllowSavingPassword = false;
    std::string TextExtraProperties;
    bool Visible = false;

    void SetPassword(const std::string& password) { m_sPassword = password; }

private:
    platform::Platform& m_objPlatform;
    const localization::Texts& m_texts;
    std::string m_sPassword;
    bool m_bCancel = true;
};

// A value as a connection string holds it: quoted when it has ";", "=", quotes or outer blanks.
std::string sConnectionValue(const std::string& value);

}  // namespace vantix::shell
