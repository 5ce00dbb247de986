#include "engine/font/font_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/font/font_chain.h"
#include "engine/font/font_pool.h"
#include "engine/font/lru_cache.h"
#include "engine/font/rich_text.h"
#include "engine/font/text_layout.h"
#include "engine/font/text_raster.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"

namespace engine {

namespace {

constexpr size_t kMaxTextureBytes = 64u << 20;
constexpr size_t kMaxSizes = 2048;

std::filesystem::path FontNamePath(std::string_view name) {
  return std::filesystem::path(std::string(name));
}

// The game's content names its built-in font after a font it does not ship.
bool IsBuiltInFont(std::string_view name) {
  return name.empty() || Strings::EqualsIgnoreCase(FontNamePath(name).stem().string(), "Arial");
}

bool IsFontFileName(std::string_view name) {
  const std::string extension = FontNamePath(name).extension().string();
  return Strings::EqualsIgnoreCase(extension, ".ttf") || Strings::EqualsIgnoreCase(extension, ".otf") ||
         Strings::EqualsIgnoreCase(extension, ".ttc");
}

// A font file of the game's assets by path.
std::optional<FontFile> FindAssetFont(std::string_view name) {
  if (!IsFontFileName(name)) return std::nullopt;
  auto path = Files::ResolveUnder(Resources::Root(), name);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  return FontFile{path->string(), 0, FontNamePath(name).stem().string()};
}

template <class T>
void Put(std::string& key, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

std::string CacheKey(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
  std::string key;
  key.reserve(text.size() + style.font.size() + style.language.size() + 64);
  for (int value : {style.fontSize, style.minSize, style.maxSize, static_cast<int>(style.alignment), boxWidth,
                    boxHeight, static_cast<int>(style.font.size()), static_cast<int>(style.language.size())})
    Put(key, value);
  for (float value : {style.lineSpacing, style.outlineDistance, style.shadowDistance}) Put(key, value);
  for (bool value : {style.bold, style.italic, style.richText, style.wrap, style.bestFit}) Put(key, value);
  key += style.font;
  key += style.language;
  key += text;
  return key;
}

// Text past the cap is cut at a character boundary, so one hostile string cannot stall a frame.
std::string_view CapText(std::string_view text) {
  if (text.size() <= kMaxRichTextBytes) return text;
  size_t cut = kMaxRichTextBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  Log::Warning("font: a text of " + std::to_string(text.size()) + " bytes was cut to " + std::to_string(cut));
  return text.substr(0, cut);
}

std::vector<TextRun> RunsOf(std::string_view utf8, const TextStyle& style) {
  const std::string_view text = CapText(utf8);
  if (style.richText) return ParseRichText(text).ValueOr({});
  std::vector<TextRun> runs;
  if (!text.empty()) runs.emplace_back().text = text;
  return runs;
}

int ClampFontSize(int size) {
  return std::clamp(size, 1, FontPool::kMaxFontSize);
}

}  // namespace

class FontSystem::Impl {
 public:
  explicit Impl(World& world) : world_(world) {
    // The faces a scene opened go with it: the next one lays out other texts at other sizes (a song's
    // name fitted to its box), and kept they would fill the pool, some 140 KB a face, song after song.
    sceneGoneHook_ = world_.AddPhaseHook(World::Phase::SceneGone, [this] { pool_.Trim(0); });
  }
  ~Impl() { world_.RemovePhaseHook(sceneGoneHook_); }

  RenderedText Render(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight) {
    std::string key = CacheKey(utf8, style, boxWidth, boxHeight);
    DropUnseen();
    if (Entry* hit = textures_.Find(key)) {
      hit->lastFrame = Time::FrameCount();
      return hit->result;
    }
    Drawn drawn = Draw(utf8, style, boxWidth, boxHeight);
    RenderedText result{.usedFontSize = drawn.fontSize};
    if (drawn.picture.pixels.empty()) return result;
    result.width = drawn.picture.width;
    result.height = drawn.picture.height;
    InkedPart part = CutToInk(drawn.picture);
    if (part.image.Empty()) return result;

    result.left = part.left;
    result.top = part.top;
    const size_t bytes = part.image.pixels.size();
    // The renderer frees the pixels once its copy is made (the text is held once); a later read of
    // them sets the text again.
    std::unique_ptr<Texture2D> texture = Texture2D::FromRemade(
        std::move(part.image), [this, text = std::string(utf8), style, boxWidth, boxHeight] {
          return CutToInk(Draw(text, style, boxWidth, boxHeight).picture).image;
        });
    texture->SetName("Text");
    result.texture = texture.get();
    textures_.Insert(std::move(key), Entry{std::move(texture), result, bytes, Time::FrameCount()});
    textureBytes_ += bytes;
    TrimTextures();
    return result;
  }

