/*
 * Abstract object model for projects: a VBProjects collection yields each VBProject, which exposes
 * its References and its VBComponents, and each component reaches its code module, designer,
 * designer window and properties, and back up to its collection and from there to the project.
 * Every class is a pure interface with a virtual destructor, so implementations are handed out as
 * std::shared_ptr and are destroyed through the base. Each collection offers Count and two Item
 * overloads, one by position and one by name. std::shared_ptr and std::string come through
 * host/types.h, which includes <memory> and <string>.
 */
#pragma once
// Projects, their references and components. Collections are 1-based; Item by a missing index or
// name raises error 9. Keyed lookups ignore case.

#include <vector>

#include "host/types.h"

namespace vantix::host {

class Reference {
public:
    virtual ~Reference() = default;
    virtual std::string Name() = 0;
    virtual vbext_RefKind Type() = 0;
    virtual std::string Guid() = 0;
    virtual long Major() = 0;
    virtual long Minor() = 0;
    virtual std::string FullPath() = 0;
    virtual std::string Description() = 0;
    virtual bool BuiltIn() = 0;
    virtual bool IsBroken() = 0;
};

class References {
public:
    virtual ~References() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<Reference> Item(long index) = 0;
    // A string literal argument selects this overload, since a pointer does not convert to long.
    virtual std::shared_ptr<Reference> Item(const std::string& name) = 0;
};

class Property {
public:
    virtual ~Property() = default;
    virtual std::string Name() = 0;
    virtual Variant Value() = 0;
    // Takes the same Variant that Value returns, so an ObjectValue can be read back and written
    // again.
    virtual void SetValue(const Variant& value) = 0;
};

class Properties {
public:
    virtual ~Properties() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<Property> Item(long index) = 0;
    virtual std::shared_ptr<Property> Item(const std::string& name) = 0;
};

class VBComponent {
public:
    virtual ~VBComponent() = default;
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual vbext_ComponentType Type() = 0;
    // Nothing for a component without code.
    virtual std::shared_ptr<host::CodeModule> CodeModule() = 0;
    // The forms designer of a UserForm; Nothing for other kinds.
    virtual std::shared_ptr<host::Designer> Designer() = 0;
    virtual bool HasOpenDesigner() = 0;
    // Opens the designer window when needed.
    virtual std::shared_ptr<host::Window> DesignerWindow() = 0;
    // The return type is written host::Properties because this member function's own name hides
    // the class name inside VBComponent. CodeModule, Designer and DesignerWindow above do the
    // same.
    virtual std::shared_ptr<host::Properties> Properties() = 0;
    // Together with VBComponents::Parent, this lets a component reach its containing project
    // without holding the project itself.
    virtual std::shared_ptr<VBComponents> Collection() = 0;
    virtual void Activate() = 0;
};

class VBComponents {
public:
    virtual ~VBComponents() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<VBComponent> Item(long index) = 0;
    virtual std::shared_ptr<VBComponent> Item(const std::string& name) = 0;
    virtual std::shared_ptr<VBProject> Parent() = 0;
};

class VBProject {
public:
    virtual ~VBProject() = default;
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string Description() = 0;
    virtual std::string HelpFile() = 0;
    virtual long HelpContextID() = 0;
    virtual vbext_ProjectProtection Protection() = 0;
    virtual vbext_ProjectType Type() = 0;
    virtual std::string FileName() = 0;
    virtual std::string BuildFileName() = 0;
    // Qualified with host:: for the same reason as the members of VBComponent: each member
    // function hides the class it returns.
    virtual std::shared_ptr<host::References> References() = 0;
    virtual std::shared_ptr<host::VBComponents> VBComponents() = 0;
};

class VBProjects {
public:
    virtual ~VBProjects() = default;
    virtual long Count() = 0;
    virtual std::shared_ptr<VBProject> Item(long index) = 0;
    virtual std::shared_ptr<VBProject> Item(const std::string& name) = 0;
};

}  // namespace vantix::host
