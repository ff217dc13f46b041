#pragma once
// The description a Windows program carries in its version resource, read from the file without
// running or loading it. Every offset the file gives is checked against what was read, so a
// damaged or hostile file gives an empty description, never a fault.

#include <string>
#include <string_view>

namespace vantix::settings {

// At most this many bytes of a version resource are read.
inline constexpr std::size_t kMaxVersionResourceBytes = 1u << 20;

// The FileDescription of the first language and code page of the version resource's translation
// table, in Windows-1252 ("?" for characters it lacks), at most 255 characters and cut at the
// first NUL; "" for anything that is not a Windows executable with such a string.
std::string sGetFileDescription(const std::string& sPath);

// The same for the bytes of a version resource (VS_VERSIONINFO), as a resource section holds it.
std::string sGetFileDescriptionOfVersionInfo(std::string_view versionInfo);

}  // namespace vantix::settings
