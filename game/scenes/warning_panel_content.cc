/*
 * Builds the warning panel in code: a shade over the whole parent carries the SomethingWentWrong
 * component, and a box inside it holds the message label, which is handed to that component, and
 * the OK button, bound to its "Hide" by name.
 */
#include "game/scenes/warning_panel_content.h"

#include "engine/core/game_object.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {

SomethingWentWrong* ComposeSomethingWentWrong(engine::Transform* parent) {
  engine::RectTransform* shade = MakePanel("SomethingWentWrong", parent, {0, 0}, {1, 1}, kShadeColor, true);
  auto* warning = shade->GetGameObject()->AddComponent<SomethingWentWrong>();
  engine::Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.08f, 0.38f}, {0.92f, 0.62f}, kCellColor)->GetTransform();
  engine::UiText* content = MakeLabel(MakeRect("Content", box, {0.06f, 0.38f}, {0.94f, 0.94f}), "", 36);
  content->SetWrap(true);
  warning->txtContent = content;
  engine::Button* ok = MakeButton("BtnOk", box, {0.3f, 0.08f}, {0.7f, 0.32f}, "OK");
  MarkBackButton(ok);
  Bind(ok, warning, "Hide");
  // Switching off the shade hides the box, message and button with it, as they are all its
  // descendants.
  shade->GetGameObject()->SetActive(false);
  return warning;
}

}  // namespace tapline
