#pragma once
// The lines of one module. All text lives in one growing buffer and each line is an offset and a
// length in it, so a million-line project costs a few allocations instead of one per line. A
// replaced line takes its new text where the old one was when it fits, else at the end of the
// buffer; a full buffer is compacted where it is when that leaves room, else its text moves to one a
// quarter larger than needed, which keeps edits amortised constant and memory close to the text.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantix::host::memory {

class LineStore {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const LineStore* store, std::size_t index) : m_pStore(store), m_lIndex(index) {}
        std::string_view operator*() const { return (*m_pStore)[m_lIndex]; }
        std::string_view operator[](difference_type n) const { return (*m_pStore)[m_lIndex + n]; }
        const_iterator& operator++() { return ++m_lIndex, *this; }
        const_iterator operator++(int) { return {m_pStore, m_lIndex++}; }
        const_iterator& operator--() { return --m_lIndex, *this; }
        const_iterator operator--(int) { return {m_pStore, m_lIndex--}; }
        const_iterator& operator+=(difference_type n) { return m_lIndex += n, *this; }
        const_iterator& operator-=(difference_type n) { return m_lIndex -= n, *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.m_lIndex) - static_cast<difference_type>(b.m_lIndex);
        }
        bool operator==(const const_iterator& other) const { return m_lIndex == other.m_lIndex; }
        auto operator<=>(const const_iterator& other) const { return m_lIndex <=> other.m_lIndex; }

    private:
        const LineStore* m_pStore = nullptr;
        std::size_t m_lIndex = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    LineStore() = default;
    explicit LineStore(const std::vector<std::string>& lines);

    // Room for `lines` lines of `bytes` bytes in all, so that loading grows nothing.
    void Reserve(std::size_t bytes, std::size_t lines);
    void PushBack(std::string_view text);
    // For a reader whose lines lie in one text: the text becomes the buffer in one copy (replacing
    // all lines), and each line is then added as its place in that text.
    void AssignText(std::string_view text, std::size_t lines);
    void PushBackPlace(std::size_t offset, std::size_t length) {
        m_colSpans.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
        m_lLiveBytes += length;
    }
    void Set(std::size_t index, std::string_view text);
    void Insert(std::size_t index, std::span<const std::string> lines);
    void Erase(std::size_t index, std::size_t count);
    void Clear();

    std::size_t size() const { return m_colSpans.size(); }
    // Bytes the text buffer holds room for, live text and unused text alike.
    std::size_t capacity() const { return m_sText.capacity(); }
    bool empty() const { return m_colSpans.empty(); }
    std::string_view operator[](std::size_t index) const {
        const Span& span = m_colSpans[index];
        return std::string_view(m_sText.data() + span.offset, span.length);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    std::vector<std::string> ToVector() const;

    friend bool operator==(const LineStore& a, const LineStore& b);
    friend bool operator==(const LineStore& a, const std::vector<std::string>& b);

private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    bool IsInside(std::string_view text) const;
    Span Append(std::string_view text);
    void MakeRoom(std::size_t incoming);
    void MoveTo(std::size_t capacity);
    void CompactInPlace();

    std::string m_sText;
    std::vector<Span> m_colSpans;
    std::size_t m_lLiveBytes = 0;  // bytes of m_sText that lines still use
};

// Test output: the lines, quoted, one per line.
void PrintTo(const LineStore& lines, std::ostream* out);

}  // namespace vantix::host::memory
