// vantix exec COMMAND: runs one command of the add-in as the user runs it in the editor: a code
// pane opened on a component with the cursor or selection given, then a click on the command's
// entry (the code window's context menu, else the Tools menu's popup, else its hot key), or an
// action code sent to the dispatcher. Message boxes are printed and answered from a file; the
// modules the command changed are saved, or shown as a diff.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "cli/answers.h"
#include "cli/command.h"
#include "cli/console_user_interface.h"
#include "cli/result_printers.h"
#include "cli/saving.h"
#include "cli/session.h"
#include "host/host_error.h"
#include "operations/find/find_operation.h"
#include "operations/procedure_callers.h"
#include "operations/review/review_source_code.h"
#include "operations/statistics.h"
#include "platform/clipboard.h"
#include "platform/file_io.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"
#include "platform/text_number.h"
#include "shell/command_bar_layout.h"
#include "shell/command_registry.h"
#include "shell/command_table.h"
#include "shell/form_catalog.h"
#include "shell/vantix.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using shell::BarId;

struct ExecOptions {
    std::string command;
    // COMPONENT[:LINE[:COLUMN]] for the first step; it is parsed only when that step comes up.
    // RunExec rejects a step that has both this and select.
    std::string at;
    // COMPONENT:LINE:COLUMN-LINE:COLUMN for the first step; ParseSelect reads it.
    std::string select;
    std::string answersFile;
    bool diff = false;
    // When set, RunExec only prints the command list and returns, before any steps are collected
    // or projects loaded; fields does the same for one dialog.
    bool list = false;
    std::string fields;
    std::string selectControls;
    bool designer = false;
    std::vector<std::string> then;  // further steps, each "COMMAND [--at ...] [--select-controls ...]"
    std::string script;             // a file of steps, one a line
};

// One command of a run: what to click and where.
struct ExecStep {
    std::string command;
    std::string at;
    std::string select;
    std::string selectControls;
    // Set by --designer, or implied by a non-empty selectControls: the step then opens the form's
    // designer instead of a code pane.
    bool designer = false;
};

// Converts host text to UTF-8 before it reaches the console or a JSON value; titles, prompts,
// captions and clipboard text all pass through it.
std::string U(const std::string& text) { return platform::ToUtf8(text); }

// Where an entry of the add-in stands, in the order exec prefers them.
enum class Place { CodeWindow, ToolsMenu, Elsewhere };

// The two known popups are tested before their layout is looked up, so they are recognised even
// though they have a layout of their own. Example: an entry in a submenu whose parent is
// CodeWindowPopup gives CodeWindow. A bar with no popup layout ends the walk as Elsewhere.
Place PlaceOf(BarId bar) {
    // Popups nest a few levels deep; each step moves to the parent until a bar that is no popup.
    for (BarId at = bar;;) {
        if (at == BarId::CodeWindowPopup) return Place::CodeWindow;
        if (at == BarId::MainPopup) return Place::ToolsMenu;
        const shell::PopupLayout* popup = shell::objPopupLayout(at);
        if (!popup) return Place::Elsewhere;
        at = popup->eParent;
    }
}

// One command entry found in the registry's layout: the bar that holds it and the action code its
// click sends.
struct Entry {
    BarId bar;
    long action;
};

// Every entry of a slot in the add-in's bars, code window first, then the Tools menu, then the rest.
std::vector<Entry> EntriesOfSlot(const shell::CommandRegistry& registry, int slot) {
    // Each place makes one pass over all bars, so within a place the entries follow BarId order.
    // Only Command entries of the slot count. The result is empty when no bar holds the slot.
    std::vector<Entry> entries;
    for (Place place : {Place::CodeWindow, Place::ToolsMenu, Place::Elsewhere}) {
        for (int bar = 0; bar < shell::kBarIdCount; ++bar) {
            if (PlaceOf(static_cast<BarId>(bar)) != place) continue;
            for (const shell::EntryLayout& entry : registry.EntriesOf(static_cast<BarId>(bar)))
                if (entry.eKind == shell::EntryKind::Command && entry.iSlot == slot)
                    entries.push_back({static_cast<BarId>(bar), entry.lAction});
        }
    }
    return entries;
}

// True only when the slot's preferred (first) entry lies under the code window's popup; a slot
// without entries gives false. Only the --list output uses it.
bool bNeedsCodePane(const shell::CommandRegistry& registry, const shell::CommandDefinition& command) {
    const std::vector<Entry> entries = EntriesOfSlot(registry, command.slot);
    return !entries.empty() && PlaceOf(entries.front().bar) == Place::CodeWindow;
}

// How exec runs a command: a click on one control, or an action code sent to the dispatcher.
struct Run {
    std::string name;  // the command table's name, or the action code as given
    // For a click, the clicked entry's action; for a hot key, the command's hotKeyAction; for
    // numeric text, the parsed code. PrintResults and the step report use it in every case.
    long action = 0;
    std::shared_ptr<host::CommandBarControl> control;  // nothing: ExecuteAction(action)
    // Named in the error when the click fails ("its entry in the <how>") and nowhere else.
    std::string how;
};

