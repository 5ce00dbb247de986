// One row of a game-mode board: rank, name, score written without decimals and grouped by thousands,
// green for the device's own player only.
#include "game/ui/ranking/leaderboard_item_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/storage/storage_registry.h"
#include "tests/game/ranking/leaderboard_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Builds one row by hand, without a template, and gives the device a known id so that a test
// decides which entry counts as the player's own.
class LeaderboardItemTest : public engine::testing::WorldTest {
 protected:
  LeaderboardItemTest() {
    device_->uniqueId = "device-own";
    engine::Services::SetDevice(device_);
    engine::GameObject* root = engine::GameObject::Create("Row");
    row_ = root->AddComponent<LeaderboardItemController>();
    row_->background = root->AddComponent<engine::UiImage>();
    // Each pair holds the address of a label field and an object name, so the loop body fills the
    // row's own fields through the pointer.
    for (auto [field, name] : {std::pair{&row_->txtOrder, "Order"}, std::pair{&row_->txtPlayerName, "Name"},
                               std::pair{&row_->textPlayerScore, "Score"}})
      *field = engine::GameObject::Create(name)->AddComponent<engine::UiText>();
    row_->avatar = engine::GameObject::Create("Avatar")->AddComponent<engine::UiImage>();
  }
  // The services are global, so the fake device is taken out again before the next test.
  ~LeaderboardItemTest() override { engine::Services::Reset(); }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  LeaderboardItemController* row_ = nullptr;
};

TEST_F(LeaderboardItemTest, ScoresShowWholeAndGroupedByThousands) {
  struct Case {
    float score;
    const char* shown;
  };
  // The cases sit on both sides of the first separator, 999 and 1000, and include a seven-digit
  // score with two. 4321.6 must give "4,322", which shows that the fraction is rounded and not cut
  // off.
  for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"},
                        Case{4321.6f, "4,322"}, Case{1234567, "1,234,567"}}) {
    SCOPED_TRACE(c.shown);
    row_->Show(testing::BoardEntry("Orin", c.score), 12);
    EXPECT_EQ(row_->textPlayerScore->Text(), c.shown);
  }
  // The rank and name left from the last pass are enough here, as every pass uses the same ones.
  EXPECT_EQ(row_->txtOrder->Text(), "12");
  EXPECT_EQ(row_->txtPlayerName->Text(), "Orin");
}

TEST_F(LeaderboardItemTest, OnlyTheOwnEntryIsGreenAndShowsTheStoredName) {
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
  LeaderboardPlayer own = testing::BoardEntry("an older name", 500);
  // Ownership follows from this id matching the device's unique id; the name plays no part. That
  // is why the entry's outdated name can differ from the stored "Mira", which must win.
  own.playerId = "device-own";
  row_->Show(own, 1);
  EXPECT_EQ(row_->background->GetColor(), LeaderboardItemController::kOwnRowColor);
  EXPECT_EQ(row_->txtPlayerName->Text(), "Mira");
  // The same row reused for another player turns white again.
  row_->Show(testing::BoardEntry("Vex", 400), 2);
  EXPECT_EQ(row_->background->GetColor(), LeaderboardItemController::kRowColor);
  EXPECT_EQ(row_->txtPlayerName->Text(), "Vex");
  // The storage registry is a shared instance that outlives this test, so the default name is put
  // back for later ones.
  StorageRegistry::Instance().PlayerSelections().SetPlayerName(PlayerSelectionStorage::DEFAULT_PLAYER_NAME);
}

}  // namespace
}  // namespace tapline
