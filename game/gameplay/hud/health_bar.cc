/*
 * Keeps the player's health and draws it as a fill, a slider, a number and two icons. Most changes
 * set currentHealth within its limits, redraw through UpdateBar and then notify the game
 * controller; decreases pass through AfterDecrease, the one place that raises onDie. UpdateBar
 * tweens the fill and the slider, and LateUpdate then corrects the icons' positions every frame.
 * That correction needs the places recorded in Start, while Reset gives the bar its maximum and
 * starting value for a song.
 */
#include "game/gameplay/hud/health_bar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

void NotifyController() {
  if (GameController* controller = GameController::THIS.Get()) controller->OnUpdateHealthBar();
}

enum class Look { Dying, Normal, Full };

// Shows the character's look on the icon: through its animator when it has one and the look has frames,
// else as the single sprite when the character has one.
void ShowLook(const Character* character, Look look, engine::UiImage* icon, ImageAnimate* animate) {
  // Without a character the icon keeps its last look.
  if (!character) return;
  const engine::Ref<engine::Sprite>& sprite = look == Look::Dying  ? character->iconDie
                                              : look == Look::Full ? character->iconFull
                                                                   : character->icon;
  const std::vector<engine::Ref<engine::Sprite>>& frames = look == Look::Dying  ? character->iconDieAnimated
                                                           : look == Look::Full ? character->iconFullAnimated
                                                                                : character->iconAnimated;
  // An animator takes priority over the single sprite even when the look has no frames; the icon
  // then goes on with its previous frames.
  if (animate) {
    if (!frames.empty()) animate->UpdateSpriteList(frames);
  } else if (icon && sprite) {
    icon->SetSprite(sprite.Get());
  }
}

}  // namespace

void HealthBar::Describe(engine::TypeBuilder<HealthBar>& type) {
  type.Field("currentHealth", &HealthBar::currentHealth)
      .Field("fillImage", &HealthBar::fillImage)
      .Field("iconSlider", &HealthBar::iconSlider)
      .Field("myIcon", &HealthBar::myIcon)
      .Field("opIcon", &HealthBar::opIcon)
      .Field("myIconAnimate", &HealthBar::myIconAnimate)
      .Field("opIconAnimate", &HealthBar::opIconAnimate)
      .Field("txtHealth", &HealthBar::txtHealth)
      .Field("onDie", &HealthBar::onDie)
      .Field("MAX_HEALTH", &HealthBar::MAX_HEALTH)
      .Field("myHealthImage", &HealthBar::myHealthImage)
      .Field("opHealthImage", &HealthBar::opHealthImage)
      .Field("healthIncreaseRatio", &HealthBar::healthIncreaseRatio)
      .Field("timeBarTransformPosition", &HealthBar::timeBarTransformPosition);
}

void HealthBar::Awake() {
  if (engine::Transform* anchor = timeBarTransformPosition.Get()) timeBarPosition = anchor->LocalPosition();
}

void HealthBar::Start() {
  // Comes before the icon check, so the ratio is set even when an icon is missing.
  ResetHealthIncreaseRatio();
  // Leaving here keeps iconPlacesTaken_ false, which also switches LateUpdate off.
  if (!myIcon || !opIcon) {
    DebugLogger::LogError("HealthBar: myIcon or opIcon is null");
    return;
  }
  for (engine::UiImage* icon : {myIcon.Get(), opIcon.Get()}) {
    icon->SetPreserveAspect(true);
    icon->GetRectTransform()->SetSizeDelta({kIconSize, kIconSize});
  }
  // An animator that is already assigned is kept; the icon's own component is the fallback.
  if (!myIconAnimate) myIconAnimate = myIcon->GetComponent<ImageAnimate>();
  if (!opIconAnimate) opIconAnimate = opIcon->GetComponent<ImageAnimate>();
  myIconPlace_ = myIcon->GetRectTransform()->AnchoredPosition();
  opIconPlace_ = opIcon->GetRectTransform()->AnchoredPosition();
  iconPlacesTaken_ = true;
}

