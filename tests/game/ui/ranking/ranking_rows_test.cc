// The ranking rows and the arithmetic of the ranking screens: the jump and pin of the own row, the weights
// of the song-PP places, what the song-PP and player rows show.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/ui/ranking/own_row_pin.h"
#include "game/ui/ranking/player_pp_ranking_item_ui.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"
#include "game/ui/ranking/song_pp_ranking_item_ui.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

TEST(OwnRowPinTest, TheJumpPutsTwoRowsAboveTheOwnOneWithinTheList) {
  struct Case {
    int own, count, target;
  };
  // The target is own - 2, held within the list: row 10 gives 8 and row 1 gives 0 instead of -1.
  // Row 49 of 50 gives 46, not 47, because the jump stops four rows before the count. In a list of
  // three, everything stays at 0.
  for (const Case& c : {Case{0, 50, 0}, Case{1, 50, 0}, Case{10, 50, 8}, Case{49, 50, 46}, Case{2, 3, 0}})
    EXPECT_EQ(OwnRowPin::JumpTarget(c.own, c.count), c.target) << c.own << " of " << c.count;
}

TEST(OwnRowPinTest, ThePinShowsOnlyWhileTheOwnRowIsOutOfView) {
  struct Case {
    int own;
    bool shown;
  };
  // Rows 5 to 9 are in view and both ends count as visible, so the pin is hidden at 5 and 9 and
  // shown at 4 and 10.
  for (const Case& c : {Case{3, true}, Case{4, true}, Case{5, false}, Case{7, false}, Case{9, false},
                        Case{10, true}, Case{12, true}})
    EXPECT_EQ(OwnRowPin::IsShown(c.own, 5, 9), c.shown) << c.own;
}

TEST(SongPPWeightTest, EachPlaceCountsLessByTheStepOfTheTopListSize) {
  struct Case {
    int topEach, index, weight;
  };
  // The step is 100 divided by the list size in whole numbers. Size 25 gives 4, so index 24 weighs
  // 100 - 96 = 4, and index 40 stops at 0 instead of going negative. Size 30 gives 3, not 3.33, so
  // index 29 weighs 100 - 87 = 13. Size 101 gives a step of 0 and size 0 has no step, so both stay
  // at 100.
  const Case cases[] = {{25, 0, 100}, {25, 1, 96},  {25, 24, 4}, {25, 25, 0},
                        {25, 40, 0},  {30, 29, 13}, {0, 7, 100}, {101, 7, 100}};
  for (const Case& c : cases) {
    // Lasts for one pass only: the setting is put back before the next case overrides it.
    testing::ConfigOverride<int> top(GameConfig::TOP_PP_EACH_PLAYER, c.topEach);
    EXPECT_EQ(SongPPRankingController::WeightOf(c.index), c.weight) << c.topEach << " / " << c.index;
  }
}

// Makes rows and entries by hand, with no screen or service behind them. The device id is fixed so
// that an entry can be made the player's own.
class RankingRowTest : public engine::testing::WorldTest {
 protected:
  RankingRowTest() {
    device_->uniqueId = "device-own";
    engine::Services::SetDevice(device_);
  }
  ~RankingRowTest() override { engine::Services::Reset(); }
  static engine::UiText* Text(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::UiText>();
  }
  // Fills in just the six labels that the song tests read.
  SongPPRankingItemUI* SongRow() {
    auto* row = engine::GameObject::Create("SongRow")->AddComponent<SongPPRankingItemUI>();
    row->rankingIndexTxt = Text("Rank");
    row->songNameTxt = Text("Song");
    row->songInfoTxt = Text("Info");
    row->ppTxt = Text("PP");
    row->completedTxt = Text("Complete");
    row->weightTxt = Text("Weight");
    return row;
  }
  // A song-PP entry as the service sends it: its id the song descriptor.
  static LeaderboardSongPP SongEntry(float score, const std::string& descriptor) {
    LeaderboardSongPP entry;
    entry.playerId = descriptor;
    // Set directly because no catalogue is loaded here to look the song up in.
    entry.name = "Glass Lanterns";
    entry.score = score;
    return entry;
  }
  static LeaderboardPlayerPP PlayerEntry(const std::string& device, const std::string& name, float score) {
    LeaderboardPlayerPP entry;
    entry.playerId = device + "_" + name + "_";
    entry.score = score;
    return entry;
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
};

TEST_F(RankingRowTest, ASongPPRowShowsThePlaceTheWeightedAndPlayedPPTheShareOfTheMaximumAndTheWeight) {
  struct Case {
    float score;
    int weight;
    int maxScore;
    const char* pp;
    const char* completed;
    const char* weightText;
  };
  // Only the first pp number is weighted and rounded: 250 at 95% is 237.5, shown as 238, while the
  // played 12.5 keeps its fraction. The share uses the unweighted score, so 250 of 300 is 83.33%
  // even at weight 0. A maximum of 0 must show 0.00% and not divide.
  const Case cases[] = {
      {250, 100, 250, "250pp/250pp", "COMPLETE: 100.00% PP MAX", "WEIGHT: 100%"},
      {250, 95, 300, "238pp/250pp", "COMPLETE: 83.33% PP MAX", "WEIGHT: 95%"},
      {12.5f, 95, 20, "12pp/12.5pp", "COMPLETE: 62.50% PP MAX", "WEIGHT: 95%"},
      {250, 0, 300, "0pp/250pp", "COMPLETE: 83.33% PP MAX", "WEIGHT: 0%"},
      {250, 100, 0, "250pp/250pp", "COMPLETE: 0.00% PP MAX", "WEIGHT: 100%"},
  };
  SongPPRankingItemUI* row = SongRow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pp);
    row->SetInfo(SongEntry(c.score, "glass+lanterns_1_" + std::to_string(c.maxScore) + "_1"), 0, c.weight,
                 nullptr);
    // The row receives a zero-based index and shows it plus one.
    EXPECT_EQ(row->rankingIndexTxt->Text(), "1");
    EXPECT_EQ(row->songNameTxt->Text(), "Glass Lanterns");
    EXPECT_EQ(row->ppTxt->Text(), c.pp);
    EXPECT_EQ(row->completedTxt->Text(), c.completed);
    EXPECT_EQ(row->weightTxt->Text(), c.weightText);
  }
  // The "+" in the descriptor is turned back into "_", giving the id as the catalogue writes it.
  EXPECT_EQ(row->SongId(), "glass_lanterns");
}

