/*
 * Runs the small commands that act on the editor's windows and built-in controls rather than on
 * code. Windows are found either as the first of a given type or by caption. Host reads and calls
 * are wrapped in GuardedRead and GuardedCall, so a failing call yields a default value or skips
 * that one step. The Immediate window's caption is cached in m_sImmediateCaption the first time it
 * is found, and later calls look the window up by that caption. Help is resolved to a file path by
 * sHelpPage and opened through the platform shell.
 */
#include "shell/editor_commands/editor_commands.h"

#include <filesystem>

#include "code/guarded.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/shell.h"
#include "shell/builtin_control_action.h"
#include "shell/editor_commands/form_about.h"
#include "shell/editor_commands/form_data_link.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

constexpr long kConnectionStringCopied = 819;  // The ADO connect string has been copied to the clipboard.
// Built-in control Ids that ToggleWindow runs when the Locals or Watch window is not already
// shown.
constexpr long kLocalsButton = 2555;
constexpr long kWatchButton = 2556;

using code::GuardedCall;
using code::GuardedRead;

// Any host failure during the scan gives nullptr as a whole rather than a partial result; the
// collection is 1-based and Count is read again on each pass.
std::shared_ptr<host::Window> FirstWindowOfType(host::VBE& vbe, host::vbext_WindowType type) {
    return GuardedRead(
        [&]() -> std::shared_ptr<host::Window> {
            std::shared_ptr<host::Windows> windows = vbe.Windows();
            for (long i = 1; i <= windows->Count(); ++i) {
                std::shared_ptr<host::Window> window = windows->Item(i);
                if (window && window->Type() == type) return window;
            }
            return nullptr;
        },
        std::shared_ptr<host::Window>());
}

std::shared_ptr<host::Window> WindowByCaption(host::VBE& vbe, const std::string& caption) {
    // A caption that matches no window, or a failing lookup, gives nullptr.
    return GuardedRead([&] { return vbe.Windows()->Item(caption); }, std::shared_ptr<host::Window>());
}

bool bIsCodeOrDesigner(host::vbext_WindowType type) {
    return type == host::vbext_wt_CodeWindow || type == host::vbext_wt_Designer;
}

}  // namespace

void EditorCommands::CloseWindows() {
    host::VBE& vbe = *m_objVantix.VBE();
    platform::UserInterface* ui = m_objVantix.Platform().ui.get();
    if (ui) ui->SetMousePointer(platform::MousePointer::Hourglass);
    struct Kept {
        std::string caption;
        long left = 0, top = 0;
    };
    std::optional<Kept> kept;
    // A window is kept only when this setting is on and the active window is a code or designer
    // window. It is identified by its caption together with its left and top position.
    if (m_objVantix.Settings() && m_objVantix.Settings()->keepActiveWindowOpenWhenClosingWindows) {
        GuardedCall([&] {
            std::shared_ptr<host::Window> active = vbe.ActiveWindow();
            if (active && bIsCodeOrDesigner(active->Type()))
                kept = Kept{active->Caption(), active->Left(), active->Top()};
        });
    }
    long count = GuardedRead([&] { return vbe.Windows()->Count(); }, 0L);
    // Walking down from the last index means that when closing a window removes its item, the
    // windows still to be visited keep their indexes.
    for (long i = count; i >= 1; --i) {
        GuardedCall([&] {
            std::shared_ptr<host::Window> window = vbe.Windows()->Item(i);
            if (!window || !bIsCodeOrDesigner(window->Type())) return;
            // Caption alone is not enough to find the kept window, so its position must match as
            // well.
            if (kept && window->Caption() == kept->caption && window->Left() == kept->left &&
                window->Top() == kept->top)
                return;
            window->Close();
        });
    }
    if (ui) ui->SetMousePointer(platform::MousePointer::Default);
}

void EditorCommands::CollapseProjects() {
    std::shared_ptr<host::Window> explorer = FirstWindowOfType(*m_objVantix.VBE(), host::vbext_wt_ProjectWindow);
    if (!explorer) return;
    GuardedCall([&] { explorer->CollapseTree(); });
}

