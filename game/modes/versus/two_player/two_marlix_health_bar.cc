/*
 * Turns the scores of a running two-player match into a split between the two sides.
 * UpdateBar(match) reads both scores, gets the first side's part from Share, starts tweens that
 * carry the fill and the slider to complementary values, then picks each side's icon and rewrites
 * the score texts. The multipliers arrive on their own path, through UpdateScoreRatioText.
 * Throughout, the "player" texts belong to the first side and the "opponent" texts to the second.
 */
#include "game/modes/versus/two_player/two_marlix_health_bar.h"

#include <string>

#include "engine/math/quaternion.h"
#include "engine/text/number_format.h"
#include "engine/tween/tweens.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/two_marlix_match.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/ui/layout/image_util.h"

namespace tapline {
namespace {

void SetText(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

// The turn is multiplied on the right, so it goes about the text's own Y axis and adds to the
// rotation it already has; a second call would turn the text back.
void TurnAboutY(engine::UiText* text) {
  if (!text) return;
  engine::Transform* t = text->GetTransform();
  t->SetLocalRotation(t->LocalRotation() * engine::Quaternion::Euler({0, 180, 0}));
}

// Without a sprite for the wanted state the image keeps the picture it has.
void ShowIcon(engine::UiImage* image, const Character* character, bool dying) {
  if (!image || !character) return;
  engine::Sprite* sprite = dying ? character->iconDie.Get() : character->icon.Get();
  if (sprite) image->SetSprite(sprite);
}

}  // namespace

void TwoMarlixHealthBar::Describe(engine::TypeBuilder<TwoMarlixHealthBar>& type) {
  type.Inherit<HealthBar>()
      .Field("txtOpponentHealth", &TwoMarlixHealthBar::txtOpponentHealth)
      .Field("txtPlayerHealth", &TwoMarlixHealthBar::txtPlayerHealth)
      .Field("txtOpponentScoreRatio", &TwoMarlixHealthBar::txtOpponentScoreRatio)
      .Field("txtPlayerScoreRatio", &TwoMarlixHealthBar::txtPlayerScoreRatio);
}

void TwoMarlixHealthBar::Start() {
  UpdateHealthText(0, 0);
  const LevelController* level = LevelController::ins.Get();
  if (!level || !level->isSelectPlayer1) return;
  engine::Transform* t = GetTransform();
  const engine::Vector3 angles = t->LocalEulerAngles();
  // For a text under this transform, a half turn about X followed by its own half turn about Y
  // amounts to a half turn about Z, so it reads upside down and not mirrored.
  t->SetLocalEulerAngles({180, angles.y, angles.z});
  for (engine::UiText* text : {txtOpponentHealth.Get(), txtPlayerHealth.Get(), txtOpponentScoreRatio.Get(),
                               txtPlayerScoreRatio.Get()})
    TurnAboutY(text);
}

void TwoMarlixHealthBar::UpdateBar(int /*flag*/) {}
void TwoMarlixHealthBar::Decrease(float /*amount*/) {}
void TwoMarlixHealthBar::Decrease(float /*amount*/, int /*floor*/) {}
void TwoMarlixHealthBar::Increase(int /*count*/) {}

// Scores of 300 and 100 give 0.75. The test on the total also keeps 0 / 0 out of the division.
float TwoMarlixHealthBar::Share(int firstScore, int secondScore) {
  const int total = firstScore + secondScore;
  return total < 1 ? 0.5f : static_cast<float>(firstScore) / static_cast<float>(total);
}

void TwoMarlixHealthBar::UpdateBar(const ITwoMarlixGamePlay& match) {
  const int s1 = match.FirstPlayer().Score();
  const int s2 = match.SecondPlayer().Score();
  const float x = Share(s1, s2);
  // The tween's getter and setter run after this call has returned, so they capture an engine::Ref
  // of their own. At x = 0.75 the fill heads for 0.25 and the slider for 0.75.
  if (engine::UiImage* fill = fillImage.Get()) {
    const engine::Ref<engine::UiImage> ref = fill;
    engine::Tweens::To([ref] { return ref->FillAmount(); }, [ref](float f) { ref->SetFillAmount(f); }, 1 - x,
                       kTweenSeconds)
        .SetTarget(fill);
  }
  if (engine::Slider* slider = iconSlider.Get()) {
    const engine::Ref<engine::Slider> ref = slider;
    engine::Tweens::To([ref] { return ref->Value(); }, [ref](float v) { ref->SetValue(v); }, 1 - (1 - x),
                       kTweenSeconds)
        .SetTarget(slider);
  }
  const GameStatic* holder = GameStatic::ins.Get();
  const GameController* game = holder ? holder->gameController.Get() : nullptr;
  const MapData* map = game ? game->mapData.Get() : nullptr;
  if (!map || !myIcon || !opIcon) return;
  // A side holding a quarter of the points or less shows its dying icon: at 300 to 100 that is the
  // second side. The heights are fitted afterwards because a new sprite can have another aspect.
  ShowIcon(myIcon.Get(), map->myPlayer.Get(), x <= 0.25f);
  ShowIcon(opIcon.Get(), map->opPlayer.Get(), x >= 0.75f);
  ImageUtil::FitHeightToSpriteAspect(myIcon.Get());
  ImageUtil::FitHeightToSpriteAspect(opIcon.Get());
  UpdateHealthText(s1, s2);
}

void TwoMarlixHealthBar::UpdateHealthText(int firstScore, int secondScore) {
  SetText(txtOpponentHealth.Get(), std::to_string(secondScore));
  SetText(txtPlayerHealth.Get(), std::to_string(firstScore));
}

void TwoMarlixHealthBar::UpdateScoreRatioText(float firstMultiplier, float secondMultiplier) {
  SetText(txtOpponentScoreRatio.Get(), "Score x" + engine::NumberFormat::ToString(secondMultiplier));
  SetText(txtPlayerScoreRatio.Get(), "Score x" + engine::NumberFormat::ToString(firstMultiplier));
}

}  // namespace tapline
