/*
 * Tests the options dialog end to end against a real settings file in a temporary folder.
 * OptionsRun copies a source file there and rewrites it once through SettingsWriter, so later
 * saves change only edited lines; it keeps those bytes as before. It also supplies OptionsServices
 * whose callbacks record template edits, toolbar visibility, utility rebuilds and help topics.
 * Each test loads FormOptions from the current settings and edits its controls, list rows or
 * generic surface. It then clicks OK or Cancel and compares the file's lines, or the settings read
 * back from it, along with the messages shown.
 */
#include "settings/options/form_options.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "settings/command_keys.h"
#include "settings/settings_test_support.h"
#include "settings/settings_writer.h"

namespace vantix::settings {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::TestEnvironment;
using testing::WriteFile;

// Splits on '\n' only, so a '\r' before it stays at the end of the line; a final newline adds no
// empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lines of after that differ from before, side by side (same line count expected).
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    const auto a = Lines(before);
    const auto b = Lines(after);
    std::vector<std::string> changed;
    // A different line count makes a side-by-side comparison meaningless, so a single entry
    // describing the counts is returned instead.
    if (a.size() != b.size()) return {"line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size())};
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed.push_back(b[i]);
    return changed;
}

// The defaults data file from the source tree, used as the settings file unless a test passes
// another.
const std::string kDefaultsFile = std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat";

struct OptionsRun {
    explicit OptionsRun(const std::string& sourceFile = kDefaultsFile) {
        environment = test.Make();
        path = folder / "Vantix3VBA.ini";
        // Overwrites the temporary ini with the source's bytes before the store opens it.
        WriteFile(path, ReadFile(sourceFile));
        store = std::make_shared<SettingsStore>(environment, path);
        // A file the add-in has saved once: from then on each save changes only what changed.
        current = Load();
        // Writing what was read puts the file in the writer's own form, and reading it again makes
        // current match what a later OK starts from.
        WriteFile(path, SettingsWriter(environment.commandKeys).FileText(*current));
        current = Load();
        before = ReadFile(path);
    }
    // The settings as the add-in reads them at start-up.
    std::shared_ptr<Settings> Load() const {
        auto settings = std::make_shared<Settings>();
        SettingsReader reader = store->Reader();
        reader.ReadLanguage(*settings);
        reader.Read(*settings);
        reader.ReadToolbarVisibility(*settings);
        return settings;
    }
    OptionsServices Services() {
        OptionsServices services;
        services.ui = environment.ui;
        services.store = store;
        services.sAddInTitle = "Vantix 3.0";
        // One command per shortcut slot and one toolbar button per button slot; each button is
        // visible as the current settings say.
        const CommandKeys keys = testing::AddInCommandKeys();
        for (const CommandKey& key : keys.shortcuts)
            services.commands.push_back({key.slot, "Command " + std::to_string(key.slot), 0});
        for (const CommandKey& key : keys.toolbarButtons)
            services.toolbarButtons.push_back(
                {key.slot, "Button " + std::to_string(key.slot), 0, current->toolbarButtons.IsVisible(key.slot)});
        // The shortcuts the shortcut combo can draw from.
        services.offeredShortcuts = {"Ctrl+A", "Ctrl+D", "Ctrl+Shift+T", "Ctrl+Alt+F12"};
        // Records whether each template edit was read-only. It then returns false, a cancel, once
        // answers run out, or hands over the next answer.
        services.editCodeTemplate = [this](CodeTemplate& codeTemplate, bool readOnly) {
            templateEdits.push_back(readOnly);
            if (templateAnswers.empty()) return false;
            codeTemplate = templateAnswers.front();
            templateAnswers.erase(templateAnswers.begin());
            return true;
        };
        services.applyToolbarVisibility = [this](const std::vector<std::pair<int, bool>>& visibility) {
            applied = visibility;
        };
        services.rebuildUtilityButtons = [this](const std::vector<ExternalUtility>& utilities) {
            rebuilt = utilities.size();
        };
        services.showHelp = [this](long topic) { help.push_back(topic); };
        return services;
    }
    // Collects the prompts of all message boxes shown so far, in order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> prompts;
        for (const auto& box : test.ui->MsgBoxes()) prompts.push_back(box.prompt);
        return prompts;
    }

