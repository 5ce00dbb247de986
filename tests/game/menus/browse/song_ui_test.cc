/*
 * Drives a song row through its lock state, unlocking by ads and by coins, the leaderboard button,
 * advertised songs and the rating reveal. The fixture opens the home scene and wires a row by
 * hand; a test fills the row, calls one of its actions and then reads the widgets, the stored
 * player data, the loading overlay or the active scene. Configuration values, preferences and the
 * level controller's mode are shared by all tests, so they are overridden for a scope or reset by
 * the fixture. The coin purchase is also run in a child process that is killed after its commits,
 * to show that payment and unlock go together.
 */
#include "game/menus/browse/freeplay/song_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info.h"
#include "game/results/high_score.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// A song cell with the widgets its lock state and leaderboard button use, over the built-in catalogue.
class SongUITest : public testing::SceneSwitchTest {
 protected:
  SongUITest() {
    GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 3;
    OpenHomeWithCell();
  }
  // Home (the level controller and its catalogue) and a fresh cell on it.
  void OpenHomeWithCell() {
    // Wiping the preferences first lets a test call this again midway and start with no ads
    // watched, no unlock and no high score. Both cell_ and song_ are replaced, so the new row
    // needs its own Fill.
    engine::PlayerPrefs::DeleteAll();
    Open(SceneController::SCENE_HOME);
    Step(3);
    engine::GameObject* root = engine::GameObject::Create("cell");
    cell_ = root->AddComponent<SongUI>();
    const auto child = [root](const char* name) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(root->GetTransform());
      return object;
    };
    cell_->unlockGroup = child("UnlockGroup");
    cell_->iconLock = child("IconLock");
    cell_->unlockButton = child("BtnUnlockAds");
    // The text sits on the button's own object, so the count appears and disappears with the
    // button.
    cell_->numAdsRemainText = cell_->unlockButton->AddComponent<engine::UiText>();
    cell_->unlockByCoinObject = child("BtnUnlockCoin");
    cell_->numCoinNeedText = cell_->unlockByCoinObject->AddComponent<engine::UiText>();
    engine::GameObject* score = child("Highscore");
    // The helper has already put it under the root; this moves it into the unlock group, which
    // shows once the song is unlocked.
    score->GetTransform()->SetParent(cell_->unlockGroup->GetTransform());
    score->AddComponent<engine::UiText>();
    score->AddComponent<HighScore>();
    cell_->songLeaderboardButton = child("BtnLeaderboard")->AddComponent<engine::Button>();
    cell_->songLeaderBoardIcon = child("LeaderboardIcon");
    // A copy: the tests change its unlock type, and the catalogue's records outlive the test.
    song_ = std::make_shared<Song>(*LevelController::ins->GetSong("week1_dawn"));
  }
  // These values are assigned directly, not through ConfigOverride, so they are reset here even
  // when a test stops early at a failed assertion.
  ~SongUITest() override {
    GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 0;
    GameConfig::AUTO_PLAY = false;
  }

  // The number of ads left is passed apart from the total, so a test can put the row midway: one
  // left of two. The mode is set first so that the row works on the FreePlay records that Watched
  // and Unlocked read.
  void Fill(int adsLeft, bool unlocked, int totalAds) {
    cell_->gameMode = GameMode::FreePlay;
    cell_->SetInfo("1", song_, 0, adsLeft, false, unlocked, totalAds, nullptr);
  }
  // Reads the object's own flag; a hidden parent does not change the answer.
  bool Shown(const engine::Ref<engine::GameObject>& object) const { return object->ActiveSelf(); }
  // Asks the store, not the row, so a test sees what was saved and not just what is displayed.
  int Watched() const { return PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, "week1_dawn"); }
  bool Unlocked() const { return PlayerDataStore::IsSongIdUnlocked(GameMode::FreePlay, "week1_dawn"); }

  SongUI* cell_ = nullptr;
  SongPtr song_;
};

