#pragma once
// Shared helpers of the project-file tests: fixture folders copied into the build tree, whole-file
// reads and a fresh in-memory editor.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "host/memory/memory_vbe.h"
#include "platform/clipboard.h"
#include "test_files.h"

namespace vantix::host::files::testing {

inline std::string ReadBytes(const std::filesystem::path& path) { return vantix::test_support::ReadTestFile(path); }

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(VANTIX_TEST_FIXTURES) / "host" / "files" / name;
}

// This process's scratch root: the suite's cases may run side by side in several processes.
inline std::filesystem::path FilesOutputRoot() {
    return std::filesystem::path(VANTIX_TEST_OUTPUT) / ("files-" + std::to_string(::getpid()));
}

// A fresh copy of `source` under the build tree's output folder, named `name`.
inline std::filesystem::path CopyToOutput(const std::filesystem::path& source, const std::string& name) {
    std::filesystem::path target = FilesOutputRoot() / name;
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
    return target;
}

// An empty scratch folder under the build tree's output folder.
inline std::filesystem::path EmptyOutputFolder(const std::string& name) {
    std::filesystem::path target = FilesOutputRoot() / name;
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    return target;
}

inline std::shared_ptr<memory::MemoryVBE> NewEditor() {
    return memory::MemoryVBE::Create(std::make_shared<platform::HeadlessClipboard>());
}

}  // namespace vantix::host::files::testing
