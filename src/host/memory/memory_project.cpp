/*
 * Models a VBA project in memory: the project owns its references and components, and each
 * component owns its code module, its properties and, for forms and some documents, a designer.
 * The collection objects (References, VBComponents, Properties) are made anew on each call and
 * hold a shared pointer to their owner, reading its lists live, so they see later additions.
 * Components point back to their project only weakly and reach the editor through it, giving null
 * once the project is gone. Names are matched case-insensitively in code page 1252.
 */
#include <algorithm>

#include "host/memory/memory_objects.h"
#include "platform/text_case.h"

namespace vantix::host::memory {
namespace {

// The editor's "Name conflicts with existing module, project, or object library".
constexpr int kNameConflict = 32813;
// A name of 32 characters or more fails IsLegalComponentName.
constexpr std::size_t kMaxComponentNameLength = 31;

// Raises HostError 32813 with the editor's message.
[[noreturn]] void RaiseNameConflict() {
    throw HostError(kNameConflict, "Name conflicts with existing module, project, or object library");
}

// A name passes with 1 to 31 characters, a letter first and only letters, digits or underscores
// after it: "Module_1" passes, while "1Module" and "My Module" fail.
bool IsLegalComponentName(const std::string& name) {
    if (name.empty() || name.size() > kMaxComponentNameLength || !platform::bIsLetter1252(name.front())) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return platform::bIsLetter1252(c) || platform::bIsDigit(c) || c == '_'; });
}

// Linear search in list order; the first item whose nameOf matches case-insensitively wins, and no
// match raises SubscriptOutOfRange.
template <typename T, typename NameOf>
std::shared_ptr<T> ItemByName(const std::vector<std::shared_ptr<T>>& list, const std::string& name, NameOf nameOf) {
    for (const auto& item : list) {
        if (platform::bEqualsIgnoreCase1252(nameOf(*item), name)) return item;
    }
    RaiseError(err::SubscriptOutOfRange);
}

template <typename T>
std::shared_ptr<T> ItemByIndex(const std::vector<std::shared_ptr<T>>& list, long index) {
    // Indexes are 1-based: with three items, index 1 gives list[0] and 0 or 4 raise
    // SubscriptOutOfRange.
    if (index < 1 || index > static_cast<long>(list.size())) RaiseError(err::SubscriptOutOfRange);
    return list[index - 1];
}

// Holds its own ReferenceInfo by value, so it keeps the values it was built with.
class ReferenceImpl : public Reference {
public:
    explicit ReferenceImpl(ReferenceInfo info) : m_info(std::move(info)) {}
    std::string Name() override { return m_info.name; }
    vbext_RefKind Type() override { return m_info.type; }
    std::string Guid() override { return m_info.guid; }
    long Major() override { return m_info.major; }
    long Minor() override { return m_info.minor; }
    std::string FullPath() override { return m_info.fullPath; }
    std::string Description() override { return m_info.description; }
    bool BuiltIn() override { return m_info.builtIn; }
    bool IsBroken() override { return m_info.isBroken; }

private:
    ReferenceInfo m_info;
};

// Each Item call builds a new ReferenceImpl, so two lookups of one reference give distinct
// objects.
class ReferencesImpl : public References {
public:
    explicit ReferencesImpl(std::shared_ptr<ProjectImpl> project) : m_project(std::move(project)) {}
    long Count() override { return static_cast<long>(m_project->ReferenceList().size()); }
    std::shared_ptr<Reference> Item(long index) override {
        auto& list = m_project->ReferenceList();
        if (index < 1 || index > Count()) RaiseError(err::SubscriptOutOfRange);
        return std::make_shared<ReferenceImpl>(list[index - 1]);
    }
    std::shared_ptr<Reference> Item(const std::string& name) override {
        for (const ReferenceInfo& info : m_project->ReferenceList()) {
            if (platform::bEqualsIgnoreCase1252(info.name, name)) return std::make_shared<ReferenceImpl>(info);
        }
        RaiseError(err::SubscriptOutOfRange);
    }

private:
    std::shared_ptr<ProjectImpl> m_project;
};

