/*
 * Turns the bytes of an Access form or report design into a list of its controls. DecodeText
 * brings any accepted encoding to Windows-1252 text, and DefinitionReader walks that text line by
 * line with a stack of open Begin blocks. Each "Begin <Class>" block becomes one control, filled
 * from its Name, Caption and position lines. Positions are turned from twips into HIMETRIC, and
 * the parent comes from the enclosing blocks. Only blank and version lines may stand before the
 * root block, and controls left without a name are dropped at the end.
 */
#include "host/files/access_definition.h"

#include <optional>

#include "host/files/component_file.h"
#include "host/files/encoding.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"
#include "platform/text_number.h"
#include "platform/text_quote.h"
#include "platform/text_trim.h"

namespace vantix::host::files {

namespace {

std::string_view Trim(std::string_view text) { return platform::Trim(text, platform::kBlanksAndReturns); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return platform::bEqualsIgnoreCase1252(a, b); }

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The definition as Windows-1252 text.
std::string DecodeText(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return Utf16ToWindows1252(bytes.substr(2));
    // A big-endian mark: each byte pair is swapped into little-endian order before the same
    // conversion.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
        static_cast<unsigned char>(bytes[1]) == 0xFF) {
        std::string swapped(bytes.substr(2));
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
        return Utf16ToWindows1252(swapped);
    }
    // UTF-16LE without its mark: the text is ASCII at heart, so every second byte is zero.
    if (bytes.size() >= 4 && bytes[0] != '\0' && bytes[1] == '\0' && bytes[3] == '\0') return Utf16ToWindows1252(bytes);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return platform::FromUtf8Lossy(bytes.substr(3));
    // Tested after the UTF-16 cases, which hold zero bytes of their own; any other zero byte means
    // the data is not text.
    if (bytes.find('\0') != std::string_view::npos) throw NotAComponentFile("binary data, not a form definition");
    // Text that HasHighBytes accepts is read as UTF-8 only when it is valid UTF-8 throughout;
    // otherwise its bytes are kept as Windows-1252.
    if (HasHighBytes(bytes) && platform::IsValidUtf8(bytes)) return platform::FromUtf8Lossy(bytes);
    return std::string(bytes);
}

// "Name =\"cmdOk\"" -> name "Name", value "\"cmdOk\"". False for a line that is no assignment.
bool SplitProperty(std::string_view line, std::string_view& name, std::string_view& value) {
    const std::size_t equals = line.find('=');
    // Splits at the first '=', so a value that holds '=' stays whole; a line starting with '=' is
    // no assignment.
    if (equals == std::string_view::npos || equals == 0) return false;
    name = Trim(line.substr(0, equals));
    value = Trim(line.substr(equals + 1));
    return !name.empty() && name.find(' ') == std::string_view::npos;
}

// A quoted value without its quotes, doubled quotes made single; the text as it stands otherwise.
std::string Unquote(std::string_view value) {
    // Values too short to be quoted, or not starting with a quote, come back unchanged, e.g. a
    // number such as 1440.
    if (value.size() < 2 || value.front() != '"') return std::string(value);
    return platform::ReadQuoted(value).text;
}

// 1440 twips and 2540 HIMETRIC units are both one inch. The product is taken in 64 bits so large
// twips do not overflow, and the division truncates: 567 twips give 1000.
long TwipsToHimetric(long twips) { return static_cast<long>(static_cast<long long>(twips) * 2540 / 1440); }

// The parts of a form or report, which hold controls without being their parents.
constexpr std::string_view kSections[] = {"Section",      "FormHeader",   "FormFooter",  "PageHeader", "PageFooter",
                                          "ReportHeader", "ReportFooter", "BreakHeader", "BreakFooter"};

// One open "Begin" block.
struct Block {
    // Root is the form or report block, Group a bare "Begin", Item a control or section block, and
    // Value a "Name = Begin" binary value whose lines are skipped.
    enum class Kind { Root, Group, Item, Value } kind = Kind::Group;
    std::size_t control = 0;  // the slot in the control list of an Item block
};

class DefinitionReader {
public:
    explicit DefinitionReader(const std::string& text) : m_sText(text) {}