  Vector2 PreferredSize(std::string_view utf8, const TextStyle& style, int boxWidth) {
    std::string key = CacheKey(utf8, style, boxWidth, -1);
    if (Vector2* hit = sizes_.Find(key)) return *hit;
    pool_.Trim();
    const std::vector<TextRun> runs = RunsOf(utf8, style);
    Vector2 size;
    if (!runs.empty()) {
      const TextLayout layout = Lay(runs, style, ClampFontSize(style.fontSize),
                                    style.wrap && boxWidth > 0 ? boxWidth : 0, ChainFor(style));
      size = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
    }
    sizes_.Insert(std::move(key), size);
    if (sizes_.Size() > kMaxSizes) sizes_.DropOldest();
    return size;
  }

  bool CanRender(char32_t codePoint) { return ChainFor(TextStyle{}).Provides(codePoint, pool_); }
  size_t CachedTextures() const { return textures_.Size(); }
  size_t OpenFonts() const { return pool_.OpenFonts(); }
  size_t FontSizesSet() const { return pool_.SizesSet(); }
  size_t MappedFontFiles() const { return pool_.MappedFiles(); }
  size_t FontconfigAsks() const { return fontconfigAsks_ + pool_.FontconfigAsks(); }
  size_t LayoutsMade() const { return layoutsMade_; }

 private:
  struct Drawn {
    Image picture;  // no pixels when there is nothing to draw
    int fontSize = 0;
  };

  Drawn Draw(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight) {
    pool_.Trim();
    FontChain& chain = ChainFor(style);
    const std::vector<TextRun> runs = RunsOf(utf8, style);
    const int wrap = style.wrap && boxWidth > 0 ? boxWidth : 0;
    TextLayout layout;
    const int size = style.bestFit ? BestFit(runs, style, boxWidth, boxHeight, chain, layout)
                                   : ClampFontSize(style.fontSize);
    if (!style.bestFit) layout = Lay(runs, style, size, wrap, chain);
    if (runs.empty() || layout.lines.empty()) return {Image(), size};
    const int width = std::clamp(boxWidth > 0 ? boxWidth : layout.width, 1, Texture2D::kMaxSize);
    const int height = std::clamp(boxHeight > 0 ? boxHeight : layout.height, 1, Texture2D::kMaxSize);
    return {RasterizeText(layout, style, width, height, pool_), size};
  }

  struct Entry {
    std::unique_ptr<Texture2D> texture;
    RenderedText result;
    size_t bytes = 0;
    int64_t lastFrame = 0;
  };

  // The style's font (when it names one) before the built-in faces in the order of its language.
  FontChain& ChainFor(const TextStyle& style) {
    const std::string name = IsBuiltInFont(style.font) ? std::string() : style.font;
    const std::string_view script = FontCatalog::CjkScriptOf(style.language);
    const std::string key = name + '\n' + std::string(script);
    if (auto it = chains_.find(key); it != chains_.end()) return it->second;
    std::vector<int> faces;
    if (!name.empty()) {
      // Else an installed family by the name without extension.
      std::optional<FontFile> file = FindAssetFont(name);
      if (!file) {
        ++fontconfigAsks_;
        file = FontCatalog::FindFamily(FontNamePath(name).stem().string());
      }
      if (file) {
        faces.push_back(pool_.AddFace(*file));
      } else {
        Log::Warning("font: " + Strings::QuoteForMessage(name) +
                     " is not installed; using the built-in fonts");
      }
    }
    // The known faces draw most text; fontconfig is asked for the rest of the chain only when a text
    // needs a glyph they lack.
    for (const FontFile& file : FontCatalog::KnownFaces()) faces.push_back(pool_.AddFace(file));
    const std::string language = style.language;
    auto more = [this, language] {
      ++fontconfigAsks_;
      std::vector<int> rest;
      for (const FontFile& file : FontCatalog::ChainFor(language)) rest.push_back(pool_.AddFace(file));
      if (rest.empty()) Log::Error("font: no font is installed; text is not drawn");
      return rest;
    };
    return chains_.emplace(key, FontChain(std::move(faces), more)).first->second;
  }

  TextLayout Lay(const std::vector<TextRun>& runs, const TextStyle& style, int size, int wrap,
                 FontChain& chain) {
    ++layoutsMade_;
    return LayOutText(runs, LayoutOptions{size, style.bold, style.italic, style.lineSpacing, wrap}, chain,
                      pool_);
  }

