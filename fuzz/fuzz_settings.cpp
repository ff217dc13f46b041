// The settings file's readers: the parsed document, and the file readers (bGetIniSection among them)
// over the same bytes written to a file.

#include <unistd.h>

#include <fstream>

#include "fuzz_input.h"
#include "settings/ini_file.h"

using namespace vantix;

namespace {

// Besides real section names, an empty name and a lone "[" are probed.
const char* const kSections[] = {"OPTIONS", "MODULE_HEADER", "PROCEDURE_HEADER", "CODE_TEMPLATES", "", "["};
// Besides real keys, an empty key and a lone "=" are probed.
const char* const kKeys[] = {"Username", "TabWidth", "", "="};

// The file name carries the process id, so parallel fuzzing processes write separate files; the
// static builds it once per process.
const std::string& ScratchFile() {
    static const std::string path = "/tmp/vantix-fuzz-settings-" + std::to_string(::getpid()) + ".ini";
    return path;
}

}  // namespace

// The same bytes go through the in-memory document and the free parsers, then are written to the
// scratch file for the file readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    // Parsed once and queried for every section with both flag values and every key.
    const settings::IniDocument document(text);
    for (const char* section : kSections) {
        (void)document.sSectionText(section, true);
        (void)document.sSectionText(section, false);
        for (const char* key : kKeys) (void)document.sValue(section, key);
    }
    // The whole input is also tried as a number and as a raw value; number is reused by
    // ReadIniNumber below.
    std::int32_t number = 0;
    (void)settings::bParseIniNumber(text, number);
    (void)settings::sIniValueFromRaw(text);

    { std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << text; }
    // The temporary stream in braces above is flushed and closed at its end, so the file is
    // complete before these reads.
    std::string sectionText;
    for (const char* section : kSections) {
        (void)settings::bGetIniSection(ScratchFile(), section, true, sectionText);
        (void)settings::bGetIniSection(ScratchFile(), section, false, sectionText);
    }
    (void)settings::ReadIniValue(ScratchFile(), "OPTIONS", "Username");
    settings::ReadIniNumber(ScratchFile(), "OPTIONS", "TabWidth", number);
    (void)settings::ReadIniBoolean(ScratchFile(), "OPTIONS", "AutoSave");
    // Always 0, whatever the readers answered.
    return 0;
}
