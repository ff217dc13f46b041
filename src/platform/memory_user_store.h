#pragma once
// The per-user store held in memory: the store of tests, and the state behind the file store.
// Key paths and value names compare without regard to case; values keep the order of their
// creation, as the registry lists them.

#include <map>
#include <string>
#include <vector>

#include "platform/text_case.h"
#include "platform/user_store.h"

namespace vantix::platform {

class MemoryUserStore : public UserStore {
public:
    std::optional<std::string> GetString(const std::string& key, const std::string& valueName) override;
    std::optional<std::int32_t> GetDWord(const std::string& key, const std::string& valueName) override;
    bool SetString(const std::string& key, const std::string& valueName, const std::string& value) override;
    bool SetDWord(const std::string& key, const std::string& valueName, std::int32_t value) override;
    bool DeleteValue(const std::string& key, const std::string& valueName) override;
    bool KeyExists(const std::string& key) override;
    std::vector<std::string> ValueNames(const std::string& key) override;

protected:
    struct StoredValue {
        std::string name;
        bool bDWord = false;
        std::string text;
        std::int32_t number = 0;
    };
    struct StoredKey {
        std::string path;
        std::vector<StoredValue> values;
    };
    using KeyMap = std::map<std::string, StoredKey, CaseInsensitiveLess>;

    // "\\A\\\\B\\" and "a\\b" name the same key "A\\B".
    static std::string NormaliseKey(const std::string& key);
    const StoredValue* FindValue(const std::string& key, const std::string& valueName) const;
    // Writes go through here, so that a persistent store can save after each one.
    virtual bool Commit() { return true; }
    // Called before every read or write, so that a persistent store can pick up another
    // process's changes.
    virtual void Refresh() {}
    // Bracket each write (its refresh, change and commit), so that a persistent store can keep
    // other processes out meanwhile.
    virtual void BeginWrite() {}
    virtual void EndWrite() {}

    KeyMap m_colKeys;

private:
    class WriteGuard;
    bool SetValue(const std::string& key, const std::string& valueName, const StoredValue& value);
};

}  // namespace vantix::platform
