// GameController: the HUD's pieces on the stage, the per-turn combo copy and the lyric lines.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/events/note_event_item.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"

namespace tapline {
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
  target->Play(line);
}

}  // namespace tapline
