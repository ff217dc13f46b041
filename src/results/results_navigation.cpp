// Leading from a result node back to its code.

#include "code/code_location.h"
#include "localization/resources.h"
#include "platform/user_interface.h"
#include "results/mouse_pointer_guard.h"
#include "results/user_document_results.h"

namespace vantix::results {

namespace {

std::string sTrim(const std::string& sText)
{
    std::size_t lFirst = sText.find_first_not_of(' ');
    if (lFirst == std::string::npos)
        return {};
    std::size_t lLast = sText.find_last_not_of(' ');
    return sText.substr(lFirst, lLast - lFirst + 1);
}

// Splits "Name (file)" into its name and file name; the file name is "" without parentheses.
void SplitProjectText(const std::string& sText, std::string& r_sName, std::string& r_sFileName)
{
    std::size_t lOpen = sText.find(" (");
    if (lOpen == std::string::npos || sText.empty() || sText.back() != ')') {
        r_sName = sText;
        r_sFileName.clear();
        return;
    }
    r_sName = sText.substr(0, lOpen);
    r_sFileName = sText.substr(lOpen + 2, sText.size() - lOpen - 3);
}

template <class F>
void IgnoreFailure(F&& step)
{
    try {
        step();
    } catch (const host::HostError&) {
    }
}

}  // namespace

std::shared_ptr<host::VBComponent> UserDocumentResults::objFindComponent(const ResultNode* objComponentNode)
{
    if (!objComponentNode || !objComponentNode->Parent || !objComponentNode->Parent->Parent)
        return nullptr;
    const ResultNode* objProjectNode = objComponentNode->Parent->Parent;
    std::string sComponent = objComponentNode->Text;
    std::size_t lParen = sComponent.find(" (");
    if (lParen != std::string::npos)
        sComponent.resize(lParen);
    std::string sName, sFileName;
    SplitProjectText(objProjectNode->Text, sName, sFileName);
    if (!m_ctx.code.vbe)
        return nullptr;
    try {
        auto colProjects = m_ctx.code.vbe->VBProjects();
        for (long i = 1; i <= colProjects->Count(); ++i) {
            auto objProject = colProjects->Item(i);
            if (code::sGetProjectName(objProject) != sName)
                continue;
            if (!sFileName.empty() && code::sGetProjectFileName(objProject, false) != sFileName)
                continue;
            return code::objGetComponent(objProject, sComponent);
        }
    } catch (const host::HostError&) {
    }
    return nullptr;
}

long UserDocumentResults::lLocateLine(const ResultNode* objProcNode, host::CodeModule& objModule,
                                      const SearchInfo& info)
{
    long lFirst = 0;
    long lLast = 0;
    if (objProcNode->Text == localization::sLoadString(808)) {
        lFirst = 1;
        lLast = objModule.CountOfDeclarationLines();
    } else {
        long lStartLine = 1, lStartColumn = 1, lEndLine = -1, lEndColumn = -1;
        if (!objModule.Find(objProcNode->Text, lStartLine, lStartColumn, lEndLine, lEndColumn))
            return -1;
        host::vbext_ProcKind eKind = host::vbext_pk_Proc;
        std::string sProcName = objModule.ProcOfLine(lStartLine, eKind);
        if (sProcName.empty())
            return -1;
        lFirst = lStartLine;
        lLast = code::lGetProcStartLine(objModule, sProcName, eKind) +
                code::lGetProcCountLines(objModule, sProcName, eKind) - 1;
    }
    if (lFirst < 1 || lLast < lFirst)
        return -1;
    long lStartLine = lFirst, lStartColumn = 1, lEndLine = -1, lEndColumn = -1;
    if (!objModule.Find(info.sText, lStartLine, lStartColumn, lEndLine, lEndColumn))
        return -1;
    return lStartLine <= lLast ? lStartLine : -1;
}

SearchInfo UserDocumentResults::GetSearchInfoFromNode(const ResultNode* node)
{
    SearchInfo info;
    if (!node)
        return info;
    const ResultNode* objProcNode = nullptr;
    bool bDeclarations = false;
    if (node->Image == image::ResultLine && node->objTag) {
        const ResultTag& tag = *node->objTag;
        info.lLine = tag.lLine;
        info.sText = tag.sText;
        info.sSearched = tag.sSearched;
        info.lColumn = tag.lColumn;
        info.bWholeWord = tag.bWholeWord;
        info.bMatchCase = tag.bMatchCase;
        info.bPatternSearch = tag.bPatternSearch;
        objProcNode = node->Parent;
    } else if (node->Image == image::Procedure) {
        objProcNode = node;
        bDeclarations = node->Text == localization::sLoadString(808);
        if (bDeclarations) {
            info.lLine = 1;
        } else {
            info.lLine = 0;
            info.sText = node->Text;
            info.sSearched = node->Text;
            info.bMatchCase = true;
        }
    } else {
        return info;
    }

    info.objComponent = objFindComponent(objProcNode ? objProcNode->Parent : nullptr);
    if (!info.objComponent) {
        info.lLine = -1;
        return info;
    }
    if (bDeclarations)
        return info;
    try {
        auto objModule = info.objComponent->CodeModule();
        if (!objModule) {
            info.lLine = -1;
            return info;
        }
        if (info.lLine >= 1 && info.lLine <= objModule->CountOfLines() &&
            sTrim(objModule->Lines(info.lLine, 1)) == sTrim(info.sText))
            return info;
        info.lLine = lLocateLine(objProcNode, *objModule, info);
    } catch (const host::HostError& e) {
        ReportFailure(m_ctx, e.Number(), e.Description(), "GetSearchInfoFromNode", "");
        info.lLine = -1;
    }
    return info;
}

void UserDocumentResults::ShowCode(const SearchInfo& info, long lStartColumn, long lEndColumn)
{
    std::shared_ptr<host::CodePane> objPane;
    IgnoreFailure([&] { objPane = info.objComponent->CodeModule()->CodePane(); });
    if (!objPane)
        return;
    if (m_ctx.code.ui)
        m_ctx.code.ui->DoEvents();
    const long lLine = info.lLine;
    IgnoreFailure([&] { objPane->SetSelection(lLine, lStartColumn, lLine, lEndColumn); });
    if (lLine > 4)
        IgnoreFailure([&] { objPane->SetTopLine(lLine - 4); });
    IgnoreFailure([&] { objPane->Show(); });
    // Showing the pane may scroll it again.
    if (lLine > 4)
        IgnoreFailure([&] {
            if (objPane->TopLine() != lLine - 4)
                objPane->SetTopLine(lLine - 4);
        });
    IgnoreFailure([&] { objPane->Window()->SetFocus(); });
}

void UserDocumentResults::GoToResult(const ResultNode* node, bool bKeepFocus)
{
    if (m_bRunning)
        return;
    MousePointerGuard pointer(m_ctx.code.ui);
    SearchInfo info = GetSearchInfoFromNode(node);
    if (info.lLine == -1) {
        code::ShowMessage(m_ctx.code, 904, {}, platform::vbCritical);
        return;
    }

    long lStartColumn = 1;
    long lEndColumn = 1;
    IgnoreFailure([&] {
        auto objModule = info.objComponent->CodeModule();
        std::string sLine = objModule->Lines(info.lLine, 1);
        const std::string& sSearched = info.sSearched;
        if (info.lColumn > 0 && !sSearched.empty() &&
            static_cast<std::size_t>(info.lColumn - 1) < sLine.size() &&
            sLine.compare(static_cast<std::size_t>(info.lColumn - 1), sSearched.size(), sSearched) == 0) {
            lStartColumn = info.lColumn;
            lEndColumn = info.lColumn + static_cast<long>(sSearched.size());
        } else if (!sSearched.empty()) {
            long lStartLine = info.lLine, lFoundStart = 1, lEndLine = info.lLine, lFoundEnd = -1;
            if (objModule->Find(sSearched, lStartLine, lFoundStart, lEndLine, lFoundEnd, info.bWholeWord,
                                info.bMatchCase, info.bPatternSearch) &&
                lStartLine == info.lLine) {
                lStartColumn = lFoundStart;
                lEndColumn = lFoundEnd;
            }
        }
    });
    ShowCode(info, lStartColumn, lEndColumn);
    if (const auto objWindow = ParentWindow(); bKeepFocus && objWindow)
        IgnoreFailure([&] { objWindow->SetFocus(); });
}

}  // namespace vantix::results
