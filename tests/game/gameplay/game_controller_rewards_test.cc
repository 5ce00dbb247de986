// What a recorded play pays: coins, gacha items and performance points.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/catalogue/level_controller.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/data_transaction.h"
#include "game/ranking/player_pp_system.h"
#include "game/stage/character.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using Result = GameResultType;

// Plays out finished songs without running them: a test sets up a level, a song and a character,
// calls one of the controller's paying methods and reads the amounts from the shared
// DataTransaction record and the player's stored data. This fixture gives the plain free-play
// state that coins and gacha items need, and a derived fixture adds what performance points need.
// The later tests call PlayerPPSystem directly for its formulas and its two stored lists.
// Preferences and the song PP file outlive a single test, so the fixtures clear or redirect them.
class RewardsTest : public HeldPlay {
 protected:
  RewardsTest() {
    engine::PlayerPrefs::DeleteAll();
    (void)DatFileStore::Instance().Delete(PlayerPPSystem::GetAllSongPPFileName());
    level_ = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    song_ = std::make_shared<Song>();
    song_->id = "night-run";
    // An empty song takes index 0, so that song_ sits at index 1. The gacha test relies on this,
    // because a win at index 0 pays no items.
    level_->listSong = {std::make_shared<Song>(), song_};
    level_->currentSongId = 1;
    level_->gameMode = GameMode::FreePlay;
    level_->gameDifficultMode = DifficultMode::normal;
    record_ = DataTransaction::Instance();
  }
  // Owns the skill that the character's record refers to, so it has to stay alive while the
  // controller may read that skill.
  std::unique_ptr<IncreaseCoinSkill> skill_;
  ConfigOverride<int> skills_{GameConfig::ENABLE_CHARACTER_SKILL, 1};
  ~RewardsTest() override { (void)DatFileStore::Instance().Delete(PlayerPPSystem::GetAllSongPPFileName()); }

  // The player character with a coin skill of `multiple` (none for 0).
  void PlayerWithCoinSkill(int multiple) {
    // A multiple of 0 adds no skill, and the coin test then expects a multiplier of 1, not 0.
    Character* mira = engine::GameObject::Create("Mira")->AddComponent<Character>();
    auto record = Record("mira");
    if (multiple > 0) {
      // Assigning here destroys the skill of an earlier call, so the new character must take the
      // player slot before rewards are granted again.
      skill_ = std::make_unique<IncreaseCoinSkill>();
      skill_->xTimes = multiple;
      record->skills = {engine::Ref<BaseSkill>(skill_.get())};
    }
    mira->characterResource = std::make_shared<CharacterResourceHandle>(record);
    map_->myPlayer = mira;
  }
  // A gacha collection of `count` running gachas, item "ticket-<i>", and one that has ended.
  void Gachas(int count) {
    auto collection = std::make_unique<GachaMasterCollection>();
    // The collection refers to raw pointers while the two vectors own the objects. Growing a
    // vector later moves its unique_ptrs but not what they point to, so the pointers in the
    // collection stay valid.
    const auto add = [&](const std::string& id, const std::string& item, const std::string& end) {
      auto& kind = items_.emplace_back(std::make_unique<ItemMaster>());
      kind->id = item;
      auto& gacha = gachas_.emplace_back(std::make_unique<GachaMaster>());
      gacha->id = id;
      gacha->itemRequire = kind.get();
      gacha->endTime = end;
      collection->listGachaMaster.emplace_back(gacha.get());
    };
    for (int i = 0; i < count; ++i) add("g" + std::to_string(i), "ticket-" + std::to_string(i), "");
    // The ended gacha makes the collection one longer than what pays: with a count of 2 it holds
    // three entries and a win must give two rewards.
    add("over", "old-ticket", "01/01/2001 00:00");
    RegisterResource(GachaMasterCollection::kResourcePath, std::move(collection));
  }

  std::vector<std::unique_ptr<ItemMaster>> items_;
  std::vector<std::unique_ptr<GachaMaster>> gachas_;
  LevelController* level_ = nullptr;
  SongPtr song_;
  DataTransaction* record_ = nullptr;
};

