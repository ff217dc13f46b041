#pragma once
// The per-user store kept in one file (by default $XDG_CONFIG_HOME/vantix/registry.ini). Every
// write rewrites the file atomically under an advisory lock (the file's name + ".lock"); a write
// that cannot be saved is undone and returns false. Changes made by another process are picked up
// before each call.

#include <string>

#include "platform/memory_user_store.h"

namespace vantix::platform {

class FileUserStore : public MemoryUserStore {
public:
    explicit FileUserStore(std::string filePath);
    ~FileUserStore() override;
    FileUserStore(const FileUserStore&) = delete;
    FileUserStore& operator=(const FileUserStore&) = delete;

    const std::string& FilePath() const { return m_sFilePath; }

    // The file's text for the current values: a "[key path]" line per key, then one
    // "sz name=text" or "dword name=number" line per value; "%", control characters, "=" in
    // names and "]" in key paths are written as %XX.
    std::string sSerialise() const;
    void Parse(const std::string& text);

    // $XDG_CONFIG_HOME (or ~/.config) + "/vantix/registry.ini".
    static std::string DefaultFilePath();

protected:
    bool Commit() override;
    void Refresh() override;
    void BeginWrite() override;
    void EndWrite() override;

private:
    struct FileStamp {
        bool exists = false;
        long long size = 0;
        long long modified = 0;
        unsigned long long inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp ReadStamp() const;
    void Reload();

    std::string m_sFilePath;
    FileStamp m_objStamp;
    int m_lLockHandle = -1;
};

}  // namespace vantix::platform
