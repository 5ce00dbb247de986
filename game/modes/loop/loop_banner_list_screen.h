#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/html5_game_data.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class LoopGameBanner;

// The menu screen that lists the web mini-games as a column of banners, from a list that comes with the
// screen or else from GameConfig::HTML5_GAME_URL (cached), and opens the one tapped: its record goes to the
// level controller, an interstitial is offered, the game's package is downloaded unless it is streamed, and
// then the web game host opens it ("GameMusicLoopHtml"); closing the game leads to the mode select's Web
// Games entry, which lists the same games.
class LoopBannerListScreen : public SceneController {
 public:
  static constexpr const char* kSceneName = "WumbixBannerList";

  engine::Ref<LoopGameBanner> loopGameBannerPrefab;
  engine::Ref<engine::Transform> loopGameBannerParent;
  // Used instead of the download when set.
  engine::Ref<engine::TextAsset> html5GameJson;
  // Shown once the list has loaded without a game, so an empty screen tells why.
  engine::Ref<engine::GameObject> emptyMessage;
  std::vector<Html5GameData> listHtml5GameData;
  std::vector<engine::Ref<LoopGameBanner>> listLoopGameBanner;

  static void Describe(engine::TypeBuilder<LoopBannerListScreen>& type);

  void Start() override;
  void OnClickBanner(const Html5GameData& data);
  void SetData(const std::vector<Html5GameData>& list);
  engine::Routine LoadBannerList();

  // The cells of a list text (a JSON array of records); an error, logged by the caller, when it is none.
  static engine::Result<std::vector<Html5GameData>> ReadList(const std::string& text);

 private:
  // The list, then the empty message when it brought no game.
  engine::Routine LoadAndTell();
  engine::Routine LoadBannerImages();
  engine::Routine OpenBannerGame(Html5GameData data);
  static void OfferInterstitial(std::function<void(bool)> onResult, std::function<void()> onClosed);

  // The pictures' routine runs the cells' own loading steps: a new list stops it before its cells go.
  engine::RoutineHandle bannerImages_;
};

}  // namespace tapline
