/*
 * Loads a dialog's saved width and height from the user store and centres that size on the given
 * screen; SaveFormSize writes both values back. Each value is stored under the form's name plus
 * "Width" or "Height", and both functions use the same names.
 */
#include "settings/form_size.h"

#include "settings/registry.h"

namespace vantix::settings {

std::optional<FormPlacement> GetSavedFormPlacement(platform::UserStore& objStore, const std::string& sAddInKey,
                                                   const std::string& sFormName, std::int32_t lScreenWidth,
                                                   std::int32_t lScreenHeight) {
    std::int32_t lWidth = 0;
    std::int32_t lHeight = 0;
    // The default of 0 makes a value that cannot be read look the same as one that was never
    // saved, and the check below treats both cases alike.
    GetRegistryValue(objStore, sAddInKey, sFormName + "Width", 0, lWidth);
    GetRegistryValue(objStore, sAddInKey, sFormName + "Height", 0, lHeight);
    if (lWidth == 0 || lHeight == 0) return std::nullopt;
    // 64-bit arithmetic, so that stored extremes cannot overflow.
    const auto centre = [](std::int32_t screen, std::int32_t size) {
        // The offset is half the spare room, truncated toward zero. A 15360-wide screen and a
        // 6000-wide form give (15360 - 6000) / 2 = 4680. A form wider than the screen gets a
        // negative offset: (1000 - 1201) / 2 = -100.
        return static_cast<std::int32_t>((static_cast<std::int64_t>(screen) - size) / 2);
    };
    return FormPlacement{centre(lScreenWidth, lWidth), centre(lScreenHeight, lHeight), lWidth, lHeight};
}

bool SaveFormSize(platform::UserStore& objStore, const std::string& sAddInKey, const std::string& sFormName,
                  std::int32_t lWidth, std::int32_t lHeight) {
    // Both writes run before their results are combined, so a failed width write still attempts
    // the height.
    const bool bWidth = bSetRegistryValue(objStore, sAddInKey, sFormName + "Width", lWidth);
    const bool bHeight = bSetRegistryValue(objStore, sAddInKey, sFormName + "Height", lHeight);
    return bWidth && bHeight;
}

}  // namespace vantix::settings
