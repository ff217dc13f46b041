/*
 * Both texts are cut into LF-terminated lines, Differ turns them into an edit script of Steps in
 * text order, and UnifiedDiff groups the non-equal steps with surrounding equal ones into hunks.
 * AppendHunk then writes each hunk's header and its prefixed lines.
 */
#include "cli/unified_diff.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace vantix::cli {
namespace {

// Besides setting the context shown around a change, this sets how close changes merge: two change
// runs separated by at most 2 × 3 = 6 equal lines share one hunk.
constexpr std::size_t kContext = 3;
// Past this many rounds of matching unique lines, what is left is shown as replaced.
constexpr int kMaxDepth = 8;

// Lines as git counts them: each ends after a line feed (a CR before it stays part of the line).
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // For example, "a\nb" gives "a\n" and "b", and an empty text gives no lines at all.
    for (std::size_t at; (at = text.find('\n', start)) != std::string_view::npos; start = at + 1)
        lines.push_back(text.substr(start, at + 1 - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

enum class Op : char { Equal, Delete, Insert };

// One line of the edit script with the positions in both texts where it stands (for an inserted
// line, `before` is the count of earlier lines consumed; for a deleted one, `after`).
struct Step {
    Op op;
    std::size_t before;
    std::size_t after;
};

// The pairs whose second members rise, longest such run (patience sorting).
std::vector<std::pair<std::size_t, std::size_t>> LongestRising(
    const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    // Invariant: tails[k] is the pair index that ends a rising run of length k+1 with the smallest
    // second member, so tails stays sorted by second. lower_bound finds the first tail not below
    // the value, so equal seconds never extend a run (runs rise strictly). Trace with seconds 2,
    // 0, 1: tails becomes [0], then [1], then [1, 2] with previous[2] = 1, so the run is pairs 1
    // and 2.
    std::vector<std::size_t> tails;  // index into pairs of the smallest tail of each length
    std::vector<std::size_t> previous(pairs.size(), SIZE_MAX);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), pairs[i].second,
                                   [&](std::size_t tail, std::size_t value) { return pairs[tail].second < value; });
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<std::pair<std::size_t, std::size_t>> run;
    // Walks back from the end of the longest run through previous links, which gives the run in
    // reverse.
    for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i])
        run.push_back(pairs[i]);
    std::reverse(run.begin(), run.end());
    return run;
}

// Holds references to both line vectors, so they must outlive it. Run moves the steps out, so each
// Differ is used for one Run.
class Differ {
public:
    Differ(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after)
        : m_before(before), m_after(after) {}

    std::vector<Step> Run() {
        Diff(0, m_before.size(), 0, m_after.size(), 0);
        return std::move(m_steps);
    }

private:
    // The common prefix is emitted at once, but the common suffix is only counted and emitted
    // after Middle, which keeps the steps in text order.
    void Diff(std::size_t beforeLow, std::size_t beforeHigh, std::size_t afterLow, std::size_t afterHigh, int depth) {
        while (beforeLow < beforeHigh && afterLow < afterHigh && m_before[beforeLow] == m_after[afterLow])
            m_steps.push_back({Op::Equal, beforeLow++, afterLow++});
        std::size_t suffix = 0;
        // Both bounds keep the suffix from reaching back into lines the prefix loop already took.
        while (beforeHigh - suffix > beforeLow && afterHigh - suffix > afterLow &&
               m_before[beforeHigh - 1 - suffix] == m_after[afterHigh - 1 - suffix])
            ++suffix;
        Middle(beforeLow, beforeHigh - suffix, afterLow, afterHigh - suffix, depth);
        for (std::size_t k = suffix; k > 0; --k) m_steps.push_back({Op::Equal, beforeHigh - k, afterHigh - k});
    }

    // Lines that occur exactly once on each side become candidate anchors, and LongestRising keeps
    // the largest set that stands in the same order in both. The gaps between anchors are diffed
    // recursively with depth + 1. Example: A X B against B X A gives unique pairs with seconds 2,
    // 1, 0, so the run has length 1 and its anchor is B. The result is: delete A and X, B equal,
    // insert X and A.
    void Middle(std::size_t beforeLow, std::size_t beforeHigh, std::size_t afterLow, std::size_t afterHigh, int depth) {
        if (beforeLow == beforeHigh || afterLow == afterHigh || depth >= kMaxDepth) {
            Replace(beforeLow, beforeHigh, afterLow, afterHigh);
            return;
        }
        struct Count {
            int before = 0;
            int after = 0;
            // Holds the last position on the after side, which is meaningful only when the after
            // count is 1.
            std::size_t afterAt = 0;
        };
        std::unordered_map<std::string_view, Count> counts;
        counts.reserve(beforeHigh - beforeLow);
        for (std::size_t i = beforeLow; i < beforeHigh; ++i) ++counts[m_before[i]].before;
        for (std::size_t j = afterLow; j < afterHigh; ++j) {
            auto it = counts.find(m_after[j]);
            // After-side lines that never occur on the before side cannot be anchors, so they are
            // not counted.
            if (it == counts.end()) continue;
            ++it->second.after;
            it->second.afterAt = j;
        }
        std::vector<std::pair<std::size_t, std::size_t>> unique;
        for (std::size_t i = beforeLow; i < beforeHigh; ++i) {
            // The find always succeeds, since every before-side line was entered into counts
            // above.
            const Count& count = counts.find(m_before[i])->second;
            if (count.before == 1 && count.after == 1) unique.emplace_back(i, count.afterAt);
        }
        const auto anchors = LongestRising(unique);
        if (anchors.empty()) {
            Replace(beforeLow, beforeHigh, afterLow, afterHigh);
            return;
        }
        std::size_t before = beforeLow, after = afterLow;
        for (const auto& [anchorBefore, anchorAfter] : anchors) {
            Diff(before, anchorBefore, after, anchorAfter, depth + 1);
            m_steps.push_back({Op::Equal, anchorBefore, anchorAfter});
            before = anchorBefore + 1;
            after = anchorAfter + 1;
        }
        Diff(before, beforeHigh, after, afterHigh, depth + 1);
    }

