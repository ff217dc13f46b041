// vantix-editor: the desktop editor that hosts the add-in.

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "app/code_window.h"
#include "app/designer_window.h"
#include "app/editor_session.h"
#include "app/launch_options.h"
#include "app/main_window.h"
#include "app/make_platform.h"
#include "host/files/component_file.h"
#include "host/host_error.h"
#include "shell/vantix.h"

int main(int argc, char** argv) {
    QStringList arguments;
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
    // A screenshot is drawn without a display.
    if (!options.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantix Editor"));
    vantix::app::EditorSession session(vantix::app::MakePlatform());
    try {
        std::vector<std::string> folders;
        for (const QString& folder : options.folders) folders.push_back(folder.toStdString());
        for (const std::string& warning : session.OpenProjects(folders))
            std::cerr << "vantix-editor: warning: " << warning << '\n';
    } catch (const vantix::host::files::LoadError& e) {
        std::cerr << "vantix-editor: " << e.what() << '\n';
        if (!options.screenshot.isEmpty()) return 2;
        QMessageBox::critical(nullptr, QStringLiteral("Vantix Editor"), QString::fromStdString(e.what()));
    }
    // The window comes first: the add-in registers its hot keys on it as it connects.
    vantix::app::MainWindow window(session);
    if (!session.ConnectAddIn()) std::cerr << "vantix-editor: the add-in could not start\n";
    window.RefreshFromModel();
    // A form named without a line opens its designer, as double-clicking it in the explorer does.
    const bool designer = options.line <= 0 && window.Designers().Open(options.open.toStdString());
    if (!options.open.isEmpty() && !designer && !window.OpenCodeWindow(options.open.toStdString())) {
        std::cerr << "vantix-editor: no component named " << options.open.toStdString() << '\n';
        return 2;
    }
    if (options.line > 0 && window.ActiveCodeWindow()) {
        try {
            window.ActiveCodeWindow()->Pane()->SetSelection(options.line, options.column, options.line, options.column);
        } catch (const vantix::host::HostError& e) {
            std::cerr << "vantix-editor: --open: " << e.Description() << '\n';
            return 2;
        }
        window.RefreshFromModel();
    }
    for (long action : options.actions) {
        if (vantix::shell::Vantix* addIn = session.AddIn()) addIn->ExecuteAction(action);
        window.RefreshFromModel();
    }
    if (!options.screenshot.isEmpty()) {
        window.resize(options.size);
        window.show();
        QApplication::processEvents();
        if (!vantix::app::SaveScreenshot(window, options.screenshot)) {
            std::cerr << "vantix-editor: cannot write " << options.screenshot.toStdString() << '\n';
            return 2;
        }
        return 0;
    }
    window.show();
    return QApplication::exec();
}
