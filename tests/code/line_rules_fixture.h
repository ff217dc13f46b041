#pragma once
// Small VBA modules in the in-memory editor for the code-reading tests, and a context whose
// messages are recorded.

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"

namespace vantix::code::testing {

// The module lines of a fixture under tests/fixtures/code/, line breaks removed.
inline std::vector<std::string> ReadFixtureLines(const std::string& sRelativePath)
{
    std::ifstream file(std::string(VANTIX_TEST_FIXTURES) + "/code/" + sRelativePath, std::ios::binary);
    std::vector<std::string> colLines;
    std::string sLine;
    while (std::getline(file, sLine)) {
        if (!sLine.empty() && sLine.back() == '\r')
            sLine.pop_back();
        colLines.push_back(sLine);
    }
    return colLines;
}

// English texts of the messages the code-reading functions show.
inline std::string sTestText(long lID, const std::vector<std::string>& vString)
{
    static const std::map<long, std::string> kTexts = {
        {text_id::AddInTitle, "Vantix 3.0"},
        {text_id::NoActiveCodeWindow, "There is no active code window."},
        {text_id::LineNotInProcedure, "The line from the cursor doesn\xB4t belong to a procedure."},
        {text_id::ProjectLocked, "The project %s is locked."},
        {text_id::ProcedureDuplicated, "The file %s has the procedure '%s' duplicated."},
        {text_id::ModuleTypeForm, "Form"},
        {text_id::ModuleTypeModule, "Module"},
        {text_id::ModuleTypeClassModule, "Class Module"},
        {text_id::ModuleTypeDesigner, "Designer"},
        {text_id::ModuleTypeDocument, "VBA Document"},
    };
    const auto it = kTexts.find(lID);
    std::string sText = it == kTexts.end() ? std::string() : it->second;
    for (const std::string& sParameter : vString) {
        const auto lPos = sText.find("%s");
        if (lPos == std::string::npos)
            break;
        sText.replace(lPos, 2, sParameter);
    }
    return sText;
}

inline host::memory::ProjectInfo ProjectNamed(const std::string& sName)
{
    host::memory::ProjectInfo objInfo;
    objInfo.name = sName;
    return objInfo;
}

// One editor with one project; components are added on demand.
class TestEditor {
public:
    TestEditor()
        : m_objVBE(host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>())),
          m_objProject(m_objVBE->AddProject(ProjectNamed("VBAProject")))
    {
    }

    std::shared_ptr<host::memory::MemoryComponent> Add(const std::string& sName, const std::vector<std::string>& colLines,
                                                       host::vbext_ComponentType eType = host::vbext_ct_StdModule)
    {
        auto objComponent = m_objProject->AddComponent(sName, eType);
        if (auto objCode = objComponent->Code())
            objCode->LoadLines(colLines);
        return objComponent;
    }

    CodeContext Context() { return CodeContext{m_objVBE, &m_objUI, nullptr, sTestText}; }

    const std::shared_ptr<host::memory::MemoryVBE>& VBE() const { return m_objVBE; }
    const std::shared_ptr<host::memory::MemoryProject>& Project() const { return m_objProject; }
    platform::HeadlessUserInterface& UI() { return m_objUI; }

private:
    std::shared_ptr<host::memory::MemoryVBE> m_objVBE;
    std::shared_ptr<host::memory::MemoryProject> m_objProject;
    platform::HeadlessUserInterface m_objUI;
};

}  // namespace vantix::code::testing
