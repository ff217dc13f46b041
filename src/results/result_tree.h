#pragma once
// The results tree (TreeViewResults) as a plain model: nodes with key, text, image, expanded
// state and, for result lines, a tag. Keys are unique among all nodes and compared without case;
// result lines have no key. The tree owns its nodes; node pointers stay valid until the node is
// removed or the tree cleared.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "results/finding_kind.h"
#include "results/result_tag.h"

namespace vantix::results {

struct ResultNode {
    std::string Key;
    std::string Text;
    long Image = 0;
    bool Expanded = false;
    // Children kept in text order (folders).
    bool Sorted = false;
    // Result lines are drawn in blue.
    bool ForeColorBlue = false;
    std::optional<ResultTag> objTag;
    // What a result line reports.
    FindingKind Finding = FindingKind::None;

    ResultNode* Parent = nullptr;
    std::vector<std::unique_ptr<ResultNode>> Children;

    // The tag text as the seven joined fields; "" for nodes without a tag.
    std::string Tag() const;
    ResultNode* Child() const { return Children.empty() ? nullptr : Children.front().get(); }
    ResultNode* LastChild() const { return Children.empty() ? nullptr : Children.back().get(); }
    bool HasChildren() const { return !Children.empty(); }

private:
    friend class ResultTree;
    // First keyed child of each text, so that looking a text up among many children stays cheap;
    // made with the first keyed child, since result lines (most nodes) have none.
    std::unique_ptr<std::unordered_map<std::string, ResultNode*>> m_colChildByText;
};

class ResultTree {
public:
    // Adds a node as the last child of parent (a root when parent is null), or in text order when
    // the parent is Sorted. An empty key adds a node without key. Throws HostError 35602 when the
    // key is already used.
    ResultNode* Add(ResultNode* parent, const std::string& sKey, const std::string& sText, long lImage);
    // The 0-based place among parent's children (roots when null) that Add gives a node of this text.
    std::size_t InsertionRow(const ResultNode* parent, const std::string& sText) const;
    // Nothing for an unknown key.
    ResultNode* Item(const std::string& sKey) const;
    // The first keyed child of parent (roots when null) with exactly this text.
    ResultNode* FindChildByText(const ResultNode* parent, const std::string& sText) const;
    // Removes the node with its descendants; returns how many removed nodes had image lImageCounted.
    long Remove(ResultNode* node, long lImageCounted);
    void Clear();

    const std::vector<std::unique_ptr<ResultNode>>& Roots() const { return m_colRoots; }
    const std::vector<std::unique_ptr<ResultNode>>& Siblings(const ResultNode* node) const;
    ResultNode* NextSibling(const ResultNode* node) const;
    ResultNode* PreviousSibling(const ResultNode* node) const;
    bool bIsEmpty() const { return m_colRoots.empty(); }
    // Grows whenever nodes go (Remove, Clear): a node pointer kept from before may be gone.
    unsigned long lRemovals() const { return m_lRemovals; }
    long Count() const { return m_lCount; }

    ResultNode* SelectedItem() const { return m_objSelected; }
    void SetSelectedItem(ResultNode* node) { m_objSelected = node; }

    // Depth-first in display order, with the level of each node (roots 0).
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& root : m_colRoots) Visit(*root, 0, visit);
    }

private:
    template <class F>
    static void Visit(const ResultNode& node, int iLevel, F& visit) {
        visit(node, iLevel);
        for (const auto& child : node.Children) Visit(*child, iLevel + 1, visit);
    }
    long Forget(ResultNode& node, long lImageCounted);
    std::vector<std::unique_ptr<ResultNode>>& MutableSiblings(const ResultNode* node);
    std::size_t lIndexOf(const ResultNode* node) const;

    std::vector<std::unique_ptr<ResultNode>> m_colRoots;
    std::unordered_map<std::string, ResultNode*> m_colRootByText;
    std::unordered_map<std::string, ResultNode*> m_colByKey;  // upper-cased keys
    ResultNode* m_objSelected = nullptr;
    long m_lCount = 0;
    unsigned long m_lRemovals = 0;
};

// Windows-1252 comparison without case: negative, 0 or positive.
int lCompareNoCase1252(const std::string& a, const std::string& b);

}  // namespace vantix::results
