/*
 * Keeps the favorites list as entry texts and ties each entry to a place in the editor's open
 * projects. AddProcedureToFavorites builds an entry from the active pane and joins it with
 * sJoinFavoriteEntry. FavoriteProcedures then stores it, and its Save writes numbered values under
 * the add-in key. GoToFavorite takes a parsed FavoriteEntry and finds its project with
 * objFindFavoriteProject, using the display text that sGetProjectDisplayText built. It then finds
 * the procedure's line, which ShowCodeLine brings into view. Every editor read goes through
 * GuardedRead or GuardedCall, so each read gives its stated fallback value instead of ending the
 * command.
 */
#include "settings/favorites/favorite_procedures.h"

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "platform/text_number.h"
#include "settings/registry.h"

namespace vantix::settings {

namespace text = localization::message;

namespace {

constexpr char kNoBreakSpace = '\xA0';  // character 160 in Windows-1252

// Keeps empty parts and always yields at least one part: "a||b" gives "a", "", "b", and "" gives a
// single empty part.
std::vector<std::string> colSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Numbering starts at 1: n = 3 gives "FavoriteProcedure3".
std::string sValueName(std::size_t n) { return kFavoriteValueStem + std::to_string(n); }

}  // namespace

// Example: project "P (a.xls)", component "Module1", procedure "Foo", kind 0 and type 1 give "P
// (a.xls)|Module1|Foo|0|1".
std::string sJoinFavoriteEntry(const FavoriteEntry& entry) {
    return entry.ProjectText + "|" + entry.ComponentName + "|" + entry.ProcedureName + "|" +
           std::to_string(entry.ProcKind) + "|" + std::to_string(entry.ProcedureType);
}

FavoriteEntry objParseFavoriteEntry(const std::string& sEntry) {
    // A single no-break space anywhere in the entry switches the whole entry to that separator.
    const char separator = sEntry.find(kNoBreakSpace) != std::string::npos ? kNoBreakSpace : '|';
    std::vector<std::string> fields = colSplit(sEntry, separator);
    // Padding to five fields lets short entries read as empty text and zeros, and fields past the
    // fifth are ignored. For example, "a|b" gives an empty ProcedureName and both numbers 0.
    fields.resize(std::max<std::size_t>(fields.size(), 5));
    FavoriteEntry entry;
    entry.ProjectText = fields[0];
    entry.ComponentName = fields[1];
    entry.ProcedureName = fields[2];
    entry.ProcKind = platform::ParseInt32(fields[3]).value_or(0);
    entry.ProcedureType = platform::ParseInt32(fields[4]).value_or(0);
    return entry;
}

std::string sGetProjectFileText(host::VBProject& project) {
    const std::string path = code::GuardedRead([&] { return project.FileName(); }, std::string());
    // Both separators count: "C:\Books\a.xls" gives "a.xls", while "/x/Proj" has no dot in its
    // last part and comes back whole. An unreadable file name reads as "" and so returns "".
    const std::size_t slash = path.find_last_of("\\/");
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.find('.') != std::string::npos) return last;
    // A project read from a folder is named by the folder's path, which alone tells two
    // folders of the same name apart.
    return path;
}

std::string sGetProjectDisplayText(host::VBProject& project) {
    const std::string name = code::GuardedRead([&] { return project.Name(); }, std::string());
    const std::string file = sGetProjectFileText(project);
    // Example: name "VBAProject" with file text "a.xls" gives "VBAProject (a.xls)".
    // objFindFavoriteProject splits this form back apart.
    return file.empty() ? name : name + " (" + file + ")";
}

