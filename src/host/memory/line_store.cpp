#include "host/memory/line_store.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace vantix::host::memory {

namespace {

constexpr std::size_t kMinimumGrowth = 256;
constexpr std::size_t kMaxBuffer = std::numeric_limits<std::uint32_t>::max();

}  // namespace

LineStore::LineStore(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    Reserve(bytes, lines.size());
    for (const std::string& line : lines) PushBack(line);
}

void LineStore::Reserve(std::size_t bytes, std::size_t lines) {
    // A little room beyond the text, so that a few edits do not move the whole buffer.
    m_sText.reserve(std::min(bytes + bytes / 16, kMaxBuffer));
    m_colSpans.reserve(lines);
}

// Room for `incoming` more bytes. A full buffer that is largely unused text is compacted where it
// is, so that edits reuse memory already in hand; otherwise it grows by a quarter.
void LineStore::MakeRoom(std::size_t incoming) {
    const std::size_t size = m_sText.size();
    if (size + incoming <= m_sText.capacity() && size + incoming <= kMaxBuffer) return;
    if (size - m_lLiveBytes >= size / 8 || size + incoming > kMaxBuffer) CompactInPlace();
    if (m_sText.size() + incoming > kMaxBuffer) throw std::length_error("module text too large");
    if (m_sText.size() + incoming <= m_sText.capacity()) return;
    m_sText.reserve(std::min(kMaxBuffer, std::max(m_sText.size() + incoming, size + size / 4 + kMinimumGrowth)));
}

// Moves every line's text down to close the gaps. Lines are moved in buffer order, so a line
// never lands on text not yet moved.
void LineStore::CompactInPlace() {
    std::vector<std::uint32_t> order(m_colSpans.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_colSpans[a].offset < m_colSpans[b].offset; });
    std::uint32_t cursor = 0;
    for (std::uint32_t i : order) {
        Span& span = m_colSpans[i];
        if (span.length > 0) std::memmove(m_sText.data() + cursor, m_sText.data() + span.offset, span.length);
        span.offset = cursor;
        cursor += span.length;
    }
    m_sText.resize(cursor);
}

bool LineStore::IsInside(std::string_view text) const {
    return !text.empty() && text.data() >= m_sText.data() && text.data() < m_sText.data() + m_sText.size();
}

// Callers make room first (CompactIfWasteful), so spans taken here stay valid.
LineStore::Span LineStore::Append(std::string_view text) {
    Span span{static_cast<std::uint32_t>(m_sText.size()), static_cast<std::uint32_t>(text.size())};
    m_sText.append(text);
    m_lLiveBytes += text.size();
    return span;
}

void LineStore::AssignText(std::string_view text, std::size_t lines) {
    if (text.size() > kMaxBuffer) throw std::length_error("module text too large");
    Clear();
    Reserve(text.size(), lines);
    m_sText.assign(text);
}

void LineStore::PushBack(std::string_view text) {
    // A view of this buffer (a line copied to another) would move when the buffer grows.
    if (IsInside(text)) return PushBack(std::string(text));
    MakeRoom(text.size());
    m_colSpans.push_back(Append(text));
}

void LineStore::Set(std::size_t index, std::string_view text) {
    Span& old = m_colSpans[index];
    if (text.size() <= old.length) {
        // Text that fits where the old text was goes there (memmove: it may be a view of itself).
        if (!text.empty()) std::memmove(m_sText.data() + old.offset, text.data(), text.size());
        m_lLiveBytes -= old.length - text.size();
        old.length = static_cast<std::uint32_t>(text.size());
        return;
    }
    if (IsInside(text)) return Set(index, std::string(text));
    MakeRoom(text.size());
    Span span = Append(text);
    m_lLiveBytes -= m_colSpans[index].length;
    m_colSpans[index] = span;
}

void LineStore::Insert(std::size_t index, std::span<const std::string> lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    MakeRoom(bytes);
    std::vector<Span> spans;
    spans.reserve(lines.size());
    for (const std::string& line : lines) spans.push_back(Append(line));
    m_colSpans.insert(m_colSpans.begin() + static_cast<std::ptrdiff_t>(index), spans.begin(), spans.end());
}

void LineStore::Erase(std::size_t index, std::size_t count) {
    auto first = m_colSpans.begin() + static_cast<std::ptrdiff_t>(index);
    auto last = first + static_cast<std::ptrdiff_t>(count);
    for (auto it = first; it != last; ++it) m_lLiveBytes -= it->length;
    m_colSpans.erase(first, last);
}

void LineStore::Clear() {
    m_sText.clear();
    m_colSpans.clear();
    m_lLiveBytes = 0;
}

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
