/*
 * Splits one physical line into coloured pieces with a single left-to-right scanner. A line number
 * or label is read first. Then each character picks a reader for comments, strings, # directives,
 * words or numbers, and any other character only records whether a new statement or a member name
 * comes next. The continued-comment flag is held by reference and shared with the caller, so a
 * comment ending in " _" makes the next line a comment from its first byte. Keywords are found by
 * a binary search of a sorted upper-case table, and the sort order is checked when the code is
 * built.
 */
#include "code/line_colours.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "code/line_rules.h"
#include "platform/text_case.h"

namespace vantix::code {
namespace {

// Upper case, sorted, for a binary search.
constexpr std::string_view kKeywords[] = {
    "ADDRESSOF", "ALIAS",  "AND",        "ANY",      "AS",         "ATTRIBUTE",  "BOOLEAN", "BYREF",    "BYTE",
    "BYVAL",     "CALL",   "CASE",       "CONST",    "CURRENCY",   "DATE",       "DECLARE", "DIM",      "DO",
    "DOUBLE",    "EACH",   "ELSE",       "ELSEIF",   "EMPTY",      "END",        "ENUM",    "EQV",      "ERASE",
    "ERROR",     "EVENT",  "EXIT",       "EXPLICIT", "FALSE",      "FOR",        "FRIEND",  "FUNCTION", "GET",
    "GLOBAL",    "GOSUB",  "GOTO",       "IF",       "IMP",        "IMPLEMENTS", "IN",      "INTEGER",  "IS",
    "LET",       "LIB",    "LIKE",       "LONG",     "LONGLONG",   "LONGPTR",    "LOOP",    "LSET",     "ME",
    "MOD",       "NEW",    "NEXT",       "NOT",      "NOTHING",    "NULL",       "OBJECT",  "ON",       "OPTION",
    "OPTIONAL",  "OR",     "PARAMARRAY", "PRESERVE", "PRIVATE",    "PROPERTY",   "PTRSAFE", "PUBLIC",   "RAISEEVENT",
    "REDIM",     "RESUME", "RETURN",     "RSET",     "SELECT",     "SET",        "SINGLE",  "STATIC",   "STEP",
    "STOP",      "STRING", "SUB",        "THEN",     "TO",         "TRUE",       "TYPE",    "TYPEOF",   "UNTIL",
    "VARIANT",   "WEND",   "WHILE",      "WITH",     "WITHEVENTS", "XOR",
};
// A keyword added out of order stops the build instead of silently never matching.
static_assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords)));

