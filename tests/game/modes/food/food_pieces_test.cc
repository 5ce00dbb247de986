// The food mode's pieces that need no table: the food chosen for a stage by colour, the excerpt window the
// food clock picks, and the result lines with the stored bests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/core/game_config.h"
#include "game/gameplay/level_data.h"
#include "game/modes/food/food_game_controller.h"
#include "game/modes/food/food_music_controller.h"
#include "game/results/vantor_game_result_food.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Color;
using FoodChoiceTest = engine::testing::WorldTest;

// Each Food sits in its own heap block, so when `owned` grows it moves only the owning pointers
// and the refs in the returned list still point at live objects. The list owns nothing, so `owned`
// has to outlive it.
std::vector<engine::Ref<Food>> Foods(std::vector<std::unique_ptr<Food>>& owned,
                                     const std::vector<Color>& colors) {
  std::vector<engine::Ref<Food>> foods;
  for (const Color& color : colors) {
    owned.push_back(std::make_unique<Food>());
    owned.back()->color = color;
    foods.emplace_back(owned.back().get());
  }
  return foods;
}

// `ownBarColor` decides which way GetFood chooses: true makes it match the food against `bar`,
// false makes it draw one at random even though `bar` is set.
MapData& StageWithOpponent(bool ownBarColor, Color bar) {
  auto* stage = engine::GameObject::Create("Stage")->AddComponent<MapData>();
  auto* opponent = engine::GameObject::Create("Opponent")->AddComponent<Character>();
  opponent->isCustomHealthBarColor = ownBarColor;
  opponent->healthBarColor = bar;
  stage->opPlayer = opponent;
  return *stage;
}

TEST_F(FoodChoiceTest, TheFoodNearestTheOpponentsBarColourWinsTheEarlierOnATie) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Color> foods;
    Color target;
    int expected;
  };
  // By hand: in the first row the foods lie about 1.41, 0.14 and 1.41 from the target, so index 1
  // wins. The tie has 0.5 on both sides. In the alpha row the distances are 0.2 and 0.3; counting
  // alpha would turn the first into about 1.02 and hand the win to the second. A distance that is
  // not a number compares false with everything, so white wins although it is far from black.
  const Case cases[] = {
      {"nearest", {{1, 0, 0, 1}, {0, 0.9f, 0.1f, 1}, {0, 0, 1, 1}}, {0, 1, 0, 1}, 1},
      {"a tie goes to the earlier", {{0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}}, {0, 0, 0, 1}, 0},
      {"alpha does not count", {{0, 0, 0.8f, 0}, {0, 0, 0.7f, 1}}, {0, 0, 1, 1}, 0},
      {"a colour that is not a number never wins", {{kNaN, 0, 0, 1}, {1, 1, 1, 1}}, {0, 0, 0, 1}, 1},
      {"nothing to choose", {}, {0, 0, 0, 1}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FoodGameController::FindClosestColorIndex(c.foods, c.target), c.expected);
    std::vector<std::unique_ptr<Food>> owned;
    const std::vector<engine::Ref<Food>> foods = Foods(owned, c.foods);
    // The same row goes through the stage as well, so the index and the food handed out must
    // agree; an expected -1 turns into a null food.
    const Food* chosen = FoodGameController::GetFood(foods, StageWithOpponent(true, c.target));
    EXPECT_EQ(chosen, c.expected < 0 ? nullptr : foods[static_cast<size_t>(c.expected)].Get());
  }
  // The alphas differ here by 1: counting them would give the root of 3 instead of the root of 2.
  EXPECT_FLOAT_EQ(FoodGameController::ColorDistance({1, 0, 0, 1}, {0, 1, 0, 0}), std::sqrt(2.0f));
}

TEST_F(FoodChoiceTest, WithoutABarColourOfItsOwnTheFoodIsDrawnAndWithoutAnOpponentThereIsNone) {
  std::vector<std::unique_ptr<Food>> owned;
  const std::vector<engine::Ref<Food>> foods = Foods(owned, {{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}});
  MapData& plain = StageWithOpponent(false, {0, 1, 0, 1});
  std::vector<int> drawn(foods.size());
  // The fixed seed makes the draws, and so the counts below, the same on each run.
  engine::Random::InitState(11);
  // GetFood is called afresh for each `k`, so every food gets 300 draws of its own, about 100 of
  // them hits, and the counts need not add up to 300. Were the bar colour matched, the green food
  // would reach 300 and the other two 0, well under the bound of 60.
  for (int i = 0; i < 300; ++i)
    for (size_t k = 0; k < foods.size(); ++k)
      if (FoodGameController::GetFood(foods, plain) == foods[k].Get()) ++drawn[k];
  for (size_t k = 0; k < foods.size(); ++k) EXPECT_GT(drawn[k], 60) << "even a perfect match is only drawn";

  // This stage has no opponent at all, which must give null and not fall back to a draw, although
  // three foods are on offer.
  auto* lonely = engine::GameObject::Create("Bare")->AddComponent<MapData>();
  EXPECT_EQ(FoodGameController::GetFood(foods, *lonely), nullptr);
}

