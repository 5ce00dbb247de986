/*
 * Builds sprites from an XML atlas description and looks them up by name or numbered prefix.
 * FromXml checks each SubTexture through ReadRegion, then creates a sprite or reuses the one made
 * for an identical region, and records an entry either way. Region coordinates count y downwards
 * while sprite rects, pivots and trim boxes count upwards, so the helpers convert between the two.
 * The registered loader finds the texture belonging to an XML file and passes both to FromXml. Any
 * bad entry fails the whole sheet.
 */
#include "engine/anim/sprite_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

// One SubTexture in whole pixels: the region from the texture's top-left and the trim box around it.
struct Region {
  int x, y, width, height;
  int frameX, frameY, frameWidth, frameHeight;
  bool rotated;

  // Covers every field, so two entries share a sprite only when region, trim box and rotation all
  // agree. The array supplies the ordering std::map needs.
  std::array<int, 9> Key() const {
    return {x, y, width, height, frameX, frameY, frameWidth, frameHeight, rotated ? 1 : 0};
  }
  // Displayed size: a rotated region is stored turned.
  int UprightWidth() const { return rotated ? height : width; }
  int UprightHeight() const { return rotated ? width : height; }
};

std::string EntryLabel(size_t index, std::string_view name) {
  return "SubTexture " + std::to_string(index) + " ('" + std::string(name) + "')";
}

Result<int> WholePixels(const XmlElement& element, std::string_view attribute, bool required) {
  // The attribute is known to exist when this fallback is used, so a NaN result means an unusable
  // value and fails the isfinite test below.
  constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
  if (!element.HasAttribute(attribute)) {
    if (required) return Error{"has no " + std::string(attribute)};
    return 0;
  }
  const float value = element.AttributeFloat(attribute, kMissing);
  // The range is checked before rounding so that the result fits an int. Negative values pass,
  // because trim offsets can be negative; ReadRegion and FromXml restrict the others.
  if (!std::isfinite(value) || std::fabs(value) > Texture2D::kMaxSize * 4.0f)
    return Error{"has an unusable " + std::string(attribute)};
  return static_cast<int>(std::lround(value));
}

Result<Region> ReadRegion(const XmlElement& element) {
  Region r{};
  struct Slot {
    const char* attribute;
    int* out;
    bool required;
  } slots[] = {{"x", &r.x, true},
               {"y", &r.y, true},
               {"width", &r.width, true},
               {"height", &r.height, true},
               {"frameX", &r.frameX, false},
               {"frameY", &r.frameY, false},
               {"frameWidth", &r.frameWidth, false},
               {"frameHeight", &r.frameHeight, false}};
  for (const Slot& slot : slots) {
    Result<int> value = WholePixels(element, slot.attribute, slot.required);
    if (!value) return Error{value.ErrorMessage()};
    *slot.out = value.Value();
  }
  r.rotated = element.AttributeBool("rotated", false);
  // Past this point width and height are positive, which the divisions in TrimmedPivot depend on.
  if (r.width <= 0 || r.height <= 0) return Error{"has an empty region"};
  // Without a trim box the frame is the region itself.
  if (r.frameWidth <= 0 || r.frameHeight <= 0) {
    // These are upright sizes: a rotated region stored as 30x20 gets a 20x30 frame. FromXml then
    // sees a frame equal to the region and sets no trim.
    r.frameX = r.frameY = 0;
    r.frameWidth = r.UprightWidth();
    r.frameHeight = r.UprightHeight();
  }
  return r;
}

// The pivot, normalised within the upright region, that puts `framePivot` of the trim box on the
// transform's position.
Vector2 TrimmedPivot(const Region& r, Vector2 framePivot) {
  // For a 40x30 region with frameX -10, frameY -20, a 60x60 frame and pivot (0.5, 0.5), px is 20
  // and pyDown is 10, giving (0.5, 0.667). The result may fall outside 0 to 1 when the pivot lies
  // in the trimmed margin.
  const float w = static_cast<float>(r.UprightWidth()), h = static_cast<float>(r.UprightHeight());
  const float px = r.frameX + framePivot.x * r.frameWidth;
  const float pyDown = r.frameY + (1 - framePivot.y) * r.frameHeight;
  return {px / w, (h - pyDown) / h};
}

