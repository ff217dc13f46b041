/*
 * Turns shortcut texts into a key code plus modifier flags for hot-key registration, and builds
 * the fixed list of combinations the shortcut lists offer. Parsing is lenient: an unknown part
 * becomes the key with code 0 rather than an error.
 */
#include "shell/shortcuts/shortcut_text.h"

#include <algorithm>

#include "platform/text_trim.h"

namespace vantix::shell {

namespace {

int KeyOf(const std::string& part) {
    // A single uppercase letter or digit is its own key code; lowercase letters and other
    // characters fall through to 0.
    if (part.size() == 1 && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= '0' && part[0] <= '9'))) return part[0];
    // This accepts F followed by one or two digits that do not start with 0: "F5" gives 111 + 5 =
    // 116, while "F13" (over 12) and "F05" (leading 0) give 0.
    if (part.size() >= 2 && part.size() <= 3 && part[0] == 'F' &&
        std::all_of(part.begin() + 1, part.end(), [](char c) { return c >= '0' && c <= '9'; }) && part[1] != '0') {
        int number = std::stoi(part.substr(1));
        if (number >= 1 && number <= 12) return 111 + number;
    }
    return 0;
}

enum KeyGroup { Letters = 1, Digits = 2, Functions = 4 };

void AddGroup(std::vector<std::string>& out, const std::string& modifiers, int groups) {
    if (groups & Letters)
        for (char c = 'A'; c <= 'Z'; ++c) out.push_back(modifiers + c);
    if (groups & Digits)
        for (char c = '0'; c <= '9'; ++c) out.push_back(modifiers + c);
    if (groups & Functions)
        for (int f = 1; f <= 12; ++f) out.push_back(modifiers + "F" + std::to_string(f));
}

}  // namespace

ParsedShortcut ParseShortcut(const std::string& sShortcutText) {
    ParsedShortcut parsed;
    std::string_view text = platform::Trim(sShortcutText);
    if (text.empty()) return parsed;
    std::size_t start = 0;
    // The loop runs once past the last "+": "Ctrl+" yields the parts "Ctrl" and "", so the key
    // stays 0. When several parts are not modifiers, as in "Ctrl+A+B", the last one wins.
    while (start <= text.size()) {
        std::size_t plus = text.find('+', start);
        std::string part(platform::Trim(text.substr(start, plus == std::string_view::npos ? text.npos : plus - start)));
        start = plus == std::string_view::npos ? text.size() + 1 : plus + 1;
        if (part == "Ctrl") {
            parsed.ctrl = true;
        } else if (part == "Alt") {
            parsed.alt = true;
        } else if (part == "Shift") {
            parsed.shift = true;
        } else {
            parsed.keyText = part;
            parsed.key = KeyOf(part);
        }
    }
    return parsed;
}

std::vector<std::string> OfferedShortcuts(const std::string* sNone) {
    std::vector<std::string> out;
    if (sNone) out.push_back(*sNone);
    AddGroup(out, "Ctrl+", Letters);
    AddGroup(out, "Ctrl+", Digits);
    AddGroup(out, "Ctrl+", Functions);
    AddGroup(out, "Shift+", Functions);
    AddGroup(out, "Alt+", Digits);
    AddGroup(out, "Alt+", Functions);
    AddGroup(out, "Ctrl+Shift+", Letters);
    AddGroup(out, "Ctrl+Shift+", Digits);
    AddGroup(out, "Ctrl+Shift+", Functions);
    AddGroup(out, "Ctrl+Alt+", Letters);
    AddGroup(out, "Ctrl+Alt+", Functions);
    // Ctrl+D comes in with the Ctrl letters group and is taken out here.
    out.erase(std::remove(out.begin(), out.end(), std::string("Ctrl+D")), out.end());
    return out;
}

}  // namespace vantix::shell