void HealthBar::LateUpdate() {
  engine::RectTransform* bar = engine::RectTransform::Of(*GetGameObject());
  if (!iconPlacesTaken_ || !bar) return;
  const auto ends = bar->GetWorldCorners();
  const std::pair<engine::UiImage*, engine::Vector2> icons[] = {{myIcon.Get(), myIconPlace_},
                                                                {opIcon.Get(), opIconPlace_}};
  // How far the pair sticks out past the bar's left end and past its right end, in world units.
  float pastLeft = 0, pastRight = 0;
  for (const auto& [icon, place] : icons) {
    if (!icon) continue;
    // Each frame starts again from the recorded place. Measuring from last frame's shifted
    // position would make the shifts add up or flicker.
    icon->GetRectTransform()->SetAnchoredPosition(place);
    const auto corners = icon->GetRectTransform()->GetWorldCorners();
    pastLeft = std::max(pastLeft, ends[0].x - corners[0].x);
    pastRight = std::max(pastRight, corners[2].x - ends[2].x);
  }
  // A positive value moves the pair right, a negative one left. With the pair 8 units past the
  // left end and 0 past the right, past is 8; equal overhangs cancel out and leave the icons in
  // place.
  const float past = pastLeft - pastRight;
  if (past == 0) return;
  // Both move alike, so they stay side by side.
  for (const auto& [icon, place] : icons) {
    const engine::Transform* parent = icon ? icon->GetTransform()->Parent() : nullptr;
    // The overhang is in world units but the anchored position is in the parent's, hence the
    // division: 8 world units under a parent scale of 2 become a shift of 4. A scale of 0 is left
    // out to avoid dividing by it.
    if (parent && parent->LossyScale().x != 0)
      icon->GetRectTransform()->SetAnchoredPosition({place.x + past / parent->LossyScale().x, place.y});
  }
}

// Takes the lost share, not the remaining one: the fill goes to it and the slider to its
// complement. The getters read the values now drawn, so a change during a tween goes on from there
// without a jump.
void HealthBar::TweenShare(float lostShare) {
  if (engine::UiImage* fill = fillImage.Get()) {
    const engine::Ref<engine::UiImage> ref = fill;
    engine::Tweens::To([ref] { return ref->FillAmount(); }, [ref](float f) { ref->SetFillAmount(f); },
                       lostShare, kTweenSeconds)
        .SetTarget(fill);
  }
  if (engine::Slider* slider = iconSlider.Get()) {
    const engine::Ref<engine::Slider> ref = slider;
    engine::Tweens::To([ref] { return ref->Value(); }, [ref](float v) { ref->SetValue(v); }, 1 - lostShare,
                       kTweenSeconds)
        .SetTarget(slider);
  }
}

void HealthBar::UpdateBar(int /*flag*/) {
  // MAX_HEALTH is 0 until it is set up, and the check avoids dividing by it. With 30 of 100 left,
  // the lost share is 0.7, so the fill heads for 0.7 and the slider for 0.3.
  if (MAX_HEALTH > 0) TweenShare((MAX_HEALTH - currentHealth) / MAX_HEALTH);
  GameController* controller = GameController::THIS.Get();
  // A map is found just through a controller, so the later test on map covers both.
  const MapData* map = controller ? controller->mapData.Get() : nullptr;
  UpdateIcons(map);
  if (engine::UiText* number = txtHealth.Get())
    number->SetText(std::to_string(static_cast<int>(std::trunc(currentHealth))));
  // The fills follow the characters that sang last.
  if (map) controller->LoadCustomCharacterHealthBar(map->CurrentMyPlayer(), map->CurrentOpPlayer());
}

void HealthBar::UpdateIcons(const MapData* map) {
  if (!map) return;
  Look mine = Look::Normal;
  Look theirs = Look::Normal;
  // The two icons mirror each other, and both limits are included. With a maximum of 100, 25 shows
  // the player dying and the opponent full, 75 the reverse, and 50 shows both as normal.
  if (currentHealth <= MAX_HEALTH * 0.25f) {
    mine = Look::Dying;
    theirs = Look::Full;
  } else if (currentHealth >= MAX_HEALTH * 0.75f) {
    mine = Look::Full;
    theirs = Look::Dying;
  }
  ShowLook(map->CurrentMyPlayer(), mine, myIcon.Get(), myIconAnimate.Get());
  ShowLook(map->CurrentOpPlayer(), theirs, opIcon.Get(), opIconAnimate.Get());
}

void HealthBar::Increase(int count) {
  // At 98 of 100 with a ratio of 2, a count of 3 would give 104 and is cut to 100. A negative
  // count lowers health but doesn't raise onDie.
  currentHealth =
      std::clamp(currentHealth + healthIncreaseRatio * static_cast<float>(count), 0.0f, MAX_HEALTH);
  UpdateBar(0);
  NotifyController();
}

void HealthBar::Decrease(float amount) {
  currentHealth = std::clamp(currentHealth - amount, 0.0f, MAX_HEALTH);
  AfterDecrease();
}

