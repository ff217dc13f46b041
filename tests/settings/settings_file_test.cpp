#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_test_support.h"

namespace vantix::settings {
namespace {

using testing::FileSizeLimit;
using testing::ReadFile;
using testing::TempFolder;
using testing::TestEnvironment;
using testing::WriteFile;

// Settings whose every value differs from the defaults, with the quoting cases of the file.
std::shared_ptr<Settings> MakeSampleSettings(const SettingsEnvironment& environment, const std::string& path) {
    auto settings = std::make_shared<Settings>(environment, path);
    settings->SetUsername("Ana");
    settings->SetDateFormat("yyyy-mm-dd");
    settings->SetProcedureHeaderBelowDeclaration(true);
    settings->SetLanguage(4);
    settings->SetXSLFileName("/tmp/doc.xsl");
    settings->SetOpenXMLFileAfterCreation(1);
    settings->SetMaxNumberOfCharactersPerLine(100);
    settings->SetUseUniqueLineNumbersInProject(false);
    settings->SetKeepActiveWindowOpenWhenClosingWindows(true);
    settings->SetLineNumberIncrement(5);
    settings->SetSubclassIDE(false);
    settings->SetProjectExplorerContextMenus(false);
    settings->SetLineNumberingVersion2(true);
    settings->SetToolbarButtonVisible(4, false);
    settings->SetToolbarButtonVisible(62, false);
    settings->SetResultVariableSuffix("Res");
    settings->SetMemberVariablePrefix("m_");
    const std::pair<int, const char*> typePrefixes[] = {{8, "str"},  {2, "int"}, {3, "lng"}, {7, "dtm"}, {11, "bln"},
                                                        {12, "var"}, {6, "cur"}, {5, "dbl"}, {4, "sng"}, {17, "byt"}};
    for (const auto& [varType, prefix] : typePrefixes) settings->SetTypePrefix(varType, prefix);
    settings->SetCollectionPrefix("col");
    settings->SetControlPrefix("ctl");
    settings->SetObjectPrefix("obj");
    settings->SetEnumPrefix("enm");
    settings->SetCommandShortcut(4, "Ctrl+Shift+F");
    settings->SetCommandShortcut(76, "Alt+F1");
    settings->SetCommandShortcut(67, "Ctrl+K");
    settings->AddExternalUtility({"Diff", "\"/usr/bin/meld\"", "\"{MODULE_NAME}\" -x", true});
    settings->AddExternalUtility({" Lint ", "/bin/lint", "", false});
    settings->SetModuleHeaderText("' {MODULE_NAME}");
    settings->SetProcedureHeaderText("");
    settings->SetErrorHandlerText("On Error GoTo E\r\n{PROCEDURE_BODY}\r\nE:\r\n");
    settings->AddCodeTemplateToList({"For i = 1 To 10\r\n    {I}\r\nNext i", "", "Loop", "Ctrl+Alt+L", 0});
    settings->AddCodeTemplateToList({"x\r\n", "", "'quoted'", "", 0});
    return settings;
}

std::shared_ptr<Settings> LoadFrom(const SettingsEnvironment& environment, const std::string& path) {
    auto settings = std::make_shared<Settings>(environment, path);
    EXPECT_TRUE(settings->Load());
    settings->LoadLanguage();
    settings->LoadToolbarButtonsVisibility();
    return settings;
}

void ExpectSameSettings(const Settings& expected, const Settings& actual) {
    EXPECT_EQ(expected.Username(), actual.Username());
    EXPECT_EQ(expected.DateFormat(), actual.DateFormat());
    EXPECT_EQ(expected.ProcedureHeaderBelowDeclaration(), actual.ProcedureHeaderBelowDeclaration());
    EXPECT_EQ(expected.Language(), actual.Language());
    EXPECT_EQ(expected.XSLFileName(), actual.XSLFileName());
    EXPECT_EQ(expected.OpenXMLFileAfterCreation(), actual.OpenXMLFileAfterCreation());
    EXPECT_EQ(expected.MaxNumberOfCharactersPerLine(), actual.MaxNumberOfCharactersPerLine());
    EXPECT_EQ(expected.UseUniqueLineNumbersInProject(), actual.UseUniqueLineNumbersInProject());
    EXPECT_EQ(expected.KeepActiveWindowOpenWhenClosingWindows(), actual.KeepActiveWindowOpenWhenClosingWindows());
    EXPECT_EQ(expected.LineNumberIncrement(), actual.LineNumberIncrement());
    EXPECT_EQ(expected.SubclassIDE(), actual.SubclassIDE());
    EXPECT_EQ(expected.ProjectExplorerContextMenus(), actual.ProjectExplorerContextMenus());
    EXPECT_EQ(expected.LineNumberingVersion2(), actual.LineNumberingVersion2());
    EXPECT_EQ(expected.ResultVariableSuffix(), actual.ResultVariableSuffix());
    EXPECT_EQ(expected.MemberVariablePrefix(), actual.MemberVariablePrefix());
    for (int varType : {2, 3, 4, 5, 6, 7, 8, 11, 12, 17})
        EXPECT_EQ(expected.TypePrefix(varType), actual.TypePrefix(varType));
    EXPECT_EQ(expected.CollectionPrefix(), actual.CollectionPrefix());
    EXPECT_EQ(expected.ControlPrefix(), actual.ControlPrefix());
    EXPECT_EQ(expected.ObjectPrefix(), actual.ObjectPrefix());
    EXPECT_EQ(expected.EnumPrefix(), actual.EnumPrefix());
    EXPECT_EQ(expected.ModuleHeaderText(), actual.ModuleHeaderText());
    EXPECT_EQ(expected.ProcedureHeaderText(), actual.ProcedureHeaderText());
    EXPECT_EQ(expected.ErrorHandlerText(), actual.ErrorHandlerText());
    EXPECT_EQ(expected.CodeTemplates(), actual.CodeTemplates());
    EXPECT_EQ(expected.ExternalUtilities(), actual.ExternalUtilities());
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        EXPECT_EQ(expected.CommandShortcut(slot), actual.CommandShortcut(slot)) << "slot " << slot;
        EXPECT_EQ(expected.ToolbarButtonVisible(slot), actual.ToolbarButtonVisible(slot)) << "slot " << slot;
    }
}

TEST(SettingsFile, SaveThenLoadGivesBackEveryValueAndList) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    Settings current(environment.Make(), path);
    auto saved = MakeSampleSettings(environment.Make(), path);
    // Every shortcut slot gets its own text, so that a key written under the wrong name shows.
    for (const CommandKey& key : testing::AddInCommandKeys().shortcuts)
        saved->SetCommandShortcut(key.slot, std::string("Alt+") + key.actionName);
    ASSERT_TRUE(current.Save(saved));

