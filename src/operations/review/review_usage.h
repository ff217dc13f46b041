#pragma once
// How the source code review decides whether a name is used in a range of a module's lines.
// The module is read once into a ModuleText whose word index answers every search, so reviewing
// a module costs one pass over its text plus the matches of the names searched. Lines are
// 1-based, ranges inclusive; columns are 1-based byte positions.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/vbe.h"

namespace vantix::operations {

enum class eUsage { NotFound, CommentsOnly, Used };

// One statement of a logical line, and where the code after it begins (the line after the logical
// line, or the column after the ":" that ends the statement).
struct CodeStatement {
    std::string sText;  // trimmed, continued lines joined, without comment
    long lNextLine = 0;
    long lNextColumn = 1;
};

class ModuleText {
public:
    // Reads every line of the module once; an unreadable module gives no lines.
    explicit ModuleText(host::CodeModule& objCodeModule);
    // For tests and for text already read: one string per line.
    explicit ModuleText(std::vector<std::string> colLines);
    // The word index points into the lines.
    ModuleText(const ModuleText&) = delete;
    ModuleText& operator=(const ModuleText&) = delete;

    long lCountOfLines() const { return static_cast<long>(m_colLines.size()); }
    // "" outside 1..lCountOfLines.
    const std::string& sLine(long lLine) const;

    // Joins lLine with the lines it continues onto (" _" endings, the "_" dropped);
    // r_lLastLine receives the statement's last line.
    std::string sGetLogicalLine(long lLine, long& r_lLastLine) const;

    // The statements of the logical line that starts at lLine, comments left out; r_lLastLine
    // receives its last physical line.
    std::vector<CodeStatement> colGetStatements(long lLine, long& r_lLastLine) const;

    // Where each identifier (maximal run of letters, digits and "_") starts, by line then column.
    const std::vector<std::pair<long, long>>* colGetOccurrences(const std::string& sWord) const;
    // The same for a keyword, in any letter case (one pass over the distinct words).
    std::vector<std::pair<long, long>> colGetOccurrencesIgnoringCase(const std::string& sWord) const;

private:
    void BuildIndex();

    std::vector<std::string> m_colLines;
    // Words are short: a plain FNV-1a costs less than the library's hash of a view.
    struct WordHash {
        std::size_t operator()(std::string_view word) const {
            std::uint64_t hash = 14695981039346656037ull;
            for (char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            return static_cast<std::size_t>(hash);
        }
    };
    // Keys are views of the lines, so that indexing allocates nothing per word.
    std::unordered_map<std::string_view, std::vector<std::pair<long, long>>, WordHash> m_colIndex;
};

// Step 2 of the search: cut before the first "(", then drop one trailing type character.
std::string sGetSearchedName(const std::string& sName);

// The usage of sName from lFirstLine (at lFirstColumn) to lLastLine (both passes). With
// bMemberAccessRule a match right after "." does not count as a use.
eUsage eGetUsage(const ModuleText& objText, const std::string& sName, long lFirstLine, long lLastLine,
                 bool bMemberAccessRule, long lFirstColumn = 1);

}  // namespace vantix::operations
