#pragma once
// The add-in's values in the per-user store (the registry's current-user hive). Strings come back
// cut to 2047 characters, as the registry reader's 2048-byte buffer holds them with their NUL.

#include <cstdint>
#include <string>

#include "platform/user_store.h"

namespace vantix::settings {

inline constexpr const char* kAddInsRegistryKey = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\";
inline constexpr const char* kEditorOptionsRegistryKey = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";
inline constexpr const char* kEditorCommonRegistryKey = "Software\\Microsoft\\VBA\\6.0\\Common";
inline constexpr std::size_t kMaxRegistryStringLength = 2047;

enum eRegistryValueKind : int { eRegistryValueString = 1, eRegistryValueDWord = 2 };

// "Software\Microsoft\VBA\VBE\6.0\AddIns\" + the add-in's ProgId.
std::string sGetAddInRegistryKey(const std::string& sProgId);

// On a missing key or value, or a value of the other kind, r_value takes the default and the
// result is false.
bool GetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                      const std::string& sDefault, std::string& r_sValue);
bool GetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                      std::int32_t lDefault, std::int32_t& r_lValue);
// Creates the key when needed.
bool bSetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                       const std::string& sValue);
bool bSetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                       std::int32_t lValue);
// True when the value existed and was deleted.
bool bDeleteRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName);

}  // namespace vantix::settings
