/*
 * Thin wrappers that read, write and delete named values under a key of the per-user store. Each
 * reader fills its out-parameter on every path, the default when the store returns nothing, and
 * reports whether a stored value was found. The writers and the deleter pass the store's own
 * result straight through.
 */
#include "settings/registry.h"

namespace vantix::settings {

// The base key already ends in a backslash, so no separator is added.
std::string sGetAddInRegistryKey(const std::string& sProgId) { return kAddInsRegistryKey + sProgId; }

bool GetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                      const std::string& sDefault, std::string& r_sValue) {
    auto value = objStore.GetString(sKey, sValueName);
    if (!value) {
        r_sValue = sDefault;
        return false;
    }
    // With no NUL, find returns npos and the next substr keeps the whole cut string.
    r_sValue = value->substr(0, kMaxRegistryStringLength);
    // The reader stops at the first NUL, as the registry's string reader does.
    r_sValue = r_sValue.substr(0, r_sValue.find('\0'));
    return true;
}

bool GetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                      std::int32_t lDefault, std::int32_t& r_lValue) {
    auto value = objStore.GetDWord(sKey, sValueName);
    // An absent value yields the default and false; a stored value, even zero, yields true.
    r_lValue = value.value_or(lDefault);
    return value.has_value();
}

bool bSetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                       const std::string& sValue) {
    return objStore.SetString(sKey, sValueName, sValue);
}

bool bSetRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName,
                       std::int32_t lValue) {
    return objStore.SetDWord(sKey, sValueName, lValue);
}

bool bDeleteRegistryValue(platform::UserStore& objStore, const std::string& sKey, const std::string& sValueName) {
    return objStore.DeleteValue(sKey, sValueName);
}

}  // namespace vantix::settings
