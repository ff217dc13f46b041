/*
 * Holds external utilities as list-view rows whose four texts are description, command, parameters
 * and a localized Yes or No. RowOf and UtilityOf convert between rows and utilities, Load fills
 * the rows and Utilities reads them back. Add, Edit and Remove go through the edit callback and
 * the message box, and the key and double-click handlers route into them. Row positions are
 * 1-based, and 0 selects nothing.
 */
#include "settings/external_utilities/external_utilities_list.h"

#include <algorithm>

#include "localization/message_ids.h"
#include "localization/resources.h"

namespace vantix::settings {

namespace text = localization::message;

ExternalUtilitiesList::ExternalUtilitiesList(platform::UserInterface* ui, const localization::Texts& texts,
                                             std::string sAddInTitle, EditUtility editUtility)
    : ColumnHeaders{texts.sLoadPlainString(text::DescriptionLabel), texts.sLoadPlainString(text::CommandLabel),
                    texts.sLoadPlainString(text::ParametersLabel), texts.sLoadPlainString(text::OpenInMaximizedWindow)},
      ListViewExternalUtilities(ui, texts, sAddInTitle),
      CommandAddCaption(texts.sLoadString(text::AddButton) + "..."),
      CommandEditCaption(texts.sLoadString(text::EditButton) + "..."),
      CommandRemoveCaption(texts.sLoadString(text::RemoveButton)),
      m_ui(ui),
      m_texts(&texts),
      m_sAddInTitle(std::move(sAddInTitle)),
      m_editUtility(std::move(editUtility)),
      m_sYes(texts.sLoadString(text::Yes)),
      m_sNo(texts.sLoadString(text::No)) {}

ListRow ExternalUtilitiesList::RowOf(const ExternalUtility& utility) const {
    // The last column holds the localized Yes or No word loaded at construction, which UtilityOf
    // compares against.
    return {{utility.Description, utility.Command, utility.Parameters, utility.Maximized ? m_sYes : m_sNo},
            "utility",
            false};
}

ExternalUtility ExternalUtilitiesList::UtilityOf(const ListRow& row) const {
    ExternalUtility utility;
    // Missing columns read as empty and not maximized, so a short row is never indexed past its
    // texts.
    utility.Description = row.texts.size() > 0 ? row.texts[0] : "";
    utility.Command = row.texts.size() > 1 ? row.texts[1] : "";
    utility.Parameters = row.texts.size() > 2 ? row.texts[2] : "";
    utility.Maximized = row.texts.size() > 3 && row.texts[3] == m_sYes;
    return utility;
}

void ExternalUtilitiesList::Load(const std::vector<ExternalUtility>& utilities) {
    ListViewExternalUtilities.Rows.clear();
    for (const ExternalUtility& utility : utilities) ListViewExternalUtilities.Rows.push_back(RowOf(utility));
    // Selects the first row, or nothing (0) when the list is empty.
    ListViewExternalUtilities.Select(utilities.empty() ? 0 : 1);
}

std::vector<ExternalUtility> ExternalUtilitiesList::Utilities() const {
    std::vector<ExternalUtility> utilities;
    for (const ListRow& row : ListViewExternalUtilities.Rows) utilities.push_back(UtilityOf(row));
    return utilities;
}

void ExternalUtilitiesList::SetReadOnly(bool bReadOnly) { ListViewExternalUtilities.ReadOnly = bReadOnly; }

void ExternalUtilitiesList::CommandAdd_Click() {
    // A default utility is passed so the dialog opens blank, and nothing is added on cancel.
    if (ReadOnly() || !m_editUtility) return;
    ExternalUtility utility;
    if (!m_editUtility(utility, false)) return;
    ListViewExternalUtilities.Rows.push_back(RowOf(utility));
    // After push_back, Count() is the new row's 1-based position, so the added row becomes
    // selected.
    ListViewExternalUtilities.Select(ListViewExternalUtilities.Count());
}

void ExternalUtilitiesList::CommandEdit_Click() {
    const std::vector<long> selected = ListViewExternalUtilities.SelectedPositions();
    if (selected.empty() || !m_editUtility) return;
    // Only the first selected row is edited, and positions are 1-based, hence the minus one.
    ListRow& row = ListViewExternalUtilities.Rows[static_cast<std::size_t>(selected.front() - 1)];
    ExternalUtility utility = UtilityOf(row);
    // In read-only mode the dialog still opens for viewing, but its result is discarded even when
    // confirmed.
    if (!m_editUtility(utility, ReadOnly()) || ReadOnly()) return;
    // RowOf builds a fresh row, so the selection flag is carried over to keep the edited row
    // selected.
    const bool bSelected = row.selected;
    row = RowOf(utility);
    row.selected = bSelected;
}

void ExternalUtilitiesList::CommandRemove_Click() {
    if (ReadOnly()) return;
    const std::vector<long> selected = ListViewExternalUtilities.SelectedPositions();
    if (selected.empty()) return;
    // Without a user interface the removal goes ahead unasked. With one, any answer but Yes
    // cancels it.
    if (m_ui && m_ui->MsgBox(m_texts->sLoadString(text::AreYouSure), platform::vbYesNo | platform::vbExclamation,
                             m_sAddInTitle) != platform::vbYes)
        return;
    const long lRow = selected.front();
    ListViewExternalUtilities.Rows.erase(ListViewExternalUtilities.Rows.begin() + (lRow - 1));
    // Selects the row above the removed one, or row 1 when the first row was removed. Removing row
    // 3 of 5 selects row 2, and removing row 1 selects row 1.
    ListViewExternalUtilities.Select(ListViewExternalUtilities.Rows.empty() ? 0 : std::max(1L, lRow - 1));
}

bool ExternalUtilitiesList::KeyDown(bool bEnter, bool bDelete) {
    if (bEnter) CommandEdit_Click();
    if (bDelete) CommandRemove_Click();
    // Both flags may be set, in which case the edit runs before the removal.
    return bEnter || bDelete;
}

void ExternalUtilitiesList::DblClick(long lRow) {
    // Rows outside 1..Count() are ignored. Otherwise the clicked row is selected first so the edit
    // acts on it.
    if (lRow < 1 || lRow > ListViewExternalUtilities.Count()) return;
    ListViewExternalUtilities.Select(lRow);
    CommandEdit_Click();
}

}  // namespace vantix::settings
