#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/data_assets.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/character_test/character_test_song_ui.h"
#include "game/menus/home/character_detail_ui.h"
#include "game/menus/home/character_item_ui.h"
#include "game/menus/home/list_character_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "game/stage/character_config.h"
#include "game/storage/player_data_store.h"
#include "game/ui/controls/tab_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

constexpr const char* kNoAds = "No ads or network is not available, please try again later";

// The character test's scene, reached from Home by taps on Start and the mode select's Character Test.
class CharacterTestListTest : public testing::SceneSwitchTest {
 protected:
  CharacterTestListTest() {
    engine::PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(360, 640);
  }
  void EnterCharacterTest() {
    ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    Step(2);
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCharacterTest"));
    ASSERT_GT(StepUntilScene(SelectCharacterController::kSceneName, 120), 0);
    Step(2);  // the scene starts
    StepUntilOverlayGone();
  }
  static ListCharacterController& List() {
    return *engine::FindObjectOfType<SelectCharacterController>()->listCharacterController;
  }
  static CharacterDetailUI& Detail() { return *CharacterDetailUI::ins; }
  static std::vector<CharacterItemUI*> Items() {
    std::vector<CharacterItemUI*> items;
    engine::Transform* container = List().container.Get();
    for (int i = 0; i < container->ChildCount(); ++i)
      items.push_back(container->GetChild(i)->GetGameObject()->GetComponent<CharacterItemUI>());
    return items;
  }
  static CharacterItemUI* Item(const std::string& id) {
    for (CharacterItemUI* item : Items())
      if (item->data.characterID == id) return item;
    return nullptr;
  }
  static bool Open(const CharacterItemUI& item) {
    return item.btnDetail->ActiveSelf() && !item.iconLock->ActiveSelf();
  }
  static std::vector<CharacterTestSongUI*> Rows() {
    std::vector<CharacterTestSongUI*> rows;
    engine::Transform* parent = Detail().listSongContainer.Get();
    for (int i = 0; i < parent->ChildCount(); ++i)
      if (auto* row = parent->GetChild(i)->GetGameObject()->GetComponent<CharacterTestSongUI>())
        rows.push_back(row);
    return rows;
  }
  ::testing::AssertionResult TapIn(CharacterItemUI* item, const std::string& button) {
    if (!item) return ::testing::AssertionFailure() << "no such item";
    auto tapped = engine::testing::Tap(*world_, *item->GetGameObject(), button);
    Step(2);
    return tapped;
  }
  // After an ad the loading overlay fades for a moment; a player waits until the widget takes taps again.
  void WaitUntilTappable(engine::GameObject* widget) {
    for (int i = 0; i < 180 && !engine::testing::Reachable(widget); ++i) Step();
    ASSERT_TRUE(engine::testing::Reachable(widget));
  }
  static bool FirstSongStored(const std::string& character, const std::string& song) {
    return engine::PlayerPrefs::GetInt("unlock_song_CharacterTest_" + character + "_" + song, 0) == 1;
  }
};

