/*
 * Holds the operation objects as entries in registration order, each pairing a registration with
 * the object its factory made, and finds them by kind through one linear scan that every lookup
 * shares. Register must come before Create, since Create builds only the entries already present;
 * Clear drops the objects but keeps the entries, so a later Create builds them again.
 */
#include "operations/scope_operations.h"

#include <algorithm>
#include <stdexcept>

namespace vantix::operations {

// Compares the new registration with each one already present: the same name, or any of its kinds
// listed by an earlier entry, throws before anything is appended, which keeps each kind with at
// most one entry.
void ScopeOperations::Register(OperationRegistration registration) {
    for (const Entry& entry : entries) {
        if (entry.registration.name == registration.name)
            throw std::logic_error("operation " + registration.name + " is registered twice");
        for (OperationKind kind : registration.kinds)
            if (std::find(entry.registration.kinds.begin(), entry.registration.kinds.end(), kind) !=
                entry.registration.kinds.end())
                throw std::logic_error("operation " + registration.name + ": kind " + std::to_string(NumberOf(kind)) +
                                       " belongs to " + entry.registration.name);
    }
    entries.push_back({std::move(registration), nullptr});
}

void ScopeOperations::Create() {
    // Dropping first means a second Create replaces every object rather than keeping old ones; an
    // entry without a factory stays empty.
    Clear();
    for (Entry& entry : entries)
        if (entry.registration.factory) entry.object = entry.registration.factory();
}

void ScopeOperations::Clear() {
    for (Entry& entry : entries) entry.object.reset();
}

// Returns the first entry listing the kind, which Register keeps the only one.
const ScopeOperations::Entry* ScopeOperations::objEntryOfKind(OperationKind kind) const {
    for (const Entry& entry : entries)
        if (std::find(entry.registration.kinds.begin(), entry.registration.kinds.end(), kind) !=
            entry.registration.kinds.end())
            return &entry;
    return nullptr;
}

std::shared_ptr<IOperation> ScopeOperations::objOperationOfKind(OperationKind kind) const {
    const Entry* entry = objEntryOfKind(kind);
    return entry ? entry->object : nullptr;
}

const OperationRegistration* ScopeOperations::objRegistrationOfKind(OperationKind kind) const {
    const Entry* entry = objEntryOfKind(kind);
    return entry ? &entry->registration : nullptr;
}

results::ResultsDocument* ScopeOperations::objResultsDocument(OperationKind kind) const {
    const Entry* entry = objEntryOfKind(kind);
    if (!entry || !entry->object || !entry->registration.resultsDocument) return nullptr;
    return entry->registration.resultsDocument(*entry->object);
}

bool ScopeOperations::bRunOnCurrentProcedure(OperationKind kind) const {
    const Entry* entry = objEntryOfKind(kind);
    if (!entry || !entry->object || !entry->registration.runOnCurrentProcedure) return false;
    entry->registration.runOnCurrentProcedure(*entry->object, kind);
    return true;
}

void ScopeOperations::ShowLastResultsWindow() const {
    if (!lastResultsWindowType) return;
    const Entry* entry = objEntryOfKind(*lastResultsWindowType);
    // Statistics and the progress-only operations are not recalled.
    if (!entry || !entry->registration.recallsResultsWindow || !entry->object) return;
    std::shared_ptr<host::Window> window = entry->object->objGetResultsWindow();
    if (!window) return;
    // Each call has its own try, so a window that fails to show still gets the focus attempt.
    try {
        window->SetVisible(true);
    } catch (const host::HostError&) {}
    try {
        window->SetFocus();
    } catch (const host::HostError&) {}
}

bool RunScopeOperation(IOperation& operation, const OperationRequest& request) {
    return operation.ExecuteOperation(request);
}

}  // namespace vantix::operations
