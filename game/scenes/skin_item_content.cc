#include "game/scenes/skin_item_content.h"

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/hud_content.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"

namespace tapline {
namespace {

using Compose = std::function<engine::GameObject*(const std::string& id)>;

std::string Folder(const std::string& id) {
  return std::string("Sprites/Hud/items/") + id + "/";
}

struct Kind {
  const CustomObjectKind& kind;
  const char* ids[2];
  Compose compose;
};

}  // namespace

void RegisterSkinItemTemplates() {
  const Kind kinds[] = {
      {SelectedHealthBarResource::kKind,
       {"ember-bar", "frost-bar"},
       [](const std::string& id) {
         engine::GameObject* bar = ComposeHealthBar(nullptr, Folder(id) + "frame")->GetGameObject();
         bar->SetActive(false);
         return bar;
       }},
      {SelectedComboTextResource::kKind,
       {"neon-words", "candy-words"},
       [](const std::string& id) {
         return ComposeJudgementText(GameSceneLayout::kJudgementY, Folder(id))->GetGameObject();
       }},
      {SelectedComboTextEachTurnResource::kKind,
       {"gold-digits", "bubble-digits"},
       [](const std::string& id) { return ComposeComboTextEachTurn(Folder(id)); }},
      {SelectedTouchEffectResource::kKind,
       {"star-sparks", "petal-burst"},
       [](const std::string& id) { return MakeTouchEffectTemplate("Sprites/Effects/items/" + id); }},
      {SelectedCountDownStartGameResource::kKind,
       {"lamp-countdown", "chalk-countdown"},
       [](const std::string& id) { return ComposeCountdownSet(Folder(id))->GetGameObject(); }},
  };
  for (const Kind& kind : kinds)
    for (const char* id : kind.ids) {
      const std::string path = std::string(kind.kind.itemFolder) + "/" + id;
      const Compose compose = kind.compose;
      const std::string item = id;
      if (!engine::Templates::Exists(path))
        engine::Templates::Register(path, [compose, item] { return compose(item); });
    }
}

}  // namespace tapline
