/*
 * Times a frame of hit feedback in a world built in code, with no scene or asset loaded. The setup
 * builds one judgement template, hands it to a pool as the source of its copies, and wires up a
 * health bar with its fill, slider and text. Each timed iteration then takes copies from the pool,
 * plays them, raises the bar and steps the world once. World time moves only through those steps,
 * so the simulated load does not depend on how fast the machine runs.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_object_pool.h"
#include "game/core/pool_item.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/stage/effects/text_score_bonus_effect.h"

namespace tapline {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kHitsPerFrame = 16;

engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->GetTransform()->SetParent(parent->GetTransform(), false);
  return child;
}

// A full judgement template: four word sprites, three digit slots and the main text.
TextScoreBonusEffect* JudgementTemplate(const std::vector<engine::Ref<engine::Sprite>>& digits) {
  engine::GameObject* root = engine::GameObject::Create("JudgementText");
  auto* effect = root->AddComponent<TextScoreBonusEffect>();
  root->AddComponent<PoolItem>();
  engine::GameObject* container = Child("Container", root);
  effect->container = container;
  effect->ratingContainer = Child("Rating", container);
  effect->comboContainer = Child("Combo", container);
  engine::Ref<engine::GameObject>* words[] = {&effect->gTextPerfect, &effect->gTextGood, &effect->gTextCool,
                                              &effect->gTextBad};
  for (engine::Ref<engine::GameObject>* word : words) {
    *word = Child("Word", effect->ratingContainer.Get());
    (*word)->AddComponent<engine::SpriteRenderer>();
  }
  for (int slot = 0; slot < 3; ++slot)
    effect->numSprites.emplace_back(
        Child("Digit", effect->comboContainer.Get())->AddComponent<engine::SpriteRenderer>());
  effect->numSpritesSource = digits;
  engine::GameObject* text = engine::CreateUiObject("MainText", container->GetTransform());
  effect->mainText = text->AddComponent<engine::UiText>();
  // Switched off only once the components are added and their fields set.
  root->SetActive(false);
  return effect;
}

// One frame of a dense chart's feedback per iteration: 16 hits, each taking a pooled judgement text and
// playing it (its sequence then runs for a second, so about 960 run at once) and raising the health bar,
// whose fill and slider tweens restart; then the frame steps every running tween.
void BM_JudgementFeedbackFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Texture2D texture(4, 4);
  // Owns the sprites that digits merely refers to, so it has to outlive their use in the loop.
  // Entry n is the sprite for digit n, and all ten share one texture.
  std::vector<std::unique_ptr<engine::Sprite>> owned;
  std::vector<engine::Ref<engine::Sprite>> digits;
  for (int digit = 0; digit < 10; ++digit) {
    owned.push_back(engine::Sprite::Create(&texture));
    digits.emplace_back(owned.back().get());
  }
  TextScoreBonusEffect* source = JudgementTemplate(digits);
  engine::GameObject* holder = engine::GameObject::Create("Stage");
  source->GetTransform()->SetParent(holder->GetTransform(), false);
  GameObjectPool pool;
  pool.CreateInstance(source->GetGameObject(), holder->GetTransform());
  engine::GameObject* barObject = engine::CreateUiObject("HealthBar");
  auto* bar = barObject->AddComponent<HealthBar>();
  bar->fillImage = engine::CreateUiObject("Fill", barObject->GetTransform())->AddComponent<engine::UiImage>();
  bar->iconSlider =
      engine::CreateUiObject("Slider", barObject->GetTransform())->AddComponent<engine::Slider>();
  bar->txtHealth =
      engine::CreateUiObject("Health", barObject->GetTransform())->AddComponent<engine::UiText>();
  bar->SetMaxHealth(1e9f);
  // One step outside the timed loop keeps the cost of the stage's first frame out of the result.
  world->Step(kFrame);
  int combo = 0;
  int order = 120;
  for (auto _ : state) {
    for (int hit = 0; hit < kHitsPerFrame; ++hit) {
      engine::GameObject* copy = pool.Get(true);
      // A hit that gets no copy is skipped whole: combo, order and the bar stay as they were.
      if (!copy) continue;
      // hit % 4 passes each state 0 to 3 four times a frame. Combo and order run on across frames,
      // so the first hit passes "1" and 121, and the first hit of the second frame "17" and 137.
      copy->GetComponent<TextScoreBonusEffect>()->PlayEffectByState(hit % 4, std::to_string(++combo),
                                                                    "12.34ms", ++order);
      bar->Increase(1);
    }
    world->Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kHitsPerFrame);
  // Free plus in-use copies, read once after the last frame, give the pool's final size.
  state.counters["pooled"] = static_cast<double>(pool.FreeList().size() + pool.InUseList().size());
}
// The count is fixed because the load builds up: 600 frames are 10 simulated seconds, of which
// about the first 60 frames fill the stage with running sequences and the rest run at full load.
// It also keeps the pooled counter comparable between runs.
BENCHMARK(BM_JudgementFeedbackFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
