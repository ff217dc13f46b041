/*
 * Declares the in-memory editor's object tree and the links between its levels. VBEImpl owns the
 * projects, windows, command bars and events. Each ProjectImpl owns its references and components,
 * and each ComponentImpl owns its code module, designer, designer window and properties. Each
 * CodeModuleImpl owns its pane, which owns its code window. Links back up and the active or
 * selected pointers are weak_ptr, so none of these classes holds a strong pointer to anything
 * above it. Most classes derive from enable_shared_from_this and must be owned by a shared_ptr
 * before they hand out pointers to themselves, as DesignerImpl::SetControls does.
 */
#pragma once
// The classes behind the in-memory editor's construction API, shared by its source files.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/memory/memory_command_bars.h"
#include "host/memory/memory_vbe.h"
#include "host/memory/procedure_index.h"

namespace vantix::host::memory {

class VBEImpl;
class ProjectImpl;
class ComponentImpl;
class CodeModuleImpl;
class CodePaneImpl;
class DesignerImpl;

// Held in VBEImpl's window list while keeping only a weak pointer to the editor. Code and designer
// windows also name their component and pane weakly.
class WindowImpl : public Window, public std::enable_shared_from_this<WindowImpl> {
public:
    // The handle is the window's address: non-zero and unique among the editors of a process.
    WindowImpl(std::weak_ptr<VBEImpl> vbe, vbext_WindowType type, std::string caption);

    std::string Caption() override;
    vbext_WindowType Type() override { return m_type; }
    bool Visible() override { return m_visible; }
    void SetVisible(bool visible) override;
    long Left() override { return m_left; }
    void SetLeft(long value) override { m_left = value; }
    long Top() override { return m_top; }
    void SetTop(long value) override { m_top = value; }
    long Width() override { return m_width; }
    void SetWidth(long value) override { m_width = value; }
    long Height() override { return m_height; }
    void SetHeight(long value) override { m_height = value; }
    // The value is this object's address, not a system window, so it means nothing to system
    // window calls and stays unique only while the object lives.
    HWND HWnd() override { return reinterpret_cast<HWND>(this); }
    void SetFocus() override;
    void Close() override;
    std::shared_ptr<ToolWindowDocument> DocObject() override { return m_docObject; }
    // Only tool windows let the add-in write their caption.
    void SetCaption(const std::string& caption) override;
    // The main window's system menu: its Close item's state bits.
    std::optional<long> CloseItemState() override;
    bool SetCloseItemState(long lState) override;
    // Only counts calls, so CaptionRedraws shows how often a redraw was requested.
    void RedrawCaption() override { ++m_captionRedraws; }
    long CaptionRedraws() const { return m_captionRedraws; }
    bool CollapseTree() override;
    bool ClearText() override;

    // Unlike SetVisible, this only stores the flag.
    void SetShown(bool visible) { m_visible = visible; }
    void SetDocObject(std::shared_ptr<ToolWindowDocument> docObject) { m_docObject = std::move(docObject); }
    // A tool window's document class and the GUID that keys its place: what a front end needs to
    // draw the document.
    void SetToolWindowClass(std::string progId, std::string guid) {
        m_toolWindowProgId = std::move(progId);
        m_toolWindowGuid = std::move(guid);
    }
    const std::string& ToolWindowProgId() const { return m_toolWindowProgId; }
    const std::string& ToolWindowGuid() const { return m_toolWindowGuid; }
    // Code and designer windows name their component: their caption follows renames.
    void SetComponent(std::weak_ptr<ComponentImpl> component, std::weak_ptr<CodePaneImpl> pane);
    std::shared_ptr<ComponentImpl> Component() { return m_component.lock(); }
    std::shared_ptr<CodePaneImpl> Pane() { return m_pane.lock(); }

private:
    std::weak_ptr<VBEImpl> m_vbe;
    vbext_WindowType m_type;
    std::string m_caption;
    bool m_visible = false;
    long m_left = 0, m_top = 0, m_width = 600, m_height = 450;
    std::shared_ptr<ToolWindowDocument> m_docObject;
    std::string m_toolWindowProgId;
    std::string m_toolWindowGuid;
    long m_closeItemState = 0;
    long m_captionRedraws = 0;
    // Weak: once the component or pane is destroyed, Component() and Pane() return null instead of
    // keeping it alive.
    std::weak_ptr<ComponentImpl> m_component;
    std::weak_ptr<CodePaneImpl> m_pane;
};

// Owned by its module, which it holds only weakly; the pane in turn owns its code window.
class CodePaneImpl : public CodePane, public std::enable_shared_from_this<CodePaneImpl> {
public:
    explicit CodePaneImpl(std::weak_ptr<CodeModuleImpl> module);

