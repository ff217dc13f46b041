#pragma once
// The command line's tool table: each command declares its options on its own CLI11 subcommand
// and runs against a session holding the loaded projects.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vantix::shell {
class CommandRegistry;
}  // namespace vantix::shell

namespace vantix::cli {

class Session;

struct GlobalOptions {
    std::string settingsFile;
    int language = -1;  // -1: from the settings
    bool json = false;
    std::vector<std::string> projectDirs;
    std::string component;   // --component, "" for the whole scope
    bool recursive = false;  // --recursive: each folder below a given one that holds components is a project
    bool noWait = false;     // a saving command fails instead of waiting for another run's lock
    std::uint64_t maxFileBytes = 64ull << 20;
};

struct Command {
    std::string name;
    std::string summary;
    // Declares the command's own options; returns the action that runs it and gives the exit code.
    std::function<std::function<int(Session&)>(CLI::App& sub)> setup;
    // False for commands that write nothing and need no settings file.
    bool needsSettings = true;
    // True for commands that also run without project folders (listing what they can do).
    bool projectsOptional = false;
};

// Every command, in the order --help lists them (cli/commands.cpp).
std::vector<Command> AllCommands();

// Registration functions, one per command file.
Command InfoCommand();
Command StatsCommand();
Command LineNumbersCommand();
Command SplitCommand();
Command CombineCommand();
Command FindCommand();
Command CallersCommand();
Command ReviewCommand();
Command XmlDocCommand();
Command ExecCommand();
Command SortProceduresCommand();
// exec --list: every registered command with its caption, action codes, place and whether it is built.
int ListCommands(Session& session);

// A command as exec and the editor's --action take it: a name of the command table (any letter
// case) or an action code. Gives the action code that runs it (for a name, its entry's in the code
// window's menu, else in the Tools menu, else its hot key's) and the name as the table spells it;
// UsageError with the message exec gives when nothing runs it.
long ActionCodeOfCommand(const shell::CommandRegistry& registry, const std::string& text, std::string& canonicalName);

// A UTF-8 argument in Windows-1252; UsageError when it holds characters the code page lacks.
std::string sFromArgument(const std::string& sUtf8, const std::string& sWhere);

}  // namespace vantix::cli
