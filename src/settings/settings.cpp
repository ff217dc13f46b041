#include "settings/settings.h"

#include <utility>

namespace vantix::settings {

namespace {

constexpr std::int32_t kMaxSixteenBit = 32767;

std::int16_t SixteenBitOr(std::int32_t value, std::int16_t fallback) {
    return value >= 1 && value <= kMaxSixteenBit ? static_cast<std::int16_t>(value) : fallback;
}

// The type prefixes by VarType code.
std::string Settings::*TypePrefixMember(int varType) {
    static const std::pair<int, std::string Settings::*> kVarTypes[] = {
        {2, &Settings::integerPrefix}, {3, &Settings::longPrefix},     {4, &Settings::singlePrefix},
        {5, &Settings::doublePrefix},  {6, &Settings::currencyPrefix}, {7, &Settings::datePrefix},
        {8, &Settings::stringPrefix},  {11, &Settings::booleanPrefix}, {12, &Settings::variantPrefix},
        {17, &Settings::bytePrefix},
    };
    for (const auto& [code, member] : kVarTypes)
        if (code == varType) return member;
    return nullptr;
}

}  // namespace

std::int16_t Settings::MaxCharactersPerLineOrDefault() const {
    return SixteenBitOr(maxCharactersPerLine, kDefaultMaxNumberOfCharactersPerLine);
}

std::int16_t Settings::LineNumberIncrementOrDefault() const {
    return SixteenBitOr(lineNumberIncrement, kDefaultLineNumberIncrement);
}

std::string Settings::TypePrefix(int varType) const {
    auto member = TypePrefixMember(varType);
    return member ? this->*member : std::string();
}

void Settings::SetTypePrefix(int varType, std::string prefix) {
    if (auto member = TypePrefixMember(varType)) this->*member = std::move(prefix);
}

}  // namespace vantix::settings