// The food clock over a chart whose sides change at the given note times.
class FoodExcerptTest : public engine::testing::WorldTest {
 protected:
  FoodExcerptTest() {
    engine::GameObject* clock = engine::GameObject::Create("Clock");
    music_ = clock->AddComponent<FoodMusicController>();
    music_->levelData = clock->AddComponent<LevelData>();
  }
  // Notes are appended as they come, so a case lists them in rising time, the order a chart has.
  void Note(float time, bool player) {
    BoxBaseData note;
    note.start_time = time;
    note.mustHitSection = player;
    music_->levelData->boxes.push_back(note);
  }
  FoodMusicController* music_ = nullptr;
};

TEST_F(FoodExcerptTest, TheWindowStartsWhereTheOpponentTakesOverAndEndsAtAChangeOfSide) {
  struct Case {
    const char* name;
    float length, drawn;
    std::vector<std::pair<float, bool>> notes;  // time, player side
    float start, end;
  };
  const float span = GameConfig::TIME_FOOD_SONG;
  // In the third row the draw is 5. The opponent note at 6 does not open the window, as no player
  // note lies between it and the draw; the player has 8 and 11, and the opponent takes over at 14.
  // The end is 48, where the side changes, not 45, which is still the opponent's. In the last row
  // the start stays at -4: a negative draw is not raised to zero, only the end is held at the
  // audio's 20.
  const Case cases[] = {
      {"no notes: the drawn start and the span", 100, 20, {}, 20, 20 + span},
      {"no player note after the draw", 100, 40, {{10, true}, {12, false}}, 40, 40 + span},
      {"moved to the opponent after the player",
       100,
       5,
       {{6, false}, {8, true}, {11, true}, {14, false}, {45, false}, {48, true}},
       14,
       48},
      {"cut at the audio's end", 40, 5, {{8, true}, {20, false}}, 20, 40},
      {"shorter than the span", 20, -4, {}, -4, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One clock serves all the rows, so the notes of the row before have to go first.
    music_->levelData->boxes.clear();
    for (const auto& [time, player] : c.notes) Note(time, player);
    music_->ChooseExcerpt(c.length, c.drawn);
    EXPECT_FLOAT_EQ(music_->currentSong.startTime, c.start);
    EXPECT_FLOAT_EQ(music_->currentSong.endTime, c.end);
  }
}

// The result lines against the stored bests, on preferences of their own.
class FoodResultLinesTest : public engine::testing::WorldTest {
 protected:
  FoodResultLinesTest() {
    engine::DataFolder::SetRoot(data_.Path());
    auto store = engine::SqlitePreferenceStore::Open(data_.Path());
    EXPECT_TRUE(store) << store.ErrorMessage();
    if (store) engine::PlayerPrefs::Use(std::move(store).Value());
  }
  ~FoodResultLinesTest() override {
    // The store is let go here, in the destructor's body, because `data_` is destroyed only after
    // it: the database is closed while its folder still stands.
    engine::PlayerPrefs::Use(nullptr);
    engine::DataFolder::SetRoot({});
  }
  engine::testing::TempFolder data_;
};

TEST_F(FoodResultLinesTest, TheDiskBestIsStoredOnlyWhenBeatenAndTheHighScoreNeverTrailsTheScore) {
  struct Case {
    int storedDisks, eaten, storedScore, score;
    std::string diskLine, scoreLine;
    int disksAfter;
  };
  // Both rows run on one store, so the second meets what the first left. 3 does not beat 5, and
  // the best stays 5; 7 does, and the line already shows the new best. 12,345 is above both 900
  // and the earlier 2,000, so its line holds whichever of these is stored.
  const Case cases[] = {
      {5, 3, 2000, 1500, "\nDisk:3 - <color=#FBEF73>Best : 5</color>",
       "\nScore:1,500 - <color=#FBEF73>High score: 2,000</color>", 5},
      {5, 7, 900, 12345, "\nDisk:7 - <color=#FBEF73>Best : 7</color>",
       "\nScore:12,345 - <color=#FBEF73>High score: 12,345</color>", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eaten);
    PlayerDataStore::TrySetHighScore(GameMode::Food, VantorGameResultFood::kDiskRecord, c.storedDisks);
    PlayerDataStore::TrySetHighScore(GameMode::Food, VantorGameResultFood::kScoreRecord, c.storedScore);
    const VantorGameResultFood::Lines lines = VantorGameResultFood::RecordAndFormat(c.eaten, c.score);
    EXPECT_EQ(lines.disks, c.diskLine);
    EXPECT_EQ(lines.score, c.scoreLine);
    EXPECT_EQ(PlayerDataStore::GetHighScore(GameMode::Food, VantorGameResultFood::kDiskRecord), c.disksAfter);
  }
}

}  // namespace
}  // namespace tapline
