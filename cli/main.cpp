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
    for (auto& command : AllCommands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.summary);
        sub->add_option("PROJECT_DIR", options.projectDirs,
                        "Project folders: one is the project scope, several the project group")
            ->required();
        sub->add_option("--component", options.component, "Narrow the command to one component");
        sub->add_flag("--json", options.json, "Print results as one JSON object");
        auto run = command.setup(*sub);
        sub->callback([&action, run] { action = run; });
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    localization::SetLanguage(options.language < 0 ? localization::eLanguageEnglish : options.language);
    Session session(options, std::cout, std::cerr);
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
