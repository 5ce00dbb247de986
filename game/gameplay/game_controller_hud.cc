// GameController: the HUD's pieces on the stage, the per-turn combo copy and the lyric lines.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/events/note_event_item.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// Sets a lyric line (on a screen canvas) where no note travels to its line, falling or rising: across the
// band under the lowest tap targets of either direction and over the HUD's lines below them (clear of the
// frame-rate line's side where it stands in the band), or, where that band is too low for a line (rising
// notes on a wide screen), beside the lanes at mid-height. Keeps it as it is when neither has room.
void PlaceLyricLine(GameController& game, engine::RectTransform& line) {
  constexpr float kMargin = 4, kLowestLine = 24;  // pixels
  constexpr float kNarrowestSide = 0.2f;          // of the screen's width
  const engine::Camera* lanes = game.mainCamera.Get();
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  if (!lanes || width <= 0 || height <= 0) return;
  // The band's top: under every tap target shown, whichever way the notes travel; the lanes' right edge.
  float top = height, right = 0;
  for (const engine::Transform* area : {game.tTapArea.Get(), game.tTapArea2.Get()})
    if (area && area->GetGameObject()->ActiveInHierarchy())
      for (const engine::SpriteRenderer* target :
           area->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        const engine::Bounds box = target->WorldBounds();
        top = std::min(top, lanes->WorldToScreenPoint(box.Min()).y);
        right = std::max(right, lanes->WorldToScreenPoint(box.Max()).x);
      }
  // Its foot: over the HUD's own foot (the banner strip lies under it), the score line and the title when
  // they stand below the lanes.
  float foot = 0;
  const auto above = [&](const engine::Transform* widget) {
    if (!widget || !widget->GetGameObject()->ActiveInHierarchy()) return;
    if (engine::RectTransform* rect = engine::RectTransform::Of(*widget->GetGameObject())) {
      const float widgetTop = rect->GetWorldCorners()[2].y;
      if (widgetTop < top) foot = std::max(foot, widgetTop);
    }
  };
  if (const GameUI* ui = game.gameUI.Get()) {
    if (const engine::UiText* score = ui->textInfo.Get()) above(score->GetTransform());
    if (engine::Transform* hud = ui->hudContainer.Get()) {
      above(hud->Find("Title"));
      if (engine::RectTransform* area = engine::RectTransform::Of(*hud->GetGameObject()))
        foot = std::max(foot, area->GetWorldCorners()[0].y);
    }
  }
  top -= kMargin, foot += kMargin;
  // The frame-rate line, when it stands in the band, keeps the line off its side (both sides alike).
  float inset = 0.05f * width;
  if (const GameUI* ui = game.gameUI.Get())
    if (engine::Transform* hud = ui->hudContainer.Get())
      if (engine::Transform* fps = hud->Find("FpsCounter"); fps && fps->GetGameObject()->ActiveInHierarchy())
        if (const FpsCounter* counter = fps->GetGameObject()->GetComponent<FpsCounter>();
            counter && counter->text)
          if (engine::RectTransform* rect = engine::RectTransform::Of(*counter->text->GetGameObject())) {
            const auto corners = rect->GetWorldCorners();
            const float scale = rect->Size().x > 0 ? (corners[2].x - corners[0].x) / rect->Size().x : 1;
            if (corners[0].y < top && corners[2].y > foot)
              inset = std::max(inset, corners[0].x + counter->text->PreferredWidth() * scale + kMargin);
          }
  engine::Vector2 low{inset / width, foot / height}, high{1 - inset / width, top / height};
  if (top - foot < kLowestLine) {
    if (width - right - 2 * kMargin < kNarrowestSide * width) return;
    low = {(right + kMargin) / width, 0.5f - kLowestLine / height};
    high = {1 - kMargin / width, 0.5f + kLowestLine / height};
  }
  line.SetAnchorMin(low);
  line.SetAnchorMax(high);
  line.SetOffsetMin({0, 0});
  line.SetOffsetMax({0, 0});
}

}  // namespace

void GameController::LoadComboTextEachTurn() {
  MapData* map = mapData.Get();
  // A song loaded again in the same scene keeps its copy.
  if (!map || comboTextEffectEachTurn) return;
  const ComboTextEffect* source = map->comboTextEachTurnEffect.Get();
  if (!source) source = engine::Templates::LoadComponent<ComboTextEffect>(kComboTextEachTurnPath);
  if (!source) return;
  engine::GameObject* copy = engine::Instantiate(source->GetGameObject(), map->GetTransform(), false);
  copy->GetTransform()->SetLocalPosition({0, 1, 0});
  copy->GetTransform()->SetLocalScale({1, 1, 1});
  comboTextEffectEachTurn = copy->GetComponent<ComboTextEffect>();
  if (ComboTextEffect* made = comboTextEffectEachTurn.Get()) made->Collapse();
}

void GameController::ShowLyric(const NoteEventItem& item) {
  std::string line = item.mappingEventData2;
  const std::vector<std::string>& translations = item.mappingEventData2List;
  const int language = SettingsStore::CurrentLanguage();
  if (GameConfig::SETTING_LANGUAGE_ENABLE > 0 && language >= 0 &&
      static_cast<size_t>(language) < translations.size())
    line = translations[static_cast<size_t>(language)];
  MapData* map = mapData.Get();
  TextAnimation* target = nullptr;
  if (map && !item.mappingEventData1.empty())
    if (engine::Transform* found = map->GetTransform()->Find(item.mappingEventData1))
      target = found->GetGameObject()->GetComponent<TextAnimation>();
  if (!target && map) target = map->GetGameObject()->GetComponentInChildren<TextAnimation>(true);
  if (!target) {
    engine::Log::Warning("Can not find TextAnimation component InGameShowText");
    return;
  }
  if (!item.mappingEventData3.empty()) {
    std::string code = item.mappingEventData3;
    std::erase(code, '"');
    line = "<color=#" + code + ">" + line + "</color>";
  }
  if (engine::UiText* text = target->textUI.Get())
    if (engine::RectTransform* rect = engine::RectTransform::Of(*text->GetGameObject()))
      PlaceLyricLine(*this, *rect);
  target->Play(line);
}

}  // namespace tapline
