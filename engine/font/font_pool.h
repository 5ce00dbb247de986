#pragma once

#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/font/font_catalog.h"

namespace engine {

// The fonts of one FontSystem, opened through SDL2_ttf in the styles text asks for. Each face and style is
// one open font, set to the size asked for at each Get: a font of its own per size would hold its own
// FreeType face, glyph cache and shaping tables (some 140 KB), and a text fitted to its box tries several
// sizes. A font stays open until Trim finds it among the least recently used ones, so pointers from Get
// are good until the next Trim, at the size asked for until the next Get of its face and style.
class FontPool {
 public:
  static constexpr size_t kMaxOpenFonts = 32;
  static constexpr int kMaxFontSize = 512;

  FontPool();
  ~FontPool();
  FontPool(const FontPool&) = delete;
  FontPool& operator=(const FontPool&) = delete;

  // The id of a face, the same for the same file.
  int AddFace(const FontFile& file);
  // A face that cannot be opened provides nothing. Neither call changes the size of an open font.
  bool Provides(int face, char32_t codePoint);
  bool Opens(int face) { return Regular(face) != nullptr; }
  // The face at a size (clamped to 1..kMaxFontSize) in a style; null when its file cannot be opened
  // (logged once).
  TTF_Font* Get(int face, int size, bool bold, bool italic);
  // Closes the least recently used fonts past `keep`.
  void Trim(size_t keep = kMaxOpenFonts);
  size_t OpenFonts() const { return open_.size(); }
  // How often a font was opened or set to another size: each loads that size's metrics and glyphs anew.
  size_t SizesSet() const { return sizesSet_; }
  // Font files mapped into memory: each once, however many sizes and styles are opened from it.
  size_t MappedFiles() const;
  // Styles of faces that fontconfig was asked for (those of the known faces are not).
  size_t FontconfigAsks() const { return fontconfigAsks_; }

 private:
  struct Face {
    FontFile file;
    std::array<std::optional<FontVariant>, 4> variants;  // by style bits: 1 bold, 2 italic
    bool broken = false;
  };
  struct Open {
    TTF_Font* font = nullptr;
    int size = 0;
    uint64_t lastUse = 0;
  };
  // A font file's bytes, mapped read-only for the pool's life: opened from a path, each size would read
  // the file again through a seek and a read per access (thousands of calls at start).
  struct Mapped {
    const uint8_t* data = nullptr;
    size_t size = 0;
  };
  TTF_Font* OpenFile(const FontFile& file, int size);
  // The open font of the face and style, opened at `size` when it is not open yet; null when the file
  // cannot be opened.
  Open* Find(int face, int style, int size);
  // The face's regular font at whatever size it is at.
  TTF_Font* Regular(int face);
  static uint64_t KeyOf(int face, int style) { return (uint64_t(uint32_t(face)) << 2) | uint32_t(style); }

  bool ready_ = false;
  std::vector<Face> faces_;
  std::unordered_map<std::string, Mapped> mapped_;  // by path; no data: opened by its path instead
  std::unordered_map<uint64_t, Open> open_;
  uint64_t clock_ = 0;
  size_t sizesSet_ = 0;
  size_t fontconfigAsks_ = 0;
};

}  // namespace engine