TEST_F(RankingRowTest, TheDifficultyShowsInItsColourAndTheSpeedReadsWithAPoint) {
  struct Case {
    const char* difficulty;
    const char* label;
  };
  // Numbers outside 0 to 3, negative ones included, show as HELL, while text that is no number
  // reads as 0 and shows as EASY.
  const Case cases[] = {{"0", "<color=#00FF00>EASY</color>"},  {"1", "<color=#FFFF00>NORMAL</color>"},
                        {"2", "<color=#FF0000>HARD</color>"},  {"3", "<color=#FF00FF>HELL</color>"},
                        {"4", "<color=#FF00FF>HELL</color>"},  {"7", "<color=#FF00FF>HELL</color>"},
                        {"-1", "<color=#FF00FF>HELL</color>"}, {"x", "<color=#00FF00>EASY</color>"}};
  SongPPRankingItemUI* row = SongRow();
  for (const Case& c : cases) {
    // The speed is sent with a decimal comma, "1,5", and must still be shown as 1.5.
    row->SetInfo(SongEntry(100, std::string("dawn_") + c.difficulty + "_150_1,5"), 4, 80, nullptr);
    EXPECT_EQ(row->songInfoTxt->Text(), std::string(c.label) + " - Speed:x1.5") << c.difficulty;
    EXPECT_EQ(row->rankingIndexTxt->Text(), "5");
  }
  // With no fields after the song id, the difficulty falls back to 0 and the speed to 1.
  row->SetInfo(SongEntry(100, "dawn"), 0, 100, nullptr);
  EXPECT_EQ(row->songInfoTxt->Text(), "<color=#00FF00>EASY</color> - Speed:x1") << "a bare song id";
}

TEST_F(RankingRowTest, APlayerRowShowsTheNumberAsPassedAndMarksOnlyTheOwnEntryGold) {
  auto* row = engine::GameObject::Create("PlayerRow")->AddComponent<PlayerPPRankingItemUI>();
  row->rankingIndexTxt = Text("Rank");
  row->playerNameTxt = Text("Name");
  row->ppTxt = Text("PP");
  row->avatarImg = engine::GameObject::Create("Avatar")->AddComponent<engine::UiImage>();
  row->containerImg = engine::GameObject::Create("Container")->AddComponent<engine::UiImage>();
  row->highlightObj = engine::GameObject::Create("Highlight");
  struct Case {
    LeaderboardPlayerPP entry;
    int number;
    const char* rank;
    const char* pp;
    bool own;
  };
  // The number is printed unchanged, so 0 stays "0", unlike in a song row. Own and foreign entries
  // alternate on the same row, so the gold colour and highlight must be cleared by the second case
  // and set again by the third.
  const Case cases[] = {
      {PlayerEntry("device-own", "Mira", 980), 4, "4", "980", true},
      {PlayerEntry("device-bram", "Bram", 980.5f), 0, "0", "980.5", false},
      {PlayerEntry("device-own", "Mira", 1200), 17, "17", "1200", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    row->SetInfo(c.entry, c.number, nullptr);
    EXPECT_EQ(row->rankingIndexTxt->Text(), c.rank);
    EXPECT_EQ(row->ppTxt->Text(), c.pp);
    EXPECT_EQ(row->PlayerId(), c.entry.PlayerId());
    EXPECT_EQ(row->containerImg->GetColor(),
              c.own ? PlayerPPRankingItemUI::kOwnRowColor : engine::Color(1, 1, 1, 1));
    EXPECT_EQ(row->highlightObj->ActiveSelf(), c.own);
  }
}

}  // namespace
}  // namespace tapline
