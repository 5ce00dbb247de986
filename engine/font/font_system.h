#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/font/text_style.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

// A text set into a texture: white glyphs (rich-text colours baked in) on transparent pixels, for the
// widget to tint. The text is set width × height: box-sized when a box is given, else as large as the
// text. The texture holds only its part with ink, at (left, top) from the upper left; it is null when
// there is nothing to draw.
struct RenderedText {
  Ref<Texture2D> texture;
  int width = 0, height = 0;
  int left = 0, top = 0;
  int usedFontSize = 0;
};

// Sets text for one World: fonts from a fallback chain covering Latin, Vietnamese, Cyrillic, Japanese,
// Korean and Chinese (the known faces, then fontconfig's), laid out and drawn with SDL2_ttf into textures
// it owns.
class FontSystem : public WorldService {
 public:
  explicit FontSystem(World& world);
  ~FontSystem() override;
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;

  // The texture cache holds at most this many texts (and 64 MiB of pixels), and only those drawn in the
  // last kUnseenFrames frames.
  static constexpr size_t kMaxCachedTextures = 512;
  static constexpr int64_t kUnseenFrames = 10;

  static FontSystem& Current();

  // Cached by (text, style, box): the same input gives the same texture while it stays in the cache.
  // A box side of 0 or less is unbounded (no wrapping when the width is). Call it each frame the text
  // is drawn: textures not asked for in the current frame may be dropped once the cache is full, those
  // not asked for in the last kUnseenFrames frames are dropped, and their handles then read null.
  RenderedText Render(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight);
  // The size of the laid-out text, wrapped at `boxWidth` when it is positive (and wrap is on), else on
  // one line per explicit line break (marquee width).
  Vector2 PreferredSize(std::string_view utf8, const TextStyle& style, int boxWidth = 0);
  // Some font of the built-in chain has the glyph.
  bool CanRender(char32_t codepoint) const;
  // The font files of the built-in chain as text in `language` tries them (see TextStyle::language),
  // in fallback order ("path" or "path#index" for collections).
  std::vector<std::string> ChainFiles(std::string_view language = {}) const;

  // Texts whose textures the cache holds.
  size_t CachedTextures() const;
  // Faces open in a style, one for all the sizes texts are laid out at (the least recently used close
  // past 32, and all of them when another scene is loaded).
  size_t OpenFonts() const;
  // How often a face was opened or set to another size.
  size_t FontSizesSet() const;
  // Font files read: each is mapped once, whatever the sizes and styles opened from it.
  size_t MappedFontFiles() const;
  // How often fontconfig was asked for faces (a chain's later faces, a family, a style of a face that is
  // not known): texts drawn from the known faces alone ask nothing.
  size_t FontconfigAsks() const;
  // Texts laid out (each size a best fit tries is one), for a set text or a size asked.
  size_t LayoutsMade() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