    auto loaded = LoadFrom(environment.Make(), path);
    ExpectSameSettings(*saved, *loaded);
    EXPECT_EQ(loaded->CodeTemplates()[1].Key, "K1");
    EXPECT_EQ(loaded->CodeTemplates()[1].ShortcutID, 2001);
    EXPECT_TRUE(environment.ui->MsgBoxes().empty());
}

TEST(SettingsFile, FileTextFollowsTheFixedOrderLineByLine) {
    TestEnvironment environment;
    auto settings = MakeSampleSettings(environment.Make(), "");
    const std::string expected = ReadFile(std::string(VANTIX_TEST_FIXTURES) + "/settings/file_order/expected.ini");
    ASSERT_FALSE(expected.empty());
    const std::string actual = settings->sBuildFileText(settings->StandardToolbarButtonSlots());
    // Compare line by line first, so that a failure names the first line that differs.
    std::size_t start = 0;
    int lineNumber = 1;
    while (start < expected.size() && start < actual.size()) {
        const std::size_t expectedEnd = expected.find("\r\n", start);
        const std::size_t actualEnd = actual.find("\r\n", start);
        ASSERT_EQ(expected.substr(start, expectedEnd - start), actual.substr(start, actualEnd - start))
            << "line " << lineNumber;
        if (expectedEnd == std::string::npos) break;
        start = expectedEnd + 2;
        ++lineNumber;
    }
    EXPECT_EQ(expected, actual);
}

TEST(SettingsFile, ToolbarKeysFollowTheLiveButtonList) {
    TestEnvironment environment;
    Settings settings(environment.Make(), "");
    settings.SetToolbarButtonVisible(62, false);
    const std::string text = settings.sBuildFileText(std::vector<int>{62, 4});
    EXPECT_NE(
        text.find("[TOOLBAR_BUTTONS_VISIBILITY]\r\nButtonOptionsVisible=0\r\nButtonFindVisible=1\r\n\r\n[SUFFIX]"),
        std::string::npos);
}

