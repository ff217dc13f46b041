#pragma once
// Favorite procedures: places the user marked (project, component, procedure) to jump back to,
// across the open projects. The list keeps the order of adding, each entry once, and lives in
// the per-user store under the add-in's key as "FavoriteProcedure1", "FavoriteProcedure2", ...

#include <memory>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "host/vbe.h"
#include "platform/user_store.h"
#include "settings/error_report.h"

namespace vantix::settings {

inline constexpr const char* kFavoriteValueStem = "FavoriteProcedure";

// One favorite, as its entry text holds it: five fields joined by "|".
struct FavoriteEntry {
    std::string ProjectText;  // the project's display text
    std::string ComponentName;
    std::string ProcedureName;  // "(General)-(Declarations)" (localized) outside any procedure
    long ProcKind = 0;          // the editor's procedure kind
    int ProcedureType = 0;      // 1 Sub, 2 Function, 3 Property, 0 none

    bool operator==(const FavoriteEntry&) const = default;
};

std::string sJoinFavoriteEntry(const FavoriteEntry& entry);
// An entry holding a no-break space is split on it instead of "|"; missing fields are empty,
// numbers that do not read as numbers 0.
FavoriteEntry objParseFavoriteEntry(const std::string& sEntry);

// What tells a project apart in an entry: the last part of its file name when that holds a dot
// (a document's file), the whole path for a project read from a folder, "" when unreadable.
std::string sGetProjectFileText(host::VBProject& project);
// The project's name, or its name, " (", its file text and ")".
std::string sGetProjectDisplayText(host::VBProject& project);
// The first open project an entry's project text names; nothing when none is open.
std::shared_ptr<host::VBProject> objFindFavoriteProject(host::VBE& vbe, const std::string& sProjectText);

class FavoriteProcedures {
public:
    const std::vector<std::string>& Items() const { return m_colItems; }
    // Keys compare without regard to case, as the add-in's keyed collections do.
    bool bExists(const std::string& sEntry) const;
    // Appends an entry not yet present; false when it is.
    bool Add(const std::string& sEntry);
    void Remove(const std::string& sEntry);

    // Reads "FavoriteProcedure1", "FavoriteProcedure2", ... up to the first missing value.
    void Load(platform::UserStore& store, const std::string& sAddInKey);
    // Writes the entries as values 1..count, then deletes the values after count while they
    // exist, so that a failure part way never leaves fewer values than there were entries. A
    // failed write or delete is reported and ends the save; the result is that of the last call.
    bool Save(platform::UserStore& store, const std::string& sAddInKey, const ErrorReport& errorReport) const;

private:
    std::vector<std::string> m_colItems;
};

// The services the two commands need beyond the editor.
struct FavoriteServices {
    code::CodeContext context;  // its store holds the list
    std::string sAddInKey;
    ErrorReport errorReport;
};

// Adds the procedure at the caret of the active code pane (or the declarations section), moving
// an entry already present to the end, and saves the list. Message 901 without a code pane.
void AddProcedureToFavorites(FavoriteProcedures& favorites, const FavoriteServices& services);

// Goes to a chosen favorite: its procedure's body line (line 1 for the declarations section) in
// its component's code pane. Nothing when the project or component is gone; message 925 when
// the procedure is.
void GoToFavorite(const FavoriteEntry& favorite, const code::CodeContext& context);

// Shows a line of a component in its code pane, with the caret at column 1 and a few lines above
// it in view, and activates the window.
void ShowCodeLine(const code::CodeContext& context, host::VBComponent& component, long lLine);

}  // namespace vantix::settings
