/*
 * Helpers for tests that edit code modules. FailingCodeModule wraps another module and forwards
 * every call to it. Before each edit it counts the edit, and it raises an OutOfMemory host error
 * on the chosen edit or edits. sTestText turns a message id and its arguments into plain text.
 * LoadedEditor builds an in-memory VBE over project folders and gives out a code context that uses
 * a headless UI and sTestText.
 */
#pragma once
// Editors and modules for the sort-procedures tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "host/code_module.h"
#include "host/files/project_folder.h"
#include "host/host_error.h"
#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"
#include "platform/headless_user_interface.h"

namespace vantix::settings::testing {

// A code module that forwards to another and fails its n-th edit (1-based; 0 never), or with
// everyAfter every edit from the n-th on.
class FailingCodeModule : public host::CodeModule {
public:
    // failingEdit counts all four kinds of edit together, starting at 1. With 3 and everyAfter
    // false, the third edit raises and the fourth goes through again. With everyAfter true, the
    // third edit and every later one raise.
    FailingCodeModule(host::CodeModule& inner, int failingEdit, bool everyAfter = false)
        : m(inner), failFrom(failingEdit), failEveryAfter(everyAfter) {}

    std::shared_ptr<host::VBComponent> Parent() override { return m.Parent(); }
    std::shared_ptr<host::CodePane> CodePane() override { return m.CodePane(); }
    std::string Name() override { return m.Name(); }
    std::string Lines(long startLine, long count) override { return m.Lines(startLine, count); }
    long CountOfLines() override { return m.CountOfLines(); }
    long CountOfDeclarationLines() override { return m.CountOfDeclarationLines(); }
    void InsertLines(long line, const std::string& text) override {
        Edit();
        m.InsertLines(line, text);
    }
    void DeleteLines(long startLine, long count) override {
        Edit();
        m.DeleteLines(startLine, count);
    }
    void ReplaceLine(long line, const std::string& text) override {
        Edit();
        m.ReplaceLine(line, text);
    }
    void AddFromString(const std::string& text) override {
        Edit();
        m.AddFromString(text);
    }
    std::string ProcOfLine(long line, host::vbext_ProcKind& kind) override { return m.ProcOfLine(line, kind); }
    long ProcStartLine(const std::string& name, host::vbext_ProcKind kind) override {
        return m.ProcStartLine(name, kind);
    }
    long ProcBodyLine(const std::string& name, host::vbext_ProcKind kind) override {
        return m.ProcBodyLine(name, kind);
    }
    long ProcCountLines(const std::string& name, host::vbext_ProcKind kind) override {
        return m.ProcCountLines(name, kind);
    }
    bool Find(const std::string& target, long& startLine, long& startColumn, long& endLine, long& endColumn,
              bool wholeWord, bool matchCase, bool patternSearch) override {
        return m.Find(target, startLine, startColumn, endLine, endColumn, wholeWord, matchCase, patternSearch);
    }

    // Counts every edit call, including the ones that raise. It is public so a test can check how
    // many edits an operation tried.
    int edits = 0;

private:
    // Runs before each forwarded edit, so the count and the raise come before the wrapped module
    // is called.
    void Edit() {
        ++edits;
        if (failFrom > 0 && (edits == failFrom || (failEveryAfter && edits > failFrom)))
            host::RaiseError(host::err::OutOfMemory);
    }
    host::CodeModule& m;
    int failFrom;
    bool failEveryAfter;
};

// Joins the id and its arguments with '|'. For example, 7 and {"a","b"} give "7|a|b", so tests can
// match which id and arguments were asked for.
inline std::string sTestText(long lID, const std::vector<std::string>& vString) {
    std::string text = std::to_string(lID);
    for (const std::string& value : vString) text += "|" + value;
    return text;
}

// One editor holding the projects of some folders.
struct LoadedEditor {
    // vbe must be declared before loaded, because members are initialised in declaration order and
    // LoadProjects reads *vbe.
    explicit LoadedEditor(const std::vector<std::string>& folders)
        : vbe(host::memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>())),
          loaded(host::files::LoadProjects(*vbe, folders)) {}

    // The context holds pointers into this object's vbe and ui, so it is valid only while the
    // LoadedEditor lives.
    code::CodeContext Context() { return code::CodeContext{vbe.get(), &ui, nullptr, sTestText}; }

    std::shared_ptr<host::memory::MemoryVBE> vbe;
    host::files::LoadResult loaded;
    platform::HeadlessUserInterface ui;
};

}  // namespace vantix::settings::testing
