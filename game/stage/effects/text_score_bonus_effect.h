#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/stage/judgement_state.h"

namespace tapline {

// The judgement text of a hit: the judgement word, the combo in digit sprites and a small main text (the
// timing offset). It rises and fades for a second, then its copy goes back to its pool (the pool link is
// the PoolItem on the same object). A template without `container` only pops the main text.
class TextScoreBonusEffect : public engine::Component {
 public:
  // The length of one play, both paths.
  static constexpr float kPlaySeconds = 1.0f;

  engine::Color colorEffectBad = engine::Color::White();
  engine::Color colorEffectCool = engine::Color::White();
  engine::Color colorEffectGood = engine::Color::White();
  engine::Color colorEffectPerfect = engine::Color::White();
  engine::Ref<engine::GameObject> gTextBad;
  engine::Ref<engine::GameObject> gTextCool;
  engine::Ref<engine::GameObject> gTextGood;
  engine::Ref<engine::GameObject> gTextPerfect;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> ratingContainer;
  engine::Ref<engine::GameObject> comboContainer;
  engine::Ref<engine::UiText> mainText;
  // Slot 0 shows the most significant digit.
  std::vector<engine::Ref<engine::SpriteRenderer>> numSprites;
  // Indexed by digit value.
  std::vector<engine::Ref<engine::Sprite>> numSpritesSource;
  // The key of the pool that holds copies of this template.
  std::string id = "default-id";

  static void Describe(engine::TypeBuilder<TextScoreBonusEffect>& type);
  // A three-slot list whose slots' parent has a fourth child takes that child as a fourth slot.
  void Start() override;

  // `state` is a JudgementState; any other value plays nothing.
  void PlayEffectByState(int state, const std::string& comboText, const std::string& text, int sortingOrder);
  void PlayTextEffect(engine::GameObject* gTextEffect, const std::string& comboText, const std::string& text,
                      engine::Color colour, int sortingOrder);
  // The text-only play: the main text in `colour` pops, holds and fades; the word stays in place.
  void PlayTextEffect(engine::GameObject* gTextEffect, const std::string& text, engine::Color colour,
                      int sortingOrder);
  // A still picture for the customisation screen: PERFECT and each slot showing its own index.
  void Preview();

  // The words in state order (PERFECT, GOOD, COOL, BAD).
  std::vector<engine::GameObject*> Words() const;

 private:
  // Shows `digits` on the slots, left-aligned and padded to three characters; "" and "0" hide them all.
  void ShowDigits(std::string digits, int sortingOrder);
  void ReturnToPool();
};

}  // namespace tapline