std::shared_ptr<host::VBProject> objFindFavoriteProject(host::VBE& vbe, const std::string& sProjectText) {
    std::string name = sProjectText;
    std::string file;
    // The first " (" ends the name, and the rest, less one final ")", is the file text. For
    // example, "VBAProject (a.xls)" gives name "VBAProject" and file "a.xls".
    if (const std::size_t open = sProjectText.find(" ("); open != std::string::npos) {
        name = sProjectText.substr(0, open);
        file = sProjectText.substr(open + 2);
        if (!file.empty() && file.back() == ')') file.pop_back();
    }
    const auto projects = code::GuardedRead([&] { return vbe.VBProjects(); }, std::shared_ptr<host::VBProjects>());
    if (!projects) return nullptr;
    const long count = code::GuardedRead([&] { return projects->Count(); }, 0L);
    // The host's collection is indexed from 1 to Count.
    for (long i = 1; i <= count; ++i) {
        const auto project = code::GuardedRead([&] { return projects->Item(i); }, std::shared_ptr<host::VBProject>());
        // A project that cannot be read, or whose name differs, is skipped; names compare
        // case-sensitively.
        if (!project || code::GuardedRead([&] { return project->Name(); }, std::string()) != name) continue;
        // Text without a file part matches the first project of that name.
        if (file.empty()) return project;
        // A project whose file name cannot be read counts as the one named.
        std::string path;
        if (!code::GuardedCall([&] { path = project->FileName(); })) return project;
        // The file text is derived the same way it was when the entry was built, and it also
        // compares case-sensitively.
        if (sGetProjectFileText(*project) == file) return project;
    }
    return nullptr;
}

// A linear scan in which entries that differ only in case count as the same.
bool FavoriteProcedures::bExists(const std::string& sEntry) const {
    for (const std::string& item : m_colItems)
        if (platform::bEqualsIgnoreCase1252(item, sEntry)) return true;
    return false;
}

bool FavoriteProcedures::Add(const std::string& sEntry) {
    // Refusing duplicates here is what keeps each entry once, Load included.
    if (bExists(sEntry)) return false;
    m_colItems.push_back(sEntry);
    return true;
}

void FavoriteProcedures::Remove(const std::string& sEntry) {
    for (auto it = m_colItems.begin(); it != m_colItems.end(); ++it) {
        if (platform::bEqualsIgnoreCase1252(*it, sEntry)) {
            // Only the first match is removed, and returning right away means the erased iterator
            // is never advanced.
            m_colItems.erase(it);
            return;
        }
    }
}

void FavoriteProcedures::Load(platform::UserStore& store, const std::string& sAddInKey) {
    m_colItems.clear();
    // Reading stops at the first missing number, so values after a gap are not loaded. Duplicate
    // values are dropped by Add.
    for (std::size_t n = 1;; ++n) {
        const std::optional<std::string> value = store.GetString(sAddInKey, sValueName(n));
        if (!value) return;
        Add(*value);
    }
}

bool FavoriteProcedures::Save(platform::UserStore& store, const std::string& sAddInKey,
                              const ErrorReport& errorReport) const {
    // The report names the function and the failing call, with the first two arguments left empty.
    auto report = [&](const char* sStatement) {
        if (errorReport) errorReport("", "", "SaveFavoriteItems", sStatement);
    };
    bool bResult = true;
    for (std::size_t i = 1; i <= m_colItems.size(); ++i) {
        bResult = bSetRegistryValue(store, sAddInKey, sValueName(i), m_colItems[i - 1]);
        if (!bResult) {
            report("bSetRegistryValue");
            return false;
        }
    }
    // Deletes upward from count+1 until a value is missing. For example, with 3 entries and 5
    // stored values, values 4 and 5 are deleted and the loop stops at 6.
    for (std::size_t n = m_colItems.size() + 1; store.GetString(sAddInKey, sValueName(n)); ++n) {
        bResult = bDeleteRegistryValue(store, sAddInKey, sValueName(n));
        if (!bResult) {
            report("bDeleteRegistryValue");
            return false;
        }
    }
    // True here: every write and delete succeeded, or there was nothing to do.
    return bResult;
}