void HealthBar::Decrease(float amount, int floor) {
  // Taking the smaller value keeps a high floor from lifting health. At 40.6 with 10 taken off, a
  // floor of 35 stops the loss at 35, while a floor of 50 stops it at 40.
  const float lowest = std::min(std::trunc(currentHealth), static_cast<float>(floor));
  currentHealth = std::min(std::max(currentHealth - amount, lowest), MAX_HEALTH);
  AfterDecrease();
}

// On death the bar isn't redrawn, so the fill, icons and number keep their last targets. The death
// isn't remembered here: each further decrease that ends at 0 or below invokes onDie again.
void HealthBar::AfterDecrease() {
  if (currentHealth <= 0)
    onDie.Invoke();
  else
    UpdateBar(0);
  NotifyController();
}

void HealthBar::Init() {
  MAX_HEALTH = static_cast<float>(GameConfig::MAX_HEALTH);
  currentHealth = MAX_HEALTH * 0.5f;
  // Tweens to half directly instead of calling UpdateBar, so a preview touches neither the icons
  // nor the controller.
  TweenShare(0.5f);
  if (engine::UiText* number = txtHealth.Get())
    number->SetText(std::to_string(static_cast<int>(std::trunc(currentHealth))));
}

void HealthBar::Reset(const MapData* map, float difficultyMaxHealth) {
  // Repeats the lookup from Start, so the animators are found even if Reset runs first.
  if (myIcon && !myIconAnimate) myIconAnimate = myIcon->GetComponent<ImageAnimate>();
  if (opIcon && !opIconAnimate) opIconAnimate = opIcon->GetComponent<ImageAnimate>();
  float maximum = static_cast<float>(GameConfig::MAX_HEALTH);
  // The first usable source wins, then the boost multiplies it. With no difficulty value, a stage
  // maximum of 120 and a multiplier of 1.5, the maximum is 180 and health starts at 90.
  if (difficultyMaxHealth > 0)
    maximum = difficultyMaxHealth;
  else if (map && map->maxHealth >= 1)
    maximum = static_cast<float>(map->maxHealth);
  MAX_HEALTH = maximum * BoostItemState::GetHealthMultiplier();
  currentHealth = MAX_HEALTH * 0.5f;
  // The icons are prepared before UpdateBar, which reads them to draw the looks.
  if (map)
    for (Character* character : {map->CurrentMyPlayer(), map->CurrentOpPlayer(), map->CurrentSelkaPlayer()})
      if (character) character->PrepareCharacterIcon();
  UpdateBar(1);
  NotifyController();
}

void HealthBar::SetMaxHealth(float maximum) {
  // Written as a negated comparison so that NaN is turned away too.
  if (!(maximum > 0)) return;
  MAX_HEALTH = maximum;
  // Health keeps its value, not its share: 80 of 100 becomes 60 under a maximum of 60, but stays
  // 80 under 200.
  currentHealth = std::clamp(currentHealth, 0.0f, MAX_HEALTH);
  UpdateBar(1);
}

void HealthBar::SetPlayerHealth(float value) {
  // Setting 0 here draws an empty bar without raising onDie.
  currentHealth = std::clamp(value, 0.0f, MAX_HEALTH);
  UpdateBar(0);
  NotifyController();
}

void HealthBar::RefillHealth(int percent) {
  engine::Log::Info("REFILL HEALTH");
  // The result is passed on as a count, so the ratio applies to it: 30 percent of 100 is 30
  // counts, which add 60 health at a ratio of 2, up to the maximum.
  Increase(static_cast<int>(std::trunc(MAX_HEALTH * static_cast<float>(percent) / 100)));
}

void HealthBar::RefillFull() {
  // Set directly, so the result doesn't depend on healthIncreaseRatio.
  currentHealth = MAX_HEALTH;
  UpdateBar(1);
  NotifyController();
}

void HealthBar::Copy(const HealthBar& other) {
  // Both values are in place before UpdateBar, which works out the share from the pair.
  currentHealth = other.currentHealth;
  MAX_HEALTH = other.MAX_HEALTH;
  UpdateBar(1);
}

void HealthBar::ResetHealthIncreaseRatio() {
  // Undoes ChangeHealthIncreaseRatio. Reset leaves the ratio alone, so a changed one carries over
  // until this is called.
  healthIncreaseRatio = static_cast<float>(GameConfig::HEALTH_INCREASE_AMOUNT);
}

}  // namespace tapline
