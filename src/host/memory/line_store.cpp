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

// Room for `incoming` more bytes. When closing the gaps left by replaced text leaves a fair margin,
// the buffer keeps its memory; otherwise the live text moves to a new buffer a quarter larger than
// it needs. The size is chosen here, not by std::string, whose growth would double a buffer that
// every replaced line only lengthens a little.
void LineStore::MakeRoom(std::size_t incoming) {
    const std::size_t size = m_sText.size();
    if (size + incoming <= m_sText.capacity()) return;
    const std::size_t needed = m_lLiveBytes + incoming;
    if (needed > kMaxBuffer) throw std::length_error("module text too large");
    if (needed + needed / 8 + kMinimumGrowth <= m_sText.capacity()) return CompactInPlace();
    MoveTo(std::min(kMaxBuffer, needed + needed / 2 + kMinimumGrowth));
}

// Copies the live text, in line order, to a new buffer of `capacity` bytes.
void LineStore::MoveTo(std::size_t capacity) {
    std::string text;
    text.reserve(capacity);
    for (Span& span : m_colSpans) {
        const auto offset = static_cast<std::uint32_t>(text.size());
        text.append(m_sText, span.offset, span.length);
        span.offset = offset;
    }
    m_sText.swap(text);
}

// Closes the gaps through a scratch buffer kept for the thread, which also puts lines back in line
// order without sorting them by place.
void LineStore::CompactInPlace() {
    thread_local std::string scratch;
    scratch.clear();
    for (Span& span : m_colSpans) {
        const auto offset = static_cast<std::uint32_t>(scratch.size());
        scratch.append(m_sText, span.offset, span.length);
        span.offset = offset;
    }
    m_sText.assign(scratch);
}

bool LineStore::IsInside(std::string_view text) const {
    return !text.empty() && text.data() >= m_sText.data() && text.data() < m_sText.data() + m_sText.size();
}

// Callers make room first (MakeRoom), so the append never moves the buffer under a view.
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
