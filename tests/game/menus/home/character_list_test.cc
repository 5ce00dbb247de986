#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/download_manager.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/stage/character.h"
#include "game/storage/player_data_store.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/menus/browse/skin_lists_fixture.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

using Controller = CharacterResourceCollectionController;

TEST(CharacterListPricing, EveryNthAdUnlockableCharacterIsPricedUpToTheCap) {
  struct Case {
    int position;
    bool byAds;
    int cap;
    int coinSystem;
    int price;
  };
  const Case cases[] = {{0, true, 250, 1, 0},   {1, true, 250, 1, 0},   {2, true, 250, 1, 0},
                        {3, true, 250, 1, 180}, {3, false, 250, 1, 0},  {4, true, 250, 1, 0},
                        {6, true, 250, 1, 250}, {9, true, 250, 1, 250}, {6, true, 0, 1, 280},
                        {9, true, 0, 1, 380},   {3, true, 250, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "position " << c.position << " cap " << c.cap);
    testing::ConfigOverride<int> cap(GameConfig::MAX_COIN_NEED_TO_UNLOCK_CHARACTER, c.cap);
    testing::ConfigOverride<int> coins(GameConfig::IS_COIN_SYSTEM_ENABLED, c.coinSystem);
    EXPECT_EQ(Controller::PriceAt(c.position, c.byAds), c.price);
  }
}

// The customisation view of the mode select, reached from Home by taps on Start and Customise.
class CharacterListTest : public testing::CustomiseTest {
 protected:
  Controller& Players() const { return *view_->listDorvins; }
  static std::vector<std::string> Ids(const Controller& list) {
    std::vector<std::string> ids;
    for (const auto& character : *list.listedCharacters) ids.push_back(character->Id());
    return ids;
  }
  // The shown cell of `id` in the list's rows; null when its row is not shown.
  static CharacterSelectCell* CellOf(const Controller& list, const std::string& id) {
    for (engine::ListCell* shown : list.scroller->ActiveCells())
      if (auto* row = dynamic_cast<CharacterSelectCellMulti*>(shown))
        for (const auto& cell : row->cells)
          if (cell && cell->GetGameObject()->ActiveSelf() && cell->characterModel == id) return cell.Get();
    return nullptr;
  }
  // Customise opened from the mode select on the player list whose third character is `third`, made from
  // the shipped one by `make`: the shipped records are shared with later tests, so the changed one is a
  // copy in a collection of this test. The id of the second, a plain one.
  template <class Make>
  std::string OpenCustomiseWithThird(Make make) {
    EnterModeSelect();
    CharacterResourceCollection* shipped = SelectedCharacterResource::Instance()->dorvins.Get();
    if (!shipped || shipped->characterResources.size() < 3) {
      ADD_FAILURE() << "no three shipped characters";
      return {};
    }
    std::vector<std::shared_ptr<CharacterResource>> records = shipped->characterResources;
    records[2] = make(*records[2]);
    collection_ = testing::Collection(std::move(records), shipped->Name());
    SelectedCharacterResource::Instance()->dorvins = collection_.get();
    Step(2);
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
    Step(3);
    view_ = ModeSelectController::ins->selectCharacterViewUI.Get();
    EXPECT_NE(view_, nullptr);
    return shipped->characterResources[1]->Id();
  }
  std::unique_ptr<CharacterResourceCollection> collection_;

  ::testing::AssertionResult TapCell(const Controller& list, const std::string& id) {
    CharacterSelectCell* cell = CellOf(list, id);
    if (!cell) return ::testing::AssertionFailure() << "no shown cell " << id;
    const ::testing::AssertionResult tapped = engine::testing::Tap(*world_, cell->GetGameObject());
    Step(3);
    return tapped;
  }
};

// Customise opens the player list on the character in use, its defaults owned (given by no event, so the
// guide says nothing), in rows of three, with the fourth character priced.
TEST_F(CharacterListTest, CustomiseOpensThePlayerListOnTheCharacterInUse) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  Controller& list = Players();
  ASSERT_TRUE(list.GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(list.listedCharacters);
  const std::vector<std::string> ids = Ids(list);
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(ids[0], "default-dv");
  EXPECT_EQ(list.GetNumberOfCells(), static_cast<int>(ids.size()) / 3 + 1);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("", "default-dv"));
  EXPECT_EQ(list.selectedId, "default-dv");
  CharacterSelectCell* first = CellOf(list, "default-dv");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isInUse);
  EXPECT_TRUE(first->isSelect);
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), "default-dv") << "used once built";
  Step(10);
  EXPECT_EQ(list.guideText->Text(), "");
  CharacterSelectCell* fourth = CellOf(list, ids[3]);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->coin, 180);
  EXPECT_TRUE(fourth->isLock);
  EXPECT_EQ(list.tName->Text(), "Default");
}

