/*
 * Produces the text pieces of the XML documentation file: the declaration line with the encoding
 * of the ANSI code page, the optional style-sheet line, escaped element values and comment blocks.
 * sEscapeXMLValue serves both the style-sheet link and every element value written by the
 * operation; GetCommentBlock picks the lines that document a procedure or a module.
 */
#include "operations/xml_documentation_text.h"

#include <array>
#include <filesystem>

#include "code/line_rules.h"
#include "platform/text_encoding.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

struct Entity {
    char c;
    const char* sText;
};

// Written in this order so that "&" is never escaped twice.
constexpr std::array<Entity, 5> kEntities{
    {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}}};

// Bytes that Windows-1252 leaves without a character.
constexpr std::array<unsigned char, 5> kUndefinedBytes{0x81, 0x8D, 0x8F, 0x90, 0x9D};

// Control bytes below 0x20 other than tab, LF and CR; 0x7F is not among them.
bool bIsForbidden(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

bool bIsUndefined(unsigned char c) {
    for (unsigned char b : kUndefinedBytes) {
        if (b == c) return true;
    }
    return false;
}

// Keeps ASCII letters, digits, "-", ".", "_", "~" and "/"; every other byte becomes "%" and two
// uppercase hex digits, so "/home/a b.xsl" gives "/home/a%20b.xsl".
std::string sPercentEncode(const std::string& sUtf8) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string sResult;
    for (unsigned char c : sUtf8) {
        const bool bKeep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (bKeep) {
            sResult += static_cast<char>(c);
        } else {
            sResult += '%';
            sResult += kHex[c >> 4];
            sResult += kHex[c & 0x0F];
        }
    }
    return sResult;
}

}  // namespace

// Every other code page, including 0, falls back to Windows-1252.
std::string sGetXMLEncodingName(int iAnsiCodePage) {
    if (iAnsiCodePage == 936) return "gb2312";
    if (iAnsiCodePage == 1250) return "Windows-1250";
    return "Windows-1252";
}

std::string sGetXMLDeclarationLine(int iAnsiCodePage) {
    return "<?xml version=\"1.0\" encoding=\"" + sGetXMLEncodingName(iAnsiCodePage) + "\" ?>";
}

std::string sEscapeXMLValue(const std::string& sValue) {
    // Whether each byte is written as it is, asked once: the documentation escapes every line of code.
    static const std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        for (int b = 0; b < 256; ++b) {
            const auto uc = static_cast<unsigned char>(b);
            plain[b] = !bIsForbidden(uc) && !bIsUndefined(uc);
        }
        // The entity characters are marked after the loop so that they reach the entity branch
        // below.
        for (const Entity& entity : kEntities) plain[static_cast<unsigned char>(entity.c)] = false;
        return plain;
    }();
    std::string sResult;
    sResult.reserve(sValue.size());
    std::size_t lPlainFrom = 0;  // the bytes from here up to the current one are copied as they are
    for (std::size_t i = 0; i < sValue.size(); ++i) {
        const char c = sValue[i];
        const auto uc = static_cast<unsigned char>(c);
        if (kPlain[uc]) continue;
        // Runs of plain bytes are copied in one append: for "a<b", "a" is copied at i = 1, then
        // "&lt;", then "b" at the end, giving "a&lt;b".
        sResult.append(sValue, lPlainFrom, i - lPlainFrom);
        lPlainFrom = i + 1;
        if (bIsForbidden(uc)) continue;
        if (bIsUndefined(uc)) {
            // 0x81, for example, becomes "&#129;".
            sResult += "&#" + std::to_string(uc) + ";";
            continue;
        }
        for (const Entity& entity : kEntities) {
            if (entity.c == c) sResult += entity.sText;
        }
    }
    sResult.append(sValue, lPlainFrom);
    return sResult;
}

std::string sGetStyleSheetLink(const std::string& sSetting, const std::string& sAddInFolder) {
    // The prefix test is case-sensitive; these links are returned without percent-encoding, and
    // every other text is handled as a path.
    if (sSetting.starts_with("http:") || sSetting.starts_with("ftp:")) return sSetting;
    std::string sPath = sSetting;
    for (char& c : sPath) {
        if (c == '\\') c = '/';
    }
    // A setting without any separator is a bare name, joined under sAddInFolder.
    if (sSetting.find_first_of("\\/") == std::string::npos) {
        sPath = (std::filesystem::path(sAddInFolder) / sPath).string();
    }
    const std::string sUtf8 = platform::ToUtf8(sPath);
    std::error_code ec;
    // Relative paths resolve against the current directory; when that fails, the UTF-8 path is
    // encoded as it is.
    const std::filesystem::path objAbsolute = std::filesystem::absolute(std::filesystem::path(sUtf8), ec);
    return "file://" + sPercentEncode(ec ? sUtf8 : objAbsolute.generic_string());
}

std::string sGetStyleSheetLine(const std::string& sSetting, const std::string& sAddInFolder) {
    if (sSetting.empty()) return {};
    // The link goes into an attribute, so an "&" in it becomes "&amp;".
    return "<?xml-stylesheet type=\"text/xsl\" href=\"" + sEscapeXMLValue(sGetStyleSheetLink(sSetting, sAddInFolder)) +
           "\" ?>";
}

std::vector<std::string> GetCommentBlock(const std::vector<std::string>& colLines) {
    std::vector<std::string> colComments;
    bool bContinues = false;
    for (const std::string& sLine : colLines) {
        const std::string sTrimmed(platform::Trim(sLine));
        std::string sContribution;
        if (bContinues)
            sContribution = sTrimmed;
        else if (sTrimmed.starts_with("'"))
            sContribution = sTrimmed.substr(1);
        else if (sTrimmed.starts_with("Rem "))
            sContribution = sTrimmed.substr(3);
        else if (sTrimmed.empty())
            continue;
        else
            break;
        // A contribution ending in " _" makes the next line count whole, even a code line or an
        // empty one: "' a _" then "b" gives " a _" and "b".
        bContinues = sContribution.size() >= 2 && sContribution.compare(sContribution.size() - 2, 2, " _") == 0;
        colComments.push_back(std::move(sContribution));
    }
    return colComments;
}

}  // namespace vantix::operations
