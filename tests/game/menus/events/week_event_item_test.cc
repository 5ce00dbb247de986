// The item of the event's own reward record, in the shipped event's mode (two event weeks of three songs):
// the week form's marks, difficulty and song lines, and the reward form's claim, labels and connector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/menus/events/week_event_items.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// Builds items by hand, without the event screen. The item takes the event id, the songs and the
// current week from the level, so a test sets currentWeek first and then calls SetData, whose
// argument type picks the week form or the reward form.
class WeekEventItemTest : public testing::SceneSwitchTest {
 protected:
  // The wiped preferences leave no week marked as received. The event is made current before
  // EnterEventMode, which needs it to know whose weeks to load.
  WeekEventItemTest() {
    engine::PlayerPrefs::DeleteAll();
    Open(SceneController::SCENE_HOME);
    Step(2);
    LevelController& level = *LevelController::ins;
    level.eventService.SetCurrentEvent("starlight-fair");
    level.EnterEventMode();
  }

  // An item with every widget, four song lines and an icon template outside its holder.
  WeekEventItem* MakeItem(int type) {
    engine::GameObject* root = engine::GameObject::Create("Item");
    auto* item = root->AddComponent<WeekEventItem>();
    item->type = type;
    const auto child = [&](const char* name) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(root->GetTransform(), false);
      return object;
    };
    item->txtName = child("Name")->AddComponent<engine::UiText>();
    item->txtHardMode = child("Mode")->AddComponent<engine::UiText>();
    item->gGlow = child("Glow");
    item->gFinished = child("Finished");
    item->gNext = child("Next");
    // Four lines against three songs a week, so a filled week still has one line that must be
    // hidden.
    for (int k = 0; k < 4; ++k)
      item->listTxtTrackName.emplace_back(child("Track")->AddComponent<engine::UiText>());
    item->tRewardHolder = child("Holder")->GetTransform();
    engine::GameObject* icon = child("Icon");
    icon->AddComponent<engine::UiImage>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->GetTransform()->SetParent(icon->GetTransform(), false);
    label->AddComponent<engine::UiText>();
    // The template is a child of the root and not of the holder, and inactive, so it is neither
    // shown nor counted among the icons that Labels reads.
    icon->SetActive(false);
    item->gPrefabRewardItem = icon;
    return item;
  }
  // Reads the labels in the holder's child order, with no frame step first, so icons left over
  // from an earlier SetData would show up in the result.
  static std::vector<std::string> Labels(const WeekEventItem& item) {
    std::vector<std::string> labels;
    for (engine::Transform* icon : item.tRewardHolder->Children())
      labels.push_back(icon->GetGameObject()->GetComponentInChildren<engine::UiText>()->Text());
    return labels;
  }
};

// The glow marks the week equal to the current one and the finished mark a week below it. Type 0
// keeps its connector, while type 1 loses it from the last week on: index 0 has one, 1 and 5 do
// not. A difficulty without a name is shown as its number, here "7".
TEST_F(WeekEventItemTest, TheWeekFormMarksItsWeekAndShowsOnlyTheLinesOfItsSongs) {
  struct Case {
    int type, index, current;
    DifficultMode mode;
    bool glow, finished, next;
    int songLines;
    const char* modeText;
  };
  // The shipped event's list has weeks 0 and 1, so its last local week is 1.
  const Case cases[] = {
      {0, 0, 0, DifficultMode::hell, true, false, true, 3, "HELL"},
      {0, 0, 1, DifficultMode::easy, false, true, true, 3, "EASY"},
      {1, 0, 1, DifficultMode::normal, false, true, true, 3, "NORMAL"},
      {1, 1, 0, DifficultMode::hard, false, false, false, 3, "HARD"},
      {1, 5, 0, static_cast<DifficultMode>(7), false, false, false, 0, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index) + "/" + std::to_string(c.current));
    LevelController::ins->currentWeek = c.current;
    WeekEventItem* item = MakeItem(c.type);
    item->SetData(EventWeekSetting{c.index, "Lantern Walk", c.mode});
    EXPECT_EQ(item->txtName->Text(), "LANTERN WALK");
    EXPECT_EQ(item->txtHardMode->Text(), c.modeText);
    EXPECT_EQ(item->gGlow->ActiveSelf(), c.glow);
    EXPECT_EQ(item->gFinished->ActiveSelf(), c.finished);
    EXPECT_EQ(item->gNext->ActiveSelf(), c.next);
    const std::vector<SongPtr> songs = LevelController::ins->GetWeekSong(c.index);
    for (int k = 0; k < 4; ++k) {
      const bool used = k < c.songLines;
      EXPECT_EQ(item->listTxtTrackName[k]->GetGameObject()->ActiveSelf(), used) << k;
      if (used) {
        EXPECT_EQ(item->listTxtTrackName[k]->Text(), songs[k]->songName);
      }
    }
  }
}

