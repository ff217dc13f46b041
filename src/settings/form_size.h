#pragma once
// The last size of a resizable dialog, kept in the add-in's registry key under the form's name
// followed by "Width" and "Height", in twips.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/user_store.h"

namespace vantix::settings {

struct FormPlacement {
    std::int32_t lLeft = 0;
    std::int32_t lTop = 0;
    std::int32_t lWidth = 0;
    std::int32_t lHeight = 0;
};

// The saved size centred on a screen of the given size; nothing when either value is missing or
// 0, and the dialog keeps its designed size and position.
std::optional<FormPlacement> GetSavedFormPlacement(platform::UserStore& objStore, const std::string& sAddInKey,
                                                   const std::string& sFormName, std::int32_t lScreenWidth,
                                                   std::int32_t lScreenHeight);
bool SaveFormSize(platform::UserStore& objStore, const std::string& sAddInKey, const std::string& sFormName,
                  std::int32_t lWidth, std::int32_t lHeight);

}  // namespace vantix::settings
