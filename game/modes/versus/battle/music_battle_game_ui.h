#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The battle's HUD: the running phase with its timer, what each side has left to place, and the
// game-over popup with its won and lost parts. A passive view of the battle controller.
class MusicBattleGameUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> preparePhaseStatus;
  engine::Ref<engine::GameObject> attackPhaseStatus;
  engine::Ref<engine::UiImage> preparePhaseImage;
  engine::Ref<engine::UiImage> attackPhaseImage;
  engine::Ref<engine::UiText> numPlayerCharacterAvailableText;
  engine::Ref<engine::UiText> numEnemyCharacterAvailableText;
  engine::Ref<engine::GameObject> gameOverPopup;
  engine::Ref<engine::GameObject> winPopup;
  engine::Ref<engine::GameObject> losePopup;
  engine::Ref<engine::AudioClip> soundWin;
  engine::Ref<engine::AudioClip> soundLose;

  static void Describe(engine::TypeBuilder<MusicBattleGameUI>& type);

  // Shows n, or 0 when n is negative.
  void UpdateNumPlayerCharacterAvailable(int n);
  void UpdateNumEnemyCharacterAvailable(int n);
  // Opens the popup with its won or lost part and plays that part's sound when there is one.
  void ShowGameOverPopup(bool win);
  // Leaves for the mode select.
  void OnClickButtonHome();
};

}  // namespace tapline
