/*
 * Plays the rating word, combo digits and score text of one result, then gives the object back to
 * its pool. PlayEffectByState picks word and colour and calls the longer PlayTextEffect, which
 * animates the whole group when there is a container and otherwise falls back to the shorter
 * overload, which animates the text alone. Each path runs one sequence whose completion calls
 * ReturnToPool. The longer path moves and fades shared objects, so it records their positions
 * first and restores them at the end, ready for the next use.
 */
#include "game/stage/effects/text_score_bonus_effect.h"

#include <memory>

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/pool_item.h"
#include "game/core/settings_store.h"
#include "game/stage/effects/alpha_tween.h"

namespace tapline {
namespace {

using engine::Tweens;

void SetLocalY(engine::Transform* transform, float y) {
  engine::Vector3 position = transform->LocalPosition();
  position.y = y;
  transform->SetLocalPosition(position);
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetSpriteAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (renderer) renderer->SetColor(renderer->GetColor().WithAlpha(alpha));
}

// What one full play must put back when its sequence completes.
struct PlayRecord {
  engine::Ref<engine::GameObject> gTextEffect;
  // Local y before the rise.
  float gTextEffPos = 0;
  engine::Ref<engine::SpriteRenderer> gTextEffectSpriteRenderer;
  // One entry per slot, with 0 standing in for an empty slot so that the indexes match numSprites.
  std::vector<float> numSpritePos;
};

}  // namespace

void TextScoreBonusEffect::Describe(engine::TypeBuilder<TextScoreBonusEffect>& type) {
  type.Field("colorEffectBad", &TextScoreBonusEffect::colorEffectBad)
      .Field("colorEffectCool", &TextScoreBonusEffect::colorEffectCool)
      .Field("colorEffectGood", &TextScoreBonusEffect::colorEffectGood)
      .Field("colorEffectPerfect", &TextScoreBonusEffect::colorEffectPerfect)
      .Field("gTextBad", &TextScoreBonusEffect::gTextBad)
      .Field("gTextCool", &TextScoreBonusEffect::gTextCool)
      .Field("gTextGood", &TextScoreBonusEffect::gTextGood)
      .Field("gTextPerfect", &TextScoreBonusEffect::gTextPerfect)
      .Field("container", &TextScoreBonusEffect::container)
      .Field("ratingContainer", &TextScoreBonusEffect::ratingContainer)
      .Field("comboContainer", &TextScoreBonusEffect::comboContainer)
      .Field("mainText", &TextScoreBonusEffect::mainText)
      .Field("numSprites", &TextScoreBonusEffect::numSprites)
      .Field("numSpritesSource", &TextScoreBonusEffect::numSpritesSource)
      .Field("id", &TextScoreBonusEffect::id);
}

void TextScoreBonusEffect::Start() {
  // Only a list of exactly three is extended, with the renderer on the fourth child of the digits'
  // parent. That child may have no renderer; the loops over numSprites skip empty slots.
  if (numSprites.size() != 3 || !numSprites[0]) return;
  engine::Transform* parent = numSprites[0]->GetTransform()->Parent();
  if (!parent || parent->ChildCount() < 4) return;
  numSprites.push_back(parent->GetChild(3)->GetGameObject()->GetComponent<engine::SpriteRenderer>());
}

// The order is the state number, 0 for perfect to 3 for bad, and must match the colour array in
// PlayEffectByState.
std::vector<engine::GameObject*> TextScoreBonusEffect::Words() const {
  return {gTextPerfect.Get(), gTextGood.Get(), gTextCool.Get(), gTextBad.Get()};
}

void TextScoreBonusEffect::PlayEffectByState(int state, const std::string& comboText, const std::string& text,
                                             int sortingOrder) {
  const engine::Color colours[] = {colorEffectPerfect, colorEffectGood, colorEffectCool, colorEffectBad};
  if (state < 0 || state > 3) return;
  PlayTextEffect(Words()[static_cast<size_t>(state)], comboText, text, colours[state], sortingOrder);
}

void TextScoreBonusEffect::PlayTextEffect(engine::GameObject* gTextEffect, const std::string& comboText,
                                          const std::string& text, engine::Color colour, int sortingOrder) {
  // Without a container, a combo of 12 is passed on as the text "x12" and the score text is not
  // shown. The colour is used only on this path.
  if (!container) {
    PlayTextEffect(gTextEffect, "x" + comboText, colour, sortingOrder);
    return;
  }
  if (!gTextEffect) return;
  container->SetActive(true);
  SetShown(ratingContainer.Get(), SettingsStore::IsShowRatingStatus());
  SetShown(comboContainer.Get(), SettingsStore::IsShowComboStatus());
  if (mainText) mainText->GetGameObject()->SetActive(SettingsStore::IsShowHUD());

  for (engine::GameObject* word : Words()) SetShown(word, false);
  gTextEffect->SetActive(true);
  // Shared because the completion callback needs the record long after this call has returned.
  auto record = std::make_shared<PlayRecord>();
  record->gTextEffect = gTextEffect;
  record->gTextEffectSpriteRenderer = gTextEffect->GetComponent<engine::SpriteRenderer>();
  if (record->gTextEffectSpriteRenderer) record->gTextEffectSpriteRenderer->SetSortingOrder(sortingOrder);
  if (mainText) {
    mainText->SetText(text);
    mainText->GetTransform()->SetLocalScale({0.5f, 0.5f, 0});
  }
  ShowDigits(comboText, sortingOrder);

  // A replayed copy starts where its killed sequence left it.
  Tweens::KillById(GetInstanceID());
  engine::Transform* word = gTextEffect->GetTransform();
  // Read after the kill and before any new tween, as both the targets below and the final restore
  // are built on these values.
  record->gTextEffPos = word->LocalPosition().y;
  for (const engine::Ref<engine::SpriteRenderer>& slot : numSprites)
    record->numSpritePos.push_back(slot ? slot->GetTransform()->LocalPosition().y : 0);

  engine::Sequence sequence = Tweens::NewSequence();
  // The sequence lasts 1 s. A word at y 1.0 rises to 1.3 by 0.5 s and settles at 1.2 by 0.8 s,
  // while its fade runs from 0.5 s to 1.0 s. Digits rise faster, by 0.2 s, hold, and then sink and
  // fade along with the word.
  sequence.Insert(0, Tweens::LocalMoveY(word, record->gTextEffPos + 0.3f, 0.5f));
  for (size_t i = 0; i < numSprites.size(); ++i)
    if (numSprites[i])
      sequence.Insert(
          0, Tweens::LocalMoveY(numSprites[i]->GetTransform(), record->numSpritePos[i] + 0.3f, 0.2f));
  sequence.Insert(0.5f, Tweens::LocalMoveY(word, record->gTextEffPos + 0.2f, 0.3f));
  if (record->gTextEffectSpriteRenderer)
    sequence.Insert(0.5f, AlphaTween(record->gTextEffectSpriteRenderer.Get(), 0, 0.5f));
  for (size_t i = 0; i < numSprites.size(); ++i) {
    if (!numSprites[i]) continue;
    sequence.Insert(0.5f,
                    Tweens::LocalMoveY(numSprites[i]->GetTransform(), record->numSpritePos[i] + 0.2f, 0.3f));
    sequence.Insert(0.5f, AlphaTween(numSprites[i].Get(), 0, 0.5f));
  }
  if (mainText) sequence.Insert(0.5f, AlphaTween(mainText.Get(), 0, 0.5f));
  const engine::Ref<TextScoreBonusEffect> self = this;
  // The component's own id is what KillById above looks for on a replay.
  sequence.SetId(GetInstanceID()).SetTarget(this).OnComplete([self, record] {
    TextScoreBonusEffect* effect = self.Get();
    if (!effect) return;
    SetShown(effect->container.Get(), false);
    if (engine::GameObject* shown = record->gTextEffect.Get()) {
      SetLocalY(shown->GetTransform(), record->gTextEffPos);
      SetSpriteAlpha(record->gTextEffectSpriteRenderer.Get(), 1);
    }
    // Bounded by both sizes, since Start can add a slot after the record was taken.
    for (size_t i = 0; i < record->numSpritePos.size() && i < effect->numSprites.size(); ++i)
      if (engine::SpriteRenderer* slot = effect->numSprites[i].Get()) {
        SetLocalY(slot->GetTransform(), record->numSpritePos[i]);
        SetSpriteAlpha(slot, 1);
      }
    if (engine::UiText* line = effect->mainText.Get()) line->SetAlpha(1);
    // Comes last, so the object is back in its resting state before the pool can hand it out
    // again.
    effect->ReturnToPool();
  });
}

// The word is optional here: it is shown without animation and hidden when the text has finished.
void TextScoreBonusEffect::PlayTextEffect(engine::GameObject* gTextEffect, const std::string& text,
                                          engine::Color colour, int sortingOrder) {
  for (engine::GameObject* word : Words()) SetShown(word, false);
  if (gTextEffect) {
    gTextEffect->SetActive(true);
    if (auto* renderer = gTextEffect->GetComponent<engine::SpriteRenderer>())
      renderer->SetSortingOrder(sortingOrder);
  }
  engine::UiText* line = mainText.Get();
  if (!line) return;
  line->SetText(text);
  // Setting the whole colour also replaces the alpha that an earlier fade took to 0.
  line->SetColor(colour);
  // This path uses the text's id, not the component's, so it stops only an earlier run of the same
  // path.
  Tweens::KillById(line->GetInstanceID());
  line->GetTransform()->SetLocalScale({0.5f, 0.5f, 0});
  const engine::Ref<TextScoreBonusEffect> self = this;
  const engine::Ref<engine::GameObject> word = gTextEffect;
  // Grows for 0.1 s, holds until 0.6 s and has faded out at 1.0 s.
  Tweens::NewSequence()
      .Append(Tweens::Scale(line->GetTransform(), engine::Vector3{1, 1, 1}, 0.1f))
      .AppendInterval(0.5f)
      .Append(AlphaTween(line, 0, 0.4f))
      .SetId(line->GetInstanceID())
      .SetTarget(line)
      .OnComplete([self, word] {
        SetShown(word.Get(), false);
        if (TextScoreBonusEffect* effect = self.Get()) effect->ReturnToPool();
      });
}

// A still picture: slot 0 gets sprite 0, slot 1 gets sprite 1 and so on. No sequence runs, so
// nothing hides it or returns it to the pool.
void TextScoreBonusEffect::Preview() {
  SetShown(container.Get(), true);
  if (engine::GameObject* perfect = gTextPerfect.Get()) {
    perfect->SetActive(true);
    if (auto* renderer = perfect->GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(200);
  }
  for (size_t i = numSprites.size(); i-- > 0;) {
    engine::SpriteRenderer* slot = numSprites[i].Get();
    if (!slot) continue;
    slot->GetGameObject()->SetActive(true);
    if (i < numSpritesSource.size()) slot->SetSprite(numSpritesSource[i].Get());
    slot->SetSortingOrder(200);
  }
}

void TextScoreBonusEffect::ShowDigits(std::string digits, int sortingOrder) {
  // An empty combo or exactly "0" hides all the slots.
  const bool hidden = digits.empty() || digits == "0";
  // Pads to three digits, so "7" becomes "007" and "42" becomes "042".
  if (!hidden && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  for (size_t i = numSprites.size(); i-- > 0;) {
    engine::SpriteRenderer* slot = numSprites[i].Get();
    if (!slot) continue;
    // Digits fill from the left: with four slots, "042" hides the fourth, and "12345" shows 1234.
    const bool shown = !hidden && i < digits.size();
    slot->GetGameObject()->SetActive(shown);
    if (!shown) continue;
    const int digit = digits[i] - '0';
    // A character with no matching sprite leaves the slot visible with the sprite it had.
    if (digit >= 0 && static_cast<size_t>(digit) < numSpritesSource.size())
      slot->SetSprite(numSpritesSource[static_cast<size_t>(digit)].Get());
    slot->SetSortingOrder(sortingOrder);
  }
}

// Without a PoolItem, or once its pool is gone, the object simply stays where it is.
void TextScoreBonusEffect::ReturnToPool() {
  if (PoolItem* item = GetComponent<PoolItem>())
    if (GameObjectPool* pool = item->pool.Get()) pool->Release(GetGameObject());
}

}  // namespace tapline