TEST_F(RewardsTest, CoinsFollowTheResultTheSongTheDifficultyAndTheCharactersSkill) {
  struct Row {
    const char* name;
    Result result;
    int songBonus;
    DifficultMode difficulty;
    int multiple;
    int coins;
    int times;
  };
  // A song bonus of -1 selects the difficulty's default, 5 for normal and 15 for hell, while 7 is
  // paid as it is. With a multiplier of 2 the default of 5 becomes 10. The lost row pays 0 but
  // still records the multiplier 2.
  const Row rows[] = {
      {"won, song value", Result::WIN, 7, DifficultMode::normal, 0, 7, 1},
      {"won, default of normal", Result::WIN, -1, DifficultMode::normal, 0, 5, 1},
      {"won, default of hell", Result::WIN, -1, DifficultMode::hell, 0, 15, 1},
      {"multiplier 2", Result::WIN, -1, DifficultMode::normal, 2, 10, 2},
      {"lost", Result::LOSE, 7, DifficultMode::normal, 2, 0, 2},
  };
  for (const Row& row : rows) {
    // Both fields get the same value, so a row needs no care about which of them its difficulty
    // reads.
    song_->numCoinBonusNormal = row.songBonus;
    song_->numCoinBonusHell = row.songBonus;
    level_->gameDifficultMode = row.difficulty;
    PlayerWithCoinSkill(row.multiple);
    // The stored balance grows from row to row, so the check uses the difference. The record holds
    // only the latest grant and is compared directly.
    const int before = PlayerDataStore::GetCoins();
    controller_->GrantSongRewards(row.result);
    EXPECT_EQ(record_->coinBonus, row.coins) << row.name;
    EXPECT_EQ(record_->xCoinTimes, row.times) << row.name;
    EXPECT_EQ(PlayerDataStore::GetCoins() - before, row.coins) << row.name;
  }
}

// Paying nothing has two forms here. With the coin system off the recorded bonus stays at 9, while
// bot play and practice write 0. The gacha list survives both.
TEST_F(RewardsTest, BotPlayPracticeAndTheSwitchedOffSystemKeepWhatTheRecordHeld) {
  const GachaItemData old({}, 3);
  // Filled in beforehand, so that a grant which emptied or refilled the list would show.
  record_->listGachaItemRewards = {old};
  record_->coinBonus = 9;
  {
    // The override ends with this block, so the loop below runs with the coin system as it was
    // before.
    ConfigOverride<int> off(GameConfig::IS_COIN_SYSTEM_ENABLED, 0);
    controller_->GrantSongRewards(Result::WIN);
    EXPECT_EQ(record_->coinBonus, 9);
  }
  // Each pass has just one reason to pay nothing: first a bot in free play, then a person in
  // practice.
  for (bool bot : {true, false}) {
    level_->isBotPlay = bot;
    level_->gameMode = bot ? GameMode::FreePlay : GameMode::PracticeFreePlay;
    const int before = PlayerDataStore::GetCoins();
    controller_->GrantSongRewards(Result::WIN);
    EXPECT_EQ(record_->coinBonus, 0) << bot;
    EXPECT_EQ(PlayerDataStore::GetCoins(), before) << bot;
    EXPECT_EQ(record_->listGachaItemRewards, std::vector<GachaItemData>{old}) << bot;
  }
}

TEST_F(RewardsTest, ActiveGachasPayOneToNineteenItemsOnWonSongsAfterTheFirst) {
  ConfigOverride<int> on(GameConfig::GACHA_SYSTEM_ENABLE, 1);
  Gachas(2);
  // The fixed seed makes every run draw the same amounts. 400 rounds with two paying gachas put
  // 800 draws into the set, enough for both ends of the range to turn up.
  engine::Random::InitState(7);
  std::set<int> amounts;
  for (int i = 0; i < 400; ++i) {
    controller_->GrantGachaItems(Result::WIN);
    // The size stays 2 in every round, which shows that a grant replaces the recorded list and
    // does not append to it.
    ASSERT_EQ(record_->listGachaItemRewards.size(), 2u) << "the ended gacha pays nothing";
    for (const GachaItemData& item : record_->listGachaItemRewards) amounts.insert(item.num);
  }
  EXPECT_EQ(*amounts.begin(), 1);
  EXPECT_EQ(*amounts.rbegin(), 19) << "the top of the draw is excluded";
  // One item per win would give exactly 400, so a higher count shows that the drawn amounts reach
  // the stored items.
  EXPECT_GT(PlayerDataStore::GetGachaItemCount("ticket-0"), 400);

  // The last winning round left two entries in the record, so an empty list here means that the
  // grant cleared it: once for a loss at index 1, once for a win at index 0.
  for (auto [result, index] : {std::pair{Result::LOSE, 1}, std::pair{Result::WIN, 0}}) {
    level_->currentSongId = index;
    controller_->GrantGachaItems(result);
    EXPECT_TRUE(record_->listGachaItemRewards.empty()) << index;
  }
}

TEST_F(RewardsTest, APathHoldingNoGachaCataloguePaysNothing) {
  ConfigOverride<int> on(GameConfig::GACHA_SYSTEM_ENABLE, 1);
  // Puts a resource of another type under the catalogue's path, so the lookup finds something that
  // is not a gacha collection.
  RegisterResource(GachaMasterCollection::kResourcePath, std::make_unique<ItemMaster>());
  controller_->GrantGachaItems(Result::WIN);
  EXPECT_TRUE(record_->listGachaItemRewards.empty()) << "logged";
}