    TestEnvironment test;
    SettingsEnvironment environment;
    TempFolder folder;
    std::string path;
    std::string before;
    std::shared_ptr<SettingsStore> store;
    std::shared_ptr<Settings> current;
    std::vector<CodeTemplate> templateAnswers;
    std::vector<bool> templateEdits;
    std::vector<std::pair<int, bool>> applied;
    // Starts at 99, so the first test sees a count set by the rebuild callback.
    std::size_t rebuilt = 99;
    std::vector<long> help;
};

TEST(FormOptions, OneChangeOnEachOfThreeTabsChangesExactlyThoseKeys) {
    OptionsRun run;
    FormOptions form(run.current, run.Services());
    form.Load();
    EXPECT_EQ(form.Caption, "Options");
    EXPECT_EQ(form.CurrentTab, static_cast<std::size_t>(FormOptions::General));
    // Spaces around the date format are dropped on save, while the trailing space of the prefix is
    // kept inside quotes.
    form.TextDateFormat.Text = "  yyyy-mm-dd ";
    form.TextTypePrefix[0].Text = "str ";
    ASSERT_FALSE(form.ToolbarRows.empty());
    form.ToolbarRows[0].checked = !form.ToolbarRows[0].checked;
    form.CommandOK_Click();
    EXPECT_TRUE(run.Messages().empty());
    EXPECT_TRUE(form.Saved);
    EXPECT_FALSE(form.Visible);
    const std::vector<std::string> changed = ChangedLines(run.before, ReadFile(run.path));
    // Exactly three lines differ, in file order, and each keeps its "\r" line ending.
    ASSERT_EQ(changed.size(), 3u) << ::testing::PrintToString(changed);
    EXPECT_EQ(changed[0], "DateFormat=yyyy-mm-dd\r");
    EXPECT_NE(changed[1].find("Visible=" + std::string(form.ToolbarRows[0].checked ? "1" : "0")), std::string::npos);
    EXPECT_EQ(changed[2], "StringPrefix=\"str \"\r");
    // Visibility is passed on for every toolbar row, and the rebuild gets the full utility count.
    EXPECT_EQ(run.applied.size(), form.ToolbarRows.size());
    EXPECT_EQ(run.applied[0].second, form.ToolbarRows[0].checked);
    EXPECT_EQ(run.rebuilt, run.current->externalUtilities.size());
}

TEST(FormOptions, OKWithoutChangesKeepsAUsersFileByteForByte) {
    const std::string userFile = std::string(VANTIX_TEST_FIXTURES) + "/settings/user_file/Vantix3VBA.ini";
    // Before equals the fixture's bytes, so the user file is already in the writer's form, and OK
    // without edits must leave it unchanged.
    OptionsRun run(userFile);
    ASSERT_EQ(run.before, ReadFile(userFile));
    FormOptions form(run.current, run.Services());
    form.Load();
    form.CommandOK_Click();
    EXPECT_TRUE(run.Messages().empty());
    EXPECT_TRUE(form.Saved);
    EXPECT_EQ(ReadFile(run.path), run.before);
}

// A command of a quoted program and its arguments, stored or typed in the dialog, comes back
// from OK as it was, and OK again writes the same bytes.
TEST(FormOptions, OKKeepsAQuotedProgramWithArguments) {
    const std::string gitCommand = R"("/usr/bin/git" difftool)";
    TempFolder source;
    std::string text = ReadFile(std::string(VANTIX_TEST_FIXTURES) + "/settings/user_file/Vantix3VBA.ini");
    const std::string lintLine = "Command=/opt/tools/vba-lint";
    ASSERT_NE(text.find(lintLine), std::string::npos);
    // In the file the program's quotes are doubled; reading turns each pair into one quote, as the
    // next assertion expects.
    text.replace(text.find(lintLine), lintLine.size(), R"(Command=""/usr/bin/git"" difftool)");
    WriteFile(source / "Vantix3VBA.ini", text);
    OptionsRun run(source / "Vantix3VBA.ini");
    ASSERT_EQ(run.before, text);
    ASSERT_EQ(run.current->externalUtilities.at(1).Command, gitCommand);

    // The added utility carries quotes in both its command and its parameters, single and double.
    const ExternalUtility typed{"Compare", R"("/usr/bin/diff" -u)", R"("{MODULE_NAME}" 'b')", false};
    OptionsServices services = run.Services();
    // Add in the utilities list calls this editor, which returns the typed utility as accepted.
    services.editUtility = [&typed](ExternalUtility& utility, bool) {
        utility = typed;
        return true;
    };
    FormOptions form(run.current, services);
    form.Load();
    form.ExternalUtilitiesRows.CommandAdd_Click();
    form.CommandOK_Click();
    ASSERT_TRUE(form.Saved);
    const std::string savedText = ReadFile(run.path);
    auto reloaded = run.Load();
    ASSERT_EQ(reloaded->externalUtilities.size(), 3u);
    // Both the stored quoted command and the added utility read back unchanged, and a second OK
    // from the reloaded settings writes identical bytes.
    EXPECT_EQ(reloaded->externalUtilities[1].Command, gitCommand);
    EXPECT_EQ(reloaded->externalUtilities[2], typed);

    FormOptions again(reloaded, run.Services());
    again.Load();
    again.CommandOK_Click();
    ASSERT_TRUE(again.Saved);
    EXPECT_EQ(ReadFile(run.path), savedText);
}