// A locked character shows its icon in place of the preview; bought for its price it is put in use and
// handed to the selected-characters store at once.
TEST_F(CharacterListTest, TheFourthIsBoughtForItsPriceAndUsedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  Controller& list = Players();
  const std::string fourth = Ids(list)[3];
  ASSERT_TRUE(TapCell(list, fourth));
  EXPECT_TRUE(list.gCharacterAvatar->ActiveSelf()) << "locked and not fetched: its icon";
  EXPECT_FALSE(list.tCharacterShow->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(list.gButtonUnlockCoin->ActiveSelf());
  EXPECT_EQ(list.tCoinNumber->Text(), "180");

  PlayerDataStore::SetCoins(200);
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockCoin.Get()));
  Step(5);
  EXPECT_EQ(PlayerDataStore::GetCoins(), 20);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("", fourth));
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), fourth);
  EXPECT_EQ(SelectedCharacterResource::Instance()->Dorvin()->Id(), fourth) << "the store's handle at once";
  EXPECT_TRUE(list.tCharacterShow->GetGameObject()->ActiveSelf()) << "owned: the live character";
  EXPECT_TRUE(list.previewObject && list.previewObject->GetComponent<Character>());
  EXPECT_FALSE(list.gCharacterAvatar->ActiveSelf());
}

// A free character is unlocked by a rewarded ad.
TEST_F(CharacterListTest, AFreeCharacterIsUnlockedByARewardedAd) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  Controller& list = Players();
  const std::string second = Ids(list)[1];
  ASSERT_TRUE(TapCell(list, second));
  ASSERT_TRUE(list.gButtonUnlockAds->ActiveSelf());
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockAds.Get()));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(5);
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("", second));
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), second);
}

// A cell that names an event's scene offers that event in place of an ad: its unlock button reads EVENT
// without the ad mark, no price shows, and a tap on it opens the event's scene. A plain free one still reads
// FREE. The scene is the cell's own setting: the record's event id names an event, never a scene.
TEST_F(CharacterListTest, AnEventsCharacterOpensTheEventInPlaceOfAnAd) {
  std::shared_ptr<CharacterResource> prize;
  const std::string plain = OpenCustomiseWithThird([&](const CharacterResource& shipped) {
    prize = std::make_shared<CharacterResource>(shipped);
    prize->canUnlockByAds = true;
    return prize;
  });
  ASSERT_FALSE(HasFatalFailure() || plain.empty());
  Controller& list = Players();

  struct Case {
    std::string id;
    std::string label;
    bool adMark;
  };
  CharacterSelectCell* prizeCell = CellOf(list, prize->Id());
  ASSERT_NE(prizeCell, nullptr);
  prizeCell->eventId = SceneController::SCENE_EVENT_REGULAR;
  for (const Case& c : {Case{plain, "FREE", true}, Case{prize->Id(), "EVENT", false}}) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(TapCell(list, c.id));
    ASSERT_TRUE(list.gButtonUnlockAds->ActiveSelf());
    EXPECT_EQ(list.gButtonUnlockAds->GetComponentInChildren<engine::UiText>(true)->Text(), c.label);
    EXPECT_EQ(list.gButtonUnlockAds->GetTransform()->Find("InUse")->GetGameObject()->ActiveSelf(), c.adMark);
    EXPECT_FALSE(list.gButtonUnlockCoin->ActiveSelf());
  }
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockAds.Get()));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 240), 0);
  EXPECT_TRUE(ads_->Shown().empty()) << "no ad for an event's character";
  EXPECT_FALSE(PlayerDataStore::IsCharacterUnlocked("", prize->Id())) << "the event gives it, not the tap";
}

// The view's screen name opens its list and is cleared; a requested character's row is jumped to and the
// request cleared.
TEST_F(CharacterListTest, TheScreenNameOpensItsListAndTheScreenIdIsClearedByTheCharacterList) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  enum Shown { kPlayers, kMade, kOther };
  struct Case {
    std::string name;
    Shown shown;
  };
  // Each player case follows another list, so the player list is shown anew and reads the request.
  for (const Case& c : {Case{"Song", kOther}, Case{"character", kPlayers}, Case{"CustomCharacter", kMade},
                        Case{"customCharacter", kPlayers}, Case{"Map", kOther}, Case{"", kPlayers},
                        Case{"Song", kOther}, Case{"Character", kPlayers}}) {
    SCOPED_TRACE(c.name);
    LevelController::ins->screenName = c.name;
    LevelController::ins->screenId = "kept";
    view_->Open();
    Step(2);
    EXPECT_EQ(Players().GetGameObject()->ActiveSelf(), c.shown == kPlayers);
    EXPECT_EQ(view_->listCustomCharacter->GetGameObject()->ActiveSelf(), c.shown == kMade);
    EXPECT_EQ(LevelController::ins->screenName, "");
    EXPECT_EQ(LevelController::ins->screenId, c.shown == kOther ? "kept" : "");
  }
}