class PerformancePointsTest : public RewardsTest {
 protected:
  PerformancePointsTest()
      : ranking_(GameConfig::PP_RANKING_ENABLE, 1), calls_(GameConfig::IS_CALL_API_REQUEST, 1) {
    // The song PP list is a data file: each test keeps its own, so parallel runs do not share one.
    engine::DataFolder::SetRoot(folder_.Path());
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Lumi");
    // Ten perfect hits on ten notes with a combo of ten make a flawless play, which turns a
    // maximum of 100 into 150 points.
    song_->maxPP = 100;
    controller_->perfectCount = 10;
    controller_->playerPPSystem.noteCount = 10;
    controller_->playerPPSystem.maxCombo = 10;
  }
  // This body runs before the members are destroyed, so the data root leaves the temporary folder
  // before the folder goes. The base destructor then deletes the PP file under the restored root.
  ~PerformancePointsTest() override { engine::DataFolder::SetRoot({}); }

  engine::testing::TempFolder folder_;
  ConfigOverride<int> ranking_;
  ConfigOverride<int> calls_;
};

TEST_F(PerformancePointsTest, OnlyAnEligibleWonPlayEarnsPoints) {
  struct Row {
    const char* name;
    std::function<void()> change;
    int pp;
  };
  // Most rows break one condition and expect 0. The level's own isCustomSong flag does not count,
  // so that row still earns 150, while the controller's flag of the same name stops the points.
  const Row rows[] = {
      {"eligible", [] {}, 150},  // floor(1.5 × 100) at full accuracy and combo
      {"lost", [] {}, 0},
      {"ranking off", [] { GameConfig::PP_RANKING_ENABLE = 0; }, 0},
      {"other mode", [this] { level_->gameMode = GameMode::EventMode; }, 0},
      {"bot", [this] { level_->isBotPlay = true; }, 0},
      {"practice", [this] { level_->gameMode = GameMode::PracticeFreePlay; }, 0},
      {"no name", [] { StorageRegistry::Instance().PlayerSelections().SetPlayerName("Anonymous"); }, 0},
      {"tutorial", [this] { song_->id = "tutorial"; }, 0},
      {"custom", [this] { controller_->isCustomSong = true; }, 0},
      {"popup options only", [this] { level_->isCustomSong = true; }, 150},
      {"top percent 11",
       [this] {
         // With 78 perfect and 22 good hits the play is still won, yet it earns 0 and not a
         // smaller share of the 150.
         controller_->perfectCount = 78;
         controller_->goodCount = 22;
       },
       0},
  };
  for (const Row& row : rows) {
    row.change();
    // The lost row has nothing to change, so its name selects the result. Wrapping it in
    // std::string compares the text and not the pointers.
    controller_->SubmitPlayerPP(std::string(row.name) == "lost" ? Result::LOSE : Result::WIN);
    EXPECT_EQ(record_->playerPP, row.pp) << row.name;
    // Back to the eligible play.
    GameConfig::PP_RANKING_ENABLE = 1;
    // The rows share one fixture, so a new row that changes another field must have it reset here
    // too, or the rows after it would fail for the wrong reason.
    level_->gameMode = GameMode::FreePlay;
    level_->isBotPlay = level_->isCustomSong = controller_->isCustomSong = false;
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Lumi");
    song_->id = "night-run";
    controller_->perfectCount = 10;
    controller_->goodCount = 0;
  }
  // A flawless play ranks in the top 1 percent, never in the top 0.
  EXPECT_EQ(controller_->GetTopPercent(), 1);
}

