// The loader of exported component files: any bytes either load or raise its own errors.

#include "fuzz_input.h"
#include "host/files/component_file.h"
#include "host/memory/line_store.h"

using namespace vantix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the kind of file the bytes are read as.
    static const host::vbext_ComponentType kinds[] = {host::vbext_ct_StdModule, host::vbext_ct_ClassModule,
                                                      host::vbext_ct_MSForm, host::vbext_ct_Document};
    const host::vbext_ComponentType kind = kinds[data[0] % 4];
    const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
    try {
        host::files::ComponentFile file = host::files::ParseComponentFile(bytes, "Fuzz.txt", kind, "Fallback");
        for (std::string_view line : file.codeLines) (void)host::files::DeclaredVariableNames(line);
    } catch (const host::files::LoadError&) {
    } catch (const host::files::NotAComponentFile&) {}
    return 0;
}