// The value written for a text, and the text read back.
struct QuotingCase {
    const char* name;
    std::function<void(Settings&, const std::string&)> set;
    std::function<std::string(const Settings&)> get;
    std::string value;
    std::string writtenLine;
    std::string readBack;
};

class SettingsQuoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(SettingsQuoting, WritesAndReadsBack) {
    const QuotingCase& c = GetParam();
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    Settings current(environment.Make(), path);
    auto saved = std::make_shared<Settings>(environment.Make(), path);
    c.set(*saved, c.value);
    ASSERT_TRUE(current.Save(saved));
    EXPECT_NE(ReadFile(path).find("\r\n" + c.writtenLine + "\r\n"), std::string::npos) << ReadFile(path);
    auto loaded = LoadFrom(environment.Make(), path);
    EXPECT_EQ(c.get(*loaded), c.readBack);
}

void SetCommand(Settings& s, const std::string& v) { s.AddExternalUtility({"Tool", v, "", false}); }
std::string GetCommand(const Settings& s) { return s.ExternalUtilities().at(0).Command; }
void SetParameters(Settings& s, const std::string& v) { s.AddExternalUtility({"Tool", "x", v, false}); }
std::string GetParameters(const Settings& s) { return s.ExternalUtilities().at(0).Parameters; }
void SetUser(Settings& s, const std::string& v) { s.SetUsername(v); }
std::string GetUser(const Settings& s) { return s.Username(); }
void SetPrefix(Settings& s, const std::string& v) { s.SetTypePrefix(8, v); }
std::string GetPrefix(const Settings& s) { return s.TypePrefix(8); }
void SetDescription(Settings& s, const std::string& v) { s.AddCodeTemplateToList({"x", "", v, "", 0}); }
std::string GetDescription(const Settings& s) { return s.CodeTemplates().at(0).Description; }

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsQuoting,
    ::testing::Values(
        QuotingCase{"CommandQuotesDoubled", SetCommand, GetCommand, "\"/opt/my tools/diff\"",
                    "Command=\"\"/opt/my tools/diff\"\"", "\"/opt/my tools/diff\""},
        QuotingCase{"CommandWithoutQuotes", SetCommand, GetCommand, "/usr/bin/meld", "Command=/usr/bin/meld",
                    "/usr/bin/meld"},
        QuotingCase{"ParametersStartingWithQuote", SetParameters, GetParameters, "\"{MODULE_NAME}\" --all",
                    "Parameters=\"\"{MODULE_NAME}\" --all\"", "\"{MODULE_NAME}\" --all"},
        QuotingCase{"ParametersWhollyQuoted", SetParameters, GetParameters, "\"a b\"", "Parameters=\"\"a b\"\"",
                    "\"a b\""},
        QuotingCase{"ParametersPlain", SetParameters, GetParameters, "-x {PROJECT_NAME}",
                    "Parameters=-x {PROJECT_NAME}", "-x {PROJECT_NAME}"},
        QuotingCase{"TextWithSurroundingBlanks", SetUser, GetUser, "  Ana  ", "Username=\"  Ana  \"", "  Ana  "},
        QuotingCase{"TextInSingleQuotes", SetUser, GetUser, "'Ana'", "Username=\"'Ana'\"", "'Ana'"},
        QuotingCase{"TextEndingInQuote", SetUser, GetUser, "Ana\"", "Username=\"Ana\"\"", "Ana\""},
        QuotingCase{"TextWithInnerBlank", SetUser, GetUser, "Ana Ruiz", "Username=Ana Ruiz", "Ana Ruiz"},
        QuotingCase{"TextWithLineBreak", SetUser, GetUser, "Ana\r\n[OPTIONS]", "Username=Ana  [OPTIONS]",
                    "Ana  [OPTIONS]"},
        QuotingCase{"PrefixTrailingBlank", SetPrefix, GetPrefix, "s ", "StringPrefix=\"s \"", "s "},
        QuotingCase{"TemplateDescriptionInQuotes", SetDescription, GetDescription, "\"Loop\"",
                    "CodeTemplateDescription1=\"\"Loop\"\"", "\"Loop\""}),
    [](const auto& info) { return std::string(info.param.name); });

// One OPTIONS section, and what an accessor gives for it.
struct ReadingCase {
    const char* name;
    std::string optionsLines;
    std::function<std::string(const Settings&)> get;
    std::string expected;
};

