#include "results/user_document_results.h"

#include <array>

#include "code/code_location.h"
#include "localization/resources.h"
#include "platform/user_interface.h"

namespace vantix::results {

namespace {

constexpr long kOperationSearch = 1;
constexpr long kOperationStatistics = 5;
constexpr long kScopeProject = 4;
constexpr long kScopeProjectGroup = 5;

constexpr std::array<ResultsWindowInfo, 4> kResultsWindows{{
    {1, "{CEBB13D0-5A4A-4749-BA49-C59EA99C5B32}", 504},
    {2, "{5CA12286-B4A2-4612-ACB5-25BB178D0FC9}", 503},
    {12, "{458F623C-A8A2-45F0-A5F4-608F6864E6F3}", 505},
    {5, "{DAE993DE-2EB3-40BA-B456-FFDDC2EE1563}", 500},
}};

struct FolderInfo {
    host::vbext_ComponentType eType;
    long lFolderTextID;
    long lImage;
};

constexpr std::array<FolderInfo, 5> kFolders{{
    {host::vbext_ct_StdModule, 516, image::StdModule},
    {host::vbext_ct_ClassModule, 517, image::ClassModule},
    {host::vbext_ct_MSForm, 515, image::UserForm},
    {host::vbext_ct_ActiveXDesigner, 520, image::ActiveXDesigner},
    {host::vbext_ct_Document, 532, 0},
}};

// Document modules tell the host's kind of document by the properties they carry.
struct DocumentImage {
    const char* sProperty;
    long lImage;
};

constexpr std::array<DocumentImage, 5> kDocumentImages{{
    {"Sheets", image::Workbook},
    {"Cells", image::Worksheet},
    {"IsMasterDocument", image::WordDocument},
    {"Session", image::Session},
    {"AutoCalcCosts", image::AutoCalcCosts},
}};

constexpr std::array<long, 7> kStatisticsColumnIDs{550, 551, 552, 553, 554, 555, 556};

const FolderInfo* objGetFolderInfo(host::vbext_ComponentType eType)
{
    for (const auto& folder : kFolders) {
        if (folder.eType == eType)
            return &folder;
    }
    return nullptr;
}

bool bHasProperty(host::VBComponent& objComponent, const char* sName)
{
    try {
        auto colProperties = objComponent.Properties();
        return colProperties && colProperties->Item(sName) != nullptr;
    } catch (const host::HostError&) {
        return false;
    }
}

std::string sShareText(std::int32_t lPart, std::int32_t lTotal)
{
    long long lShare = static_cast<long long>(lPart) * 100 / lTotal;
    return " (" + std::to_string(lShare) + "%)";
}

}  // namespace

const ResultsWindowInfo* objGetResultsWindowInfo(long eOperation)
{
    for (const auto& info : kResultsWindows) {
        if (info.eOperation == eOperation)
            return &info;
    }
    return nullptr;
}

std::string sGetFolderText(host::vbext_ComponentType eType)
{
    const FolderInfo* folder = objGetFolderInfo(eType);
    return folder ? localization::sLoadString(folder->lFolderTextID) : std::string();
}

UserDocumentResults::UserDocumentResults(ResultsContext ctx) : m_ctx(std::move(ctx)) {}

bool UserDocumentResults::bWindowVisible()
{
    const auto objWindow = ParentWindow();
    if (!objWindow)
        return false;
    try {
        return objWindow->Visible();
    } catch (const host::HostError&) {
        return false;
    }
}

bool UserDocumentResults::bCanChange()
{
    if (bWindowVisible())
        return true;
    // Closing the window during a run stops the run at the next component.
    m_bCancel = true;
    return false;
}

void UserDocumentResults::ClearContent()
{
    m_tree.Clear();
    m_list.Clear();
    m_lItemCount = 0;
    m_lSortColumn = 0;
    m_bSortDescending = false;
    m_controls.StatusBarResultsText.clear();
    m_controls.LabelResultCaption.clear();
    m_controls.ComboReplaceWithText.clear();
}

void UserDocumentResults::ShowWindow(long eOperation, const std::string& sCaption)
{
    ClearContent();
    m_eOperation = eOperation;
    m_bListMode = eOperation == kOperationStatistics;
    m_controls.TreeViewResultsVisible = !m_bListMode;
    m_controls.ListViewResultsVisible = m_bListMode;
    if (m_bListMode) {
        std::vector<ResultColumn> colColumns;
        for (std::size_t i = 0; i < kStatisticsColumnIDs.size(); ++i) {
            ResultColumn column;
            column.Text = localization::sLoadString(kStatisticsColumnIDs[i]);
            column.Alignment = i < 2 ? eColumnAlignment::Left : eColumnAlignment::Right;
            colColumns.push_back(std::move(column));
        }
        m_list.SetColumns(std::move(colColumns));
    }
    m_controls.PictureReplaceVisible = eOperation == kOperationSearch;

    m_controls.CommandCancelVisible = true;
    m_controls.LabelProgressVisible = true;
    m_controls.ToolbarButtonsEnabled = false;
    m_controls.PictureReplaceEnabled = false;
    m_controls.ProgressBarResultsValue = 0;
    m_controls.ProgressBarResultsVisible = true;
    m_controls.StatusBarResultsVisible = true;
    m_controls.LabelResultVisible = false;
    m_bCancel = false;
    m_bRunning = true;
    m_sCaption = sCaption;
    Notify([](ResultsObserver& o) {
        o.Reset();
        o.ControlsChanged();
    });

    const auto objWindow = ParentWindow();
    if (!objWindow) {
        ReportFailure(m_ctx, host::err::ObjectVariableNotSet,
                      host::HostError::StandardDescription(host::err::ObjectVariableNotSet), "ShowWindow",
                      "Set objWindow = UserDocument.Parent");
        return;
    }
    try {
        objWindow->SetVisible(true);
    } catch (const host::HostError&) {
    }
    try {
        objWindow->SetCaption(sCaption);
    } catch (const host::HostError&) {
        // The document keeps its caption; the frame shows it when it can.
    }
}

void UserDocumentResults::ShowProgressText(const std::string& sText)
{
    if (!bWindowVisible())
        return;
    m_controls.StatusBarResultsText = sText;
    Notify([](ResultsObserver& o) { o.ControlsChanged(); });
}

void UserDocumentResults::ShowProgress(long lPercent)
{
    if (!bWindowVisible())
        return;
    m_controls.ProgressBarResultsValue = lPercent < 0 ? 0 : (lPercent > 100 ? 100 : lPercent);
    Notify([](ResultsObserver& o) { o.ControlsChanged(); });
}

bool UserDocumentResults::Cancelled()
{
    if (m_bRunning && !bWindowVisible())
        m_bCancel = true;
    return m_bCancel;
}

void UserDocumentResults::RefreshResultLabel()
{
    m_controls.LabelResultCaption =
        sFormatWholeNumber(m_lItemCount) + " " + localization::sLoadString(m_lItemCount == 1 ? 804 : 805);
}

void UserDocumentResults::EndRun()
{
    m_controls.CommandCancelVisible = false;
    m_controls.LabelProgressVisible = false;
    m_controls.ToolbarButtonsEnabled = true;
    m_controls.PictureReplaceEnabled = true;
    m_controls.StatusBarResultsText.clear();
    m_controls.StatusBarResultsVisible = false;
    m_controls.ProgressBarResultsValue = 0;
    m_controls.ProgressBarResultsVisible = false;
    m_controls.LabelResultVisible = true;
    m_bRunning = false;
    if (m_bListMode) {
        m_controls.LabelResultCaption.clear();
    } else {
        m_tree.SetSelectedItem(m_tree.bIsEmpty() ? nullptr : m_tree.Roots().front().get());
        RefreshResultLabel();
        Notify([](ResultsObserver& o) { o.SelectionChanged(); });
    }
    Notify([](ResultsObserver& o) { o.ControlsChanged(); });
}

std::string UserDocumentResults::sGetProjectGroupKey() const
{
    return localization::sLoadString(530);
}

std::string UserDocumentResults::sGetProjectKey(const std::shared_ptr<host::VBProject>& objProject)
{
    return code::sGetProjectName(objProject) + "_" + code::sGetProjectFileName(objProject, false);
}

ResultNode* UserDocumentResults::objAddNodeToTreeview(ResultNode* objRelative, const std::string& sKey,
                                                      const std::string& sText, long lImage)
{
    try {
        ResultNode* objNode = m_tree.Add(objRelative, sKey, sText, lImage);
        Notify([objNode](ResultsObserver& o) { o.NodeAdded(*objNode); });
        return objNode;
    } catch (const host::HostError& e) {
        ReportFailure(m_ctx, e.Number(), e.Description(), "objAddNodeToTreeview",
                      "Set objNode = ctlTreeview.Nodes.Add(vRelative, vRelationship, vKey, sText, lImage)\r\n"
                      "vRelative: " + (objRelative ? objRelative->Key : std::string()) + "\r\nvKey: " + sKey);
        return nullptr;
    }
}

ResultNode* UserDocumentResults::objGetOrAddNode(ResultNode* objParent, const std::string& sKey,
                                                 const std::string& sText, long lImage)
{
    if (ResultNode* objExisting = m_tree.FindChildByText(objParent, sText))
        return objExisting;
    ResultNode* objNode = objAddNodeToTreeview(objParent, sKey, sText, lImage);
    if (objNode)
        objNode->Expanded = true;
    return objNode;
}

ResultNode* UserDocumentResults::objGetProjectNode(const std::shared_ptr<host::VBProject>& objProject)
{
    ResultNode* objGroup = nullptr;
    long lProjects = 0;
    try {
        lProjects = m_ctx.code.vbe ? m_ctx.code.vbe->VBProjects()->Count() : 0;
    } catch (const host::HostError&) {
    }
    if (lProjects >= 2) {
        objGroup = objGetOrAddNode(nullptr, sGetProjectGroupKey(), sGetProjectGroupKey(), image::ProjectGroup);
        if (!objGroup)
            return nullptr;
    }
    return objGetOrAddNode(objGroup, sGetProjectKey(objProject), code::sGetProjectDisplayName(objProject),
                           image::Project);
}

long UserDocumentResults::lGetComponentImage(const std::shared_ptr<host::VBComponent>& objComponent)
{
    host::vbext_ComponentType eType;
    try {
        eType = objComponent->Type();
    } catch (const host::HostError&) {
        return image::NoCodeModule;
    }
    if (eType != host::vbext_ct_Document) {
        const FolderInfo* folder = objGetFolderInfo(eType);
        return folder ? folder->lImage : image::NoCodeModule;
    }

    bool bDesignerWasOpen = true;
    try {
        bDesignerWasOpen = objComponent->HasOpenDesigner();
    } catch (const host::HostError&) {
    }
    long lImage = 0;
    for (const auto& document : kDocumentImages) {
        if (bHasProperty(*objComponent, document.sProperty)) {
            lImage = document.lImage;
            break;
        }
    }
    try {
        if (!bDesignerWasOpen && objComponent->HasOpenDesigner())
            objComponent->DesignerWindow()->Close();
    } catch (const host::HostError&) {
    }
    if (lImage != 0)
        return lImage;

    std::shared_ptr<host::CodeModule> objModule;
    try {
        objModule = objComponent->CodeModule();
    } catch (const host::HostError&) {
    }
    if (!objModule)
        return image::NoCodeModule;
    try {
        long lStartLine = 1, lStartColumn = 1, lEndLine = -1, lEndColumn = -1;
        if (objModule->Find("Private Sub Report_", lStartLine, lStartColumn, lEndLine, lEndColumn, false, true,
                            false))
            return image::Report;
    } catch (const host::HostError&) {
    }
    return image::UserForm;
}

ResultNode* UserDocumentResults::objGetComponentNode(const std::shared_ptr<host::VBProject>& objProject,
                                                     const std::shared_ptr<host::VBComponent>& objComponent)
{
    ResultNode* objProjectNode = objGetProjectNode(objProject);
    if (!objProjectNode)
        return nullptr;
    host::vbext_ComponentType eType = host::vbext_ct_StdModule;
    try {
        eType = objComponent->Type();
    } catch (const host::HostError&) {
    }
    std::string sFolder = sGetFolderText(eType);
    ResultNode* objFolder =
        objGetOrAddNode(objProjectNode, objProjectNode->Key + "_" + sFolder, sFolder, image::FolderExpanded);
    if (!objFolder)
        return nullptr;
    objFolder->Sorted = true;
    std::string sName = code::sGetComponentName(objComponent);
    ResultNode* objExisting = m_tree.FindChildByText(objFolder, sName);
    if (objExisting)
        return objExisting;
    return objGetOrAddNode(objFolder, objFolder->Key + "_" + sName, sName, lGetComponentImage(objComponent));
}

std::string UserDocumentResults::sGetProcedureText(const std::shared_ptr<host::VBComponent>& objComponent,
                                                   const std::string& sProcName, host::vbext_ProcKind eProcKind)
{
    if (sProcName.empty())
        return localization::sLoadString(808);
    try {
        auto objModule = objComponent->CodeModule();
        long lBodyLine = objModule ? code::lGetProcBodyLine(*objModule, sProcName, eProcKind) : 0;
        if (lBodyLine > 0)
            return objModule->Lines(lBodyLine, 1);
    } catch (const host::HostError&) {
    }
    // A procedure the module no longer knows is still listed under its name.
    return sProcName;
}

ResultNode* UserDocumentResults::objGetProcedureNode(const std::shared_ptr<host::VBProject>& objProject,
                                                     const std::shared_ptr<host::VBComponent>& objComponent,
                                                     const std::string& sProcName, host::vbext_ProcKind eProcKind)
{
    // A search lists line after line of one procedure: the node found for the first of them serves
    // the rest, as long as no node has been removed since.
    ProcedureNodeCache& cache = m_objLastProcedure;
    if (cache.objNode && cache.lRemovals == m_tree.lRemovals() && cache.objProject == objProject &&
        cache.objComponent == objComponent && cache.eProcKind == eProcKind && cache.sProcName == sProcName)
        return cache.objNode;
    ResultNode* objComponentNode = objGetComponentNode(objProject, objComponent);
    if (!objComponentNode)
        return nullptr;
    std::string sProcText = sGetProcedureText(objComponent, sProcName, eProcKind);
    ResultNode* objProcNode =
        objGetOrAddNode(objComponentNode, objComponentNode->Key + "_" + sProcText, sProcText, image::Procedure);
    cache = {objProject, objComponent, sProcName, eProcKind, m_tree.lRemovals(), objProcNode};
    return objProcNode;
}

bool UserDocumentResults::AddResultNode(const std::shared_ptr<host::VBProject>& objProject,
                                        const std::shared_ptr<host::VBComponent>& objComponent,
                                        const std::string& sProcName, host::vbext_ProcKind eProcKind,
                                        const std::string& sNodeText, long lLine, const std::string& sTagText,
                                        const std::string& sSearchedString, long lColumn, bool bWholeWord,
                                        bool bMatchCase, bool bPatternSearch)
{
    if (!bCanChange())
        return true;
    ResultNode* objProcNode = objGetProcedureNode(objProject, objComponent, sProcName, eProcKind);
    if (!objProcNode)
        return false;
    ResultNode* objLine = objAddNodeToTreeview(objProcNode, "", sNodeText, image::ResultLine);
    if (!objLine)
        return false;
    objLine->ForeColorBlue = true;
    objLine->objTag = ResultTag{lLine,      sTagText,   sSearchedString, lColumn,
                                bWholeWord, bMatchCase, bPatternSearch};
    Notify([objLine](ResultsObserver& o) { o.NodeChanged(*objLine); });
    ++m_lItemCount;
    return true;
}

ResultListItem* UserDocumentResults::objAddListItemToListview(const std::string& sKey, const std::string& sText,
                                                              long lImage)
{
    try {
        ResultListItem* item = &m_list.Add(sKey, sText, lImage);
        Notify([](ResultsObserver& o) { o.ListChanged(); });
        return item;
    } catch (const host::HostError& e) {
        ReportFailure(m_ctx, e.Number(), e.Description(), "objAddListItemToListview",
                      "Set objListItem = ctlListView.ListItems.Add(, vKey, sText, lImage, lImage)\r\nsKey: " + sKey +
                          "\r\nsText: " + sText);
        return nullptr;
    }
}

void UserDocumentResults::SetRowCounts(ResultListItem& item, const StatisticsCounts& counts, bool bWithShares)
{
    item.SubItems[1] = sFormatWholeNumber(counts.lCodeLines);
    item.SubItems[2] = sFormatWholeNumber(counts.lCommentLines);
    if (bWithShares && counts.lTotalLines > 0) {
        item.SubItems[1] += sShareText(counts.lCodeLines, counts.lTotalLines);
        item.SubItems[2] += sShareText(counts.lCommentLines, counts.lTotalLines);
    }
    item.SubItems[3] = sFormatWholeNumber(counts.lTotalLines);
    item.SubItems[4] = sFormatWholeNumber(counts.lProcedures);
    item.SubItems[5] = sFormatWholeNumber(counts.lControls);
}

bool UserDocumentResults::AddProjectGroupRow(const StatisticsCounts& counts)
{
    if (!bCanChange())
        return true;
    std::string sGroup = sGetProjectGroupKey();
    ResultListItem* item = objAddListItemToListview(sGroup, sGroup, image::ProjectGroup);
    if (!item)
        return false;
    item->SubItems[0] = sGroup;
    SetRowCounts(*item, counts, true);
    return true;
}

bool UserDocumentResults::AddProjectRow(const std::shared_ptr<host::VBProject>& objProject, long eOperationScope,
                                        const StatisticsCounts& counts)
{
    if (!bCanChange())
        return true;
    ResultListItem* item =
        objAddListItemToListview(sGetProjectKey(objProject), code::sGetProjectDisplayName(objProject), image::Project);
    if (!item)
        return false;
    item->Indent = eOperationScope == kScopeProjectGroup ? 1 : 0;
    item->SubItems[0] = localization::sLoadString(529);
    SetRowCounts(*item, counts, true);
    return true;
}

bool UserDocumentResults::AddComponentRow(const std::shared_ptr<host::VBProject>& objProject,
                                          const std::shared_ptr<host::VBComponent>& objComponent,
                                          long eOperationScope, const StatisticsCounts& counts)
{
    if (!bCanChange())
        return true;
    host::vbext_ComponentType eType = host::vbext_ct_StdModule;
    try {
        eType = objComponent->Type();
    } catch (const host::HostError&) {
    }
    std::string sName = code::sGetComponentName(objComponent);
    std::string sKey = sGetProjectKey(objProject) + "_" + sGetFolderText(eType) + "_" + sName;
    ResultListItem* item = objAddListItemToListview(sKey, sName, lGetComponentImage(objComponent));
    if (!item)
        return false;
    item->Indent = eOperationScope == kScopeProjectGroup ? 2 : (eOperationScope == kScopeProject ? 1 : 0);
    item->SubItems[0] = code::sGetModuleTypeName(m_ctx.code, objComponent);
    SetRowCounts(*item, counts, false);
    return true;
}

bool UserDocumentResults::UpdateStatisticsRow(const std::string& sKey, const StatisticsCounts& counts)
{
    if (!bCanChange())
        return true;
    ResultListItem* item = m_list.Item(sKey);
    if (!item) {
        ReportFailure(m_ctx, host::err::SubscriptOutOfRange,
                      host::HostError::StandardDescription(host::err::SubscriptOutOfRange), "objGetListItemByKey",
                      "Set objListItem = ctlListView.ListItems(sKey)\r\nsKey: " + sKey);
        return false;
    }
    SetRowCounts(*item, counts, true);
    Notify([](ResultsObserver& o) { o.ListChanged(); });
    return true;
}

namespace {

std::string sRightAligned(const std::string& sText, std::size_t lWidth)
{
    return sText.size() >= lWidth ? sText : std::string(lWidth - sText.size(), ' ') + sText;
}

std::string sColumnValue(const ResultListItem& item, long lColumn)
{
    if (lColumn <= 1)
        return item.Text;
    if (lColumn == 2)
        return item.SubItems[0];
    return sRightAligned(item.SubItems[static_cast<std::size_t>(lColumn - 2)], 9);
}

}  // namespace

void UserDocumentResults::SortStatistics(long lColumn, eSortAction eAction, bool bShowArrow)
{
    if (lColumn < 1 || lColumn > static_cast<long>(m_list.Columns().size()))
        return;
    switch (eAction) {
    case eSortAction::Click:
        m_bSortDescending = lColumn == m_lSortColumn ? !m_bSortDescending : false;
        break;
    case eSortAction::Ascending: m_bSortDescending = false; break;
    case eSortAction::Descending: m_bSortDescending = true; break;
    }
    m_lSortColumn = lColumn;

    // Hidden keys keep each project's rows together under it, in listing order.
    long lProject = 0;
    std::string sProjectPart = sRightAligned("0", 3);
    for (ResultListItem& item : m_list.Items()) {
        std::string sValue = sColumnValue(item, lColumn);
        if (item.Icon == image::ProjectGroup) {
            item.SortKey = (m_bSortDescending ? "1" : "0") + sValue;
        } else if (item.Icon == image::Project) {
            ++lProject;
            sProjectPart = sRightAligned(std::to_string(m_bSortDescending ? 999 - lProject : lProject), 3);
            item.SortKey = m_bSortDescending ? "0" + sProjectPart + "1" + sValue : "1" + sProjectPart + "0" + sValue;
        } else {
            item.SortKey = m_bSortDescending ? "0" + sProjectPart + "0" + sValue : "1" + sProjectPart + "1" + sValue;
        }
    }
    m_list.SortBySortKey(m_bSortDescending);

    for (std::size_t i = 0; i < m_list.Columns().size(); ++i) {
        ResultColumn& column = m_list.Columns()[i];
        column.Arrow = eSortArrow::None;
        if (bShowArrow && static_cast<long>(i) + 1 == lColumn)
            column.Arrow = m_bSortDescending ? eSortArrow::Down : eSortArrow::Up;
    }
    Notify([](ResultsObserver& o) { o.ListChanged(); });
}

void UserDocumentResults::UserDocument_Activate()
{
    if (m_ctx.OnResultsWindowActivated && m_eOperation != 0)
        m_ctx.OnResultsWindowActivated(m_eOperation);
}

std::vector<ResultItem> UserDocumentResults::colGetResultItems() const
{
    std::vector<ResultItem> colItems;
    std::vector<const ResultNode*> colPath;
    m_tree.ForEach([&](const ResultNode& node, int iLevel) {
        colPath.resize(static_cast<std::size_t>(iLevel));
        colPath.push_back(&node);
        if (node.Image != image::ResultLine || !node.objTag || colPath.size() < 5)
            return;
        std::size_t n = colPath.size();
        ResultItem item;
        item.sProject = colPath[n - 5]->Text;
        item.sFolder = colPath[n - 4]->Text;
        item.sComponent = colPath[n - 3]->Text;
        item.sProcedure = colPath[n - 2]->Text;
        item.sText = node.Text;
        item.tag = *node.objTag;
        colItems.push_back(std::move(item));
    });
    return colItems;
}

}  // namespace vantix::results
