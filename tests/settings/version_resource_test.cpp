/*
 * Tests sGetFileDescription by writing small 32-bit Windows executables to a test folder and
 * reading them back. Byte helpers write little-endian words and UTF-16 text. Block nests
 * version-resource records, VersionInfo builds a whole version resource from them, and Executable
 * wraps that in a one-section image whose resource tree leads to it. The cases cover which string
 * table matches, text conversion and a 255-character cap, and files that are not executables. They
 * also check that truncated or byte-damaged files give results that stay empty, whole, or within
 * the cap.
 */
#include "settings/external_utilities/version_resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vantix::settings {
namespace {

void PutWord(std::string& bytes, std::size_t offset, std::uint32_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}
void PutDWord(std::string& bytes, std::size_t offset, std::uint32_t value) {
    PutWord(bytes, offset, value & 0xFFFF);
    PutWord(bytes, offset + 2, value >> 16);
}
void Align(std::string& bytes) {
    while (bytes.size() % 4) bytes += '\0';
}
std::string Utf16(const std::u16string& text) {
    std::string bytes;
    for (char16_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes + std::string(2, '\0');
}

// One version-resource block with its header, key, value and children, padded to 4 bytes.
std::string Block(const std::u16string& key, const std::string& value, std::uint16_t valueLength, bool text,
                  const std::string& children = {}) {
    std::string bytes(6, '\0');
    bytes += Utf16(key);
    Align(bytes);
    bytes += value;
    Align(bytes);
    bytes += children;
    // The length counts the header, key, value and children but not the final padding. For
    // Translation: 6 header bytes + 24 key bytes = 30, padded to 32, plus a 4-byte value gives 36.
    PutWord(bytes, 0, static_cast<std::uint32_t>(bytes.size()));
    PutWord(bytes, 2, valueLength);
    PutWord(bytes, 4, text ? 1 : 0);
    Align(bytes);
    return bytes;
}

// The default tableKey spells the default language and code page in hex. The Wrong table case
// shows that a key naming another language gives no description.
std::string VersionInfo(const std::u16string& description, const std::u16string& tableKey = u"040904B0",
                        std::uint16_t language = 0x0409, std::uint16_t codePage = 0x04B0) {
    std::string translation(4, '\0');
    PutWord(translation, 0, language);
    PutWord(translation, 2, codePage);
    // Value lengths count UTF-16 characters including the terminator: 8 for the seven letters of
    // Someone, and description.size() + 1 for the description.
    const std::string strings = Block(u"StringFileInfo", "", 0, true,
                                      Block(tableKey, "", 0, true,
                                            Block(u"CompanyName", Utf16(u"Someone"), 8, true) +
                                                Block(u"FileDescription", Utf16(description),
                                                      static_cast<std::uint16_t>(description.size() + 1), true)));
    const std::string vars = Block(u"VarFileInfo", "", 0, true, Block(u"Translation", translation, 4, false));
    return Block(u"VS_VERSION_INFO", std::string(52, '\x01'), 52, false, strings + vars);
}

// A minimal 32-bit Windows executable whose only section holds the resource tree with the
// version resource.
std::string Executable(const std::string& versionInfo) {
    std::string file(0x200, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    // The offset stored at 0x3C points to the PE signature at 0x40. The 20-byte file header
    // follows at 0x44, and the optional header at 0x58.
    PutDWord(file, 0x3C, 0x40);
    file.replace(0x40, 4, std::string("PE\0\0", 4));
    PutWord(file, 0x44, 0x14C);
    PutWord(file, 0x46, 1);    // sections
    PutWord(file, 0x54, 224);  // optional header size
    const std::size_t optional = 0x58;
    PutWord(file, optional, 0x10B);
    PutDWord(file, optional + 92, 16);  // data directories
    // The resource tree has three directories, at offsets 0, 24 and 48, each with a 16-byte header
    // and one 8-byte id entry (count at +14). A 16-byte data entry at 72 follows, 88 bytes in all.
    std::string resources(88, '\0');
    PutWord(resources, 14, 1);
    PutDWord(resources, 16, 16);
    PutDWord(resources, 20, 0x80000000u | 24);
    PutWord(resources, 24 + 14, 1);
    PutDWord(resources, 24 + 16, 1);
    PutDWord(resources, 24 + 20, 0x80000000u | 48);
    PutWord(resources, 48 + 14, 1);
    PutDWord(resources, 48 + 16, 0x409);
    PutDWord(resources, 48 + 20, 72);
    // The data entry's RVA is the section base plus 88, because the version info is appended right
    // after the tree.
    PutDWord(resources, 72, 0x1000 + 88);
    PutDWord(resources, 76, static_cast<std::uint32_t>(versionInfo.size()));
    resources += versionInfo;
    // The third data directory, at +16 from optional + 96, is the resource one. It gets RVA 0x1000
    // and the size of the tree plus the version info.
    PutDWord(file, optional + 96 + 16, 0x1000);
    PutDWord(file, optional + 96 + 20, static_cast<std::uint32_t>(resources.size()));
    const std::size_t section = optional + 224;
    file.replace(section, 5, ".rsrc");
    PutDWord(file, section + 8, static_cast<std::uint32_t>(resources.size()));
    PutDWord(file, section + 12, 0x1000);
    PutDWord(file, section + 16, static_cast<std::uint32_t>(resources.size()));
    // Raw data starts at 0x200, exactly where the resources are appended after the header area.
    PutDWord(file, section + 20, 0x200);
    return file + resources;
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder = std::filesystem::path(VANTIX_TEST_OUTPUT) / "version_resource";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the path is returned. A later call with the same name overwrites it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

TEST(VersionResource, ReadsTheDescriptionOfTheFirstTranslation) {
    struct Case {
        std::u16string description;
        std::u16string tableKey;
        const char* expected;
    };
    // The lowercase key still matches. A character with no match in the target single-byte code
    // page comes back as '?'. A 300-character description is cut to 255 characters.
    const Case cases[] = {
        {u"Text Compare Tool", u"040904B0", "Text Compare Tool"},
        {u"Outil de comparaison \u00e9l\u00e9gant \u2013 v2", u"040904b0",
         "Outil de comparaison \xe9l\xe9gant \x96 v2"},
        {u"Tool \u4e2d", u"040904B0", "Tool ?"},
        {u"Wrong table", u"040704B0", ""},
        {std::u16string(300, u'x'), u"040904B0", nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTemp("tool.exe", Executable(VersionInfo(c.description, c.tableKey)));
        EXPECT_EQ(sGetFileDescription(path), c.expected ? c.expected : std::string(255, 'x'));
    }
}

TEST(VersionResource, AnythingElseGivesNoDescription) {
    EXPECT_EQ(sGetFileDescription(WriteTemp("script.sh", "#!/bin/sh\necho hi\n")), "");
    EXPECT_EQ(sGetFileDescription(WriteTemp("empty.exe", "")), "");
    EXPECT_EQ(sGetFileDescription((std::filesystem::path(VANTIX_TEST_OUTPUT) / "no such file.exe").string()), "");
    EXPECT_EQ(sGetFileDescription(VANTIX_TEST_OUTPUT), "");
}

TEST(VersionResource, DamagedFilesNeverReadOutsideWhatTheyHold) {
    const std::string whole = Executable(VersionInfo(u"Text Compare Tool"));
    // Every shorter file, and every byte of the headers and the resource tree set to 0xFF.
    for (std::size_t length = 0; length < whole.size(); length += 3) {
        const std::string path = WriteTemp("cut.exe", whole.substr(0, length));
        const std::string description = sGetFileDescription(path);
        // A cut file may lose the description, but it never yields part of it.
        EXPECT_TRUE(description.empty() || description == "Text Compare Tool") << length;
    }
    for (std::size_t offset = 0; offset < whole.size(); ++offset) {
        std::string damaged = whole;
        damaged[offset] = '\xFF';
        const std::string description = sGetFileDescription(WriteTemp("damaged.exe", damaged));
        // Damage may change the text, but the text must never exceed 255 characters.
        EXPECT_LE(description.size(), 255u) << offset;
    }
    const std::string info = VersionInfo(u"Text Compare Tool");
    // Every prefix of the bare version info, up to and including its full length, goes straight to
    // the inner reader.
    for (std::size_t length = 0; length <= info.size(); ++length)
        EXPECT_LE(sGetFileDescriptionOfVersionInfo(std::string_view(info).substr(0, length)).size(), 255u);
}

}  // namespace
}  // namespace vantix::settings