TEST_F(PerformancePointsTest, APlayOutsideTheTopListIsStillStoredAndTheTopListOnlyTakesBetterPoints) {
  // With a single place, held by 900 points, the 150 of this play cannot enter the top list. The
  // list of all songs takes it all the same.
  ConfigOverride<int> places(GameConfig::TOP_PP_EACH_PLAYER, 1);
  PlayerDataStore::SetPlayerPPList(R"({"listPlayerPP":[{"songId":"other","pp":900}]})");
  controller_->SubmitPlayerPP(Result::WIN);
  EXPECT_EQ(record_->playerPP, 150);
  ASSERT_EQ(PlayerPPSystem::LoadTopPPList().listPlayerPP.size(), 1u);
  EXPECT_EQ(PlayerPPSystem::LoadTopPPList().listPlayerPP[0].songId, "other");
  const ListPlayerPPData all = PlayerPPSystem::LoadAllSongPP();
  ASSERT_EQ(all.listPlayerPP.size(), 1u);
  EXPECT_EQ(all.listPlayerPP[0].pp, 150);

  PlayerPPSystem system;
  EXPECT_FALSE(system.TryUpdateTopPP("other", 900)) << "equal changes nothing";
  EXPECT_FALSE(system.TryUpdateTopPP("new", 900)) << "a full list whose lowest equals it";
  // 901 beats the lowest entry of the full list, so "new" takes the place of "other".
  EXPECT_TRUE(system.TryUpdateTopPP("new", 901));
  EXPECT_EQ(PlayerPPSystem::LoadTopPPList().listPlayerPP[0].songId, "new");
  EXPECT_FALSE(system.TryUpdateTopPP("zero", 0));
  // The two lists treat 0 differently: the top list refuses it, the list of all songs stores it.
  PlayerPPSystem::SaveSongPP("zero", 0);
  EXPECT_EQ(PlayerPPSystem::LoadAllSongPP().listPlayerPP.back().songId, "zero");
  // New songs go to the end, so "night-run" is still at index 0, and 100 does not replace its 150.
  PlayerPPSystem::SaveSongPP("night-run", 100);
  EXPECT_EQ(PlayerPPSystem::LoadAllSongPP().listPlayerPP[0].pp, 150) << "a lower PP never replaces the best";
  PlayerDataStore::SetPlayerPPList("{not json");
  EXPECT_TRUE(PlayerPPSystem::LoadTopPPList().listPlayerPP.empty()) << "unreadable: empty, logged";
}

TEST(PlayerPPSystem, TheFormulasOfTheWorkedExampleAndTheirEdges) {
  EXPECT_EQ(PlayerPPSystem::CalculateMaxPP(150, 3.0f, 3, 0.25f, 0), 125);
  // A usable gap of 0.25 lifts the result from 85 to 125. Zero, negative, NaN and infinite gaps
  // all give the 85 that remains without it.
  for (float gap :
       {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_EQ(PlayerPPSystem::CalculateMaxPP(150, 3.0f, 3, gap, 0), 85)
        << "the gap term is left out: " << gap;
  // The value must be limited before it becomes an int, because converting a float beyond the int
  // range is undefined in C++.
  EXPECT_EQ(PlayerPPSystem::CalculateMaxPP(1e30f, 3, 3, 0.25f, 0), std::numeric_limits<int>::max());
  PlayerPPSystem system;
  system.maxCombo = 500;
  system.noteCount = 600;
  EXPECT_EQ(system.CalculatePP(95.5f, 250), 199);
  // The other inputs are still those that gave 199, so the 0 comes from the missing notes alone.
  system.noteCount = 0;
  EXPECT_EQ(system.CalculatePP(95.5f, 250), 0);
  EXPECT_FLOAT_EQ(PlayerPPSystem::GetDifficultyRatio(DifficultMode::hell), 3.0f);
}

TEST_F(PerformancePointsTest, TheTotalWeighsTheTopListAndTheSpeedRatioHasAFloor) {
  PlayerDataStore::SetPlayerPPList(R"({"listPlayerPP":[{"songId":"a","pp":300},{"songId":"b","pp":199}]})");
  // The plain sum would be 499, so 492 shows that the entries are weighed and not simply added.
  EXPECT_EQ(PlayerPPSystem::GetTotalPP(), 492);
  EXPECT_FLOAT_EQ(controller_->GetMaxSpeedRate(), 3.0f) << "never below HELL_MODE_MIN_SPEED";
  // A hell multiplier of 2 gives a rate of 4, which is above the floor of 3 and so is returned
  // unchanged.
  song_->speedMultipleHell = 2;
  EXPECT_FLOAT_EQ(controller_->GetMaxSpeedRate(), 4.0f);
}

TEST_F(PerformancePointsTest, TheAllSongListGivesItsSumAndItsFirstBest) {
  EXPECT_EQ(PlayerPPSystem::GetAllSongPPSum(), 0);
  EXPECT_FALSE(PlayerPPSystem::GetBestSongPP().has_value());
  // The sum is 40 + 90 + 90 + 0 = 220. The songs "b" and "c" tie at 90, so a later equal entry
  // must not replace the best found so far.
  PlayerPPSystem::SaveAllSongPP({{{"a", 40}, {"b", 90}, {"c", 90}, {"d", 0}}});
  EXPECT_EQ(PlayerPPSystem::GetAllSongPPSum(), 220);
  ASSERT_TRUE(PlayerPPSystem::GetBestSongPP().has_value());
  EXPECT_EQ(PlayerPPSystem::GetBestSongPP()->songId, "b") << "the first of equal ones";
  // Twice 2147483000 is 4294966000, more than an int can hold.
  PlayerPPSystem::SaveAllSongPP({{{"a", 2147483000}, {"b", 2147483000}}});
  EXPECT_EQ(PlayerPPSystem::GetAllSongPPSum(), 2147483647) << "saturates instead of wrapping";
}

}  // namespace
}  // namespace tapline::testing
