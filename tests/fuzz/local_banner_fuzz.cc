#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/ads/local_ads_banner_controller.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Scene {
  Scene() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    engine::DataAssets::RegisterType<tapline::SongData>();
    level = engine::GameObject::Create("level")->AddComponent<tapline::LevelController>();
  }

  std::unique_ptr<engine::World> world;
  tapline::LevelController* level = nullptr;
};

}  // namespace

// Downloaded song data carries the mode select's local banners and the timed events that add banners of
// their own: whatever its records say, the banner list builds (a record whose text cannot be unescaped is
// left out), the view browses it both ways and a banner that leads inside the game takes the player there
// without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene* scene = new Scene();
  tapline::LevelController& level = *scene->level;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  engine::Result<nlohmann::json> json = engine::ParseJson(text);
  if (!json) return 0;
  engine::Result<std::unique_ptr<engine::DataAsset>> asset = engine::DataAssets::FromJson(json.Value());
  if (!asset) return 0;
  auto* catalogue = dynamic_cast<tapline::SongData*>(asset.Value().get());
  if (!catalogue) return 0;
  level.PrepareListSong(engine::Ref<tapline::SongData>(catalogue));
  level.songData = engine::Ref<tapline::SongData>(catalogue);

  engine::GameObject* root = engine::GameObject::Create("Local");
  auto* controller = root->AddComponent<tapline::LocalAdsBannerController>();
  engine::GameObject* viewObject = engine::GameObject::Create("View");
  viewObject->GetTransform()->SetParent(root->GetTransform());
  auto* view = viewObject->AddComponent<tapline::LocalAdsBannerItemController>();
  const auto label = [&](const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(viewObject->GetTransform());
    return object->AddComponent<engine::UiText>();
  };
  view->content = label("Content");
  view->contentTxt = label("Second");
  view->descriptionTxt = label("Description");
  controller->adsBanner = view;
  scene->world->Step(0);

  const size_t count = controller->Banners().size();
  Check(count == 0 ? !root->ActiveSelf() : view->CurrentBanner() != nullptr);
  // Once round the list and one further, as far as eight presses.
  for (size_t step = 0; count > 0 && step < count + 1 && step < 8; ++step) {
    view->ShowPrevious();
    Check(view->CurrentBanner() != nullptr);
    if (!view->CurrentBanner()->screenId.empty()) view->OnClickLocal();
  }
  if (count > 0) view->ShowNext();

  engine::Destroy(root);
  scene->world->Step(0);
  level.songData = nullptr;
  engine::PlayerPrefs::DeleteAll();
  return 0;
}