// Unlike references, Item hands out the project's own component objects.
class ComponentsImpl : public VBComponents {
public:
    explicit ComponentsImpl(std::shared_ptr<ProjectImpl> project) : m_project(std::move(project)) {}
    long Count() override { return static_cast<long>(m_project->ComponentList().size()); }
    std::shared_ptr<VBComponent> Item(long index) override { return ItemByIndex(m_project->ComponentList(), index); }
    std::shared_ptr<VBComponent> Item(const std::string& name) override {
        return ItemByName(m_project->ComponentList(), name, [](ComponentImpl& c) { return c.Name(); });
    }
    std::shared_ptr<VBProject> Parent() override { return m_project; }

private:
    std::shared_ptr<ProjectImpl> m_project;
};

class PropertiesImpl : public Properties {
public:
    explicit PropertiesImpl(std::shared_ptr<ComponentImpl> component) : m_component(std::move(component)) {}
    long Count() override { return static_cast<long>(m_component->PropertyList().size()); }
    std::shared_ptr<Property> Item(long index) override { return ItemByIndex(m_component->PropertyList(), index); }
    std::shared_ptr<Property> Item(const std::string& name) override {
        return ItemByName(m_component->PropertyList(), name, [](PropertyImpl& p) { return p.Name(); });
    }

private:
    std::shared_ptr<ComponentImpl> m_component;
};

}  // namespace

// ---- project

void ProjectImpl::SetName(const std::string& name) {
    // The project name follows the component-name rules, with no check against other projects'
    // names.
    if (!IsLegalComponentName(name)) RaiseError(err::InvalidProcedureCall);
    m_info.name = name;
}

// shared_from_this requires the project to be owned by a shared_ptr already.
std::shared_ptr<host::References> ProjectImpl::References() {
    return std::make_shared<ReferencesImpl>(shared_from_this());
}

std::shared_ptr<host::VBComponents> ProjectImpl::VBComponents() {
    return std::make_shared<ComponentsImpl>(shared_from_this());
}

// Appended without a duplicate check; a lookup by name returns the first match.
void ProjectImpl::AddReference(const ReferenceInfo& info) { m_references.push_back(info); }

std::shared_ptr<MemoryComponent> ProjectImpl::AddComponent(const std::string& name, vbext_ComponentType type) {
    // Only emptiness and uniqueness are checked here, not the character rules SetName applies.
    if (name.empty()) RaiseError(err::InvalidProcedureCall);
    for (const auto& existing : m_components) {
        // Case-insensitive, so adding "module1" beside "Module1" raises 32813.
        if (platform::bEqualsIgnoreCase1252(existing->Name(), name)) RaiseNameConflict();
    }
    auto component = std::make_shared<ComponentImpl>(weak_from_this(), name, type);
    // Initialize runs after construction because it calls weak_from_this, which works only once
    // the component is owned by a shared_ptr.
    component->Initialize();
    m_components.push_back(component);
    return component;
}

std::vector<std::shared_ptr<MemoryComponent>> ProjectImpl::Components() {
    return {m_components.begin(), m_components.end()};
}

// ---- component

ComponentImpl::ComponentImpl(std::weak_ptr<ProjectImpl> project, std::string name, vbext_ComponentType type)
    : m_project(std::move(project)), m_name(std::move(name)), m_type(type) {}

// Each component gets a code module; a form also gets a designer sharing the editor's clipboard,
// or null when there is no editor, plus a Caption equal to its name. A class module gets
// Instancing 1.
void ComponentImpl::Initialize() {
    m_code = std::make_shared<CodeModuleImpl>(weak_from_this());
    if (m_type == vbext_ct_MSForm) {
        auto vbe = Editor();
        m_designer = std::make_shared<DesignerImpl>(vbe ? vbe->SharedClipboard() : nullptr);
        SetProperty("Caption", m_name);
    }
    if (m_type == vbext_ct_ClassModule) SetProperty("Instancing", std::int32_t{1});
}

