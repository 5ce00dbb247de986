#include "game/scenes/lucky_items_content.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/gameplay/lucky/derod_eded_boost_item.h"
#include "game/gameplay/lucky/derod_eded_item.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/scenes/game_scene.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Vector3;

// Over the notes and their touch effects.
constexpr int kStarOrder = 30;
constexpr float kStarSize = 1.3f;

// The falling star's band thresholds in percent of the maximum health.
constexpr int kStarHealthHigh = 50;
constexpr int kStarHealthLow = 25;

engine::Sprite* LuckySprite(const std::string& name) {
  return engine::Resources::Load<engine::Sprite>("Sprites/Hud/lucky/" + name).Get();
}

engine::AudioClip* CatchSound() {
  return engine::Resources::Load<engine::AudioClip>("Audio/confirmMenu").Get();
}

// A sprite child `size` world units wide, its proportions kept, at `localPosition` in its parent.
engine::SpriteRenderer* Picture(const char* name, engine::Transform* parent, engine::Sprite* sprite,
                                float size, Vector3 localPosition = {}) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(localPosition);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(kStarOrder);
  if (sprite)
    object->GetTransform()->SetLocalScale(
        engine::ScaleToSize(sprite->TextureRect().Size(), sprite->PixelsPerUnit(), {size, 0}));
  return renderer;
}

GameMode LayoutMode(NoteTravel travel) {
  if (engine::Screen::Width() <= engine::Screen::Height()) return GameMode::FreePlay;
  return travel == NoteTravel::kUp ? GameMode::FreePlayNoteUpLandscape : GameMode::FreePlayLandscape;
}

GameObject* HiddenTemplate(const char* name) {
  GameObject* object = GameObject::Create(name);
  object->SetActive(false);
  return object;
}

DerodEdedItem* StarTemplate(GameMode mode) {
  GameObject* object = HiddenTemplate("LuckyStar");
  // Over a waiting boost star and its hand: a caught star pulses at the same point by the bar's end.
  Picture("Look", object->GetTransform(), LuckySprite("star"), kStarSize)->SetSortingOrder(kStarOrder + 2);
  auto* star = object->AddComponent<DerodEdedItem>();
  star->gameMode = mode;
  star->numBpmChangeLane = 2;
  star->offsetTouchX = 0.8f;
  star->offsetTouchY = 0.9f;
  star->activateSoundEff = CatchSound();
  return star;
}

// The star sits at the bar's end at half scale: its parts are drawn at twice their shown size.
DerodEdedBoostItem* BoostStarTemplate(GameMode mode) {
  GameObject* object = HiddenTemplate("LuckyBoostStar");
  engine::Transform* root = object->GetTransform();
  auto* star = object->AddComponent<DerodEdedBoostItem>();
  star->iconOff = Picture("Off", root, LuckySprite("star-off"), kStarSize * 2);
  star->iconOn = Picture("On", root, LuckySprite("star-on"), kStarSize * 2);
  star->iconOn->GetGameObject()->SetActive(false);
  // The hand bounces in its holder, which keeps it under the star.
  engine::Transform* handHolder = GameObject::Create("HandHolder")->GetTransform();
  handHolder->SetParent(root, false);
  handHolder->SetLocalPosition({0, -kStarSize * 1.1f, 0});
  star->iconHand = Picture("Hand", handHolder, LuckySprite("hand"), kStarSize, {0, -0.5f, 0});
  star->iconHand->SetSortingOrder(kStarOrder + 1);
  object->AddComponent<engine::BoxCollider2D>()->SetSize({kStarSize * 2, kStarSize * 2});
  star->tap = object->AddComponent<OnTapSprite>();
  star->gameMode = mode;
  star->activateSoundEff = CatchSound();
  return star;
}

}  // namespace

void ComposeLuckyItems(GameScene& /*scene*/, NoteTravel travel) {
  const GameMode mode = LayoutMode(travel);
  auto* manager = GameObject::Create("LuckyItems")->AddComponent<LuckyItemManager>();

  auto* stars = GameObject::Create("LuckyStars")->AddComponent<DerodEdedItemController>();
  stars->itemInfo.type = LuckyItemType::DerodEded;
  stars->itemInfo.numberItemMax = -1;
  stars->itemInfo.timeActivating = 8;
  stars->itemInfo.scoreBoostRate = 1;
  stars->itemInfo.itemTemplate = StarTemplate(mode);
  stars->percentHp1 = kStarHealthHigh;
  stars->percentHp2 = kStarHealthLow;

  auto* boosts = GameObject::Create("LuckyBoostStars")->AddComponent<LuckyItemController>();
  boosts->itemInfo.type = LuckyItemType::DerodEdedItemBoost;
  boosts->itemInfo.numberItemMax = -1;
  boosts->itemInfo.probabilityActive = 100;
  boosts->itemInfo.timeActivating = 15;
  boosts->itemInfo.scoreBoostRate = 1;
  boosts->itemInfo.isNotLoseHpWhenTouchWrong = true;
  // The star waits at the bar's end as in the portrait layouts: the HUD keeps its bar in the top rows at
  // every screen shape.
  boosts->itemInfo.itemTemplate = BoostStarTemplate(GameMode::FreePlay);

  manager->luckyItemsController = {stars, boosts};
}

}  // namespace tapline