    std::shared_ptr<host::CodeModule> CodeModule() override;
    std::shared_ptr<host::Window> Window() override;
    void GetSelection(long& startLine, long& startColumn, long& endLine, long& endColumn) override;
    void SetSelection(long startLine, long startColumn, long endLine, long endColumn) override;
    long TopLine() override { return m_topLine; }
    void SetTopLine(long line) override;
    long CountOfVisibleLines() override;
    void Show() override;

    std::shared_ptr<CodeModuleImpl> Module() { return m_module.lock(); }
    std::shared_ptr<WindowImpl> CodeWindow();

private:
    std::weak_ptr<CodeModuleImpl> m_module;
    std::shared_ptr<WindowImpl> m_window;
    long m_startLine = 1, m_startColumn = 1, m_endLine = 1, m_endColumn = 1;
    long m_topLine = 1;
};

// Lines live in m_lines and procedure bounds in m_index, and ProcedureBounds reaches the index
// only through Index(). Edits are described by a first line, a count removed and the pieces or
// count added, which is the shape Splice, MoveBookmarks and MoveAnchors take.
class CodeModuleImpl : public MemoryCodeModule, public std::enable_shared_from_this<CodeModuleImpl> {
public:
    explicit CodeModuleImpl(std::weak_ptr<ComponentImpl> component);

    std::shared_ptr<VBComponent> Parent() override;
    std::shared_ptr<host::CodePane> CodePane() override;
    std::string Name() override;
    std::string Lines(long startLine, long count) override;
    long CountOfLines() override { return static_cast<long>(m_lines.size()); }
    long CountOfDeclarationLines() override;
    void InsertLines(long line, const std::string& text) override;
    void DeleteLines(long startLine, long count) override;
    void ReplaceLine(long line, const std::string& text) override;
    void AddFromString(const std::string& text) override;
    std::string ProcOfLine(long line, vbext_ProcKind& kind) override;
    long ProcStartLine(const std::string& procName, vbext_ProcKind kind) override;
    long ProcBodyLine(const std::string& procName, vbext_ProcKind kind) override;
    long ProcCountLines(const std::string& procName, vbext_ProcKind kind) override;
    bool ProcSpanOfLine(long line, ProcedureSpan& span) override;
    bool Find(const std::string& target, long& startLine, long& startColumn, long& endLine, long& endColumn,
              bool wholeWord, bool matchCase, bool patternSearch) override;

    using MemoryCodeModule::LoadLines;
    void LoadLines(LineStore lines) override;
    void LoadLines(LineStore lines, ProcedureIndex procedures) override;
    const LineStore& AllLines() override { return m_lines; }
    const ProcedureIndex& ProcedureBounds() override { return Index(); }
    bool IsChanged() override { return m_changed; }
    void ClearChanged() override { m_changed = false; }
    std::uint64_t Revision() override { return m_revision; }
    const std::vector<CodeEdit>& EditLog() override { return m_editLog; }
    void ClearEditLog() override { m_editLog.clear(); }
    void FailNextEdits(int errorNumber, int count, int after) override;
    std::vector<long> Bookmarks() override;
    std::size_t AddAnchor(long line) override;
    long AnchorLine(std::size_t anchor) override;

