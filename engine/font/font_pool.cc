#include "engine/font/font_pool.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>

#include "engine/core/log.h"

namespace engine {

FontPool::FontPool() {
  // SDL_ttf counts its initialisations, so every pool can hold one.
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("font: SDL_ttf could not start: ") + TTF_GetError());
}

namespace {

// The whole of `path`, mapped read-only; no data when it cannot be opened, is empty or is over the 2 GiB
// a memory stream can hold.
std::pair<const uint8_t*, size_t> MapFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {nullptr, 0};
  struct stat info {};
  void* data = MAP_FAILED;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= INT_MAX)
    data = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return {nullptr, 0};
  return {static_cast<const uint8_t*>(data), static_cast<size_t>(info.st_size)};
}

}  // namespace

FontPool::~FontPool() {
  for (auto& [key, open] : open_) TTF_CloseFont(open.font);
  if (ready_) TTF_Quit();
  for (auto& [path, file] : mapped_)
    if (file.data) ::munmap(const_cast<uint8_t*>(file.data), file.size);
}

size_t FontPool::MappedFiles() const {
  return static_cast<size_t>(
      std::count_if(mapped_.begin(), mapped_.end(), [](const auto& entry) { return entry.second.data; }));
}

TTF_Font* FontPool::OpenFile(const FontFile& file, int size) {
  auto [it, added] = mapped_.try_emplace(file.path);
  if (added) std::tie(it->second.data, it->second.size) = MapFile(file.path);
  const Mapped& bytes = it->second;
  if (!bytes.data) return TTF_OpenFontIndex(file.path.c_str(), size, file.index);
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size));
  return source ? TTF_OpenFontIndexRW(source, 1, size, file.index) : nullptr;
}

int FontPool::AddFace(const FontFile& file) {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].file == file) return static_cast<int>(i);
  faces_.emplace_back().file = file;
  return static_cast<int>(faces_.size() - 1);
}

bool FontPool::Provides(int face, char32_t codePoint) {
  // Glyph coverage does not depend on size or synthesised style.
  TTF_Font* font = Regular(face);
  return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

TTF_Font* FontPool::Regular(int face) {
  constexpr int kFirstSize = 16;
  Open* open = Find(face, 0, kFirstSize);
  return open ? open->font : nullptr;
}

TTF_Font* FontPool::Get(int face, int size, bool bold, bool italic) {
  size = std::clamp(size, 1, kMaxFontSize);
  Open* open = Find(face, (bold ? 1 : 0) | (italic ? 2 : 0), size);
  if (!open) return nullptr;
  if (open->size != size) {
    // Fails only for a bitmap font without that size, which then stays at the size it has.
    if (TTF_SetFontSize(open->font, size) == 0)
      open->size = size;
    else
      Log::Warning(std::string("font: cannot set size ") + std::to_string(size) + ": " + TTF_GetError());
    ++sizesSet_;
  }
  return open->font;
}

FontPool::Open* FontPool::Find(int face, int style, int size) {
  if (!ready_ || face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
  Face& entry = faces_[face];
  if (entry.broken) return nullptr;
  Open& open = open_[KeyOf(face, style)];
  open.lastUse = ++clock_;
  if (open.font) return &open;

  std::optional<FontVariant>& variant = entry.variants[style];
  if (!variant) variant = FontCatalog::KnownVariant(entry.file, (style & 1) != 0, (style & 2) != 0);
  if (!variant) {
    ++fontconfigAsks_;
    variant = FontCatalog::FindVariant(entry.file, (style & 1) != 0, (style & 2) != 0);
  }
  open.font = OpenFile(variant->file, size);
  if (!open.font && !(variant->file == entry.file)) {
    Log::Warning("font: cannot open " + variant->file.Label() + "; synthesising the style instead");
    variant = FontVariant{entry.file, (style & 1) != 0, (style & 2) != 0};
    open.font = OpenFile(entry.file, size);
  }
  if (!open.font) {
    Log::Warning("font: cannot open " + entry.file.Label() + ": " + TTF_GetError());
    entry.broken = true;
    open_.erase(KeyOf(face, style));
    return nullptr;
  }
  open.size = size;
  ++sizesSet_;
  int ttfStyle = TTF_STYLE_NORMAL;
  if (variant->synthBold) ttfStyle |= TTF_STYLE_BOLD;
  if (variant->synthItalic) ttfStyle |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(open.font, ttfStyle);
  // Unhinted: at the game's sizes the antialiased outlines look as the hinted ones do, and running the
  // face's hinting programs for every glyph at every size was the most of the first frame's text setting.
  TTF_SetFontHinting(open.font, TTF_HINTING_NONE);
  return &open;
}

void FontPool::Trim(size_t keep) {
  if (open_.size() <= keep) return;
  std::vector<std::pair<uint64_t, uint64_t>> byAge;  // last use, key
  for (const auto& [key, open] : open_) byAge.emplace_back(open.lastUse, key);
  std::sort(byAge.begin(), byAge.end());
  for (size_t i = 0; i + keep < byAge.size(); ++i) {
    auto it = open_.find(byAge[i].second);
    TTF_CloseFont(it->second.font);
    open_.erase(it);
  }
}

}  // namespace engine
