#include "game/scenes/hud_content.h"

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/core/pool_item.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

// Judgement texts draw over the notes; the per-turn combo over them.
constexpr int kJudgementOrder = 120;
constexpr int kComboOrder = 150;
// World sizes of the judgement word and of one digit (the word sprites are 400 × 110, the digits 80 × 100).
constexpr float kWordScale = 0.7f;
constexpr float kDigitScale = 0.6f;
constexpr float kDigitStep = 0.5f;
constexpr float kDigitsY = -0.2f;
// The word's middle above the digits' middle: the digits rise in 0.2 s, the word in 0.5 s, so the digits
// gain up to 0.13 on the word before it catches up; this keeps air between them through the rise.
constexpr float kWordY = 0.7f;
// The judgement's timing offset, as shares of the screen: right of the combo digits at their height, which
// keeps it off the stage's middle below them and the word above them at any screen shape.
constexpr float kOffsetLeft = 0.62f, kOffsetRight = 0.95f;
constexpr float kOffsetBottom = 0.5f, kOffsetTop = 0.55f;
// The time bar's place below the screen's top edge, in canvas units: under the health bar's icons, left of
// the health number.
constexpr float kTimeBarTop = 180;
constexpr float kTimeBarHeight = 14;
// Under the time bar and the debug bar, room for the overlay's five debug lines.
constexpr float kFpsTop = 262;
constexpr float kFpsHeight = 140;
// The pause button in canvas units: a square as large as a skill button's face, level with the health bar
// (its middle 110 below the top edge) and off the screen's edge by a margin.
constexpr float kPauseSize = 80;
constexpr float kPauseTop = 70;
constexpr float kPauseEdge = 20;

// A countdown item's words in world units: as wide as the built-in ones are across a portrait screen.
constexpr float kCountdownScale = 0.9f;
constexpr int kCountdownOrder = 200;

engine::Sprite* HudSprite(const std::string& name, const std::string& folder = kHudSprites) {
  return engine::Resources::Load<engine::Sprite>(folder + name).Get();
}

std::vector<engine::Ref<engine::Sprite>> DigitSprites(const std::string& folder) {
  std::vector<engine::Ref<engine::Sprite>> digits;
  for (int digit = 0; digit < 10; ++digit)
    digits.emplace_back(HudSprite("num" + std::to_string(digit), folder));
  return digits;
}

engine::SpriteRenderer* SpriteObject(const std::string& name, Transform* parent, engine::Vector3 position,
                                     engine::Sprite* sprite, float scale, int order) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(position);
  object->GetTransform()->SetLocalScale({scale, scale, 1});
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(order);
  return renderer;
}

// `count` digit slots centred on the parent, `y` below it, hidden.
std::vector<engine::Ref<engine::SpriteRenderer>> DigitSlots(Transform* parent, int count, float y, int order,
                                                            const std::string& folder) {
  std::vector<engine::Ref<engine::SpriteRenderer>> slots;
  for (int i = 0; i < count; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kDigitStep;
    engine::SpriteRenderer* slot = SpriteObject("Num" + std::to_string(i), parent, {x, y, 0},
                                                HudSprite("num0", folder), kDigitScale, order);
    slot->GetGameObject()->SetActive(false);
    slots.emplace_back(slot);
  }
  return slots;
}

// A pill of the time bar, its round ends kept whole however long the pill is.
void TimeBarPicture(engine::RectTransform& rect, const std::string& name) {
  constexpr float kEnd = 16;
  auto* picture = rect.GetGameObject()->AddComponent<engine::UiImage>();
  picture->SetRaycastTarget(false);
  engine::Sprite* sprite = HudSprite(name);
  if (!sprite) return;
  sprite->SetBorder({kEnd, kEnd, kEnd, kEnd});
  picture->SetSprite(sprite);
  picture->SetType(engine::ImageType::Sliced);
}

}  // namespace