TEST_F(SongUITest, LockStateShowsTheWaysToUnlockOfTheSongsUnlockType) {
  ASSERT_NE(song_, nullptr);
  // The expected buttons for an unlock type and a coin switch. BY_COIN appears with the switch on
  // and off: with it off, the song offers no way to unlock at all.
  struct Case {
    SongUnlockType type;
    int coinSystem;
    bool ads;
    bool coins;
  };
  for (const Case& c :
       {Case{SongUnlockType::ALL, 1, true, true}, Case{SongUnlockType::BY_ADS, 1, true, false},
        Case{SongUnlockType::BY_COIN, 1, false, true}, Case{SongUnlockType::BY_COIN, 0, false, false},
        Case{SongUnlockType::BY_EVENT, 1, false, false}}) {
    // The last digit of the trace is the coin switch and the digits before it are the type, so a
    // failure names its case.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.coinSystem);
    // Lives for one pass of the loop, so the next case starts from the original value.
    ConfigOverride<int> coinSystem(GameConfig::IS_COIN_SYSTEM_ENABLED, c.coinSystem);
    song_->unlockType = c.type;
    Fill(3, false, 3);
    EXPECT_FALSE(Shown(cell_->unlockGroup));
    EXPECT_TRUE(Shown(cell_->iconLock));
    EXPECT_EQ(Shown(cell_->unlockButton), c.ads);
    EXPECT_EQ(Shown(cell_->unlockByCoinObject), c.coins);
    if (c.ads) {
      EXPECT_EQ(cell_->numAdsRemainText->Text(), "x3");
    }
    if (c.coins) {
      EXPECT_EQ(cell_->numCoinNeedText->Text(), std::to_string(song_->GetUnlockCoinPrice()));
    }
  }
  song_->unlockType = SongUnlockType::ALL;
  Fill(-1, false, 3);
  EXPECT_EQ(cell_->numAdsRemainText->Text(), "x-1") << "shown as it is, also below 1";
  Fill(0, true, 3);
  EXPECT_TRUE(Shown(cell_->unlockGroup));
  EXPECT_FALSE(Shown(cell_->iconLock));
  EXPECT_FALSE(Shown(cell_->unlockButton));
  EXPECT_FALSE(Shown(cell_->unlockByCoinObject));
}

TEST_F(SongUITest, LeaderboardButtonFollowsTheHighScoreInFreePlayAndStoryOnly) {
  // Both switches have to be on for the button to show, so each later check can take away one
  // condition at a time.
  ConfigOverride<int> leaderboards(GameConfig::IS_ENABLE_SONG_LEADERBOARD, 1);
  ConfigOverride<int> api(GameConfig::IS_CALL_API_REQUEST, 1);
  const auto allow = [this] { cell_->AllowSongLeaderboard([](const Song&) {}); };
  Fill(0, true, 0);
  allow();
  EXPECT_FALSE(Shown(cell_->songLeaderboardButton->GetGameObject())) << "no high score";
  PlayerDataStore::TrySetHighScore(GameMode::FreePlay, "week1_dawn", 1200);
  // Filled again because the first fill was made before a score was stored.
  Fill(0, true, 0);
  allow();
  EXPECT_TRUE(Shown(cell_->songLeaderboardButton->GetGameObject()));
  EXPECT_TRUE(Shown(cell_->songLeaderBoardIcon));

  // Another mode, or no server requests: there is no board to open, so neither icon nor button shows.
  LevelController::ins->gameMode = GameMode::TwoMarlix;
  // The row's own mode is still FreePlay; it is the level controller's mode that hides the board.
  allow();
  EXPECT_FALSE(Shown(cell_->songLeaderBoardIcon));
  EXPECT_FALSE(Shown(cell_->songLeaderboardButton->GetGameObject()));
  LevelController::ins->gameMode = GameMode::FreePlay;
  // The mode is back to FreePlay, so the missing server requests alone must hide both. This
  // override ends before the outer one, which then restores the original value.
  ConfigOverride<int> offline(GameConfig::IS_CALL_API_REQUEST, 0);
  allow();
  EXPECT_FALSE(Shown(cell_->songLeaderBoardIcon));
  EXPECT_FALSE(Shown(cell_->songLeaderboardButton->GetGameObject()));
}

