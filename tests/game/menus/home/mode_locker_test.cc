#include "game/menus/home/mode_locker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/core/common_util.h"
#include "game/core/game_config.h"
#include "game/scenes/mode_locks_content.h"
#include "game/scenes/scene_widgets.h"
#include "tests/game/menus/browse/week_screen_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// A mode button with a click action of its own (set as data and at run time), guarded by a locker, over a
// catalogue of four one-song weeks whose songs are sung by "Singer w0".."Singer w3".
class ModeLockerTest : public WeekScreenTest {
 protected:
  ModeLockerTest() {
    RegisterModeLocksContent();
    UseWeeks(SingleWeekMods(4));
    canvas_ = MakeScreenCanvas("Canvas", 0);
  }
  ~ModeLockerTest() override { Restore(); }

  void Restore() {
    GameConfig::NODE_UP_MODE_UNLOCK_WEEk = 0;
    GameConfig::CHARACTER_TEST_MODE_UNLOCK_WEEK = -1;
  }
  int WeekAt(int index) const { return level_->weeksInfo[static_cast<size_t>(index)].week; }

  // The guarded button, started.
  template <class Locker>
  Locker* Guarded() {
    engine::Button* button =
        MakeButton("BtnMode", canvas_->GetTransform(), {0.2f, 0.4f}, {0.8f, 0.5f}, "Mode");
    opened_ = 0;
    button->onClick.AddListener([this] { ++opened_; });
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<SomethingWentWrong>();  // a data target
    Bind(button, marker, "Hide");
    auto* locker = button->GetGameObject()->AddComponent<Locker>();
    locker->lockIcon = MakeRect("Lock", button->GetTransform(), {0.8f, 0.5f}, {1, 1})->GetGameObject();
    engine::RectTransform* panel =
        MakePanel("Warning", canvas_->GetTransform(), {0.1f, 0.6f}, {0.9f, 0.8f}, kCellColor, true);
    auto* warning = panel->GetGameObject()->AddComponent<SomethingWentWrong>();
    warning->txtContent = MakeLabel(MakeRect("Text", panel->GetTransform(), {0, 0}, {1, 1}), "", 20);
    panel->GetGameObject()->SetActive(false);
    locker->modeWarning = warning;
    Step();
    return locker;
  }
  void Clear() {
    engine::DestroyImmediate(canvas_->GetGameObject());
    canvas_ = MakeScreenCanvas("Canvas", 0);
  }

  int opened_ = 0;
};

TEST_F(ModeLockerTest, AModeOpensOnceStoryHasUnlockedAWeekPastTheRequiredOne) {
  struct Case {
    int configured;
    int unlockedIndex;  // the last story week unlocked, -1 for none
    bool locked;
  };
  const Case cases[] = {
      {0, -1, true}, {0, 0, true},  {0, 1, false},
      {2, 2, true},  {2, 3, false}, {-1, -1, false},  // no week below 0 is ever unlocked
      {50, 3, true},  // held to the catalogue's last week, which nothing unlocks past
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.configured) + " with " + std::to_string(c.unlockedIndex));
    engine::PlayerPrefs::DeleteAll();
    if (c.unlockedIndex >= 0) level_->UnlockWeek(WeekAt(c.unlockedIndex), GameMode::StoryMode);
    GameConfig::NODE_UP_MODE_UNLOCK_WEEk = c.configured;
    auto* locker = Guarded<NodeUpModeLocker>();
    EXPECT_EQ(locker->GetRequiredWeek(), std::min(c.configured, level_->GetMaxWeek()));
    EXPECT_EQ(locker->IsLocked(), c.locked);
    EXPECT_EQ(locker->lockIcon->ActiveSelf(), c.locked);
    EXPECT_EQ(locker->button->Colors().normalColor,
              c.locked ? ModeLocker::kLockedColor : engine::Color::White());
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnMode"));
    EXPECT_EQ(opened_, c.locked ? 0 : 1) << "a locked button does not open its mode";
    EXPECT_EQ(locker->modeWarning->GetGameObject()->ActiveSelf(), c.locked);
    Clear();
  }
}

TEST_F(ModeLockerTest, TheWarningNamesTheRequiredWeeksSingerOrTheWeekEachTimeItIsTapped) {
  GameConfig::NODE_UP_MODE_UNLOCK_WEEk = WeekAt(2);
  auto* locker = Guarded<NodeUpModeLocker>();
  ASSERT_TRUE(locker->IsLocked());
  for (int tap = 0; tap < 2; ++tap) {
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnMode"));
    EXPECT_EQ(
        locker->modeWarning->txtContent->Text(),
        "Clear Singer w2 in STORY MODE to unlock.\n----------------\n<color=#1AA200>Music note will move "
        "from bottom to top like the classic layout.</color>");
    locker->modeWarning->Hide();
  }
  EXPECT_EQ(opened_, 0);

  // Weeks without songs: an ordinal from the first week on, the plain number below it. The advertised
  // weeks past the catalogue's own have none, nor has the first week once its songs are gone.
  const auto banners = LevelController::weekBannerCount;
  LevelController::weekBannerCount = [] { return 3; };
  GameConfig::NODE_UP_MODE_UNLOCK_WEEk = level_->GetMaxWeekLocal() + 1;
  EXPECT_EQ(locker->GetRequiredWeekName(),
            "Week " + CommonUtil::ToOrdinal(level_->GetMaxWeekLocal() + 1).Value());
  LevelController::weekBannerCount = banners;
  GameConfig::NODE_UP_MODE_UNLOCK_WEEk = WeekAt(0);
  std::erase_if(level_->listSong, [&](const SongPtr& song) { return song->week == WeekAt(0); });
  EXPECT_EQ(locker->GetRequiredWeekName(), "Week " + std::to_string(WeekAt(0)));
  locker->ShowLockWarning();
  EXPECT_NE(locker->modeWarning->txtContent->Text().find("Clear Week " + std::to_string(WeekAt(0)) + " in"),
            std::string::npos);
}

}  // namespace
}  // namespace tapline::testing
