#pragma once
// The editor's run-time errors. Every host call that fails throws HostError carrying the
// number the real editor would raise, so features can trap exactly the numbers they expect.

#include <exception>
#include <string>

namespace vantix::host {

namespace err {
inline constexpr int InvalidProcedureCall = 5;  // invalid procedure call or argument
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int ProcedureNotFound = 35;
inline constexpr int FileNotFound = 53;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectVariableNotSet = 91;
inline constexpr int NonModalFormsCannotBeShown = 406;
inline constexpr int ObjectRequired = 424;
inline constexpr int ObjectDefined = -2147221504;  // vbObjectError
// E_FAIL: how the editor reports a method of its object model that could not do its work.
inline constexpr int MethodFailed = -2147467259;
}  // namespace err

class HostError : public std::exception {
public:
    HostError(int number, std::string description);
    int Number() const noexcept { return m_lNumber; }
    const std::string& Description() const noexcept { return m_sDescription; }
    const char* what() const noexcept override { return m_sDescription.c_str(); }

    // The editor's standard description for a known error number, "" otherwise.
    static std::string StandardDescription(int number);

private:
    int m_lNumber;
    std::string m_sDescription;
};

// Throws HostError(number, StandardDescription(number)).
[[noreturn]] void RaiseError(int number);

}  // namespace vantix::host
