/*
 * Builds the HostError values that host calls throw: StandardDescription maps each named error
 * number to the editor's text, and RaiseError throws that number paired with its text.
 */
#include "host/host_error.h"

namespace vantix::host {

HostError::HostError(int number, std::string description) : m_lNumber(number), m_sDescription(std::move(description)) {}

std::string HostError::StandardDescription(int number) {
    switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::ProcedureNotFound: return "Sub or Function not defined";
    case err::FileNotFound: return "File not found";
    case err::PathNotFound: return "Path not found";
    case err::ObjectVariableNotSet: return "Object variable or With block variable not set";
    case err::NonModalFormsCannotBeShown: return "Must close or hide topmost modal form first";
    case err::ObjectRequired: return "Object required";
    // Numbers with no case here, ObjectDefined and MethodFailed among them, get "", so RaiseError
    // gives them an empty description.
    default: return "";
    }
}

void RaiseError(int number) { throw HostError(number, HostError::StandardDescription(number)); }

}  // namespace vantix::host