GameObject* ComposeComboTextEachTurn(const std::string& folder) {
  GameObject* root = GameObject::Create(GameController::kComboTextEachTurnPath);
  auto* effect = root->AddComponent<ComboTextEffect>();
  GameObject* container = GameObject::Create("Container");
  container->GetTransform()->SetParent(root->GetTransform(), false);
  effect->container = container->GetTransform();
  // Four slots: a combo of a thousand and more shows every digit.
  effect->numSprites = DigitSlots(container->GetTransform(), 4, 0, kComboOrder, folder);
  effect->numSpritesSource = DigitSprites(folder);
  effect->Collapse();
  return root;
}

void RegisterHudContent() {
  engine::ComponentType::Of<MusicTimeBar>();
  engine::ComponentType::Of<FpsCounter>();
  engine::Templates::Register(GameController::kComboTextEachTurnPath,
                              [] { return ComposeComboTextEachTurn(kHudSprites); });
}

void ComposeCountdownImages(GameUI& ui, Transform* canvas) {
  // The words are 480 × 160: three times as wide as high on the portrait reference.
  engine::RectTransform* holder = MakeRect("StartGameCountDown", canvas, {0.2f, 0.4453f}, {0.8f, 0.5547f});
  ui.gStartGameCountDown = holder->GetGameObject();
  const auto word = [&](const char* name, const char* sprite) {
    engine::RectTransform* rect = MakeRect(name, holder->GetTransform(), {0, 0}, {1, 1});
    auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
    image->SetSprite(HudSprite(sprite));
    image->SetPreserveAspect(true);
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
  };
  ui.listCountDown = {word("Go", "go"), word("Set", "set"), word("Ready", "ready")};
  holder->GetGameObject()->SetActive(false);
}

TextScoreBonusEffect* ComposeJudgementText(float worldY, const std::string& folder) {
  // The copies go under the template's parent, so it needs one.
  GameObject* holder = GameObject::Create("JudgementTexts");
  GameObject* root = GameObject::Create("JudgementText");
  root->GetTransform()->SetParent(holder->GetTransform(), false);
  root->GetTransform()->SetPosition({0, worldY, 0});
  auto* effect = root->AddComponent<TextScoreBonusEffect>();
  root->AddComponent<PoolItem>();  // so that each shown copy goes back to its pool
  GameObject* container = GameObject::Create("Container");
  container->GetTransform()->SetParent(root->GetTransform(), false);
  effect->container = container;
  Transform* inside = container->GetTransform();
  const auto word = [&](const char* name, const char* sprite) {
    GameObject* object =
        SpriteObject(name, inside, {0, kWordY, 0}, HudSprite(sprite, folder), kWordScale, kJudgementOrder)
            ->GetGameObject();
    object->SetActive(false);
    return object;
  };
  effect->gTextPerfect = word("PERFECT", "perfect");
  effect->gTextGood = word("GOOD", "good");
  effect->gTextCool = word("COOL", "cool");
  effect->gTextBad = word("BAD", "bad");
  effect->numSprites = DigitSlots(inside, 3, kDigitsY, kJudgementOrder, folder);
  effect->numSpritesSource = DigitSprites(folder);
  // The offset beside the digits, on a canvas of the copy's own (the text does not move with the rise). The
  // digits' foot rests at the world's middle or above, which is the screen's middle whatever size the
  // fitting gives the lane camera, so the offset starts at the screen's middle.
  engine::Canvas* canvas = MakeScreenCanvas("OffsetCanvas", kJudgementOrder);
  canvas->GetTransform()->SetParent(inside, false);
  effect->mainText = MakeLeftLabel(
      MakeRect("Offset", canvas->GetTransform(), {kOffsetLeft, kOffsetBottom}, {kOffsetRight, kOffsetTop}),
      "", 52);
  // "-158.66ms" on one line: a long offset shrinks rather than wrapping its unit.
  FitToBox(effect->mainText.Get(), 52);
  effect->id = root->Name();
  container->SetActive(false);
  root->SetActive(false);
  return effect;
}