// The first opening opens the configured ids, each with its first song, compared exactly and untrimmed;
// every other character shows its lock.
TEST_F(CharacterTestListTest, TheFirstOpeningOpensTheConfiguredCharactersWithTheirFirstSongs) {
  struct Case {
    std::string ids;
    std::vector<std::string> open;
  };
  const Case cases[] = {
      {"hero,rival,partner", {"hero", "rival", "partner"}},
      {"hero, rival,partner", {"hero", "partner"}},  // " rival" names no character
      {"Hero,vex,nobody,", {"vex"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.ids + "\"");
    engine::PlayerPrefs::DeleteAll();
    testing::ConfigOverride<std::string> ids(GameConfig::UNLOCK_CHARACTER_ID_DEFAULT, c.ids);
    ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
    const std::vector<CharacterItemUI*> items = Items();
    ASSERT_EQ(items.size(), 4u);
    const CharacterConfig& config = *List().characterConfig;
    for (size_t i = 0; i < items.size(); ++i) {
      const CharacterData& data = config.characterData[i];
      SCOPED_TRACE(data.characterID);
      EXPECT_EQ(items[i]->id, static_cast<int>(i));
      EXPECT_EQ(items[i]->icon->GetSprite(), data.characterIcon.Get());
      const bool open = std::find(c.open.begin(), c.open.end(), data.characterID) != c.open.end();
      EXPECT_EQ(Open(*items[i]), open);
      EXPECT_EQ(items[i]->iconLock->ActiveSelf(), !open);
      EXPECT_EQ(PlayerDataStore::IsCharUnlocked(data.characterID), open);
      EXPECT_EQ(FirstSongStored(data.characterID, data.songIds.front()), open);
      EXPECT_FALSE(FirstSongStored(data.characterID, data.songIds.back()));
    }
  }
}

// A locked character opens by one rewarded ad: none to show or one skipped leaves it locked with the toast
// and nothing stored; a watched one opens it at once with its first song, for good.
TEST_F(CharacterTestListTest, ARewardedAdOpensALockedCharacterAndASkipKeepsTheLock) {
  ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
  CharacterItemUI* vex = Item("vex");
  ASSERT_NE(vex, nullptr);
  ASSERT_FALSE(Open(*vex));

  engine::GameObject* unlock = vex->iconLock->GetTransform()->Find("BtnUnlock")->GetGameObject();
  ASSERT_TRUE(TapIn(vex, "IconLock/BtnUnlock"));
  EXPECT_EQ(ShownToasts().back(), kNoAds);
  EXPECT_FALSE(Open(*vex));
  ASSERT_NO_FATAL_FAILURE(WaitUntilTappable(unlock));

  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(TapIn(vex, "IconLock/BtnUnlock"));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(false));
  Step(2);
  EXPECT_EQ(ShownToasts().back(), kNoAds);
  EXPECT_FALSE(Open(*vex));
  EXPECT_FALSE(PlayerDataStore::IsCharUnlocked("vex"));
  ASSERT_NO_FATAL_FAILURE(WaitUntilTappable(unlock));

  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(TapIn(vex, "IconLock/BtnUnlock"));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(2);
  EXPECT_TRUE(Open(*vex));
  EXPECT_TRUE(PlayerDataStore::IsCharUnlocked("vex"));
  EXPECT_TRUE(FirstSongStored("vex", "neon_glow"));
  EXPECT_FALSE(FirstSongStored("vex", "neon_haze"));

  // Back at the list later, it is still open.
  ASSERT_NO_FATAL_FAILURE(WaitUntilTappable(engine::GameObject::Find("BtnBack")));
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCharacterTest"));
  ASSERT_GT(StepUntilScene(SelectCharacterController::kSceneName, 120), 0);
  Step(2);
  StepUntilOverlayGone();
  EXPECT_TRUE(Open(*Item("vex")));
}

// A character's songs are its rows, numbered from 1 in its order; the same character again keeps them,
// another replaces them; each opening sets the character the test plays with.
TEST_F(CharacterTestListTest, TheDetailKeepsTheRowsOfTheSameCharacterAndReplacesThemForAnother) {
  ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
  const auto expectRows = [](const CharacterData& data) {
    const std::vector<CharacterTestSongUI*> rows = Rows();
    ASSERT_EQ(rows.size(), data.songIds.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(data.songIds[k]);
      EXPECT_EQ(rows[k]->songID, data.songIds[k]);
      EXPECT_EQ(rows[k]->indexTxt->Text(), std::to_string(k + 1));
      EXPECT_EQ(rows[k]->songNameTxt->Text(), LevelController::ins->GetSong(data.songIds[k])->songName);
      EXPECT_EQ(rows[k]->testCharacter.characterID, data.characterID);
      EXPECT_FALSE(rows[k]->favoriteStar->GetGameObject()->ActiveSelf());
    }
  };
  CharacterItemUI* hero = Item("hero");
  CharacterItemUI* partner = Item("partner");
  ASSERT_TRUE(hero && partner);
  EXPECT_FALSE(Detail().container->ActiveSelf());

  ASSERT_TRUE(TapIn(hero, "BtnDetail"));
  EXPECT_TRUE(Detail().container->ActiveSelf());
  EXPECT_EQ(LevelController::ins->currentCharacterIndex, 0);
  EXPECT_EQ(Detail().icon->GetSprite(), hero->data.characterIcon.Get());
  ASSERT_NO_FATAL_FAILURE(expectRows(hero->data));
  const engine::Ref<CharacterTestSongUI> firstRow(Rows().front());

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCloseDetail"));
  Step(2);
  EXPECT_FALSE(Detail().container->ActiveSelf());
  ASSERT_TRUE(TapIn(hero, "BtnDetail"));
  EXPECT_TRUE(Detail().container->ActiveSelf());
  EXPECT_EQ(Rows().front(), firstRow.Get()) << "the same rows";

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCloseDetail"));
  Step(2);
  ASSERT_TRUE(TapIn(partner, "BtnDetail"));
  EXPECT_FALSE(firstRow) << "replaced";
  EXPECT_EQ(LevelController::ins->currentCharacterIndex, 1);
  EXPECT_EQ(Detail().icon->GetSprite(), partner->data.characterIcon.Get());
  ASSERT_NO_FATAL_FAILURE(expectRows(partner->data));
}

