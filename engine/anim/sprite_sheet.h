#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/formats/xml_document.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

struct SpriteSheetOptions {
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  // Where every frame's pivot sits, normalised within the untrimmed frame (y up): trimmed frames of one
  // animation then share a pivot point and stay aligned.
  Vector2 framePivot{0.5f, 0.5f};
  size_t maxEntries = 8192;
  XmlLimits xml;
};

// The frames of a texture atlas described by "SubTexture" elements (name, x, y, width, height from the
// top-left of the texture; optional trim box frameX, frameY, frameWidth, frameHeight; optional rotated,
// stored turned 90° clockwise). A trimmed region's sprite keeps its trim box (Sprite::Trim), so it is
// placed and drawn as the whole frame. The sheet owns one Sprite per distinct whole-pixel region and trim
// box, so entries repeating a region share its Sprite; entries keep their names and document order. Rotated
// regions are copied upright into textures the sheet owns. The atlas texture itself is not owned.
class SpriteSheet : public Object {
 public:
  struct Entry {
    std::string name;
    Ref<Sprite> sprite;
  };

  static Result<std::unique_ptr<SpriteSheet>> FromXml(const XmlDocument& document, Ref<Texture2D> texture,
                                                      const SpriteSheetOptions& options = {});
  static Result<std::unique_ptr<SpriteSheet>> FromXml(std::string_view text, Ref<Texture2D> texture,
                                                      const SpriteSheetOptions& options = {});

  Texture2D* GetTexture() const { return texture_.Get(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // Distinct sprites (shared regions counted once).
  size_t SpriteCount() const { return sprites_.size(); }
  // The first entry of this name; null when there is none.
  Sprite* Find(std::string_view name) const;
  // The entries named `prefix` followed only by digits ("idle0000", "idle0001"…), in the order of that
  // number (document order among equals).
  std::vector<Sprite*> FramesWithPrefix(std::string_view prefix) const;

 private:
  SpriteSheet() = default;

  Ref<Texture2D> texture_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::vector<std::unique_ptr<Texture2D>> uprightTextures_;
};

// Makes ".xml" atlases under the assets folder loadable as SpriteSheet. The texture is the root's
// "imagePath" beside the XML file, else the image with the XML's stem. Needs the image loaders
// (RegisterImageLoaders). Call once at start-up.
void RegisterSpriteSheetLoader();

}  // namespace engine
