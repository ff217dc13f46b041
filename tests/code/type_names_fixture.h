/*
 * Builds, before each test, an in-memory editor with two projects whose code modules are loaded
 * from fixture text files. It also builds a TypeContext that points at that editor, at a headless
 * user interface and at the catalog of shipped library descriptions. SetUp must run first: it
 * creates the editor, adds both projects with their components, gives the form its designer
 * controls, and adds the references, App's including one to the Core project. The helpers
 * AddProject, AddTypeLibrary, Component, Module and Project serve SetUp and the tests in reaching
 * projects and components by name. The context reads m_bCommandsEnabled through a callback, so the
 * field's current value counts, not its value at SetUp.
 */
#pragma once
// Two projects in the in-memory editor: "Core" (classes, a collection class, enumerations, a
// user-defined type) and "App" (a UserForm and modules), which references Core and the shipped
// library descriptions.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "code/expression_types.h"
#include "code/type_names.h"
#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"
#include "test_files.h"

namespace vantix::code::testing {

// Joins the fixtures root given at build time with the code/types folder, so sRelativePath is
// relative to that folder, e.g. "two_projects/Core/CItem.cls".
inline std::vector<std::string> ReadTypesFixture(const std::string& sRelativePath) {
    return test_support::ReadTestFileLines(std::string(VANTIX_TEST_FIXTURES) + "/code/types/" + sRelativePath);
}

// One component to load: the fixture file name, whose part before the first dot becomes the
// component name, and the component type.
struct FixtureComponent {
    const char* file;
    host::vbext_ComponentType type;
};

class TwoProjects : public ::testing::Test {
protected:
    void SetUp() override {
        m_objVBE = host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
        m_objUI = std::make_shared<platform::HeadlessUserInterface>();
        // Files are read from two_projects/<project name>/, and each file name without its
        // extension names the component, so "CItems.cls" becomes CItems.
        m_objCore = AddProject("Core", {{"CItem.cls", host::vbext_ct_ClassModule},
                                        {"CItems.cls", host::vbext_ct_ClassModule},
                                        {"CPlain.cls", host::vbext_ct_ClassModule},
                                        {"modTypes.bas", host::vbext_ct_StdModule}});
        m_objApp = AddProject("App", {{"modColors.bas", host::vbext_ct_StdModule},
                                      {"modMain.bas", host::vbext_ct_StdModule},
                                      {"frmMain.frm", host::vbext_ct_MSForm}});
        // Runs after AddProject, because the form component must exist to receive its controls;
        // the third control gives its type as a GUID string, not as a plain name.
        Component(m_objApp, "frmMain")
            ->SetDesignerControls({{"cboColor", "ComboBox", "", std::nullopt},
                                   {"txtName", "TextBox", "", std::nullopt},
                                   {"ctlTree", "{C74190B6-8589-11D1-B16A-00C0F0283628}", "", std::nullopt}});

        // Both projects reference VBA by name and GUID, with an empty path.
        AddTypeLibrary(m_objCore, "VBA", "{000204EF-0000-0000-C000-000000000046}", "");
        AddTypeLibrary(m_objApp, "VBA", "{000204EF-0000-0000-C000-000000000046}", "");
        // App references Core by name with the project reference kind, which lets lookups from App
        // reach Core's declarations.
        host::memory::ReferenceInfo core;
        core.name = "Core";
        core.type = host::vbext_rk_Project;
        m_objApp->AddReference(core);
        AddTypeLibrary(m_objApp, "ADODB", "{2A75196C-D9EB-4129-B803-931327F72D5C}", "");
        AddTypeLibrary(m_objApp, "MSForms", "{0D452EE1-E08F-101A-852E-02608C4D0BB4}", "");
        AddTypeLibrary(m_objApp, "stdole", "{00020430-0000-0000-C000-000000000046}", "");
        // No GUID: found by its name.
        AddTypeLibrary(m_objApp, "Scripting", "", "C:\\Windows\\System32\\scrrun.dll");
        AddTypeLibrary(m_objApp, "Excel", "{00020813-0000-0000-C000-000000000046}", "");
        AddTypeLibrary(m_objApp, "VB", "{FCFB3D2E-A0FA-1068-A738-08002B3371B5}", "");

        // The context keeps raw pointers, so the shared pointers held by the fixture must outlive
        // every use of m_objContext.
        m_objContext.code.vbe = m_objVBE.get();
        m_objContext.code.ui = m_objUI.get();
        m_objContext.libraries = std::make_shared<TypeLibraryCatalog>(std::string(VANTIX_SOURCE_SHARE) + "/typelibs");
        // The lambda captures this, so a test can change m_bCommandsEnabled after SetUp and the
        // context sees the new value on its next call.
        m_objContext.bCommandsEnabled = [this] { return m_bCommandsEnabled; };
    }

    std::shared_ptr<host::memory::MemoryProject> AddProject(const std::string& sName,
                                                            const std::vector<FixtureComponent>& colComponents) {
        host::memory::ProjectInfo info;
        info.name = sName;
        auto project = m_objVBE->AddProject(info);
        for (const auto& c : colComponents) {
            const std::string file = c.file;
            // find('.') gives npos for a name without a dot, and substr then keeps the whole name.
            auto component = project->AddComponent(file.substr(0, file.find('.')), c.type);
            component->Code()->LoadLines(ReadTypesFixture("two_projects/" + sName + "/" + file));
        }
        return project;
    }

    // Sets only the name, GUID and path and no reference kind, unlike the Core project reference
    // in SetUp.
    static void AddTypeLibrary(const std::shared_ptr<host::memory::MemoryProject>& objProject, const std::string& sName,
                               const std::string& sGuid, const std::string& sPath) {
        host::memory::ReferenceInfo info;
        info.name = sName;
        info.guid = sGuid;
        info.fullPath = sPath;
        objProject->AddReference(info);
    }

    // Linear search by exact component name that returns nullptr when nothing matches; Module then
    // passes that null on instead of failing.
    static std::shared_ptr<host::memory::MemoryComponent> Component(
        const std::shared_ptr<host::memory::MemoryProject>& objProject, const std::string& sName) {
        for (const auto& component : objProject->Components()) {
            if (component->Name() == sName) return component;
        }
        return nullptr;
    }

    std::shared_ptr<host::CodeModule> Module(const std::shared_ptr<host::memory::MemoryProject>& objProject,
                                             const std::string& sName) {
        auto component = Component(objProject, sName);
        return component ? component->CodeModule() : nullptr;
    }

    // Only "Core" selects Core; every other name selects App.
    std::shared_ptr<host::memory::MemoryProject> Project(const std::string& sName) {
        return sName == "Core" ? m_objCore : m_objApp;
    }

    std::shared_ptr<host::memory::MemoryVBE> m_objVBE;
    std::shared_ptr<platform::HeadlessUserInterface> m_objUI;
    std::shared_ptr<host::memory::MemoryProject> m_objCore;
    std::shared_ptr<host::memory::MemoryProject> m_objApp;
    // Filled in SetUp and passed by reference to every function under test.
    TypeContext m_objContext;
    bool m_bCommandsEnabled = true;
};

}  // namespace vantix::code::testing
