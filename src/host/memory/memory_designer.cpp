/*
 * Implements the in-memory form designer: its control list, case-insensitive lookup by name, the
 * selection, and copy and paste through the clipboard. Copy gathers the selected controls with all
 * their descendants and writes them as one text blob under the FormsControls clipboard format.
 * Paste reads that blob back, renames clashing controls, re-links parents by their new names and
 * selects the top-level controls it added. The blob is a fixed header line followed by records of
 * length-prefixed fields. Names are compared upper-cased throughout, so names that differ only in
 * case count as the same.
 */
#include <algorithm>
#include <charconv>
#include <map>

#include "host/memory/memory_objects.h"
#include "platform/text_case.h"

namespace vantix::host::memory {
namespace {

// Every blob begins with this exact line; Deserialize rejects data that starts any other way.
constexpr const char* kFormatHeader = "VantixFormsControls 3\n";

// Fields are length-prefixed ("5:Label"), so captions may hold any byte.
void WriteField(std::string& out, const std::string& value) {
    // An empty value writes "0:", which ReadField reads back as an empty string.
    out += std::to_string(value.size());
    out += ':';
    out += value;
}

// Numbers are written and read without the locale, which may use a decimal comma.
void WriteNumber(std::string& out, double value) {
    char text[32];
    // to_chars with no format gives the shortest text that reads back to the same double, so 12.5
    // writes "12.5". That text is then stored as an ordinary field.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    WriteField(out, std::string(text, end));
}

bool ReadField(const std::string& in, std::size_t& pos, std::string& value) {
    std::size_t colon = in.find(':', pos);
    // Rejects a missing colon, an empty count and counts of more than nine digits. Nine digits
    // keep the length below one billion, so the arithmetic below can't overflow size_t.
    if (colon == std::string::npos || colon == pos || colon - pos > 9) return false;
    std::size_t length = 0;
    for (std::size_t i = pos; i < colon; ++i) {
        if (!platform::bIsDigit(in[i])) return false;
        length = length * 10 + static_cast<std::size_t>(in[i] - '0');
    }
    // The stated length must fit in what follows the colon, and subtracting rather than adding
    // avoids overflow. For "5:Label" at pos 0, colon is 1, length is 5, value is "Label" and pos
    // moves to 7.
    if (length > in.size() - colon - 1) return false;
    value = in.substr(colon + 1, length);
    pos = colon + 1 + length;
    return true;
}

bool ReadNumber(const std::string& in, std::size_t& pos, double& value) {
    std::string text;
    if (!ReadField(in, pos, text)) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must parse as a number: "12.5x" fails because end stops before the x.
    return error == std::errc() && end == text.data() + text.size();
}

// Per control, in list order: name, class name, parent name, left, top, width and height. Then
// comes '+' and a caption field, or a bare '-' when there is no caption, and finally the record
// field.
std::string Serialize(const std::vector<ControlInfo>& controls) {
    std::string out = kFormatHeader;
    for (const ControlInfo& c : controls) {
        WriteField(out, c.name);
        WriteField(out, c.className);
        WriteField(out, c.parentName);
        for (double number : {c.left, c.top, c.width, c.height}) WriteNumber(out, number);
        if (c.caption) {
            out += '+';
            WriteField(out, *c.caption);
        } else {
            out += '-';
        }
        WriteField(out, c.record);
    }
    return out;
}

std::optional<std::vector<ControlInfo>> Deserialize(const std::string& in) {
    // On input shorter than the header, compare checks fewer characters and reports a difference,
    // so truncated data fails here.
    if (in.compare(0, std::string(kFormatHeader).size(), kFormatHeader) != 0) return std::nullopt;
    std::vector<ControlInfo> controls;
    std::size_t pos = std::string(kFormatHeader).size();
    while (pos < in.size()) {
        ControlInfo c;
        if (!ReadField(in, pos, c.name) || !ReadField(in, pos, c.className) || !ReadField(in, pos, c.parentName) ||
            !ReadNumber(in, pos, c.left) || !ReadNumber(in, pos, c.top) || !ReadNumber(in, pos, c.width) ||
            !ReadNumber(in, pos, c.height) || pos >= in.size() || c.name.empty()) {
            return std::nullopt;
        }
        char marker = in[pos++];
        if (marker == '+') {
            std::string caption;
            if (!ReadField(in, pos, caption)) return std::nullopt;
            c.caption = caption;
        } else if (marker != '-') {
            return std::nullopt;
        }
        if (!ReadField(in, pos, c.record)) return std::nullopt;
        controls.push_back(std::move(c));
    }
    // A header with no records is not pasteable, so CanPaste reports false for it.
    if (controls.empty()) return std::nullopt;
    return controls;
}

}  // namespace

DesignerImpl::DesignerImpl(std::shared_ptr<platform::Clipboard> clipboard) : m_clipboard(std::move(clipboard)) {}

// Replaces every control and drops the selection. Each new control holds a weak pointer back to
// this designer, so the designer must already be owned by a shared_ptr. Otherwise weak_from_this
// is empty and a later SetName raises ObjectRequired.
void DesignerImpl::SetControls(const std::vector<ControlInfo>& controls) {
    m_controls.clear();
    m_selection.clear();
    for (const ControlInfo& info : controls) {
        m_controls.push_back(std::make_shared<DesignerControlImpl>(weak_from_this(), info));
    }
}

std::vector<ControlInfo> DesignerImpl::Controls() const {
    std::vector<ControlInfo> infos;
    for (const auto& control : m_controls) infos.push_back(control->Info());
    return infos;
}

std::shared_ptr<DesignerControlImpl> DesignerImpl::FindControl(const std::string& name) const {
    for (const auto& control : m_controls) {
        if (platform::bEqualsIgnoreCase1252(control->Info().name, name)) return control;
    }
    return nullptr;
}

std::shared_ptr<DesignerControl> DesignerImpl::Item(long index) {
    // Indices are 1-based: 1 is the first control and Count() is the last.
    if (index < 1 || index > Count()) RaiseError(err::SubscriptOutOfRange);
    return m_controls[index - 1];
}

std::shared_ptr<DesignerControl> DesignerImpl::Item(const std::string& name) {
    auto control = FindControl(name);
    if (!control) RaiseError(err::SubscriptOutOfRange);
    return control;
}

std::vector<std::shared_ptr<DesignerControl>> DesignerImpl::Selected() {
    std::vector<std::shared_ptr<DesignerControl>> selected;
    // The selection holds weak pointers; expired entries are skipped rather than returned.
    for (const auto& weak : m_selection) {
        if (auto control = weak.lock()) selected.push_back(control);
    }
    return selected;
}

void DesignerImpl::Select(const std::vector<std::string>& names) {
    std::vector<std::weak_ptr<DesignerControlImpl>> selection;
    for (const std::string& name : names) {
        auto control = FindControl(name);
        if (!control) RaiseError(err::SubscriptOutOfRange);
        // Names that resolve to the same control, such as "Label1" and "LABEL1", are kept once, in
        // first-seen order.
        bool listed =
            std::any_of(selection.begin(), selection.end(), [&](const auto& w) { return w.lock() == control; });
        if (!listed) selection.push_back(control);
    }
    // The new selection is built aside and replaces the old one only after every name has been
    // looked up.
    m_selection = std::move(selection);
}

void DesignerImpl::Copy() {
    // The selected controls travel with everything inside them.
    std::set<std::string> included;
    // Maps each upper-cased parent name to its children's upper-cased names. Top-level controls
    // sit under the empty key.
    std::multimap<std::string, std::string> children;
    for (const auto& control : m_controls) {
        children.emplace(platform::sUpperCase1252(control->Info().parentName),
                         platform::sUpperCase1252(control->Info().name));
    }
    std::vector<std::string> pending;
    for (const auto& control : Selected()) pending.push_back(platform::sUpperCase1252(control->Name()));
    // Depth-first walk from the selection. A name already in included is skipped, so a control
    // reached twice (selected itself and also inside a selected frame) is copied once.
    while (!pending.empty()) {
        std::string key = pending.back();
        pending.pop_back();
        if (!included.insert(key).second) continue;
        auto [first, last] = children.equal_range(key);
        for (auto it = first; it != last; ++it) pending.push_back(it->second);
    }
    // With nothing selected, the clipboard is left untouched.
    if (included.empty()) return;
    std::vector<ControlInfo> copied;
    // Walks m_controls rather than the selection, so the copied controls keep the form's order.
    for (const auto& control : m_controls) {
        ControlInfo info = control->Info();
        if (!included.count(platform::sUpperCase1252(info.name))) continue;
        // A copied control whose parent was not copied becomes top-level in the blob, so Paste
        // will select it.
        if (!included.count(platform::sUpperCase1252(info.parentName))) info.parentName.clear();
        copied.push_back(std::move(info));
    }
    // A missing clipboard, or a failed Clear or Set, raises MethodFailed.
    if (!m_clipboard || !m_clipboard->Clear() ||
        !m_clipboard->Set(platform::clipboard_format::FormsControls, Serialize(copied))) {
        throw HostError(err::MethodFailed, "Method 'Copy' of object 'Designer' failed");
    }
}

bool DesignerImpl::CanPaste() {
    if (!m_clipboard) return false;
    std::optional<std::string> data = m_clipboard->Get(platform::clipboard_format::FormsControls);
    // True only when FormsControls data is present and parses into at least one control.
    return data && Deserialize(*data).has_value();
}

std::string DesignerImpl::FreeName(const std::string& name, const std::set<std::string>& taken) const {
    // Matching is case-insensitive. A free name is returned as given; otherwise digits are
    // appended. With "LABEL1" taken, "Label1" becomes "Label11", or "Label12" if that is taken
    // too.
    if (!taken.count(platform::sUpperCase1252(name))) return name;
    for (long i = 1;; ++i) {
        std::string candidate = name + std::to_string(i);
        if (!taken.count(platform::sUpperCase1252(candidate))) return candidate;
    }
}

void DesignerImpl::Paste() {
    if (!m_clipboard) return;
    std::optional<std::string> data = m_clipboard->Get(platform::clipboard_format::FormsControls);
    // Having no data of this format on the clipboard is not an error; malformed data is.
    if (!data) return;
    std::optional<std::vector<ControlInfo>> pasted = Deserialize(*data);
    if (!pasted) RaiseError(err::InvalidProcedureCall);
    std::set<std::string> taken;
    for (const auto& control : m_controls) taken.insert(platform::sUpperCase1252(control->Info().name));
    std::map<std::string, std::string> renamed;  // upper-cased pasted name -> name in this form
    // The first pass gives every pasted control a free name before any parent is resolved, so a
    // child listed before its parent still finds the parent's new name. Each chosen name joins
    // taken, so two pasted controls never receive the same name.
    for (ControlInfo& info : *pasted) {
        std::string name = FreeName(info.name, taken);
        taken.insert(platform::sUpperCase1252(name));
        renamed[platform::sUpperCase1252(info.name)] = name;
        info.name = name;
    }
    std::vector<std::weak_ptr<DesignerControlImpl>> selection;
    for (ControlInfo& info : *pasted) {
        auto parent = renamed.find(platform::sUpperCase1252(info.parentName));
        // An empty parent name, or one not among the pasted controls, makes the control top-level.
        // Only top-level pasted controls become the new selection.
        bool topLevel = info.parentName.empty() || parent == renamed.end();
        info.parentName = topLevel ? std::string() : parent->second;
        auto control = std::make_shared<DesignerControlImpl>(weak_from_this(), info);
        m_controls.push_back(control);
        if (topLevel) selection.push_back(control);
    }
    m_selection = std::move(selection);
}

void DesignerImpl::Rename(DesignerControlImpl& control, const std::string& name) {
    // Empty names are refused. The clash check is case-insensitive but ignores the control itself,
    // so "label1" can be renamed to "Label1".
    if (name.empty()) RaiseError(err::InvalidProcedureCall);
    auto existing = FindControl(name);
    if (existing && existing.get() != &control) RaiseError(err::InvalidProcedureCall);
    std::string oldName = control.Info().name;
    // Children are re-pointed before the control's own name changes, while oldName still matches
    // their parent names.
    for (const auto& child : m_controls) {
        if (platform::bEqualsIgnoreCase1252(child->Info().parentName, oldName)) child->Info().parentName = name;
    }
    control.Info().name = name;
}

void DesignerControlImpl::SetName(const std::string& value) {
    auto designer = m_designer.lock();
    // A control whose designer has been destroyed can't be renamed.
    if (!designer) RaiseError(err::ObjectRequired);
    designer->Rename(*this, value);
}

}  // namespace vantix::host::memory
