/*
 * Holds the state of the private-clipboard chooser and describes it to the platform as a
 * FormSurface whose fields and buttons call back into these event methods. The constructor loads
 * the caption and takes the nine slot texts, showing slot 1. ShowWindow restores the stored size,
 * shows the surface modally, then reports cancel or the chosen slot. Choosing a tab copies that
 * slot's text into TextPrivateClipboard. OK and Cancel set the result and call Unload, which hides
 * the window and stores its size.
 */
#include "shell/private_clipboards/form_private_clipboards.h"

#include <algorithm>

#include "code/line_rules.h"
#include "localization/form_buttons.h"
#include "localization/message_ids.h"
#include "localization/resources.h"

namespace vantix::shell {

namespace {

constexpr long kCopyCaption = 57;   // Copy To A Private Clipboard
constexpr long kPasteCaption = 59;  // Paste From A Private Clipboard

// The slot's number as the list shows it: a list draws an access-key "&" as it is, and the digit keys
// choose a slot anyway.
std::string TabCaption(int iTab) { return std::to_string(iTab); }

}  // namespace

// The texts are taken by value, so an open window shows the slots as they were at construction.
FormPrivateClipboards::FormPrivateClipboards(platform::Platform& objPlatform, const localization::Texts& texts,
                                             bool bCopyOperation, std::array<std::string, kTabs> clipboardTexts,
                                             std::string sRegistryKey)
    : m_objPlatform(objPlatform),
      m_texts(texts),
      m_arrTexts(std::move(clipboardTexts)),
      m_sRegistryKey(std::move(sRegistryKey)) {
    Caption = texts.sLoadString(bCopyOperation ? kCopyCaption : kPasteCaption);
    // The text box's tab width comes from the same platform store that keeps the window size.
    TabWidth = code::lGetTabWidth(objPlatform.store.get());
    // SelectedTab is already 1, but without this call TextPrivateClipboard would stay empty until
    // the first click.
    TabStripPrivateClipboards_Click(1);
}

void FormPrivateClipboards::ShowWindow(bool& r_bCancel, int& r_iPrivateClipboardIndex) {
    Visible = true;
    // Cancel is the default, so a window closed any way other than OK reports cancel. This
    // includes a platform with no forms service, where nothing is shown at all.
    m_bCancel = true;
    if (m_objPlatform.store && !m_sRegistryKey.empty()) {
        // A missing value reads as 0, and then no resize happens. A stored 5000 × 3000 is raised
        // by Resize to 7200 × 4800.
        long lWidth = m_objPlatform.store->GetDWord(m_sRegistryKey, std::string(kFormName) + "Width").value_or(0);
        long lHeight = m_objPlatform.store->GetDWord(m_sRegistryKey, std::string(kFormName) + "Height").value_or(0);
        if (lWidth > 0 && lHeight > 0) Resize(lWidth, lHeight);
    }
    platform::FormSurface surface = Surface();
    if (m_objPlatform.forms) m_objPlatform.forms->Show(surface, platform::Modality::Modal);
    // Visible is still true only if neither OK nor Cancel ran. Unload then hides the window and
    // stores the size once.
    if (Visible) Unload();
    r_bCancel = m_bCancel;
    // A cancelled choice gives slot 0, never a valid slot.
    r_iPrivateClipboardIndex = m_bCancel ? 0 : SelectedTab;
}

platform::FormSurface FormPrivateClipboards::Surface() {
    using platform::FieldKind;
    platform::FormSurface surface;
    surface.form = kFormName;
    surface.caption = Caption;
    surface.width = Width;
    surface.height = Height;
    surface.minimumWidth = kDesignWidth;
    surface.minimumHeight = kDesignHeight;
    platform::FormField tabs{"TabStripPrivateClipboards", "", FieldKind::ComboBox};
    tabs.entries = [] {
        std::vector<std::string> entries;
        for (int i = 1; i <= kTabs; ++i) entries.push_back(TabCaption(i));
        return entries;
    };
    // Each getter reads the members when asked, so the surface follows later tab changes. The
    // lambdas capture this, so the form must outlive the shown surface.
    tabs.text = [this] { return TabCaption(SelectedTab); };
    tabs.setText = [this](const std::string& text) {
        std::string digits = text;
        digits.erase(std::remove(digits.begin(), digits.end(), '&'), digits.end());
        // For example, "&3" becomes "3" and selects tab 3. Text such as "10" or "" is ignored.
        if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9')
            TabStripPrivateClipboards_Click(digits[0] - '0');
    };
    tabs.enabled = [] { return true; };
    surface.fields.push_back(std::move(tabs));
    platform::FormField text{"TextPrivateClipboard", "", FieldKind::TextBox};
    text.multiLine = true;
    text.text = [this] { return TextPrivateClipboard; };
    // Read-only: what is typed there changes no slot.
    text.setText = [](const std::string&) {};
    text.enabled = [] { return true; };
    surface.fields.push_back(std::move(text));
    surface.buttons.push_back(
        localization::objTextButton(m_texts, localization::message::OK, true, false, [this] { CommandOK_Click(); }));
    surface.buttons.push_back(localization::objTextButton(m_texts, localization::message::Cancel, false, true,
                                                          [this] { CommandCancel_Click(); }));
    // Unload clears Visible, which tells the platform the window has closed.
    surface.open = [this] { return Visible; };
    surface.resize = [this](long width, long height) { Resize(width, height); };
    return surface;
}

void FormPrivateClipboards::TabStripPrivateClipboards_Click(int iTab) {
    // An out-of-range tab leaves both the selection and the shown text as they were.
    if (iTab < 1 || iTab > kTabs) return;
    SelectedTab = iTab;
    TextPrivateClipboard = m_arrTexts[static_cast<std::size_t>(iTab - 1)];
}

void FormPrivateClipboards::Form_KeyDown(char key, bool bControl, bool bFocusInText) {
    if (key == '\t' && bControl) {
        // Wraps round: tab 9 goes to 1, and tab 4 goes to 5. Ctrl+Tab inside the text box changes
        // nothing and skips the digit test.
        if (!bFocusInText) TabStripPrivateClipboards_Click(SelectedTab % kTabs + 1);
        return;
    }
    // Digits select a tab even while the text box has the focus; it is read-only, so no typing is
    // lost.
    if (!bControl && key >= '1' && key <= '9') TabStripPrivateClipboards_Click(key - '0');
}

void FormPrivateClipboards::CommandOK_Click() {
    m_bCancel = false;
    Unload();
}

void FormPrivateClipboards::CommandCancel_Click() {
    m_bCancel = true;
    Unload();
}

void FormPrivateClipboards::Resize(long lWidth, long lHeight) {
    Width = std::max(lWidth, kDesignWidth);
    Height = std::max(lHeight, kDesignHeight);
}

void FormPrivateClipboards::Unload() {
    Visible = false;
    // Without a store or key, the window is only hidden and its size is not kept.
    if (!m_objPlatform.store || m_sRegistryKey.empty()) return;
    m_objPlatform.store->SetDWord(m_sRegistryKey, std::string(kFormName) + "Width", static_cast<std::int32_t>(Width));
    m_objPlatform.store->SetDWord(m_sRegistryKey, std::string(kFormName) + "Height", static_cast<std::int32_t>(Height));
}

}  // namespace vantix::shell
