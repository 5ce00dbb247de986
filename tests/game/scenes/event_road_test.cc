// The shipped regular event played from the mode select as a player reaches it: the event tile (shown only
// while the local ads banner switch is not 1) opens "EventRegular" by a tap, drawn offscreen at 9:16 with
// its week rows and reward rows; Play starts the current week's first song in the event mode at the week's
// difficulty, or first pays the rewards of the week just cleared, which its row then no longer offers. A
// cleared week's unlock is received once on its panel, which closes itself into the event's own scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "game/menus/events/event_controller.h"
#include "game/menus/events/regular_event_button_controller.h"
#include "game/menus/events/week_event_items.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

constexpr const char* kEventId = "starlight-fair";

class EventRoadTest : public testing::MenuTapTest {
 protected:
  EventRoadTest() { engine::Screen::SetResolution(360, 640); }

  // The stored progress of the event: the weeks cleared so far.
  static void StoreClearedWeeks(int weeks) {
    engine::PlayerPrefs::SetInt(std::string(kEventId) + "current-week-unlock", weeks);
  }
  static EventController* Screen() { return engine::FindObjectOfType<EventController>(); }
  template <class Row>
  static std::vector<Row*> Rows() {
    std::vector<Row*> rows;
    for (engine::Transform* child : Screen()->tListHolder->Children())
      if (Row* row = child->GetGameObject()->GetComponent<Row>()) rows.insert(rows.begin(), row);
    return rows;  // week 0 first
  }
  // From a fresh Home through the mode select's event tile, by taps.
  void OpenEventFromTheModeSelect() {
    ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    StepUntilOverlayGone();
    engine::GameObject* tile = engine::GameObject::Find("BtnRegularEvent");
    ASSERT_NE(tile, nullptr) << "the tile shows while the event runs";
    auto* button = tile->GetComponent<RegularEventButtonController>();
    EXPECT_EQ(button->eventNameText->Text(), "Starlight Fair");
    EXPECT_EQ(button->eventDescriptionText->Text(),
              "Two weeks of songs under the fair lights, coins for each");
    ASSERT_TRUE(engine::testing::Tap(*world_, tile));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR), 0);
    Step(2);
    StepUntilOverlayGone();
    ASSERT_NE(Screen(), nullptr);
  }
  // Draws the screen at 9:16, then at 16:9, and checks that each label under `root` (what is on top)
  // shows its text in ink and none runs over another.
  void ExpectDrawnWhole(const std::string& name, const std::string& root = "Canvas") {
    ExpectDrawnWholeAt("portrait-" + name, root);
    engine::Screen::SetResolution(640, 360);
    ExpectDrawnWholeAt("landscape-" + name, root);
    engine::Screen::SetResolution(360, 640);
    engine::Canvas::ForceUpdateCanvases();
    Step();
  }
  void ExpectDrawnWholeAt(const std::string& name, const std::string& root) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    const engine::Image frame = engine::testing::CaptureFrame(*world_, "event", name);
    SCOPED_TRACE(name);
    engine::GameObject& canvas = *engine::GameObject::Find(root);
    for (const std::string& problem : engine::testing::LabelProblems(canvas)) ADD_FAILURE() << problem;
    for (engine::UiText* label : canvas.GetComponentsInChildren<engine::UiText>()) {
      // Rows scrolled out of the list's view show nothing.
      if (label->Text().empty() || !engine::testing::VisibleScreenRect(*label->GetGameObject())) continue;
      const bool dark = label->GetColor().r + label->GetColor().g + label->GetColor().b < 1.5f;
      const int ink = engine::testing::PixelsIn(
          frame, *engine::RectTransform::Of(*label->GetGameObject()),
          [dark](const uint8_t* p) { return dark ? p[0] + p[1] + p[2] < 150 : p[0] + p[1] + p[2] > 500; });
      EXPECT_GT(ink, 10) << "no ink in " << label->Text();
    }
  }

  testing::ConfigOverride<int> banner_{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
};

// The list's items of the event's own reward record, week 0 first.
std::vector<WeekEventItem*> UnlockItems() {
  std::vector<WeekEventItem*> items;
  for (engine::Transform* child : engine::FindObjectOfType<EventController>()->tListHolder->Children())
    if (auto* item = child->GetGameObject()->GetComponent<WeekEventItem>()) items.insert(items.begin(), item);
  return items;
}

TEST_F(EventRoadTest, TheTileStaysHiddenWhileTheLocalBannerSwitchIsOne) {
  GameConfig::LOCAL_ADS_BANNER_ENABLE = 1;
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  EXPECT_EQ(engine::GameObject::Find("BtnRegularEvent"), nullptr);
  EXPECT_NE(engine::FindObjectOfType<RegularEventButtonController>(true), nullptr);
}