class SettingsReadingRules : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(SettingsReadingRules, ReadsKeyOrDefault) {
    const ReadingCase& c = GetParam();
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "[OPTIONS]\r\n" + c.optionsLines + "\r\n[OTHER]\r\nx=1\r\n");
    Settings settings(environment.Make(), path);
    ASSERT_TRUE(settings.Load());
    settings.LoadLanguage();
    EXPECT_EQ(c.get(settings), c.expected);
}

std::string MaxChars(const Settings& s) { return std::to_string(s.MaxNumberOfCharactersPerLine()); }
std::string Increment(const Settings& s) { return std::to_string(s.LineNumberIncrement()); }
std::string OpenXml(const Settings& s) { return std::to_string(s.OpenXMLFileAfterCreation()); }
std::string Language(const Settings& s) { return std::to_string(s.Language()); }
std::string Below(const Settings& s) { return s.ProcedureHeaderBelowDeclaration() ? "true" : "false"; }
std::string Unique(const Settings& s) { return s.UseUniqueLineNumbersInProject() ? "true" : "false"; }
std::string KeepOpen(const Settings& s) { return s.KeepActiveWindowOpenWhenClosingWindows() ? "true" : "false"; }
std::string Subclass(const Settings& s) { return s.SubclassIDE() ? "true" : "false"; }
std::string ContextMenus(const Settings& s) { return s.ProjectExplorerContextMenus() ? "true" : "false"; }
std::string Version2(const Settings& s) { return s.LineNumberingVersion2() ? "true" : "false"; }
std::string DateFormat(const Settings& s) { return s.DateFormat(); }
std::string Xsl(const Settings& s) { return s.XSLFileName(); }

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsReadingRules,
    ::testing::Values(ReadingCase{"MaxCharsMissing", "", MaxChars, "70"},
                      ReadingCase{"MaxCharsZero", "MaxNumberOfCharactersPerLine=0", MaxChars, "70"},
                      ReadingCase{"MaxCharsValue", "MaxNumberOfCharactersPerLine= 120 ", MaxChars, "120"},
                      ReadingCase{"MaxCharsNotANumber", "MaxNumberOfCharactersPerLine=wide", MaxChars, "70"},
                      ReadingCase{"MaxCharsBeyondSixteenBits", "MaxNumberOfCharactersPerLine=40000", MaxChars, "70"},
                      ReadingCase{"MaxCharsNegative", "MaxNumberOfCharactersPerLine=-5", MaxChars, "70"},
                      ReadingCase{"MaxCharsLargest", "MaxNumberOfCharactersPerLine=32767", MaxChars, "32767"},
                      ReadingCase{"IncrementMissing", "", Increment, "10"},
                      ReadingCase{"IncrementZero", "LineNumberIncrement=0", Increment, "10"},
                      ReadingCase{"IncrementValue", "LineNumberIncrement=5", Increment, "5"},
                      ReadingCase{"IncrementBeyond32Bits", "LineNumberIncrement=99999999999", Increment, "10"},
                      ReadingCase{"OpenXmlMissing", "", OpenXml, "0"},
                      ReadingCase{"OpenXmlAsk", "OpenXMLFileAfterCreation=2", OpenXml, "2"},
                      ReadingCase{"OpenXmlOutOfRange", "OpenXMLFileAfterCreation=3", OpenXml, "0"},
                      ReadingCase{"LanguageMissing", "", Language, "0"},
                      ReadingCase{"LanguageFrench", "Language=4", Language, "4"},
                      ReadingCase{"LanguageNotANumber", "Language=fr", Language, "0"},
                      ReadingCase{"BelowMissing", "", Below, "true"},
                      ReadingCase{"BelowZero", "ProcedureHeaderBelowDeclaration=0", Below, "false"},
                      ReadingCase{"BelowOtherText", "ProcedureHeaderBelowDeclaration=no", Below, "true"},
                      ReadingCase{"UniqueMissing", "", Unique, "true"},
                      ReadingCase{"UniqueZero", "UseUniqueLineNumbersInProject=0", Unique, "false"},
                      ReadingCase{"KeepOpenMissing", "", KeepOpen, "true"},
                      ReadingCase{"KeepOpenZero", "KeepActiveWindowOpenWhenClosingWindows=0", KeepOpen, "false"},
                      ReadingCase{"SubclassMissing", "", Subclass, "true"},
                      ReadingCase{"SubclassZero", "SubclassIDE=0", Subclass, "false"},
                      ReadingCase{"SubclassZeroInQuotes", "SubclassIDE=\"0\"", Subclass, "false"},
                      ReadingCase{"SubclassDoubleZero", "SubclassIDE=00", Subclass, "true"},
                      ReadingCase{"ContextMenusMissing", "", ContextMenus, "true"},
                      ReadingCase{"ContextMenusZero", "ProjectExplorerContextMenus=0", ContextMenus, "false"},
                      ReadingCase{"Version2Missing", "", Version2, "false"},
                      ReadingCase{"Version2One", "LineNumberingVersion2=1", Version2, "true"},
                      ReadingCase{"Version2OtherText", "LineNumberingVersion2=true", Version2, "false"},
                      ReadingCase{"KeysIgnoreCase", "dateformat=dd/mm/yyyy", DateFormat, "dd/mm/yyyy"},
                      ReadingCase{"FirstOfDuplicateKeys", "DateFormat=a\r\nDateFormat=b", DateFormat, "a"},
                      ReadingCase{"TextMissing", "", Xsl, ""},
                      ReadingCase{"TextQuotesRemoved", "XSLFileName= 'doc.xsl' ", Xsl, "doc.xsl"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values the reader replaces by defaults are named, once each; the "use the default" value 0 and
// values in range are not.
TEST(SettingsFile, UnusableNumbersAreNamedOnce) {
    struct Case {
        std::string optionsLines;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"LineNumberIncrement=0\r\nMaxNumberOfCharactersPerLine=120\r\nOpenXMLFileAfterCreation=2\r\nLanguage=6", {}},
        {"LineNumberIncrement=40000", {"LineNumberIncrement=40000 is not a number from 0 to 32767; 10 is used"}},
        {"MaxNumberOfCharactersPerLine=wide",
         {"MaxNumberOfCharactersPerLine=wide is not a number from 0 to 32767; 70 is used"}},
        {"OpenXMLFileAfterCreation=3\r\nLanguage=7",
         {"Language=7 is not a number from 0 to 6; English is used",
          "OpenXMLFileAfterCreation=3 is not a number from 0 to 2; 0 (never) is used"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TestEnvironment environment;
        const std::string path = folder / "Vantix3VBA.ini";
        WriteFile(path, "[OPTIONS]\r\n" + c.optionsLines + "\r\n");
        Settings settings(environment.Make(), path);
        settings.LoadLanguage();
        ASSERT_TRUE(settings.Load());
        EXPECT_EQ(settings.LoadWarnings(), c.warnings) << c.optionsLines;
        ASSERT_TRUE(settings.Load());
        EXPECT_EQ(settings.LoadWarnings(), c.warnings) << "a second load repeats them";
    }
}

TEST(SettingsFile, MissingSectionsGiveTheDefaultsOfAFreshObject) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "; nothing here\r\n");
    auto loaded = LoadFrom(environment.Make(), path);
    Settings fresh(environment.Make(), path);
    ExpectSameSettings(fresh, *loaded);
    EXPECT_TRUE(loaded->CodeTemplates().empty());
    EXPECT_TRUE(loaded->ExternalUtilities().empty());
}

TEST(SettingsFile, LoadFailsWithoutAFile) {
    TempFolder folder;
    TestEnvironment environment;
    EXPECT_FALSE(Settings(environment.Make(), "").Load());
    EXPECT_FALSE(Settings(environment.Make(), folder / "missing.ini").Load());
}

TEST(SettingsFile, LoadReadsNeitherLanguageNorToolbarVisibility) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "[OPTIONS]\r\nLanguage=5\r\n[TOOLBAR_BUTTONS_VISIBILITY]\r\nButtonFindVisible=0\r\n");
    Settings settings(environment.Make(), path);
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Language(), 0);
    EXPECT_TRUE(settings.ToolbarButtonVisible(4));
    settings.LoadLanguage();
    settings.LoadToolbarButtonsVisibility();
    EXPECT_EQ(settings.Language(), 5);
    EXPECT_FALSE(settings.ToolbarButtonVisible(4));
    EXPECT_TRUE(settings.ToolbarButtonVisible(5));
}

