#pragma once
// The window that lets the user choose one of the nine private clipboards for a copy or a paste:
// a tab per slot, the chosen slot's text below, OK and Cancel. Modal and resizable, never below
// its designed size, which persists.

#include <array>
#include <string>

#include "localization/texts.h"
#include "platform/form_surface.h"
#include "platform/platform.h"

namespace vantix::shell {

class FormPrivateClipboards {
public:
    static constexpr const char* kFormName = "FormPrivateClipboards";
    static constexpr int kTabs = 9;
    // Designed size in twips: also the smallest size the window can be given.
    static constexpr long kDesignWidth = 7200;
    static constexpr long kDesignHeight = 4800;

    FormPrivateClipboards(platform::Platform& objPlatform, const localization::Texts& texts, bool bCopyOperation,
                          std::array<std::string, kTabs> clipboardTexts, std::string sRegistryKey);

    // Shows the window modally; r_iIndex is the chosen slot (1..9) when r_bCancel is false.
    void ShowWindow(bool& r_bCancel, int& r_iPrivateClipboardIndex);

    platform::FormSurface Surface();

    // Events, as the window raises them.
    void TabStripPrivateClipboards_Click(int iTab);  // 1..9
    // A digit key 1..9 selects that tab; Ctrl+Tab the next one, unless the text box has the focus.
    void Form_KeyDown(char key, bool bControl, bool bFocusInText);
    void CommandOK_Click();
    void CommandCancel_Click();
    void Resize(long lWidth, long lHeight);

    std::string Caption;
    int SelectedTab = 1;
    std::string TextPrivateClipboard;
    // Tab stops of the text box, in characters: the editor's tab width.
    long TabWidth = 4;
    long Width = kDesignWidth;
    long Height = kDesignHeight;
    bool Visible = false;

private:
    void Unload();

    platform::Platform& m_objPlatform;
    const localization::Texts& m_texts;
    std::array<std::string, kTabs> m_arrTexts;
    std::string m_sRegistryKey;
    bool m_bCancel = true;
};

}  // namespace vantix::shell
