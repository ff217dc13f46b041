// The .frx reader: any bytes give controls or a FormatError.

#include "fuzz_input.h"
#include "host/files/cfb_reader.h"
#include "host/files/frx_reader.h"

using namespace vantix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)host::files::ReadFrx(fuzz::AsText(data, size));
    } catch (const host::files::FormatError&) {}
    return 0;
}