// Week 0 lies below the current week 1, so its rewards can be claimed. A kind outside the named
// ones, here 7, gets the same label as MyCharacter.
TEST_F(WeekEventItemTest, TheRewardFormOffersAClearedWeeksRewardsOnceAndLabelsThemByKind) {
  LevelController::ins->currentWeek = 1;
  WeekEventItem* item = MakeItem(0);
  const std::vector<EventReward> rewards = {EventReward{0, EventRewardType::Selka, "orin"},
                                            EventReward{0, EventRewardType::ArrowTheme, "glow-arrows"},
                                            EventReward{0, EventRewardType::OpponentCharacter, "kesh"},
                                            EventReward{0, EventRewardType::MyCharacter, "lumi"},
                                            EventReward{0, static_cast<EventRewardType>(7), "mira"}};
  item->SetData(rewards);
  EXPECT_EQ(Labels(*item), (std::vector<std::string>{"SELKA", "ARROW", "OPPONENT", "DORVIN", "DORVIN"}));
  EXPECT_TRUE(item->IsTappable());
  EXPECT_TRUE(item->gGlow->ActiveSelf());
  EXPECT_FALSE(item->gFinished->ActiveSelf());

  std::vector<int> handed;
  item->onReceive = [&](const std::vector<EventReward>& list, int week) {
    EXPECT_EQ(list.size(), rewards.size());
    handed.push_back(week);
  };
  // The claim comes once through the button and once by a direct call. The handler stores no flag,
  // so it is the item itself that refuses the second.
  item->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  item->OnClick();
  EXPECT_EQ(handed, std::vector<int>{0}) << "handed on once";
  EXPECT_FALSE(item->IsTappable());

  // Shown again once received (the week's flag under the mode's event id): marked, no glow, no tap, and
  // only the new icons.
  engine::PlayerPrefs::SetInt(EventData::ReceivedKey("starlight-fair", 0), 1);
  // The same item is filled again: five icons give way to one at once, and the stored flag now
  // decides its look.
  item->SetData({rewards.front()});
  EXPECT_EQ(Labels(*item), std::vector<std::string>{"SELKA"});
  EXPECT_FALSE(item->IsTappable());
  EXPECT_FALSE(item->gGlow->ActiveSelf());
  EXPECT_TRUE(item->gFinished->ActiveSelf());
}

// A reward is claimable when its week is below the current one: week 1 is with 2 current and is
// not with 1. In type 1 the connector goes for week 1, exactly the last, while week 2 beyond it
// keeps one, unlike the week form at index 5.
TEST_F(WeekEventItemTest, TheRewardFormsConnectorAndClaimFollowItsWeek) {
  struct Case {
    int type, week, current;
    bool next, claimable;
  };
  // The last local week of the shipped event's list is 1.
  const Case cases[] = {
      {0, 1, 1, true, false}, {1, 1, 2, false, true}, {1, 0, 0, true, false}, {1, 2, 1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.week));
    LevelController::ins->currentWeek = c.current;
    WeekEventItem* item = MakeItem(c.type);
    item->SetData({EventReward{c.week, EventRewardType::Selka, "orin"}});
    EXPECT_EQ(item->gNext->ActiveSelf(), c.next);
    EXPECT_EQ(item->IsTappable(), c.claimable);
  }
  engine::LogCapture log;
  WeekEventItem* empty = MakeItem(0);
  // The vector type is written out to choose the reward form. An empty list names no week, so the
  // item logs an error and offers nothing to tap.
  empty->SetData(std::vector<EventReward>{});
  EXPECT_TRUE(log.Contains("no rewards", engine::LogLevel::kError));
  EXPECT_FALSE(empty->IsTappable());
}

}  // namespace
}  // namespace tapline
