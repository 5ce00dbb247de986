/*
 * Paints small flag pictures in code and hands them out by language index. FlagSprite checks the
 * index, and on first use has PaintFlag compute every pixel through Paint, registers the sprite as
 * a resource and remembers it. Paint works in fractions of the picture, so its shapes do not
 * depend on the pixel size.
 */
#include "game/ui/popups/localisation/flag_sprites.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

using engine::Color32;
const Color32 kBlack{20, 20, 20, 255};
const Color32 kWhite{250, 250, 250, 255};
const Color32 kRed{214, 40, 40, 255};
const Color32 kGold{255, 206, 0, 255};
const Color32 kBlue{0, 56, 168, 255};
const Color32 kGreen{0, 140, 69, 255};

// A value exactly on a border belongs to the later band. Across 48 columns this gives 16 each;
// down 32 rows it gives 11, 10 and 11.
Color32 Bands(float t, Color32 first, Color32 second, Color32 third) {
  return t < 1 / 3.0f ? first : t < 2 / 3.0f ? second : third;
}

// The radius is a fraction of the height: 0.3 is 9.6 pixels down, and also 9.6 across, where it is
// 0.2 of the width.
bool InDisc(float u, float v, float cu, float cv, float radius) {
  // The picture is 3:2, so across counts 1.5 times as far.
  return std::hypot((u - cu) * 1.5f, v - cv) < radius;
}

// The colour at u across (from the left) and v down (from the top), both fractions of the picture.
Color32 Paint(size_t language, float u, float v) {
  // The cases follow the order of GameConfig::LANGUAGES_CODE, so reordering that list requires
  // reordering them too.
  switch (language) {
    case 0:
      return Bands(v, kBlack, kRed, kGold);
    case 1: {
      const bool cross = std::abs(u - 0.5f) < 0.07f || std::abs(v - 0.5f) < 0.1f;
      const bool edge = std::abs(u - 0.5f) < 0.12f || std::abs(v - 0.5f) < 0.18f;
      // The cross lies inside the wider edge, so it must be tested first or white would cover it.
      return cross ? kRed : edge ? kWhite : kBlue;
    }
    case 2:
      return v < 0.25f || v >= 0.75f ? kRed : kGold;
    case 3:
      return Bands(u, kBlue, kWhite, kRed);
    case 4:
      return Bands(u, kGreen, kWhite, kRed);
    case 5:
      return InDisc(u, v, 0.5f, 0.5f, 0.3f) ? kRed : kWhite;
    case 6:
      return InDisc(u, v, 0.5f, 0.5f, 0.27f) ? (v < 0.5f ? kRed : kBlue) : kWhite;
    case 7:
      return u < 0.4f ? kGreen : kRed;
    case 8:
      return Bands(v, kWhite, kBlue, kRed);
    case 9:
      return InDisc(u, v, 0.5f, 0.5f, 0.25f) ? kGold : kRed;
    default:
      return InDisc(u, v, 0.18f, 0.28f, 0.16f) ? kGold : kRed;
  }
}

std::unique_ptr<engine::Sprite> PaintFlag(size_t language) {
  return engine::Sprite::Owning(engine::Texture2D::Painted(kWidth, kHeight, [language](int x, int y) {
    // Half a pixel is added to sample at the pixel's centre: column 0 gives about 0.01 and column
    // 47 about 0.99.
    const float u = (static_cast<float>(x) + 0.5f) / kWidth;
    const float v = 1 - (static_cast<float>(y) + 0.5f) / kHeight;  // texture rows go up
    return Paint(language, u, v);
  }));
}

}  // namespace

engine::Sprite* FlagSprite(int languageIndex) {
  const std::vector<std::string>& codes = GameConfig::LANGUAGES_CODE;
  if (languageIndex < 0 || static_cast<size_t>(languageIndex) >= codes.size()) return nullptr;
  static std::vector<engine::Ref<engine::Sprite>> painted;
  // Done before the slot reference is taken, since resizing can move the elements. Slots already
  // filled are kept.
  painted.resize(codes.size());
  engine::Ref<engine::Sprite>& slot = painted[static_cast<size_t>(languageIndex)];
  if (!slot) {
    const std::string path = "Sprites/Flags/" + codes[static_cast<size_t>(languageIndex)];
    // Registering takes over the painted sprite; the slot and the callers only refer to it and
    // must not delete it.
    engine::Resources::Register(path, PaintFlag(static_cast<size_t>(languageIndex)));
    slot = engine::Resources::Load<engine::Sprite>(path);
  }
  return slot.Get();
}

}  // namespace tapline
