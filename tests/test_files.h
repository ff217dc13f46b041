#pragma once
// The one way tests read a whole file: its bytes as they are, and a file that cannot be read stops
// the test with its path instead of reading as empty text.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace vantix::test_support {

inline std::string ReadTestFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read test file " + path.string());
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read test file " + path.string());
    return bytes;
}

}  // namespace vantix::test_support
