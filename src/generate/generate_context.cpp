/*
 * Reads the local clock for the template variables and gathers the settings' naming prefixes into
 * the form the type lookups take.
 */
#include "generate/generate_context.h"

#include <ctime>

namespace vantix::generate {

// localtime_r fills a broken-down local time in which tm_year counts from 1900 and tm_mon from 0,
// so both are shifted: tm_mon 11 becomes month 12.
LocalDateTime CurrentLocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// The four class-like prefixes come from named settings; each scalar type's prefix is looked up
// through TypePrefix by the number it takes for that type.
code::TypePrefixOptions TypePrefixesOf(const settings::Settings& objSettings) {
    code::TypePrefixOptions prefixes;
    prefixes.Object = objSettings.objectPrefix;
    prefixes.Enum = objSettings.enumPrefix;
    prefixes.Collection = objSettings.collectionPrefix;
    prefixes.Control = objSettings.controlPrefix;
    prefixes.Integer = objSettings.TypePrefix(2);
    prefixes.Long = objSettings.TypePrefix(3);
    prefixes.Single = objSettings.TypePrefix(4);
    prefixes.Double = objSettings.TypePrefix(5);
    prefixes.Currency = objSettings.TypePrefix(6);
    prefixes.Date = objSettings.TypePrefix(7);
    prefixes.String = objSettings.TypePrefix(8);
    prefixes.Boolean = objSettings.TypePrefix(11);
    prefixes.Variant = objSettings.TypePrefix(12);
    prefixes.Byte = objSettings.TypePrefix(17);
    return prefixes;
}

}  // namespace vantix::generate