TEST_F(EventRoadTest, PlayStartsTheFirstWeeksFirstSongInTheEventModeAtItsDifficulty) {
  ASSERT_NO_FATAL_FAILURE(OpenEventFromTheModeSelect());
  EXPECT_EQ(Screen()->txtName->Text(), "Starlight Fair");
  const std::vector<WeekEventRegularItemUI*> weeks = Rows<WeekEventRegularItemUI>();
  const std::vector<WeekEventRewardRegularItemUI*> rewards = Rows<WeekEventRewardRegularItemUI>();
  ASSERT_EQ(weeks.size(), 2u);
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(weeks[0]->txtName->Text(), "LANTERN WALK");
  EXPECT_EQ(weeks[0]->bg->GetColor(), WeekEventColors::kCurrent);
  EXPECT_EQ(weeks[1]->bg->GetColor(), WeekEventColors::kAhead);
  EXPECT_TRUE(weeks[0]->iconNormal->ActiveSelf());
  EXPECT_FALSE(weeks[0]->iconHard->ActiveSelf());
  EXPECT_TRUE(weeks[1]->iconHard->ActiveSelf());
  EXPECT_EQ(weeks[0]->listTxtTrackName[0]->Text(), "Dawn Run");
  for (WeekEventRewardRegularItemUI* row : rewards) {
    EXPECT_EQ(row->bg->GetColor(), WeekEventColors::kAhead);
    EXPECT_FALSE(row->IsTappable());
  }
  EXPECT_FALSE(rewards[1]->gNext->ActiveSelf()) << "nothing follows the last reward row";
  ExpectDrawnWhole("week-0");

  LevelController::ins->gameDifficultMode = DifficultMode::easy;
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnNext"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 900), 0);
  const LevelController& level = *LevelController::ins;
  EXPECT_EQ(level.gameMode, GameMode::EventMode);
  EXPECT_EQ(level.gameDifficultMode, DifficultMode::normal);
  ASSERT_NE(level.GetCurrentSong(), nullptr);
  EXPECT_EQ(level.GetCurrentSong()->songName, "Dawn Run");
  EXPECT_EQ(level.eventId, kEventId);
}

TEST_F(EventRoadTest, WithTheFirstWeekClearedPlayFirstPaysItsRewardsOnceThenStartsTheSecondWeek) {
  StoreClearedWeeks(1);
  ASSERT_NO_FATAL_FAILURE(OpenEventFromTheModeSelect());
  const std::vector<WeekEventRegularItemUI*> weeks = Rows<WeekEventRegularItemUI>();
  const std::vector<WeekEventRewardRegularItemUI*> rewards = Rows<WeekEventRewardRegularItemUI>();
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[0]->bg->GetColor(), WeekEventColors::kCleared);
  EXPECT_TRUE(weeks[0]->gFinished->ActiveSelf());
  EXPECT_EQ(weeks[1]->bg->GetColor(), WeekEventColors::kCurrent);
  EXPECT_EQ(rewards[0]->bg->GetColor(), WeekEventColors::kReceivable);
  EXPECT_TRUE(rewards[0]->IsTappable());
  ExpectDrawnWhole("week-1");

  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnNext"));
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 100);
  EXPECT_TRUE(PlayerDataStore::IsEventRewardReceived(kEventId, "week1"));
  EXPECT_EQ(Active(), SceneController::SCENE_EVENT_REGULAR) << "no song starts on this tap";
  EXPECT_EQ(rewards[0]->bg->GetColor(), WeekEventColors::kCleared);
  EXPECT_TRUE(rewards[0]->gFinished->ActiveSelf());
  EXPECT_FALSE(rewards[0]->IsTappable()) << "paid once: the row takes no more taps";
  // The reward popups, one per thing granted, closed in turn.
  while (engine::GameObject* ok =
             engine::GameObject::Find("RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose"))
    ASSERT_TRUE(engine::testing::Tap(*world_, ok));
  ExpectDrawnWhole("week-1-received");

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnNext"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 900), 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 100) << "nothing paid twice";
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->songName, "Pulse");
}

TEST_F(EventRoadTest, AClearedWeeksUnlockIsReceivedOnceOnAPanelThatClosesIntoTheEventsOwnScene) {
  StoreClearedWeeks(1);
  ASSERT_NO_FATAL_FAILURE(OpenEventFromTheModeSelect());
  std::vector<WeekEventItem*> items = UnlockItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0]->IsTappable());
  EXPECT_TRUE(items[0]->gGlow->ActiveSelf());
  EXPECT_FALSE(items[1]->IsTappable()) << "week 1 is not cleared yet";
  EXPECT_FALSE(items[1]->gNext->ActiveSelf()) << "nothing follows the last week";
  EXPECT_FALSE(PlayerDataStore::IsCharacterUnlocked("SK-", "orin"));

  Step(130);  // the list has scrolled to the current week
  ASSERT_TRUE(engine::testing::Tap(*world_, items[0]->GetGameObject()));
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("SK-", "orin"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(kEventId) + "_reward_0"), 1);
  EXPECT_FALSE(items[0]->IsTappable()) << "paid once";
  WeekEventItem* panel = Screen()->gRewardReceive.Get();
  ASSERT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(panel->gFinished->ActiveSelf());
  EXPECT_FALSE(panel->gGlow->ActiveSelf());
  ASSERT_EQ(panel->tRewardHolder->ChildCount(), 1);
  EXPECT_EQ(
      panel->tRewardHolder->GetChild(0)->GetGameObject()->GetComponentInChildren<engine::UiText>()->Text(),
      "SELKA");
  // The reward service shows the piece it unlocked; closed, the panel shows what was paid.
  engine::GameObject* ok = engine::GameObject::Find("RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose");
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, ok));
  ExpectDrawnWhole("unlock-received", "Canvas/SafeArea/RewardReceive");
  EXPECT_FALSE(engine::testing::Tap(*world_, items[0]->GetGameObject())) << "a second tap finds nothing";

  // It closes by itself and the event's own scene opens, where the item stays received.
  ASSERT_GT(StepUntilScene(kEventId, 60 * 5), 0);
  Step(2);
  StepUntilOverlayGone();
  items = UnlockItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0]->IsTappable());
  EXPECT_TRUE(items[0]->gFinished->ActiveSelf());
  EXPECT_FALSE(Screen()->gRewardReceive->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tapline
