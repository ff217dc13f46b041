#pragma once
// Form models measure in twips; the screen in pixels.

namespace vantix::app {

// A twip is a fifteenth of a pixel at the usual 96 dots an inch.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace vantix::app