TEST_F(SongUITest, EachRewardedAdCountsAndPlaysTheSongTheLastUnlocksIt) {
  // left = total - watched - 1: with 3 needed the first ad leaves 2; with 1 or 0 it unlocks.
  struct Case {
    int totalAds;
    bool unlocks;
  };
  for (const Case& c : {Case{3, false}, Case{1, true}, Case{0, true}}) {
    SCOPED_TRACE(c.totalAds);
    // The previous case stored a watched ad and ended in the game scene, so each case needs a new
    // home, row and preferences.
    OpenHomeWithCell();
    Fill(c.totalAds, false, c.totalAds);
    // A fatal assertion inside a helper leaves just that helper; the wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
    cell_->viewAdsToUnlock();
    ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
    EXPECT_EQ(Watched(), 1);
    EXPECT_EQ(Unlocked(), c.unlocks);
    EXPECT_EQ(Shown(cell_->unlockGroup), c.unlocks);
    if (!c.unlocks) {
      // Three needed, none watched before: 3 - 0 - 1 = 2. A total of 0 gives -1, which unlocks
      // just as 0 does.
      EXPECT_EQ(cell_->numAdsRemainText->Text(), "x2");
    }
    EXPECT_TRUE(OverlayShowing()) << "every watched ad also plays the song";
    EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  }
}

TEST_F(SongUITest, AnAdClosedWithoutItsRewardEndsTheOverlayAndCountsNothing) {
  Fill(3, false, 3);
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  // The overlay is raised beforehand so the test can see that closing the ad takes it down.
  SceneLoading::Instance()->StartLoading();
  cell_->viewAdsToUnlock();
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(false));
  EXPECT_EQ(Watched(), 0);
  // Gives the overlay the frames it needs to disappear.
  Step(60);
  EXPECT_FALSE(OverlayShowing());
  EXPECT_EQ(Active(), SceneController::SCENE_HOME);
}

TEST_F(SongUITest, WithoutAnAdTheUnlockStepEndsWithAToast) {
  Fill(3, false, 3);
  cell_->viewAdsToUnlock();  // no fill: nothing to show
  EXPECT_EQ(Watched(), 0);
  EXPECT_TRUE(ads_->Shown().empty());
  EXPECT_EQ(Active(), SceneController::SCENE_HOME);
}

TEST_F(SongUITest, AutomaticPlayCountsWithoutAnAdAndTheLastStepOnlyUnlocks) {
  GameConfig::AUTO_PLAY = true;
  // Two needed and none watched: 2 - 0 - 1 = 1 is left, so this step counts but does not unlock.
  Fill(2, false, 2);
  cell_->viewAdsToUnlock();
  EXPECT_EQ(Watched(), 1);
  EXPECT_FALSE(Unlocked());
  EXPECT_TRUE(OverlayShowing()) << "a step that leaves ads to watch plays the song";
  EXPECT_TRUE(ads_->Shown().empty());

  OpenHomeWithCell();
  // The first half left the overlay up. It must be gone before the next step, or the last
  // expectation would see the old one.
  SceneLoading::EndIfShowing();
  Step(60);
  ASSERT_FALSE(OverlayShowing());
  // Stored after the home is reopened, because reopening deletes the preferences. One watched of
  // two gives 2 - 1 - 1 = 0, the unlocking step.
  PlayerDataStore::SetSongAdsWatched(GameMode::FreePlay, "week1_dawn", 1);
  Fill(1, false, 2);
  cell_->viewAdsToUnlock();
  EXPECT_TRUE(Unlocked());
  EXPECT_TRUE(Shown(cell_->unlockGroup));
  EXPECT_FALSE(OverlayShowing()) << "the unlocking step starts nothing";
}

