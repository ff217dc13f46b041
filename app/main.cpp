// vantix-editor: the desktop editor that hosts the add-in.

#include <QApplication>
#include <QMessageBox>
#include <cstring>
#include <iostream>

#include "app/editor_session.h"
#include "app/launch_options.h"
#include "app/main_window.h"
#include "app/make_platform.h"
#include "host/files/component_file.h"

int main(int argc, char** argv) {
    // A screenshot is drawn without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantix Editor"));
    vantix::app::LaunchOptions options;
    QString error;
    if (!vantix::app::ParseLaunchOptions(QApplication::arguments().mid(1), options, error)) {
        std::cerr << "vantix-editor: " << error.toStdString() << '\n';
        return 2;
    }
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
    if (!session.ConnectAddIn()) std::cerr << "vantix-editor: the add-in could not start\n";

    vantix::app::MainWindow window(session);
    if (!options.open.isEmpty() && !window.OpenCodeWindow(options.open.toStdString())) {
        std::cerr << "vantix-editor: no component named " << options.open.toStdString() << '\n';
        return 2;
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
