#pragma once
// Names for the ids of the string tables' texts, so that code says which text it shows.

namespace vantix::localization::message {

inline constexpr long TextFilesFilter = 204;       // Text Files (*.txt)
inline constexpr long Project = 529;               // Project
inline constexpr long ProjectGroup = 530;          // Project Group
inline constexpr long ItemSingular = 804;          // item
inline constexpr long ItemPlural = 805;            // items
inline constexpr long GeneralDeclarations = 808;   // (General)-(Declarations)
inline constexpr long AreYouSure = 810;            // Are you sure?
inline constexpr long LineNotFound = 904;          // Line not found. Perhaps it has been removed.
inline constexpr long NothingSelected = 913;       // Select an item from the list.
inline constexpr long ClipboardUnavailable = 916;  // The Windows clipboard can not be used. ...

}  // namespace vantix::localization::message
