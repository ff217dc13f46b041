// vantix-editor: the desktop editor that hosts the add-in.

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/code_window.h"
#include "app/designer_window.h"
#include "app/editor_session.h"
#include "app/forms/qt_form_host.h"
#include "app/launch_options.h"
#include "app/main_window.h"
#include "app/make_platform.h"
#include "app/platform/qt_user_interface.h"
#include "app/screenshot_mode.h"
#include "cli/answers.h"
#include "cli/command.h"
#include "cli/session.h"
#include "host/code_module.h"
#include "host/code_pane.h"
#include "host/files/component_file.h"
#include "host/host_error.h"
#include "platform/text_case.h"
#include "shell/command_registry.h"
#include "shell/vantix.h"

namespace {

// Every failure after parsing exits with 2, the same code as a malformed command line.
int Fail(const std::string& message) {
    std::cerr << "vantix-editor: " << message << '\n';
    return 2;
}

// The cursor --open asks for must stand in the module, as exec's --at checks it.
std::string CheckPosition(vantix::host::CodeModule& code, const std::string& name, long line, long column) {
    const long lineCount = code.CountOfLines();
    if (line > std::max(lineCount, 1L))
        return "line " + std::to_string(line) + " is outside " + name + " (" + std::to_string(lineCount) + " lines)";
    // An empty module has no line to read, so its length counts as 0.
    const long length = lineCount == 0 ? 0 : static_cast<long>(code.Lines(line, 1).size());
    // The cursor may stand one past the last character: on a 10-character line column 11 passes
    // and 12 fails.
    if (column > length + 1)
        return "column " + std::to_string(column) + " is outside line " + std::to_string(line) + " of " + name + " (" +
               std::to_string(length) + " characters)";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    // argv[0], the program, is left out, as ParseLaunchOptions expects.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    vantix::app::LaunchOptions options;
    QString error;
    // Read before the application starts, so that --help and mistakes need no display.
    if (!vantix::app::ParseLaunchOptions(arguments, options, error)) {
        std::cerr << "vantix-editor: " << error.toStdString() << "\n(vantix-editor --help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << vantix::app::LaunchUsage().toStdString();
        return 0;
    }
    if (options.version) {
        // VANTIX_VERSION must expand to a string literal, joined to its neighbours at compile
        // time.
        std::cout << "vantix-editor " VANTIX_VERSION "\n";
        return 0;
    }
    const bool screenshot = !options.screenshot.isEmpty();
    // A screenshot is drawn without a display.
    if (screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantix Editor"));
    vantix::app::EditorSession session(vantix::app::MakePlatform());
    vantix::cli::Answers answers;
    if (!options.answers.isEmpty()) {
        try {
            // Read before the add-in connects: answers name fields, whose names do not follow the language.
            answers = vantix::cli::ReadAnswersFile(options.answers.toStdString(), session.Platform(),
                                                   vantix::localization::Texts::English());
        } catch (const vantix::cli::UsageError& e) {
            return Fail(e.what());
        }
    }
    QStringList loadMessages;
    try {
        std::vector<std::string> folders;
        for (const QString& folder : options.folders) folders.push_back(folder.toStdString());
        // Each warning is printed and also kept for the window's message list.
        for (const std::string& warning : session.OpenProjects(folders)) {
            std::cerr << "vantix-editor: warning: " << warning << '\n';
            loadMessages << QStringLiteral("warning: ") + QString::fromStdString(warning);
        }
    } catch (const vantix::host::files::LoadError& e) {
        std::cerr << "vantix-editor: " << e.what() << '\n';
        // A screenshot run stops at a load failure; an interactive run shows a message box, keeps
        // the message and goes on.
        if (screenshot) return 2;
        loadMessages << QStringLiteral("not opened: ") + QString::fromStdString(e.what());
        QMessageBox::critical(nullptr, QStringLiteral("Vantix Editor"), QString::fromStdString(e.what()));
    }
    // The window comes first: the add-in registers its hot keys on it as it connects.
    vantix::app::MainWindow window(session);
    if (!session.ConnectAddIn()) {
        std::cerr << "vantix-editor: the add-in could not start\n";
        // A failed connection does not stop the editor; it only matters below if an --action is
        // given.
        loadMessages << QStringLiteral("The add-in could not start: no settings file could be read or created.");
    }
    if (!loadMessages.isEmpty()) window.ShowMessages(loadMessages);
    window.RefreshFromModel();

    // Every action is checked before the first runs, so that a mistake changes nothing.
    std::vector<long> actions;
    for (const QString& text : options.actions) {
        vantix::shell::Vantix* addIn = session.AddIn();
        // The add-in is looked up inside the loop, so with no --action a failed connection never
        // fails the run.
        if (!addIn) return Fail("--action " + text.toStdString() + ": the add-in could not start");
        std::string name;
        try {
            actions.push_back(vantix::cli::ActionCodeOfCommand(addIn->Registry(), text.toStdString(), name));
        } catch (const vantix::cli::UsageError& e) {
            return Fail(std::string("--action: ") + e.what());
        }
        // A command whose bBuilt is false is refused here, before any action has run.
        if (!addIn->Registry().bBuilt(actions.back())) return Fail(name + ": this command's feature is not built yet");
    }

    // In screenshot mode nobody answers: modal windows are drawn and answered as exec answers them,
    // over the window at its final size.
    std::unique_ptr<vantix::app::ScreenshotMode> mode;
    if (screenshot) {
        // The answers move into the mode, which answers modal windows and records what it drew.
        mode = std::make_unique<vantix::app::ScreenshotMode>(std::move(answers), std::cerr);
        if (auto* ui = dynamic_cast<vantix::app::QtUserInterface*>(session.Platform().ui.get()))
            ui->SetScreenshotMode(mode.get());
        if (auto* forms = dynamic_cast<vantix::app::QtFormHost*>(session.Platform().forms.get()))
            forms->SetScreenshotMode(mode.get());
        window.resize(options.size);
        window.show();
        // Pending events are handled so the resize and show take effect before --open and the
        // actions raise windows.
        QApplication::processEvents();
    }

    if (!options.open.isEmpty()) {
        // A form named without a line opens its designer, as double-clicking it in the explorer does.
        const bool designer = options.line <= 0 && window.Designers().Open(options.open.toStdString());
        if (!designer && !window.OpenCodeWindow(options.open.toStdString()))
            return Fail("--open: no component " + options.open.toStdString() + " with code in the projects given");
        // The cursor is placed only when a line was given and a code window is active.
        if (options.line > 0 && window.ActiveCodeWindow()) {
            try {
                auto pane = window.ActiveCodeWindow()->Pane();
                auto code = pane->CodeModule();
                const std::string outside =
                    CheckPosition(*code, options.open.toStdString(), options.line, options.column);
                if (!outside.empty()) return Fail("--open: " + outside);
                // Equal start and end make an empty selection, which leaves just the cursor at
                // that spot.
                pane->SetSelection(options.line, options.column, options.line, options.column);
            } catch (const vantix::host::HostError& e) {
                return Fail("--open: " + e.Description());
            }
            window.RefreshFromModel();
        }
    }
    for (long action : actions) {
        // The window is refreshed after every action, so each one's effect is drawn before the
        // next runs.
        if (vantix::shell::Vantix* addIn = session.AddIn()) addIn->ExecuteAction(action);
        window.RefreshFromModel();
    }
    if (!screenshot) {
        window.show();
        // An interactive run hands over to Qt's event loop and exits with its code.
        return QApplication::exec();
    }
    // Events are handled once more so dialogs the actions left open are painted before the grab.
    QApplication::processEvents();
    if (!vantix::app::SaveScreenshot(window, options.screenshot, mode->Shots()))
        return Fail("cannot write " + options.screenshot.toStdString());
    // Answers that were never asked for only warn; they do not fail the run.
    for (const std::string& unused : mode->UnusedAnswers())
        std::cerr << "vantix-editor: warning: answers file: " << unused << '\n';
    // A refusal the mode recorded fails the run, but only after the picture has been written.
    if (!mode->Refusal().empty()) return Fail(mode->Refusal());
    return 0;
}