// Empty for a bar with no popup layout, which objFindControl takes to mean any parent will do.
std::string sBarName(BarId bar) {
    const shell::PopupLayout* popup = shell::objPopupLayout(bar);
    return popup ? popup->sName : "";
}

// Searches the add-in's live buttons for the entry's slot and action; for a popup bar, the
// button's parent control must also carry the popup's name. A HostError raised while reading a
// button's control or parent skips that button. Returns null when no button matches.
std::shared_ptr<host::CommandBarControl> objFindControl(shell::Vantix& vantix, int slot, const Entry& entry) {
    const std::string barName = sBarName(entry.bar);
    for (const auto& button : vantix.CommandButtons()) {
        if (button->lSlot() != slot || button->lAction() != entry.action) continue;
        try {
            auto parent = button->Control()->Parent();
            if (barName.empty() || (parent && parent->Name() == barName)) return button->Control();
        } catch (const host::HostError&) {}
    }
    return nullptr;
}

// Numeric text is taken as an action code and is run through ExecuteAction with no control. Any
// other text is taken as a command name, and the control to click is chosen in this order: a live
// code window or Tools menu entry, then the hot key action, then a live entry elsewhere.
Run ResolveRun(shell::Vantix& vantix, const std::string& text) {
    Run run;
    run.name = text;
    // Empty text falls through to the name lookup. A digit string that ParseInt32 cannot read
    // becomes -1, which then has to have a route like any other code.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        run.action = platform::ParseInt32(text).value_or(-1);
        if (!vantix.Registry().objFindRoute(run.action))
            throw UsageError("exec: action code " + text + ": no command runs it (exec --list lists the codes)");
        run.how = "action code";
        return run;
    }
    const shell::CommandRegistry& registry = vantix.Registry();
    const shell::CommandDefinition* slot = nullptr;
    // The loop runs to the end, so if several names match ignoring case, the last one is used.
    for (const shell::CommandDefinition& candidate : registry.Commands())
        if (platform::bEqualsIgnoreCase1252(text, candidate.name)) slot = &candidate;
    if (!slot) throw UsageError("exec: unknown command '" + text + "' (exec --list lists the commands)");
    run.name = slot->name;
    const std::vector<Entry> entries = EntriesOfSlot(registry, slot->slot);
    // EntriesOfSlot sorts the entries by place, so the first Elsewhere entry means no code window
    // or Tools entry follows. An entry whose control is not found here moves the search on to the
    // next entry.
    for (const Entry& entry : entries) {
        const Place place = PlaceOf(entry.bar);
        if (place == Place::Elsewhere) break;
        if (auto control = objFindControl(vantix, slot->slot, entry)) {
            run.action = entry.action;
            run.control = control;
            run.how = place == Place::CodeWindow ? "code window menu" : "Tools menu";
            return run;
        }
    }
    // A hot key is preferred over entries on other bars. The control stays null, so the run goes
    // through ExecuteAction.
    if (slot->hotKeyAction != 0) {
        run.action = slot->hotKeyAction;
        run.how = "hot key";
        return run;
    }
    // Last resort: every entry again, Elsewhere ones included. The code window and Tools entries
    // are tried a second time and fail again as before.
    for (const Entry& entry : entries) {
        if (auto control = objFindControl(vantix, slot->slot, entry)) {
            run.action = entry.action;
            run.control = control;
            run.how = "menu entry";
            return run;
        }
    }
    throw UsageError("exec: " + run.name + ": the add-in has no entry for this command");
}

// The cursor or selection --at or --select asks for.
struct Cursor {
    std::string component;
    long startLine = 1, startColumn = 1, endLine = 1, endColumn = 1;
};

// Accepts digits only, at most 9 of them, so the value stays within 32 bits (999999999 at most);
// zero is rejected. Examples: "12" gives 12, while "0", "-3" and "1234567890" all raise a
// UsageError that names the option.
long lNumber(const std::string& text, const std::string& where) {
    const bool bDigits = std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    const auto number = bDigits && text.size() <= 9 ? platform::ParseInt32(text) : std::nullopt;
    if (!number || *number == 0)
        throw UsageError("exec: " + where + ": '" + text + "' is not a line or column number (1 or more)");
    return *number;
}

// Always returns at least one part: empty text gives one empty part, and separators side by side
// give empty parts. Example: "A::3" gives {"A", "", "3"}.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

Cursor ParseAt(const std::string& text) {
    const std::vector<std::string> parts = Split(text, ':');
    // parts[0] always exists because Split returns at least one part.
    if (parts.size() > 3 || parts[0].empty())
        throw UsageError("exec: --at " + text + ": expected COMPONENT[:LINE[:COLUMN]]");
    Cursor cursor;
    cursor.component = parts[0];
    if (parts.size() > 1) cursor.startLine = cursor.endLine = lNumber(parts[1], "--at " + text);
    if (parts.size() > 2) cursor.startColumn = cursor.endColumn = lNumber(parts[2], "--at " + text);
    return cursor;
}

