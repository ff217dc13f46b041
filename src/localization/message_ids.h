#pragma once
// Names for the string-table messages the scope operations show or describe. The numbers are the
// ids of the six string tables (strings/*.txt).

namespace vantix::localization::message {

inline constexpr long PleaseWait = 802;
inline constexpr long ProcessingFile = 803;          // "Processing file %s of %s: %s"
inline constexpr long OpenXMLFileQuestion = 818;
inline constexpr long OperationInProgress = 820;
inline constexpr long NoActiveCodeWindow = 901;
inline constexpr long LineOutsideProcedure = 903;
inline constexpr long ErrorOpeningFile = 905;        // "Error opening '%s'"
inline constexpr long ProjectLocked = 926;           // "The project %s is locked."

}  // namespace vantix::localization::message
