/*
 * Registers a scene under its name together with the function that builds it: a camera, the
 * Html5Game host with its start script, and a canvas with backdrop, title and Back button. The
 * chosen game arrives through LevelController::ins, which is read once while the scene is built,
 * so it has to be set before the scene opens.
 */
#include "game/scenes/html5_game_scene_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/level_controller.h"
#include "game/core/scene_names.h"
#include "game/modes/html5/html5_game.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

void ComposeHtml5Game() {
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* host = engine::GameObject::Create("Html5Game")->AddComponent<Html5Game>();
  host->jsStartGame = engine::Resources::Load<engine::TextAsset>("WebGames/start_game");
  const LevelController* level = LevelController::ins.Get();
  // Null when there is no LevelController or it holds no game data. Otherwise it points into the
  // controller's own data without copying, and is used only within this function. A null game or
  // an empty bannerText both give the title "Web Games".
  const Html5GameData* game = level && level->html5GameData ? &*level->html5GameData : nullptr;
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  engine::Transform* top = canvas->GetTransform();
  MakeSpriteImage(MakeRect("Backdrop", top, {0, 0}, {1, 1}), "Sprites/Loop/stage wide")
      ->SetRaycastTarget(false);
  engine::RectTransform* band = MakePanel("TitleBand", top, {0, 0.84f}, {1, 1}, {0, 0, 0, 0.55f}, false);
  engine::UiText* title = MakeLabel(MakeRect("Title", band->GetTransform(), {0.15f, 0.1f}, {0.85f, 0.9f}),
                                    game && !game->bannerText.empty() ? game->bannerText : "Web Games", 40);
  title->SetBold(true);
  FitToBox(title, 40);
  engine::Button* back = MakeButton("BtnBack", band->GetTransform(), {0.015f, 0.12f}, {0.1f, 0.88f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.15f, 0.1f}, {0.85f, 0.9f}), "back");
  // The handler is bound by name, so this string has to follow any renaming of the method on the
  // host.
  Bind(back, host, "OnBack");
  MarkBackButton(back);
  PlaceBackKey(top, false);
}

}  // namespace

// Passes the function itself, so registering builds nothing.
void RegisterHtml5GameContent() {
  engine::ComponentType::Of<Html5Game>();
  engine::SceneManager::Register(SceneNames::SCENE_GAME_HTML5, ComposeHtml5Game);
}

}  // namespace tapline
