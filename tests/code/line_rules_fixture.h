/*
 * Sets up the in-memory editor that the code-reading tests run against, the message texts they
 * expect, and a wrapper module that counts and fails calls. TestEditor owns one editor and one
 * project, loads module lines through Add, and hands out a CodeContext that points at its own
 * editor and headless user interface, so tests can inspect the messages in UI().
 * CountingCodeModule sits between a test and a real module. It forwards each call, tallies line
 * reads and ProcOfLine calls, and raises on every call once m_bFail is set.
 */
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
#include "host/host_error.h"
#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"
#include "test_files.h"

namespace vantix::code::testing {

// The module lines of a fixture under tests/fixtures/code/, line breaks removed.
inline std::vector<std::string> ReadFixtureLines(const std::string& sRelativePath) {
    // VANTIX_TEST_FIXTURES is a macro fixed at build time, and code/ is put in front, so callers
    // pass paths such as line_rules/procedures.bas.
    return test_support::ReadTestFileLines(std::string(VANTIX_TEST_FIXTURES) + "/code/" + sRelativePath);
}

// English texts of the messages the code-reading functions show.
inline std::string sTestText(long lID, const std::vector<std::string>& vString) {
    // Static, so the table is built once for all calls.
    static const std::map<long, std::string> kTexts = {
        {text_id::AddInTitle, "Vantix 3.0"},
        {text_id::NoActiveCodeWindow, "There is no active code window."},
        {text_id::LineNotInProcedure, "The line from the cursor doesn't belong to a procedure."},
        {text_id::ProjectLocked, "The project %s is locked."},
        {text_id::ProcedureDuplicated, "The file %s has the procedure '%s' duplicated."},
        {text_id::ModuleTypeForm, "Form"},
        {text_id::ModuleTypeModule, "Module"},
        {text_id::ModuleTypeClassModule, "Class Module"},
        {text_id::ModuleTypeDesigner, "Designer"},
        {text_id::ModuleTypeDocument, "VBA Document"},
    };
    const auto it = kTexts.find(lID);
    // An ID missing from the table gives an empty text, and the parameters then have nothing to
    // fill.
    std::string sText = it == kTexts.end() ? std::string() : it->second;
    // Each parameter fills the first %s still in the text, in order, and parameters beyond the
    // placeholders are dropped. For example, ProcedureDuplicated with {"M.bas", "A"} gives "The
    // file M.bas has the procedure 'A' duplicated.".
    for (const std::string& sParameter : vString) {
        const auto lPos = sText.find("%s");
        if (lPos == std::string::npos) break;
        sText.replace(lPos, 2, sParameter);
    }
    return sText;
}

// Only the name is set; every other field keeps its default.
inline host::memory::ProjectInfo ProjectNamed(const std::string& sName) {
    host::memory::ProjectInfo objInfo;
    objInfo.name = sName;
    return objInfo;
}

// One editor with one project; components are added on demand.
class TestEditor {
public:
    // m_objProject is initialized from m_objVBE, which works only because m_objVBE is declared
    // first in the class; swapping the two fields would use m_objVBE before it is constructed.
    TestEditor()
        : m_objVBE(host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>())),
          m_objProject(m_objVBE->AddProject(ProjectNamed("VBAProject"))) {}

    // The lines are loaded only when Code() returns a code object. The component is returned so
    // the test holds it and can reach its CodeModule().
    std::shared_ptr<host::memory::MemoryComponent> Add(const std::string& sName,
                                                       const std::vector<std::string>& colLines,
                                                       host::vbext_ComponentType eType = host::vbext_ct_StdModule) {
        auto objComponent = m_objProject->AddComponent(sName, eType);
        if (auto objCode = objComponent->Code()) objCode->LoadLines(colLines);
        return objComponent;
    }

    // The context holds raw pointers to this editor's VBE and UI, so it must not outlive the
    // TestEditor. Its third member is left null, and texts come from sTestText.
    CodeContext Context() { return CodeContext{m_objVBE.get(), &m_objUI, nullptr, sTestText}; }

    const std::shared_ptr<host::memory::MemoryVBE>& VBE() const { return m_objVBE; }
    const std::shared_ptr<host::memory::MemoryProject>& Project() const { return m_objProject; }
    platform::HeadlessUserInterface& UI() { return m_objUI; }

private:
    std::shared_ptr<host::memory::MemoryVBE> m_objVBE;
    std::shared_ptr<host::memory::MemoryProject> m_objProject;
    platform::HeadlessUserInterface m_objUI;
};

// Passes every call to the module it wraps and counts the reads; with m_bFail set every call
// raises instead, as a module of a closed or damaged project does.
class CountingCodeModule : public host::CodeModule {
public:
    explicit CountingCodeModule(std::shared_ptr<host::CodeModule> objInner) : m_objInner(std::move(objInner)) {}

    // The counters grow before the wrapped module is reached, so a call that raises because of
    // m_bFail is still counted.
    long m_lLineReads = 0;
    long m_lProcOfLineCalls = 0;
    bool m_bFail = false;

    std::shared_ptr<host::VBComponent> Parent() override { return Inner().Parent(); }
    std::shared_ptr<host::CodePane> CodePane() override { return Inner().CodePane(); }
    std::string Name() override { return Inner().Name(); }
    std::string Lines(long startLine, long count) override {
        // Counts lines requested, not calls: Lines(3, 2) adds 2.
        m_lLineReads += count;
        return Inner().Lines(startLine, count);
    }
    long CountOfLines() override { return Inner().CountOfLines(); }
    long CountOfDeclarationLines() override { return Inner().CountOfDeclarationLines(); }
    void InsertLines(long line, const std::string& text) override { Inner().InsertLines(line, text); }
    void DeleteLines(long startLine, long count) override { Inner().DeleteLines(startLine, count); }
    void ReplaceLine(long line, const std::string& text) override { Inner().ReplaceLine(line, text); }
    void AddFromString(const std::string& text) override { Inner().AddFromString(text); }
    // ProcSpanOfLine is not overridden, so it is not passed to the wrapped module; the
    // procedure-walk tests expect different answers through this wrapper.
    std::string ProcOfLine(long line, host::vbext_ProcKind& kind) override {
        ++m_lProcOfLineCalls;
        return Inner().ProcOfLine(line, kind);
    }
    long ProcStartLine(const std::string& procName, host::vbext_ProcKind kind) override {
        return Inner().ProcStartLine(procName, kind);
    }
    long ProcBodyLine(const std::string& procName, host::vbext_ProcKind kind) override {
        return Inner().ProcBodyLine(procName, kind);
    }
    long ProcCountLines(const std::string& procName, host::vbext_ProcKind kind) override {
        return Inner().ProcCountLines(procName, kind);
    }
    bool Find(const std::string& target, long& startLine, long& startColumn, long& endLine, long& endColumn,
              bool wholeWord, bool matchCase, bool patternSearch) override {
        return Inner().Find(target, startLine, startColumn, endLine, endColumn, wholeWord, matchCase, patternSearch);
    }

private:
    // Every override goes through here, which is how m_bFail reaches them all; once it is set, the
    // wrapped module is not touched.
    host::CodeModule& Inner() {
        if (m_bFail) host::RaiseError(host::err::OutOfMemory);
        return *m_objInner;
    }

    std::shared_ptr<host::CodeModule> m_objInner;
};

}  // namespace vantix::code::testing
