#pragma once

#include "engine/render/color32.h"

namespace engine::testing {

// Opaque colours that pixel checks of rendered frames compare against.
inline constexpr Color32 kBlack{0, 0, 0, 255};
inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kYellow{255, 255, 0, 255};
inline constexpr Color32 kMagenta{255, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};

}  // namespace engine::testing
