#pragma once
// The list of external utilities on the options dialog's External Utilities tab: rows that hold
// every field in their texts, reordered by the reorderable list, added and edited through
// FormExternalUtility, read back into utilities when the dialog is confirmed.

#include <functional>
#include <string>
#include <vector>

#include "settings/external_utility.h"
#include "settings/reorderable_list/list_view_ex.h"

namespace vantix::settings {

class ExternalUtilitiesList {
public:
    // Runs the utility dialog on the utility (read-only or not); true when the user confirmed,
    // the utility then holding the fields.
    using EditUtility = std::function<bool(ExternalUtility& utility, bool bReadOnly)>;

    ExternalUtilitiesList(platform::UserInterface* ui, const localization::Texts& texts, std::string sAddInTitle,
                          EditUtility editUtility);

    void Load(const std::vector<ExternalUtility>& utilities);
    // The rows as utilities: "Yes" in the last column is maximized, anything else not.
    std::vector<ExternalUtility> Utilities() const;
    // Add and Remove do nothing, Edit shows read-only, moves are refused.
    void SetReadOnly(bool bReadOnly);
    bool ReadOnly() const { return ListViewExternalUtilities.ReadOnly; }

    void CommandAdd_Click();
    void CommandEdit_Click();
    void CommandRemove_Click();
    // Enter edits, Delete removes; true when consumed.
    bool KeyDown(bool bEnter, bool bDelete);
    void DblClick(long lRow);

    std::vector<std::string> ColumnHeaders;
    ListViewEx ListViewExternalUtilities;
    std::string CommandAddCaption;
    std::string CommandEditCaption;
    std::string CommandRemoveCaption;

private:
    ListRow RowOf(const ExternalUtility& utility) const;
    ExternalUtility UtilityOf(const ListRow& row) const;

    platform::UserInterface* m_ui;
    const localization::Texts* m_texts;
    std::string m_sAddInTitle;
    EditUtility m_editUtility;
    std::string m_sYes;
    std::string m_sNo;
};

}  // namespace vantix::settings
