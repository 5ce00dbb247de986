#include "engine/font/font_pool.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

FontPool::FontPool() {
  // SDL_ttf counts its initialisations, so every pool can hold one.
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("font: SDL_ttf could not start: ") + TTF_GetError());
}

FontPool::~FontPool() {
  for (auto& [key, open] : open_) TTF_CloseFont(open.font);
  if (ready_) TTF_Quit();
}

int FontPool::AddFace(const FontFile& file) {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].file == file) return static_cast<int>(i);
  faces_.emplace_back().file = file;
  return static_cast<int>(faces_.size() - 1);
}

bool FontPool::Provides(int face, char32_t codePoint) {
  // Glyph coverage does not depend on size or synthesised style.
  TTF_Font* font = Get(face, 16, false, false);
  return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

TTF_Font* FontPool::Get(int face, int size, bool bold, bool italic) {
  if (!ready_ || face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
  Face& entry = faces_[face];
  if (entry.broken) return nullptr;
  size = std::clamp(size, 1, kMaxFontSize);
  const int style = (bold ? 1 : 0) | (italic ? 2 : 0);
  Open& open = open_[KeyOf(face, size, style)];
  open.lastUse = ++clock_;
  if (open.font) return open.font;

  std::optional<FontVariant>& variant = entry.variants[style];
  if (!variant) variant = FontCatalog::FindVariant(entry.file, bold, italic);
  open.font = TTF_OpenFontIndex(variant->file.path.c_str(), size, variant->file.index);
  if (!open.font && !(variant->file == entry.file)) {
    Log::Warning("font: cannot open " + variant->file.Label() + "; synthesising the style instead");
    variant = FontVariant{entry.file, bold, italic};
    open.font = TTF_OpenFontIndex(entry.file.path.c_str(), size, entry.file.index);
  }
  if (!open.font) {
    Log::Warning("font: cannot open " + entry.file.Label() + ": " + TTF_GetError());
    entry.broken = true;
    open_.erase(KeyOf(face, size, style));
    return nullptr;
  }
  int ttfStyle = TTF_STYLE_NORMAL;
  if (variant->synthBold) ttfStyle |= TTF_STYLE_BOLD;
  if (variant->synthItalic) ttfStyle |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(open.font, ttfStyle);
  return open.font;
}

void FontPool::Trim() {
  if (open_.size() <= kMaxOpenFonts) return;
  std::vector<std::pair<uint64_t, uint64_t>> byAge;  // last use, key
  for (const auto& [key, open] : open_) byAge.emplace_back(open.lastUse, key);
  std::sort(byAge.begin(), byAge.end());
  for (size_t i = 0; i + kMaxOpenFonts < byAge.size(); ++i) {
    auto it = open_.find(byAge[i].second);
    TTF_CloseFont(it->second.font);
    open_.erase(it);
  }
}

}  // namespace engine
