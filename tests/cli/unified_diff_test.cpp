// UnifiedDiff: applying its hunks to the old text gives the new one, byte for byte, for edits
// anywhere, any line ends and a missing final line end.
#include "cli/unified_diff.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vantix::cli {
namespace {

// The text is split after each '\n', which stays on its line. A last piece without '\n' is kept as
// its own line, and empty text gives no lines. For example, "a\nb" gives {"a\n", "b"}. A lone CR
// does not end a line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at + 1 - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Applies a diff as patch does, checking each context and removed line against the old text.
std::string Apply(const std::string& before, const std::string& diff) {
    // Each hunk first copies the old lines before it, then walks its lines. '+' adds to the
    // result, '-' consumes an old line, and ' ' does both. The lines after the last hunk are
    // copied at the end.
    const std::vector<std::string> old = LinesOf(before);
    std::vector<std::string> patch = LinesOf(diff);
    std::string result;
    std::size_t next = 0;  // the next old line not yet copied
    // An empty diff has no lines, so the loop never runs and the old text is copied whole.
    std::size_t at = 3;    // past the three header lines
    while (at < patch.size()) {
        long oldStart = 0, oldCount = 0, newStart = 0, newCount = 0;
        // Every hunk header must give all four numbers, even when a count is 1 or 0.
        EXPECT_EQ(4,
                  std::sscanf(patch[at].c_str(), "@@ -%ld,%ld +%ld,%ld @@", &oldStart, &oldCount, &newStart, &newCount))
            << patch[at];
        ++at;
        // oldStart counts from 1. For an empty old range it names the line after which the new
        // lines go, so it is already the index. For example, "@@ -0,0 +1,2 @@" gives first 0.
        const std::size_t first = static_cast<std::size_t>(oldCount > 0 ? oldStart - 1 : oldStart);
        // Hunks must come in order and must not overlap lines already copied.
        EXPECT_GE(first, next);
        while (next < first) result += old[next++];
        long removed = 0, added = 0;
        while (at < patch.size() && patch[at].rfind("@@", 0) != 0) {
            std::string line = patch[at].substr(1);
            const char kind = patch[at][0];
            ++at;
            // The marker follows a line that has no line end in its own text. pop_back drops the
            // '\n' that the diff line carries, so "-end\n" followed by the marker means "end".
            if (at < patch.size() && patch[at].rfind("\\ No newline", 0) == 0) {
                line.pop_back();
                ++at;
            }
            if (kind == '+') {
                result += line;
                ++added;
                continue;
            }
            // Removed lines and context lines each take the next old line, and it must match byte
            // for byte.
            EXPECT_LT(next, old.size());
            if (next < old.size()) {
                EXPECT_EQ(old[next], line);
            }
            ++next;
            ++removed;
            if (kind == ' ') {
                result += line;
                ++added;
            }
        }
        // The counts walked must equal the counts in the header: old is removed plus context, new
        // is added plus context.
        EXPECT_EQ(oldCount, removed);
        EXPECT_EQ(newCount, added);
    }
    while (next < old.size()) result += old[next++];
    return result;
}

// Equal texts give an empty string, not even the header lines.
TEST(UnifiedDiff, EqualTextsGiveNothing) { EXPECT_EQ("", UnifiedDiff("a\nb\n", "a\nb\n", "M.bas")); }

TEST(UnifiedDiff, OneChangedLineWithThreeLinesOfContext) {
    const std::string before = "1\n2\n3\n4\n5\n6\n7\n8\n9\n";
    const std::string after = "1\n2\n3\n4\nfive\n6\n7\n8\n9\n";
    EXPECT_EQ(
        "diff --git a/M.bas b/M.bas\n--- a/M.bas\n+++ b/M.bas\n"
        "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n",
        UnifiedDiff(before, after, "M.bas"));
}

// Added at the start, the hunk has context only after it. In the second case the old text "end"
// has no line end, so the marker follows the removed line, and the added lines keep their CRLF.
TEST(UnifiedDiff, InsertionAtTheStartAndAMissingFinalLineEnd) {
    EXPECT_EQ("diff --git a/M.bas b/M.bas\n--- a/M.bas\n+++ b/M.bas\n@@ -1,1 +1,2 @@\n+new\n a\n",
              UnifiedDiff("a\n", "new\na\n", "M.bas"));
    EXPECT_EQ(
        "diff --git a/M.bas b/M.bas\n--- a/M.bas\n+++ b/M.bas\n"
        "@@ -1,1 +1,2 @@\n-end\n\\ No newline at end of file\n+new\r\n+end\r\n",
        UnifiedDiff("end", "new\r\nend\r\n", "M.bas"));
}

TEST(UnifiedDiff, HunksApplyToGiveTheNewText) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"deletion at the end", "a\r\nb\r\nc\r\n", "a\r\nb\r\n"},
        {"changes far apart make two hunks", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n",
         "one\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\nfourteen\n"},
        {"repeated lines only", "End Sub\nEnd Sub\nEnd Sub\n", "End Sub\nx\nEnd Sub\n"},
        {"final line end removed", "a\nb\n", "a\nb"},
        {"from empty", "", "a\nb\n"},
        {"to empty", "a\nb\n", ""},
        {"lone CR stays inside a line", "a\rb\nc\n", "a\rB\nc\n"},
    };
    for (const Case& c : cases) {
        // Each diff is checked by applying it to the old text, not by comparing it with a fixed
        // text.
        const std::string diff = UnifiedDiff(c.before, c.after, "M.bas");
        EXPECT_EQ(c.after, Apply(c.before, diff)) << c.name << "\n" << diff;
    }
}

// Random edits of a module with many repeated lines, as numbering or case changes leave them.
TEST(UnifiedDiff, RandomEditsApply) {
    // The fixed seed makes every run build the same 200 cases, and a failure reports its round.
    std::mt19937 random(20261213);
    const char* pool[] = {"End Sub\r\n", "\r\n", "    x = x + 1\r\n", "Sub A()\r\n", "Sub B()\r\n", "' note\r\n"};
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> lines;
        const int count = static_cast<int>(random() % 60);
        // Each pool entry already ends in "\r\n", so the digit and the '\n' added later make a
        // second short line. Every element is therefore two lines, and many lines repeat.
        for (int i = 0; i < count; ++i) lines.push_back(pool[random() % std::size(pool)] + std::to_string(i % 7));
        std::string before;
        for (const auto& line : lines) before += line + "\n";
        std::vector<std::string> edited = lines;
        const int edits = static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // at may equal the size, so an insertion can go at the end. Erasing and prefixing
            // first check that at names an element.
            const std::size_t at = edited.empty() ? 0 : random() % (edited.size() + 1);
            switch (random() % 3) {
            case 0: edited.insert(edited.begin() + static_cast<long>(at), pool[random() % std::size(pool)]); break;
            case 1:
                if (at < edited.size()) edited.erase(edited.begin() + static_cast<long>(at));
                break;
            default:
                // The prefix puts a number in front of the line, as line numbering does.
                if (at < edited.size()) edited[at] = "10  " + edited[at];
            }
        }
        std::string after;
        for (const auto& line : edited) after += line + "\n";
        // About one round in four drops the final '\n', so the missing final line end is tested
        // too.
        if (random() % 4 == 0 && !after.empty()) after.pop_back();
        const std::string diff = UnifiedDiff(before, after, "M.bas");
        ASSERT_EQ(after, Apply(before, diff)) << "round " << round << "\n" << diff;
    }
}

}  // namespace
}  // namespace vantix::cli
