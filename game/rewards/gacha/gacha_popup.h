#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/gacha/gacha_master.h"
#include "game/rewards/gacha/gacha_drawer.h"
#include "game/rewards/gacha/gacha_reward_item_ui.h"

namespace tapline {

// The popup of one gacha: a board of prize cells, the description, the cost of a draw, the player's count
// of the draw item and the draw button. A draw pays, picks the prize, laps a highlight with a fading
// trail around the board at least five times until it rests on a cell of the prize, and then grants it
// through the reward dispatcher. Closing waits until 0.5 s after the grant.
class GachaPopup : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "gacha/GachaPopup";
  static constexpr float kAffordableAlpha = 1;
  static constexpr float kUnaffordableAlpha = 0.6f;
  // Cells of the trail behind the head, the head included.
  static constexpr int kTrail = 5;

  // In the order the highlight visits them.
  std::vector<engine::Ref<GachaRewardItemUI>> listRewardUI;
  engine::Ref<engine::UiText> descriptionText;
  engine::Ref<engine::UiText> numItemPerRoundText;
  engine::Ref<engine::UiText> numPlayerItemText;
  engine::Ref<engine::UiImage> iconItemInButton;
  engine::Ref<engine::UiImage> iconItemInfo;
  engine::Ref<engine::GameObject> buttonDrawEffect;
  engine::Ref<engine::UiImage> buttonDrawImg;
  engine::Ref<engine::AudioClip> drawSoundEff;

  // Set by the first Open, never changed afterwards.
  engine::Ref<GachaMaster> gachaMaster;
  bool isInitialized = false;
  float spinTimer = 0;
  float spinStepInterval = 0.02f;
  bool isSpinning = false;
  bool isDrawing = false;
  // The head; a draw starts where the previous one stopped.
  int currentIndex = 0;
  int targetIndex = 0;
  int lapCount = 0;
  int minLaps = 5;
  int cellCount = 1;
  GachaDrawer drawer;

  void Open(GachaMaster& gacha);
  // Hides the popup, keeping it for the next Open; ignored during a draw.
  void Close();
  void DrawGacha();
  void UpdateInfo();
  void SetupCells(GachaMaster& gacha);
  void StartSpin(const RewardData& reward);
  // A cell of the reward, each of its cells equally likely; -1 when none shows it.
  int TargetCellOf(const RewardData& reward) const;
  // One step of the head, at most one a frame: the frame time gathered past spinStepInterval is dropped.
  virtual void StepSpin();
  bool IsSpinStopped() const { return !isSpinning; }

  void Update() override;
  // A draw cut short by a hidden or destroyed popup is granted at once.
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<GachaPopup>& type);

 private:
  engine::Routine RevealReward();
  // Why a draw of the popup's gacha cannot be paid for: the drawer's reasons, or a prize on no cell.
  engine::Status CheckBoard() const;
  int ItemCount() const;
  void SetTrailAlpha(bool stopped);
};

}  // namespace tapline