TEST(FormOptions, NumericFieldsAcceptDigitsOnly) {
    struct Case {
        const char* maxCharacters;
        const char* increment;
        const char* message;  // nullptr: saved
    };
    // Surrounding spaces are trimmed and accepted. A letter O in place of a zero, a minus sign,
    // 1000 and an inner space are refused, while an empty increment is accepted.
    const Case cases[] = {
        {" 80 ", "5", nullptr},
        {"8O", "5", "The field 'Max. number of characters per line when splitting lines' is not valid."},
        {"-1", "5", "The field 'Max. number of characters per line when splitting lines' is not valid."},
        {"1000", "5", "The field 'Max. number of characters per line when splitting lines' is not valid."},
        {"80", "1 0", "The field 'Increment' is not valid."},
        {"80", "", nullptr},
    };
    for (const Case& c : cases) {
        OptionsRun run;
        FormOptions form(run.current, run.Services());
        form.Load();
        form.TextMaxCharacters.Text = c.maxCharacters;
        form.TextIncrement.Text = c.increment;
        form.CommandOK_Click();
        // A refusal shows only that field's message, keeps the form open and writes nothing.
        if (c.message) {
            EXPECT_EQ(run.Messages(), std::vector<std::string>{c.message}) << c.maxCharacters;
            EXPECT_TRUE(form.Visible);
            EXPECT_EQ(ReadFile(run.path), run.before);
        } else {
            EXPECT_TRUE(run.Messages().empty()) << c.maxCharacters;
            // Accepted text is trimmed in the text box as well.
            EXPECT_EQ(form.TextMaxCharacters.Text, std::string(platform::Trim(c.maxCharacters)));
            Settings saved;
            run.store->Reader().Read(saved);
            EXPECT_EQ(saved.MaxCharactersPerLineOrDefault(), 80);
            // An empty increment saves 0, which reads back as the default.
            EXPECT_EQ(saved.LineNumberIncrementOrDefault(), *c.increment ? 5 : kDefaultLineNumberIncrement);
        }
    }
}

TEST(FormOptions, WindowsUserNameSavesNoName) {
    OptionsRun run;
    FormOptions form(run.current, run.Services());
    form.Load();
    form.OptionThisUserName_Click();
    form.TextUserName.Text = "  Ana ";
    // Choosing the system user name option disables the name box, and the typed name is not saved:
    // userName reads back empty.
    form.OptionWindowsUserName_Click();
    EXPECT_FALSE(form.TextUserName.Enabled);
    form.CommandOK_Click();
    Settings saved;
    run.store->Reader().Read(saved);
    EXPECT_EQ(saved.userName, "");
}

TEST(FormOptions, DuplicateShortcutsAreRefusedNamingBoth) {
    OptionsRun run;
    FormOptions form(run.current, run.Services());
    form.Load();
    // Ctrl+D is offered by the services but absent from the combo, so index 1 is Ctrl+Shift+T and
    // index 2 is Ctrl+Alt+F12.
    EXPECT_EQ(std::count(form.ComboShortcuts.begin(), form.ComboShortcuts.end(), "Ctrl+D"), 0);
    // The code template added through the editor already claims Ctrl+Shift+T.
    run.templateAnswers = {{"Debug.Print {I}", "", "Print", "Ctrl+Shift+T", 0}};
    form.CommandAddCodeTemplate_Click();
    form.ComboCommandsIndex = 0;
    form.ComboShortcutsIndex = 1;  // Ctrl+Shift+T
    form.CommandAddShortcut_Click();
    // Giving a command the same shortcut is allowed at add time. OK finds the clash and names both
    // holders: the command as a Button and the template by its name.
    form.CommandOK_Click();
    const std::string command = form.ComboCommands[0].description;
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"The shortcut Ctrl+Shift+T is duplicated:\r\n\r\n- Button '" +
                                                       command + "'\r\n- Code Template 'Print'"});
    EXPECT_TRUE(form.Visible);
}

