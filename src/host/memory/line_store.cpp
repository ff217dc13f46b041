#include "host/memory/line_store.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace vantix::host::memory {

namespace {

// Below this the buffer is never compacted: small modules are not worth the copy.
constexpr std::size_t kCompactFloor = 64 * 1024;
constexpr std::size_t kMaxBuffer = std::numeric_limits<std::uint32_t>::max();

}  // namespace

LineStore::LineStore(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    Reserve(bytes, lines.size());
    for (const std::string& line : lines) PushBack(line);
}

void LineStore::Reserve(std::size_t bytes, std::size_t lines) {
    m_sText.reserve(std::min(bytes, kMaxBuffer));
    m_colSpans.reserve(lines);
}

void LineStore::CompactIfWasteful(std::size_t incoming) {
    std::size_t waste = m_sText.size() - m_lLiveBytes;
    bool bFull = m_sText.size() + incoming > kMaxBuffer;
    if (!bFull && (m_sText.size() < kCompactFloor || waste <= m_lLiveBytes)) return;
    std::string compact;
    compact.reserve(std::max<std::size_t>(m_lLiveBytes * 2, kCompactFloor) + incoming);
    for (Span& span : m_colSpans) {
        std::uint32_t offset = static_cast<std::uint32_t>(compact.size());
        compact.append(m_sText, span.offset, span.length);
        span.offset = offset;
    }
    m_sText.swap(compact);
    if (m_sText.size() + incoming > kMaxBuffer) throw std::length_error("module text too large");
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

void LineStore::PushBack(std::string_view text) {
    // A view of this buffer (a line copied to another) would move when the buffer grows.
    if (IsInside(text)) return PushBack(std::string(text));
    CompactIfWasteful(text.size());
    m_colSpans.push_back(Append(text));
}

void LineStore::Set(std::size_t index, std::string_view text) {
    if (IsInside(text)) return Set(index, std::string(text));
    CompactIfWasteful(text.size());
    Span span = Append(text);
    m_lLiveBytes -= m_colSpans[index].length;
    m_colSpans[index] = span;
}

void LineStore::Insert(std::size_t index, std::span<const std::string> lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    CompactIfWasteful(bytes);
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
