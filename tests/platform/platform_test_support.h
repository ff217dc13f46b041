#pragma once
// Temporary folders, whole-file reads and writes, and a file-size fault, for the tests of the
// platform and of what builds on it.

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_files.h"

namespace vantix::platform::testing {

// A new empty folder under the build tree's test output, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::filesystem::create_directories(VANTIX_TEST_OUTPUT);
        std::string pattern = std::string(VANTIX_TEST_OUTPUT) + "/platform-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        m_sPath = ::mkdtemp(name.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken the folder's rights away to make writes fail.
        std::filesystem::permissions(m_sPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
        std::filesystem::remove_all(m_sPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_sPath; }
    std::string operator/(const std::string& name) const { return m_sPath + "/" + name; }
    std::size_t EntryCount() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_sPath)) {
            (void)entry;
            ++count;
        }
        return count;
    }

private:
    std::string m_sPath;
};

inline std::string ReadFile(const std::string& path) { return vantix::test_support::ReadTestFile(path); }

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Makes writes past the given size fail as on a full disk, for the life of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_objOld);
        m_fnOldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_objOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_objOld);
        ::signal(SIGXFSZ, m_fnOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_objOld{};
    sighandler_t m_fnOldHandler;
};

}  // namespace vantix::platform::testing