TEST(FormOptions, AddingAShortcutNeedsBothListsAndReplacesTheCommandsRow) {
    OptionsRun run;
    FormOptions form(run.current, run.Services());
    form.Load();
    // With no rows and nothing selected, the first add complains about Button. With a command but
    // no shortcut, the second complains about Shortcut and focuses the shortcut combo.
    form.ShortcutRows.clear();
    form.CommandAddShortcut_Click();
    form.ComboCommandsIndex = 1;
    form.CommandAddShortcut_Click();
    EXPECT_EQ(run.Messages(),
              (std::vector<std::string>{"The field 'Button' is required.", "The field 'Shortcut' is required."}));
    EXPECT_EQ(form.Focus, "ComboShortcuts");
    form.ComboShortcutsIndex = 0;
    form.CommandAddShortcut_Click();
    form.ComboCommandsIndex = 0;
    form.ComboShortcutsIndex = 2;
    // Two commands may hold the same shortcut in the rows. Adding command 1 again drops its
    // earlier Ctrl+A row and appends the new one, so command 0's row comes first.
    form.CommandAddShortcut_Click();
    form.ComboCommandsIndex = 1;
    form.ComboShortcutsIndex = 2;
    form.CommandAddShortcut_Click();
    ASSERT_EQ(form.ShortcutRows.size(), 2u);
    EXPECT_EQ(form.ShortcutRows[0].slot, form.ComboCommands[0].slot);
    EXPECT_EQ(form.ShortcutRows[1].shortcut, "Ctrl+Alt+F12");
    // Each add clears the command selection.
    EXPECT_EQ(form.ComboCommandsIndex, -1);
    form.ShortcutRowsIndex = 1;
    run.test.ui->QueueMsgBoxAnswer(platform::vbYes);
    // After a removal confirmed with Yes, the selection moves to the remaining row.
    form.CommandRemoveShortcut_Click();
    EXPECT_EQ(form.ShortcutRows.size(), 1u);
    EXPECT_EQ(form.ShortcutRowsIndex, 0);
}

TEST(FormOptions, TemplateEditorsInsertVariablesAndRefuseSectionHeaderLines) {
    OptionsRun run;
    FormOptions form(run.current, run.Services());
    form.Load();
    TemplateEditor& editor = form.ModuleHeaderEditor;
    // Seven variables, from Author to {Tab}, which inserts a tab character.
    ASSERT_EQ(editor.Variables.size(), 7u);
    EXPECT_EQ(editor.Variables.front().first, "Author");
    EXPECT_EQ(editor.Variables.back(), (std::pair<std::string, std::string>{"{Tab}", "\t"}));
    editor.Text.Text = "' by \r\n";
    editor.Caret = 5;
    editor.ListIndex = 0;
    // The chosen variable is inserted at the caret as "{AUTHOR}", eight characters long, so the
    // caret moves from 5 to 13.
    editor.InsertVariable();
    EXPECT_EQ(editor.Text.Text, "' by {AUTHOR}\r\n");
    EXPECT_EQ(editor.Caret, 13u);
    // A line holding only "[ErrorHandler]" counts as a section header even with spaces around it.
    // OK therefore refuses the field, switches to its tab and writes nothing.
    form.ErrorHandlerEditor.Text.Text = "On Error GoTo ErrorHandler\r\n  [ErrorHandler]  \r\n";
    form.CommandOK_Click();
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"The field 'Error Handler' is not valid."});
    EXPECT_EQ(form.CurrentTab, static_cast<std::size_t>(FormOptions::ErrorHandler));
    EXPECT_EQ(ReadFile(run.path), run.before);
}

