/*
 * Builds the challenge road map under the root container, rebuilds it when the map changes, and
 * keeps the scroll position between visits. RoadMapWalk decides which cells and forks exist and in
 * what order, calling MapLayout to create and place them; the layout's lowest point then sets the
 * scroll content's height. The scroll value and the challenge being played are statics of
 * BaseChallenge, so they outlast this screen.
 */
#include "game/menus/challenges/challenge_controller.h"

#include <algorithm>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "game/core/common_util.h"
#include "game/core/game_activity_center.h"
#include "game/progression/challenges/challenge_map_changed_activity.h"
#include "game/progression/challenges/road_map_walk.h"
#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {
namespace {

using engine::RectTransform;

// Places the cells and forks the walk makes: a node hangs from the bottom of its parent cell (a level gap
// below it), a fork's cells stand side by side along its top. Keeps how far down the map reaches.
class MapLayout : public RoadMapBuilder {
 public:
  MapLayout(ChallengeController& screen, engine::Transform& root) : screen_(screen) {
    // The container takes index 0 with no height, so that the walk's first cell has a parent to
    // refer to.
    nodes_.push_back({&root, 0, 0});
  }

  Node Cell(Node parent, BaseChallenge& challenge, const ChallengeItemPosition& position) override {
    const ChallengeItemController* prefab = screen_.singleChallengePrefab.Get();
    if (!prefab) return Failed("a cell template");
    auto* cell = engine::Instantiate(prefab);
    cell->GetGameObject()->SetActive(true);
    // A fork made next holds the cells of this challenge's next ones.
    pendingForkCells_ = challenge.NextChallenges().size();
    cell->Show(&challenge, position, screen_.challengeAchievementDetail.Get());
    // A reference, not a copy, because nextSlot is advanced in place below. It holds only until
    // Add, whose push_back may move the vector's contents.
    Placed& above = nodes_[parent];
    CommonUtil::SetParentResetScale(cell->GetTransform(), above.transform);
    RectTransform* rect = RectTransform::Of(*cell->GetGameObject());
    const float height = rect->SizeDelta().y;
    float top = 0;
    // Both anchors sit at the middle of the top edge here, so the size is absolute and the cell
    // does not stretch with the container.
    if (parent == kRoot) {
      rect->SetAnchorMin({0.5f, 1});
      rect->SetAnchorMax({0.5f, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({ChallengeController::kCellWidth, height});
      // The road comes in from the map's top edge.
      rect->SetAnchoredPosition({0, -ChallengeController::kLevelGap / 2});
      top = ChallengeController::kLevelGap / 2;
    } else if (above.forkCells > 0) {
      // Each cell anchors to its own equal share of the fork's width. With two cells the share is
      // 0.5: the first spans 0 to 0.5 and the second 0.5 to 1.
      const float share = 1.0f / static_cast<float>(above.forkCells);
      const float x = static_cast<float>(above.nextSlot++) * share;
      rect->SetAnchorMin({x, 1});
      rect->SetAnchorMax({x + share, 1});
      rect->SetPivot({0.5f, 1});
      // With stretched anchors the width is relative to the slot, so the negative value leaves
      // kForkSpacing free between neighbours.
      rect->SetSizeDelta({-ChallengeController::kForkSpacing, height});
      rect->SetAnchoredPosition({0, 0});
      top = above.top;
    } else {
      Below(*rect, height);
      top = above.top + above.height + ChallengeController::kLevelGap;
    }
    // The subscription holds a Ref to the screen, so a click after the screen has gone does
    // nothing.
    cell->SubscribeClicked([screen = engine::Ref<ChallengeController>(&screen_)] {
      if (ChallengeController* live = screen.Get()) live->OnItemClicked();
    });
    // Branches differ in length, so the maximum is kept, not the last cell's bottom.
    bottom_ = std::max(bottom_, top + height);
    return Add({cell->GetTransform(), top, height});
  }

  // Takes its cell count from the last cell made, so the walk has to ask for a fork before it
  // makes any further cell. The fork itself has no height; its cells start at its own top.
  Node Fork(Node parent) override {
    const engine::GameObject* prefab = screen_.forkChallengePrefab.Get();
    if (!prefab) return Failed("a fork template");
    engine::GameObject* fork = engine::Instantiate(prefab);
    fork->SetActive(true);
    const Placed& above = nodes_[parent];
    CommonUtil::SetParentResetScale(fork->GetTransform(), above.transform);
    RectTransform* rect = RectTransform::Of(*fork);
    Below(*rect, 0);
    Placed placed{fork->GetTransform(), above.top + above.height + ChallengeController::kLevelGap, 0};
    // The fork is stretched to its parent, so its size is the excess over one cell's width. For
    // two cells and a parent one cell wide, the total is 2 * (kCellWidth + kForkSpacing); each
    // slot is half of that, and loses the spacing to leave exactly kCellWidth.
    placed.forkCells = pendingForkCells_;
    // The fork's cells each take one cell's width.
    rect->SetSizeDelta({(ChallengeController::kCellWidth + ChallengeController::kForkSpacing) *
                                static_cast<float>(placed.forkCells) -
                            ChallengeController::kCellWidth,
                        0});
    return Add(placed);
  }

  float Bottom() const { return bottom_; }

 private:
  // Top and height are measured down from the container's top edge, apart from the rects' own
  // coordinates. A forkCells of 0 marks an ordinary cell, whose child hangs below it.
  struct Placed {
    engine::Transform* transform;
    float top, height;
    size_t forkCells = 0;
    size_t nextSlot = 0;
  };

  // Hangs the rect a level gap below its parent's bottom, as wide as the parent.
  static void Below(RectTransform& rect, float height) {
    // Anchors at y 0 lie on the parent's bottom edge and pivot y 1 is the rect's own top, so the
    // negative offset becomes the gap between them. As x runs from 0 to 1, a size of 0 means the
    // parent's full width.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, -ChallengeController::kLevelGap});
  }
  Node Add(Placed placed) {
    nodes_.push_back(placed);
    return nodes_.size() - 1;
  }
  Node Failed(const char* what) {
    engine::Log::Error(std::string("The challenge screen has no ") + what);
    // The root is a valid index, so the walk can carry on after the error.
    return kRoot;
  }

  ChallengeController& screen_;
  std::vector<Placed> nodes_;
  size_t pendingForkCells_ = 2;
  float bottom_ = 0;
};

}  // namespace

void ChallengeController::Describe(engine::TypeBuilder<ChallengeController>& type) {
  type.Inherit<SceneController>()
      .Field("challengeRoadMap", &ChallengeController::challengeRoadMap)
      .Field("rootContainer", &ChallengeController::rootContainer)
      .Field("singleChallengePrefab", &ChallengeController::singleChallengePrefab)
      .Field("forkChallengePrefab", &ChallengeController::forkChallengePrefab)
      .Field("challengeAchievementDetail", &ChallengeController::challengeAchievementDetail)
      .Field("scrollContainer", &ChallengeController::scrollContainer)
      .Operation("Show", &ChallengeController::Show)
      .Operation("Hide", &ChallengeController::Hide)
      .Operation("OnBack", &ChallengeController::OnBack);
}

const HandledActivitiesAttribute& ChallengeController::HandledActivities() const {
  static const auto declared =
      HandledActivitiesAttribute::Of<ChallengeController, ChallengeMapChangedActivity>();
  return declared;
}

// The map is built before the loading screen is taken away, so the player does not see it empty.
void ChallengeController::Start() {
  SceneController::Start();
  Show();
  SceneLoading::EndIfShowing();
}

void ChallengeController::Update() {
  // The flag is set before the attempt, so it is made once even when there is nothing to restore.
  if (scrollRestored) return;
  scrollRestored = true;
  RestoreScrollPosition();
}

void ChallengeController::OnDestroy() {
  Dispose();
}

void ChallengeController::ListenForMapChanges() {
  GameActivityCenter::Instance()->Register(*this);
}

void ChallengeController::Dispose() {
  // The bus is looked up, not asked for through Instance(), and its absence is accepted, as it may
  // already be gone when the screen is destroyed.
  if (auto* bus = engine::FindObjectOfType<GameActivityCenter>(true)) bus->Unregister(*this);
}

engine::Status ChallengeController::Handle(const std::shared_ptr<IGameActivity>& activity) {
  // A change rebuilds the whole map, and also makes a hidden screen visible, since Show activates
  // it. Other activities are ignored and still report success.
  if (dynamic_cast<const ChallengeMapChangedActivity*>(activity.get())) Show();
  return engine::OkStatus();
}

void ChallengeController::Show() {
  GetGameObject()->SetActive(true);
  BuildRoadMap();
}

void ChallengeController::Hide() {
  GetGameObject()->SetActive(false);
}

void ChallengeController::OnBack() {
  engine::PlayerPrefs::SetString(SCENE_MODE_SELECT() + "subScene", "");
  LoadScene(SCENE_MODE_SELECT());
}

void ChallengeController::BuildRoadMap() {
  engine::Transform* root = rootContainer.Get();
  if (!root) {
    engine::Log::Error("The challenge screen has no container for its road map");
    return;
  }
  // Old cells go first, or a rebuild would lay a second map over them. If the map or its start
  // challenge is missing, the container stays empty.
  CommonUtil::DestroyAllChildren(root->GetGameObject());
  const ChallengeRoadMap* map = challengeRoadMap.Get();
  BaseChallenge* start = map ? map->StartChallenge() : nullptr;
  if (!start) {
    engine::Log::Error("The challenge road map has no start challenge");
    return;
  }
  MapLayout layout(*this, *root);
  RoadMapWalk::Build(*start, layout);
  if (RectTransform* content = RectTransform::Of(*root->GetGameObject()))
    content->SetSizeDelta({content->SizeDelta().x, layout.Bottom() + kLevelGap});
}

void ChallengeController::SaveScrollPosition() {
  engine::ScrollRect* scroll = scrollContainer.Get();
  if (!scroll) return;
  const engine::Scrollbar* bar = scroll->VerticalScrollbar();
  BaseChallenge::VerticalMapScrollValue = bar ? bar->Value() : scroll->VerticalNormalizedPosition();
}

void ChallengeController::RestoreScrollPosition() {
  engine::ScrollRect* scroll = scrollContainer.Get();
  // Without a challenge being played there is no earlier place to return to, and the scroll is
  // left alone.
  if (!scroll || !BaseChallenge::PlayingChallenge) return;
  const engine::Ref<engine::ScrollRect> target(scroll);
  // The tween outlives this call, so both callbacks go through a Ref: once the scroll view has
  // gone, the getter gives 0 and the setter does nothing.
  engine::Tweens::To([target] { return target ? target->VerticalNormalizedPosition() : 0.0f; },
                     [target](float value) {
                       if (engine::ScrollRect* live = target.Get())
                         live->SetVerticalNormalizedPosition(value);
                     },
                     BaseChallenge::VerticalMapScrollValue, 1.0f)
      .SetTarget(engine::Ref<engine::Object>(scroll));
}

}  // namespace tapline