    std::shared_ptr<ComponentImpl> Component() { return m_component.lock(); }
    std::shared_ptr<CodePaneImpl> Pane();
    // Returns the set itself, so callers change bookmarks directly. std::set keeps the lines
    // sorted and without repeats.
    std::set<long>& BookmarkSet() { return m_bookmarks; }

private:
    const ProcedureIndex& Index();
    long RequireProcedure(const std::string& procName, vbext_ProcKind kind);
    void BeginEdit();
    void MarkChanged();
    void Splice(long first, long removed, std::vector<std::string> pieces);
    void ReplaceOneLine(long line, std::string_view text);
    // The first line after the edit's whole logical lines, from which the index shifts; nothing
    // when the edit may change the index.
    std::optional<long> IndexShiftFrom(long first, long removed, const std::vector<std::string>& pieces);
    void MoveBookmarks(long first, long removed, long added);
    void MoveAnchors(long first, long removed, long added);

    std::weak_ptr<ComponentImpl> m_component;
    LineStore m_lines;
    ProcedureIndex m_index;
    bool m_changed = false;
    std::uint64_t m_revision = 0;
    std::vector<CodeEdit> m_editLog;
    int m_failNumber = 0;
    int m_failCount = 0;
    int m_failAfter = 0;
    // Owned here; the pane holds this module only weakly.
    std::shared_ptr<CodePaneImpl> m_pane;
    std::set<long> m_bookmarks;
    std::vector<long> m_anchors;  // line of each anchor, 0 for a lost one
};

// A named value: Value returns the stored Variant by value, and SetValue overwrites it.
class PropertyImpl : public Property {
public:
    PropertyImpl(std::string name, Variant value) : m_name(std::move(name)), m_value(std::move(value)) {}
    std::string Name() override { return m_name; }
    Variant Value() override { return m_value; }
    void SetValue(const Variant& value) override { m_value = value; }

private:
    std::string m_name;
    Variant m_value;
};

class DesignerControlImpl;

// Owns the form's controls in list order. The selection is a separate list of weak pointers into
// them, and lookups by name compare case-insensitively.
class DesignerImpl : public Designer, public std::enable_shared_from_this<DesignerImpl> {
public:
    explicit DesignerImpl(std::shared_ptr<platform::Clipboard> clipboard);

    long Count() override { return static_cast<long>(m_controls.size()); }
    std::shared_ptr<DesignerControl> Item(long index) override;
    std::shared_ptr<DesignerControl> Item(const std::string& name) override;
    std::vector<std::shared_ptr<DesignerControl>> Selected() override;
    void Select(const std::vector<std::string>& names) override;
    void Copy() override;
    void Paste() override;
    bool CanPaste() override;

    void SetControls(const std::vector<ControlInfo>& controls);
    std::vector<ControlInfo> Controls() const;
    // Renames a control and the parent names of its children; error on a clash.
    void Rename(DesignerControlImpl& control, const std::string& name);

private:
    std::shared_ptr<DesignerControlImpl> FindControl(const std::string& name) const;
    std::string FreeName(const std::string& name, const std::set<std::string>& taken) const;

    std::shared_ptr<platform::Clipboard> m_clipboard;
    std::vector<std::shared_ptr<DesignerControlImpl>> m_controls;
    // Weak, so the selection never keeps a control alive; SetControls clears it together with the
    // controls.
    std::vector<std::weak_ptr<DesignerControlImpl>> m_selection;
};

// A control on a form. Reads go straight to its ControlInfo, while renames go through the designer
// so that names are checked for clashes.
class DesignerControlImpl : public DesignerControl {
public:
    DesignerControlImpl(std::weak_ptr<DesignerImpl> designer, ControlInfo info)
        : m_designer(std::move(designer)), m_info(std::move(info)) {}
    std::string Name() override { return m_info.name; }
    void SetName(const std::string& value) override;
    std::string ClassName() override { return m_info.className; }
    std::string ParentName() override { return m_info.parentName; }
    std::optional<std::string> Caption() override { return m_info.caption; }
    double Left() override { return m_info.left; }
    double Top() override { return m_info.top; }
    double Width() override { return m_info.width; }
    double Height() override { return m_info.height; }
    // A mutable reference for DesignerImpl. Rename writes name and parentName through it,
    // bypassing the clash check that SetName goes through.
    ControlInfo& Info() { return m_info; }

private:
    std::weak_ptr<DesignerImpl> m_designer;
    ControlInfo m_info;
};

// A component of a project. It owns its code module, designer and designer window, and it holds
// its project weakly, so Project() returns null once the project is gone.
class ComponentImpl : public MemoryComponent, public std::enable_shared_from_this<ComponentImpl> {
public:
    ComponentImpl(std::weak_ptr<ProjectImpl> project, std::string name, vbext_ComponentType type);
    void Initialize();

