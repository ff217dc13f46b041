/*
 * Copies the selected controls of the active form designer together with their event procedures,
 * and pastes both into another form. Copy works out which controls count as selected and gathers
 * each procedure whose name starts with one of their names plus "_" into m_sCopiedCode. It records
 * the source as the component name joined with the project display name, then runs the editor's
 * Copy button to copy the controls themselves. Paste refuses when the target equals that recorded
 * source, pastes through the designer, then appends the kept code to the newly selected
 * component's module. Paste therefore depends on the two fields a previous copy filled. Host calls
 * go through GuardedRead and GuardedCall, so a failing host call yields a default value or skips
 * that step.
 */
#include "shell/controls_with_code/controls_with_code.h"

#include <map>
#include <set>

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/procedure_walk.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "shell/builtin_control_action.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

// Message ids loaded through Texts for the two refusals shown to the user.
constexpr long kNoActiveDesigner = 909;
constexpr long kSameDesigner = 910;

using code::GuardedCall;
using code::GuardedRead;

}  // namespace

std::vector<std::string> ControlsWithCode::SelectedControlNames(host::Designer& designer) {
    struct Entry {
        std::string name, key, parentKey;
    };
    std::vector<Entry> controls;
    // A failed Count read gives 0, so the loop below does not run and no names are returned.
    long count = GuardedRead([&] { return designer.Count(); }, 0L);
    for (long i = 1; i <= count; ++i) {
        // A control whose item, name or parent cannot be read is left out of the list and cannot
        // be counted.
        GuardedCall([&] {
            std::shared_ptr<host::DesignerControl> control = designer.Item(i);
            std::string name = control->Name();
            // The keys are upper-cased so that selection and parent matching ignore case; the name
            // keeps its original spelling for building procedure prefixes.
            controls.push_back({name, platform::sUpperCase1252(name), platform::sUpperCase1252(control->ParentName())});
        });
    }
    std::set<std::string> selection;
    GuardedCall([&] {
        for (const auto& control : designer.Selected()) selection.insert(platform::sUpperCase1252(control->Name()));
    });
    // A container whose own control is selected too stands aside for that control.
    std::set<std::string> parentsOfSelected;
    // Example: with Frame1 and its child Text1 both selected, Frame1 enters this set because Text1
    // is selected and names it as parent.
    for (const Entry& entry : controls)
        if (selection.count(entry.key) && !entry.parentKey.empty()) parentsOfSelected.insert(entry.parentKey);
    std::set<std::string> counted;
    std::vector<std::string> names;
    // The designer lists a container before what it holds, so one pass sees each parent first.
    for (const Entry& entry : controls) {
        // Continuing the example, Frame1 is skipped and Text1 counts, while an unselected Label1
        // inside Frame1 is skipped because Frame1 was not counted. With only Frame1 selected,
        // Frame1 counts, and so do Text1 and Label1 through their counted parent. Since counted
        // grows during the pass, this reaches nested containers too.
        bool selected = selection.count(entry.key) ? !parentsOfSelected.count(entry.key)
                                                   : (!entry.parentKey.empty() && counted.count(entry.parentKey));
        if (!selected) continue;
        counted.insert(entry.key);
        names.push_back(entry.name);
    }
    return names;
}

std::shared_ptr<host::Designer> ControlsWithCode::objActiveDesigner() {
    // While commands are disabled this returns nothing, and both callers then show the no-designer
    // message.
    if (!m_objVantix.bCommandsEnabled()) return nullptr;
    return GuardedRead(
        [&]() -> std::shared_ptr<host::Designer> {
            std::shared_ptr<host::VBComponent> component = m_objVantix.VBE()->SelectedVBComponent();
            return component ? component->Designer() : nullptr;
        },
        std::shared_ptr<host::Designer>());
}

