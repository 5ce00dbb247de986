#include "engine/render/render_resources.h"

#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
// Decoded on first draw: start-up registers many pictures that the first screens never show. A file of
// the assets folder can be read again, so it is not held beside the renderer's copy (a song's stage: some
// 2 MiB of files); an entry of a bundle is kept.
std::unique_ptr<Texture2D> LoadTexture(const ResourceFile& file) {
  std::function<std::vector<uint8_t>()> reread;
  if (!file.fullPath.empty())
    reread = [path = file.fullPath] {
      Result<std::vector<uint8_t>> bytes = Files::ReadAllBytes(path);
      return bytes ? std::move(bytes).Value() : std::vector<uint8_t>();
    };
  auto texture = Texture2D::FromEncoded(file.bytes, {}, std::move(reread));
  if (!texture) {
    Log::Error("Cannot load image '" + file.path + "': " + texture.ErrorMessage());
    return nullptr;
  }
  texture.Value()->SetName(file.name);
  return std::move(texture).Value();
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
