#pragma once
// The per-user store that stands in for the registry: keys are backslash paths under the current
// user ("Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect"), values are named
// strings or 32-bit numbers. Reads of missing keys or values give nothing; writes return false
// when the store cannot be written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantix::platform {

class UserStore {
public:
    virtual ~UserStore() = default;
    virtual std::optional<std::string> GetString(const std::string& key, const std::string& valueName) = 0;
    virtual std::optional<std::int32_t> GetDWord(const std::string& key, const std::string& valueName) = 0;
    virtual bool SetString(const std::string& key, const std::string& valueName, const std::string& value) = 0;
    virtual bool SetDWord(const std::string& key, const std::string& valueName, std::int32_t value) = 0;
    virtual bool DeleteValue(const std::string& key, const std::string& valueName) = 0;
    virtual bool KeyExists(const std::string& key) = 0;
    virtual std::vector<std::string> ValueNames(const std::string& key) = 0;
};

}  // namespace vantix::platform