  // The largest size in [minSize, maxSize] whose layout fits the box without breaking a word (minSize when
  // none does); the layout at that size goes to `layout`. Each size laid out sets the font's size and loads
  // its glyphs, so the search starts where the answer usually is: the largest size (a short label fits it),
  // then the size the overflow at the largest points to (a line's width grows in step with its size, a
  // wrapped text's height about with its square), then steps out from there, doubling, and bisects what is
  // left.
  int BestFit(const std::vector<TextRun>& runs, const TextStyle& style, int boxWidth, int boxHeight,
              FontChain& chain, TextLayout& layout) {
    const int wrap = style.wrap && boxWidth > 0 ? boxWidth : 0;
    const int low = ClampFontSize(style.minSize);
    const int high = std::max(low, ClampFontSize(style.maxSize));
    int fitting = low - 1, failing = high + 1;  // the largest size known to fit, the smallest known not to
    double shrink = 1;                          // what the last layout's size would take to fit, about
    const auto probe = [&](int size) {
      TextLayout candidate = Lay(runs, style, size, wrap, chain);
      shrink = 1;
      if (boxWidth > 0 && candidate.width > boxWidth)
        shrink = std::min(shrink, double(boxWidth) / candidate.width);
      if (boxHeight > 0 && candidate.height > boxHeight) {
        const double heights = double(boxHeight) / candidate.height;
        shrink = std::min(shrink, wrap > 0 ? std::sqrt(heights) : heights);
      }
      // A word cut across two lines does not read: a smaller size keeps it whole where one can.
      if (candidate.brokeWord) shrink = std::min(shrink, 0.9);
      const bool fits = shrink == 1;
      (fits ? fitting : failing) = size;
      if (fits || size == low) layout = std::move(candidate);
      return fits;
    };
    if (probe(high) || high == low) return high;
    if (probe(std::clamp(static_cast<int>(high * shrink), low, high - 1))) {
      for (int step = 1; fitting + step < failing && probe(fitting + step);) step *= 2;
    } else {
      for (int step = 1; failing > low && !probe(std::max(low, failing - step));) step *= 2;
    }
    while (failing - fitting > 1) probe(fitting + (failing - fitting) / 2);
    return std::max(fitting, low);
  }

  // Drops the least recently used textures over the limits, but never one drawn in the running frame.
  void TrimTextures() {
    while (textures_.Size() > 1 &&
           (textures_.Size() > kMaxCachedTextures || textureBytes_ > kMaxTextureBytes)) {
      const Entry& oldest = textures_.Oldest();
      if (world_.InFrame() && oldest.lastFrame == Time::FrameCount()) return;
      DropOldest();
    }
  }

  // A text that changes (a score, a timer) leaves a texture behind at every change; one no widget has
  // drawn for a while is not on screen, so it goes rather than fill the cache (and the device's copy).
  void DropUnseen() {
    while (!textures_.Empty() && textures_.Oldest().lastFrame < Time::FrameCount() - kUnseenFrames)
      DropOldest();
  }

  void DropOldest() {
    textureBytes_ -= textures_.Oldest().bytes;
    textures_.DropOldest();
  }

  World& world_;
  int sceneGoneHook_ = 0;
  FontPool pool_;
  size_t fontconfigAsks_ = 0;
  size_t layoutsMade_ = 0;
  std::map<std::string, FontChain> chains_;  // by "font name\nCJK script"; "\n" is the built-in chain
  LruCache<Entry> textures_;
  size_t textureBytes_ = 0;
  LruCache<Vector2> sizes_;
};

FontSystem::FontSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}
FontSystem::~FontSystem() = default;

FontSystem& FontSystem::Current() {
  return World::Current().Service<FontSystem>();
}

RenderedText FontSystem::Render(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight) {
  return impl_->Render(utf8, style, boxWidth, boxHeight);
}

Vector2 FontSystem::PreferredSize(std::string_view utf8, const TextStyle& style, int boxWidth) {
  return impl_->PreferredSize(utf8, style, boxWidth);
}

bool FontSystem::CanRender(char32_t codepoint) const {
  return impl_->CanRender(codepoint);
}

std::vector<std::string> FontSystem::ChainFiles(std::string_view language) const {
  std::vector<std::string> files;
  for (const FontFile& file : FontCatalog::ChainFor(language)) files.push_back(file.Label());
  return files;
}

size_t FontSystem::CachedTextures() const {
  return impl_->CachedTextures();
}

size_t FontSystem::OpenFonts() const {
  return impl_->OpenFonts();
}

size_t FontSystem::FontSizesSet() const {
  return impl_->FontSizesSet();
}

size_t FontSystem::MappedFontFiles() const {
  return impl_->MappedFontFiles();
}

size_t FontSystem::FontconfigAsks() const {
  return impl_->FontconfigAsks();
}

size_t FontSystem::LayoutsMade() const {
  return impl_->LayoutsMade();
}

}  // namespace engine
