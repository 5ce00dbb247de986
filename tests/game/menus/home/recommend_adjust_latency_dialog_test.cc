// The Bluetooth latency advice at a song's end: its template in the end sequence, and its Yes with and
// without the settings and calibration screens.
#include "game/menus/home/recommend_adjust_latency_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/menus/home/calibration_test_support.h"

namespace tapline::testing {
namespace {

// The calibration templates are there before the game scene composes its settings panel.
struct CalibrationContentFirst {
  CalibrationContentFirst() { RegisterLatencyCalibrationContent(); }
};

// Bases are constructed in the order listed, so the private base registers the templates before
// GameplayTest's constructor runs. With the two swapped, that order would be lost.
class LatencyAdviceTest : private CalibrationContentFirst, public GameplayTest {
 protected:
  LatencyAdviceTest() {
    engine::GameObject::Create("Level")->AddComponent<LevelController>();
    auto output = std::make_unique<engine::DesktopAudioOutput>();
    output->SetKind(engine::AudioOutputKind::BluetoothA2dp);
    engine::AudioOutput::Use(std::move(output));
    // Zero means not yet shown, which lets EndSong add the advice to the end sequence. EndSong
    // then sets the flag, as EndSongUpToTheAdvice checks.
    PlayerDataStore::SetLatencyDialogShown(0);
    controller_->songID = "night-run";
  }
  // The output is installed through a static call and would outlast the test, so it is taken out
  // again here.
  ~LatencyAdviceTest() override { engine::AudioOutput::Use(nullptr); }