TEST_F(SongUITest, CoinsEqualToThePriceUnlockOneLessRefuses) {
  auto* header = engine::GameObject::Create("Coins")->AddComponent<PlayerInfo>();
  header->coinText = header->GetGameObject()->AddComponent<engine::UiText>();
  // Lets the coin header start up before the balance changes.
  Step();
  const int price = song_->GetUnlockCoinPrice();
  // One coin short: the purchase must leave the balance and the lock alone and start nothing.
  PlayerDataStore::SetCoins(price - 1);
  Fill(3, false, 3);
  cell_->OnClickUnlockByCoin();
  EXPECT_FALSE(Unlocked());
  EXPECT_EQ(PlayerDataStore::GetCoins(), price - 1);
  EXPECT_FALSE(OverlayShowing());

  PlayerDataStore::SetCoins(price);
  // Clicked without a new fill, so a refused purchase must leave the row able to buy. A balance
  // equal to the price is enough and ends at 0.
  cell_->OnClickUnlockByCoin();
  EXPECT_TRUE(Unlocked());
  EXPECT_EQ(PlayerDataStore::GetCoins(), 0);
  EXPECT_EQ(header->coinText->Text(), "0") << "the coin header follows";
  EXPECT_TRUE(OverlayShowing());
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
}

// The cell in a child, on the child's preference file.
class SongUIChild : public SongUITest {
 public:
  // Fixed here so the parent process can seed the coins and work out the remainder without asking
  // the catalogue.
  static constexpr int kPrice = 30;

  // The base constructor has run by now, including its wipe of the preferences. Installing the
  // child's store afterwards keeps the seeded coins from being deleted.
  explicit SongUIChild(const engine::testing::ChildContext& context) {
    engine::testing::InstallChildStore(context);
  }
  // The test base class declares this as pure virtual; an empty body lets the child entry create
  // the fixture directly.
  void TestBody() override {}
  // The song at kPrice, bought with the coins the file holds, and a few frames on.
  void Buy() {
    song_->NumCoinUnlockRuntime(kPrice);
    Fill(3, false, 3);
    cell_->OnClickUnlockByCoin();
    Step(10);
  }
};

// The name must match the scenario string given to the kill sweep below.
TAPLINE_CHILD_ENTRY(BuyTheDawnSongWithCoins) {
  SongUIChild(context).Buy();
}

// Killed after any of its commits, a purchase has taken the coins and unlocked the song, or neither.
TEST_F(SongUITest, ASongBoughtWithCoinsIsPaidAndUnlockedOrNeitherWhateverCommitAKillFollows) {
  const engine::testing::TempFolder seed;
  // The seed is 30 + 7 = 37 coins, so one completed purchase leaves 7. A remainder other than zero
  // tells a correct payment from a balance that was merely cleared.
  ASSERT_TRUE(engine::testing::SeedFolder(seed.Path(), {{"PlayerCoin", SongUIChild::kPrice + 7}}));
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(engine::testing::RunKillSweep(
      {.scenario = "BuyTheDawnSongWithCoins", .seed = seed.Path(), .keys = {"PlayerCoin", "unlock_song_*"}},
      &result));
  EXPECT_EQ(result.after["PlayerCoin"], "i:7");
  // The two keys are the coins and one entry matching unlock_song_*.
  EXPECT_EQ(result.after.size(), 2u) << "the song's unlock is stored";
}

TEST_F(SongUITest, AnAdvertisedSongOnlyOpensItsStorePage) {
  std::vector<std::string> opened;
  engine::Services::Urls().SetAllowedHosts({"store.example"});
  // Records the last argument, the address, in place of starting a program, and reports success.
  engine::Services::Urls().SetSpawner([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return engine::OkStatus();
  });
  song_->songType = SongType::ADS;
  song_->songAdsUrl = "https://store.example/app/mira";
  // Filled as unlocked, so it is the song's type and not a lock that keeps Play from starting it.
  Fill(0, true, 0);
  cell_->Play();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app/mira"}));
  EXPECT_FALSE(OverlayShowing());
  song_->songType = SongType::NORMAL;
}

