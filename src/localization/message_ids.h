#pragma once
// Names for the ids of the string tables' texts (strings/*.txt), so that code says which text it
// shows. Sorted by id; the comment is the English text.

namespace vantix::localization::message {

inline constexpr long AddInTitle = 4;                    // Vantix 3.0
inline constexpr long AddInMenuCaption = 10;             // V&antix
inline constexpr long TextFilesFilter = 204;             // Text Files (*.txt)
inline constexpr long OK = 275;                          // OK
inline constexpr long Cancel = 276;                      // Cancel
inline constexpr long FindCaption = 450;                 // Find
inline constexpr long FindLabel = 451;                   // &Find
inline constexpr long FindNext = 452;                    // Find &Next
inline constexpr long ScopeFrame = 453;                  // Scope
inline constexpr long CurrentProcedureOption = 454;      // Current &Procedure
inline constexpr long ModuleOption = 455;                // &Module
inline constexpr long ProjectOption = 456;               // Pro&ject
inline constexpr long ProjectGroupOption = 457;          // Project &Group
inline constexpr long SelectionOption = 458;             // Select&ion
inline constexpr long FindWholeWordOnly = 459;           // Find Whole Word &Only
inline constexpr long TreatUnderscoreAsSeparator = 460;  // &Treat the character "_" as word separator
inline constexpr long MatchCase = 461;                   // Match Ca&se
inline constexpr long UsePatternMatching = 462;          // &Use Pattern Matching
inline constexpr long ExcludeComments = 463;             // E&xclude Comments
inline constexpr long OptionsFrame = 464;                // Options
inline constexpr long ModuleTypeForm = 522;
inline constexpr long ModuleTypeModule = 523;
inline constexpr long ModuleTypeClassModule = 524;
inline constexpr long ModuleTypeDesigner = 527;
inline constexpr long Project = 529;       // Project
inline constexpr long ProjectGroup = 530;  // Project Group
inline constexpr long ModuleTypeDocument = 531;
inline constexpr long ReplaceWith = 600;              // &Replace With:
inline constexpr long Replace = 601;                  // R&eplace
inline constexpr long ReplaceAll = 602;               // Replace &All
inline constexpr long EmptyClipboard = 776;           // Empty
inline constexpr long PleaseWait = 802;               // Please, wait...
inline constexpr long ProcessingFile = 803;           // Processing file %s of %s: %s
inline constexpr long ItemSingular = 804;             // item
inline constexpr long ItemPlural = 805;               // items
inline constexpr long ErrorReportIntroduction = 807;  // An error has occurred in the application. ...
inline constexpr long GeneralDeclarations = 808;      // (General)-(Declarations)
inline constexpr long AreYouSure = 810;               // Are you sure?
inline constexpr long OpenXMLFileQuestion = 818;      // Do you want to open the XML file?
inline constexpr long OperationInProgress = 820;      // Operation In Progress...
inline constexpr long NoActiveCodeWindow = 901;       // There is no active code window.
inline constexpr long LineNotInProcedure = 903;       // The line from the cursor doesn't belong to a procedure.
inline constexpr long LineNotFound = 904;             // Line not found. Perhaps it has been removed.
inline constexpr long ErrorOpeningFile = 905;         // Error opening '%s'
inline constexpr long SettingsSaveError = 911;  // The following error has occurred while saving the configuration ...
inline constexpr long NothingSelected = 913;    // Select an item from the list.
inline constexpr long ClipboardUnavailable = 916;  // The Windows clipboard can not be used. ...
inline constexpr long FileDoesNotExist = 922;      // The file '%s' does not exist.
inline constexpr long ProjectLocked = 926;         // The project %s is locked.
inline constexpr long ProcedureDuplicated = 928;   // The file %s has the procedure '%s' duplicated.

}  // namespace vantix::localization::message
