#pragma once
// What the view tests share: one Qt application without a display, the warnings the model tester
// reports, and the Orders project loaded into an in-memory editor with the operations that fill
// its results windows.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "host/files/project_folder.h"
#include "operations/find/find_operation.h"
#include "operations/operation_fixture.h"
#include "operations/review/review_source_code.h"
#include "operations/statistics.h"

namespace vantix::app::testing {

// Creates the application on first use (offscreen unless QT_QPA_PLATFORM says otherwise).
void EnsureQtApplication();

// Collects what QAbstractItemModelTester reports while it lives.
class ModelTesterLog {
public:
    ModelTesterLog();
    ~ModelTesterLog();
    ModelTesterLog(const ModelTesterLog&) = delete;
    ModelTesterLog& operator=(const ModelTesterLog&) = delete;

    std::vector<std::string> Messages() const;
};

class OrdersProject {
public:
    OrdersProject();

    operations::OperationContext Context();
    // Runs the operation over the whole project; its results window exists afterwards.
    void Review();
    void Find(const std::string& text);
    void Statistics();

    // The forms of the results windows the runs created; null before the first run.
    std::shared_ptr<results::UserDocumentResults> ReviewForm() const;
    std::shared_ptr<results::UserDocumentResults> FindForm() const;
    std::shared_ptr<results::UserDocumentResults> StatisticsForm() const;

    results::testing::Editor editor;
    operations::testing::RecordingIdeState ide;
    std::shared_ptr<host::VBProject> project;
    std::unique_ptr<operations::ReviewSourceCodeOperation> review;
    std::unique_ptr<operations::FindOperation> find;
    std::unique_ptr<operations::StatisticsOperation> statistics;
};

}  // namespace vantix::app::testing
