#pragma once
// The one way tests read a whole file: its bytes as they are, and a file that cannot be read stops
// the test with its path instead of reading as empty text.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantix::test_support {

inline std::string ReadTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read test file " + path.string());
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read test file " + path.string());
    return bytes;
}

// The file's lines without their ends (LF or CR LF); a final line end ends the last line rather
// than starting an empty one.
inline std::vector<std::string> ReadTestFileLines(const std::filesystem::path& path) {
    const std::string text = ReadTestFile(path);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace vantix::test_support
