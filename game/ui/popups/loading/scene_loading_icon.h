#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// The indicator over a scene change: a panel over which icons pop in one after another, each with a random
// picture, tilt and sound, and shrink away one after another when the new screen is ready. All waits and
// tweens run on game time. Routines are never stopped: a reveal goes on after EndLoading, and an end
// routine still hides the panel after a later StartLoading. Every routine reads the icon order anew at each
// step, so a reshuffle by a tap or a new reveal changes which icon a running routine takes next.
class SceneLoadingIcon : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "SceneLoadingCanvasIcon";

  engine::Ref<engine::GameObject> bg;  // active while shown
  engine::Ref<engine::GameObject> content;
  engine::EventList<> onShow, onHide, onBtnClick;
  float animTime = 0.2f;
  float iconAnimTime = 0.05f;
  float scaleTo = 1;
  std::vector<engine::Ref<engine::UiImage>> loadingImage;
  std::vector<engine::Ref<engine::Sprite>> loadingSprites;
  std::vector<engine::Ref<engine::AudioClip>> soundFxIcons;

  // The indicator, made from the template on first use (or after it was destroyed) and kept across scene
  // loads; null (logged) when the template is missing.
  static SceneLoadingIcon* Instance();

  // Shows the panel at once and starts the reveal; the first icon pops in before the call returns.
  void StartLoading();
  // Shrinks the shown icons one by one, then hides the panel.
  void EndLoading();
  // How long the reveal takes; callers wait this long before they switch the scene.
  float AnimTime() const { return animTime; }
  // The tap handler: reshuffles and shrinks the first active icon.
  void OnClick();

  // The first indicator to wake while there is none becomes the instance.
  void Awake() override;

  static void Describe(engine::TypeBuilder<SceneLoadingIcon>& type);

 private:
  void ShowPanel();
  void HidePanel();
  engine::Routine ShowLoadingImageCor();
  engine::Routine HideLoadingImageCor();
  engine::Routine EndLoadingCor();
  void Shuffle();
  engine::Sprite* RandomSprite() const;
  void PlayRandomSound() const;
};

}  // namespace tapline
