/*
 * Puts together what the back key works with: a marker component for buttons, a corner button that
 * already carries it, and a canvas-wide object holding the ExitGamePopup. The quit question's No
 * button is marked too, so the back key can also dismiss the question.
 */
#include "game/scenes/back_key_content.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/controls/back_button.h"
#include "game/ui/popups/dialogs/exit_game_popup.h"

namespace tapline {

void MarkBackButton(engine::Button* button) {
  button->GetGameObject()->AddComponent<BackButton>();
}

engine::Button* MakeCornerBackButton(engine::Transform* parent, const std::string& name) {
  const bool wide = engine::Screen::IsWide();
  engine::Button* back =
      MakeButton(name, parent, wide ? engine::Vector2{0.01f, 0.925f} : engine::Vector2{0.02f, 0.93f},
                 wide ? engine::Vector2{0.055f, 0.995f} : engine::Vector2{0.16f, 0.99f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "back");
  MarkBackButton(back);
  return back;
}

void PlaceBackKey(engine::Transform* canvas, bool asksToQuit) {
  engine::RectTransform* root = MakeRect("BackKey", canvas, {0, 0}, {1, 1});
  // Added on each screen, even one that does not ask to quit; there its buttons and gShow stay
  // unset.
  auto* exit = root->GetGameObject()->AddComponent<ExitGamePopup>();
  if (!asksToQuit) return;
  engine::RectTransform* shade =
      MakePanel("ExitPanel", root->GetTransform(), {0, 0}, {1, 1}, kShadeColor, true);
  engine::Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.1f, 0.38f}, {0.9f, 0.62f}, kCellColor)->GetTransform();
  MakeLabel(MakeRect("Question", box, {0.06f, 0.5f}, {0.94f, 0.92f}), "Quit the game?", 44)->SetBold(true);
  exit->btnYes = MakeButton("BtnYes", box, {0.08f, 0.1f}, {0.46f, 0.4f}, "Yes");
  exit->btnNo = MakeButton("BtnNo", box, {0.54f, 0.1f}, {0.92f, 0.4f}, "No");
  MarkBackButton(exit->btnNo.Get());
  exit->gShow = shade->GetGameObject();
  // Only the shade is hidden, not the root, so the popup component's own object stays active while
  // the question is out of sight.
  shade->GetGameObject()->SetActive(false);
}

}  // namespace tapline
