#pragma once
// Calls into the editor with errors trapped: a failing call gives the fallback value, as the
// add-in's guarded reads do.

#include <exception>
#include <utility>

namespace vantix::code::detail {

template <class T, class F>
T Guarded(F&& fnCall, T fallback)
{
    try {
        return std::forward<F>(fnCall)();
    } catch (const std::exception&) {
        return fallback;
    }
}

template <class F>
bool TryCall(F&& fnCall)
{
    try {
        std::forward<F>(fnCall)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vantix::code::detail
