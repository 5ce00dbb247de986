/*
 * Builds the update notice from two layers: a full-screen holder that carries the controller and
 * stays active, and under it the shade with the box, its texts and its button, which starts
 * inactive.
 */
#include "game/scenes/force_update_notice_content.h"

#include "engine/core/game_object.h"
#include "game/menus/home/notice_force_update_controller.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

constexpr engine::Color kNoticeColor{0.22f, 0.24f, 0.42f, 1};

}  // namespace

void ComposeForceUpdateNotice(engine::Transform* canvas) {
  engine::RectTransform* holder = MakeRect("NoticeForceUpdate", canvas, {0, 0}, {1, 1});
  auto* notice = holder->GetGameObject()->AddComponent<NoticeForceUpdateController>();
  engine::RectTransform* shade =
      MakePanel("Container", holder->GetTransform(), {0, 0}, {1, 1}, kShadeColor, true);
  engine::RectTransform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.08f, 0.36f}, {0.92f, 0.64f}, kNoticeColor);
  engine::UiText* title = MakeLabel(MakeRect("Title", box->GetTransform(), {0.06f, 0.7f}, {0.94f, 0.92f}),
                                    "New version available", 44);
  title->SetColor(kAccentColor);
  FitToBox(title, 44);
  MakeLabel(MakeRect("Message", box->GetTransform(), {0.08f, 0.38f}, {0.92f, 0.68f}),
            "You have cleared the weeks of this version. Update now to play the new ones!", 30);
  engine::Button* update =
      MakeButton("BtnUpdateNow", box->GetTransform(), {0.25f, 0.08f}, {0.75f, 0.32f}, "Update now");
  // The click reaches the controller through the method's name as a string, so renaming
  // OnUpdateNow means changing this text too.
  update->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(notice), "OnUpdateNow", engine::Argument()});
  // Only the shade is hidden. The holder must stay active for the controller's start to run and
  // decide about the shade, which it gets as its container.
  shade->GetGameObject()->SetActive(false);
  notice->container = shade->GetGameObject();
}

}  // namespace tapline
