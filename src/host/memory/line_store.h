#pragma once
// The lines of one module. Loaded text lives in one buffer and each line is an offset and a length
// in it, so a million-line project costs a few allocations instead of one per line. A replaced line
// takes its new text where the old one was when it fits; otherwise the text goes to the end of the
// buffer while it has room, then into small blocks of their own. When the text no longer used
// outweighs half the text in use, the lines move to fresh blocks in line order. Blocks are all of one
// size, so the memory of blocks (and buffers) given up by one module serves the next: rewriting
// every line of a project needs little more memory than its text.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
    LineStore(const LineStore& other);
    LineStore& operator=(const LineStore& other);
    LineStore(LineStore&&) noexcept = default;
    LineStore& operator=(LineStore&&) noexcept = default;

    // Room for `lines` lines of `bytes` bytes in all, so that loading grows nothing. Only a store
    // still in its first buffer takes the bytes.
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
    // Bytes of memory the text takes: its buffer and blocks, text in use and not alike.
    std::size_t capacity() const;
    bool empty() const { return m_colSpans.empty(); }
    std::string_view operator[](std::size_t index) const {
        const Span& span = m_colSpans[index];
        return std::string_view(At(span.offset), span.length);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    std::vector<std::string> ToVector() const;

    friend bool operator==(const LineStore& a, const LineStore& b);
    friend bool operator==(const LineStore& a, const std::vector<std::string>& b);

private:
    struct Span {
        std::uint32_t offset;  // below m_lBlockBase: in m_sText; from it on: in the blocks
        std::uint32_t length;
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::uint32_t size;
    };
    static constexpr std::uint32_t kNoBlocks = UINT32_MAX;
    static constexpr std::uint32_t kBlockSize = 16 * 1024;

    const char* At(std::uint32_t offset) const {
        if (offset < m_lBlockBase) return m_sText.data() + offset;
        const std::uint32_t inBlocks = offset - m_lBlockBase;
        return m_colBlocks[inBlocks / kBlockSize].bytes.get() + inBlocks % kBlockSize;
    }
    char* At(std::uint32_t offset) { return const_cast<char*>(std::as_const(*this).At(offset)); }
    bool IsInside(std::string_view text) const;
    Span Append(std::string_view text);
    Span AppendToBlocks(std::string_view text);
    std::size_t StoredBytes() const;
    void Compact();

    std::string m_sText;
    std::uint32_t m_lBlockBase = kNoBlocks;  // where offsets into the blocks start
    std::vector<Block> m_colBlocks;
    std::size_t m_lBlockBytes = 0;       // the blocks' sizes added up
    std::uint32_t m_lLastBlockUsed = 0;  // bytes taken in the last block
    std::vector<Span> m_colSpans;
    std::size_t m_lLiveBytes = 0;  // bytes that lines still use
};

// Test output: the lines, quoted, one per line.
void PrintTo(const LineStore& lines, std::ostream* out);

}  // namespace vantix::host::memory