void ControlsWithCode::CopyControlWithCode() {
    std::shared_ptr<host::Designer> designer = objActiveDesigner();
    if (!designer) {
        m_objVantix.MsgBox(m_objVantix.Texts().sLoadString(kNoActiveDesigner), platform::vbCritical);
        return;
    }
    std::vector<std::string> names = SelectedControlNames(*designer);
    // With nothing selected, the clipboard and the kept code are emptied, so a later paste adds no
    // procedures. The recorded source is left as it was.
    if (names.empty()) {
        m_objVantix.bClipboardClear();
        m_sCopiedCode.clear();
        return;
    }
    platform::UserInterface* ui = m_objVantix.Platform().ui.get();
    if (ui) ui->SetMousePointer(platform::MousePointer::Hourglass);
    std::shared_ptr<host::VBE> vbe = m_objVantix.VBE();
    std::shared_ptr<host::VBComponent> component =
        GuardedRead([&] { return vbe->SelectedVBComponent(); }, std::shared_ptr<host::VBComponent>());
    // The procedure gathering below runs only when the selected component has a code module.
    std::shared_ptr<host::CodeModule> module =
        component && code::bHasCodeModule(component)
            ? GuardedRead([&] { return component->CodeModule(); }, std::shared_ptr<host::CodeModule>())
            : nullptr;
    if (module) {
        m_sCopiedCode.clear();
        // This key is built the same way as the target key in PasteControlWithCode, which compares
        // the two.
        m_sCopySource = code::sGetComponentName(component) +
                        code::sGetProjectDisplayName(
                            GuardedRead([&] { return vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>()));
        std::vector<std::string> prefixes;
        // The trailing "_" keeps Text1 from matching procedures of Text10, since "Text10_Click"
        // does not start with "Text1_".
        for (const std::string& name : names) prefixes.push_back(name + "_");
        for (const host::ProcedureSpan& procedure : code::WalkProcedures(*module)) {
            bool belongs = false;
            for (const std::string& prefix : prefixes)
                belongs = belongs || procedure.name.compare(0, prefix.size(), prefix) == 0;
            if (!belongs) continue;
            GuardedCall([&] {
                // Each procedure's text is cut out by its start line and line count and appended
                // after a CRLF. A procedure whose reads fail is skipped without ending the copy.
                long start = module->ProcStartLine(procedure.name, host::vbext_pk_Proc);
                long lines = module->ProcCountLines(procedure.name, host::vbext_pk_Proc);
                std::string text = module->Lines(start, lines);
                m_sCopiedCode += "\r\n" + text;
            });
        }
    }
    // The controls are copied by the editor's own Copy button only after the code has been
    // gathered. A failure is reported, but the mouse pointer is still restored afterwards.
    if (!bExecuteCommandBarButtonAction(m_objVantix.objCommandBarButtonCopy()))
        m_objVantix.ErrorReport().ShowErrorReport("", "CopyControlWithCode failed", "CopyControlWithCode",
                                                  "bExecuteCommandBarButtonAction(m_objCommandBarButtonCopy)");
    if (ui) ui->SetMousePointer(platform::MousePointer::Default);
}

void ControlsWithCode::PasteControlWithCode() {
    std::shared_ptr<host::Designer> designer = objActiveDesigner();
    if (!designer) {
        m_objVantix.MsgBox(m_objVantix.Texts().sLoadString(kNoActiveDesigner), platform::vbCritical);
        return;
    }
    // If the designer cannot paste, the command ends without a message.
    if (!GuardedRead([&] { return designer->CanPaste(); }, false)) return;
    std::shared_ptr<host::VBE> vbe = m_objVantix.VBE();
    std::shared_ptr<host::VBComponent> component =
        GuardedRead([&] { return vbe->SelectedVBComponent(); }, std::shared_ptr<host::VBComponent>());
    std::string target = code::sGetComponentName(component) +
                         code::sGetProjectDisplayName(
                             GuardedRead([&] { return vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>()));
    // Pasting into the form the controls came from is refused, because it would add the copied
    // procedures a second time to the module they were taken from.
    if (target == m_sCopySource) {
        m_objVantix.MsgBox(m_objVantix.Texts().sLoadString(kSameDesigner), platform::vbCritical);
        return;
    }
    GuardedCall([&] { designer->Paste(); });
    // The selection is read again after pasting, and the code goes to whatever component is
    // selected now.
    component = GuardedRead([&] { return vbe->SelectedVBComponent(); }, std::shared_ptr<host::VBComponent>());
    // The whole kept block is added in one AddFromString call; with no code kept, or no code
    // module, only the controls are pasted.
    if (!component || !code::bHasCodeModule(component) || m_sCopiedCode.empty()) return;
    GuardedCall([&] { component->CodeModule()->AddFromString(m_sCopiedCode); });
}

}  // namespace vantix::shell