TEST(SettingsFile, CodeTemplatesStopAtTheFirstMissingDescription) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(
        path,
        "[CODE_TEMPLATES]\r\nCodeTemplateDescription1=One\r\nCodeTemplateShortcut1=Ctrl+1\r\n"
        "CodeTemplateDescription2=Two\r\nCodeTemplateDescription4=Four\r\n"
        "[CODE_TEMPLATE_TEXT_1]\r\nfirst\r\n[CODE_TEMPLATE_TEXT_2]\r\nsecond\r\n[CODE_TEMPLATE_TEXT_4]\r\nfourth\r\n");
    Settings settings(environment.Make(), path);
    ASSERT_TRUE(settings.Load());
    ASSERT_EQ(settings.CodeTemplates().size(), 2u);
    EXPECT_EQ(settings.CodeTemplates()[0], (CodeTemplate{"first", "K0", "One", "Ctrl+1", 2000}));
    EXPECT_EQ(settings.CodeTemplates()[1], (CodeTemplate{"second", "K1", "Two", "", 2001}));
    ASSERT_NE(settings.CodeTemplateByKey("k1"), nullptr);
    EXPECT_EQ(settings.CodeTemplateByKey("k1")->Description, "Two");
    EXPECT_EQ(settings.CodeTemplateByKey("K2"), nullptr);
}

