/*
 * Stands in for the system clipboard with a map from format to data; while locked, calls are
 * refused and counted.
 */
#include "platform/clipboard.h"

namespace vantix::platform {

// Checked first by each call, so a locked clipboard neither changes nor reveals formats.
bool HeadlessClipboard::Refuse() {
    if (!m_bLocked) return false;
    ++m_lRefused;
    return true;
}

bool HeadlessClipboard::Clear() {
    if (Refuse()) return false;
    m_colFormats.clear();
    return true;
}

bool HeadlessClipboard::Set(const std::string& format, const std::string& data) {
    if (Refuse()) return false;
    m_colFormats[format] = data;
    return true;
}

std::optional<std::string> HeadlessClipboard::Get(const std::string& format) {
    if (Refuse()) return std::nullopt;
    auto it = m_colFormats.find(format);
    if (it == m_colFormats.end()) return std::nullopt;
    return it->second;
}

bool HeadlessClipboard::Has(const std::string& format) {
    if (Refuse()) return false;
    return m_colFormats.count(format) != 0;
}

}  // namespace vantix::platform
