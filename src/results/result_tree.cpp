/*
 * Owns the result nodes as unique_ptr children and keeps several indexes alongside that ownership.
 * m_colByKey maps each upper-cased non-empty key to its node, a text index holds the first keyed
 * child of each text per parent (m_colRootByText for roots), and m_lCount counts all nodes. Add
 * appends, or places the node under a Sorted parent at the row InsertionRow finds. Remove goes
 * through Forget to drop keys, selection and count for the whole subtree, then repairs the text
 * index and erases the node. m_lRemovals lets callers detect that node pointers they hold may have
 * been freed.
 */
#include "results/result_tree.h"

#include <algorithm>

#include "host/host_error.h"
#include "platform/text_case.h"

namespace vantix::results {

namespace {

constexpr int kKeyNotUnique = 35602;

}  // namespace

// Compares byte by byte after upper-casing each byte as Windows-1252, comparing them as unsigned
// values. When one string is a prefix of the other, the shorter sorts first: "ab" comes before
// "AbC".
int lCompareNoCase1252(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(platform::chUpperCase1252(a[i]));
        auto cb = static_cast<unsigned char>(platform::chUpperCase1252(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string ResultNode::Tag() const { return objTag ? sJoinResultTag(*objTag) : std::string(); }

ResultNode* ResultTree::Add(ResultNode* parent, const std::string& sKey, const std::string& sText, long lImage) {
    std::string sUpperKey = platform::sUpperCase1252(sKey);
    // The duplicate test runs before the node is created, so a throw leaves the tree unchanged.
    if (!sKey.empty() && m_colByKey.count(sUpperKey) != 0)
        throw host::HostError(kKeyNotUnique, "Key is not unique in collection");

    auto node = std::make_unique<ResultNode>();
    node->Key = sKey;
    node->Text = sText;
    node->Image = lImage;
    node->Parent = parent;
    ResultNode* objNode = node.get();

    auto& colSiblings = parent ? parent->Children : m_colRoots;
    const auto row = static_cast<std::ptrdiff_t>(InsertionRow(parent, sText));
    colSiblings.insert(colSiblings.begin() + row, std::move(node));
    if (!sKey.empty()) {
        m_colByKey.emplace(std::move(sUpperKey), objNode);
        // The child text index is created only when a parent gets its first keyed child; unkeyed
        // nodes never enter it.
        if (parent && !parent->m_colChildByText)
            parent->m_colChildByText = std::make_unique<std::unordered_map<std::string, ResultNode*>>();
        auto& colByText = parent ? *parent->m_colChildByText : m_colRootByText;
        // emplace keeps an existing entry, so the index holds the first keyed child of each text,
        // and later siblings with the same text are not indexed.
        colByText.emplace(sText, objNode);
    }
    ++m_lCount;
    return objNode;
}

std::size_t ResultTree::InsertionRow(const ResultNode* parent, const std::string& sText) const {
    const auto& colSiblings = parent ? parent->Children : m_colRoots;
    // Roots and children of unsorted parents are always appended.
    if (!parent || !parent->Sorted) return colSiblings.size();
    // upper_bound places the new node after siblings whose text compares equal without case, so
    // equal texts keep the order they were added in. With children "a" and "B", adding "b" gives
    // row 2.
    auto at = std::upper_bound(
        colSiblings.begin(), colSiblings.end(), sText,
        [](const std::string& s, const std::unique_ptr<ResultNode>& n) { return lCompareNoCase1252(s, n->Text) < 0; });
    return static_cast<std::size_t>(at - colSiblings.begin());
}

ResultNode* ResultTree::Item(const std::string& sKey) const {
    auto it = m_colByKey.find(platform::sUpperCase1252(sKey));
    return it == m_colByKey.end() ? nullptr : it->second;
}

ResultNode* ResultTree::FindChildByText(const ResultNode* parent, const std::string& sText) const {
    // A parent that never had a keyed child has no index and therefore no match.
    if (parent && !parent->m_colChildByText) return nullptr;
    const auto& colByText = parent ? *parent->m_colChildByText : m_colRootByText;
    auto it = colByText.find(sText);
    return it == colByText.end() ? nullptr : it->second;
}

const std::vector<std::unique_ptr<ResultNode>>& ResultTree::Siblings(const ResultNode* node) const {
    return node->Parent ? node->Parent->Children : m_colRoots;
}

std::vector<std::unique_ptr<ResultNode>>& ResultTree::MutableSiblings(const ResultNode* node) {
    return node->Parent ? node->Parent->Children : m_colRoots;
}

std::size_t ResultTree::lIndexOf(const ResultNode* node) const {
    // From the back: removing results last to first then stays linear in their number.
    const auto& colSiblings = Siblings(node);
    // Counts i down from size-1 to 0 without unsigned wraparound.
    for (std::size_t i = colSiblings.size(); i-- > 0;) {
        if (colSiblings[i].get() == node) return i;
    }
    // size() means the node was not found among its siblings; callers test for it.
    return colSiblings.size();
}

ResultNode* ResultTree::NextSibling(const ResultNode* node) const {
    const auto& colSiblings = Siblings(node);
    std::size_t i = lIndexOf(node);
    return i + 1 < colSiblings.size() ? colSiblings[i + 1].get() : nullptr;
}

ResultNode* ResultTree::PreviousSibling(const ResultNode* node) const {
    std::size_t i = lIndexOf(node);
    // The i < size test rejects the not-found result of lIndexOf.
    return i > 0 && i < Siblings(node).size() ? Siblings(node)[i - 1].get() : nullptr;
}

long ResultTree::Forget(ResultNode& node, long lImageCounted) {
    long lCounted = node.Image == lImageCounted ? 1 : 0;
    // Recursion counts and forgets every descendant as well. Their own text indexes are freed with
    // the nodes, so they need no repair.
    for (auto& child : node.Children) lCounted += Forget(*child, lImageCounted);
    if (!node.Key.empty()) m_colByKey.erase(platform::sUpperCase1252(node.Key));
    // A removed node that is selected is deselected, so SelectedItem does not return it.
    if (m_objSelected == &node) m_objSelected = nullptr;
    --m_lCount;
    return lCounted;
}

long ResultTree::Remove(ResultNode* node, long lImageCounted) {
    if (!node) return 0;
    auto& colSiblings = MutableSiblings(node);
    std::size_t i = lIndexOf(node);
    // A node not found among its siblings is left in place and counts 0.
    if (i >= colSiblings.size()) return 0;
    long lCounted = Forget(*node, lImageCounted);
    ++m_lRemovals;
    // Only keyed nodes can be in a text index, and a parent without an index has nothing to
    // repair.
    if (!node->Key.empty() && (!node->Parent || node->Parent->m_colChildByText)) {
        auto& colByText = node->Parent ? *node->Parent->m_colChildByText : m_colRootByText;
        auto it = colByText.find(node->Text);
        // The entry is erased only when it names this node, because a later keyed sibling with the
        // same text may be the one indexed.
        if (it != colByText.end() && it->second == node) {
            colByText.erase(it);
            // Another keyed sibling of the same text takes its place in the index.
            for (const auto& sibling : colSiblings) {
                if (sibling.get() != node && !sibling->Key.empty() && sibling->Text == node->Text) {
                    colByText.emplace(sibling->Text, sibling.get());
                    break;
                }
            }
        }
    }
    // Erasing the entry destroys the node and its subtree, so node must not be used after this
    // line.
    colSiblings.erase(colSiblings.begin() + static_cast<std::ptrdiff_t>(i));
    return lCounted;
}

void ResultTree::Clear() {
    // Clear counts as one removal, so any pointer held from before shows as possibly stale.
    ++m_lRemovals;
    m_colRoots.clear();
    m_colRootByText.clear();
    m_colByKey.clear();
    m_objSelected = nullptr;
    m_lCount = 0;
}

}  // namespace vantix::results
