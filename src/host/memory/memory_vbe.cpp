/*
 * Models the VBA editor in memory. VBEImpl owns the projects, the main window and an ordered list
 * of the other windows, and tracks the active window, project, selected component and code pane
 * through weak pointers. Windows point back to the editor weakly and route showing, focus and
 * closing through it. The collection objects for projects and windows are made on each call and
 * read the editor's lists live. A window enters the list once when opened; closing drops code and
 * designer windows but keeps tool windows, and a closed active window hands activation to the
 * latest visible one.
 */
#include <algorithm>

#include "host/memory/memory_objects.h"
#include "platform/text_case.h"

namespace vantix::host::memory {
namespace {

// A row of kToolWindows: window type, initial caption, and whether the window starts shown.
struct ToolWindowRow {
    vbext_WindowType type;
    const char* caption;
    bool visible;
};
// The windows the editor always has, in the order its Windows collection lists them.
constexpr ToolWindowRow kToolWindows[] = {
    {vbext_wt_ProjectWindow, "Project - VBAProject", true},
    {vbext_wt_PropertyWindow, "Properties", true},
    {vbext_wt_Immediate, "Immediate", true},
    {vbext_wt_Locals, "Locals", false},
    {vbext_wt_Watch, "Watches", false},
};

class ProjectsImpl : public VBProjects {
public:
    explicit ProjectsImpl(std::shared_ptr<VBEImpl> vbe) : m_vbe(std::move(vbe)) {}
    long Count() override { return static_cast<long>(m_vbe->ProjectList().size()); }
    std::shared_ptr<VBProject> Item(long index) override {
        if (index < 1 || index > Count()) RaiseError(err::SubscriptOutOfRange);
        // Returns the editor's own project objects, 1-based.
        return m_vbe->ProjectList()[index - 1];
    }
    std::shared_ptr<VBProject> Item(const std::string& name) override {
        for (auto& project : m_vbe->ProjectList()) {
            if (platform::bEqualsIgnoreCase1252(project->Name(), name)) return project;
        }
        RaiseError(err::SubscriptOutOfRange);
    }

private:
    std::shared_ptr<VBEImpl> m_vbe;
};

// The main window is kept outside the editor's list, so Count and Item never include it.
class WindowsImpl : public Windows {
public:
    explicit WindowsImpl(std::shared_ptr<VBEImpl> vbe) : m_vbe(std::move(vbe)) {}
    long Count() override { return static_cast<long>(m_vbe->WindowList().size()); }
    std::shared_ptr<Window> Item(long index) override {
        if (index < 1 || index > Count()) RaiseError(err::SubscriptOutOfRange);
        return m_vbe->WindowList()[index - 1];
    }
    // Compares against Caption(), which is computed for component windows, e.g. "VBAProject -
    // Module1 (Code)", not the caption they were made with.
    std::shared_ptr<Window> Item(const std::string& caption) override {
        for (auto& window : m_vbe->WindowList()) {
            if (platform::bEqualsIgnoreCase1252(window->Caption(), caption)) return window;
        }
        RaiseError(err::SubscriptOutOfRange);
    }
    // Each call appends a new window, even for a repeated guidPosition. The window goes straight
    // into the list, without OpenWindow marking it shown.
    std::shared_ptr<Window> CreateToolWindow(const std::string& progId, const std::string& caption,
                                             const std::string& guidPosition,
                                             std::shared_ptr<ToolWindowDocument> docObject) override {
        auto window = m_vbe->NewWindow(vbext_wt_ToolWindow, caption);
        window->SetDocObject(std::move(docObject));
        window->SetToolWindowClass(progId, guidPosition);
        // Runs before the window is listed so it copies the earlier window's geometry first and
        // then becomes the one later calls copy from.
        m_vbe->RestorePlace(guidPosition, *window);
        m_vbe->WindowList().push_back(window);
        return window;
    }

private:
    std::shared_ptr<VBEImpl> m_vbe;
};

// Only these types leave the window list on close.
bool IsDocumentWindow(vbext_WindowType type) { return type == vbext_wt_CodeWindow || type == vbext_wt_Designer; }

}  // namespace

std::shared_ptr<MemoryVBE> MemoryVBE::Create(std::shared_ptr<platform::Clipboard> clipboard) {
    auto vbe = std::make_shared<VBEImpl>(std::move(clipboard));
    // Initialize needs weak_from_this, so it can run only after make_shared.
    vbe->Initialize();
    return vbe;
}

// ---- windows

WindowImpl::WindowImpl(std::weak_ptr<VBEImpl> vbe, vbext_WindowType type, std::string caption)
    : m_vbe(std::move(vbe)), m_type(type), m_caption(std::move(caption)) {}

// Weak pointers, so a window keeps neither its component nor its pane alive.
void WindowImpl::SetComponent(std::weak_ptr<ComponentImpl> component, std::weak_ptr<CodePaneImpl> pane) {
    m_component = std::move(component);
    m_pane = std::move(pane);
}

// The stored caption serves only when no live component is attached. For project "VBAProject" and
// form "UserForm1", a designer window reads "VBAProject - UserForm1 (UserForm)"; without a project
// it reads " - UserForm1 (UserForm)".
std::string WindowImpl::Caption() {
    auto component = m_component.lock();
    if (!component) return m_caption;
    auto project = component->Project();
    std::string caption = (project ? project->Name() : std::string()) + " - " + component->Name();
    return caption + (m_type == vbext_wt_Designer ? " (UserForm)" : " (Code)");
}

void WindowImpl::SetCaption(const std::string& caption) {
    // Tool windows skip the base-class step; every window type stores the caption locally.
    if (m_type != vbext_wt_ToolWindow) Window::SetCaption(caption);
    m_caption = caption;
}

std::optional<long> WindowImpl::CloseItemState() {
    // Only the main window has a close-item state; the rest report none.
    if (m_type != vbext_wt_MainWindow) return std::nullopt;
    return m_closeItemState;
}

bool WindowImpl::SetCloseItemState(long lState) {
    // False for other window types, leaving their state untouched.
    if (m_type != vbext_wt_MainWindow) return false;
    m_closeItemState = lState;
    return true;
}

void WindowImpl::SetVisible(bool visible) {
    auto vbe = m_vbe.lock();
    // Showing a non-main window with a live editor goes through OpenWindow, which marks it shown
    // and lists it. Hiding, or showing the main window, only sets the flag.
    if (visible && vbe && m_type != vbext_wt_MainWindow)
        vbe->OpenWindow(shared_from_this());
    else
        m_visible = visible;
}

void WindowImpl::SetFocus() {
    // ActivateWindow ignores the main window, so this does nothing for it.
    if (auto vbe = m_vbe.lock()) vbe->ActivateWindow(shared_from_this());
}

void WindowImpl::Close() {
    if (auto vbe = m_vbe.lock())
        vbe->CloseWindow(*this);
    else
        m_visible = false;
}

bool WindowImpl::CollapseTree() {
    auto vbe = m_vbe.lock();
    // Works only for the project window with a live editor; each call adds one to the editor's
    // collapse count.
    if (!vbe || m_type != vbext_wt_ProjectWindow) return false;
    vbe->CollapseProjectTree();
    return true;
}

bool WindowImpl::ClearText() {
    auto vbe = m_vbe.lock();
    // Works only for the Immediate window with a live editor.
    if (!vbe || m_type != vbext_wt_Immediate) return false;
    vbe->SetImmediateText(std::string());
    return true;
}

// ---- editor

VBEImpl::VBEImpl(std::shared_ptr<platform::Clipboard> clipboard) : m_clipboard(std::move(clipboard)) {}

void VBEImpl::Initialize() {
    // The main window is shown but never added to m_windows.
    m_mainWindow = NewWindow(vbext_wt_MainWindow, "Microsoft Visual Basic for Applications");
    m_mainWindow->SetShown(true);
    for (const ToolWindowRow& entry : kToolWindows) {
        auto window = NewWindow(entry.type, entry.caption);
        window->SetShown(entry.visible);
        m_windows.push_back(window);
    }
    // The first table row, the project window, starts active.
    m_activeWindow = m_windows.front();
    auto context = std::make_shared<CommandBarContext>();
    context->clipboard = m_clipboard;
    // The callback holds the editor weakly, so the command bars it owns keep no reference cycle to
    // it. After the editor is destroyed, built-in commands do nothing.
    std::weak_ptr<VBEImpl> weakSelf = weak_from_this();
    context->runBuiltIn = [weakSelf](long id) {
        if (auto self = weakSelf.lock()) self->RunBuiltInCommand(id);
    };
    m_commandBars = CommandBarsImpl::CreateEditorBars(context);
    m_events = std::make_shared<EventsImpl>();
}

// The new window is neither shown nor listed until opened.
std::shared_ptr<WindowImpl> VBEImpl::NewWindow(vbext_WindowType type, const std::string& caption) {
    return std::make_shared<WindowImpl>(weak_from_this(), type, caption);
}

void VBEImpl::OpenWindow(const std::shared_ptr<WindowImpl>& window) {
    window->SetShown(true);
    // Matched by pointer, so reopening a window never lists it twice.
    if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end()) {
        m_windows.push_back(window);
    }
}

