#include "engine/render/render_resources.h"

#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
std::unique_ptr<Texture2D> LoadTexture(const ResourceFile& file) {
  auto image = DecodeImage(file.bytes);
  if (!image) {
    Log::Error("Cannot load image '" + file.path + "': " + image.ErrorMessage());
    return nullptr;
  }
  auto texture = Texture2D::FromImage(image.Value());
  texture->SetName(file.name);
  return texture;
}
}  // namespace

void RegisterImageLoaders() {
  const std::vector<std::string> extensions{".png", ".jpg", ".jpeg"};
  Resources::RegisterLoader<Texture2D>(LoadTexture, extensions);
  Resources::RegisterLoader<Sprite>(
      [](const ResourceFile& file) -> std::unique_ptr<Sprite> {
        auto texture = LoadTexture(file);
        if (!texture) return nullptr;
        auto sprite = Sprite::Owning(std::move(texture));
        sprite->SetName(file.name);
        return sprite;
      },
      extensions);
}

}  // namespace engine
