/*
 * Enumerations with fixed int underlying types, plus forward declarations that let the interface
 * headers name one another's classes in shared_ptr signatures before any of them is defined. Also
 * the window handle type and the Variant used for component property values.
 */
#pragma once
// Enumerations and forward declarations of the editor object model. Numbers are the editor's own.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace vantix::host {

// LineClass and ProcedureEntry default to vbext_pk_Proc. ProcedureIndex::Find takes a kind along
// with the name, so procedures that share a name but differ in kind stay apart.
enum vbext_ProcKind : int { vbext_pk_Proc = 0, vbext_pk_Let = 1, vbext_pk_Set = 2, vbext_pk_Get = 3 };

// The values are not contiguous (1, 2, 3, 11, 100), so they cannot index a small array.
enum vbext_ComponentType : int {
    vbext_ct_StdModule = 1,
    vbext_ct_ClassModule = 2,
    vbext_ct_MSForm = 3,
    vbext_ct_ActiveXDesigner = 11,
    vbext_ct_Document = 100,
};

enum vbext_ProjectProtection : int { vbext_pp_none = 0, vbext_pp_locked = 1 };
enum vbext_ProjectType : int { vbext_pt_HostProject = 100, vbext_pt_StandAlone = 101 };
enum vbext_RefKind : int { vbext_rk_TypeLib = 0, vbext_rk_Project = 1 };

// The values 13 and 14 are not used.
enum vbext_WindowType : int {
    vbext_wt_CodeWindow = 0,
    vbext_wt_Designer = 1,
    vbext_wt_Browser = 2,
    vbext_wt_Watch = 3,
    vbext_wt_Locals = 4,
    vbext_wt_Immediate = 5,
    vbext_wt_ProjectWindow = 6,
    vbext_wt_PropertyWindow = 7,
    vbext_wt_Find = 8,
    vbext_wt_FindReplace = 9,
    vbext_wt_Toolbox = 10,
    vbext_wt_LinkedWindowFrame = 11,
    vbext_wt_MainWindow = 12,
    vbext_wt_ToolWindow = 15,
};

enum MsoControlType : int { msoControlButton = 1, msoControlPopup = 10 };
enum MsoBarPosition : int {
    msoBarLeft = 0,
    msoBarTop = 1,
    msoBarRight = 2,
    msoBarBottom = 3,
    msoBarFloating = 4,
    msoBarPopup = 5,
    msoBarMenuBar = 6,
};
enum MsoBarType : int { msoBarTypeNormal = 0, msoBarTypeMenuBar = 1, msoBarTypePopup = 2 };

// A window handle: an opaque number, 0 for none.
using HWND = std::intptr_t;

// The value of a component property. Object-valued properties hold ObjectValue.
struct ObjectValue {
    // ObjectValue has no members, so any two object values compare equal. Variant equality then
    // only tells that both sides hold an object.
    bool operator==(const ObjectValue&) const = default;
};
using Variant = std::variant<std::monostate, bool, std::int32_t, double, std::string, ObjectValue>;

// Declaring these classes is enough for the std::shared_ptr return types in the interfaces. Code
// that calls members still needs the full class.
class VBE;
class VBProjects;
class VBProject;
class References;
class Reference;
class VBComponents;
class VBComponent;
class Properties;
class Property;
class CodeModule;
class CodePane;
class Windows;
class Window;
class CommandBars;
class CommandBar;
class CommandBarControls;
class CommandBarControl;
class CommandBarEvents;
class Events;
class Designer;
class DesignerControl;

}  // namespace vantix::host
