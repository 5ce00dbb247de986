#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_text.h"
#include "game/modes/shooting/gun_controller.h"

namespace tapline {

// The shooting mode's gun chooser: one gun of the configuration shown at a time, paged forward and back
// with wrap-around; the shown gun becomes the current gun (stored) only after a rewarded ad.
class SelectGunController : public engine::Component {
 public:
  static constexpr const char* kSelectedTextId = "text_3017";
  static constexpr const char* kSelectedText = "You are selected this gun";
  static constexpr const char* kTryTextId = "text_3018";
  static constexpr const char* kTryText = "Watch an ads to try this gun";
  static constexpr const char* kNoAdsTextId = "text_3001";
  static constexpr const char* kNoAdsText = "No ads or network is not available, please try again later";

  engine::Ref<GunsConfig> gunsConfig;
  engine::Ref<engine::Transform> container;
  std::vector<engine::Ref<engine::GameObject>> listGuns;
  engine::Ref<engine::GameObject> btnSelectGun;
  engine::Ref<engine::UiText> guideText;
  bool isLoaded = false;
  int currentIndex = 0;
  int gunCount = 0;

  static void Describe(engine::TypeBuilder<SelectGunController>& type);

  void Show();
  void Hide();
  void NextGun();
  void PrevGun();
  void SelectGun();
  void LoadGuns();

 private:
  void ShowPage(int index);
  void ShowSelected();
  void ShowTry();
};

}  // namespace tapline
