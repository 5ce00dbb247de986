/*
 * Registers a builder function with engine::Templates for each tutorial object: two marker sprites
 * and five dialogue boxes. The dialogue builders share one path: ComposeHintDialogue makes a
 * screen canvas with a Dialog on its root, and DressDialogueBox fills in the box, portrait and
 * texts, then hides the root. DressDialogueBox is also open to other callers, which bring their
 * own Dialog and can add to the box it returns.
 */
#include "game/scenes/tutorial_content.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/dialogue/tutorial_controller.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/popups/util/popup_sprites.h"

namespace tapline {
namespace {

// Above the notes (whose icons go up to the hint highlight) and the HUD.
constexpr int kHintSortingOrder = 250;
// Wide enough to take a tap anywhere on screen, whatever the canvas scale.
constexpr float kTapAreaSize = 10000;

engine::GameObject* ComposeMarker(const char* name, PopupShape shape, engine::Color tint, float scale) {
  engine::GameObject* marker = engine::GameObject::Create(name);
  auto* renderer = marker->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(PopupSprite(shape));
  renderer->SetColor(tint);
  // At 250 a marker's order stays below kDialogueCanvasOrder, which is 300.
  renderer->SetSortingOrder(kHintSortingOrder);
  marker->GetTransform()->SetLocalScale({scale, scale, 1});
  return marker;
}

// A hint box named `name` whose text per language is "Dialogue/<textName>[-<language code>]"; a tap
// anywhere goes on.
engine::GameObject* ComposeHintDialogue(const std::string& name, const std::string& textName) {
  engine::Canvas* canvas = MakeScreenCanvas(name, kDialogueCanvasOrder);
  engine::GameObject* root = canvas->GetGameObject();
  DressDialogueBox(*root->AddComponent<Dialog>(), textName, {0.55f, 0.77f});
  // The collider sits on the root beside the Dialog, not on the visible box, so the tap area does
  // not depend on the box's size.
  root->AddComponent<engine::BoxCollider2D>()->SetSize({kTapAreaSize, kTapAreaSize});
  return root;
}

}  // namespace

// The Dialog must already be on its canvas root, since the box is parented to that object and the
// whole object is switched off at the end. The inner rects are fractions of the box: the portrait
// ends at 0.27 and the text starts at 0.3, so they stay apart whatever the band.
engine::RectTransform* DressDialogueBox(Dialog& dialog, const std::string& textName, engine::Vector2 band) {
  engine::GameObject* root = dialog.GetGameObject();
  engine::RectTransform* box =
      MakeMenuPanel("Box", root->GetTransform(), {0.04f, band.x}, {0.96f, band.y}, {0.1f, 0.1f, 0.2f, 0.9f});
  engine::RectTransform* portrait = MakeRect("lumi", box->GetTransform(), {0.03f, 0.15f}, {0.27f, 0.85f});
  auto* face = portrait->GetGameObject()->AddComponent<engine::UiImage>();
  face->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Icons/Lumi").Get());
  face->SetPreserveAspect(true);
  face->SetRaycastTarget(false);
  // The portrait starts hidden on its own account, so activating the root alone does not show it;
  // the Dialog gets it as opPlayer.
  portrait->GetGameObject()->SetActive(false);
  engine::UiText* text =
      MakeLabel(MakeRect("Text", box->GetTransform(), {0.3f, 0.1f}, {0.96f, 0.9f}), "", 30);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);

  dialog.opPlayer = portrait->GetGameObject();
  dialog.dialogText = text;
  const std::string path = "Dialogue/" + textName;
  dialog.dialogTextAsset = engine::Resources::Load<engine::TextAsset>(path);
  // One entry is pushed per language code, in the order of LANGUAGES_CODE. English gets an empty
  // reference that keeps the indices aligned, as its text is the unsuffixed asset loaded above.
  // For "tutorial-win", a code "xx" loads "Dialogue/tutorial-win-xx".
  for (const std::string& code : GameConfig::LANGUAGES_CODE)
    dialog.listDialogTextAsset.push_back(code == "en"
                                             ? engine::Ref<engine::TextAsset>()
                                             : engine::Resources::Load<engine::TextAsset>(path + "-" + code));
  root->SetActive(false);
  return box;
}

void RegisterTutorialContent() {
  engine::ComponentType::Of<TutorialController>();
  engine::Templates::Register(TutorialController::kHand, [] {
    return ComposeMarker("TutorialHand", PopupShape::Disc, {1.0f, 0.85f, 0.7f, 0.9f}, 1.2f);
  });
  engine::Templates::Register(TutorialController::kWarning, [] {
    return ComposeMarker("TutorialWarning", PopupShape::Diamond, {1.0f, 0.8f, 0.1f, 0.9f}, 1.2f);
  });
  // Each of these names serves as template key, object name and text name at once, so renaming one
  // also changes the asset path. The lambda copies the pointer because the loop variable is gone
  // once the loop ends.
  for (const char* name :
       {TutorialController::kOpponentNote, TutorialController::kLongNote, TutorialController::kWrongTap})
    engine::Templates::Register(name, [name] { return ComposeHintDialogue(name, name); });
  // The first-launch tutorial's last words, at the end of its song or after losing it.
  engine::Templates::Register(GameController::kTutorialWinDialog, [] {
    // Here the text name differs from the template key, so it is passed separately.
    return ComposeHintDialogue(GameController::kTutorialWinDialog, "tutorial-win");
  });
  engine::Templates::Register(GameController::kTutorialLoseDialog, [] {
    return ComposeHintDialogue(GameController::kTutorialLoseDialog, "tutorial-lose");
  });
}

}  // namespace tapline
