#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/record_json.h"
#include "engine/image/image.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/text_asset.h"
#include "game/stage/atlas/main_animation.h"
#include "game/stage/atlas/parsed_sprite_map.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

size_t Entries(const tapline::TimelineObjectState& s) {
  return s.maskSpriteNames.size() + s.spriteNames.size() + s.decomposedMatrices.size() + s.matrices.size() +
         s.sortingOrders.size() + s.colorTransforms.size();
}

}  // namespace

// Timeline exports come with downloaded figures. The input is an animation file, a NUL byte and a sprite
// map; sprites named after the map's entries are cut from one texture. Whatever the files hold, set-up
// ends (with an error or not) within the limits, and playback runs over what was built.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr), true);
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string animation = input.substr(0, split);
  const std::string spriteMap = split == std::string::npos ? "{}" : input.substr(split + 1);

  engine::World world;
  const std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromImage(engine::Image(4, 4));
  std::vector<std::unique_ptr<engine::Sprite>> cut;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  if (engine::Result<tapline::ParsedSpriteMap> map = engine::FromJson<tapline::ParsedSpriteMap>(spriteMap)) {
    for (const tapline::Sprite1& entry : map.Value().ATLAS.SPRITES) {
      if (cut.size() == 64) break;
      cut.push_back(engine::Sprite::Create(texture.get()));
      cut.back()->SetName(entry.SPRITE.name.value_or(""));
      sprites.emplace_back(cut.back().get());
    }
  }
  engine::TextAsset animationFile("Animation", {animation.begin(), animation.end()});
  engine::TextAsset spriteMapFile("spritemap1", {spriteMap.begin(), spriteMap.end()});

  auto* player = engine::GameObject::Create("Figure")->AddComponent<tapline::MainAnimation>();
  // Lower limits than the defaults keep each run short; they bound the work the same way.
  player->limits = {64, 20'000, 200'000};
  const engine::Status status = player->Init(&animationFile, &spriteMapFile, texture.get(), sprites);
  Check(status || !status.ErrorMessage().empty());

  size_t entries = 0;
  for (const auto& [name, state] : player->LayerStateObjDICT) {
    Check(state != nullptr && state->name == name);
    entries += Entries(*state);
  }
  Check(entries <= static_cast<size_t>(player->limits.maxEntries));

  player->PlayAnimation("Prepare", nullptr);
  for (int step = 0; step < 3; ++step) player->UpdateTimeline(0);
  player->PlayAnimation("Yay");
  return 0;
}
