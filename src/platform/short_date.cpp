/*
 * Reads the date format of the locale named by the first non-empty of LC_ALL, LC_TIME and LANG,
 * then rewrites its strftime conversions as Format pattern letters, so "%d.%m.%Y" becomes
 * "dd.mm.yyyy".
 */
#include "platform/short_date.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace vantix::platform {

std::string sFormatLettersOfStrftime(const std::string& sFormat) {
    std::string result;
    for (std::size_t i = 0; i < sFormat.size(); ++i) {
        // Literal text, and a lone '%' at the very end, are copied unchanged.
        if (sFormat[i] != '%' || i + 1 == sFormat.size()) {
            result += sFormat[i];
            continue;
        }
        char c = sFormat[++i];
        // Flags and widths ("%-d", "%Ey") change nothing Format can say.
        while ((c == '-' || c == '_' || c == '0' || c == 'E' || c == 'O') && i + 1 < sFormat.size()) c = sFormat[++i];
        switch (c) {
        case 'd': result += "dd"; break;
        case 'e': result += "d"; break;
        case 'm': result += "mm"; break;
        case 'y': result += "yy"; break;
        case 'Y': result += "yyyy"; break;
        case 'b':
        case 'h': result += "mmm"; break;
        case 'B': result += "mmmm"; break;
        case 'a': result += "ddd"; break;
        case 'A': result += "dddd"; break;
        case 'D': result += "mm/dd/yy"; break;
        case 'F': result += "yyyy-mm-dd"; break;
        // A literal percent is written with a backslash before it.
        case '%': result += "\\%"; break;
        // Other conversions, such as %H, add nothing.
        default: break;
        }
    }
    return result;
}

std::string sShortDateFormat() {
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    // Used when no variable is set or the locale cannot be loaded; it becomes "mm/dd/yy".
    std::string pattern = "%m/%d/%y";
    if (name) {
        if (locale_t locale = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0))) {
            // Copied into pattern before freelocale, since the returned string belongs to the
            // locale.
            if (const char* format = nl_langinfo_l(D_FMT, locale); format && *format) pattern = format;
            freelocale(locale);
        }
    }
    return sFormatLettersOfStrftime(pattern);
}

}  // namespace vantix::platform
