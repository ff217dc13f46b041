#pragma once
// Numeric line labels that the statements of a procedure jump to: the number after GoTo, GoSub or
// Resume (On Error GoTo included), each number of the list after On ... GoTo or On ... GoSub, and
// the number right after Then or Else of a one-line If. Code depends on such a label: it is not a
// line number that may be renumbered or taken away.

#include <string_view>
#include <vector>

namespace vantix::code {

class JumpTargets {
public:
    // Reads the procedure's next physical line. Lines come in order, so that a statement continued
    // over several lines is read whole; strings and comments are passed over.
    void ReadLine(std::string_view line);
    // Ends the reading; Contains answers from then on.
    void Finish();
    bool Empty() const { return m_targets.empty(); }
    bool Contains(unsigned long number) const;

private:
    enum class Expect : unsigned char { Nothing, List, ListSeparator, One };

    void EndStatement();

    std::vector<unsigned long> m_targets;
    Expect m_expect = Expect::Nothing;
    bool m_statementStart = true;
    bool m_inComment = false;  // a comment continued onto the next line
    bool m_continued = false;  // the statement goes on from the previous line
    char m_previous = 0;       // the last character read that is not a blank
};

// The value of the number a line starts with, after blanks: its line number or numeric label. 0
// when the line does not start with a digit from 1 to 9; numbers too large for the type read as
// its largest value.
unsigned long LeadingLineNumber(std::string_view line);

}  // namespace vantix::code
