/*
 * Fills the statistics list: a row for the project group, one per project and one per component,
 * each with its type, code, comment and total lines, procedures and controls. ShowWindow's
 * ClearContent sets up the seven columns and resets the sort; rows are then appended through
 * AddRow under keys, so that totals worked out later can be rewritten by the Update methods. Each
 * Add...Row method and UpdateRow first asks CanChange, so once the tool window is closed they
 * change nothing and report success. Sort orders the rows by one column through hidden keys that
 * keep the hierarchy, and WriteControlContent gives the list as tab-separated text.
 */
#include "results/statistics_results.h"

#include <array>

#include "code/code_location.h"
#include "localization/message_ids.h"
#include "platform/text_trim.h"

namespace vantix::results {

namespace {

// Scope values that set a row's indent: in project group scope projects indent 1 and components 2;
// in project scope components indent 1.
constexpr long kScopeProject = 4;
constexpr long kScopeProjectGroup = 5;

// Text ids of the seven column headers; the first two columns are left aligned, the others right
// aligned.
constexpr std::array<long, 7> kColumnTextIds{550, 551, 552, 553, 554, 555, 556};

// Whole percent, rounded down, worked out in 64 bits so part * 100 cannot overflow, e.g. 37 of 120
// gives " (30%)". total must not be zero; SetRowCounts checks it.
std::string ShareText(std::int32_t part, std::int32_t total) {
    long long share = static_cast<long long>(part) * 100 / total;
    return " (" + std::to_string(share) + "%)";
}

// Pads on the left, e.g. "1,234" at width 9 gets four spaces in front, so a shorter number sorts
// before a longer one as text; a text already that long comes back unchanged.
std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// column is 1-based: 1 is the row text, 2 the type in SubItems[0], from 3 on SubItems[column - 2]
// padded to 9, e.g. column 3 gives the code lines in SubItems[1].
std::string ColumnValue(const ResultListItem& item, long column) {
    if (column <= 1) return item.Text;
    if (column == 2) return item.SubItems[0];
    return RightAligned(item.SubItems[static_cast<std::size_t>(column - 2)], 9);
}

}  // namespace

StatisticsDocument::StatisticsDocument(ResultsContext context) : ResultsDocument(std::move(context)) {}

void StatisticsDocument::ClearContent() {
    list.Clear();
    // Sort column 0 matches no column, so the first Toggle after a new run sorts ascending.
    sortColumn = 0;
    sortDescending = false;
    controls.TreeViewResultsVisible = false;
    controls.ListViewResultsVisible = true;
    controls.PictureReplaceVisible = false;
    std::vector<ResultColumn> columns;
    for (std::size_t index = 0; index < kColumnTextIds.size(); ++index) {
        ResultColumn column;
        column.Text = context.code.Texts().sLoadString(kColumnTextIds[index]);
        column.Alignment = index < 2 ? eColumnAlignment::Left : eColumnAlignment::Right;
        columns.push_back(std::move(column));
    }
    list.SetColumns(std::move(columns));
}

void StatisticsDocument::FinishRun() { controls.LabelResultCaption.clear(); }

bool StatisticsDocument::AddRow(const std::string& key, const std::string& text, long rowImage,
                                const std::function<void(ResultListItem&)>& fill) {
    try {
        // A used key raises in Add before anything is announced.
        const std::size_t row = list.Items().size();
        if (key.empty() || !list.Item(key)) Notify([row](ResultsObserver& observer) { observer.RowAdding(row); });
        // The row is filled before RowAdded, so the observer first sees it complete.
        fill(list.Add(key, text, rowImage));
        Notify([row](ResultsObserver& observer) { observer.RowAdded(row); });
        return true;
    } catch (const host::HostError& e) {
        // The failure is reported with the key and text, and false tells the caller the row is
        // missing.
        ReportFailure(context, e.Number(), e.Description(), "objAddListItemToListview",
                      "Set objListItem = ctlListView.ListItems.Add(, vKey, sText, lImage, lImage)\r\nsKey: " + key +
                          "\r\nsText: " + text);
        return false;
    }
}

// Sets columns 3 to 7 (SubItems 1 to 5); callers set the type in SubItems[0]. Shares are appended
// to the code and comment counts only with withShares and a total above zero.
void StatisticsDocument::SetRowCounts(ResultListItem& item, const StatisticsCounts& counts, bool withShares) {
    item.SubItems[1] = sFormatWholeNumber(counts.lCodeLines);
    item.SubItems[2] = sFormatWholeNumber(counts.lCommentLines);
    if (withShares && counts.lTotalLines > 0) {
        item.SubItems[1] += ShareText(counts.lCodeLines, counts.lTotalLines);
        item.SubItems[2] += ShareText(counts.lCommentLines, counts.lTotalLines);
    }
    item.SubItems[3] = sFormatWholeNumber(counts.lTotalLines);
    item.SubItems[4] = sFormatWholeNumber(counts.lProcedures);
    item.SubItems[5] = sFormatWholeNumber(counts.lControls);
}

bool StatisticsDocument::AddProjectGroupRow(const StatisticsCounts& counts) {
    // With the window closed nothing is added and true is returned; the run is then cancelled.
    if (!CanChange()) return true;
    std::string group = ProjectGroupKey(context.code.Texts());
    // The group's key also serves as its text and its type column.
    return AddRow(group, group, image::ProjectGroup, [&](ResultListItem& item) {
        item.SubItems[0] = group;
        SetRowCounts(item, counts, true);
    });
}

bool StatisticsDocument::AddProjectRow(const std::shared_ptr<host::VBProject>& project, long scope,
                                       const StatisticsCounts& counts) {
    if (!CanChange()) return true;
    return AddRow(ProjectKeyOf(project), ProjectTextOf(project), image::Project, [&](ResultListItem& item) {
        item.Indent = scope == kScopeProjectGroup ? 1 : 0;
        item.SubItems[0] = context.code.Texts().sLoadString(localization::message::Project);
        SetRowCounts(item, counts, true);
    });
}

bool StatisticsDocument::AddComponentRow(const std::shared_ptr<host::VBProject>& project,
                                         const std::shared_ptr<host::VBComponent>& component, long scope,
                                         const StatisticsCounts& counts) {
    if (!CanChange()) return true;
    std::string name = code::sGetComponentName(component);
    // The key joins the project key, folder text and name with "_", so components of the same name
    // in different projects or folders get separate rows.
    std::string key =
        ProjectKeyOf(project) + "_" + FolderText(context.code.Texts(), ComponentType(component)) + "_" + name;
    return AddRow(key, name, ComponentImage(component), [&](ResultListItem& item) {
        item.Indent = scope == kScopeProjectGroup ? 2 : (scope == kScopeProject ? 1 : 0);
        item.SubItems[0] = code::sGetModuleTypeName(context.code, component);
        // Component rows show counts without shares.
        SetRowCounts(item, counts, false);
    });
}

bool StatisticsDocument::UpdateProjectGroupRow(const StatisticsCounts& counts) {
    return UpdateRow(ProjectGroupKey(context.code.Texts()), counts);
}

bool StatisticsDocument::UpdateProjectRow(const std::shared_ptr<host::VBProject>& project,
                                          const StatisticsCounts& counts) {
    return UpdateRow(ProjectKeyOf(project), counts);
}

// Rewrites the counts, with shares, of a row added earlier; an unknown key is reported as
// subscript out of range and returns false.
bool StatisticsDocument::UpdateRow(const std::string& key, const StatisticsCounts& counts) {
    if (!CanChange()) return true;
    ResultListItem* item = list.Item(key);
    if (!item) {
        ReportFailure(context, host::err::SubscriptOutOfRange,
                      host::HostError::StandardDescription(host::err::SubscriptOutOfRange), "objGetListItemByKey",
                      "Set objListItem = ctlListView.ListItems(sKey)\r\nsKey: " + key);
        return false;
    }
    SetRowCounts(*item, counts, true);
    Notify([](ResultsObserver& observer) { observer.ListChanged(); });
    return true;
}

void StatisticsDocument::Sort(long column, SortAction action, bool showArrow) {
    if (column < 1 || column > static_cast<long>(list.Columns().size())) return;
    switch (action) {
    // Toggle on the sorted column flips the direction; on another column it starts ascending.
    case SortAction::Toggle: sortDescending = column == sortColumn ? !sortDescending : false; break;
    case SortAction::Ascending: sortDescending = false; break;
    case SortAction::Descending: sortDescending = true; break;
    }
    sortColumn = column;
    Notify([](ResultsObserver& observer) { observer.ListSorting(); });

    // Hidden keys keep each project's rows together under it, in listing order.
    long project = 0;
    // Rows before the first project row get project number 0.
    std::string projectPart = RightAligned("0", 3);
    for (ResultListItem& item : list.Items()) {
        std::string value = ColumnValue(item, column);
        if (item.Icon == image::ProjectGroup) {
            // The group row leads either way: "0" comes first ascending, "1" first descending.
            item.SortKey = (sortDescending ? "1" : "0") + value;
        } else if (item.Icon == image::Project) {
            ++project;
            // Projects are numbered 1, 2, ... in the list's present order; descending uses 999
            // minus the number, so the descending sort keeps that order and the numbers stay the
            // same from sort to sort.
            projectPart = RightAligned(std::to_string(sortDescending ? 999 - project : project), 3);
            // Ascending, the second project gets "1  20" plus its value and its components "1  21"
            // plus theirs, so the project row precedes its components and they order by value
            // among themselves; descending flips each marker digit, which gives the same layout
            // under a reversed sort.
            item.SortKey = sortDescending ? "0" + projectPart + "1" + value : "1" + projectPart + "0" + value;
        } else {
            item.SortKey = sortDescending ? "0" + projectPart + "0" + value : "1" + projectPart + "1" + value;
        }
    }
    list.SortBySortKey(sortDescending);

    // Every arrow is cleared, and only the sorted column gets one, when showArrow asks for it.
    for (std::size_t index = 0; index < list.Columns().size(); ++index) {
        ResultColumn& header = list.Columns()[index];
        header.Arrow = eSortArrow::None;
        if (showArrow && static_cast<long>(index) + 1 == column)
            header.Arrow = sortDescending ? eSortArrow::Down : eSortArrow::Up;
    }
    Notify([](ResultsObserver& observer) { observer.ListSorted(); });
}

// A tab-separated header line, then for each row its trimmed text followed by all its sub items,
// each line ending in CR LF.
void StatisticsDocument::WriteControlContent(const std::function<void(std::string_view)>& write) const {
    const auto& columns = list.Columns();
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (index) write("\t");
        write(columns[index].Text);
    }
    write("\r\n");
    for (const ResultListItem& item : list.Items()) {
        write(platform::Trim(item.Text));
        for (const std::string& subItem : item.SubItems) {
            write("\t");
            write(subItem);
        }
        write("\r\n");
    }
}

}  // namespace vantix::results