Cursor ParseSelect(const std::string& text) {
    const std::size_t colon = text.find(':');
    // Example: "Module1:3:1-5:10" has its colon at 7, so ends is {"3:1", "5:10"}, from is {"3",
    // "1"} and to is {"5", "10"}, giving Cursor{Module1, 3, 1, 5, 10}. Without a colon, ends holds
    // one empty part and from has size 1. A second '-' makes ends size 3, which leaves to empty.
    // Both cases fail the test below.
    const std::vector<std::string> ends = Split(colon == std::string::npos ? "" : text.substr(colon + 1), '-');
    const std::vector<std::string> from = Split(ends[0], ':');
    const std::vector<std::string> to = ends.size() == 2 ? Split(ends[1], ':') : std::vector<std::string>{};
    // colon == 0 means the component name is empty.
    if (colon == 0 || colon == std::string::npos || from.size() != 2 || to.size() != 2)
        throw UsageError("exec: --select " + text + ": expected COMPONENT:LINE:COLUMN-LINE:COLUMN");
    const std::string where = "--select " + text;
    return {text.substr(0, colon), lNumber(from[0], where), lNumber(from[1], where), lNumber(to[0], where),
            lNumber(to[1], where)};
}

// Opens a code pane on the component with the cursor's selection, as a click there would, after
// checking each line and column against the module.
void PlaceCursor(Session& session, const Cursor& cursor, const std::string& option) {
    // Across all loaded projects in load order, the first component whose name matches ignoring
    // case wins. Its project is kept so that it can be made the active project.
    std::shared_ptr<host::memory::MemoryProject> project;
    std::shared_ptr<host::memory::MemoryComponent> component;
    for (const auto& folder : session.Loaded().projects)
        for (const auto& candidate : folder.memoryComponents)
            if (!component && platform::bEqualsIgnoreCase1252(candidate->Name(), cursor.component)) {
                component = candidate;
                project = folder.project;
            }
    if (!component)
        throw UsageError("exec: " + option + ": no component " + cursor.component + " in the projects given");
    auto code = component->Code();
    if (!code) throw UsageError("exec: " + option + ": " + component->Name() + " has no code module");
    const long lineCount = code->CountOfLines();
    auto checkPosition = [&](long line, long column) {
        if (line > std::max(lineCount, 1L))
            throw UsageError("exec: " + option + ": line " + std::to_string(line) + " is outside " + component->Name() +
                             " (" + std::to_string(lineCount) + " lines)");
        const long length = lineCount == 0 ? 0 : static_cast<long>(code->Lines(line, 1).size());
        if (column > length + 1)
            throw UsageError("exec: " + option + ": column " + std::to_string(column) + " is outside line " +
                             std::to_string(line) + " of " + component->Name() + " (" + std::to_string(length) +
                             " characters)");
    };
    checkPosition(cursor.startLine, cursor.startColumn);
    checkPosition(cursor.endLine, cursor.endColumn);
    auto pane = code->CodePane();
    pane->Show();
    pane->SetSelection(cursor.startLine, cursor.startColumn, cursor.endLine, cursor.endColumn);
    session.VBE().SetActiveVBProject(project);
    session.VBE().SetSelectedVBComponent(component);
}

// Opens the designer of the UserForm --at names and selects the controls --select-controls lists,
// as the user's selection there; the form becomes the selected component.
void PlaceDesigner(Session& session, const std::string& at, const std::string& names) {
    // A bare form name is required, and any colon is refused, so --at FORM:LINE cannot reach the
    // designer.
    if (at.empty() || at.find(':') != std::string::npos)
        throw UsageError("exec: --select-controls and --designer need --at FORM (a UserForm, without line)");
    std::shared_ptr<host::memory::MemoryProject> project;
    std::shared_ptr<host::memory::MemoryComponent> component;
    for (const auto& folder : session.Loaded().projects)
        for (const auto& candidate : folder.memoryComponents)
            if (!component && platform::bEqualsIgnoreCase1252(candidate->Name(), at)) {
                component = candidate;
                project = folder.project;
            }
    if (!component) throw UsageError("exec: --at " + at + ": no component " + at + " in the projects given");
    std::shared_ptr<host::Designer> designer = component->Designer();
    // The component needs both a designer and the MSForm type.
    if (!designer || component->Type() != host::vbext_ct_MSForm)
        throw UsageError("exec: --at " + at + ": " + component->Name() + " is not a UserForm");
    std::vector<std::string> selection;
    // Empty pieces are skipped, so "A,,B" and a trailing comma are accepted. An empty list opens
    // the designer with no control selected, which is what --designer alone does.
    for (const std::string& name : Split(names, ',')) {
        if (name.empty()) continue;
        try {
            // The name the designer reports for the control is kept, not the text given. A
            // HostError from Item becomes a usage error that names the missing control.
            selection.push_back(designer->Item(name)->Name());
        } catch (const host::HostError&) {
            throw UsageError("exec: --select-controls: " + component->Name() + " has no control " + name);
        }
    }
    // Every name is checked before the active project, the window or the selection changes, so a
    // wrong name leaves them as they were.
    session.VBE().SetActiveVBProject(project);
    component->DesignerWindow();
    session.VBE().SetSelectedVBComponent(component);
    designer->Select(selection);
}

