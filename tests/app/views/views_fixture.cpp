/*
 * Supports the view tests with a single offscreen QApplication owned by a gtest environment and a
 * message handler that diverts the model tester's reports into a list. It also provides an
 * OrdersProject that loads the Orders fixture folder into the test editor and runs review, search
 * and statistics over the whole project. Each form is reached through its operation's results
 * window, whose document object is that form.
 */
#include "app/views/views_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

namespace vantix::app::testing {

namespace {

// Globals because a Qt message handler is a plain function. Each ModelTesterLog clears the list
// and remembers the handler it replaced.
std::vector<std::string> g_testerMessages;
QtMessageHandler g_previousHandler = nullptr;

void CollectTesterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Non-debug messages in the qt.modeltest category are kept and not passed on; everything else
    // goes to the handler that was installed before.
    if (context.category && std::string(context.category) == "qt.modeltest" && type != QtDebugMsg) {
        g_testerMessages.push_back(message.toStdString());
        return;
    }
    if (g_previousHandler) g_previousHandler(type, context, message);
}

// The cast is unchecked; a null window gives a null form.
std::shared_ptr<results::UserDocumentResults> FormOf(const std::shared_ptr<host::Window>& window) {
    // The results windows hold the form of their document.
    return window ? std::static_pointer_cast<results::UserDocumentResults>(window->DocObject()) : nullptr;
}

// Builds a project-scope request; text becomes a whole-word search string, and the other request
// arguments are left null or false.
operations::OperationRequest ProjectRequest(operations::OperationKind kind,
                                            const std::shared_ptr<host::VBProject>& project,
                                            const std::string& text = {}) {
    operations::LineSearchOptions search;
    search.sSearchedString = text;
    search.bWholeWord = true;
    return operations::testing::Request(kind, operations::OperationScope::Project, project, nullptr, false, search);
}

// The application made here goes before main returns: destroyed among the statics, it would
// outlive parts of Qt.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    // Runs after all tests, while Qt's own statics still exist.
    void TearDown() override { application.reset(); }

    static inline std::unique_ptr<QApplication> application;
};

// Registered during static initialization; gtest takes ownership of the environment.
const auto* const kApplicationEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

// Returns early when any application already exists, so repeated calls across tests share one.
void EnsureQtApplication() {
    if (QCoreApplication::instance()) return;
    // An explicit QT_QPA_PLATFORM is left as it is; otherwise the offscreen platform is used, so
    // no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication holds references to argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "test_app_views";
    static char* argv[] = {name, nullptr};
    QtApplicationEnvironment::application = std::make_unique<QApplication>(argc, argv);
}

ModelTesterLog::ModelTesterLog() {
    g_testerMessages.clear();
    g_previousHandler = qInstallMessageHandler(CollectTesterMessage);
}

ModelTesterLog::~ModelTesterLog() { qInstallMessageHandler(g_previousHandler); }

std::vector<std::string> ModelTesterLog::Messages() const { return g_testerMessages; }

OrdersProject::OrdersProject() {
    const auto folder = std::filesystem::path(VANTIX_TEST_FIXTURES) / "app" / "Orders";
    // at(0) throws if the folder loaded no project.
    project = host::files::LoadProjects(*editor.vbe, {folder.string()}).projects.at(0).project;
    // Each operation gets its own context, built after the project is loaded.
    review = std::make_unique<operations::ReviewSourceCodeOperation>(Context());
    find = std::make_unique<operations::FindOperation>(Context());
    statistics = std::make_unique<operations::StatisticsOperation>(Context());
}

// Results go to the editor's context, and IDE calls are recorded by ide.
operations::OperationContext OrdersProject::Context() {
    operations::OperationContext context;
    context.results = editor.ctx;
    context.ideState = &ide;
    return context;
}

void OrdersProject::Review() {
    review->ExecuteOperation(ProjectRequest(operations::OperationKind::ReviewSourceCode, project));
}

void OrdersProject::Find(const std::string& text) {
    find->ExecuteOperation(ProjectRequest(operations::OperationKind::Search, project, text));
}

void OrdersProject::Statistics() {
    statistics->ExecuteOperation(ProjectRequest(operations::OperationKind::Statistics, project));
}

std::shared_ptr<results::UserDocumentResults> OrdersProject::ReviewForm() const {
    return FormOf(review->objGetResultsWindow());
}

std::shared_ptr<results::UserDocumentResults> OrdersProject::FindForm() const {
    return FormOf(find->objGetResultsWindow());
}

std::shared_ptr<results::UserDocumentResults> OrdersProject::StatisticsForm() const {
    return FormOf(statistics->objGetResultsWindow());
}

}  // namespace vantix::app::testing
