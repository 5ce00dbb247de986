#include "game/scenes/note_direction_content.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {
namespace {

// One tab of the strip: a highlight behind its label while on; its click calls `operation` of `selector`
// by name, so that copies of the cell template call their own copy.
TabHeader* MakeTextTab(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                       engine::Vector2 anchorMax, const std::string& label, engine::Color accent,
                       SelectGameNoteDirection* selector, const std::string& operation) {
  engine::RectTransform* rect = MakePanel(name, parent, anchorMin, anchorMax, {0, 0, 0, 0.01f}, true);
  engine::RectTransform* lit = MakePanel("On", rect->GetTransform(), {0, 0}, {1, 1}, accent, false);
  engine::UiImage* face = lit->GetGameObject()->GetComponent<engine::UiImage>();
  SliceMenuSprite(*face, "button light");
  face->SetColor(accent);
  auto* tab = rect->GetGameObject()->AddComponent<TabHeader>();
  tab->listObjActive = {lit->GetGameObject()};
  tab->text = MakeLabel(MakeRect("Text", rect->GetTransform(), {0, 0}, {1, 1}), label, 18);
  // Shrinks for the longer words some languages give the directions.
  FitToBox(tab->text.Get(), 18);
  Bind(rect->GetGameObject()->AddComponent<engine::Button>(), selector, operation);
  return tab;
}

}  // namespace

SelectGameNoteDirection* MakeNoteDirection(engine::Transform* parent) {
  // The lit tab tints its label with the game's light main colour, which needs a dark ground.
  const engine::Color accent = kScreenColor;
  engine::RectTransform* root = MakeRect("NoteDirection", parent, {0.505f, 0.05f}, {0.72f, 0.29f});
  root->GetGameObject()->AddComponent<TabController>();
  auto* selector = root->GetGameObject()->AddComponent<SelectGameNoteDirection>();
  selector->tabNoteDown = MakeTextTab("TabDown", root->GetTransform(), {0, 0}, {0.5f, 1}, "DOWN", accent,
                                      selector, "SelectGameNoteDown");
  selector->tabNoteUp = MakeTextTab("TabUp", root->GetTransform(), {0.5f, 0}, {1, 1}, "UP", accent, selector,
                                    "SelectGameNoteUp");
  // In the corner beside the "UP" label, not over it.
  engine::RectTransform* lock = MakeRect("IconLock", root->GetTransform(), {0.87f, 0.6f}, {1.0f, 1.0f});
  MakeMenuImage(lock, "lock");
  selector->iconNoteUpLock = lock->GetGameObject();
  return selector;
}

}  // namespace tapline