bool bIsWordStart(char c) { return platform::bIsLetter1252(c) || c == '_'; }
bool bIsWordPart(char c) { return bIsWordStart(c) || platform::bIsDigit(c); }
bool bIsHexDigit(char c) { return platform::bIsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

class LineScanner {
public:
    LineScanner(std::string_view line, bool& continuedComment) : m_line(line), m_continued(continuedComment) {}

    std::vector<ColourSpan> Scan() {
        // The line goes on a comment from above, so it is all comment; CommentToEnd sets the flag
        // again when this line also ends in " _".
        if (m_continued) {
            CommentToEnd(0);
            return std::move(m_spans);
        }
        m_continued = false;
        SkipBlanks();
        ReadLabel();
        while (m_pos < m_line.size()) {
            const char c = m_line[m_pos];
            if (bIsBlank(c)) {
                ++m_pos;
            } else if (c == '\'') {
                CommentToEnd(m_pos);
            } else if (c == '"') {
                ReadString();
            } else if (c == '#' && m_statementStart && m_pos + 1 < m_line.size() && bIsWordStart(m_line[m_pos + 1])) {
                ReadDirective();
            } else if (bIsWordStart(c)) {
                ReadWord();
            } else if (platform::bIsDigit(c) ||
                       (c == '&' && m_pos + 1 < m_line.size() && IsRadixMark(m_line[m_pos + 1]))) {
                // "&" is read as a number only before a radix letter, as in "&HFF"; otherwise it
                // is an operator and falls to the last branch.
                ReadNumber();
            } else {
                // Any other character ends a statement start unless it is ":", and sets the member
                // position only when it is ".", so in "x.End" the word End is not coloured.
                m_statementStart = c == ':';
                m_afterDot = c == '.';
                ++m_pos;
            }
        }
        return std::move(m_spans);
    }

private:
    static bool IsRadixMark(char c) { return c == 'H' || c == 'h' || c == 'O' || c == 'o'; }

    void Add(ColourKind kind, std::size_t start, std::size_t end) {
        // Zero-length pieces are not added, such as the comment of an empty line that follows a
        // continued comment.
        if (end > start) m_spans.push_back({kind, start, end - start});
    }

    void SkipBlanks() {
        while (m_pos < m_line.size() && bIsBlank(m_line[m_pos])) ++m_pos;
    }

    void CommentToEnd(std::size_t start) {
        Add(ColourKind::Comment, start, m_line.size());
        m_pos = m_line.size();
        // The comment's own text decides whether the next line is comment too.
        m_continued = bEndsWithContinuation(std::string(m_line));
    }

    // A line number ("10 ") or a label ("Retry:") before the first statement.
    void ReadLabel() {
        const std::size_t start = m_pos;
        std::size_t end = start;
        if (end < m_line.size() && platform::bIsDigit(m_line[end])) {
            while (end < m_line.size() && platform::bIsDigit(m_line[end])) ++end;
            // Digits count as a line number only before a blank, a colon or the line's end: "10
            // Print" gives the label "10", "10:" includes the colon, and "1.5" is left for
            // ReadNumber.
            if (end == m_line.size() || bIsBlank(m_line[end]) || m_line[end] == ':') {
                Add(ColourKind::Label, start, end + (end < m_line.size() && m_line[end] == ':' ? 1 : 0));
                m_pos = end < m_line.size() && m_line[end] == ':' ? end + 1 : end;
            }
            return;
        }
        // A name not followed by a colon leaves m_pos where it was, so the main loop reads it
        // again as a word.
        if (end >= m_line.size() || !bIsWordStart(m_line[end])) return;
        while (end < m_line.size() && bIsWordPart(m_line[end])) ++end;
        // "Rem:" is a comment, and a keyword before a colon is a statement ("Else:").
        if (end < m_line.size() && m_line[end] == ':' && !bIsKeyword(m_line.substr(start, end - start))) {
            Add(ColourKind::Label, start, end + 1);
            m_pos = end + 1;
        }
    }

    void ReadString() {
        // A string runs to its closing quote, with "" read as one quote, or to the line's end when
        // unclosed. A "'" inside it therefore never starts a comment.
        const std::size_t start = m_pos++;
        while (m_pos < m_line.size()) {
            if (m_line[m_pos++] != '"') continue;
            if (m_pos < m_line.size() && m_line[m_pos] == '"') {
                ++m_pos;
                continue;
            }
            break;
        }
        Add(ColourKind::String, start, m_pos);
        m_statementStart = m_afterDot = false;
    }

    void ReadDirective() {
        const std::size_t start = m_pos++;
        while (m_pos < m_line.size() && bIsWordPart(m_line[m_pos])) ++m_pos;
        Add(ColourKind::Directive, start, m_pos);
        m_statementStart = false;
    }

    void ReadWord() {
        const std::size_t start = m_pos;
        while (m_pos < m_line.size() && bIsWordPart(m_line[m_pos])) ++m_pos;
        const std::string_view word = m_line.substr(start, m_pos - start);
        // Both flags are read before they are cleared: whatever the word turns out to be, it ends
        // the statement start and the member position.
        const bool member = m_afterDot;
        const bool statementStart = m_statementStart;
        m_statementStart = m_afterDot = false;
        if (member) return;
        // A whole-word "Rem" at a statement start, as in "x = 1: Rem note", makes the rest of the
        // line a comment, "Rem" included.
        if (statementStart && platform::bEqualsIgnoreCase1252(word, "Rem") &&
            (m_pos == m_line.size() || bIsBlank(m_line[m_pos]))) {
            CommentToEnd(start);
            return;
        }
        // A type character belongs to the name: "Left$" is no keyword's spelling.
        if (m_pos < m_line.size() && std::string_view("$%&!#@").find(m_line[m_pos]) != std::string_view::npos) {
            // The suffix is consumed so it is not read as an operator, and the word stays
            // uncoloured.
            ++m_pos;
            return;
        }
        if (bIsKeyword(word)) Add(ColourKind::Keyword, start, m_pos);
    }

    void ReadNumber() {
        const std::size_t start = m_pos;
        if (m_line[m_pos] == '&') {
            // Both &H and &O take the two-character marker and then hex digits.
            m_pos += 2;
            while (m_pos < m_line.size() && bIsHexDigit(m_line[m_pos])) ++m_pos;
        } else {
            while (m_pos < m_line.size() && (platform::bIsDigit(m_line[m_pos]) || m_line[m_pos] == '.')) ++m_pos;
            // An exponent is read only when a digit or sign follows the E: "2.5e-3" is one piece,
            // while in "1E" the E is left for ReadWord.
            if (m_pos + 1 < m_line.size() && (m_line[m_pos] == 'E' || m_line[m_pos] == 'e') &&
                (platform::bIsDigit(m_line[m_pos + 1]) || m_line[m_pos + 1] == '-' || m_line[m_pos + 1] == '+')) {
                m_pos += 2;
                while (m_pos < m_line.size() && platform::bIsDigit(m_line[m_pos])) ++m_pos;
            }
        }
        // One type suffix may close the number, as in "10&" or "1.5#"; "^" is accepted here too.
        if (m_pos < m_line.size() && std::string_view("%&!#@^").find(m_line[m_pos]) != std::string_view::npos) ++m_pos;
        Add(ColourKind::Number, start, m_pos);
        m_statementStart = m_afterDot = false;
    }

    std::string_view m_line;
    bool& m_continued;
    std::size_t m_pos = 0;
    bool m_statementStart = true;
    bool m_afterDot = false;
    std::vector<ColourSpan> m_spans;
};

}  // namespace

bool bIsKeyword(std::string_view word) {
    // No keyword in the table is longer than ten characters, so a word over twelve is rejected
    // before the upper-casing.
    if (word.empty() || word.size() > 12) return false;
    const std::string upper = platform::sUpperCase1252(word);
    return std::binary_search(std::begin(kKeywords), std::end(kKeywords), std::string_view(upper));
}

std::vector<ColourSpan> ColourLine(std::string_view line, bool& continuedComment) {
    // A new scanner for each line; only continuedComment carries state from one line to the next.
    return LineScanner(line, continuedComment).Scan();
}

}  // namespace vantix::code