// With no ads asked for a song (the default) every song of a character is open.
TEST_F(CharacterTestListTest, WithoutAdsAskedEverySongOfACharacterIsOpen) {
  ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
  ASSERT_TRUE(TapIn(Item("hero"), "BtnDetail"));
  ASSERT_EQ(Rows().size(), 4u);
  for (CharacterTestSongUI* row : Rows()) {
    SCOPED_TRACE(row->songID);
    EXPECT_TRUE(row->unlockGroup->ActiveSelf());
    EXPECT_FALSE(row->iconLock->ActiveSelf());
    EXPECT_FALSE(row->unlockButton->ActiveSelf());
  }
}

// With two ads asked only the first song opens with the character; two watched ads open another for that
// character alone, counted one by one.
TEST_F(CharacterTestListTest, WatchedAdsOpenASongForItsCharacterAlone) {
  testing::ConfigOverride<int> ads(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, 2);
  ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
  ASSERT_TRUE(TapIn(Item("hero"), "BtnDetail"));
  std::vector<CharacterTestSongUI*> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0]->unlockGroup->ActiveSelf()) << "the first song opens with the character";
  CharacterTestSongUI* second = rows[1];
  EXPECT_FALSE(second->unlockGroup->ActiveSelf());
  ASSERT_TRUE(second->unlockButton->ActiveSelf());
  EXPECT_EQ(second->numAdsRemainText->Text(), "x2");

  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE(watched);
    ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
    ASSERT_TRUE(engine::testing::Tap(*world_, second->unlockButton.Get()));
    Step(2);
    ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
    Step(2);
    EXPECT_EQ(PlayerDataStore::GetCharacterTestSongAdsWatched("week1_dawn", "hero"), watched);
    EXPECT_EQ(second->unlockGroup->ActiveSelf(), watched == 2);
    if (watched == 1) {
      EXPECT_EQ(second->numAdsRemainText->Text(), "x1");
      ASSERT_NO_FATAL_FAILURE(WaitUntilTappable(second->unlockButton.Get()));
    }
  }
  EXPECT_TRUE(PlayerDataStore::IsCharacterTestSongUnlocked("week1_dawn", "hero"));
  EXPECT_FALSE(PlayerDataStore::IsCharacterTestSongUnlocked("week1_dawn", "partner"));
}

