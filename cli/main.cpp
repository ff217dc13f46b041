// vantix: runs the add-in's features on exported VBA project folders.
#include <iostream>

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/session.h"
#include "host/files/project_folder.h"
#include "host/host_error.h"
#include "localization/resources.h"

namespace vantix::cli {
namespace {

int Run(int argc, char** argv) {
    CLI::App app{"Vantix: productivity tools for exported VBA projects (.bas, .cls, .frm, .frx)"};
    app.require_subcommand(1);
    GlobalOptions options;
    app.add_option("--settings", options.settingsFile, "Settings file to use instead of the user's");
    app.add_option("--language", options.language,
                   "Language of captions and messages: 0 regional settings, 1 Spanish, 2 English, "
                   "3 Italian, 4 French, 5 German, 6 Portuguese")
        ->check(CLI::Range(0, 7));
    app.add_flag("--json", options.json, "Print results as one JSON object");

    std::function<int(Session&)> action;
    bool needsSettings = false;
    for (auto& command : AllCommands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.summary);
        sub->add_option("PROJECT_DIR", options.projectDirs,
                        "Project folders: one is the project scope, several the project group")
            ->required();
        sub->add_option("--component", options.component, "Narrow the command to one component");
        sub->add_flag("--json", options.json, "Print results as one JSON object");
        auto run = command.setup(*sub);
        bool commandNeedsSettings = command.needsSettings;
        sub->callback([&action, &needsSettings, run, commandNeedsSettings] {
            action = run;
            needsSettings = commandNeedsSettings;
        });
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    Session session(options, std::cout, std::cerr);
    localization::SetLanguage(options.language < 0 ? 0 : options.language, session.Platform().system.get());
    // Every command runs with the add-in connected, so captions follow the settings' language;
    // commands that change nothing still run when the settings cannot be read.
    try {
        session.AddIn();
    } catch (const UsageError&) {
        if (needsSettings) throw;
    }
    return action(session);
}

}  // namespace
}  // namespace vantix::cli

int main(int argc, char** argv) {
    try {
        return vantix::cli::Run(argc, argv);
    } catch (const vantix::host::files::LoadError& e) {
        std::cerr << "vantix: " << e.what() << '\n';
    } catch (const vantix::host::files::SaveError& e) {
        std::cerr << "vantix: " << e.what() << '\n';
    } catch (const vantix::host::HostError& e) {
        std::cerr << "vantix: editor error " << e.Number() << ": " << e.Description() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "vantix: " << e.what() << '\n';
    }
    return 2;
}