    std::string Name() override { return m_name; }
    void SetName(const std::string& name) override;
    vbext_ComponentType Type() override { return m_type; }
    std::shared_ptr<host::CodeModule> CodeModule() override { return m_code; }
    std::shared_ptr<host::Designer> Designer() override { return m_designer; }
    bool HasOpenDesigner() override;
    std::shared_ptr<host::Window> DesignerWindow() override;
    std::shared_ptr<host::Properties> Properties() override;
    std::shared_ptr<VBComponents> Collection() override;
    void Activate() override;

    std::shared_ptr<MemoryCodeModule> Code() override { return m_code; }
    void SetProperty(const std::string& name, const Variant& value) override;
    void SetDesignerControls(const std::vector<ControlInfo>& controls) override;
    std::vector<ControlInfo> DesignerControls() override;
    // Returns the designer window only while HasOpenDesigner is true, and null otherwise, even if
    // m_designerWindow still holds a window.
    std::shared_ptr<host::Window> OpenDesignerWindow() override {
        return HasOpenDesigner() ? m_designerWindow : nullptr;
    }

    std::shared_ptr<ProjectImpl> Project() { return m_project.lock(); }
    std::shared_ptr<VBEImpl> Editor();
    std::shared_ptr<CodeModuleImpl> CodeImpl() { return m_code; }
    std::vector<std::shared_ptr<PropertyImpl>>& PropertyList() { return m_properties; }

private:
    std::weak_ptr<ProjectImpl> m_project;
    std::string m_name;
    vbext_ComponentType m_type;
    std::shared_ptr<CodeModuleImpl> m_code;
    std::shared_ptr<DesignerImpl> m_designer;
    std::shared_ptr<WindowImpl> m_designerWindow;
    std::vector<std::shared_ptr<PropertyImpl>> m_properties;
};

// Holds a project's info, references and components. The editor is reached through a weak pointer,
// so Editor() returns null once the editor is gone.
class ProjectImpl : public MemoryProject, public std::enable_shared_from_this<ProjectImpl> {
public:
    ProjectImpl(std::weak_ptr<VBEImpl> vbe, ProjectInfo info) : m_vbe(std::move(vbe)), m_info(std::move(info)) {}

    std::string Name() override { return m_info.name; }
    void SetName(const std::string& name) override;
    std::string Description() override { return m_info.description; }
    std::string HelpFile() override { return m_info.helpFile; }
    long HelpContextID() override { return m_info.helpContextID; }
    vbext_ProjectProtection Protection() override { return m_info.protection; }
    vbext_ProjectType Type() override { return m_info.type; }
    std::string FileName() override { return m_info.fileName; }
    std::string BuildFileName() override { return m_info.buildFileName; }
    std::shared_ptr<host::References> References() override;
    std::shared_ptr<host::VBComponents> VBComponents() override;

    void AddReference(const ReferenceInfo& info) override;
    std::shared_ptr<MemoryComponent> AddComponent(const std::string& name, vbext_ComponentType type) override;
    std::vector<std::shared_ptr<MemoryComponent>> Components() override;
    // Replaces every field of the info at once, name included.
    void SetInfo(const ProjectInfo& info) override { m_info = info; }

    std::shared_ptr<VBEImpl> Editor() { return m_vbe.lock(); }
    std::vector<std::shared_ptr<ComponentImpl>>& ComponentList() { return m_components; }
    std::vector<ReferenceInfo>& ReferenceList() { return m_references; }

private:
    std::weak_ptr<VBEImpl> m_vbe;
    ProjectInfo m_info;
    std::vector<ReferenceInfo> m_references;
    std::vector<std::shared_ptr<ComponentImpl>> m_components;
};

// The root of the tree. It owns projects, windows, the main window, command bars and events. It
// tracks the active project, selected component, active pane and active window through weak
// pointers, so removing one of these leaves the pointer empty instead of keeping the object alive.
class VBEImpl : public MemoryVBE, public std::enable_shared_from_this<VBEImpl> {
public:
    explicit VBEImpl(std::shared_ptr<platform::Clipboard> clipboard);
    void Initialize();

