#pragma once
// Dates and times written with the pattern letters of the Basic Format function: d dd ddd dddd,
// m mm mmm mmmm (minutes right after an hour), yy yyyy y, q, w ww, h hh, n nn, s ss, AM/PM am/pm
// A/P a/p AMPM, "literal" and \x; every other character is copied. Names are English.

#include <optional>
#include <string>

#include "generate/generate_context.h"

namespace vantix::generate {

// Nothing when the pattern cannot be read (an unclosed quote, a final backslash).
std::optional<std::string> sFormatDateTime(const LocalDateTime& when, const std::string& sPattern);

}  // namespace vantix::generate