void VBEImpl::ActivateWindow(const std::shared_ptr<WindowImpl>& window) {
    // The main window can never become active.
    if (window->Type() == vbext_wt_MainWindow) return;
    OpenWindow(window);
    m_activeWindow = window;
    auto component = window->Component();
    // Windows without a component change only the active window. Designer windows carry no pane,
    // so the active code pane stays as it was.
    if (!component) return;
    m_selectedComponent = component;
    m_activeProject = component->Project();
    if (auto pane = window->Pane()) m_activePane = pane;
}

void VBEImpl::RestorePlace(const std::string& guidPosition, WindowImpl& window) {
    // Keyed by the uppercased position, so GUIDs that differ only in case share a place.
    auto& place = m_toolWindowPlaces[platform::sUpperCase1252(guidPosition)];
    // Geometry is copied only while the earlier window still exists; the weak pointer lapses when
    // it is destroyed.
    if (auto earlier = place.lock()) {
        window.SetLeft(earlier->Left());
        window.SetTop(earlier->Top());
        window.SetWidth(earlier->Width());
        window.SetHeight(earlier->Height());
    }
    place = std::static_pointer_cast<WindowImpl>(window.shared_from_this());
}

void VBEImpl::CloseWindow(WindowImpl& window) {
    window.SetShown(false);
    // Code and designer windows are delisted, and the active pane is cleared if it was the closed
    // window's. Tool windows stay listed, only hidden.
    if (IsDocumentWindow(window.Type())) {
        std::erase_if(m_windows, [&window](const auto& w) { return w.get() == &window; });
        auto pane = window.Pane();
        if (pane && m_activePane.lock() == pane) m_activePane.reset();
    }
    // Closing an inactive window leaves activation unchanged.
    if (m_activeWindow.lock().get() != &window) return;
    // The most recently opened window still shown takes over.
    m_activeWindow.reset();
    // Scans from the newest listed window backwards. If none is visible, there is no active
    // window.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if ((*it)->Visible()) {
            m_activeWindow = *it;
            break;
        }
    }
}