// The rule of a row: an online song asking no ads is open to all; an online song asks its own ad cost,
// any other the configured count; a song the catalogue opens has none left to watch.
TEST_F(CharacterTestListTest, ARowAsksForTheSongsAdCostOrTheConfiguredCount) {
  struct Case {
    bool online;
    bool catalogueUnlock;
    int configured;
    int watched;
    bool stored;
    bool open;
    int needed;
    int remaining;
  };
  const Case cases[] = {
      {true, false, 3, 0, false, true, 0, 0},  {false, false, 3, 1, false, false, 3, 2},
      {false, false, 3, 0, true, true, 3, 3},  {false, true, 3, 1, false, false, 3, 0},
      {false, false, 0, 0, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "online " << c.online << " catalogue " << c.catalogueUnlock
                                      << " configured " << c.configured << " stored " << c.stored);
    engine::PlayerPrefs::DeleteAll();
    testing::ConfigOverride<int> ads(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG, c.configured);
    const Song song("song", "", "Song", "Singer", c.catalogueUnlock, c.online, true, true);
    PlayerDataStore::SetCharacterTestSongAdsWatched("song", "hero", c.watched);
    if (c.stored) PlayerDataStore::SetCharacterTestSongUnlocked("song", "hero", 1);
    EXPECT_EQ(CharacterTestSongUI::IsUnlockedFor(song, "hero"), c.open);
    EXPECT_EQ(CharacterTestSongUI::AdsNeeded(song), c.needed);
    EXPECT_EQ(CharacterTestSongUI::AdsRemaining(song, "hero"), c.remaining);
  }
}

// A row's play starts its song in the character test, with the character chosen.
TEST_F(CharacterTestListTest, PlayingARowStartsTheCharacterTestWithItsSongAndCharacter) {
  ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
  ASSERT_TRUE(TapIn(Item("rival"), "BtnDetail"));
  CharacterTestSongUI* row = Rows().at(1);
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_CHARACTER_TEST, 600), 0);
  LevelController& level = *LevelController::ins;
  EXPECT_EQ(level.gameMode, GameMode::CharacterTest);
  EXPECT_EQ(level.GetCurrentSong()->id, "week2_ember");
  EXPECT_EQ(level.currentCharacterIndex, 2);
}

// The back button always leaves for the mode select in the story mode, the event id cleared.
TEST_F(CharacterTestListTest, BackLeavesForTheModeSelectInTheStoryMode) {
  ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
  LevelController& level = *LevelController::ins;
  EXPECT_EQ(level.gameMode, GameMode::CharacterTest);
  level.eventId = "spring-fair";
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::StoryMode);
  EXPECT_TRUE(LevelController::ins->eventId.empty());
}

// Bad data: a song the character test's catalogue lacks is logged and left out, the others numbered on; a
// character without songs opens alone, logged; a row template of another kind is logged and lists nothing.
TEST_F(CharacterTestListTest, BadCharacterDataIsLoggedAndLeftOut) {
  auto config = std::make_unique<CharacterConfig>();
  config->characterData = {
      CharacterData{.characterID = "hero", .songIds = {"tutorial", "lost_song", "neon_glow"}},
      CharacterData{.characterID = "rival", .songIds = {}},
      CharacterData{.characterID = "partner", .songIds = {"week1_dusk"}}};
  // In place of the built-in list, which a test before may have loaded.
  if (engine::Ref<CharacterConfig> shipped =
          engine::DataAssets::Load<CharacterConfig>(CharacterConfig::kResourcePath))
    engine::Resources::Unload(engine::Ref<engine::Object>(shipped.Get()));
  RegisterResource(CharacterConfig::kResourcePath, std::move(config));
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(EnterCharacterTest());
  EXPECT_TRUE(log.Contains("rival lists no song", engine::LogLevel::kError));
  EXPECT_TRUE(Open(*Item("rival")));

  ASSERT_TRUE(TapIn(Item("hero"), "BtnDetail"));
  EXPECT_TRUE(log.Contains("lost_song", engine::LogLevel::kError));
  std::vector<CharacterTestSongUI*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->songID, "neon_glow");
  EXPECT_EQ(rows[1]->indexTxt->Text(), "2");

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCloseDetail"));
  Step(2);
  engine::GameObject* plain = engine::GameObject::Create("PlainRow");
  plain->AddComponent<SongUI>();
  Detail().songUIPrefab = plain;
  log.Clear();
  ASSERT_TRUE(TapIn(Item("partner"), "BtnDetail"));
  EXPECT_TRUE(log.Contains("not a character test song row", engine::LogLevel::kError));
  EXPECT_TRUE(Detail().container->ActiveSelf());
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace tapline