// The words of a step, split at blanks; "..." keeps blanks inside one word.
std::vector<std::string> StepWords(const std::string& text, const std::string& where) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char ch : text) {
        if (ch == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((ch == ' ' || ch == '\t' || ch == '\r') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (quoted) throw UsageError("exec: " + where + ": a quote is not closed");
    if (inWord) words.push_back(word);
    return words;
}

// A fresh CLI11 app takes the same five options the first step gets from the command line. Parse
// errors, a missing COMMAND among them, become a UsageError prefixed with where the step came
// from.
ExecStep ParseStep(const std::string& text, const std::string& where) {
    std::vector<std::string> words = StepWords(text, where);
    ExecStep step;
    CLI::App app{"step"};
    app.add_option("COMMAND", step.command)->required();
    app.add_option("--at", step.at);
    app.add_option("--select", step.select);
    app.add_option("--select-controls", step.selectControls);
    app.add_flag("--designer", step.designer);
    // CLI11's parse of a vector expects the arguments in reverse order.
    std::reverse(words.begin(), words.end());
    try {
        app.parse(words);
    } catch (const CLI::ParseError& error) {
        throw UsageError("exec: " + where + ": " + error.what());
    }
    return step;
}

// The steps of the run in order: the command line's own, each --then, then the script's lines
// (blank lines and lines starting with "#" are skipped).
std::vector<ExecStep> CollectSteps(const ExecOptions& options) {
    // The first step exists only when COMMAND was given, so a run can consist of --then or
    // --script steps alone.
    std::vector<ExecStep> steps;
    if (!options.command.empty())
        steps.push_back({options.command, options.at, options.select, options.selectControls, options.designer});
    for (const std::string& text : options.then) steps.push_back(ParseStep(text, "--then " + text));
    if (!options.script.empty()) {
        std::string bytes;
        platform::FileError error;
        if (!platform::ReadWholeFile(options.script, bytes, &error))
            throw UsageError("exec: --script " + options.script + ": " + error.description);
        long lineNumber = 0;
        // lineNumber counts every line, skipped ones included, so an error names the line's real
        // number in the file. Example: a bad third line is reported as "steps.txt:3". Trailing
        // carriage returns and spaces are trimmed; leading blanks are skipped only to look for
        // "#".
        for (const std::string& raw : Split(bytes, '\n')) {
            ++lineNumber;
            std::string line = raw;
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            std::size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            steps.push_back(ParseStep(line, options.script + ":" + std::to_string(lineNumber)));
        }
    }
    return steps;
}

// Prints each message box as it appears and answers it from the answers file, else with its
// default button.
class MessageAnswerer {
public:
    // One instance serves the whole run, so the answer queue spans the steps: the first message of
    // step two takes whatever answer step one left. Records accumulate over the run, and RunExec
    // slices them by index for each step.
    MessageAnswerer(Session& session, std::deque<int> answers) : m_session(session), m_answers(std::move(answers)) {}

    int Answer(const std::string& prompt, int buttons, const std::string& title) {
        const std::vector<int> allowed = platform::HeadlessUserInterface::StyleButtons(buttons);
        std::string text;
        // Carriage returns are removed so that the prompt prints with plain line breaks.
        for (char ch : prompt)
            if (ch != '\r') text += ch;
        std::ostream& err = m_session.Err();
        err << "vantix: message: " << U(title) << "\n" << U(text) << "\nvantix: buttons: " << sButtonNames(allowed);
        // When the answers are used up, each message takes its default button.
        int answer = platform::HeadlessUserInterface::DefaultButtonAnswer(buttons);
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
            // An answer that is not one of this message's buttons is stored in m_refusal before
            // the throw. RunExec checks it after the click, so the run stops even if the add-in
            // catches the exception. No record is kept for a refused answer.
            if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end()) {
                err << '\n';
                m_refusal = "exec: answers file: " + sButtonName(answer) + " is not a button of this message (" +
                            sButtonNames(allowed) + ")";
                throw UsageError(m_refusal);
            }
        }
        err << "; answer: " << sButtonName(answer) << '\n';
        m_records.push_back({{"title", U(title)},
                             {"text", U(text)},
                             {"buttons", sButtonNames(allowed)},
                             {"answer", sButtonName(answer)}});
        // 0x70 masks the icon bits of the message box style. Example: vbYesNo (4) + vbCritical
        // (16) = 20, and 20 & 0x70 = 16, so the message counts as a failure and the exit code
        // becomes 1.
        if ((buttons & 0x70) == platform::vbCritical) m_failed = true;
        return answer;
    }

    const json& Records() const { return m_records; }
    bool Failed() const { return m_failed; }
    // Answers left in the queue at the end of the run; RunExec warns about them.
    std::size_t Unused() const { return m_answers.size(); }
    // The answer that was no button of its message, should the add-in have caught the error.
    const std::string& Refusal() const { return m_refusal; }

private:
    Session& m_session;
    std::deque<int> m_answers;
    json m_records = json::array();
    bool m_failed = false;
    std::string m_refusal;
};