// Tabs reach the companion and opponent lists, each on its own slot keys.
TEST_F(CharacterListTest, TheCompanionAndOpponentTabsOpenTheirSlots) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  ASSERT_TRUE(engine::testing::Tap(*world_, "TabCompanion"));
  Step(3);
  EXPECT_TRUE(view_->listSelkas->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Players().GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString("SK-InUseCharacter", ""), "default-sk");
  ASSERT_TRUE(engine::testing::Tap(*world_, "TabOpponent"));
  Step(3);
  EXPECT_TRUE(view_->listOpponents->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetString("OP-InUseCharacter", ""), "default-op");
}

// A character with a voice shows the voice switch beside it; its tap turns the voice of the character's
// record off, which a playing character of it reads when it sings, and on again. A voiceless one hides the
// switch.
TEST_F(CharacterListTest, AVoicedCharacterOffersTheVoiceSwitchThatTheGameReads) {
  engine::AudioClip::RegisterResourceLoader();  // as the app does: the voice is a clip
  for (const char* id : {"mira", "lumi"}) PlayerDataStore::SetCharacterUnlocked("", id, 1);
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  Controller& list = Players();
  ASSERT_TRUE(TapCell(list, "mira"));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return list.previewObject.Get() != nullptr; }));
  Step(3);
  auto* figure = list.previewObject->GetComponent<Character>();
  ASSERT_TRUE(figure && figure->HasVoiceData());
  // The record's switch is what a playing character of it reads.
  ASSERT_NE(CellOf(list, "mira"), nullptr);
  const std::shared_ptr<CharacterResource> mira = CellOf(list, "mira")->CharacterResource();
  engine::GameObject* voice = list.gButtonVoice.Get();
  ASSERT_NE(voice, nullptr);
  ASSERT_TRUE(engine::testing::Reachable(voice));
  const auto shows = [&](const char* state) {
    return voice->GetTransform()->Find(state)->GetGameObject()->ActiveSelf();
  };
  EXPECT_TRUE(mira->IsVoiceEnabled());
  EXPECT_TRUE(shows("On") && !shows("Off"));
  ASSERT_TRUE(engine::testing::Tap(*world_, voice));
  EXPECT_FALSE(mira->IsVoiceEnabled());
  EXPECT_TRUE(shows("Off") && !shows("On"));
  ASSERT_TRUE(engine::testing::Tap(*world_, voice));
  EXPECT_TRUE(mira->IsVoiceEnabled());

  ASSERT_TRUE(TapCell(list, "lumi"));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
    return list.previewObject && list.previewObject->GetComponent<Character>() &&
           !list.previewObject->GetComponent<Character>()->HasVoiceData();
  }));
  EXPECT_FALSE(voice->ActiveSelf());
}

// A shipped character as if it were still on the server: not on the device, its fetch never ending.
class UnfetchedCharacter : public CharacterResource {
 public:
  explicit UnfetchedCharacter(const CharacterResource& shipped) : CharacterResource(shipped) {}
  bool IsDownloaded() const override { return false; }
  engine::Routine Load() const override {
    for (;;) co_yield engine::Wait::NextFrame();
  }
};

// With the switch on, a character still to fetch offers its download on its own cell; a tap queues it and
// shows the cell's busy mark. A character on the device offers none.
TEST_F(CharacterListTest, ACharacterStillToFetchOffersItsDownloadOnItsCell) {
  testing::ConfigOverride<int> offered(GameConfig::ENABLE_DOWNLOAD_CHARACTER_BUTTON, 1);
  std::shared_ptr<UnfetchedCharacter> remote;
  const std::string plain = OpenCustomiseWithThird([&](const CharacterResource& shipped) {
    remote = std::make_shared<UnfetchedCharacter>(shipped);
    return remote;
  });
  ASSERT_FALSE(HasFatalFailure() || plain.empty());
  Controller& list = Players();

  ASSERT_NE(CellOf(list, plain), nullptr);
  EXPECT_FALSE(CellOf(list, plain)->downloadButton->GetGameObject()->ActiveSelf());
  CharacterSelectCell* cell = CellOf(list, remote->Id());
  ASSERT_NE(cell, nullptr);
  DownloadButtonUI* button = cell->downloadButton.Get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(engine::testing::Reachable(button->GetGameObject()));
  EXPECT_FALSE(button->iconLoading->ActiveSelf());
  ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
  Step(3);
  EXPECT_TRUE(button->iconLoading->ActiveSelf());
  ASSERT_NE(DownloadManager::Instance(), nullptr);
  EXPECT_TRUE(DownloadManager::Instance()->IsDownloadingCharacter(*remote));
}

}  // namespace
}  // namespace tapline