void AddProcedureToFavorites(FavoriteProcedures& favorites, const FavoriteServices& services) {
    const code::CodeContext& ctx = services.context;
    std::string procName;
    host::vbext_ProcKind eKind = host::vbext_pk_Proc;
    // The command ends quietly when there is no current procedure position. An empty name is taken
    // as the declarations section below.
    if (!code::bGetCurrentProcedure(ctx, false, procName, eKind)) return;
    const auto pane = code::GuardedRead([&] { return ctx.vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>());
    if (!pane) return;
    const auto codeModule = code::GuardedRead([&] { return pane->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (!codeModule) return;
    FavoriteEntry entry;
    // Without an active project the project text stays empty, and the dialog's Load gives such
    // entries no row.
    if (auto project =
            code::GuardedRead([&] { return ctx.vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>()))
        entry.ProjectText = sGetProjectDisplayText(*project);
    entry.ComponentName = code::GuardedRead([&] { return codeModule->Parent()->Name(); }, std::string());
    if (procName.empty()) {
        entry.ProcedureName = ctx.Texts().sLoadString(text::GeneralDeclarations);
        entry.ProcKind = host::vbext_pk_Proc;
        entry.ProcedureType = 0;
    } else {
        entry.ProcedureName = procName;
        entry.ProcKind = eKind;
        entry.ProcedureType = code::iGetProcedureType(*codeModule, procName, eKind);
    }
    const std::string text = sJoinFavoriteEntry(entry);
    // Removing and then adding moves an entry already present (matched regardless of case) to the
    // end, carrying the new text.
    favorites.Remove(text);
    favorites.Add(text);
    // Without a store the change lives only in memory.
    if (ctx.store) favorites.Save(*ctx.store, services.sAddInKey, services.errorReport);
}

void ShowCodeLine(const code::CodeContext& context, host::VBComponent& component, long lLine) {
    std::shared_ptr<host::CodePane> pane;
    code::GuardedCall([&] { pane = component.CodeModule()->CodePane(); });
    if (!pane) return;
    if (context.ui) context.ui->DoEvents();
    // Each step is guarded on its own, so a failed step does not stop the later ones.
    code::GuardedCall([&] { pane->SetSelection(lLine, 1, lLine, 1); });
    if (lLine > 4) code::GuardedCall([&] { pane->SetTopLine(lLine - 4); });
    code::GuardedCall([&] { pane->Show(); });
    // Showing the pane may scroll it again.
    if (lLine > 4)
        code::GuardedCall([&] {
            if (pane->TopLine() != lLine - 4) pane->SetTopLine(lLine - 4);
        });
    code::GuardedCall([&] { pane->Window()->SetFocus(); });
}

void GoToFavorite(const FavoriteEntry& favorite, const code::CodeContext& context) {
    if (!context.vbe) return;
    const auto project = objFindFavoriteProject(*context.vbe, favorite.ProjectText);
    if (!project) return;
    // The component is looked up by name, and a missing component ends the command without a
    // message.
    const auto component = code::GuardedRead([&] { return project->VBComponents()->Item(favorite.ComponentName); },
                                             std::shared_ptr<host::VBComponent>());
    if (!component) return;
    long lLine = 1;
    // The label is compared exactly with the current texts, so any other text, including the label
    // in another language, is looked up as a procedure.
    if (favorite.ProcedureName != context.Texts().sLoadString(text::GeneralDeclarations)) {
        const auto codeModule =
            code::GuardedRead([&] { return component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
        lLine = codeModule ? code::lGetProcBodyLine(*codeModule, favorite.ProcedureName,
                                                    static_cast<host::vbext_ProcKind>(favorite.ProcKind))
                           : 0;
    }
    if (lLine == 0) {
        code::ShowMessage(context, text::ProcedureNotFound, {}, platform::vbCritical);
        return;
    }
    ShowCodeLine(context, *component, lLine);
}

}  // namespace vantix::settings
