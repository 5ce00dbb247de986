#pragma once

#include <memory>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/guid.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/game_activity_handler.h"
#include "game/menus/challenges/challenge_achievement_detail.h"
#include "game/menus/challenges/challenge_item_controller.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// The challenge road map: a cell per challenge reached from the start, the cells of a fork side by side
// under the cell before them, a single next challenge's cell straight below, each rebuilt from the stored
// passes on every Show. A tapped step keeps the scroll position, which the screen scrolls back to on its
// first frame once a step has been started in this run. It also shows the map again when the passes change
// elsewhere (ChallengeMapChangedActivity), once it listens on the bus (ListenForMapChanges).
class ChallengeController : public SceneController, public IGameActivityHandler {
 public:
  engine::Ref<ChallengeRoadMap> challengeRoadMap;
  // The scroll view's content; the map's height is set on it.
  engine::Ref<engine::Transform> rootContainer;
  engine::Ref<ChallengeItemController> singleChallengePrefab;
  engine::Ref<engine::GameObject> forkChallengePrefab;
  engine::Ref<ChallengeAchievementDetail> challengeAchievementDetail;
  engine::Ref<engine::ScrollRect> scrollContainer;

  // Canvas units of the map's layout: the space between a cell and what follows it, and between the cells
  // of a fork; a fork's cells share its width, one cell's width each.
  static constexpr float kLevelGap = 64;
  static constexpr float kForkSpacing = 24;
  static constexpr float kCellWidth = 330;

  static void Describe(engine::TypeBuilder<ChallengeController>& type);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Show();
  void Hide();
  // Back to the mode select, without a sub-screen open.
  void OnBack();
  // Registers on the bus now, also while the screen is hidden.
  void ListenForMapChanges();
  // A cell's step was tapped: the scroll position is kept.
  void OnItemClicked() { SaveScrollPosition(); }

  const std::string& Id() const override { return id_; }
  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override;
  void Dispose() override;
  const HandledActivitiesAttribute& HandledActivities() const override;

 private:
  void BuildRoadMap();
  void SaveScrollPosition();
  void RestoreScrollPosition();

  bool scrollRestored = false;
  std::string id_ = engine::Guid::NewText();
};

}  // namespace tapline
