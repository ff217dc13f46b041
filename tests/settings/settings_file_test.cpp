/*
 * Tests for reading and writing the add-in's settings file through SettingsStore, SettingsReader
 * and SettingsWriter, plus a few Settings accessors. Most tests create a TempFolder and a
 * TestEnvironment, write an ini file, then build a store or reader from environment.Make() and the
 * path, and compare either loaded values or the exact bytes on disk. Loading follows the start-up
 * order: Read, then ReadLanguage, then ReadToolbarVisibility. Parameterised suites cover quoting,
 * round trips, command lines from earlier saves, per-key reading rules and where template text
 * ends. The save tests cover the order of owner calls, read-only files, and failed writes that
 * must leave the previous file in place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_reader.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "settings/settings_writer.h"

namespace vantix::settings {
namespace {

using testing::FileSizeLimit;
using testing::ReadFile;
using testing::TempFolder;
using testing::TestEnvironment;
using testing::WriteFile;

// Settings whose every value differs from the defaults, with the quoting cases of the file.
std::shared_ptr<Settings> MakeSampleSettings() {
    // Built fresh on each call, so a test can change its copy without affecting another test.
    auto settings = std::make_shared<Settings>();
    settings->userName = "Ana";
    settings->dateFormat = "yyyy-mm-dd";
    settings->procedureHeaderBelowDeclaration = true;
    settings->language = 4;
    settings->xslFileName = "/tmp/doc.xsl";
    settings->openXmlFileAfterCreation = 1;
    settings->maxCharactersPerLine = 100;
    settings->useUniqueLineNumbersInProject = false;
    settings->keepActiveWindowOpenWhenClosingWindows = true;
    settings->lineNumberIncrement = 5;
    settings->subclassIde = false;
    settings->projectExplorerContextMenus = false;
    settings->lineNumberingVersion2 = true;
    // Slots 4 and 62 are the two toolbar buttons the writer test below names ButtonFindVisible and
    // ButtonOptionsVisible, so hiding both changes the TOOLBAR_BUTTONS_VISIBILITY section.
    settings->toolbarButtons.SetVisible(4, false);
    settings->toolbarButtons.SetVisible(62, false);
    settings->resultVariableSuffix = "Res";
    settings->memberVariablePrefix = "m_";
    // These ten codes are the same ten that ExpectSameSettings walks, so every prefix set here is
    // also compared after loading.
    const std::pair<int, const char*> typePrefixes[] = {{8, "str"},  {2, "int"}, {3, "lng"}, {7, "dtm"}, {11, "bln"},
                                                        {12, "var"}, {6, "cur"}, {5, "dbl"}, {4, "sng"}, {17, "byt"}};
    for (const auto& [varType, prefix] : typePrefixes) settings->SetTypePrefix(varType, prefix);
    settings->collectionPrefix = "col";
    settings->controlPrefix = "ctl";
    settings->objectPrefix = "obj";
    settings->enumPrefix = "enm";
    settings->commandShortcuts.Set(4, "Ctrl+Shift+F");
    settings->commandShortcuts.Set(76, "Alt+F1");
    settings->commandShortcuts.Set(67, "Ctrl+K");
    // The first utility has a quoted program and parameters that begin with a quote. The second
    // has a description padded with blanks and empty parameters, so both go through the quoting
    // rules tested below.
    settings->externalUtilities.push_back({"Diff", "\"/usr/bin/meld\"", "\"{MODULE_NAME}\" -x", true});
    settings->externalUtilities.push_back({" Lint ", "/bin/lint", "", false});
    settings->moduleHeaderText = "' {MODULE_NAME}";
    // An empty header text is kept so that the file writes its section as one empty line.
    settings->procedureHeaderText = "";
    // Line breaks inside a multi-line text are CRLF, the same line end the file uses.
    settings->errorHandlerText = "On Error GoTo E\r\n{PROCEDURE_BODY}\r\nE:\r\n";
    // Key "" and ShortcutID 0 are placeholders. The save test shows that after loading, the second
    // template has Key "K1" and ShortcutID 2001.
    settings->codeTemplates.Add({"For i = 1 To 10\r\n    {I}\r\nNext i", "", "Loop", "Ctrl+Alt+L", 0});
    settings->codeTemplates.Add({"x\r\n", "", "'quoted'", "", 0});
    return settings;
}

// A reader of the file as the add-in's store makes it.
SettingsReader ReaderOf(TestEnvironment& environment, const std::string& path) {
    // The store exists only for this expression. The reader is returned by value, and callers use
    // it on its own after the store is gone.
    return SettingsStore(environment.Make(), path).Reader();
}

// The writer takes its shortcut and button key names from the add-in's command key table, the same
// table the save test walks to give every shortcut slot its own text.
SettingsWriter Writer() { return SettingsWriter(testing::AddInCommandKeys()); }

// Everything the add-in reads at start-up.
std::shared_ptr<Settings> LoadFrom(TestEnvironment& environment, const std::string& path) {
    // EXPECT rather than ASSERT, so that a failed Read still returns an object and the caller's
    // comparisons report which fields differ.
    auto settings = std::make_shared<Settings>();
    SettingsReader reader = ReaderOf(environment, path);
    EXPECT_TRUE(reader.Read(*settings));
    // Read leaves language and toolbar visibility alone (see
    // LoadReadsNeitherLanguageNorToolbarVisibility), so start-up reads them with these two
    // separate calls.
    reader.ReadLanguage(*settings);
    reader.ReadToolbarVisibility(*settings);
    return settings;
}

// Compares the fields one by one, so that a failure names the field. The line width and the
// increment are compared through their OrDefault accessors, so a stored out-of-range value and the
// default compare equal. For example, a raw 70000 and 70 both give 70.
void ExpectSameSettings(const Settings& expected, const Settings& actual) {
    EXPECT_EQ(expected.userName, actual.userName);
    EXPECT_EQ(expected.dateFormat, actual.dateFormat);
    EXPECT_EQ(expected.procedureHeaderBelowDeclaration, actual.procedureHeaderBelowDeclaration);
    EXPECT_EQ(expected.language, actual.language);
    EXPECT_EQ(expected.xslFileName, actual.xslFileName);
    EXPECT_EQ(expected.openXmlFileAfterCreation, actual.openXmlFileAfterCreation);
    EXPECT_EQ(expected.MaxCharactersPerLineOrDefault(), actual.MaxCharactersPerLineOrDefault());
    EXPECT_EQ(expected.useUniqueLineNumbersInProject, actual.useUniqueLineNumbersInProject);
    EXPECT_EQ(expected.keepActiveWindowOpenWhenClosingWindows, actual.keepActiveWindowOpenWhenClosingWindows);
    EXPECT_EQ(expected.LineNumberIncrementOrDefault(), actual.LineNumberIncrementOrDefault());
    EXPECT_EQ(expected.subclassIde, actual.subclassIde);
    EXPECT_EQ(expected.projectExplorerContextMenus, actual.projectExplorerContextMenus);
    EXPECT_EQ(expected.lineNumberingVersion2, actual.lineNumberingVersion2);
    EXPECT_EQ(expected.resultVariableSuffix, actual.resultVariableSuffix);
    EXPECT_EQ(expected.memberVariablePrefix, actual.memberVariablePrefix);
    for (int varType : {2, 3, 4, 5, 6, 7, 8, 11, 12, 17})
        EXPECT_EQ(expected.TypePrefix(varType), actual.TypePrefix(varType));
    EXPECT_EQ(expected.collectionPrefix, actual.collectionPrefix);
    EXPECT_EQ(expected.controlPrefix, actual.controlPrefix);
    EXPECT_EQ(expected.objectPrefix, actual.objectPrefix);
    EXPECT_EQ(expected.enumPrefix, actual.enumPrefix);
    EXPECT_EQ(expected.moduleHeaderText, actual.moduleHeaderText);
    EXPECT_EQ(expected.procedureHeaderText, actual.procedureHeaderText);
    EXPECT_EQ(expected.errorHandlerText, actual.errorHandlerText);
    EXPECT_EQ(expected.codeTemplates.All(), actual.codeTemplates.All());
    EXPECT_EQ(expected.externalUtilities, actual.externalUtilities);
    // Each command slot from kFirstCommandSlot to kLastCommandSlot is checked for both its
    // shortcut and its button visibility, and each failure is tagged with the slot number.
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        EXPECT_EQ(expected.commandShortcuts.Of(slot), actual.commandShortcuts.Of(slot)) << "slot " << slot;
        EXPECT_EQ(expected.toolbarButtons.IsVisible(slot), actual.toolbarButtons.IsVisible(slot)) << "slot " << slot;
    }
}

TEST(SettingsFile, SaveThenLoadGivesBackEveryValueAndList) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    // The file exists but is empty, so the store starts from an existing file rather than creating
    // one.
    WriteFile(path, "");
    SettingsStore store(environment.Make(), path);
    auto saved = MakeSampleSettings();
    // Every shortcut slot gets its own text, so that a key written under the wrong name shows.
    for (const CommandKey& key : testing::AddInCommandKeys().shortcuts)
        saved->commandShortcuts.Set(key.slot, std::string("Alt+") + key.actionName);
    // ASSERT, so the load below never runs against a file the save did not write.
    ASSERT_TRUE(store.Save(saved));

    auto loaded = LoadFrom(environment, path);
    ExpectSameSettings(*saved, *loaded);
    // The sample's second template was added with Key "" and ShortcutID 0. After the round trip it
    // carries the key and id of its position, index 1, as K1 and 2001.
    EXPECT_EQ(loaded->codeTemplates.All()[1].Key, "K1");
    EXPECT_EQ(loaded->codeTemplates.All()[1].ShortcutID, 2001);
    // A successful save shows no message box; only failed writes do, as the SettingsSave tests
    // show.
    EXPECT_TRUE(environment.ui->MsgBoxes().empty());
}

// A file as a user's add-in wrote it, read as start-up reads it and saved unchanged, comes out
// byte for byte as it was.
TEST(SettingsFile, AUsersFileReadAndSavedUnchangedKeepsItsBytes) {
    TempFolder folder;
    TestEnvironment environment;
    // VANTIX_TEST_FIXTURES is the fixture folder given at build time. The check below guards
    // against an empty read, which would make the byte comparison pass trivially.
    const std::string original = ReadFile(std::string(VANTIX_TEST_FIXTURES) + "/settings/user_file/Vantix3VBA.ini");
    ASSERT_FALSE(original.empty());
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, original);
    auto loaded = LoadFrom(environment, path);
    // The values that differ from the defaults file arrived, so the comparison below is not empty-handed.
    EXPECT_EQ(loaded->userName, "Ana Ruiz");
    EXPECT_FALSE(loaded->subclassIde);
    EXPECT_EQ(loaded->stringPrefix, "s ");
    EXPECT_FALSE(loaded->toolbarButtons.IsVisible(14));
    EXPECT_EQ(loaded->commandShortcuts.Of(14), "Ctrl+Alt+S");
    EXPECT_EQ(loaded->externalUtilities.size(), 2u);
    EXPECT_EQ(loaded->codeTemplates.All().size(), 8u);
    // The save goes through a new store, so nothing from the load is shared except the Settings
    // object itself.
    ASSERT_TRUE(SettingsStore(environment.Make(), path).Save(loaded));
    EXPECT_EQ(ReadFile(path), original);
}

TEST(SettingsFile, FileTextFollowsTheFixedOrderLineByLine) {
    TestEnvironment environment;
    auto settings = MakeSampleSettings();
    // The fixture holds the exact text the writer must produce for MakeSampleSettings, section
    // order and CRLF line ends included.
    const std::string expected = ReadFile(std::string(VANTIX_TEST_FIXTURES) + "/settings/file_order/expected.ini");
    ASSERT_FALSE(expected.empty());
    const std::string actual = Writer().FileText(*settings);
    // Compare line by line first, so that a failure names the first line that differs.
    std::size_t start = 0;
    int lineNumber = 1;
    // Splits both texts at CRLF. On the last line find returns npos, and substr(start, npos -
    // start) takes the rest of the text. For expected "a\r\nb", the loop compares "a", moves start
    // to 3, then compares "b" and stops.
    while (start < expected.size() && start < actual.size()) {
        const std::size_t expectedEnd = expected.find("\r\n", start);
        const std::size_t actualEnd = actual.find("\r\n", start);
        // ASSERT stops at the first differing line, so the report names that line instead of every
        // line after a shift.
        ASSERT_EQ(expected.substr(start, expectedEnd - start), actual.substr(start, actualEnd - start))
            << "line " << lineNumber;
        if (expectedEnd == std::string::npos) break;
        start = expectedEnd + 2;
        ++lineNumber;
    }
    // Catches what the loop cannot see, such as extra text after the last line of one of the two
    // texts.
    EXPECT_EQ(expected, actual);
}

TEST(SettingsFile, ToolbarKeysFollowTheLiveButtonList) {
    TestEnvironment environment;
    Settings settings;
    // Only slot 62 is hidden, so the expected text shows it as 0 and slot 4 as 1.
    settings.toolbarButtons.SetVisible(62, false);
    // The second argument is the live button list. The expected text below shows the keys written
    // in that list's order, 62 then 4, and only for those slots, followed by an empty line before
    // the next section.
    const std::string text = Writer().FileText(settings, std::vector<int>{62, 4});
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
    SettingsStore store(environment.Make(), path);
    auto saved = std::make_shared<Settings>();
    c.set(*saved, c.value);
    ASSERT_TRUE(store.Save(saved));
    // The line is searched for with CRLF on both sides, so a longer line that merely begins the
    // same way does not match. The file is printed on failure.
    EXPECT_NE(ReadFile(path).find("\r\n" + c.writtenLine + "\r\n"), std::string::npos) << ReadFile(path);
    auto loaded = LoadFrom(environment, path);
    EXPECT_EQ(c.get(*loaded), c.readBack);
}

// Each setter adds a utility named "Tool" because a utility without a description ends the list on
// reading. Each getter uses at(0), so a missing entry throws instead of reading past the end.
void SetCommand(Settings& s, const std::string& v) { s.externalUtilities.push_back({"Tool", v, "", false}); }
std::string GetCommand(const Settings& s) { return s.externalUtilities.at(0).Command; }
void SetParameters(Settings& s, const std::string& v) { s.externalUtilities.push_back({"Tool", "x", v, false}); }
std::string GetParameters(const Settings& s) { return s.externalUtilities.at(0).Parameters; }
void SetUser(Settings& s, const std::string& v) { s.userName = v; }
std::string GetUser(const Settings& s) { return s.userName; }
// Code 8 is the prefix the file writes under the StringPrefix key, as the PrefixTrailingBlank case
// shows.
void SetPrefix(Settings& s, const std::string& v) { s.SetTypePrefix(8, v); }
std::string GetPrefix(const Settings& s) { return s.TypePrefix(8); }
void SetDescription(Settings& s, const std::string& v) { s.codeTemplates.Add({"x", "", v, "", 0}); }
std::string GetDescription(const Settings& s) { return s.codeTemplates.All().at(0).Description; }

// The cases show the rules for each field. In a command, each double quote is doubled:
// "/usr/bin/git" difftool is written as ""/usr/bin/git"" difftool. A text with a blank or a single
// quote at either end is enclosed in double quotes, and so is a user name ending in a quote: Ana"
// becomes "Ana"". Parameters with a quote only at the end stay plain. A CR and an LF each become a
// blank, so Ana CRLF [OPTIONS] is written as Ana followed by two blanks and [OPTIONS], which keeps
// the value on its line.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsQuoting,
    ::testing::Values(
        QuotingCase{"CommandQuotesDoubled", SetCommand, GetCommand, "\"/opt/my tools/diff\"",
                    "Command=\"\"/opt/my tools/diff\"\"", "\"/opt/my tools/diff\""},
        QuotingCase{"CommandWithoutQuotes", SetCommand, GetCommand, "/usr/bin/meld", "Command=/usr/bin/meld",
                    "/usr/bin/meld"},
        QuotingCase{"CommandQuotedProgramAndArguments", SetCommand, GetCommand, "\"/usr/bin/git\" difftool",
                    "Command=\"\"/usr/bin/git\"\" difftool", "\"/usr/bin/git\" difftool"},
        QuotingCase{"CommandInSingleQuotes", SetCommand, GetCommand, "'/opt/meld'", "Command=\"'/opt/meld'\"",
                    "'/opt/meld'"},
        QuotingCase{"ParametersInSingleQuotes", SetParameters, GetParameters, "'{MODULE_NAME}'",
                    "Parameters=\"'{MODULE_NAME}'\"", "'{MODULE_NAME}'"},
        QuotingCase{"ParametersQuotedAtTheEndOnly", SetParameters, GetParameters, "-x \"a b\"", "Parameters=-x \"a b\"",
                    "-x \"a b\""},
        QuotingCase{"TextOfTwoQuotes", SetUser, GetUser, "\"\"", "Username=\"\"\"\"\"\"", "\"\""},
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

// Every one-line text of the file set to the same value. An empty description would end its
// list, so descriptions fall back to a name.
std::shared_ptr<Settings> EveryTextSetTo(const std::string& value) {
    // Every one-line text goes through the same value, so one parameter tests quoting in every
    // kind of key at once.
    auto settings = std::make_shared<Settings>();
    settings->userName = value;
    settings->dateFormat = value;
    settings->xslFileName = value;
    settings->resultVariableSuffix = value;
    settings->memberVariablePrefix = value;
    settings->SetTypePrefix(8, value);
    // Slot 4's shortcut text is written as a value too, so shortcuts share the quoting under test.
    settings->commandShortcuts.Set(4, value);
    // For an empty parameter the description becomes "Tool". Any other value is used as its own
    // description.
    const std::string description = value.empty() ? "Tool" : value;
    settings->externalUtilities.push_back({description, value, value, true});
    settings->codeTemplates.Add({"x", "", description, value, 0});
    return settings;
}

class SettingsRoundTrip : public ::testing::TestWithParam<const char*> {};

// Whatever the writer writes reads back as the value, and saving what was read changes no byte,
// so no save adds quotes to the one before.
TEST_P(SettingsRoundTrip, EveryTextReadsBackAndSavesAgainUnchanged) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    SettingsStore store(environment.Make(), path);
    auto saved = EveryTextSetTo(GetParam());
    // The first save's bytes are kept, to compare with a second save of what was read back.
    ASSERT_TRUE(store.Save(saved));
    const std::string firstText = ReadFile(path);

    auto loaded = LoadFrom(environment, path);
    ExpectSameSettings(*saved, *loaded);
    // The same store saves the loaded object. Equal bytes mean reading removed exactly what
    // writing added.
    ASSERT_TRUE(store.Save(loaded));
    EXPECT_EQ(ReadFile(path), firstText);
}

// The values include plain and spaced paths, padded text, quoted programs, inner doubled quotes,
// single quotes, an empty text and runs of one to four double quotes, where one quoting level more
// or less would show.
INSTANTIATE_TEST_SUITE_P(Values, SettingsRoundTrip,
                         ::testing::Values("meld", "/opt/my tools/diff", " padded ", "\"/usr/bin/git\" difftool",
                                           "\"/usr/bin/git\" \"a b\"", "\"/opt/my tools/diff\"", "say \"hi\" now",
                                           "a \"\"b\"\" c", "'/opt/meld'", "\"'", "", "\"", "\"\"", "\"\"\"",
                                           "\"\"\"\""));

// A command as stored by earlier saves: what it reads as, and the line a save writes for it.
struct StoredCommandCase {
    const char* name;
    std::string storedLine;
    std::string command;
    std::string savedLine;
};

class StoredCommand : public ::testing::TestWithParam<StoredCommandCase> {};

TEST_P(StoredCommand, ReadsAsWrittenAndSavesWithoutGrowing) {
    const StoredCommandCase& c = GetParam();
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    // The file has a single utility with a description, so the list holds exactly this one entry.
    WriteFile(path, "[EXTERNAL_UTILITY1]\r\nDescription=Tool\r\n" + c.storedLine + "\r\n");
    auto loaded = LoadFrom(environment, path);
    ASSERT_EQ(loaded->externalUtilities.size(), 1u);
    EXPECT_EQ(loaded->externalUtilities[0].Command, c.command);
    ASSERT_TRUE(SettingsStore(environment.Make(), path).Save(loaded));
    // CRLF on both sides makes the match a whole line. The saved file is printed on failure.
    EXPECT_NE(ReadFile(path).find("\r\n" + c.savedLine + "\r\n"), std::string::npos) << ReadFile(path);
}

// Doubled quotes read as single quotes, one level at a time. A command wholly enclosed in double
// or single quotes by hand loses them and is saved plain. A program quoted by hand reads unchanged
// and is saved doubled. For the twice-doubled case, """"/usr/bin/git"""" difftool reads as
// ""/usr/bin/git"" difftool, and the save writes the original line again instead of a longer one.
INSTANTIATE_TEST_SUITE_P(
    Lines, StoredCommand,
    ::testing::Values(StoredCommandCase{"Plain", "Command=/usr/bin/meld", "/usr/bin/meld", "Command=/usr/bin/meld"},
                      StoredCommandCase{"QuotedProgramDoubled", "Command=\"\"/opt/my tools/meld\"\"",
                                        "\"/opt/my tools/meld\"", "Command=\"\"/opt/my tools/meld\"\""},
                      StoredCommandCase{"EnclosedByHand", "Command=\"/opt/meld\"", "/opt/meld", "Command=/opt/meld"},
                      StoredCommandCase{"SingleQuotedByHand", "Command='/opt/meld'", "/opt/meld", "Command=/opt/meld"},
                      StoredCommandCase{"ProgramQuotedByHand", "Command=\"/usr/bin/git\" difftool",
                                        "\"/usr/bin/git\" difftool", "Command=\"\"/usr/bin/git\"\" difftool"},
                      // Files whose command gained quotes on every save: one level of doubling comes off, and
                      // saving writes the line as it was instead of adding another.
                      StoredCommandCase{"ProgramAndArgumentsDoubledOnce", "Command=\"\"/usr/bin/git\"\" difftool",
                                        "\"/usr/bin/git\" difftool", "Command=\"\"/usr/bin/git\"\" difftool"},
                      StoredCommandCase{
                          "ProgramAndArgumentsDoubledTwice", "Command=\"\"\"\"/usr/bin/git\"\"\"\" difftool",
                          "\"\"/usr/bin/git\"\" difftool", "Command=\"\"\"\"/usr/bin/git\"\"\"\" difftool"}),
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
    // An [OTHER] section follows, so the options lines are never the last lines of the file.
    WriteFile(path, "[OPTIONS]\r\n" + c.optionsLines + "\r\n[OTHER]\r\nx=1\r\n");
    Settings settings;
    SettingsReader reader = ReaderOf(environment, path);
    ASSERT_TRUE(reader.Read(settings));
    // Language is only read by ReadLanguage, so it is called for the Language cases.
    reader.ReadLanguage(settings);
    EXPECT_EQ(c.get(settings), c.expected);
}

// Accessors turn numbers into decimal text and flags into "true" or "false", so one case type
// covers numbers, flags and texts.
std::string MaxChars(const Settings& s) { return std::to_string(s.MaxCharactersPerLineOrDefault()); }
std::string Increment(const Settings& s) { return std::to_string(s.LineNumberIncrementOrDefault()); }
std::string OpenXml(const Settings& s) { return std::to_string(s.openXmlFileAfterCreation); }
std::string Language(const Settings& s) { return std::to_string(s.language); }
std::string Below(const Settings& s) { return s.procedureHeaderBelowDeclaration ? "true" : "false"; }
std::string Unique(const Settings& s) { return s.useUniqueLineNumbersInProject ? "true" : "false"; }
std::string KeepOpen(const Settings& s) { return s.keepActiveWindowOpenWhenClosingWindows ? "true" : "false"; }
std::string Subclass(const Settings& s) { return s.subclassIde ? "true" : "false"; }
std::string ContextMenus(const Settings& s) { return s.projectExplorerContextMenus ? "true" : "false"; }
std::string Version2(const Settings& s) { return s.lineNumberingVersion2 ? "true" : "false"; }
std::string DateFormat(const Settings& s) { return s.dateFormat; }
std::string Xsl(const Settings& s) { return s.xslFileName; }

// The cases show these rules. The line width falls back to 70 when missing, 0, not a number,
// negative or above 32767, and blanks around a number are allowed. The increment falls back to 10.
// OpenXMLFileAfterCreation accepts 0 to 2 and otherwise gives 0. A flag that defaults to true
// turns false only for 0, or "0" once the quotes are removed, so 00 and no stay true.
// LineNumberingVersion2 is true only for 1. Key names ignore case, the first of duplicate keys
// wins, and quotes and blanks around a text are removed.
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
    // The first case has every value in range, and an increment of 0 asks for the default, so it
    // expects no warning. The last case shows the warnings in a fixed order, Language before
    // OpenXMLFileAfterCreation, although the file lists them the other way round.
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
        Settings settings;
        SettingsReader reader = ReaderOf(environment, path);
        // ReadLanguage runs before Read here, yet the expected list after Read still holds the
        // Language warning.
        reader.ReadLanguage(settings);
        ASSERT_TRUE(reader.Read(settings));
        EXPECT_EQ(reader.Warnings(), c.warnings) << c.optionsLines;
        // A second Read gives the same list, not twice as many entries, so each load names each
        // bad value once.
        ASSERT_TRUE(reader.Read(settings));
        EXPECT_EQ(reader.Warnings(), c.warnings) << "a second load repeats them";
    }
}

TEST(SettingsFile, MissingSectionsGiveTheDefaultsOfAFreshObject) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    // Only a comment line, so every section is missing and all values must come out as in a
    // default-constructed Settings.
    WriteFile(path, "; nothing here\r\n");
    auto loaded = LoadFrom(environment, path);
    Settings fresh;
    ExpectSameSettings(fresh, *loaded);
    // ExpectSameSettings compares the lists too; these checks make it explicit that both lists are
    // empty, not merely equal.
    EXPECT_TRUE(loaded->codeTemplates.All().empty());
    EXPECT_TRUE(loaded->externalUtilities.empty());
}

TEST(SettingsFile, LoadFailsWithoutAFile) {
    TempFolder folder;
    TestEnvironment environment;
    Settings settings;
    // Both an empty path and a path to a file that does not exist make Read return false.
    EXPECT_FALSE(ReaderOf(environment, "").Read(settings));
    EXPECT_FALSE(ReaderOf(environment, folder / "missing.ini").Read(settings));
}

TEST(SettingsFile, LoadReadsNeitherLanguageNorToolbarVisibility) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "[OPTIONS]\r\nLanguage=5\r\n[TOOLBAR_BUTTONS_VISIBILITY]\r\nButtonFindVisible=0\r\n");
    Settings settings;
    SettingsReader reader = ReaderOf(environment, path);
    ASSERT_TRUE(reader.Read(settings));
    // After Read alone, Language=5 and ButtonFindVisible=0 have no effect yet: language is still 0
    // and slot 4 still visible.
    EXPECT_EQ(settings.language, 0);
    EXPECT_TRUE(settings.toolbarButtons.IsVisible(4));
    reader.ReadLanguage(settings);
    reader.ReadToolbarVisibility(settings);
    EXPECT_EQ(settings.language, 5);
    EXPECT_FALSE(settings.toolbarButtons.IsVisible(4));
    // Slot 5 has no key in the file, so it keeps its visible default.
    EXPECT_TRUE(settings.toolbarButtons.IsVisible(5));
}

TEST(SettingsFile, CodeTemplatesStopAtTheFirstMissingDescription) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    // Descriptions exist for 1, 2 and 4, so reading stops at the missing 3 and template 4 is
    // dropped even though its text section is present.
    WriteFile(
        path,
        "[CODE_TEMPLATES]\r\nCodeTemplateDescription1=One\r\nCodeTemplateShortcut1=Ctrl+1\r\n"
        "CodeTemplateDescription2=Two\r\nCodeTemplateDescription4=Four\r\n"
        "[CODE_TEMPLATE_TEXT_1]\r\nfirst\r\n[CODE_TEMPLATE_TEXT_2]\r\nsecond\r\n[CODE_TEMPLATE_TEXT_4]\r\nfourth\r\n");
    Settings settings;
    ASSERT_TRUE(ReaderOf(environment, path).Read(settings));
    ASSERT_EQ(settings.codeTemplates.All().size(), 2u);
    // Templates get their key and shortcut id from their position: index 0 gives K0 and 2000,
    // index 1 gives K1 and 2001. Template 2 has no shortcut key, so its shortcut reads as "".
    EXPECT_EQ(settings.codeTemplates.All()[0], (CodeTemplate{"first", "K0", "One", "Ctrl+1", 2000}));
    EXPECT_EQ(settings.codeTemplates.All()[1], (CodeTemplate{"second", "K1", "Two", "", 2001}));
    // ByKey ignores case: "k1" finds K1. K2 would belong to the dropped template 4, so it is
    // absent.
    ASSERT_NE(settings.codeTemplates.ByKey("k1"), nullptr);
    EXPECT_EQ(settings.codeTemplates.ByKey("k1")->Description, "Two");
    EXPECT_EQ(settings.codeTemplates.ByKey("K2"), nullptr);
}

TEST(SettingsFile, ExternalUtilitiesStopAtTheFirstMissingDescription) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    // Utility 2 has a command but no description, so the list ends after utility 1 and utility 3
    // is never reached.
    WriteFile(path,
              "[EXTERNAL_UTILITY1]\r\nDescription=Diff\r\nCommand=/usr/bin/meld\r\n"
              "[EXTERNAL_UTILITY2]\r\nCommand=/bin/orphan\r\n[EXTERNAL_UTILITY3]\r\nDescription=Late\r\n");
    Settings settings;
    ASSERT_TRUE(ReaderOf(environment, path).Read(settings));
    ASSERT_EQ(settings.externalUtilities.size(), 1u);
    // A missing Maximized reads true.
    EXPECT_EQ(settings.externalUtilities[0], (ExternalUtility{"Diff", "/usr/bin/meld", "", true}));
}

// The lines placed after a template's text header, and the text expected once reading stops.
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
    // The file ends with the test lines, so a text without a bracketed line ends at the end of the
    // file.
    WriteFile(path, "[CODE_TEMPLATES]\r\nCodeTemplateDescription1=T\r\n[CODE_TEMPLATE_TEXT_1]\r\n" + c.fileLines);
    Settings settings;
    ASSERT_TRUE(ReaderOf(environment, path).Read(settings));
    ASSERT_EQ(settings.codeTemplates.All().size(), 1u);
    EXPECT_EQ(settings.codeTemplates.All()[0].Text, c.expected);
}

// A line that is a word in brackets, even with blanks around it, ends the text. A line that starts
// with [ but does not end with ] stays text. The text is its lines joined with CRLF, without the
// final line end: "\r\na\r\n\r\n\r\n" holds the lines "", a, "" and "", which join to
// "\r\na\r\n\r\n". LF line ends become CRLF, and a line starting with ; stays text.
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
    SettingsStore store(environment.Make(), path);
    auto saved = std::make_shared<Settings>();
    // 63990 a's, a CRLF and 100 b's make 64092 characters. The first 64000 are the a's, the CRLF
    // and 8 b's.
    const std::string longText = std::string(63990, 'a') + "\r\n" + std::string(100, 'b');
    saved->codeTemplates.Add({longText, "", "Long", "", 0});
    ASSERT_TRUE(store.Save(saved));
    // The file already holds the cut text followed by CRLF, so the cut happens when the file is
    // written.
    EXPECT_NE(ReadFile(path).find("[CODE_TEMPLATE_TEXT_1]\r\n" + longText.substr(0, 64000) + "\r\n"),
              std::string::npos);
    auto loaded = LoadFrom(environment, path);
    ASSERT_EQ(loaded->codeTemplates.All().size(), 1u);
    // Loading gives back the same 64000 characters.
    EXPECT_EQ(loaded->codeTemplates.All()[0].Text, longText.substr(0, 64000));
}

TEST(SettingsFile, EmptyHeaderTextIsOneEmptyLineAndReadsBackEmpty) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    SettingsStore store(environment.Make(), path);
    auto saved = std::make_shared<Settings>();
    // Only the procedure header is set, so the module header and the error handler keep their
    // empty defaults.
    saved->procedureHeaderText = "' header";
    ASSERT_TRUE(store.Save(saved));
    // Each empty header is written as its section title and one empty line, so the next section
    // title follows right after it.
    EXPECT_NE(ReadFile(path).find(
                  "[MODULE_HEADER]\r\n\r\n[PROCEDURE_HEADER]\r\n' header\r\n[ERROR_HANDLER]\r\n\r\n[CODE_TEMPLATES]"),
              std::string::npos);
    auto loaded = LoadFrom(environment, path);
    EXPECT_EQ(loaded->moduleHeaderText, "");
    EXPECT_EQ(loaded->procedureHeaderText, "' header");
}

TEST(SettingsFile, SubclassAndContextMenusAreWrittenOnlyWhenOff) {
    TestEnvironment environment;
    Settings settings;
    // A default object writes none of the three keys.
    std::string text = Writer().FileText(settings);
    EXPECT_EQ(text.find("SubclassIDE"), std::string::npos);
    EXPECT_EQ(text.find("ProjectExplorerContextMenus"), std::string::npos);
    EXPECT_EQ(text.find("LineNumberingVersion2"), std::string::npos);
    settings.subclassIde = false;
    text = Writer().FileText(settings);
    // With subclassIde off, the key is written as 0, the one value the reader turns back into
    // false.
    EXPECT_NE(text.find("\r\nSubclassIDE=0\r\n"), std::string::npos);
}

TEST(SettingsShortcuts, SlotSixtySevenIsAlwaysCtrlDAndNeverStored) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    // ShortcutFind feeds slot 4. The line "Shortcut=Ctrl+Q" has no action name, and no slot
    // checked below takes its value.
    WriteFile(path, "[SHORTCUTS]\r\nShortcutFind=Ctrl+Shift+F\r\nShortcut=Ctrl+Q\r\n");
    Settings settings;
    // Setting slot 67 has no effect: it keeps Ctrl+D.
    settings.commandShortcuts.Set(67, "Ctrl+K");
    EXPECT_EQ(settings.commandShortcuts.Of(67), "Ctrl+D");
    std::map<int, std::string> sink;
    // The callback receives each shortcut slot and the text read for it. The map records the last
    // text per slot.
    ASSERT_TRUE(
        ReaderOf(environment, path).Read(settings, [&](int slot, const std::string& text) { sink[slot] = text; }));
    // One call per shortcut key in the add-in's table, none of them for slot 67.
    EXPECT_EQ(sink.size(), testing::AddInCommandKeys().shortcuts.size());
    EXPECT_EQ(sink.count(67), 0u);
    EXPECT_EQ(sink[4], "Ctrl+Shift+F");
    // Slot 5 has no key in the file and is reported as an empty text. The size check above already
    // ran, so operator[] adds no entry that could hide a missing call.
    EXPECT_EQ(sink[5], "");
    EXPECT_EQ(settings.commandShortcuts.Of(67), "Ctrl+D");
    // Ctrl+D is fixed, so the writer never stores it.
    EXPECT_EQ(Writer().FileText(settings).find("Ctrl+D"), std::string::npos);
    EXPECT_EQ(settings.commandShortcuts.Of(0), "");
    // Slots 0 and 77 read as empty shortcuts.
    EXPECT_EQ(settings.commandShortcuts.Of(77), "");
}

TEST(SettingsAccessors, TypePrefixByVarType) {
    TestEnvironment environment;
    Settings settings;
    const std::pair<int, const char*> codes[] = {{2, "i"},  {3, "l"}, {4, "sng"}, {5, "dbl"}, {6, "cur"},
                                                 {7, "dt"}, {8, "s"}, {11, "b"},  {12, "v"},  {17, "byt"}};
    for (const auto& [code, prefix] : codes) settings.SetTypePrefix(code, prefix);
    for (const auto& [code, prefix] : codes) EXPECT_EQ(settings.TypePrefix(code), prefix) << code;
    // Code 9 is not one of the ten prefix codes. Setting it stores nothing and leaves objectPrefix
    // unchanged.
    settings.SetTypePrefix(9, "o");
    EXPECT_EQ(settings.TypePrefix(9), "");
    // Code 0 is unknown too and reads as "".
    EXPECT_EQ(settings.TypePrefix(0), "");
    EXPECT_EQ(settings.objectPrefix, "");
}

TEST(SettingsAccessors, SixteenBitValuesOutOfRangeGiveTheDefaults) {
    TestEnvironment environment;
    Settings settings;
    // Raw fields can hold any int, so the range check sits in the accessors and not only in the
    // reader.
    settings.maxCharactersPerLine = 70000;
    settings.lineNumberIncrement = -1;
    EXPECT_EQ(settings.MaxCharactersPerLineOrDefault(), 70);
    EXPECT_EQ(settings.LineNumberIncrementOrDefault(), 10);
    settings.maxCharactersPerLine = 1;
    // 1 is in range and passes through unchanged.
    EXPECT_EQ(settings.MaxCharactersPerLineOrDefault(), 1);
}

TEST(SettingsAccessors, ReplacingTheTemplateListRekeysEveryTemplate) {
    TestEnvironment environment;
    Settings settings;
    // The keys and ids given here (K7 with 2007, and an empty key with 0) are replaced when the
    // list is built.
    settings.codeTemplates = CodeTemplateList({{"a", "K7", "A", "", 2007}, {"b", "", "B", "Ctrl+B", 0}});
    ASSERT_EQ(settings.codeTemplates.All().size(), 2u);
    // Keys and ids follow the position in the new list, so the first template becomes K0 with
    // 2000, whatever it carried.
    EXPECT_EQ(settings.codeTemplates.All()[0].Key, "K0");
    EXPECT_EQ(settings.codeTemplates.All()[0].ShortcutID, 2000);
    EXPECT_EQ(settings.codeTemplates.All()[1].Key, "K1");
    // The old key K7 no longer finds anything.
    EXPECT_EQ(settings.codeTemplates.ByKey("K7"), nullptr);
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
    // A placeholder is installed first, so the later check shows the save really replaced it.
    owner.installed = std::make_shared<Settings>();
    auto saved = MakeSampleSettings();
    SettingsStore store(environment.Make(), path);
    ASSERT_TRUE(store.Save(saved, &owner));
    // The owner's hot keys are unregistered before the new settings go in, and shortcuts are
    // refreshed only after they are installed.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"Unregister", "Install", "Refresh"}));
    // shared_ptr equality compares pointers, so the owner got the very object that was saved.
    EXPECT_EQ(owner.installed, saved);
}

TEST(SettingsSave, ReadOnlyFileIsLeftAloneSilently) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "[OPTIONS]\r\nUsername=Old\r\n");
    // Mode 0444 takes write permission off the file.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    SettingsStore store(environment.Make(), path);
    EXPECT_TRUE(store.IsReadOnly());
    RecordingOwner owner;
    // The save returns false, leaves the file untouched, calls no owner method and shows no
    // message box.
    EXPECT_FALSE(store.Save(MakeSampleSettings(), &owner));
    EXPECT_EQ(ReadFile(path), "[OPTIONS]\r\nUsername=Old\r\n");
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(environment.ui->MsgBoxes().empty());
}

TEST(SettingsSave, ReadOnlyIsFalseForAMissingOrWritableFile) {
    TempFolder folder;
    TestEnvironment environment;
    // A path with no file counts as writable, since the save can create it.
    EXPECT_FALSE(SettingsStore(environment.Make(), folder / "missing.ini").IsReadOnly());
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    EXPECT_FALSE(SettingsStore(environment.Make(), path).IsReadOnly());
}

TEST(SettingsSave, FailedWriteKeepsThePreviousFileAndSettings) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    const std::string previous = "[OPTIONS]\r\nUsername=Old\r\n";
    WriteFile(path, previous);
    RecordingOwner owner;
    SettingsStore store(environment.Make(), path);
    auto current = std::make_shared<Settings>();
    owner.installed = current;
    auto saved = MakeSampleSettings();
    {
        // The new text is far longer than the limit, so the write fails part way.
        FileSizeLimit limit(200);
        EXPECT_FALSE(store.Save(saved, &owner));
    }
    // The failed save leaves both the file bytes and the owner's installed object as they were.
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(owner.installed, current);
    std::size_t files = 0;
    // The folder must hold only the settings file once the failed save has finished.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "the temporary file was left behind";
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    const platform::MsgBoxRecord& message = environment.ui->MsgBoxes()[0];
    // The message names the path, the error code 61 and its description "Disk full".
    EXPECT_EQ(message.prompt, "The following error has occurred while saving the configuration in the " + path +
                                  " file\r\n\r\nCode: 61\r\nDescription: Disk full");
    // The message uses the critical style and the add-in's title.
    EXPECT_EQ(message.buttons, platform::vbCritical);
    EXPECT_EQ(message.title, "Vantix 3.0");
}

TEST(SettingsSave, UnwritableFolderKeepsThePreviousFile) {
    // The superuser can write into a folder without write permission, so this case cannot fail for
    // that user and is skipped.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    const std::string previous = "[OPTIONS]\r\nUsername=Old\r\n";
    WriteFile(path, previous);
    SettingsStore store(environment.Make(), path);
    // Mode 0555 stops new entries in the folder, while the file itself stays writable. The test
    // expects the save to fail all the same.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    const bool bSaved = store.Save(MakeSampleSettings());
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(ReadFile(path), previous);
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    // Code 75 with "Path/File access error" is the error reported for the unwritable folder.
    EXPECT_NE(environment.ui->MsgBoxes()[0].prompt.find("Code: 75\r\nDescription: Path/File access error"),
              std::string::npos);
}

TEST(SettingsSave, MissingFolderIsReportedAsAWriteError) {
    TempFolder folder;
    TestEnvironment environment;
    // The "gone" folder is never created, so the file cannot be written there.
    const std::string path = folder / "gone/Vantix3VBA.ini";
    SettingsStore store(environment.Make(), path);
    EXPECT_FALSE(store.Save(std::make_shared<Settings>()));
    ASSERT_EQ(environment.ui->MsgBoxes().size(), 1u);
    // A missing folder is reported as code 53, "File not found", through the same message box.
    EXPECT_NE(environment.ui->MsgBoxes()[0].prompt.find("Code: 53\r\nDescription: File not found"), std::string::npos);
}

TEST(SettingsSave, KeepsTheFilePermissions) {
    TempFolder folder;
    TestEnvironment environment;
    const std::string path = folder / "Vantix3VBA.ini";
    WriteFile(path, "");
    // Mode 0640 differs from the usual new-file mode, so keeping it shows the save carries the
    // mode over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    SettingsStore store(environment.Make(), path);
    ASSERT_TRUE(store.Save(std::make_shared<Settings>()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits of st_mode, dropping the file-type bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace vantix::settings