// Null when the project is gone or has no editor.
std::shared_ptr<VBEImpl> ComponentImpl::Editor() {
    auto project = m_project.lock();
    return project ? project->Editor() : nullptr;
}

// Renaming a component to its own name in another case passes, because the loop skips this object.
// Once the project is gone, only the character rules apply.
void ComponentImpl::SetName(const std::string& name) {
    if (!IsLegalComponentName(name)) RaiseError(err::InvalidProcedureCall);
    if (auto project = m_project.lock()) {
        for (const auto& other : project->ComponentList()) {
            if (other.get() != this && platform::bEqualsIgnoreCase1252(other->Name(), name)) RaiseNameConflict();
        }
    }
    m_name = name;
}

// True only while the window exists, is visible and is still in the editor's list. The editor
// drops designer windows from that list when they close.
bool ComponentImpl::HasOpenDesigner() {
    if (!m_designerWindow || !m_designerWindow->Visible()) return false;
    auto vbe = Editor();
    if (!vbe) return false;
    auto& windows = vbe->WindowList();
    return std::find(windows.begin(), windows.end(), m_designerWindow) != windows.end();
}

// Needs a designer, which forms get in Initialize and documents get in SetDesignerControls. The
// window is made once, with an empty caption because WindowImpl::Caption derives it from the
// component. Every call activates it, which shows it and lists it again after a close.
std::shared_ptr<host::Window> ComponentImpl::DesignerWindow() {
    if (!m_designer) RaiseError(err::InvalidProcedureCall);
    auto vbe = Editor();
    if (!vbe) RaiseError(err::ObjectRequired);
    if (!m_designerWindow) {
        m_designerWindow = vbe->NewWindow(vbext_wt_Designer, "");
        m_designerWindow->SetComponent(weak_from_this(), {});
    }
    vbe->ActivateWindow(m_designerWindow);
    return m_designerWindow;
}

std::shared_ptr<host::Properties> ComponentImpl::Properties() {
    return std::make_shared<PropertiesImpl>(shared_from_this());
}

// A new collection on each call, or null once the project is gone.
std::shared_ptr<VBComponents> ComponentImpl::Collection() {
    auto project = m_project.lock();
    return project ? project->VBComponents() : nullptr;
}

void ComponentImpl::Activate() {
    // Only forms open their designer; a document with a designer still shows its code pane.
    if (m_designer && m_type == vbext_ct_MSForm) {
        DesignerWindow();
        return;
    }
    m_code->Pane()->Show();
}

// Updates the first property matching case-insensitively in place, keeping its original spelling
// and position. Otherwise it appends a new property.
void ComponentImpl::SetProperty(const std::string& name, const Variant& value) {
    for (auto& property : m_properties) {
        if (platform::bEqualsIgnoreCase1252(property->Name(), name)) {
            property->SetValue(value);
            return;
        }
    }
    m_properties.push_back(std::make_shared<PropertyImpl>(name, value));
}

void ComponentImpl::SetDesignerControls(const std::vector<ControlInfo>& controls) {
    // An Access form or report is a document whose controls come with its design.
    if (!m_designer && m_type == vbext_ct_Document) {
        auto vbe = Editor();
        m_designer = std::make_shared<DesignerImpl>(vbe ? vbe->SharedClipboard() : nullptr);
    }
    if (!m_designer) RaiseError(err::InvalidProcedureCall);
    m_designer->SetControls(controls);
}

std::vector<ControlInfo> ComponentImpl::DesignerControls() {
    // Empty when the component has no designer.
    return m_designer ? m_designer->Controls() : std::vector<ControlInfo>{};
}

}  // namespace vantix::host::memory