// The trim box in texels from the upright region's lower-left corner (y up).
Rect TrimBox(const Region& r) {
  // Flipping y needs the box's bottom edge: a region 30 high with frameY -20 and frameHeight 60
  // gives 30 + 20 - 60 = -10, so the box starts 10 texels below the region.
  return {static_cast<float>(r.frameX), static_cast<float>(r.UprightHeight() - r.frameY - r.frameHeight),
          static_cast<float>(r.frameWidth), static_cast<float>(r.frameHeight)};
}

// The stored region turned back upright: the atlas holds it turned 90° clockwise.
std::unique_ptr<Texture2D> UprightCopy(const Texture2D& atlas, const Region& r) {
  const Image& source = atlas.Pixels();
  Image upright(r.UprightWidth(), r.UprightHeight());
  // Upright rows are stored as columns, from the right edge leftwards. A 30x20 stored region
  // becomes 20x30, where pixel (0, 0) comes from (x + 29, y) and pixel (19, 29) from (x, y + 19).
  for (int dy = 0; dy < upright.height; ++dy)
    for (int dx = 0; dx < upright.width; ++dx)
      std::copy_n(source.At(r.x + r.width - 1 - dy, r.y + dx), 4, upright.At(dx, dy));
  auto texture = Texture2D::FromImage(upright);
  texture->SetName(atlas.Name());
  return texture;
}

// The number after `prefix` when the rest of `name` is only digits.
bool FrameNumber(std::string_view name, std::string_view prefix, long long& number) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
  const std::string_view digits = name.substr(prefix.size());
  // from_chars would accept a minus sign, so "idle-1" has to be turned away here.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Digits too large for a long long report an error, and the name then doesn't count as a frame.
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

Result<std::unique_ptr<SpriteSheet>> SpriteSheet::FromXml(const XmlDocument& document, Ref<Texture2D> texture,
                                                          const SpriteSheetOptions& options) {
  Texture2D* atlas = texture.Get();
  if (!atlas) return Error{"sprite sheet: the texture is missing"};
  const std::vector<XmlElement> elements = document.Descendants("SubTexture");
  if (elements.empty()) return Error{"sprite sheet: no SubTexture entries"};
  if (elements.size() > options.maxEntries)
    return Error{"sprite sheet: " + std::to_string(elements.size()) + " entries, more than the cap of " +
                 std::to_string(options.maxEntries)};

  // The constructor is private, which rules out make_unique. An error return further down releases
  // the partly built sheet with everything it owns.
  std::unique_ptr<SpriteSheet> sheet(new SpriteSheet());
  sheet->texture_ = texture;
  sheet->SetName(atlas->Name());
  std::map<std::array<int, 9>, Sprite*> byRegion;
  for (size_t i = 0; i < elements.size(); ++i) {
    const XmlElement& element = elements[i];
    if (!element.HasAttribute("name")) return Error{"sprite sheet: " + EntryLabel(i, "") + " has no name"};
    const std::string name(element.Attribute("name"));
    Result<Region> read = ReadRegion(element);
    if (!read) return Error{"sprite sheet: " + EntryLabel(i, name) + " " + read.ErrorMessage()};
    const Region& r = read.Value();
    // The bounds use the stored width and height, not the upright ones, because this is the area
    // occupied in the atlas.
    if (r.x < 0 || r.y < 0 || r.x + r.width > atlas->Width() || r.y + r.height > atlas->Height())
      return Error{"sprite sheet: " + EntryLabel(i, name) + " lies outside the " +
                   std::to_string(atlas->Width()) + "x" + std::to_string(atlas->Height()) + " texture"};

    // A key seen for the first time inserts a null pointer, which the block below fills through
    // this reference. Later entries with the same key find the sprite and skip creation.
    Sprite*& shared = byRegion[r.Key()];
    if (!shared) {
      const Vector2 pivot = TrimmedPivot(r, options.framePivot);
      std::unique_ptr<Sprite> sprite;
      if (r.rotated) {
        // UprightCopy reads the atlas pixels, so only rotated regions need a readable texture.
        if (!atlas->IsReadable())
          return Error{"sprite sheet: " + EntryLabel(i, name) +
                       " is rotated and the texture is not readable"};
        sheet->uprightTextures_.push_back(UprightCopy(*atlas, r));
        // The pointer stays valid as uprightTextures_ grows, since the vector moves the
        // unique_ptrs and not the textures.
        Texture2D* upright = sheet->uprightTextures_.back().get();
        sprite = Sprite::Create(
            upright, Rect(0, 0, static_cast<float>(upright->Width()), static_cast<float>(upright->Height())),
            pivot, options.pixelsPerUnit);
      } else {
        // The XML counts y from the top; sprite rects count from the bottom.
        const Rect rect(static_cast<float>(r.x), static_cast<float>(atlas->Height() - r.y - r.height),
                        static_cast<float>(r.width), static_cast<float>(r.height));
        // In a texture 256 high, a region at y 10 with height 30 has its rect's bottom at 256 - 10
        // - 30 = 216.
        sprite = Sprite::Create(atlas, rect, pivot, options.pixelsPerUnit);
      }
      if (r.frameX != 0 || r.frameY != 0 || r.frameWidth != r.UprightWidth() ||
          r.frameHeight != r.UprightHeight())
        sprite->SetTrim(TrimBox(r));
      // A shared sprite bears the name of the first entry that used it; the other names exist only
      // in entries_.
      sprite->SetName(name);
      shared = sprite.get();
      sheet->sprites_.push_back(std::move(sprite));
    }
    sheet->entries_.push_back({name, Ref<Sprite>(shared)});
  }
  return sheet;
}

