/*
 * Loads the shipped defaults file through the settings store and checks it. Writing the loaded
 * settings back must reproduce the file exactly, and every assigned shortcut must be one the
 * options dialog offers and must be used once. Template texts must survive the file's line format,
 * the error handler must wrap the body, and naming prefixes must be filled. The fixture reads the
 * settings, language and toolbar visibility before each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "settings/settings_writer.h"

namespace vantix::settings {
namespace {

using testing::ReadFile;
using testing::TestEnvironment;

const std::string kDefaultsPath = std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat";

// The shortcuts the options dialog can offer, in the form it writes them.
std::set<std::string> OfferedShortcuts() {
    std::vector<std::string> letters, digits, functionKeys;
    for (char ch = 'A'; ch <= 'Z'; ++ch) letters.push_back(std::string(1, ch));
    for (char ch = '0'; ch <= '9'; ++ch) digits.push_back(std::string(1, ch));
    for (int n = 1; n <= 12; ++n) functionKeys.push_back("F" + std::to_string(n));
    // Each modifier pairs only with the key groups listed; e.g. Alt+ takes digits and function
    // keys but not letters. That yields 48 + 12 + 22 + 48 + 38 = 168 shortcuts, and dropping
    // Ctrl+D leaves 167.
    const std::pair<const char*, std::vector<std::string>*> groups[] = {
        {"Ctrl+", &letters},       {"Ctrl+", &digits},          {"Ctrl+", &functionKeys},
        {"Shift+", &functionKeys}, {"Alt+", &digits},           {"Alt+", &functionKeys},
        {"Ctrl+Shift+", &letters}, {"Ctrl+Shift+", &digits},    {"Ctrl+Shift+", &functionKeys},
        {"Ctrl+Alt+", &letters},   {"Ctrl+Alt+", &functionKeys}};
    std::set<std::string> offered;
    for (const auto& [modifiers, keys] : groups)
        for (const std::string& key : *keys) offered.insert(modifiers + key);
    offered.erase("Ctrl+D");
    return offered;
}

class DefaultsFile : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_shared<Settings>();
        SettingsReader reader = SettingsStore(environment.Make(), kDefaultsPath).Reader();
        // Reading must succeed before the language and toolbar visibility are read from the same
        // reader.
        ASSERT_TRUE(reader.Read(*settings));
        reader.ReadLanguage(*settings);
        reader.ReadToolbarVisibility(*settings);
    }
    TestEnvironment environment;
    std::shared_ptr<Settings> settings;
};

TEST_F(DefaultsFile, IsWrittenExactlyAsSaveWritesIt) {
    // A byte-for-byte comparison, so any writer change in key order, spacing or line endings must
    // also be made in the shipped file.
    EXPECT_EQ(SettingsWriter(testing::AddInCommandKeys()).FileText(*settings), ReadFile(kDefaultsPath));
}

TEST_F(DefaultsFile, ShortcutsAreOfferedAndNeverShared) {
    const std::set<std::string> offered = OfferedShortcuts();
    std::map<std::string, std::string> owners;
    int assigned = 0;
    // An empty shortcut means unassigned and is skipped; a failed emplace means the shortcut
    // already had an owner, which the message names.
    auto check = [&](const std::string& shortcut, const std::string& owner) {
        if (shortcut.empty()) return;
        ++assigned;
        EXPECT_EQ(offered.count(shortcut), 1u) << owner << " has " << shortcut;
        auto [it, inserted] = owners.emplace(shortcut, owner);
        EXPECT_TRUE(inserted) << shortcut << " is given to " << it->second << " and " << owner;
    };
    for (const CommandKey& key : testing::AddInCommandKeys().shortcuts)
        check(settings->commandShortcuts.Of(key.slot), key.actionName);
    for (const CodeTemplate& objTemplate : settings->codeTemplates.All())
        check(objTemplate.ShortcutText, objTemplate.Description);
    // Keeps the test from passing with no shortcut checked at all.
    EXPECT_GT(assigned, 0);
}

TEST_F(DefaultsFile, TemplatesSurviveTheirOwnFormat) {
    std::vector<std::pair<std::string, std::string>> texts = {{"module header", settings->moduleHeaderText},
                                                              {"procedure header", settings->procedureHeaderText},
                                                              {"error handler", settings->errorHandlerText}};
    ASSERT_FALSE(settings->codeTemplates.All().empty());
    for (const CodeTemplate& objTemplate : settings->codeTemplates.All()) {
        EXPECT_FALSE(objTemplate.Description.empty());
        texts.push_back({objTemplate.Description, objTemplate.Text});
    }
    for (const auto& [name, text] : texts) {
        EXPECT_FALSE(text.empty()) << name;
        std::size_t start = 0;
        // Lines are split on CRLF; the <= bound lets a text ending in CRLF check its final empty
        // line, and npos as the end makes substr take the rest.
        while (start <= text.size()) {
            std::size_t end = text.find("\r\n", start);
            const std::string_view trimmed =
                platform::Trim(std::string_view(text).substr(start, end - start), platform::kBlanks);
            // A trimmed line in square brackets would read back as a section header in the ini
            // file format.
            EXPECT_FALSE(trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
                << name << " has a line the file format cannot hold: " << trimmed;
            if (end == std::string::npos) break;
            start = end + 2;
        }
    }
}

TEST_F(DefaultsFile, ErrorHandlerWrapsTheBodyOnItsOwnLine) {
    const std::string& handler = settings->errorHandlerText;
    EXPECT_NE(handler.find("\r\n{PROCEDURE_BODY}\r\n"), std::string::npos);
    // Upper-casing first makes the On Error GoTo search ignore case.
    EXPECT_NE(platform::sUpperCase1252(handler).find("ON ERROR GOTO "), std::string::npos);
}

TEST_F(DefaultsFile, NamingPrefixesAreSet) {
    // Each listed type code must map to a non-empty prefix.
    for (int varType : {2, 3, 4, 5, 6, 7, 8, 11, 12, 17})
        EXPECT_FALSE(settings->TypePrefix(varType).empty()) << varType;
    EXPECT_FALSE(settings->memberVariablePrefix.empty());
    EXPECT_FALSE(settings->collectionPrefix.empty());
    EXPECT_FALSE(settings->controlPrefix.empty());
    EXPECT_FALSE(settings->objectPrefix.empty());
    EXPECT_FALSE(settings->enumPrefix.empty());
    EXPECT_FALSE(settings->resultVariableSuffix.empty());
}

}  // namespace
}  // namespace vantix::settings