    std::shared_ptr<host::VBProjects> VBProjects() override;
    std::shared_ptr<VBProject> ActiveVBProject() override;
    void SetActiveVBProject(const std::shared_ptr<VBProject>& project) override;
    std::shared_ptr<VBComponent> SelectedVBComponent() override;
    std::shared_ptr<host::CodePane> ActiveCodePane() override;
    void SetActiveCodePane(const std::shared_ptr<host::CodePane>& pane) override;
    std::shared_ptr<Window> ActiveWindow() override;
    std::shared_ptr<Window> MainWindow() override { return m_mainWindow; }
    std::shared_ptr<host::Windows> Windows() override;
    std::shared_ptr<host::CommandBars> CommandBars() override { return m_commandBars; }
    std::shared_ptr<host::Events> Events() override { return m_events; }
    std::string Version() override { return "7.01"; }

    std::shared_ptr<MemoryProject> AddProject(const ProjectInfo& info) override;
    std::vector<std::shared_ptr<MemoryProject>> Projects() override;
    // Dereferences m_clipboard, so it requires an editor built with a clipboard. SharedClipboard
    // returns the pointer itself.
    platform::Clipboard& Clipboard() override { return *m_clipboard; }
    std::shared_ptr<Window> FindWindowOfType(vbext_WindowType type) override;
    void SetSelectedVBComponent(const std::shared_ptr<VBComponent>& component) override;
    std::string ImmediateText() override { return m_immediateText; }
    void SetImmediateText(const std::string& text) override { m_immediateText = text; }
    long ProjectTreeCollapses() override { return m_projectTreeCollapses; }
    // Only counts collapses; ProjectTreeCollapses reports the total.
    void CollapseProjectTree() { ++m_projectTreeCollapses; }
    std::string DescribeCommandBars() override { return m_commandBars->Describe(); }

    // Window management for windows, panes and components.
    std::shared_ptr<WindowImpl> NewWindow(vbext_WindowType type, const std::string& caption);
    void OpenWindow(const std::shared_ptr<WindowImpl>& window);
    void ActivateWindow(const std::shared_ptr<WindowImpl>& window);
    void CloseWindow(WindowImpl& window);
    // A tool window takes the place of the last one created with the same position key.
    void RestorePlace(const std::string& guidPosition, WindowImpl& window);
    std::vector<std::shared_ptr<WindowImpl>>& WindowList() { return m_windows; }
    std::shared_ptr<platform::Clipboard> SharedClipboard() { return m_clipboard; }
    std::vector<std::shared_ptr<ProjectImpl>>& ProjectList() { return m_projects; }

    // The editor's own commands behind built-in command-bar controls.
    void RunBuiltInCommand(long id);

private:
    void CopyCommand();
    void PasteCommand();
    void CommentBlock(bool comment);
    void ToggleBookmark();
    void MoveToBookmark(bool forward);
    void ClearAllBookmarks();
    void ShowToolWindow(vbext_WindowType type);
    std::shared_ptr<DesignerImpl> ActiveDesigner();

    std::shared_ptr<platform::Clipboard> m_clipboard;
    std::vector<std::shared_ptr<ProjectImpl>> m_projects;
    std::weak_ptr<VBProject> m_activeProject;
    std::weak_ptr<VBComponent> m_selectedComponent;
    std::weak_ptr<CodePaneImpl> m_activePane;
    std::weak_ptr<WindowImpl> m_activeWindow;
    std::vector<std::shared_ptr<WindowImpl>> m_windows;
    std::shared_ptr<WindowImpl> m_mainWindow;
    std::shared_ptr<CommandBarsImpl> m_commandBars;
    std::shared_ptr<EventsImpl> m_events;
    std::string m_immediateText;
    long m_projectTreeCollapses = 0;
    // Maps a position key to the last tool window placed there. Entries are held weakly, so a
    // closed window isn't kept alive by this map.
    std::map<std::string, std::weak_ptr<WindowImpl>> m_toolWindowPlaces;
};

}  // namespace vantix::host::memory
