/*
 * Turns an argument list into one command's run and an exit code. Run builds a CLI11 parser whose
 * global and per-command options all write into one GlobalOptions; each command's setup returns
 * its action, which the parsed subcommand's callback stores. Only after parsing succeeds is a
 * Session built, the add-in connected and the action called. RunCommandLine turns every exception
 * that escapes into a message on err and exit 2, or exit 3 for a save left in part.
 */
#include "cli/run.h"

#include <algorithm>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/session.h"
#include "host/files/project_folder.h"
#include "host/host_error.h"

namespace vantix::cli {
namespace {

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CLI::App app{"Vantix: productivity tools for exported VBA projects (.bas, .cls, .frm, .frx)", "vantix"};
    // With a single count, CLI11 requires exactly one subcommand, so a successful parse means one
    // command's callback has set action.
    app.require_subcommand(1);
    app.footer(
        "Saving commands (line-numbers, split, combine, find --replace, xmldoc, exec) name each file they change "
        "and take --diff to print a unified diff instead. A save is all or nothing: when any file cannot be "
        "written or checked, nothing is saved (exit 2); only a rename failing part way leaves some files "
        "replaced, and then the files replaced and those left as they were are listed (exit 3).");
    app.set_version_flag("--version", "vantix " VANTIX_VERSION);
    GlobalOptions options;
    app.add_option("--settings", options.settingsFile, "Settings file to use instead of the user's");
    app.add_option("--language", options.language,
                   "Language of captions and messages: 0 regional settings, 1 Spanish, 2 English, "
                   "3 Italian, 4 French, 5 German, 6 Portuguese")
        ->check(CLI::Range(0, 6));
    app.add_flag("--json", options.json, "Print results as one JSON object");
    app.add_flag("--no-wait", options.noWait,
                 "A saving command fails at once (exit 2) when another run is saving into the same folder, "
                 "instead of waiting for it");
    // AsSizeValue(false) takes a kilo as 1024, so 512KB becomes 524288 bytes; a bare number is
    // taken as bytes.
    app.add_option("--max-file-size", options.maxFileBytes,
                   "Refuse component files larger than this (bytes, or with a unit: 64MB, 512KB); default 64MB")
        ->transform(CLI::AsSizeValue(false));

    std::function<int(Session&)> action;
    bool needsSettings = false;
    for (auto& command : AllCommands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.summary);
        // The command's own positionals (an action, a text) come before the project folders.
        auto run = command.setup(*sub);
        sub->add_option("PROJECT_DIR", options.projectDirs,
                        "Project folders: one is the project scope, several the project group")
            ->required(!command.projectsOptional);
        sub->add_option("--component", options.component, "Narrow the command to one component");
        sub->add_flag("--recursive", options.recursive,
                      "Each folder below the folders given that holds component files is a project "
                      "(a repository root, a src/ layout)");
        sub->add_flag("--json", options.json, "Print results as one JSON object");
        sub->add_flag("--no-wait", options.noWait, "Fail instead of waiting for another run saving into the folder");
        bool commandNeedsSettings = command.needsSettings;
        // The callback runs later, inside parse, and only for the subcommand given. It keeps its
        // own copies of run and the flag, while action and needsSettings are locals of Run that
        // outlive the parse.
        sub->callback([&action, &needsSettings, run, commandNeedsSettings] {
            action = run;
            needsSettings = commandNeedsSettings;
        });
    }
    try {
        // The vector overload of CLI11's parse expects the arguments last-first and consumes them
        // from the back, hence the reversed copy.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Exit code 0 marks --help or --version; app.exit prints the text to out and returns that
        // 0.
        if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --help
        err << "vantix: " << e.what() << "\nRun with --help for more information.\n";
        return 2;
    }
    Session session(options, out, err);
    // Every command runs with the add-in connected, so captions follow the settings' language;
    // commands that change nothing still run when the settings cannot be read.
    try {
        // SettingsFileError is not a UsageError, so a settings file that cannot serve stops every
        // command. A UsageError from start-up stops only the commands that need settings.
        session.AddIn();
    } catch (const UsageError&) {
        if (needsSettings) throw;
    }
    return action(session);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        return Run(arguments, out, err);
    } catch (const host::files::LoadError& e) {
        err << "vantix: " << e.what() << '\n';
    } catch (const host::files::SaveError& e) {
        for (const std::string& problem : e.Problems()) err << "vantix: " << problem << '\n';
        // Some files replaced and others not: the one outcome a script must not take for either.
        if (e.SavedInPart()) return 3;
    } catch (const host::HostError& e) {
        err << "vantix: editor error " << e.Number() << ": " << e.Description() << '\n';
    } catch (const std::exception& e) {
        err << "vantix: " << e.what() << '\n';
    }
    return 2;
}

}  // namespace vantix::cli
