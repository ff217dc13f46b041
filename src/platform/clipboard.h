#pragma once
// The system clipboard: one set of formats, replaced as a whole by Clear. Every call returns
// false (or nothing) when the clipboard cannot be opened, e.g. while another program holds it.

#include <map>
#include <optional>
#include <string>

namespace vantix::platform {

namespace clipboard_format {
inline constexpr const char* Text = "text/plain";  // Windows-1252 text, CR LF line breaks
inline constexpr const char* RichText = "text/rtf";
inline constexpr const char* Picture = "image/bmp";
inline constexpr const char* FormsControls = "application/x-vantix-forms-controls";
}  // namespace clipboard_format

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool Clear() = 0;
    // Adds or replaces one format without touching the others.
    virtual bool Set(const std::string& format, const std::string& data) = 0;
    virtual std::optional<std::string> Get(const std::string& format) = 0;
    virtual bool Has(const std::string& format) = 0;
};

// The clipboard of tests and the command line: process-local, lockable to simulate another
// program holding it.
class HeadlessClipboard : public Clipboard {
public:
    bool Clear() override;
    bool Set(const std::string& format, const std::string& data) override;
    std::optional<std::string> Get(const std::string& format) override;
    bool Has(const std::string& format) override;

    void SetLocked(bool locked) { m_bLocked = locked; }
    // Number of calls refused while locked.
    int RefusedCalls() const { return m_lRefused; }

private:
    bool Refuse();
    std::map<std::string, std::string> m_colFormats;
    bool m_bLocked = false;
    int m_lRefused = 0;
};

}  // namespace vantix::platform