// Hands the message boxes to an answerer for as long as it lives.
class AnswererInstalled {
public:
    AnswererInstalled(ConsoleUserInterface* console, MessageAnswerer& answerer) : m_console(console) {
        if (m_console)
            m_console->SetAnswerer([&answerer](const std::string& prompt, int buttons, const std::string& title) {
                return answerer.Answer(prompt, buttons, title);
            });
    }
    ~AnswererInstalled() {
        if (m_console) m_console->SetAnswerer(nullptr);
    }
    // Copying is deleted, since a copy's destructor would remove the answerer while the original
    // still counts on it.
    AnswererInstalled(const AnswererInstalled&) = delete;
    AnswererInstalled& operator=(const AnswererInstalled&) = delete;

private:
    ConsoleUserInterface* m_console;
};

// The results window a run filled, as the other commands print it; nothing for a run without one.
std::optional<json> PrintResults(Session& session, shell::Vantix& vantix, long action, std::ostream& out) {
    // Only a command whose definition has a resultsWindow callback, and whose callback returns a
    // kind, has results to print.
    const std::optional<shell::ActionRoute> route = vantix.Registry().objFindRoute(action);
    if (!route || !route->command->resultsWindow) return std::nullopt;
    const std::optional<operations::OperationKind> kind = route->command->resultsWindow();
    if (!kind) return std::nullopt;
    session.Operation(*kind);
    // With --json the results come back as a value and nothing is printed; as text they go to out
    // and the result is nullopt.
    const bool asJson = session.Options().json;
    // The registration of each operation gives its results document: a list for the statistics,
    // a tree for the others.
    results::ResultsDocument* shown = session.ResultsDocument(*kind);
    if (!shown) return std::nullopt;
    if (*kind == operations::OperationKind::Statistics) {
        const auto& document = static_cast<const results::StatisticsDocument&>(*shown);
        if (asJson) return StatisticsJson(session, document.ListViewResults());
        PrintControlContent(out, document);
        return std::nullopt;
    }
    const auto* document = static_cast<const results::TreeResultsDocument*>(shown);
    std::string name;
    // Tree kinds other than review, callers and find return nothing, even when a document exists.
    switch (*kind) {
    case operations::OperationKind::ReviewSourceCode: name = "review"; break;
    case operations::OperationKind::ProcedureCallers: name = "callers"; break;
    case operations::OperationKind::Search: name = "find"; break;
    default: return std::nullopt;
    }
    if (!document) return std::nullopt;
    if (asJson) return ResultTreeJson(session, *document, name);
    PrintControlContent(out, *document);
    return std::nullopt;
}

// The file dialogs the run showed, which the headless user interface cancels.
json FileDialogs(Session& session, std::size_t from) {
    json dialogs = json::array();
    const auto& records = session.UserInterface().FileDialogs();
    for (std::size_t i = from; i < records.size(); ++i) {
        const char* form = records[i].save ? "save file" : "open file";
        session.Err() << "vantix: dialog: " << form << ": "
                      << (records[i].answer ? "chose " + U(*records[i].answer) : std::string("cancelled")) << '\n';
        dialogs.push_back({{"form", form},
                           {"fields", {{"filter", U(records[i].request.filter)}}},
                           {"click", records[i].answer ? (records[i].save ? "Save" : "Open") : "Cancel"}});
    }
    return dialogs;
}

// What an action code works on, as its route takes it.
std::string sScopeOfAction(const shell::CommandRegistry& registry, long action) {
    // Empty for an action without a route and for ScopeRule::None; callers leave empty scopes out.
    const std::optional<shell::ActionRoute> route = registry.objFindRoute(action);
    if (!route) return "";
    switch (route->eScope) {
    case shell::ScopeRule::ProjectGroup: return "project group";
    case shell::ScopeRule::ProjectWindowSelection: return "selected component, else its project";
    case shell::ScopeRule::SelectedComponent: return "selected component";
    case shell::ScopeRule::CurrentProcedure: return "selection, else procedure";
    case shell::ScopeRule::None: break;
    }
    return "";
}

// A caption as a list shows it: without the "&" that marks its access key ("&&" stands for "&").
std::string sPlainCaption(const std::string& caption) {
    // Example: "&Find && Replace" gives "Find & Replace". A lone "&" at the end is dropped.
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            plain += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            plain += '&';
            ++i;
        }
    }
    return plain;
}

