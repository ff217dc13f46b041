/*
 * Turns the dialog's choices into an ADO connection string and shows that dialog modally. Surface
 * hands a front end getter and setter lambdas that are bound to this model's members, so whatever
 * the user edits lands directly in those members. OK and Cancel set m_bCancel and clear Visible;
 * PromptNew then returns sConnectionString(), or "" when cancelled. The provider text is resolved
 * through ProgIdOf, and every value is passed through sConnectionValue so that separators inside a
 * value stay quoted. The password only arrives through SetPassword and is overwritten with zeros
 * when the dialog is destroyed.
 */
#include "shell/editor_commands/form_data_link.h"

#include <algorithm>

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::shell {

namespace {

// Each id is both the resource id of a label's text and the source of that control's name through
// sControlNameOf.
constexpr long kCaption = 1401;
constexpr long kProvider = 1402;
constexpr long kDataSource = 1403;
constexpr long kInitialCatalog = 1404;
constexpr long kIntegratedSecurity = 1405;
constexpr long kUserName = 1406;
constexpr long kPassword = 1407;
constexpr long kAllowSavingPassword = 1408;
constexpr long kExtraProperties = 1409;

// Compares the text, ignoring case under code page 1252, with both the display name and the
// ProgID, so "sqloledb.1" and the full name both give "SQLOLEDB.1". Any other text is used
// trimmed, and blank text gives "", which every caller treats as no provider.
std::string ProgIdOf(const std::string& text) {
    for (const OleDbProvider& provider : FormDataLink::Providers())
        if (platform::bEqualsIgnoreCase1252(text, provider.name) ||
            platform::bEqualsIgnoreCase1252(text, provider.progId))
            return provider.progId;
    return std::string(platform::Trim(text));
}

// A ';' goes only between pairs, so the string never starts or ends with a separator.
void Add(std::string& out, const std::string& name, const std::string& value) {
    if (!out.empty()) out += ';';
    out += name + "=" + sConnectionValue(value);
}

}  // namespace

// Picks the lightest form that keeps the value intact: as is, then double quotes, then single
// quotes. Only when both quote kinds occur does it double each '"' inside double quotes, so a"b'c
// becomes "a""b'c". An empty value stays empty.
std::string sConnectionValue(const std::string& value) {
    bool plain = !value.empty() && value.find_first_of(";=\"'") == std::string::npos && value.front() != ' ' &&
                 value.back() != ' ';
    if (plain || value.empty()) return value;
    if (value.find('"') == std::string::npos) return "\"" + value + "\"";
    if (value.find('\'') == std::string::npos) return "'" + value + "'";
    std::string doubled;
    for (char c : value) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
    return "\"" + doubled + "\"";
}

// Built once on the first call. The first entry is the provider the constructor selects.
const std::vector<OleDbProvider>& FormDataLink::Providers() {
    static const std::vector<OleDbProvider> providers = {
        {"Microsoft OLE DB Driver for SQL Server", "MSOLEDBSQL"},
        {"Microsoft OLE DB Provider for SQL Server", "SQLOLEDB.1"},
        {"SQL Server Native Client 11.0", "SQLNCLI11.1"},
        {"Microsoft Office 16.0 Access Database Engine OLE DB Provider", "Microsoft.ACE.OLEDB.16.0"},
        {"Microsoft Office 12.0 Access Database Engine OLE DB Provider", "Microsoft.ACE.OLEDB.12.0"},
        {"Microsoft Jet 4.0 OLE DB Provider", "Microsoft.Jet.OLEDB.4.0"},
        {"Microsoft OLE DB Provider for ODBC Drivers", "MSDASQL.1"},
        {"Oracle Provider for OLE DB", "OraOLEDB.Oracle.1"},
        {"Microsoft OLE DB Provider for Analysis Services", "MSOLAP"},
    };
    return providers;
}

FormDataLink::FormDataLink(platform::Platform& objPlatform, const localization::Texts& texts)
    : m_objPlatform(objPlatform), m_texts(texts) {
    Caption = m_texts.sLoadString(kCaption);
    ComboProvider = Providers().front().name;
}

// Overwrites the password's characters before the string releases its storage.
FormDataLink::~FormDataLink() { std::fill(m_sPassword.begin(), m_sPassword.end(), '\0'); }

// m_bCancel starts as true, so any close other than a successful OK yields "". With no forms
// service nothing is shown and the result is "".
std::string FormDataLink::PromptNew() {
    Visible = true;
    m_bCancel = true;
    platform::FormSurface surface = Surface();
    if (m_objPlatform.forms) m_objPlatform.forms->Show(surface, platform::Modality::Modal);
    Visible = false;
    return m_bCancel ? std::string() : sConnectionString();
}

// Pairs come in a fixed order: Provider, the security pairs, Initial Catalog, Data Source, then
// the extra text. With integrated security on, the user name and password are left out even when
// filled in. Persist Security Info is True exactly when the password is written.
std::string FormDataLink::sConnectionString() const {
    std::string progId = ProgIdOf(ComboProvider);
    if (progId.empty()) return {};
    std::string out;
    Add(out, "Provider", progId);
    if (CheckIntegratedSecurity) {
        Add(out, "Integrated Security", "SSPI");
        Add(out, "Persist Security Info", "False");
    } else {
        bool withPassword = CheckAllowSavingPassword && !m_sPassword.empty();
        if (withPassword) Add(out, "Password", m_sPassword);
        Add(out, "Persist Security Info", withPassword ? "True" : "False");
        if (!TextUserName.empty()) Add(out, "User ID", TextUserName);
    }
    if (!platform::Trim(TextInitialCatalog).empty())
        Add(out, "Initial Catalog", std::string(platform::Trim(TextInitialCatalog)));
    if (!platform::Trim(TextDataSource).empty()) Add(out, "Data Source", std::string(platform::Trim(TextDataSource)));
    // Extra properties are appended raw, trimmed of blanks and semicolons at both ends, so they
    // may hold several pairs. For example, " Timeout=5; " adds ";Timeout=5".
    std::string extra(platform::Trim(TextExtraProperties, " ;"));
    if (!extra.empty()) out += ";" + extra;
    return out;
}

void FormDataLink::ComboProvider_Change(const std::string& text) { ComboProvider = text; }

void FormDataLink::CheckIntegratedSecurity_Click(bool value) { CheckIntegratedSecurity = value; }

// OK with a provider that cannot be resolved counts as a cancel.
void FormDataLink::CommandOK_Click() {
    m_bCancel = ProgIdOf(ComboProvider).empty();
    Visible = false;
}

void FormDataLink::CommandCancel_Click() {
    m_bCancel = true;
    Visible = false;
}

// The lambdas capture this and references to members, so the surface must not outlive this dialog.
platform::FormSurface FormDataLink::Surface() {
    using platform::FieldKind;
    platform::FormSurface surface;
    surface.form = kFormName;
    surface.caption = Caption;
    surface.width = 6600;
    surface.height = 5400;
    // Adds a text box whose getter and setter read and write the given string member by reference.
    auto text = [&](long id, std::string& member, std::function<bool()> enabled) {
        platform::FormField field{localization::sControlNameOf(id), m_texts.sLoadString(id), FieldKind::TextBox};
        field.text = [&member] { return member; };
        field.setText = [&member](const std::string& value) { member = value; };
        field.enabled = std::move(enabled);
        surface.fields.push_back(std::move(field));
    };
    auto always = [] { return true; };
    // Keeps the user name, password and allow-saving controls disabled while integrated security
    // is on.
    auto withoutIntegrated = [this] { return !CheckIntegratedSecurity; };
    platform::FormField provider{localization::sControlNameOf(kProvider), m_texts.sLoadString(kProvider),
                                 FieldKind::ComboBox};
    provider.text = [this] { return ComboProvider; };
    provider.setText = [this](const std::string& value) { ComboProvider_Change(value); };
    provider.entries = [] {
        std::vector<std::string> names;
        for (const OleDbProvider& p : Providers()) names.push_back(p.name);
        return names;
    };
    provider.enabled = always;
    surface.fields.push_back(std::move(provider));
    text(kDataSource, TextDataSource, always);
    text(kInitialCatalog, TextInitialCatalog, always);
    platform::FormField integrated{localization::sControlNameOf(kIntegratedSecurity),
                                   m_texts.sLoadString(kIntegratedSecurity), FieldKind::CheckBox};
    integrated.value = [this] { return CheckIntegratedSecurity; };
    integrated.setValue = [this](bool value) { CheckIntegratedSecurity_Click(value); };
    integrated.enabled = always;
    surface.fields.push_back(std::move(integrated));
    text(kUserName, TextUserName, withoutIntegrated);
    platform::FormField password{localization::sControlNameOf(kPassword), m_texts.sLoadString(kPassword),
                                 FieldKind::TextBox};
    // Never read back: a listing or a front end shows nothing of it.
    password.password = true;
    password.text = [] { return std::string(); };
    password.setText = [this](const std::string& value) { SetPassword(value); };
    password.enabled = withoutIntegrated;
    surface.fields.push_back(std::move(password));
    platform::FormField allow{localization::sControlNameOf(kAllowSavingPassword),
                              m_texts.sLoadString(kAllowSavingPassword), FieldKind::CheckBox};
    allow.value = [this] { return CheckAllowSavingPassword; };
    allow.setValue = [this](bool value) { CheckAllowSavingPassword = value; };
    allow.enabled = withoutIntegrated;
    surface.fields.push_back(std::move(allow));
    text(kExtraProperties, TextExtraProperties, always);
    platform::FormButton ok{localization::sControlNameOf(localization::message::OK),
                            m_texts.sLoadString(localization::message::OK), true, false};
    ok.click = [this] { CommandOK_Click(); };
    // The same rule that CommandOK_Click checks, so the button is greyed out whenever OK would
    // cancel.
    ok.enabled = [this] { return !ProgIdOf(ComboProvider).empty(); };
    platform::FormButton cancel{localization::sControlNameOf(localization::message::Cancel),
                                m_texts.sLoadString(localization::message::Cancel), false, true};
    cancel.click = [this] { CommandCancel_Click(); };
    cancel.enabled = always;
    surface.buttons.push_back(std::move(ok));
    surface.buttons.push_back(std::move(cancel));
    // The front end keeps the dialog up while Visible is true; OK and Cancel clear it.
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::shell
