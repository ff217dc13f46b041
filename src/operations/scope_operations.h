#pragma once
// The scope operation objects the main object creates at start-up and keeps until shut-down, each
// registered once by name with the kinds it runs, the single entry through which it runs one, and
// the "last results window used".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "operations/i_operation.h"
#include "operations/operation_types.h"

namespace vantix::results {
class ResultsDocument;
}

namespace vantix::operations {

// One operation object: its name, the kinds it runs (their numbers are stored and passed), how it
// is made, and its results window. Register with Registration<T> so that the typed parts reach
// the object without a cast chain.
struct OperationRegistration {
    std::string name;
    std::vector<OperationKind> kinds;
    std::function<std::shared_ptr<IOperation>()> factory;
    // Whether "last results window used" brings its window back.
    bool recallsResultsWindow = false;
    // The document its results window shows; empty for an operation without one.
    std::function<results::ResultsDocument*(IOperation&)> resultsDocument;
    // Runs a kind on the procedure at the cursor; empty for an operation that only walks scopes.
    std::function<void(IOperation&, OperationKind)> runOnCurrentProcedure;
};

// A registration for objects of class T: make builds one; resultsOf and currentProcedure, when
// given, reach its results document and its current-procedure entry.
template <class T>
OperationRegistration Registration(std::string name, std::vector<OperationKind> kinds,
                                   std::function<std::shared_ptr<T>()> make,
                                   std::function<results::ResultsDocument*(T&)> resultsOf = {},
                                   std::function<void(T&, OperationKind)> currentProcedure = {}) {
    OperationRegistration registration;
    registration.name = std::move(name);
    registration.kinds = std::move(kinds);
    registration.factory = [make = std::move(make)]() -> std::shared_ptr<IOperation> { return make(); };
    // The factory made the object, so it is a T.
    if (resultsOf)
        registration.resultsDocument = [resultsOf = std::move(resultsOf)](IOperation& operation) {
            return resultsOf(static_cast<T&>(operation));
        };
    if (currentProcedure)
        registration.runOnCurrentProcedure = [currentProcedure = std::move(currentProcedure)](IOperation& operation,
                                                                                              OperationKind kind) {
            currentProcedure(static_cast<T&>(operation), kind);
        };
    return registration;
}

class ScopeOperations {
public:
    // Adds an operation object; Create makes them in registration order. Throws std::logic_error
    // for a name or a kind registered before.
    void Register(OperationRegistration registration);
    // Creates every registered object. Objects created earlier are dropped first.
    void Create();
    // Drops every object (shut-down); the registrations stay.
    void Clear();
    // The object that runs a kind; nothing when it is not registered or not created.
    std::shared_ptr<IOperation> objOperationOfKind(OperationKind kind) const;
    // The registration of the object that runs a kind, or nullptr.
    const OperationRegistration* objRegistrationOfKind(OperationKind kind) const;
    // The results document of the object that runs a kind; nullptr when there is none yet.
    results::ResultsDocument* objResultsDocument(OperationKind kind) const;
    // Runs a kind on the procedure at the cursor; false when its object has no such entry.
    bool bRunOnCurrentProcedure(OperationKind kind) const;

    // Recorded each time a results window becomes the active window.
    void SetLastResultsWindowType(OperationKind kind) { lastResultsWindowType = kind; }
    std::optional<OperationKind> lGetLastResultsWindowType() const { return lastResultsWindowType; }
    // Makes the last used results window visible again and gives it the focus (failures
    // ignored): only an object that recalls its window, and only when that window exists.
    void ShowLastResultsWindow() const;

private:
    struct Entry {
        OperationRegistration registration;
        std::shared_ptr<IOperation> object;
    };
    const Entry* objEntryOfKind(OperationKind kind) const;

    std::vector<Entry> entries;
    std::optional<OperationKind> lastResultsWindowType;
};

// Runs one scope operation: calls ExecuteOperation on it with the request and returns its result.
bool RunScopeOperation(IOperation& operation, const OperationRequest& request);

}  // namespace vantix::operations
