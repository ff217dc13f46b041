#include "host/memory/line_store.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace vantix::host::memory {

namespace {

constexpr std::size_t kMaxOffset = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void TooLarge() { throw std::length_error("module text too large"); }

}  // namespace

LineStore::LineStore(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    Reserve(bytes, lines.size());
    for (const std::string& line : lines) PushBack(line);
}

// A copy keeps the layout, so that taking one is a few block copies rather than a copy per line.
LineStore::LineStore(const LineStore& other)
    : m_sText(other.m_sText),
      m_lBlockBase(other.m_lBlockBase),
      m_lBlockBytes(other.m_lBlockBytes),
      m_lLastBlockUsed(other.m_lLastBlockUsed),
      m_colSpans(other.m_colSpans),
      m_lLiveBytes(other.m_lLiveBytes) {
    m_colBlocks.reserve(other.m_colBlocks.size());
    for (const Block& block : other.m_colBlocks) {
        Block copy{block.bytes ? std::make_unique_for_overwrite<char[]>(block.size) : nullptr, block.size};
        if (block.bytes) std::memcpy(copy.bytes.get(), block.bytes.get(), block.size);
        m_colBlocks.push_back(std::move(copy));
    }
}

LineStore& LineStore::operator=(const LineStore& other) {
    if (this != &other) *this = LineStore(other);
    return *this;
}

void LineStore::Reserve(std::size_t bytes, std::size_t lines) {
    // A little room beyond the text, so that a few edits stay in the buffer.
    if (m_lBlockBase == kNoBlocks) m_sText.reserve(std::min(bytes + bytes / 16, kMaxOffset - 1));
    m_colSpans.reserve(lines);
}

std::size_t LineStore::StoredBytes() const {
    return (m_lBlockBase == kNoBlocks ? m_sText.size() : m_lBlockBase) + m_lBlockBytes;
}

std::size_t LineStore::capacity() const { return m_sText.capacity() + m_lBlockBytes; }

bool LineStore::IsInside(std::string_view text) const {
    auto within = [&](const char* start, std::size_t size) {
        return text.data() >= start && text.data() < start + size;
    };
    if (text.empty()) return false;
    if (within(m_sText.data(), m_sText.size())) return true;
    return std::any_of(m_colBlocks.begin(), m_colBlocks.end(),
                       [&](const Block& block) { return within(block.bytes.get(), block.size); });
}

LineStore::Span LineStore::Append(std::string_view text) {
    if (m_lBlockBase == kNoBlocks && m_sText.size() + text.size() <= m_sText.capacity()) {
        Span span{static_cast<std::uint32_t>(m_sText.size()), static_cast<std::uint32_t>(text.size())};
        m_sText.append(text);
        m_lLiveBytes += text.size();
        return span;
    }
    return AppendToBlocks(text);
}

