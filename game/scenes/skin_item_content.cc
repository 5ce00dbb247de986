/*
 * Registers item templates for five kinds of cosmetic object, three items to a kind: the default
 * look and two variants that differ only in the source string passed to the kind's composer. Each
 * template is a factory stored under the kind's item folder plus the item id, and it runs the
 * composer with that item's source. A further look for a kind needs one more id and source pair in
 * the table, as long as its sprites follow the naming the composer expects.
 */
#include "game/scenes/skin_item_content.h"

#include <functional>
#include <string>
#include <vector>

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

using Compose = std::function<engine::GameObject*(const std::string& source)>;

std::string Folder(const std::string& id) {
  // The trailing slash lets a file name follow directly: "ember-bar" gives
  // Sprites/Hud/items/ember-bar/, to which the health bar entry adds "frame".
  return std::string("Sprites/Hud/items/") + id + "/";
}

// An item and what its look is drawn from: a sprite folder, or a frame sprite or prefix.
struct Item {
  std::string id;
  std::string source;
};

struct Kind {
  // Held by reference, so the kind must outlive the table; the entries bind to static kKind
  // members.
  const CustomObjectKind& kind;
  std::vector<Item> items;
  Compose compose;
};

}  // namespace

void RegisterSkinItemTemplates() {
  const Kind kinds[] = {
      {SelectedHealthBarResource::kKind,
       {{"default-health-bar", "Sprites/Hud/healthbar"},
        {"ember-bar", Folder("ember-bar") + "frame"},
        {"frost-bar", Folder("frost-bar") + "frame"}},
       [](const std::string& frame) {
         // Composed without a parent and switched off before it is handed over.
         engine::GameObject* bar = ComposeHealthBar(nullptr, frame)->GetGameObject();
         bar->SetActive(false);
         return bar;
       }},
      {SelectedComboTextResource::kKind,
       {{"default-combo-text", kHudSprites},
        {"neon-words", Folder("neon-words")},
        {"candy-words", Folder("candy-words")}},
       [](const std::string& folder) {
         return ComposeJudgementText(GameSceneLayout::kJudgementY, folder)->GetGameObject();
       }},
      {SelectedComboTextEachTurnResource::kKind,
       {{"default-combo-text-each-turn", kHudSprites},
        {"gold-digits", Folder("gold-digits")},
        {"bubble-digits", Folder("bubble-digits")}},
       [](const std::string& folder) { return ComposeComboTextEachTurn(folder); }},
      {SelectedTouchEffectResource::kKind,
       {{"default-touch-effect", kSplashFramePrefix},
        {"star-sparks", "Sprites/Effects/items/star-sparks"},
        {"petal-burst", "Sprites/Effects/items/petal-burst"}},
       [](const std::string& frames) { return MakeTouchEffectTemplate(frames); }},
      {SelectedCountDownStartGameResource::kKind,
       {{"default-count-down-start-game", kHudSprites},
        {"lamp-countdown", Folder("lamp-countdown")},
        {"chalk-countdown", Folder("chalk-countdown")}},
       [](const std::string& folder) { return ComposeCountdownSet(folder)->GetGameObject(); }},
  };
  for (const Kind& kind : kinds)
    for (const Item& item : kind.items) {
      const std::string path = std::string(kind.kind.itemFolder) + "/" + item.id;
      // A path that already has a template keeps it, so a repeated call adds nothing. The factory
      // captures copies of the composer and source, since the table is local to this function.
      if (!engine::Templates::Exists(path))
        engine::Templates::Register(
            path, [compose = kind.compose, source = item.source] { return compose(source); });
    }
}

}  // namespace tapline
