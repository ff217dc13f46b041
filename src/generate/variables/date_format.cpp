/*
 * Writes a LocalDateTime through a Basic Format style pattern in one left-to-right pass. A prescan
 * decides 12-hour hours for the whole pattern. Then quotes and backslash escapes copy text, AM/PM
 * markers are written, and each run of one pattern letter, compared ignoring case, becomes a field
 * chosen by its letter and run length. An hour sets the afterHour flag, and day, month and year
 * runs and any other character except ':' and ' ' clear it; while it is set, an m run writes
 * minutes instead of the month.
 */
#include "generate/variables/date_format.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace vantix::generate {
namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int y, int m, int d) {
    // January and February count as months of the previous year, so the leap day ends the shifted
    // year and doy needs no leap test. Traced for 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe
    // 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years, where C++ division would
    // truncate toward zero.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// 1 Sunday .. 7 Saturday, as Format's "w" writes it.
int Weekday(const LocalDateTime& when) {
    const long days = DaysFromCivil(when.year, when.month, when.day);
    // The + 7 keeps the result non-negative for dates before 1970, where days % 7 is negative.
    // Days 0 gives 11 % 7 = 4, plus 1 is 5, which is kDays[4], Thursday; days -1 gives 4,
    // Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

int DayOfYear(const LocalDateTime& when) {
    // Plus 1 makes 1 January day 1; 1 March of a leap year gives 61.
    return static_cast<int>(DaysFromCivil(when.year, when.month, when.day) - DaysFromCivil(when.year, 1, 1)) + 1;
}

std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    while (text.size() < width) text.insert(text.begin(), '0');
    return text;
}

bool StartsWithIgnoreCase(const std::string& text, std::size_t pos, const char* word) {
    for (std::size_t i = 0; word[i]; ++i) {
        if (pos + i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    }
    return true;
}

std::size_t RunLength(const std::string& text, std::size_t pos) {
    // pos must lie inside text. Case is ignored, so "Mm" is one run of 2.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos])));
    std::size_t n = 0;
    while (pos + n < text.size() && std::tolower(static_cast<unsigned char>(text[pos + n])) == c) ++n;
    return n;
}

}  // namespace

std::optional<std::string> sFormatDateTime(const LocalDateTime& when, const std::string& sPattern) {
    std::string out;
    bool afterHour = false;
    // Hours 0 and 12 both write 12; hour 13 writes 1.
    const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
    bool twelveHour = false;
    // Format writes the hour in 12-hour form when the pattern holds an AM/PM marker anywhere.
    for (std::size_t i = 0; i < sPattern.size(); ++i)
        if (StartsWithIgnoreCase(sPattern, i, "AM/PM") || StartsWithIgnoreCase(sPattern, i, "A/P") ||
            StartsWithIgnoreCase(sPattern, i, "AMPM"))
            twelveHour = true;
    std::size_t i = 0;
    while (i < sPattern.size()) {
        const char c = sPattern[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"') {
            const std::size_t close = sPattern.find('"', i + 1);
            if (close == std::string::npos) return std::nullopt;
            out.append(sPattern, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= sPattern.size()) return std::nullopt;
            out += sPattern[i + 1];
            i += 2;
            continue;
        }
        // The marker's case follows the pattern's first letter: "AM/PM" writes AM or PM, and
        // "am/pm" writes am or pm. "AMPM", tested next, always writes upper case.
        if (StartsWithIgnoreCase(sPattern, i, "AM/PM") || StartsWithIgnoreCase(sPattern, i, "A/P")) {
            const bool full = StartsWithIgnoreCase(sPattern, i, "AM/PM");
            const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
            std::string marker = when.hour < 12 ? (full ? "am" : "a") : (full ? "pm" : "p");
            if (upper)
                for (char& m : marker) m = static_cast<char>(std::toupper(static_cast<unsigned char>(m)));
            out += marker;
            i += full ? 5 : 3;
            continue;
        }
        if (StartsWithIgnoreCase(sPattern, i, "AMPM")) {
            out += when.hour < 12 ? "AM" : "PM";
            i += 4;
            continue;
        }
        const std::size_t n = RunLength(sPattern, i);
        switch (lower) {
        case 'd':
            if (n == 1)
                out += std::to_string(when.day);
            else if (n == 2)
                out += Padded(when.day, 2);
            else if (n == 3)
                out += std::string(kDays[static_cast<std::size_t>(Weekday(when) - 1)]).substr(0, 3);
            else
                out += kDays[static_cast<std::size_t>(Weekday(when) - 1)];
            afterHour = false;
            break;
        case 'm':
            // Only one or two m's become minutes; "hh:mmm" still writes the month's short name.
            if (afterHour && n <= 2)
                out += n == 1 ? std::to_string(when.minute) : Padded(when.minute, 2);
            else if (n == 1)
                out += std::to_string(when.month);
            else if (n == 2)
                out += Padded(when.month, 2);
            else if (n == 3)
                out += std::string(kMonths[static_cast<std::size_t>(when.month - 1)]).substr(0, 3);
            else
                out += kMonths[static_cast<std::size_t>(when.month - 1)];
            afterHour = false;
            break;
        case 'y':
            // One y is the day of the year, two or three are the year's last two digits, and four
            // or more are the full year padded to four.
            if (n == 1)
                out += std::to_string(DayOfYear(when));
            else if (n <= 3)
                out += Padded(when.year % 100, 2);
            else
                out += Padded(when.year, 4);
            afterHour = false;
            break;
        case 'q': out += std::to_string((when.month - 1) / 3 + 1); break;
        // Two or more w's write the week of the year in blocks of seven days from 1 January: day 8
        // is week 2.
        case 'w': out += n == 1 ? std::to_string(Weekday(when)) : std::to_string((DayOfYear(when) - 1) / 7 + 1); break;
        case 'h': {
            const int h = twelveHour ? hour12 : when.hour;
            out += n == 1 ? std::to_string(h) : Padded(h, 2);
            // The flag stays true through ':' and ' ', so "hh:mm" at 14:05 writes "14:05".
            afterHour = true;
            i += n;
            continue;
        }
        case 'n': out += n == 1 ? std::to_string(when.minute) : Padded(when.minute, 2); break;
        case 's': out += n == 1 ? std::to_string(when.second) : Padded(when.second, 2); break;
        default:
            out += c;
            // A separator between an hour and its minutes keeps "h:mm" a time.
            if (c != ':' && c != ' ') afterHour = false;
            ++i;
            continue;
        }
        i += n;
    }
    return out;
}

}  // namespace vantix::generate
