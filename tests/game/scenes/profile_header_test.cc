// The profile header on the mode select and free play, driven by taps and typing: the name popup and its
// filter, the avatar picker, and coins for rewarded ads up to the day's limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/input_field.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info.h"
#include "game/ranking/player_info_controller.h"
#include "game/ranking/profile/player_avatar_item.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/ranking/profile/select_player_avatar_popup.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class ProfileHeaderTest : public MenuTapTest {
 protected:
  engine::GameObject* Active(const std::string& name) { return engine::GameObject::Find(name); }
  // Null when the header's name label is not found, so a caller checks it before reading the text.
  engine::UiText* ShownName() {
    engine::GameObject* name = Active("Canvas/SafeArea/PlayerInfo/PlayerNameButton/BtnPlayerName/Name");
    return name ? name->GetComponent<engine::UiText>() : nullptr;
  }
  // Replaces what the field holds instead of adding to it: "Dr. Who?" typed after the rejected
  // "abc" must give "Dr Who". Empty text clears the field.
  void Type(engine::InputField& field, const std::string& text) {
    ASSERT_TRUE(engine::testing::TypeOver(*world_, field.GetGameObject(), text));
  }
  // Reads the stored selection and not a label, so a test can tell a saved value from one that is
  // merely shown.
  static const IPlayerSelectionStorage& Selections() {
    return StorageRegistry::Instance().PlayerSelections();
  }
};

TEST_F(ProfileHeaderTest, TheNamePopupKeepsAllowedCharactersAndSavesFourToFifteen) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  EXPECT_TRUE(PlayerInfoController::Instance()->IsUpdatePlayerInfoToCloud) << "the mode select's start";
  ASSERT_NE(ShownName(), nullptr);
  EXPECT_EQ(ShownName()->Text(), "Anonymous");
  ASSERT_TRUE(Tap("BtnPlayerName"));
  auto* popup = engine::FindObjectOfType<PlayerNamePopup>();
  ASSERT_TRUE(popup && popup->GetGameObject()->ActiveSelf());
  engine::InputField& field = *popup->nameField;
  EXPECT_EQ(field.Text(), "") << "no name yet";

  // One attempt at a name: the text typed, what the field must hold after its filter, and whether
  // Save accepts it.
  struct Row {
    const char* typed;
    const char* field;
    bool saved;
  };
  // Covers both limits and the filter: "abc" has three characters and is refused, twenty letters
  // are cut to fifteen, four spaces are enough, and "Zoë_Lin!" loses three characters to become
  // "ZoLin". "Anonymous" must stay last, because the check after the loop looks at the state it
  // leaves.
  const std::vector<Row> rows = {
      {"abc", "abc", false},  {"Dr. Who?", "Dr Who", true}, {"Abcdefghijklmnopqrst", "Abcdefghijklmno", true},
      {"    ", "    ", true}, {"Zoë_Lin!", "ZoLin", true},  {"Anonymous", "Anonymous", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    // A save closes the popup and a refusal leaves it open, so it is reopened only after a saved
    // row.
    if (!popup->GetGameObject()->ActiveSelf()) {
      ASSERT_TRUE(Tap("BtnPlayerName"));
    }
    ASSERT_NO_FATAL_FAILURE(Type(field, row.typed));
    EXPECT_EQ(field.Text(), row.field);
    // Read before the tap, as a refused name must leave this value in place. For the first row it
    // is "Anonymous", the text the button shows while no name is set.
    const std::string before = Selections().PlayerName();
    ASSERT_TRUE(engine::testing::Tap(*world_, *popup->GetGameObject(), "Box/BtnSave"));
    Step();
    EXPECT_EQ(popup->GetGameObject()->ActiveSelf(), !row.saved);
    EXPECT_EQ(Selections().PlayerName(), row.saved ? row.field : before);
    EXPECT_EQ(ShownName()->Text(), row.saved ? row.field : before) << "the button follows a save";
    if (!row.saved) {
      EXPECT_EQ(ShownToasts(), std::vector<std::string>{PlayerNamePopup::kTooShortText});
    }
  }
  EXPECT_FALSE(Selections().HasPlayerName()) << "Anonymous is no name";
}