// Lists the registered commands without loading any project. In JSON mode all entries are gathered
// and printed once at the end; as text, each command gives one tab-separated line, with "-" for an
// empty field.
int ListRegisteredCommands(Session& session) {
    shell::Vantix& vantix = session.AddIn();
    const shell::CommandRegistry& registry = vantix.Registry();
    // Built now, so that the captions follow --language.
    const shell::CommandTable table = shell::BuildCommandTable(registry, vantix.Texts());
    json list = json::array();
    for (const shell::CommandDefinition& command : registry.Commands()) {
        const std::vector<long> codes = registry.ActionCodes(command);
        // A command counts as built when at least one of its codes is built; a command without
        // codes is not.
        const bool built = std::any_of(codes.begin(), codes.end(), [&](long code) { return registry.bBuilt(code); });
        const std::string caption = sPlainCaption(table.Slot(command.slot).sCaption);
        const bool needsCodePane = bNeedsCodePane(registry, command);
        if (session.Options().json) {
            json scopes = json::object();
            for (long code : codes)
                if (std::string scope = sScopeOfAction(registry, code); !scope.empty())
                    scopes[std::to_string(code)] = scope;
            list.push_back({{"name", command.name},
                            {"caption", U(caption)},
                            {"actionCodes", codes},
                            {"needsCodePane", needsCodePane},
                            {"built", built},
                            {"scopes", scopes}});
            continue;
        }
        std::string codeText, scopeText;
        for (long code : codes) {
            codeText += (codeText.empty() ? "" : ",") + std::to_string(code);
            if (std::string scope = sScopeOfAction(registry, code); !scope.empty())
                scopeText += (scopeText.empty() ? "" : "; ") + std::to_string(code) + ": " + scope;
        }
        session.Out() << command.name << '\t' << U(caption) << '\t' << (codeText.empty() ? "-" : codeText) << '\t'
                      << (needsCodePane ? "code pane" : "-") << '\t' << (built ? "built" : "not built yet") << '\t'
                      << (scopeText.empty() ? "-" : scopeText) << '\n';
    }
    if (session.Options().json) session.Out() << json{{"commands", list}}.dump(2) << '\n';
    return 0;
}

// exec --fields FORM: what an answers file can set and click in that dialog.
int ListFields(Session& session, const std::string& name) {
    session.AddIn();
    std::optional<shell::FormDescription> description = shell::DescribeForm(name, session.Platform(), session.Texts());
    // For an unknown form, the error lists every hosted form name, separated by commas.
    if (!description) {
        std::string names;
        for (const std::string& form : shell::HostedFormNames()) names += (names.empty() ? "" : ", ") + form;
        throw UsageError("exec --fields: no command shows a dialog named " + name + " (dialogs: " + names + ")");
    }
    PrintFormFields(description->surface, session.Options().json, session.Out());
    return 0;
}

