// The declaration parser over a module made of the input's lines: every statement, every procedure
// the editor finds, and the keyed walk that reports duplicates.

#include "code/code_context.h"
#include "code/declarations.h"
#include "fuzz_input.h"
#include "host/host_error.h"
#include "platform/headless_user_interface.h"

using namespace vantix;

namespace {

std::string NoText(long, const std::vector<std::string>&) { return {}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ModuleUnderTest module(fuzz::AsText(data, size));
    host::CodeModule& code = module.Code();
    try {
        const long count = code.CountOfLines();
        for (long line = 1; line <= count; ++line) (void)code::objGetDeclarationInfo(code, line);
        for (const code::ProcedureRef& procedure : code::colGetProcedures(code))
            (void)code::objGetProcedureDeclarationInfo(code, procedure.Name, procedure.ProcKind);
        platform::HeadlessUserInterface ui;
        const code::CodeContext context{module.editor.get(), &ui, nullptr, NoText};
        (void)code::colGetProcedureDeclarations(context, code, true);
        (void)code::colGetProcedureDeclarations(context, code, false);
    } catch (const host::HostError&) {
        // The editor's own errors (a line out of range) are how it refuses; anything else is a finding.
    }
    return 0;
}
