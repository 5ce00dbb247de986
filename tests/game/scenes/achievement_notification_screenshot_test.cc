// The kept achievement layer over the result screen of a flawless win of the built-in collection's song,
// drawn offscreen at 9:16 and 16:9: two notifications at 1 s with their placeholders filled and the song's
// picture as one second icon, every label inked and every icon drawn, nothing off screen or over another;
// at 6.6 s nothing of them shows. The frames go to the test's temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/services/store_review.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/achievement_notification_controller.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/scenes/achievement_layer_content.h"
#include "game/storage/storage_registry.h"
#include "tests/game/scenes/screen_layout_checks.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

// No song is played here: the constructor writes the state a flawless win would leave, and the
// test opens the result scene straight on it.
class AchievementNotificationScreenshot : public ShapedSceneTest {
 protected:
  AchievementNotificationScreenshot() : ShapedSceneTest("achievements") {
    // A fake review service takes the place of a real one while the result of a win is on screen.
    engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>());
    auto* level = GameObject::Create("Level")->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    song->id = "week1_dawn";
    song->songName = "Dawn Run";
    song->singer = "Mira";
    song->week = 1;
    song->weekId = "week1";
    song->opCharacterIcon = engine::Resources::Load<engine::Sprite>("Sprites/Icons/Mira");
    // The catalogue is this one song, whose name and singer supply the "Dawn Run" and "Mira"
    // expected in the notification's text.
    level->listSong = {song};
    level->gameMode = GameMode::FreePlay;
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = GameResultType::WIN;
    record->perfectCount = 120;
    record->gameAccuracy = 100;
    // The recorder repeats the song, week and score of the transaction. Change both together, or
    // the two accounts of the same play disagree.
    record->matchRecorder = std::make_shared<MatchRecorder>();
    record->matchRecorder->songId = song->id;
    record->matchRecorder->week = 1;
    record->matchRecorder->weekId = "week1";
    record->matchRecorder->perfectCount = 120;
    record->matchRecorder->accuracy = 100;
    EnsureAchievementLayer();
  }
  // Looks the items up afresh on each call. The layer must exist by then, which the constructor
  // sees to.
  static std::vector<AchievementNotificationItemController*> Items() {
    return GameObject::Find("AchievementLayer")
        ->GetComponentsInChildren<AchievementNotificationItemController>();
  }
};

TEST_P(AchievementNotificationScreenshot, TwoNotificationsOverTheResultScreenAtOneSecondAndNoneAfterSix) {
  Open(SceneController::SCENE_GAME_RESULT());
  Step(2);
  // A fatal check, because items[0] and items[1] are read below without another look at the size.
  ASSERT_EQ(Items().size(), 2u) << "the song win and the flawless play";
  Step(55);
  const engine::Image shown = Render("batch_at_1s");
  // The order matters: index 0 is the song win and index 1 the flawless play.
  const auto items = Items();
  EXPECT_EQ(items[0]->txtTitle->Text(), "Win Dawn Run");
  EXPECT_EQ(items[0]->txtContent->Text(), "Win Dawn Run by Mira in any mode.");
  EXPECT_EQ(items[1]->txtTitle->Text(), "Flawless");
  EXPECT_TRUE(items[0]->secondaryIcon->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(items[1]->secondaryIcon->GetGameObject()->ActiveInHierarchy());
  // The achievement must be stored as collected while its notification is still showing.
  EXPECT_TRUE(StorageRegistry::Instance().Achievements().IsCollected("win_dawn_run"));
  for (AchievementNotificationItemController* item : items) {
    SCOPED_TRACE(item->txtTitle->Text());
    ExpectOnScreen(item->GetGameObject());
    for (engine::UiText* label : {item->txtTitle.Get(), item->txtContent.Get()})
      EXPECT_GT(Lit(shown, label->GetGameObject()), 10) << label->GetGameObject()->Name();
    EXPECT_GT(Coloured(shown, item->icon->GetGameObject()), 50);
    // Only the song win has a second icon, so its pixels are counted only where it is active.
    if (item->secondaryIcon->GetGameObject()->ActiveInHierarchy()) {
      EXPECT_GT(Coloured(shown, item->secondaryIcon->GetGameObject()), 50);
    }
    EXPECT_FALSE(Overlap(item->txtTitle->GetGameObject(), item->txtContent->GetGameObject()));
    EXPECT_FALSE(Overlap(item->icon->GetGameObject(), item->txtTitle->GetGameObject()));
  }
  EXPECT_FALSE(Overlap(items[0]->GetGameObject(), items[1]->GetGameObject()));

  // At 6.6 s the items draw nothing: the frame equals one without the layer.
  Step(6 * 60);
  const engine::Image gone = Render("batch_at_6_6s");
  // The items are hidden by scale, so any still in the layer must have shrunk to zero width.
  for (AchievementNotificationItemController* item : Items())
    EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, 0);
  // The reference frame is the same scene with the notifications switched off. There is no Step
  // between the two renders, because moving the result screen on could make them differ for other
  // reasons.
  GameObject::Find("Notifications")->SetActive(false);
  const engine::Image without = Render("without_layer");
  ASSERT_EQ(gone.pixels.size(), without.pixels.size());
  // Compared inside EXPECT_TRUE so that a mismatch reports a plain failure and does not print
  // pixel values.
  EXPECT_TRUE(gone.pixels == without.pixels);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AchievementNotificationScreenshot, PortraitAndLandscape(), ShapeName);

}  // namespace
}  // namespace tapline::testing