std::shared_ptr<host::Windows> VBEImpl::Windows() { return std::make_shared<WindowsImpl>(shared_from_this()); }

std::shared_ptr<Window> VBEImpl::ActiveWindow() { return m_activeWindow.lock(); }

// Returns the first listed window of the type. The main window is found only through the fallback,
// since it is never listed.
std::shared_ptr<Window> VBEImpl::FindWindowOfType(vbext_WindowType type) {
    for (auto& window : m_windows) {
        if (window->Type() == type) return window;
    }
    return type == vbext_wt_MainWindow ? m_mainWindow : nullptr;
}

// ---- projects and selection

std::shared_ptr<host::VBProjects> VBEImpl::VBProjects() { return std::make_shared<ProjectsImpl>(shared_from_this()); }

std::shared_ptr<MemoryProject> VBEImpl::AddProject(const ProjectInfo& info) {
    auto project = std::make_shared<ProjectImpl>(weak_from_this(), info);
    m_projects.push_back(project);
    // The first project, or any project added while the active one is gone, becomes active.
    if (!m_activeProject.lock()) m_activeProject = project;
    return project;
}

std::vector<std::shared_ptr<MemoryProject>> VBEImpl::Projects() { return {m_projects.begin(), m_projects.end()}; }

std::shared_ptr<VBProject> VBEImpl::ActiveVBProject() { return m_activeProject.lock(); }

void VBEImpl::SetActiveVBProject(const std::shared_ptr<VBProject>& project) {
    // Matched by pointer identity; a project from another editor raises InvalidProcedureCall.
    auto it = std::find_if(m_projects.begin(), m_projects.end(), [&](const auto& p) { return p == project; });
    if (it == m_projects.end()) RaiseError(err::InvalidProcedureCall);
    m_activeProject = *it;
}

std::shared_ptr<VBComponent> VBEImpl::SelectedVBComponent() { return m_selectedComponent.lock(); }

// Any component is accepted and a null clears the selection. Only a ComponentImpl with a live
// project also makes that project active.
void VBEImpl::SetSelectedVBComponent(const std::shared_ptr<VBComponent>& component) {
    m_selectedComponent = component;
    auto impl = std::dynamic_pointer_cast<ComponentImpl>(component);
    if (impl && impl->Project()) m_activeProject = impl->Project();
}

std::shared_ptr<host::CodePane> VBEImpl::ActiveCodePane() { return m_activePane.lock(); }

void VBEImpl::SetActiveCodePane(const std::shared_ptr<host::CodePane>& pane) {
    auto impl = std::dynamic_pointer_cast<CodePaneImpl>(pane);
    // Activation goes through the pane's code window, so the selected component, active project
    // and active pane follow from ActivateWindow.
    if (!impl) RaiseError(err::ObjectRequired);
    ActivateWindow(impl->CodeWindow());
}

}  // namespace vantix::host::memory