// The order is fixed: the listing modes, the steps, a check of each step's options, the answers
// file, the projects, the resolution of every step, the queued answers, then the steps' clicks.
// Warnings come next, then the save or diff, and the JSON report last.
int RunExec(Session& session, const ExecOptions& options) {
    if (options.list) return ListRegisteredCommands(session);
    if (!options.fields.empty()) return ListFields(session, options.fields);
    const std::vector<ExecStep> steps = CollectSteps(options);
    if (steps.empty()) throw UsageError("exec: give a COMMAND (exec --list lists them)");
    if (session.Options().projectDirs.empty()) throw UsageError("exec: give the project folders to run it on");
    for (const ExecStep& step : steps) {
        if (!step.at.empty() && !step.select.empty()) throw UsageError("exec: give --at or --select, not both");
        if ((!step.selectControls.empty() || step.designer) && !step.select.empty())
            throw UsageError("exec: --select-controls and --designer go with --at FORM, not --select");
    }
    Answers answers = options.answersFile.empty()
                          ? Answers{}
                          : ReadAnswersFile(options.answersFile, session.Platform(), session.Texts());
    // With --diff the projects load read-only, and SaveOrDiff later prints the changes instead of
    // writing them.
    session.LoadProjects(options.diff ? Session::Access::Read : Session::Access::Save);
    shell::Vantix& vantix = session.AddIn();
    // Every step is checked before the first runs, so that a mistake in a later one changes nothing.
    std::vector<Run> runs;
    for (const ExecStep& step : steps) {
        runs.push_back(ResolveRun(vantix, step.command));
        // Any step whose action is not built stops the run here, before the first click.
        if (!vantix.Registry().bBuilt(runs.back().action))
            throw UsageError("exec: " + runs.back().name + ": this command's feature is not built yet");
    }

    // Counted before the loop for the unused-file warning. Each queued file answers the next file
    // dialog in order; an empty entry cancels it.
    const std::size_t filesGiven = answers.files.size();
    for (const std::optional<std::string>& file : answers.files) session.UserInterface().QueueFileDialogAnswer(file);
    // The message answers are copied into the answerer's queue; the form answers move to the
    // session's form handler.
    MessageAnswerer answerer(session, answers.messages);
    session.Forms().SetAnswers(std::move(answers.forms));
    // The clipboard is the run's own, in memory: what one step copies, the next one pastes.
    platform::Clipboard& clipboard = *session.Platform().clipboard;
    const std::size_t fileDialogsAtStart = session.UserInterface().FileDialogs().size();
    const bool asJson = session.Options().json;
    // With --diff, standard output carries the diff alone, so that it can go straight to git apply.
    std::ostream& textOut = options.diff ? session.Err() : session.Out();
    json reports = json::array();
    bool failed = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ExecStep& step = steps[i];
        const Run& run = runs[i];
        // A designer step takes precedence over --at's code pane. A step with no position at all
        // leaves the pane, selection and selected component as the earlier steps left them.
        if (!step.selectControls.empty() || step.designer) {
            PlaceDesigner(session, step.at, step.selectControls);
        } else {
            if (!step.at.empty()) PlaceCursor(session, ParseAt(step.at), "--at " + step.at);
            if (!step.select.empty()) PlaceCursor(session, ParseSelect(step.select), "--select " + step.select);
        }
        // Held in an optional so that it can be removed right after the click, before the results
        // print, and is still removed if the click throws.
        std::optional<AnswererInstalled> installed;
        installed.emplace(dynamic_cast<ConsoleUserInterface*>(&session.UserInterface()), answerer);
        // Each counter is taken just before the click, so the step's report covers only what this
        // click added.
        const std::optional<std::string> clipboardBefore = clipboard.Get(platform::clipboard_format::Text);
        const int errorReportsBefore = session.ErrorReportsShown();
        const std::size_t fileDialogsBefore = session.UserInterface().FileDialogs().size();
        const std::size_t messagesBefore = answerer.Records().size();
        const std::size_t formsBefore = session.Forms().Records().size();
        const bool failedBefore = answerer.Failed();
        // A HostError from the click becomes a usage error that names the entry; ExecuteAction's
        // errors are not wrapped here.
        if (run.control) {
            try {
                run.control->Execute();
            } catch (const host::HostError& e) {
                throw UsageError("exec: " + run.name + ": its entry in the " + run.how + " cannot be clicked (" +
                                 e.Description() + ")");
            }
        } else {
            vantix.ExecuteAction(run.action);
        }
        installed.reset();
        // These throws leave RunExec before SaveOrDiff, so a refused answer saves nothing from any
        // step.
        if (!answerer.Refusal().empty()) throw UsageError(answerer.Refusal());
        if (!session.Forms().Refusal().empty()) throw UsageError(session.Forms().Refusal());
        json dialogs = json::array();
        const json allForms = session.Forms().Records();
        for (std::size_t k = formsBefore; k < allForms.size(); ++k) dialogs.push_back(allForms[k]);
        // Form records come first, then file dialogs, in one "forms" list.
        for (json& dialog : FileDialogs(session, fileDialogsBefore)) dialogs.push_back(std::move(dialog));
        json messages = json::array();
        const json allMessages = answerer.Records();
        for (std::size_t k = messagesBefore; k < allMessages.size(); ++k) messages.push_back(allMessages[k]);

        const std::optional<json> results = PrintResults(session, vantix, run.action, textOut);
        const std::optional<std::string> clipboardAfter = clipboard.Get(platform::clipboard_format::Text);
        // Only a new, different text counts as a change; a step that empties the clipboard does
        // not. As text, the new clipboard text is printed.
        const bool clipboardChanged = clipboardAfter && clipboardAfter != clipboardBefore;
        if (clipboardChanged && !asJson) textOut << U(*clipboardAfter) << '\n';
        // A step fails when it shows a new critical message or a new error report. The later steps
        // still run, and the run's exit code becomes 1.
        const bool stepFailed =
            (answerer.Failed() && !failedBefore) || session.ErrorReportsShown() > errorReportsBefore;
        failed = failed || stepFailed;
        reports.push_back({{"command", run.name},
                           {"actionCode", run.action},
                           {"messages", messages},
                           {"forms", dialogs},
                           {"results", results ? *results : json()},
                           {"clipboard", clipboardChanged ? json(U(*clipboardAfter)) : json()}});
    }

    // An answer nothing asked for usually means a command went another way than expected.
    const std::size_t filesUsed = session.UserInterface().FileDialogs().size() - fileDialogsAtStart;
    if (answerer.Unused() > 0)
        session.Err() << "vantix: warning: answers file: " << answerer.Unused()
                      << " message answer(s) not used: no message box asked for them\n";
    if (filesGiven > filesUsed)
        session.Err() << "vantix: warning: answers file: " << filesGiven - filesUsed
                      << " file answer(s) not used: no file dialog asked for them\n";
    for (const std::string& form : session.Forms().UnusedAnswers())
        session.Err() << "vantix: warning: answers file: " << form << ": answer not used: the dialog was not shown\n";

    // Runs once after all steps, so the changes of every step are saved, or diffed, together.
    const SavedFiles saved = SaveOrDiff(session, options.diff);
    if (asJson) {
        json report;
        // A single step gives a flat report with its fields at the top; several steps are nested
        // under "steps", with one "changed" list for all.
        if (reports.size() == 1) {
            const json& step = reports.front();
            report = json{{"command", step["command"]},    {"actionCode", step["actionCode"]},
                          {"messages", step["messages"]},  {"forms", step["forms"]},
                          {"changed", saved.changed},      {"results", step["results"]},
                          {"clipboard", step["clipboard"]}};
        } else {
            report = json{{"steps", reports}, {"changed", saved.changed}};
        }
        if (options.diff) report["diff"] = U(saved.diff);
        session.Out() << report.dump(2) << '\n';
    }
    // Failed steps still have their changes saved; only the exit code reports the failure.
    return failed ? 1 : 0;
}

}  // namespace