    AccessDefinition Read() {
        std::size_t start = 0;
        long lineNumber = 0;
        long rootLine = 0;
        // start may equal the text's size, so text ending in a line break yields a final empty
        // line, which is skipped; m_bDone stops reading at the code section.
        while (start <= m_sText.size() && !m_bDone) {
            std::size_t end = m_sText.find_first_of("\r\n", start);
            if (end == std::string::npos) end = m_sText.size();
            const std::string_view line = Trim(std::string_view(m_sText).substr(start, end - start));
            // CR LF counts as one break, and so does a lone CR or LF.
            start = end + (m_sText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            ++lineNumber;
            // Until the root is open, blank lines are passed over, and any other line must be a
            // version line or the root's Begin.
            if (m_colBlocks.empty() && !m_bRootSeen) {
                if (!line.empty() && !StartRoot(line)) throw NotAComponentFile("not a form or report definition");
                if (m_bRootSeen) rootLine = lineNumber;
                continue;
            }
            ReadLine(line);
        }
        if (!m_bRootSeen) throw NotAComponentFile("not a form or report definition");
        if (!m_colBlocks.empty())
            throw NotAComponentFile("line " + std::to_string(rootLine) + ": Begin without End, not a whole definition");
        AccessDefinition definition;
        definition.report = m_bReport;
        for (FrxControl& control : m_colControls) {
            // Blocks that never got a Name line are left out.
            if (!control.name.empty()) definition.controls.push_back(std::move(control));
        }
        return definition;
    }

private:
    // Before the root: version lines, then "Begin Form" or "Begin Report".
    bool StartRoot(std::string_view line) {
        std::string_view name, value;
        if (StartsWithIgnoreCase(line, "Begin ")) {
            const std::string_view kind = Trim(line.substr(6));
            if (!EqualsIgnoreCase(kind, "Form") && !EqualsIgnoreCase(kind, "Report")) return false;
            m_bReport = EqualsIgnoreCase(kind, "Report");
            m_bRootSeen = true;
            m_colBlocks.push_back({Block::Kind::Root, 0});
            return true;
        }
        return SplitProperty(line, name, value) &&
               (EqualsIgnoreCase(name, "Version") || EqualsIgnoreCase(name, "VersionRequired") ||
                EqualsIgnoreCase(name, "Checksum"));
    }

    void ReadLine(std::string_view line) {
        // Reached once the root's End has popped the last block; every later line is ignored.
        if (m_colBlocks.empty()) {
            // After the design Access may append the module itself; the class file beside it is the code.
            if (EqualsIgnoreCase(line, "CodeBehindForm") || EqualsIgnoreCase(line, "CodeBehindReport")) m_bDone = true;
            return;
        }
        if (line.empty()) return;
        if (m_colBlocks.back().kind == Block::Kind::Value) {
            // A binary value's lines of hexadecimal, up to its End.
            if (EqualsIgnoreCase(line, "End")) m_colBlocks.pop_back();
            return;
        }
        if (EqualsIgnoreCase(line, "End")) {
            m_colBlocks.pop_back();
            return;
        }
        // A bare "Begin" opens a group. The Item check below ignores its own property lines, but
        // its nested controls are still read.
        if (EqualsIgnoreCase(line, "Begin")) {
            m_colBlocks.push_back({Block::Kind::Group, 0});
            return;
        }
        if (StartsWithIgnoreCase(line, "Begin ")) {
            FrxControl control;
            control.className = std::string(Trim(line.substr(6)));
            // The parent is taken now, so a parent's Name line must come before its child blocks
            // to be seen here.
            control.parentName = ParentName();
            m_colControls.push_back(std::move(control));
            m_colBlocks.push_back({Block::Kind::Item, m_colControls.size() - 1});
            return;
        }
        std::string_view name, value;
        if (!SplitProperty(line, name, value)) return;
        // Checked before the Item test, so a binary value is pushed, and its End balanced, inside
        // any kind of block.
        if (EqualsIgnoreCase(value, "Begin")) {
            m_colBlocks.push_back({Block::Kind::Value, 0});
            return;
        }
        if (m_colBlocks.back().kind != Block::Kind::Item) return;
        FrxControl& control = m_colControls[m_colBlocks.back().control];
        if (EqualsIgnoreCase(name, "Name"))
            control.name = Unquote(value);
        else if (EqualsIgnoreCase(name, "Caption"))
            control.caption = Unquote(value);
        else if (auto number = platform::ParseInt32(value)) {
            if (EqualsIgnoreCase(name, "Left")) control.left = TwipsToHimetric(*number);
            if (EqualsIgnoreCase(name, "Top")) control.top = TwipsToHimetric(*number);
            if (EqualsIgnoreCase(name, "Width")) control.width = TwipsToHimetric(*number);
            if (EqualsIgnoreCase(name, "Height")) control.height = TwipsToHimetric(*number);
        }
    }

    // The innermost named control around the current line ("" inside a section or the form).
    std::string ParentName() const {
        // Walks outward from the innermost block and stops at the first Item. A control inside a
        // section therefore gets "", even when the section lies inside another control.
        for (auto it = m_colBlocks.rbegin(); it != m_colBlocks.rend(); ++it) {
            if (it->kind != Block::Kind::Item) continue;
            const FrxControl& parent = m_colControls[it->control];
            for (std::string_view section : kSections) {
                if (EqualsIgnoreCase(parent.className, section)) return {};
            }
            return parent.name;
        }
        return {};
    }

    // A reference: the text must outlive the reader, as it does in ParseAccessDefinition.
    const std::string& m_sText;
    std::vector<Block> m_colBlocks;
    std::vector<FrxControl> m_colControls;
    bool m_bRootSeen = false;
    bool m_bReport = false;
    bool m_bDone = false;
};

}  // namespace

bool IsAccessDefinitionExtension(std::string_view extension) {
    // Compared without case, so ".FORM" and ".Txt" are accepted too.
    return EqualsIgnoreCase(extension, ".form") || EqualsIgnoreCase(extension, ".report") ||
           EqualsIgnoreCase(extension, ".txt");
}

AccessDefinition ParseAccessDefinition(std::string_view bytes) {
    const std::string text = DecodeText(bytes);
    return DefinitionReader(text).Read();
}

bool IsAccessDefinitionOf(std::string_view stem, std::string_view componentName) {
    if (EqualsIgnoreCase(stem, componentName)) return true;
    for (std::string_view prefix : {std::string_view("Form_"), std::string_view("Report_")}) {
        // E.g. stem "Orders" and "form_orders": the size 11 is 5 plus 6, the prefix matches
        // without case, and the rest equals the stem, so it belongs.
        if (componentName.size() == prefix.size() + stem.size() && StartsWithIgnoreCase(componentName, prefix) &&
            EqualsIgnoreCase(componentName.substr(prefix.size()), stem))
            return true;
    }
    return false;
}

}  // namespace vantix::host::files
