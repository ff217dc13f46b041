/*
 * Keeps per-user named values, grouped under key paths, in a text file of "[path]" sections
 * holding "sz name=text" and "dword name=number" lines. Control bytes, '%' and each field's
 * delimiter are percent-escaped. The constructor loads the file, and Refresh reloads it only when
 * ReadStamp no longer equals the stamp from the last load or commit. A writer brackets its changes
 * with BeginWrite and EndWrite, which hold an exclusive flock on a ".lock" file beside the store.
 * Commit then rewrites the whole file atomically with mode 0600.
 */
#include "platform/file_user_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/text_number.h"
#include "platform/text_trim.h"

namespace vantix::platform {

namespace {

constexpr const char* kStringPrefix = "sz ";
constexpr const char* kDWordPrefix = "dword ";

// `extra` is the delimiter of the field being written (']' for a section, '=' for a name), or 0
// when the field has none.
bool bNeedsEscape(unsigned char byte, char extra) {
    return byte < 0x20 || byte == 0x7F || byte == '%' || (extra != 0 && byte == static_cast<unsigned char>(extra));
}

// Each escaped byte becomes '%' and two uppercase hex digits, so a newline (0x0A) is written as
// "%0A" and cannot split a line.
std::string sEscape(const std::string& text, char extra) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (bNeedsEscape(byte, extra)) {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0x0F];
        } else {
            result += ch;
        }
    }
    return result;
}

int iHexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

std::string sUnescape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' not followed by two hex digits is kept as it is.
        if (text[i] == '%' && i + 2 < text.size() && iHexDigit(text[i + 1]) >= 0 && iHexDigit(text[i + 2]) >= 0) {
            result += static_cast<char>(iHexDigit(text[i + 1]) * 16 + iHexDigit(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

FileUserStore::FileUserStore(std::string filePath) : m_sFilePath(std::move(filePath)) { Reload(); }

FileUserStore::~FileUserStore() { EndWrite(); }

void FileUserStore::BeginWrite() {
    std::error_code ec;
    const auto folder = std::filesystem::path(m_sFilePath).parent_path();
    // A failure here is ignored, and then the open below fails too, so the write goes ahead
    // unlocked.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Without a lock file the write still goes ahead; it only loses the protection.
    m_lLockHandle = ::open((m_sFilePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Blocks until every other holder of the lock has released it.
    if (m_lLockHandle >= 0) ::flock(m_lLockHandle, LOCK_EX);
}

void FileUserStore::EndWrite() {
    // Returns at once when no lock is held, so the destructor is harmless after EndWrite or
    // without BeginWrite.
    if (m_lLockHandle < 0) return;
    ::flock(m_lLockHandle, LOCK_UN);
    ::close(m_lLockHandle);
    m_lLockHandle = -1;
}

std::string FileUserStore::DefaultFilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    // Only an absolute XDG_CONFIG_HOME is used; otherwise HOME/.config, or "/.config" when HOME is
    // unset.
    if (config && *config == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home ? home : "/") / ".config";
    }
    return (folder / "vantix" / "registry.ini").string();
}

std::string FileUserStore::sSerialise() const {
    std::string text = "; Per-user values of Vantix. Written by the program; edit with care.\n";
    for (const auto& [path, key] : m_colKeys) {
        text += "[" + sEscape(key.path, ']') + "]\n";
        for (const StoredValue& value : key.values) {
            if (value.bDWord)
                text += kDWordPrefix + sEscape(value.name, '=') + "=" + std::to_string(value.number) + "\n";
            else
                text += kStringPrefix + sEscape(value.name, '=') + "=" + sEscape(value.text, 0) + "\n";
        }
    }
    return text;
}

void FileUserStore::Parse(const std::string& text) {
    m_colKeys.clear();
    StoredKey* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A section header switches the current key. Repeated headers for the same normalised path
        // merge into one key.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string path = NormaliseKey(sUnescape(line.substr(1, line.size() - 2)));
            // A path that normalises to empty makes the values below it be skipped until the next
            // valid header.
            current = path.empty() ? nullptr : &m_colKeys[path];
            if (current && current->path.empty()) current->path = path;
            continue;
        }
        if (!current) continue;
        const bool bDWord = line.starts_with(kDWordPrefix);
        // Comments, blank lines and unknown kinds are ignored.
        if (!bDWord && !line.starts_with(kStringPrefix)) continue;
        line.remove_prefix(bDWord ? std::string_view(kDWordPrefix).size() : std::string_view(kStringPrefix).size());
        const std::size_t equals = line.find('=');
        // Names escape '=', so the first '=' ends the name.
        if (equals == std::string_view::npos) continue;
        StoredValue value{sUnescape(line.substr(0, equals)), bDWord, {}, 0};
        if (bDWord) {
            const auto number = ParseInt32(TrimLeft(line.substr(equals + 1), kBlanks));
            // A number that ParseInt32 rejects drops the whole line.
            if (!number) continue;
            value.number = *number;
        } else {
            value.text = sUnescape(line.substr(equals + 1));
        }
        bool replaced = false;
        // A later value whose name bEqualsIgnoreCase1252 matches overwrites the earlier one, so
        // the last line wins.
        for (StoredValue& existing : current->values)
            if (bEqualsIgnoreCase1252(existing.name, value.name)) {
                existing = value;
                replaced = true;
            }
        if (!replaced) current->values.push_back(std::move(value));
    }
}

FileUserStore::FileStamp FileUserStore::ReadStamp() const {
    struct stat info {};
    // A file that cannot be stat'ed gives the default stamp.
    if (::stat(m_sFilePath.c_str(), &info) != 0) return {};
    // The modification time is in nanoseconds: 5 s and 20 ns gives 5000000020.
    return {true, static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            static_cast<unsigned long long>(info.st_ino)};
}

void FileUserStore::Reload() {
    m_objStamp = ReadStamp();
    std::string text;
    // A missing or unreadable file leaves the store empty.
    if (m_objStamp.exists && ReadWholeFile(m_sFilePath, text))
        Parse(text);
    else
        m_colKeys.clear();
}

void FileUserStore::Refresh() {
    if (!(ReadStamp() == m_objStamp)) Reload();
}

bool FileUserStore::Commit() {
    if (WriteFileAtomically(m_sFilePath, sSerialise(), nullptr, 0600)) {
        // Restamping after this process's own write keeps the next Refresh from reloading it.
        m_objStamp = ReadStamp();
        return true;
    }
    // The file still holds the values before this write: take them back.
    Reload();
    return false;
}

}  // namespace vantix::platform