IntroData* ComposeCountdownSet(const std::string& folder) {
  GameObject* root = GameObject::Create("CountDownStartGame");
  auto* set = root->AddComponent<IntroData>();
  const auto word = [&](const char* name, const char* sprite) {
    GameObject* object = SpriteObject(name, root->GetTransform(), {0, 0, 0}, HudSprite(sprite, folder),
                                      kCountdownScale, kCountdownOrder)
                             ->GetGameObject();
    object->SetActive(false);
    return object;
  };
  set->readySprite = word("Ready", "ready");
  set->setSprite = word("Set", "set");
  set->goSprite = word("Go", "go");
  set->intro3Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro3");
  set->intro2Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro2");
  set->intro1Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro1");
  set->introGoClip = engine::Resources::Load<engine::AudioClip>("Audio/intro4");
  root->SetActive(false);
  return set;
}

MusicTimeBar* ComposeMusicTimeBar(Transform* canvas) {
  // Under the health bar's icons, in canvas units from the top like the bar.
  engine::RectTransform* frame = MakeRect("MusicTimeBar", canvas, {0.16f, 1}, {0.7f, 1});
  frame->SetOffsetMin({0, -kTimeBarTop - kTimeBarHeight});
  frame->SetOffsetMax({0, -kTimeBarTop});
  TimeBarPicture(*frame, "time bar");
  auto* bar = frame->GetGameObject()->AddComponent<MusicTimeBar>();
  // The fill keeps its rounded ends at any length: the slider moves its right edge.
  engine::RectTransform* fill = MakeRect("Fill", frame->GetTransform(), {0, 0}, {1, 1});
  TimeBarPicture(*fill, "time bar fill");
  auto* slider = frame->GetGameObject()->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(fill);
  bar->slider = slider;
  bar->txtTimeLeft =
      MakeLabel(MakeRect("TimeLeft", frame->GetTransform(), {0, -2.5f}, {0.2f, -0.2f}), "", 20);
  bar->txtTimeLeft->SetOutlineDistance(kHudLabelOutline);
  return bar;
}

FpsCounter* ComposeFpsOverlay(Transform* canvas) {
  engine::RectTransform* rect = MakeRect("FpsCounter", canvas, {0.02f, 1}, {0.62f, 1});
  rect->SetOffsetMin({0, -kFpsTop - kFpsHeight});
  rect->SetOffsetMax({0, -kFpsTop});
  auto* overlay = rect->GetGameObject()->AddComponent<FpsCounter>();
  engine::UiText* text = MakeLabel(MakeRect("Text", rect->GetTransform(), {0, 0}, {1, 1}), "", 20);
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  text->SetOutlineDistance(kHudLabelOutline);
  // The debug lines shrink to a lower box (a wide screen's) rather than lose their ends.
  text->SetBestFit(true);
  text->SetMaxSize(20);
  text->SetMinSize(10);
  overlay->text = text;
  return overlay;
}

engine::Button* ComposePauseButton(Transform* canvas, bool barOnTheLeft) {
  const float corner = barOnTheLeft ? 1 : 0;
  engine::Button* button = MakeButton("BtnPause", canvas, {corner, 1}, {corner, 1}, "");
  auto* rect = engine::RectTransform::Of(*button->GetGameObject());
  const float left = barOnTheLeft ? -kPauseEdge - kPauseSize : kPauseEdge;
  rect->SetOffsetMin({left, -kPauseTop - kPauseSize});
  rect->SetOffsetMax({left + kPauseSize, -kPauseTop});
  MakeMenuImage(MakeRect("Icon", button->GetTransform(), {0.18f, 0.18f}, {0.82f, 0.82f}), "pause");
  return button;
}

}  // namespace tapline