Result<std::unique_ptr<SpriteSheet>> SpriteSheet::FromXml(std::string_view text, Ref<Texture2D> texture,
                                                          const SpriteSheetOptions& options) {
  Result<XmlDocument> document = XmlDocument::Parse(text, options.xml);
  if (!document) return Error{"sprite sheet: " + document.ErrorMessage()};
  return FromXml(document.Value(), texture, options);
}

Sprite* SpriteSheet::Find(std::string_view name) const {
  for (const Entry& entry : entries_)
    if (entry.name == name) return entry.sprite.Get();
  return nullptr;
}

std::vector<Sprite*> SpriteSheet::FramesWithPrefix(std::string_view prefix) const {
  std::vector<std::pair<long long, Sprite*>> numbered;
  for (const Entry& entry : entries_)
    if (long long number = 0; FrameNumber(entry.name, prefix, number))
      numbered.emplace_back(number, entry.sprite.Get());
  // Sorting by value puts "run2" before "run10", whatever their order in the document. "run2" and
  // "run02" are equal, hence the stable sort.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Sprite*> frames;
  frames.reserve(numbered.size());
  for (const auto& [number, sprite] : numbered) frames.push_back(sprite);
  return frames;
}

void RegisterSpriteSheetLoader() {
  Resources::RegisterLoader<SpriteSheet>(
      [](const ResourceFile& file) -> std::unique_ptr<SpriteSheet> {
        const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        Result<XmlDocument> document = XmlDocument::Parse(text);
        if (!document) {
          Log::Error("sprite sheet '" + file.path + "': " + document.ErrorMessage());
          return nullptr;
        }
        const size_t slash = file.path.rfind('/');
        // The slash is kept, so "ui/hero.xml" gives "ui/" and a path without a folder gives an
        // empty string that can be prepended as it is.
        const std::string folder = slash == std::string::npos ? "" : file.path.substr(0, slash + 1);
        const std::string_view imagePath = document.Value().Root().Attribute("imagePath");
        const std::string texturePath =
            imagePath.empty() ? folder + file.name : folder + std::string(imagePath);
        Ref<Texture2D> texture = Resources::Load<Texture2D>(texturePath);
        if (!texture) {
          Log::Error("sprite sheet '" + file.path + "': its texture '" + texturePath + "' is missing");
          return nullptr;
        }
        // The parsed document is passed on because its root was needed for the texture path; this
        // saves a second parse.
        Result<std::unique_ptr<SpriteSheet>> sheet = SpriteSheet::FromXml(document.Value(), texture);
        if (!sheet) {
          Log::Error(sheet.ErrorMessage() + " (in '" + file.path + "')");
          return nullptr;
        }
        // Replaces the atlas name that FromXml gave the sheet.
        sheet.Value()->SetName(file.name);
        return std::move(sheet).Value();
      },
      {".xml"});
}

}  // namespace engine
