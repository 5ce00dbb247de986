#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/formats/xml_document.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/text_asset.h"

namespace tapline {

// Plays a sprite sheet once, frame by frame, when it starts: the frames are the "SubTexture" elements of
// the XML text cut from the texture. `Convert` is the reader of that format on its own.
class VantorSpriteConverter : public engine::Component {
 public:
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Texture2D> texture;
  engine::Ref<engine::TextAsset> textAsset;
  // Seconds each frame shows.
  float animTime = 0.1f;

  static void Describe(engine::TypeBuilder<VantorSpriteConverter>& type);
  void Start() override;

  // One sprite per "SubTexture" element at any depth, in document order, skipping an element whose whole
  // pixel position (x and y truncated) an earlier one had. The rect is (x, height − y − h, w, h) from the
  // texture's lower left, pivot at the bottom centre, 100 pixels per unit. Every frame name is logged. Bad
  // XML or a position or size that is not an invariant number fails the whole call.
  static engine::Result<Sprites> Convert(engine::Texture2D* texture, std::string_view xml);

  static std::string GetAttribute(const engine::XmlElement& node, std::string_view name,
                                  std::string_view fallback);
  // The fallback when the attribute is absent; an error when it is there and is no number.
  static engine::Result<float> GetFloatAttribute(const engine::XmlElement& node, std::string_view name,
                                                 float fallback);
  static bool HasAttribute(const engine::XmlElement& node, std::string_view name);

  engine::Routine PlaySprites();

  // The frames of the last playback.
  const Sprites& Frames() const { return frames_; }

 private:
  Sprites frames_;
};

}  // namespace tapline