TEST(SettingsFile, ExternalUtilitiesStopAtTheFirstMissingDescription) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path,
              "[EXTERNAL_UTILITY1]\r\nDescription=Diff\r\nCommand=/usr/bin/meld\r\n"
              "[EXTERNAL_UTILITY2]\r\nCommand=/bin/orphan\r\n[EXTERNAL_UTILITY3]\r\nDescription=Late\r\n");
    Settings settings(environment.Make(), path);
    ASSERT_TRUE(settings.Load());
    ASSERT_EQ(settings.ExternalUtilities().size(), 1u);
    // A missing Maximized reads true.
    EXPECT_EQ(settings.ExternalUtilities()[0], (ExternalUtility{"Diff", "/usr/bin/meld", "", true}));
}

struct TemplateTextCase {
    const char* name;
    std::string fileLines;  // the lines after the template's header
    std::string expected;
};

class TemplateTextReading : public ::testing::TestWithParam<TemplateTextCase> {};

TEST_P(TemplateTextReading, EndsAtTheNextBracketedLine) {
    const TemplateTextCase& c = GetParam();
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "[CODE_TEMPLATES]\r\nCodeTemplateDescription1=T\r\n[CODE_TEMPLATE_TEXT_1]\r\n" + c.fileLines);
    Settings settings(environment.Make(), path);
    ASSERT_TRUE(settings.Load());
    ASSERT_EQ(settings.CodeTemplates().size(), 1u);
    EXPECT_EQ(settings.CodeTemplates()[0].Text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateTextReading,
    ::testing::Values(TemplateTextCase{"WordInBrackets", "a\r\n[Word]\r\nb\r\n", "a"},
                      TemplateTextCase{"WordInBracketsWithBlanks", "a\r\n   [Word]  \r\nb\r\n", "a"},
                      TemplateTextCase{"BracketNotAtBothEnds", "a\r\n[A1].Value = 1\r\nb\r\n",
                                       "a\r\n[A1].Value = 1\r\nb"},
                      TemplateTextCase{"EmptyLinesKept", "\r\na\r\n\r\n\r\n", "\r\na\r\n\r\n"},
                      TemplateTextCase{"IndentationKept", "  a  \r\n\tb\r\n", "  a  \r\n\tb"},
                      TemplateTextCase{"LfLineEnds", "a\nb\n", "a\r\nb"},
                      TemplateTextCase{"CommentLineKept", "; not a comment here\r\n", "; not a comment here"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, TemplateTextIsCutTo64000Characters) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    Settings current(environment.Make(), path);
    auto saved = std::make_shared<Settings>(environment.Make(), path);
    const std::string longText = std::string(63990, 'a') + "\r\n" + std::string(100, 'b');
    saved->AddCodeTemplateToList({longText, "", "Long", "", 0});
    ASSERT_TRUE(current.Save(saved));
    EXPECT_NE(ReadFile(path).find("[CODE_TEMPLATE_TEXT_1]\r\n" + longText.substr(0, 64000) + "\r\n"),
              std::string::npos);
    auto loaded = LoadFrom(environment.Make(), path);
    ASSERT_EQ(loaded->CodeTemplates().size(), 1u);
    EXPECT_EQ(loaded->CodeTemplates()[0].Text, longText.substr(0, 64000));
}

TEST(SettingsFile, EmptyHeaderTextIsOneEmptyLineAndReadsBackEmpty) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    Settings current(environment.Make(), path);
    auto saved = std::make_shared<Settings>(environment.Make(), path);
    saved->SetProcedureHeaderText("' header");
    ASSERT_TRUE(current.Save(saved));
    EXPECT_NE(ReadFile(path).find(
                  "[MODULE_HEADER]\r\n\r\n[PROCEDURE_HEADER]\r\n' header\r\n[ERROR_HANDLER]\r\n\r\n[CODE_TEMPLATES]"),
              std::string::npos);
    auto loaded = LoadFrom(environment.Make(), path);
    EXPECT_EQ(loaded->ModuleHeaderText(), "");
    EXPECT_EQ(loaded->ProcedureHeaderText(), "' header");
}