TEST(FormOptions, CancelAndTabsAndHelp) {
    OptionsRun run;
    FormOptions form(run.current, run.Services());
    form.Load();
    form.ToolbarRows[0].checked = !form.ToolbarRows[0].checked;
    // Each tab has its own help topic, so the topic list follows tab order. After kTabCount
    // forward steps, CtrlTab wraps back to the first tab.
    for (std::size_t i = 0; i < FormOptions::kTabCount; ++i) {
        form.CommandHelp_Click();
        form.CtrlTab(false);
    }
    EXPECT_EQ(run.help, (std::vector<long>{1, 2, 5, 4, 3, 8, 6, 9, 7}));
    EXPECT_EQ(form.CurrentTab, 0u);
    // CtrlTab(true) from the first tab leaves it there.
    form.CtrlTab(true);
    EXPECT_EQ(form.CurrentTab, 0u);
    // Cancel applies nothing, not even the toggled toolbar row, and writes nothing.
    form.CommandCancel_Click();
    EXPECT_FALSE(form.Visible);
    EXPECT_TRUE(run.applied.empty());
    EXPECT_EQ(ReadFile(run.path), run.before);
}

TEST(FormOptions, AReadOnlySettingsFileLeavesOnlyCancel) {
    OptionsRun run;
    ::chmod(run.path.c_str(), 0444);
    FormOptions form(run.current, run.Services());
    form.Load();
    EXPECT_EQ(form.Caption, "Options (Read-Only)");
    EXPECT_FALSE(form.CommandOKEnabled);
    EXPECT_FALSE(form.TextDateFormat.Enabled);
    run.templateAnswers = {{"x", "", "X", "", 0}};
    form.CodeTemplateRowsIndex = form.CodeTemplateRows.empty() ? -1 : 0;
    // Adding a template never reaches the editor. Editing opens it read-only, once if any row
    // exists.
    form.CommandAddCodeTemplate_Click();
    form.CommandEditCodeTemplate_Click();
    EXPECT_EQ(run.templateEdits, std::vector<bool>(form.CodeTemplateRows.empty() ? 0 : 1, true));
    form.ComboCommandsIndex = 0;
    form.ComboShortcutsIndex = 0;
    const std::size_t rows = form.ShortcutRows.size();
    // Adding a shortcut changes no rows, and OK neither closes the form nor writes.
    form.CommandAddShortcut_Click();
    EXPECT_EQ(form.ShortcutRows.size(), rows);
    form.CommandOK_Click();
    EXPECT_TRUE(form.Visible);
    EXPECT_EQ(ReadFile(run.path), run.before);
    ::chmod(run.path.c_str(), 0644);
}

TEST(FormOptions, TheSurfaceNamesEveryControlOnceAndAnswersReachTheModel) {
    OptionsRun run;
    FormOptions form(run.current, run.Services());
    form.Load();
    platform::FormSurface surface = form.Surface();
    std::set<std::string> names;
    // Names must stay unique after upper-casing, so no two controls differ only in case.
    for (const auto& field : surface.fields)
        EXPECT_TRUE(names.insert(platform::sUpperCase1252(field.name)).second) << field.name;
    for (const auto& button : surface.buttons)
        EXPECT_TRUE(names.insert(platform::sUpperCase1252(button.name)).second) << button.name;
    ASSERT_NE(surface.Field("Use this date format"), nullptr);
    // Each tab is a page; its frames stay frames.
    EXPECT_EQ(surface.pages.size(), FormOptions::kTabCount);
    // A field knows its page and its frame by caption.
    EXPECT_EQ(surface.Field("Use this date format")->page, "General");
    EXPECT_EQ(surface.Field("Use this date format")->frame, "Date Format");
    // Choosing a page on the surface switches the form's current tab.
    surface.setPage(surface.Page("Toolbar"));
    EXPECT_EQ(form.CurrentTab, FormOptions::Toolbar);
    surface.Field("Use this date format")->setText("dd.mm.yyyy");
    // The language is chosen by its display name and saved as its number.
    surface.Field("Language")->setText("Deutsch");
    surface.Field("Module Header Variables")->setText("Author");
    // Picking Author in the variables field and clicking Add appends "{AUTHOR}" to the module
    // header text.
    surface.Button("Module Header Add")->click();
    // Toolbar rows appear as fields named by their caption.
    surface.Field(form.ToolbarRows[0].caption)->setValue(!form.ToolbarRows[0].checked);
    surface.Button("OK")->click();
    EXPECT_FALSE(surface.open());
    Settings saved;
    SettingsReader reader = run.store->Reader();
    reader.ReadLanguage(saved);
    reader.Read(saved);
    EXPECT_EQ(saved.dateFormat, "dd.mm.yyyy");
    EXPECT_EQ(saved.language, 5);
    EXPECT_EQ(saved.moduleHeaderText, run.current->moduleHeaderText + "{AUTHOR}");
}

}  // namespace
}  // namespace vantix::settings