// The reveal: the large badge drops from ten times its size, the in sound plays and the row shakes, then
// the row's badge takes the rating, the out sound plays and the callback runs; the large badge stays.
TEST_F(SongUITest, ARatingRevealDropsTheBadgeShakesTheRowAndSettlesOnTheRating) {
  engine::Texture2D texture(4, 4);
  // These vectors own the sprites and clips; the row is handed plain pointers and references to
  // them.
  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  const auto image = [this](const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(cell_->GetTransform());
    return object->AddComponent<engine::UiImage>();
  };
  cell_->ratingImage = image("Rating");
  cell_->animRatingImage = image("RatingReveal");
  // Hidden at first, so finding it active later proves that the reveal turned it on.
  cell_->animRatingImage->GetGameObject()->SetActive(false);
  cell_->mainBackground = image("Background");
  const auto clip = [&clips](const std::string& name) {
    // 8000 samples at 8000 a second make one second of sound, long enough for playing() to catch a
    // clip some frames after it starts.
    clips.push_back(engine::AudioClip::Create(name, 1, 8000, std::vector<float>(8000, 0.1f)));
    return engine::Ref<engine::AudioClip>(clips.back().get());
  };
  // Names and sprites carry their level, so a reveal at rating 3 can be told from one that picks a
  // neighbouring entry.
  for (int level = 0; level < 7; ++level) {
    sprites.push_back(engine::Sprite::Create(&texture));
    cell_->ratingSprites.emplace_back(sprites.back().get());
    cell_->ratingSoundIn.push_back(clip("in" + std::to_string(level)));
    cell_->ratingSoundOut.push_back(clip("out" + std::to_string(level)));
  }
  Fill(0, true, 0);
  ASSERT_FALSE(cell_->ratingImage->GetGameObject()->ActiveSelf()) << "no rating yet";
  // Searches the whole list of effect sources by clip name, as the test does not depend on which
  // one was used. Empty sources and sources without a clip are passed over.
  const auto playing = [](const std::string& name) {
    for (const auto& source : AudioManager2::Instance()->audioSourcesSFX)
      if (source.Get() && source->IsPlaying() && source->Clip() && source->Clip()->Name() == name)
        return true;
    return false;
  };

  int done = 0;
  // No frame is stepped before the next checks, so they see the state the call itself sets up:
  // badge visible, right sprite, ten times the size.
  cell_->DisplayRatingAnimation([&] { ++done; }, 3);
  engine::UiImage* reveal = cell_->animRatingImage.Get();
  EXPECT_TRUE(reveal->GetGameObject()->ActiveSelf());
  EXPECT_EQ(reveal->GetSprite(), sprites[3].get());
  EXPECT_EQ(reveal->GetTransform()->LocalScale(), engine::Vector3(10, 10, 10));
  // These 33 frames end after the drop and during the shake, so the callback has not run. The next
  // 33 carry the reveal past its end.
  Step(33);
  EXPECT_EQ(reveal->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
  EXPECT_TRUE(playing("in3"));
  EXPECT_NE(cell_->mainBackground->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 0)) << "shaking";
  EXPECT_EQ(done, 0);
  Step(33);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(cell_->ratingImage->GetGameObject()->ActiveSelf());
  EXPECT_EQ(cell_->ratingImage->GetSprite(), sprites[3].get());
  EXPECT_TRUE(playing("out3"));
  EXPECT_TRUE(reveal->GetGameObject()->ActiveSelf()) << "its owner hides it";

  // With no badge to settle on there is nothing to animate, so the count goes from 1 to 2 without
  // a frame being stepped.
  cell_->ratingImage = nullptr;
  cell_->DisplayRatingAnimation([&] { ++done; }, 5);
  EXPECT_EQ(done, 2) << "without a badge the callback runs at once";
}

}  // namespace
}  // namespace tapline
