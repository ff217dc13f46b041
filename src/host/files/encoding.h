#pragma once
// What the platform's Windows-1252 conversions lack for reading exported files: telling UTF-8
// apart from Windows-1252, and narrowing the UTF-16 strings of form binaries.

#include <string>
#include <string_view>

namespace vantix::host::files {

// True when `bytes` holds a byte of 0x80 or more.
bool HasHighBytes(std::string_view bytes);
// UTF-16LE to Windows-1252; characters without a place there become "?".
std::string Utf16ToWindows1252(std::string_view utf16le);

}  // namespace vantix::host::files
