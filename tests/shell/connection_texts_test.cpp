// Each connection reads its texts in its own language and reports their faults to its own error
// report, whatever other connections live in the same process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "localization/message_ids.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

namespace message = localization::message;

// The defaults file with another language, put where the connection looks for its settings.
void WriteSettingsInLanguage(const TestEnvironment& environment, int language) {
    std::ifstream defaults(std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat", std::ios::binary);
    std::stringstream text;
    text << defaults.rdbuf();
    std::string settings = text.str();
    const std::string kDefaultLanguage = "Language=0";
    settings.replace(settings.find(kDefaultLanguage), kDefaultLanguage.size(), "Language=" + std::to_string(language));
    const std::filesystem::path path(environment.sSettingsFile());
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << settings;
}

std::string sMessage(Vantix& vantix, long id) { return vantix.CodeContext().sLoadText(id, {}); }

TEST(ConnectionTexts, TwoConnectionsInOneProcessEachReadTheirOwnLanguage) {
    ConnectedEditor english("ConnectionTextsEnglish");
    ConnectedEditor german("ConnectionTextsGerman");
    WriteSettingsInLanguage(german.objEnvironment, localization::eLanguageGerman);
    english.Connect();
    german.Connect();

    EXPECT_EQ(english.Main().Texts().CurrentLanguage(), localization::eLanguageEnglish);
    EXPECT_EQ(german.Main().Texts().CurrentLanguage(), localization::eLanguageGerman);
    // Messages, captions read later and the command table made at start-up each follow their own
    // connection, in whichever order the connections read them.
    EXPECT_EQ(sMessage(german.Main(), message::NoActiveCodeWindow), "Es gibt kein aktives Codefenster.");
    EXPECT_EQ(sMessage(english.Main(), message::NoActiveCodeWindow), "There is no active code window.");
    EXPECT_EQ(english.Main().CodeContext().Texts().sLoadString(message::Cancel), "Cancel");
    EXPECT_EQ(german.Main().CodeContext().Texts().sLoadString(message::Cancel), "Abbrechen");
    EXPECT_EQ(english.Main().Settings()->language, 0);
    EXPECT_NE(english.Main().Commands().Slot(4).sCaption, german.Main().Commands().Slot(4).sCaption);
    EXPECT_NE(english.Main().sDeclarationsCaption(), german.Main().sDeclarationsCaption());

    // A connection that ends takes nothing of the other's language with it.
    german.objConnect->OnDisconnection(0);
    EXPECT_EQ(sMessage(english.Main(), message::NoActiveCodeWindow), "There is no active code window.");
}

TEST(ConnectionTexts, ATextFaultIsReportedToTheConnectionThatReadIt) {
    ConnectedEditor first("ConnectionTextsFirst");
    ConnectedEditor second("ConnectionTextsSecond");
    first.Connect();
    second.Connect();

    EXPECT_EQ(first.Main().Texts().sReplaceStringParameters("%s and %s", {"one"}), "");
    ASSERT_EQ(first.colErrorReports.size(), 1u);
    EXPECT_NE(first.colErrorReports[0].find("sReplaceStringParameters"), std::string::npos);
    EXPECT_TRUE(second.colErrorReports.empty());

    // The first connection's end leaves the second reporting to its own error report.
    first.objConnect->OnDisconnection(0);
    EXPECT_EQ(second.Main().Texts().sReplaceStringParameters("%s", {}), "");
    EXPECT_EQ(first.colErrorReports.size(), 1u);
    EXPECT_EQ(second.colErrorReports.size(), 1u);
}

}  // namespace
}  // namespace vantix::shell::testing