  // Ends the song and plays its end sequence until the advice's first line is typed out.
  RecommendAdjustLatencyDialog* EndSongUpToTheAdvice() {
    controller_->EndSong();
    EXPECT_TRUE(PlayerDataStore::IsLatencyDialogShown());
    EXPECT_EQ(map_->listEndAnimation.size(), 1u);
    // The size check above is an EXPECT and does not stop the function, so an empty list must
    // leave here before back() is called on it.
    if (map_->listEndAnimation.empty()) return nullptr;
    auto* advice = map_->listEndAnimation.back()->GetComponent<RecommendAdjustLatencyDialog>();
    // The first line counts as typed once the visible text ends with "together?". The cap of 900
    // frames makes a text that never gets there end in the caller's failed checks, not in an
    // endless loop.
    for (int i = 0; i < 900 && advice && !advice->dialogText->Text().ends_with("together?"); ++i) Step();
    Step(5);
    return advice;
  }
  // The game scene's own settings panel (opened from its pause panel), with the calibration screens on it.
  static SettingController* ScenePanel() { return SettingController::Panel(); }
};

TEST_F(LatencyAdviceTest, TheAdviceHasTwoLinesInEveryLanguage) {
  const auto* advice =
      engine::Templates::LoadComponent<RecommendAdjustLatencyDialog>(GameController::kLatencyAdviceDialog);
  ASSERT_NE(advice, nullptr);
  ASSERT_NE(advice->dialogTextAsset.Get(), nullptr);
  EXPECT_TRUE(advice->dialogTextAsset->Text().starts_with(":lumi:You are listening through Bluetooth"));
  // The list runs parallel to LANGUAGES_CODE. The sizes must match before one index may serve
  // both, hence the ASSERT.
  ASSERT_EQ(advice->listDialogTextAsset.size(), GameConfig::LANGUAGES_CODE.size());
  for (size_t i = 0; i < advice->listDialogTextAsset.size(); ++i) {
    // The English words are those of dialogTextAsset, checked above, so the English slot is not
    // required to hold an asset.
    if (GameConfig::LANGUAGES_CODE[i] == "en") continue;
    SCOPED_TRACE(GameConfig::LANGUAGES_CODE[i]);
    ASSERT_NE(advice->listDialogTextAsset[i].Get(), nullptr);
    const std::string& text = advice->listDialogTextAsset[i]->Text();
    // One line break separates two lines. A break after the second line would count as well and
    // fail the check.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "two lines";
    EXPECT_TRUE(text.starts_with(":lumi:"));
  }
}

TEST_F(LatencyAdviceTest, TheAdviceAsksFirstAndItsYesWithoutTheScreensEndsIt) {
  // A scene that has no settings panel to make.
  struct NoPanel {
    // SetPanelComposition hands back the function it replaces. The destructor puts that one back
    // even when an ASSERT leaves the test early.
    std::function<SettingController*()> kept = SettingController::SetPanelComposition(nullptr);
    ~NoPanel() { SettingController::SetPanelComposition(kept); }
  } noPanel;
  // Clearing the composition only prevents new panels. The one that came with the game scene is
  // removed here too, at once, so that Yes finds none.
  for (SettingController* panel : engine::FindObjectsOfType<SettingController>(true))
    engine::DestroyImmediate(panel->GetGameObject());
  RecommendAdjustLatencyDialog* advice = EndSongUpToTheAdvice();
  ASSERT_NE(advice, nullptr);
  ASSERT_TRUE(advice->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(advice->dialogText->Text().find("Bluetooth") != std::string::npos)
      << advice->dialogText->Text();
  EXPECT_TRUE(advice->buttonYes->ActiveSelf());
  EXPECT_TRUE(advice->buttonNo->ActiveSelf());
  EXPECT_FALSE(advice->buttonContinue->ActiveSelf());
  advice->OnClickYes();
  EXPECT_FALSE(advice->GetGameObject()->ActiveSelf());
  // Closing the dialog does not finish the end sequence in the same call, so it gets up to 30
  // frames to set isStartAnimationDone.
  for (int i = 0; i < 30 && !controller_->isStartAnimationDone; ++i) Step();
  EXPECT_TRUE(controller_->isStartAnimationDone) << "the end sequence goes on";
}

TEST_F(LatencyAdviceTest, YesOpensTheSettingsAndTheLatencyScreenOverTheGame) {
  SettingController* settings = ScenePanel();
  ASSERT_NE(settings, nullptr);
  ASSERT_FALSE(settings->GetGameObject()->ActiveSelf());
  RecommendAdjustLatencyDialog* advice = EndSongUpToTheAdvice();
  ASSERT_NE(advice, nullptr);
  // Yes moves the dialog on within the click, so the index has to be read before it.
  const int lineBefore = advice->lineIndex;
  advice->OnClickYes();
  EXPECT_EQ(settings->GetTransform()->Parent(), health_->GetTransform()->Parent());
  EXPECT_TRUE(settings->GetGameObject()->ActiveSelf());
  auto* latency = settings->GetGameObject()->GetComponentInChildren<SettingAdjustLatencyAudioController>();
  ASSERT_NE(latency, nullptr);
  // ActiveInHierarchy also requires every parent to be active, so this covers the settings panel
  // and whatever lies between it and the latency screen.
  EXPECT_TRUE(latency->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(latency->state, LatencyCalibrationState::PLAYING);
  EXPECT_FALSE(advice->hasSound);
  // With a panel to open, the dialog stays and swaps its Yes and No for the continue button.
  // Without one, as in the test above, the same click closes it.
  EXPECT_TRUE(advice->GetGameObject()->ActiveSelf());
  EXPECT_GT(advice->lineIndex, lineBefore) << "on to the next line";
  EXPECT_FALSE(advice->buttonYes->ActiveSelf());
  EXPECT_FALSE(advice->buttonNo->ActiveSelf());
  EXPECT_TRUE(advice->buttonContinue->ActiveSelf());
}

TEST_F(LatencyAdviceTest, OnceShownTheAdviceNeverComesBack) {
  RecommendAdjustLatencyDialog* advice = EndSongUpToTheAdvice();
  ASSERT_NE(advice, nullptr);
  advice->End();  // declined
  // The first EndSong left the advice in this list. Without clearing it, the last check would see
  // that old entry instead of what the second EndSong adds.
  map_->listEndAnimation.clear();
  controller_->EndSong();
  EXPECT_TRUE(map_->listEndAnimation.empty());
}

}  // namespace
}  // namespace tapline::testing