TEST(SettingsFile, SubclassAndContextMenusAreWrittenOnlyWhenOff) {
    TestEnvironment environment;
    Settings settings(environment.Make(), "");
    std::string text = settings.sBuildFileText(settings.StandardToolbarButtonSlots());
    EXPECT_EQ(text.find("SubclassIDE"), std::string::npos);
    EXPECT_EQ(text.find("ProjectExplorerContextMenus"), std::string::npos);
    EXPECT_EQ(text.find("LineNumberingVersion2"), std::string::npos);
    settings.SetSubclassIDE(false);
    text = settings.sBuildFileText(settings.StandardToolbarButtonSlots());
    EXPECT_NE(text.find("\r\nSubclassIDE=0\r\n"), std::string::npos);
}

TEST(SettingsShortcuts, SlotSixtySevenIsAlwaysCtrlDAndNeverStored) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "[SHORTCUTS]\r\nShortcutFind=Ctrl+Shift+F\r\nShortcut=Ctrl+Q\r\n");
    Settings settings(environment.Make(), path);
    settings.SetCommandShortcut(67, "Ctrl+K");
    EXPECT_EQ(settings.CommandShortcut(67), "Ctrl+D");
    std::map<int, std::string> sink;
    ASSERT_TRUE(settings.Load([&](int slot, const std::string& text) { sink[slot] = text; }));
    EXPECT_EQ(sink.size(), testing::AddInCommandKeys().shortcuts.size());
    EXPECT_EQ(sink.count(67), 0u);
    EXPECT_EQ(sink[4], "Ctrl+Shift+F");
    EXPECT_EQ(sink[5], "");
    EXPECT_EQ(settings.CommandShortcut(67), "Ctrl+D");
    EXPECT_EQ(settings.sBuildFileText(settings.StandardToolbarButtonSlots()).find("Ctrl+D"), std::string::npos);
    EXPECT_EQ(settings.CommandShortcut(0), "");
    EXPECT_EQ(settings.CommandShortcut(77), "");
}

TEST(SettingsAccessors, TypePrefixByVarType) {
    TestEnvironment environment;
    Settings settings(environment.Make(), "");
    const std::pair<int, const char*> codes[] = {{2, "i"},  {3, "l"}, {4, "sng"}, {5, "dbl"}, {6, "cur"},
                                                 {7, "dt"}, {8, "s"}, {11, "b"},  {12, "v"},  {17, "byt"}};
    for (const auto& [code, prefix] : codes) settings.SetTypePrefix(code, prefix);
    for (const auto& [code, prefix] : codes) EXPECT_EQ(settings.TypePrefix(code), prefix) << code;
    settings.SetTypePrefix(9, "o");
    EXPECT_EQ(settings.TypePrefix(9), "");
    EXPECT_EQ(settings.TypePrefix(0), "");
    EXPECT_EQ(settings.ObjectPrefix(), "");
}

TEST(SettingsAccessors, SixteenBitValuesOutOfRangeGiveTheDefaults) {
    TestEnvironment environment;
    Settings settings(environment.Make(), "");
    settings.SetMaxNumberOfCharactersPerLine(70000);
    settings.SetLineNumberIncrement(-1);
    EXPECT_EQ(settings.MaxNumberOfCharactersPerLine(), 70);
    EXPECT_EQ(settings.LineNumberIncrement(), 10);
    settings.SetMaxNumberOfCharactersPerLine(1);
    EXPECT_EQ(settings.MaxNumberOfCharactersPerLine(), 1);
}

