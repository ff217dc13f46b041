#pragma once
// The in-memory editor: a faithful model of the VBA editor's object model that tests, the command
// line and the desktop editor run the add-in against. This header is its construction API; the
// behaviour is that of the abstract classes in src/host/, plus these choices where the editor's
// own is not recorded:
// - ProcOfLine of a line outside the module gives "" (kind Proc); Lines, InsertLines,
//   ReplaceLine and DeleteLines raise 9 for lines outside it, DeleteLines raises 5 for a count
//   below 1 and Lines for a negative count.
// - Built-in controls run the editor's command on execution, after the control's click handlers,
//   unless a handler cancels the default: Copy and Paste act on the active designer when a
//   designer window is active, otherwise on the active code pane's selection.
// - Window handles are never 0 and differ between all windows of all editors in a process.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/memory/line_store.h"
#include "host/memory/procedure_index.h"
#include "host/vbe.h"
#include "platform/clipboard.h"

namespace vantix::host::memory {

class MemoryVBE;
class MemoryProject;
class MemoryComponent;
class MemoryCodeModule;

struct ProjectInfo {
    std::string name;
    std::string description;
    std::string helpFile;
    long helpContextID = 0;
    vbext_ProjectProtection protection = vbext_pp_none;
    vbext_ProjectType type = vbext_pt_HostProject;
    std::string fileName;
    std::string buildFileName;
};

struct ReferenceInfo {
    std::string name;
    vbext_RefKind type = vbext_rk_TypeLib;
    std::string guid;
    long major = 0;
    long minor = 0;
    std::string fullPath;
    std::string description;
    bool builtIn = false;
    bool isBroken = false;
};

struct ControlInfo {
    std::string name;
    std::string className;
    std::string parentName;  // "" for the form
    std::optional<std::string> caption;
    double left = 0, top = 0, width = 0, height = 0;  // points, inside the parent
    // The control as its form binary stores it, opaque (see files::FrxControl::record); "" when unknown.
    std::string record{};
};

// One recorded change of a code module, in call order.
struct CodeEdit {
    enum class Kind { Insert, Delete, Replace };
    Kind kind;
    long line;
    // Lines inserted, deleted or replaced: a run of consecutive lines each replaced by one line is
    // one Replace entry, otherwise a Replace has count 1.
    long count;
    long added;  // lines put in their place: those inserted, the lines a replacement became, 0
};

class MemoryVBE : public VBE {
public:
    static std::shared_ptr<MemoryVBE> Create(std::shared_ptr<platform::Clipboard> clipboard);

    virtual std::shared_ptr<MemoryProject> AddProject(const ProjectInfo& info) = 0;
    virtual std::vector<std::shared_ptr<MemoryProject>> Projects() = 0;
    virtual platform::Clipboard& Clipboard() = 0;
    // The windows the editor itself always has (Immediate, Locals, Watch, project explorer).
    virtual std::shared_ptr<Window> FindWindowOfType(vbext_WindowType type) = 0;
    // The component chosen in the project explorer (what SelectedVBComponent reports).
    virtual void SetSelectedVBComponent(const std::shared_ptr<VBComponent>& component) = 0;
    // The text of the Immediate window.
    virtual std::string ImmediateText() = 0;
    virtual void SetImmediateText(const std::string& text) = 0;
    // How often the project explorer's tree was collapsed; a view collapses its tree when it grows.
    virtual long ProjectTreeCollapses() = 0;
    // Every command bar with its controls, one line each, to compare the structure.
    virtual std::string DescribeCommandBars() = 0;
};

class MemoryProject : public VBProject {
public:
    virtual void AddReference(const ReferenceInfo& info) = 0;
    virtual std::shared_ptr<MemoryComponent> AddComponent(const std::string& name, vbext_ComponentType type) = 0;
    virtual std::vector<std::shared_ptr<MemoryComponent>> Components() = 0;
    virtual void SetInfo(const ProjectInfo& info) = 0;
};

class MemoryComponent : public VBComponent {
public:
    // Nothing for a component without code.
    virtual std::shared_ptr<MemoryCodeModule> Code() = 0;
    virtual void SetProperty(const std::string& name, const Variant& value) = 0;
    // The designer's controls in designer order (UserForms).
    virtual void SetDesignerControls(const std::vector<ControlInfo>& controls) = 0;
    virtual std::vector<ControlInfo> DesignerControls() = 0;
    // The designer window while it is open, without activating it as DesignerWindow does.
    virtual std::shared_ptr<Window> OpenDesignerWindow() = 0;
};

class MemoryCodeModule : public CodeModule {
public:
    // Replaces the whole text without recording edits or marking the module changed (loading).
    virtual void LoadLines(LineStore lines) = 0;
    // As LoadLines, with the procedure bounds of those lines, built by a reader that read them.
    virtual void LoadLines(LineStore lines, ProcedureIndex procedures) = 0;
    void LoadLines(const std::vector<std::string>& lines) { LoadLines(LineStore(lines)); }
    virtual const LineStore& AllLines() = 0;
    // The procedure bounds of the current lines, as ProcOfLine and its kin answer from them.
    virtual const ProcedureIndex& ProcedureBounds() = 0;
    // True once any edit went through InsertLines, DeleteLines, ReplaceLine or AddFromString.
    virtual bool IsChanged() = 0;
    virtual void ClearChanged() = 0;
    // Grows with every change of the lines, loads included (saving does not change it), so that a
    // view of the text can tell that it is stale.
    virtual std::uint64_t Revision() = 0;
    virtual const std::vector<CodeEdit>& EditLog() = 0;
    virtual void ClearEditLog() = 0;
    // Makes the next edit (or every edit, with -1 count) fail with the error number, to test
    // callers' failure paths: e.g. error 7 from ReplaceLine. With after, that many edits succeed
    // first.
    virtual void FailNextEdits(int errorNumber, int count = 1, int after = 0) = 0;
    // Bookmarked lines in ascending order; they move with the text on edits.
    virtual std::vector<long> Bookmarks() = 0;
    // A line followed through later edits, for what belongs to a line without being text (the
    // hidden attributes of the member declared there): the anchor stays on its line when the line
    // is replaced, moves when lines above it come or go, and is lost when its line is deleted.
    virtual std::size_t AddAnchor(long line) = 0;
    // The anchor's line now; 0 once its line was deleted or the text loaded anew.
    virtual long AnchorLine(std::size_t anchor) = 0;
};

}  // namespace vantix::host::memory
