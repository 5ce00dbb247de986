/*
 * Cuts a texture into sprites from an XML list and shows them one after another. Start launches
 * PlaySprites, which has Convert build the whole list before the first frame appears, so a bad
 * sheet shows nothing at all. The finished sprites live in frames_, and the renderer is given
 * plain pointers to them.
 */
#include "game/stage/vantor_sprite_converter.h"

#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"

namespace tapline {

namespace {

constexpr float kPixelsPerUnit = 100;

// Toward zero, kept inside 32 bits so a huge coordinate still makes a key.
int32_t Truncated(float value) {
  // NaN is the one value that differs from itself. It maps to 0 because casting it to an integer
  // is undefined.
  if (!(value == value)) return 0;
  // As a float the largest int32 rounds up to 2147483648, so this comparison catches every value
  // too large for the cast below.
  if (value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<float>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

void VantorSpriteConverter::Describe(engine::TypeBuilder<VantorSpriteConverter>& type) {
  type.Field("spriteRenderer", &VantorSpriteConverter::spriteRenderer)
      .Field("texture", &VantorSpriteConverter::texture)
      .Field("textAsset", &VantorSpriteConverter::textAsset)
      .Field("animTime", &VantorSpriteConverter::animTime);
}

void VantorSpriteConverter::Start() {
  StartCoroutine(PlaySprites());
}

std::string VantorSpriteConverter::GetAttribute(const engine::XmlElement& node, std::string_view name,
                                                std::string_view fallback) {
  return std::string(node.HasAttribute(name) ? node.Attribute(name) : fallback);
}

engine::Result<float> VantorSpriteConverter::GetFloatAttribute(const engine::XmlElement& node,
                                                               std::string_view name, float fallback) {
  // An absent attribute is normal and gives the fallback; one that is present but unreadable is an
  // error, so a typing mistake doesn't pass as the default.
  if (!node.HasAttribute(name)) return fallback;
  engine::Result<float> value =
      engine::NumberParse::ParseFloat(node.Attribute(name), engine::CultureInfo::Invariant());
  if (!value) return engine::Error{"sprite sheet: attribute '" + std::string(name) + "' is not a number"};
  return value;
}

bool VantorSpriteConverter::HasAttribute(const engine::XmlElement& node, std::string_view name) {
  return node.HasAttribute(name);
}

engine::Result<VantorSpriteConverter::Sprites> VantorSpriteConverter::Convert(engine::Texture2D* texture,
                                                                              std::string_view xml) {
  if (!texture) return engine::Error{"sprite sheet: no texture"};
  engine::Result<engine::XmlDocument> document = engine::XmlDocument::Parse(xml);
  if (!document) return engine::Error{"sprite sheet: " + document.ErrorMessage()};
  const float imageHeight = static_cast<float>(texture->Height());
  std::set<std::string> seen;
  Sprites sprites;
  for (const engine::XmlElement& node : document->Descendants("SubTexture")) {
    // Logging comes before the checks, so after a failed attribute the last name logged here is
    // that of the element at fault.
    engine::Log::Info(GetAttribute(node, "name", ""));
    // Position is read first because it forms the key: x 12.9 and y 40.2 give "12-40", the same as
    // 12 and 40. Size is read only after the duplicate test, so a bad width or height on a skipped
    // element does not fail the call.
    engine::Result<float> x = GetFloatAttribute(node, "x", 0);
    engine::Result<float> y = GetFloatAttribute(node, "y", 0);
    if (!x) return engine::Error{x.ErrorMessage()};
    if (!y) return engine::Error{y.ErrorMessage()};
    // Frames at the same whole pixel are one frame, whatever their size or name.
    if (!seen.insert(std::to_string(Truncated(*x)) + "-" + std::to_string(Truncated(*y))).second) continue;
    engine::Result<float> width = GetFloatAttribute(node, "width", 0);
    engine::Result<float> height = GetFloatAttribute(node, "height", 0);
    if (!width) return engine::Error{width.ErrorMessage()};
    if (!height) return engine::Error{height.ErrorMessage()};
    // The sheet measures y from the top, the rect from the bottom: in a 256 pixel high image, y 16
    // and height 64 give 256 - 16 - 64 = 176. The bottom-centre pivot keeps frames of different
    // heights standing on one line.
    const engine::Rect rect(*x, imageHeight - *y - *height, *width, *height);
    sprites.push_back(engine::Sprite::Create(texture, rect, {0.5f, 0}, kPixelsPerUnit));
  }
  return sprites;
}

engine::Routine VantorSpriteConverter::PlaySprites() {
  engine::TextAsset* text = textAsset.Get();
  engine::Result<Sprites> sprites = Convert(texture.Get(), text ? text->Text() : std::string_view());
  if (!sprites) {
    engine::Log::Error(sprites.ErrorMessage());
    co_return;
  }
  // The list is stored before playback because the loop walks it across its waits; it must stay
  // unchanged until the last frame is done.
  frames_ = std::move(sprites).Value();
  for (const std::shared_ptr<engine::Sprite>& sprite : frames_) {
    // The renderer is looked up again for each frame, as it may disappear during a wait; the
    // timing then runs on without it. Nothing clears the last sprite, so it stays on show after
    // playback.
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(sprite.get());
    co_yield engine::Wait::Seconds(animTime);
  }
}

}  // namespace tapline