// Text that fits neither where its line was nor in the buffer goes to the last block, or to a new
// one. Before a new block is taken, a store whose unused text outweighs half of what its lines
// cost to move moves them to fresh blocks, which the text that became unused since pays for.
LineStore::Span LineStore::AppendToBlocks(std::string_view text) {
    const bool bFitsLast = !m_colBlocks.empty() && text.size() <= kBlockSize - m_lLastBlockUsed;
    if (!bFitsLast) {
        const std::size_t stored = StoredBytes();
        const std::size_t unused = stored - m_lLiveBytes;
        if (unused >= (m_lLiveBytes + 8 * m_colSpans.size()) / 2 + kBlockSize) {
            // The text may be a line of this store, which the move would free.
            if (IsInside(text)) {
                std::string copy(text);
                Compact();
                return AppendToBlocks(copy);
            }
            Compact();
            return AppendToBlocks(text);
        }
        if (m_lBlockBase == kNoBlocks) {
            // The buffer is full: blocks continue the offsets after it, which it keeps.
            const std::size_t base = (m_sText.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
            if (base >= kMaxOffset) TooLarge();
            m_lBlockBase = static_cast<std::uint32_t>(base);
        }
        // A line longer than a block gets a block of its own that spans as many block places.
        const std::size_t places = std::max<std::size_t>(1, (text.size() + kBlockSize - 1) / kBlockSize);
        if (m_lBlockBase + (m_colBlocks.size() + places) * std::size_t{kBlockSize} > kMaxOffset) TooLarge();
        const auto size = static_cast<std::uint32_t>(places * kBlockSize);
        m_colBlocks.push_back({std::make_unique_for_overwrite<char[]>(size), size});
        m_lBlockBytes += size;
        for (std::size_t i = 1; i < places; ++i) m_colBlocks.push_back({nullptr, 0});
        m_lLastBlockUsed = places > 1 ? kBlockSize : static_cast<std::uint32_t>(text.size());
        Span span{static_cast<std::uint32_t>(m_lBlockBase + (m_colBlocks.size() - places) * kBlockSize),
                  static_cast<std::uint32_t>(text.size())};
        std::memcpy(At(span.offset), text.data(), text.size());
        m_lLiveBytes += text.size();
        return span;
    }
    Span span{static_cast<std::uint32_t>(m_lBlockBase + (m_colBlocks.size() - 1) * kBlockSize + m_lLastBlockUsed),
              static_cast<std::uint32_t>(text.size())};
    if (!text.empty()) std::memcpy(At(span.offset), text.data(), text.size());
    m_lLastBlockUsed += static_cast<std::uint32_t>(text.size());
    m_lLiveBytes += text.size();
    return span;
}

// Moves every line, in line order, to fresh blocks and frees the buffer and the old blocks.
void LineStore::Compact() {
    LineStore moved;
    moved.m_lBlockBase = 0;
    moved.m_colSpans.reserve(m_colSpans.size());
    for (std::size_t i = 0; i < m_colSpans.size(); ++i) moved.m_colSpans.push_back(moved.AppendToBlocks((*this)[i]));
    // Moving an empty string into m_sText would keep its buffer; it must go.
    std::string().swap(m_sText);
    *this = std::move(moved);
}

void LineStore::AssignText(std::string_view text, std::size_t lines) {
    if (text.size() >= kMaxOffset) TooLarge();
    Clear();
    Reserve(text.size(), lines);
    m_sText.assign(text);
}

void LineStore::PushBack(std::string_view text) { m_colSpans.push_back(Append(text)); }

void LineStore::Set(std::size_t index, std::string_view text) {
    Span& old = m_colSpans[index];
    if (text.size() <= old.length) {
        // Text that fits where the old text was goes there (memmove: it may be a view of itself).
        if (!text.empty()) std::memmove(At(old.offset), text.data(), text.size());
        m_lLiveBytes -= old.length - text.size();
        old.length = static_cast<std::uint32_t>(text.size());
        return;
    }
    const std::uint32_t oldLength = old.length;
    Span span = Append(text);
    m_lLiveBytes -= oldLength;
    m_colSpans[index] = span;
}

void LineStore::Insert(std::size_t index, std::span<const std::string> lines) {
    // The new lines take their places first (empty), so that a move of the lines while their text
    // is added keeps them in step.
    m_colSpans.insert(m_colSpans.begin() + static_cast<std::ptrdiff_t>(index), lines.size(), Span{0, 0});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Span span = Append(lines[i]);
        m_colSpans[index + i] = span;
    }
}

void LineStore::Erase(std::size_t index, std::size_t count) {
    auto first = m_colSpans.begin() + static_cast<std::ptrdiff_t>(index);
    auto last = first + static_cast<std::ptrdiff_t>(count);
    for (auto it = first; it != last; ++it) m_lLiveBytes -= it->length;
    m_colSpans.erase(first, last);
}

void LineStore::Clear() { *this = LineStore(); }

std::vector<std::string> LineStore::ToVector() const { return std::vector<std::string>(begin(), end()); }

bool operator==(const LineStore& a, const LineStore& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const LineStore& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void PrintTo(const LineStore& lines, std::ostream* out) {
    *out << "{";
    for (std::string_view line : lines) *out << "\n  \"" << line << "\"";
    *out << (lines.empty() ? "}" : "\n}");
}

}  // namespace vantix::host::memory