TEST_F(ProfileHeaderTest, AChosenAvatarIsStoredShownAndMarkedAndASearchFindsItsSinger) {
  ads_->SetFill(true);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnAvatar"));
  auto* picker = SelectPlayerAvatarPopup::ins.Get();
  ASSERT_TRUE(picker && picker->GetGameObject()->ActiveSelf());
  ASSERT_FALSE(picker->allRows.empty());
  Step(2);
  const std::vector<PlayerAvatarItem*> cells = [] {
    std::vector<PlayerAvatarItem*> active;
    for (PlayerAvatarItem* cell : engine::FindObjectsOfType<PlayerAvatarItem>())
      if (cell->GetGameObject()->ActiveInHierarchy()) active.push_back(cell);
    return active;
  }();
  // The second cell is chosen below, so a picker that simply marked its first cell would not pass.
  ASSERT_GE(cells.size(), 2u);
  for (PlayerAvatarItem* cell : cells) EXPECT_TRUE(cell->selectButton->ActiveSelf()) << "nothing chosen yet";
  // The choice is remembered by id, because the cells are looked up afresh once the picker has
  // been reopened.
  const std::string chosen = cells[1]->id;
  ASSERT_TRUE(Tap(cells[1]->selectButton.Get()));
  Step();
  EXPECT_EQ(Selections().PlayerAvatarId(), chosen);
  EXPECT_FALSE(picker->GetGameObject()->ActiveSelf());
  EXPECT_EQ(picker->imgAvatar->GetSprite(), cells[1]->avatarImg->GetSprite());

  // The interstitial that may follow a choice, closed by the player.
  CloseOpenInterstitial();
  ASSERT_TRUE(Tap("BtnAvatar"));
  Step(2);
  // Exactly the chosen cell must have lost its select button and gained the selected border; every
  // other visible cell must show the reverse.
  for (PlayerAvatarItem* cell : engine::FindObjectsOfType<PlayerAvatarItem>()) {
    if (!cell->GetGameObject()->ActiveInHierarchy()) continue;
    SCOPED_TRACE(cell->id);
    const bool marked = cell->id == chosen;
    EXPECT_EQ(cell->selectButton->ActiveSelf(), !marked);
    EXPECT_EQ(cell->borderImg->GetColor() == PlayerAvatarItem::kSelectedBorder, marked);
  }
  // A text that matches nobody empties the shown rows but not the full set, which is why clearing
  // the search can bring them all back.
  ASSERT_NO_FATAL_FAILURE(Type(*picker->searchInputField, "nO SUCH SINGER ANYWHERE"));
  EXPECT_TRUE(picker->shownRows.empty());
  ASSERT_NO_FATAL_FAILURE(Type(*picker->searchInputField, ""));
  EXPECT_EQ(picker->shownRows.size(), picker->allRows.size());
}