// Resolves a command as ResolveRun does, but from the registry's layout alone, without looking for
// live controls. It takes the first code window or Tools entry, else the hot key, else the first
// remaining entry. canonicalName receives the command table's name, or the text itself for an
// action code.
long ActionCodeOfCommand(const shell::CommandRegistry& registry, const std::string& text, std::string& canonicalName) {
    canonicalName = text;
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        const long action = platform::ParseInt32(text).value_or(-1);
        if (!registry.objFindRoute(action))
            throw UsageError("action code " + text + ": no command runs it (vantix exec --list lists the codes)");
        return action;
    }
    // Unlike ResolveRun, this returns the first command whose name matches ignoring case.
    for (const shell::CommandDefinition& command : registry.Commands()) {
        if (!platform::bEqualsIgnoreCase1252(text, command.name)) continue;
        canonicalName = command.name;
        const std::vector<Entry> entries = EntriesOfSlot(registry, command.slot);
        for (const Entry& entry : entries)
            if (PlaceOf(entry.bar) != Place::Elsewhere) return entry.action;
        if (command.hotKeyAction != 0) return command.hotKeyAction;
        // Reaching this line means every entry is Elsewhere, so front is the first of them.
        if (!entries.empty()) return entries.front().action;
        throw UsageError(std::string(command.name) + ": the add-in has no entry for this command");
    }
    throw UsageError("unknown command '" + text + "' (vantix exec --list lists the commands)");
}

// Builds the exec subcommand. projectsOptional lets --list and --fields run without projects,
// while RunExec itself demands project folders for a real run.
Command ExecCommand() {
    Command command;
    command.name = "exec";
    command.summary = "Runs any command of the add-in as if clicked, at a cursor or selection, answering its questions";
    command.projectsOptional = true;
    command.setup = [](CLI::App& sub) {
        // The options are shared with the returned runner, so the values CLI11 writes while
        // parsing are still there when the runner executes.
        auto options = std::make_shared<ExecOptions>();
        sub.add_option("COMMAND", options->command,
                       "A command name of the command table (case-insensitive) or an action code");
        sub.add_option("--at", options->at, "Open a code pane on COMPONENT[:LINE[:COLUMN]] with the cursor there");
        sub.add_option("--select", options->select, "Open a code pane on COMPONENT:LINE:COLUMN-LINE:COLUMN, selected");
        sub.add_option("--answers", options->answersFile,
                       "JSON file answering the message boxes and dialogs: {\"messages\": [\"Yes\", \"No\"], "
                       "\"forms\": {\"FormFind\": [{\"fields\": {\"Find\": \"Total\"}, \"click\": \"Find Next\"}]}, "
                       "\"files\": [\"out.xml\"]}; each file dialog takes the next file (null cancels it)");
        sub.add_flag("--diff", options->diff, "Save nothing; print a unified diff of every file the command changed");
        sub.add_option("--fields", options->fields,
                       "List the fields and buttons an answers file can give the dialog FORM (e.g. FormFind)");
        sub.add_option("--select-controls", options->selectControls,
                       "Open the designer of the --at form and select these controls (NAME,NAME,...)");
        sub.add_flag("--designer", options->designer, "Open the designer of the --at form instead of its code");
        sub.add_option("--then", options->then,
                       "Run another command after this one in the same run (its words in quotes: "
                       "\"PasteControlWithCode --at FormB --designer\"); repeatable, the clipboard carries over")
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        sub.add_option("--script", options->script,
                       "Run the commands of FILE after the others, one a line with its own --at, --select, "
                       "--select-controls, --designer; lines starting with # are skipped");
        sub.add_flag("--list", options->list,
                     "List every command: name, caption, action codes, whether it needs a code pane, whether built, "
                     "and what each action code works on (project group, component, procedure)");
        return std::function<int(Session&)>([options](Session& session) { return RunExec(session, *options); });
    };
    return command;
}

// Prints the same listing as exec --list, as text or as JSON depending on the session's options.
int ListCommands(Session& session) { return ListRegisteredCommands(session); }

}  // namespace vantix::cli
