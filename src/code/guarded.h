#pragma once
// Calls into the editor with its errors trapped, as the add-in's guarded reads do: the editor
// raises for reads it cannot answer (a locked project, a component without code), and a command
// goes on with a fallback instead of stopping.

#include <exception>
#include <utility>

namespace vantix::code {

// The call's value, or the fallback when the call raised.
template <class T, class F>
T GuardedRead(F&& call, T fallback) {
    try {
        return std::forward<F>(call)();
    } catch (const std::exception&) {
        return fallback;
    }
}

// Whether the call ran without raising.
template <class F>
bool GuardedCall(F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vantix::code
