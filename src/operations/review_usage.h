#pragma once
// How the source code review decides whether a name is used in a range of a module's lines.
// The module is read once into a ModuleText whose word index answers every search, so reviewing
// a module costs one pass over its text plus the matches of the names searched. Lines are
// 1-based, ranges inclusive; columns are 1-based byte positions.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/vbe.h"

namespace vantix::operations {

enum class eUsage { NotFound, CommentsOnly, Used };

class ModuleText {
public:
    // Reads every line of the module once; an unreadable module gives no lines.
    explicit ModuleText(host::CodeModule& objCodeModule);
    // For tests and for text already read: one string per line.
    explicit ModuleText(std::vector<std::string> colLines);

    long lCountOfLines() const { return static_cast<long>(m_colLines.size()); }
    // "" outside 1..lCountOfLines.
    const std::string& sLine(long lLine) const;

    // Joins lLine with the lines it continues onto (" _" endings, the "_" dropped);
    // r_lLastLine receives the statement's last line.
    std::string sGetLogicalLine(long lLine, long& r_lLastLine) const;

    // Where each identifier (maximal run of letters, digits and "_") starts, by line then column.
    const std::vector<std::pair<long, long>>* colGetOccurrences(const std::string& sWord) const;

private:
    void BuildIndex();

    std::vector<std::string> m_colLines;
    std::unordered_map<std::string, std::vector<std::pair<long, long>>> m_colIndex;
};

// Step 2 of the search: cut before the first "(", then drop one trailing type character.
std::string sGetSearchedName(const std::string& sName);

// The usage of sName from lFirstLine to lLastLine (both passes). With bMemberAccessRule a match
// right after "." does not count as a use.
eUsage eGetUsage(const ModuleText& objText, const std::string& sName, long lFirstLine, long lLastLine,
                 bool bMemberAccessRule);

// The variable-name rule: the text before " As " cut before "("; without " As ", the trimmed text
// before ":" or else the whole text.
std::string sGetVariableName(const std::string& sText);

// A statement cut at every comma outside parentheses and string literals, each piece trimmed.
std::vector<std::string> SplitDeclarationPieces(const std::string& sStatement);

// The first word (text before the first blank, or all of it) and the text after that blank.
std::string sGetFirstWord(const std::string& sText);
std::string sGetAfterFirstWord(const std::string& sText);

}  // namespace vantix::operations