TEST_F(ProfileHeaderTest, AWatchedAdAddsCoinsOnEveryHeaderUntilTheDaysLimitHidesTheButton) {
  PlayerDataStore::SetCoins(12345);
  // Starts one ad short of the limit, so that a single watched ad reaches it. The last time is set
  // to today so that the count belongs to the current day, and all of this is stored before the
  // menu opens and reads it.
  PlayerDataStore::SetCoinAdsToday(GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY - 1);
  PlayerDataStore::SetLastTimeGetMoreCoin(GameClock::Now().Date());
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  EXPECT_EQ(Active("Canvas/SafeArea/PlayerInfo/CoinText")->GetComponent<engine::UiText>()->Text(), "12345");

  ASSERT_TRUE(Tap("BtnGetMoreCoin"));
  CommonPopup* dialog = CommonPopup::ins();
  ASSERT_TRUE(dialog && dialog->container->ActiveSelf());
  ASSERT_TRUE(engine::testing::Tap(*world_, dialog->button1->GetGameObject())) << "Yes";
  EXPECT_TRUE(dialog->container->ActiveSelf()) << "open while the ad runs";
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(3);
  // One watched ad is worth 10 coins: 12345 becomes 12355.
  EXPECT_EQ(PlayerDataStore::GetCoins(), 12355);
  EXPECT_FALSE(dialog->container->ActiveSelf());
  EXPECT_EQ(PlayerDataStore::GetCoinAdsToday(), GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY);
  auto* header = Active("Canvas/SafeArea/PlayerInfo")->GetComponent<PlayerInfo>();
  EXPECT_EQ(header->coinText->Text(), "12355");
  EXPECT_FALSE(header->getMoreCoinButton->ActiveSelf()) << "the day's limit is reached";
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [] { return bool(Reachable("BtnFreePlay")); }));
  // Free play has a header object of its own, so the new total and the hidden button are checked
  // there too.
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  StepUntilOverlayGone();
  auto* freePlayHeader = Active("Canvas/SafeArea/FreePlay/PlayerInfo")->GetComponent<PlayerInfo>();
  EXPECT_EQ(freePlayHeader->coinText->Text(), "12355");
  EXPECT_FALSE(freePlayHeader->getMoreCoinButton->ActiveSelf());

  // A day later, with no ad to be had.
  ads_->SetFill(false);
  ConfigOverride<bool> debug(PlayerDataStore::IsDebugMode, true);
  // Moves the game's clock to tomorrow, so that the stored date is no longer the current day and
  // the used-up limit stops applying.
  GameClock::SetDebugNow(engine::DateTime::Now().AddDays(1));
  // Keeps hold of the controller being left, so that the wait after BtnBack can tell the new mode
  // select from the old one.
  const engine::Ref<ModeSelectController> modes = ModeSelectController::ins;
  ASSERT_TRUE(Tap("BtnBack"));
  StepUntilNewModeSelect(modes);
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [] { return bool(Reachable("BtnGetMoreCoin")); }))
      << "a new day brings the button back";
  ASSERT_TRUE(Tap("BtnGetMoreCoin"));
  dialog = CommonPopup::ins();
  // Waits until the button can be reached, since an ad or an overlay may still cover the dialog.
  // It reads the dialog through a reference, so it uses the one assigned just above.
  auto yes = [&] {
    ASSERT_TRUE(engine::testing::StepUntil(
        *world_, [&] { return bool(Reachable(dialog->button1->GetGameObject())); }));
    ASSERT_TRUE(engine::testing::Tap(*world_, dialog->button1->GetGameObject()));
    Step(3);
  };
  // The ads loaded while they filled are closed unwatched, until none is left and the toast says so.
  for (int shown = 0; shown < 4 && ShownToasts().empty(); ++shown) {
    // The number of shown ads tells the two outcomes apart: if it grew, an ad opened and is closed
    // unwatched; if not, there is nothing to close and the toast is expected to end the loop.
    const size_t before = ads_->Shown().size();
    ASSERT_NO_FATAL_FAILURE(yes());
    if (ads_->Shown().size() > before) {
      ASSERT_NO_FATAL_FAILURE(WatchLastAd(false));
    }
    Step(3);
    EXPECT_TRUE(dialog->container->ActiveSelf()) << "a skipped or failed ad keeps the dialog";
  }
  EXPECT_FALSE(ShownToasts().empty());
  EXPECT_EQ(PlayerDataStore::GetCoins(), 12355);
  // The new day starts its count at zero, and an ad that was not watched to its end adds neither
  // to it nor to the coins.
  EXPECT_EQ(PlayerDataStore::GetCoinAdsToday(), 0);
  // A touch outside the box, at the screen's top corner (the bottom one has the banner), once the ad's
  // loading overlay has faded.
  Step(60);
  // Heights are measured from the bottom of the screen, so the full height less 12 is just below
  // the top edge.
  const engine::Vector2 corner{12, static_cast<float>(engine::Screen::Height()) - 12};
  // Sent as a raw press and release, each with its own step, because the touch is aimed at a point
  // and not at an object.
  engine::Input::State().PushPointerDown(0, corner);
  Step();
  engine::Input::State().PushPointerUp(0, corner);
  Step();
  EXPECT_FALSE(dialog->container->ActiveSelf());
  EXPECT_EQ(PlayerDataStore::GetCoins(), 12355);
  // The clock's offset is shared by the whole process, so it is cleared to keep tomorrow's date
  // out of the tests that follow.
  GameClock::ClearDebugOffset();
}

}  // namespace
}  // namespace tapline::testing
