// The gameplay controller's HUD bars: a stage's own health bar and time bar take the places of the HUD's.
#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/game_health_change_event_handler.h"
#include "game/stage/map_data.h"
#include "game/ui/animation/show_animation.h"

namespace tapline {
namespace {

// The replacement takes the anchors, scale, resting position and sibling place of `current`. The rest (and
// scale) is current's show-animation rest, else its anchored position (and local scale); a replacement with a
// show animation of its own rests there and enters as current did. Returns that show animation, or null.
ShowAnimation* TakeLayoutOf(const engine::GameObject& current, engine::GameObject& replacement) {
  const auto* from = current.GetComponent<engine::RectTransform>();
  auto* to = replacement.GetComponent<engine::RectTransform>();
  if (from && to) {
    to->SetAnchorMin(from->AnchorMin());
    to->SetAnchorMax(from->AnchorMax());
  }
  const auto* currentShow = current.GetComponent<ShowAnimation>();
  const engine::Vector3 scale =
      currentShow ? currentShow->DefaultScale() : current.GetTransform()->LocalScale();
  replacement.GetTransform()->SetLocalScale(scale);
  const engine::Vector3 rest = currentShow ? currentShow->DefaultPosition()
                               : from      ? from->AnchoredPosition3D()
                                           : current.GetTransform()->LocalPosition();
  auto* show = replacement.GetComponent<ShowAnimation>();
  if (show) {
    // It woke under another parent, so the scale it grows back to is that parent's, not the HUD's.
    show->SetDefaultScale(scale);
    show->SetDefaultPosition(rest);
    if (currentShow) show->showAnimType = currentShow->showAnimType;
  } else if (to) {
    to->SetAnchoredPosition3D(rest);
  } else {
    replacement.GetTransform()->SetLocalPosition(rest);
  }
  replacement.GetTransform()->SetSiblingIndex(current.GetTransform()->GetSiblingIndex());
  return show;
}

// The HUD entry of the first object carrying `T`, or null: the HUD lists its bars there.
template <class T>
engine::Ref<engine::GameObject>* EntryWith(GameUI* ui) {
  if (!ui) return nullptr;
  std::vector<engine::Ref<engine::GameObject>>& list = ui->listStartGame;
  const auto found = std::find_if(
      list.begin(), list.end(),
      [](const engine::Ref<engine::GameObject>& object) { return object && object->GetComponent<T>(); });
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

void GameController::SwapInHealthBar(MapData& stage) {
  HealthBar* current = healthBar.Get();
  engine::GameObject* source = stage.healthBarCustom.Get();
  if (!current || !source) return;
  if (!source->GetComponent<HealthBar>()) {
    engine::Log::Error("The stage's health bar " + source->Name() + " has no HealthBar; the HUD's stays");
    return;
  }
  engine::GameObject* bar = source->GetTransform()->Parent() ? source : engine::Instantiate(source);
  engine::GameObject* old = current->GetGameObject();
  bar->GetTransform()->SetParent(old->GetTransform()->Parent(), true);
  bar->GetTransform()->SetPosition(old->GetTransform()->Position());
  bar->SetActive(true);
  if (ShowAnimation* show = TakeLayoutOf(*old, *bar)) show->Show();
  bar->SetActive(isGameStarted);

  HealthBar* taken = bar->GetComponent<HealthBar>();
  taken->Copy(*current);
  engine::Ref<engine::GameObject>* entry = EntryWith<HealthBar>(gameUI.Get());
  engine::DestroyImmediate(old);
  healthBar = taken;
  if (entry) *entry = bar;

  if (MusicController* music = musicController.Get())
    for (const engine::UiImage* icon : {taken->myIcon.Get(), taken->opIcon.Get()})
      if (icon) music->Add(icon->GetGameObject());
  for (GameHealthChangeEventHandler* handler :
       bar->GetComponentsInChildren<GameHealthChangeEventHandler>(true)) {
    const engine::Ref<GameHealthChangeEventHandler> ref(handler);
    if (std::find(stage.listGameHealthChangeHandlers.begin(), stage.listGameHealthChangeHandlers.end(),
                  ref) == stage.listGameHealthChangeHandlers.end())
      stage.listGameHealthChangeHandlers.push_back(ref);
  }
}

void GameController::SetupTimeBar() {
  GameUI* ui = gameUI.Get();
  const MapData* stage = mapData.Get();
  const MusicTimeBar* current = timeBar.Get();
  if (stage && stage->timeBarCustom && current) {
    engine::GameObject* old = current->GetGameObject();
    engine::GameObject* copy = engine::Instantiate(stage->timeBarCustom.Get(), old->GetTransform()->Parent());
    TakeLayoutOf(*old, *copy);
    copy->SetActive(false);
    engine::Destroy(old);
    timeBar.Reset();
    if (engine::Ref<engine::GameObject>* entry = EntryWith<MusicTimeBar>(ui)) *entry = copy;
  }

  const HealthBar* health = healthBar.Get();
  if (!health || !health->timeBarTransformPosition) return;
  engine::Ref<engine::GameObject>* entry = EntryWith<MusicTimeBar>(ui);
  if (!entry) return;
  engine::GameObject* bar = entry->Get();
  bar->SetActive(isGameStarted);
  const auto* healthShow = health->GetComponent<ShowAnimation>();
  const engine::Vector3 base =
      healthShow ? healthShow->DefaultPosition() : health->GetTransform()->LocalPosition();
  if (auto* show = bar->GetComponent<ShowAnimation>()) {
    show->SetDefaultPosition(base + health->timeBarPosition);
    show->Show();
  } else {
    bar->GetTransform()->SetPosition(base + health->timeBarPosition);
  }
}

}  // namespace tapline