void EditorCommands::ClearImmediateWindow() {
    host::VBE& vbe = *m_objVantix.VBE();
    // The window is searched for by type only until its caption is known; after that the cached
    // caption is used.
    if (m_sImmediateCaption.empty()) {
        std::shared_ptr<host::Window> immediate = FirstWindowOfType(vbe, host::vbext_wt_Immediate);
        if (immediate) m_sImmediateCaption = GuardedRead([&] { return immediate->Caption(); }, std::string());
    }
    if (m_sImmediateCaption.empty()) return;
    std::shared_ptr<host::Window> window = WindowByCaption(vbe, m_sImmediateCaption);
    if (!window) return;
    GuardedCall([&] { window->SetFocus(); });
    // Only the window that has the focus receives the keys that clear it.
    std::shared_ptr<host::Window> active =
        GuardedRead([&] { return vbe.ActiveWindow(); }, std::shared_ptr<host::Window>());
    // If the focus did not move to the Immediate window, nothing is cleared.
    if (active != window) return;
    GuardedCall([&] { window->ClearText(); });
}

void EditorCommands::ExecuteEditorCommand(long lId) {
    // Whether the control ran is not checked.
    bExecuteCommandBarButtonAction(m_objVantix.objBuiltInControl(lId));
}

void EditorCommands::ToggleWindow(const std::string& sCaption, long lButtonId) {
    if (sCaption.empty()) return;
    std::shared_ptr<host::Window> window = WindowByCaption(*m_objVantix.VBE(), sCaption);
    // Only a window that is found and reads as visible is hidden. A missing window, a hidden one,
    // or a failed read runs the View control instead.
    if (window && GuardedRead([&] { return window->Visible(); }, false)) {
        GuardedCall([&] { window->SetVisible(false); });
        return;
    }
    bExecuteCommandBarButtonAction(m_objVantix.objBuiltInControl(lButtonId));
}

void EditorCommands::ToggleLocalsWindow() { ToggleWindow(m_objVantix.sLocalsWindowCaption(), kLocalsButton); }

void EditorCommands::ToggleWatchWindow() { ToggleWindow(m_objVantix.sWatchWindowCaption(), kWatchButton); }

void EditorCommands::CopyConnectionString() {
    FormDataLink form(m_objVantix.Platform(), m_objVantix.Texts());
    std::string sConnection = form.PromptNew();
    if (sConnection.empty()) return;
    // The clipboard is cleared before setting the text, and the confirmation appears only when
    // both steps succeed. An empty result from the prompt ends the command.
    if (m_objVantix.bClipboardClear() && m_objVantix.bClipboardSet(platform::clipboard_format::Text, sConnection))
        m_objVantix.MsgBox(m_objVantix.Texts().sLoadString(kConnectionStringCopied), platform::vbInformation);
}

std::string EditorCommands::sHelpPage(const std::string& sHelpFolder, long lHelpContextID) {
    // Example: 0 gives folder/index.html and 42 gives folder/topic-42.html.
    std::string page = lHelpContextID == 0 ? "index.html" : "topic-" + std::to_string(lHelpContextID) + ".html";
    std::filesystem::path path = std::filesystem::path(sHelpFolder) / page;
    // A topic without a page of its own opens the start page.
    std::error_code error;
    // When topic-42.html is not a regular file, or the check itself fails, the path becomes
    // index.html. The start page is not checked for.
    if (lHelpContextID != 0 && !std::filesystem::is_regular_file(path, error))
        path = std::filesystem::path(sHelpFolder) / "index.html";
    return path.lexically_normal().string();
}

void EditorCommands::ShowHelp(long lHelpContextID) {
    platform::Shell* shell = m_objVantix.Platform().shell.get();
    platform::System* system = m_objVantix.Platform().system.get();
    if (!shell || !system) return;
    std::error_code error;
    std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(system->AddInFolder()) / "help", error);
    if (error) return;
    shell->OpenWithDefaultProgram(sHelpPage(folder.string(), lHelpContextID), false);
}

void EditorCommands::ShowAbout() {
    FormAbout form(m_objVantix.Platform(), m_objVantix.Texts(), m_objVantix.sTitle());
    form.ShowWindow();
}

}  // namespace vantix::shell