TEST(SettingsAccessors, ReplacingTheTemplateListRekeysEveryTemplate) {
    TestEnvironment environment;
    Settings settings(environment.Make(), "");
    settings.SetCodeTemplates({{"a", "K7", "A", "", 2007}, {"b", "", "B", "Ctrl+B", 0}});
    ASSERT_EQ(settings.CodeTemplates().size(), 2u);
    EXPECT_EQ(settings.CodeTemplates()[0].Key, "K0");
    EXPECT_EQ(settings.CodeTemplates()[0].ShortcutID, 2000);
    EXPECT_EQ(settings.CodeTemplates()[1].Key, "K1");
    EXPECT_EQ(settings.CodeTemplateByKey("K7"), nullptr);
}

// Records the main object's side of a save.
class RecordingOwner : public SettingsOwner {
public:
    void UnregisterHotKeys() override { calls.push_back("Unregister"); }
    void InstallSettings(std::shared_ptr<Settings> objSettings) override {
        calls.push_back("Install");
        installed = std::move(objSettings);
    }
    void RefreshShortcuts() override { calls.push_back("Refresh"); }
    std::vector<std::string> calls;
    std::shared_ptr<Settings> installed;
};

TEST(SettingsSave, InstallsTheNewSettingsBetweenUnregisteringAndRefreshing) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    RecordingOwner owner;
    owner.installed = std::make_shared<Settings>(environment.Make(), path);
    auto saved = MakeSampleSettings(environment.Make(), path);
    // The owner drops the object whose Save runs, as the main object does.
    ASSERT_TRUE(owner.installed->Save(saved, &owner));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"Unregister", "Install", "Refresh"}));
    EXPECT_EQ(owner.installed, saved);
}

TEST(SettingsSave, ReadOnlyFileIsLeftAloneSilently) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "[OPTIONS]\r\nUsername=Old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    Settings current(environment.Make(), path);
    EXPECT_TRUE(current.IsReadOnly());
    RecordingOwner owner;
    EXPECT_FALSE(current.Save(MakeSampleSettings(environment.Make(), path), &owner));
    EXPECT_EQ(ReadFile(path), "[OPTIONS]\r\nUsername=Old\r\n");
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(environment.ui->MsgBoxes().empty());
}

TEST(SettingsSave, ReadOnlyIsFalseForAMissingOrWritableFile) {
    TempFolder folder;
    TestEnvironment environment;
    EXPECT_FALSE(Settings(environment.Make(), folder / "missing.ini").IsReadOnly());
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    EXPECT_FALSE(Settings(environment.Make(), path).IsReadOnly());
}

TEST(SettingsSave, FailedWriteKeepsThePreviousFileAndSettings) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    const std::string previous = "[OPTIONS]\r\nUsername=Old\r\n";
    WriteFile(path, previous);
    RecordingOwner owner;
    auto current = std::make_shared<Settings>(environment.Make(), path);
    owner.installed = current;
    auto saved = MakeSampleSettings(environment.Make(), path);
    {
        // The new text is far longer than the limit, so the write fails part way.
        FileSizeLimit limit(200);
        EXPECT_FALSE(current->Save(saved, &owner));
    }
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(owner.installed, current);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "the temporary file was left behind";
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    const platform::MsgBoxRecord& message = environment.ui->MsgBoxes()[0];
    EXPECT_EQ(message.prompt, "The following error has occurred while saving the configuration in the " + path +
                                  " file\r\n\r\nCode: 61\r\nDescription: Disk full");
    EXPECT_EQ(message.buttons, platform::vbCritical);
    EXPECT_EQ(message.title, "Vantix 3.0");
}

TEST(SettingsSave, UnwritableFolderKeepsThePreviousFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    const std::string previous = "[OPTIONS]\r\nUsername=Old\r\n";
    WriteFile(path, previous);
    Settings current(environment.Make(), path);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    const bool bSaved = current.Save(MakeSampleSettings(environment.Make(), path));
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(ReadFile(path), previous);
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    EXPECT_NE(environment.ui->MsgBoxes()[0].prompt.find("Code: 75\r\nDescription: Path/File access error"),
              std::string::npos);
}

TEST(SettingsSave, MissingFolderIsReportedAsAWriteError) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "gone/Vantix3VBA.ini";
    Settings current(environment.Make(), path);
    EXPECT_FALSE(current.Save(std::make_shared<Settings>(environment.Make(), path)));
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    EXPECT_NE(environment.ui->MsgBoxes()[0].prompt.find("Code: 53\r\nDescription: File not found"), std::string::npos);
}

TEST(SettingsSave, KeepsTheFilePermissions) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Settings current(environment.Make(), path);
    ASSERT_TRUE(current.Save(std::make_shared<Settings>(environment.Make(), path)));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace vantix::settings