    // Deletes come before inserts. A deleted line records afterLow and an inserted line records
    // beforeHigh as its position on the other side, which AppendHunk uses when one side of a hunk
    // is empty.
    void Replace(std::size_t beforeLow, std::size_t beforeHigh, std::size_t afterLow, std::size_t afterHigh) {
        for (std::size_t i = beforeLow; i < beforeHigh; ++i) m_steps.push_back({Op::Delete, i, afterLow});
        for (std::size_t j = afterLow; j < afterHigh; ++j) m_steps.push_back({Op::Insert, beforeHigh, j});
    }

    const std::vector<std::string_view>& m_before;
    const std::vector<std::string_view>& m_after;
    std::vector<Step> m_steps;
};

void AppendLine(std::string& out, char prefix, std::string_view line) {
    out += prefix;
    out.append(line);
    // Only the last line of a text can lack an LF, since SplitLines cuts after each one; the
    // marker is added after it.
    if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

void AppendHunk(std::string& out, const std::vector<Step>& steps, std::size_t first, std::size_t last,
                const std::vector<std::string_view>& before, const std::vector<std::string_view>& after) {
    std::size_t beforeCount = 0, afterCount = 0;
    for (std::size_t i = first; i < last; ++i) {
        // Equal steps count on both sides, deletes only on the before side, and inserts only on
        // the after side.
        if (steps[i].op != Op::Insert) ++beforeCount;
        if (steps[i].op != Op::Delete) ++afterCount;
    }
    // An empty side names the line after which the other side's lines stand.
    const std::size_t beforeStart = steps[first].before + (beforeCount > 0 ? 1 : 0);
    // Example: inserting two lines into an empty text gives "@@ -0,0 +1,2 @@".
    const std::size_t afterStart = steps[first].after + (afterCount > 0 ? 1 : 0);
    out += "@@ -" + std::to_string(beforeStart) + "," + std::to_string(beforeCount) + " +" +
           std::to_string(afterStart) + "," + std::to_string(afterCount) + " @@\n";
    for (std::size_t i = first; i < last; ++i) {
        const Step& step = steps[i];
        switch (step.op) {
        case Op::Equal: AppendLine(out, ' ', before[step.before]); break;
        case Op::Delete: AppendLine(out, '-', before[step.before]); break;
        case Op::Insert: AppendLine(out, '+', after[step.after]); break;
        }
    }
}

}  // namespace

std::string UnifiedDiff(std::string_view beforeText, std::string_view afterText, const std::string& path) {
    // Equal texts give an empty string with no header, which callers can test for.
    if (beforeText == afterText) return {};
    const std::vector<std::string_view> before = SplitLines(beforeText);
    const std::vector<std::string_view> after = SplitLines(afterText);
    const std::vector<Step> steps = Differ(before, after).Run();
    std::string out = "diff --git a/" + path + " b/" + path + "\n--- a/" + path + "\n+++ b/" + path + "\n";
    const std::size_t count = steps.size();
    std::size_t next = 0;
    std::size_t shownUpTo = 0;
    while (next < count) {
        while (next < count && steps[next].op == Op::Equal) ++next;
        if (next == count) break;
        // Leading context is up to three lines before the change, but never starts before the end
        // of the previous hunk, so no line is shown twice.
        const std::size_t first = std::max(shownUpTo, next >= kContext ? next - kContext : 0);
        std::size_t end = next;
        // Extends the hunk across change runs, absorbing gaps of equal lines. For example, changes
        // at steps 10 and 17 with six equal steps between them share one hunk; with seven equal
        // steps between them they are split into two hunks.
        for (;;) {
            while (end < count && steps[end].op != Op::Equal) ++end;
            std::size_t equalEnd = end;
            while (equalEnd < count && steps[equalEnd].op == Op::Equal) ++equalEnd;
            if (equalEnd == count || equalEnd - end > 2 * kContext) break;
            end = equalEnd;
        }
        const std::size_t last = std::min(count, end + kContext);
        AppendHunk(out, steps, first, last, before, after);
        // Records where this hunk stopped, so the next hunk's leading context begins no earlier
        // than this point.
        shownUpTo = last;
        next = last;
    }
    return out;
}

}  // namespace vantix::cli
