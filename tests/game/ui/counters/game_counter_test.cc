/*
 * Drives a GameCounter through frame steps, Count() and SetCount(), then reads back its count,
 * text, bar, stored value and fired triggers. Make() sets the fields before the first Step(), so
 * the counter's start already works with them. AddRange() hooks up triggers that append their
 * object's name to the shared fired_, which therefore shows order and repeats.
 */
#include "game/ui/counters/game_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class NamedTrigger : public DoTrigger {
 public:
  std::vector<std::string>* fired = nullptr;
  void Trigger() override { fired->push_back(GetGameObject()->Name()); }
};

class GameCounterTest : public engine::testing::WorldTest {
 protected:
  GameCounter* Make(float min, float max, float count, bool save = false) {
    auto* go = engine::CreateUiObject("counter");
    auto* counter = go->AddComponent<GameCounter>();
    counter->counterText = engine::CreateUiObject("text", go->GetTransform())->AddComponent<engine::UiText>();
    counter->progressBar = engine::CreateUiObject("bar", go->GetTransform())->AddComponent<engine::UiImage>();
    counter->minCount = min;
    counter->maxCount = max;
    counter->currentCount = count;
    counter->isSaveCount = save;
    counter->counterID = "stars";
    return counter;
  }
  void AddRange(GameCounter* counter, float min, float max, const std::string& name) {
    auto* trigger = engine::GameObject::Create(name)->AddComponent<NamedTrigger>();
    trigger->fired = &fired_;
    counter->listEvents.push_back({min, max, trigger});
  }
  std::vector<std::string> fired_;
};

// 9 + 5 = 14 is clamped to 10 for the count, the text and the store, but the ranges are tested
// with 14. That misses 10–10 and lies in both 12–20 and 13–14, of which the earlier entry wins.
TEST_F(GameCounterTest, CountClampsAndStoresButTestsRangesWithTheUnclampedSum) {
  GameCounter* c = Make(0, 10, 9, true);
  AddRange(c, 10, 10, "ten");
  AddRange(c, 12, 20, "high");
  AddRange(c, 13, 14, "overlap");
  Step();
  c->Count(5);
  EXPECT_EQ(c->currentCount, 10);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("GameCounter_stars"), 10);
  EXPECT_EQ(c->counterText->Text(), "10");
  EXPECT_EQ(c->progressBar->FillAmount(), 1);
  EXPECT_EQ(fired_, (std::vector<std::string>{"high"})) << "14: the first range in list order only";

  fired_.clear();
  c->SetCount(10);
  EXPECT_TRUE(fired_.empty()) << "SetCount fires nothing";
  // Adding 0 at a count of 10 gives the sum 10, which lies in 10–10 because both bounds belong to
  // a range. An earlier firing does not block the next, so the second call fires again.
  c->Count(0);
  c->Count(0);
  EXPECT_EQ(fired_, (std::vector<std::string>{"ten", "ten"})) << "every call whose sum lies in a range";
}

TEST_F(GameCounterTest, StartTable) {
  struct Case {
    const char* what;
    float min, max, authored;
    bool save;
    float stored;  // NaN: nothing stored
    float expectCount, expectMax;
    const char* logged;
  };
  // NaN marks a case with nothing stored. It compares unequal even to itself, so the loop has to
  // ask std::isnan().
  const float none = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"a zero maximum means 99999", 0, 0, 5, false, none, 5, 99999, nullptr},
      {"a negative maximum stays", -5, -1, -3, false, none, -3, -1, nullptr},
      {"a stored count replaces the authored one", 0, 10, 0, true, 7, 7, 10, nullptr},
      {"a stored count out of bounds is clamped and written back", 0, 10, 0, true, 50, 10, 10, "clamped"},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    if (!std::isnan(c.stored)) engine::PlayerPrefs::SetFloat("GameCounter_stars", c.stored);
    GameCounter* counter = Make(c.min, c.max, c.authored, c.save);
    // Of the expected counts 5, -3, 7 and 10 only 7 lies in 6–8, so only the third case fires at
    // start.
    AddRange(counter, 6, 8, "start");
    counter->isCallEventOnStart = true;
    engine::LogCapture log;
    fired_.clear();
    Step();
    EXPECT_EQ(counter->currentCount, c.expectCount) << c.what;
    EXPECT_EQ(counter->maxCount, c.expectMax) << c.what;
    if (c.save) {
      EXPECT_EQ(engine::PlayerPrefs::GetFloat("GameCounter_stars"), c.expectCount) << c.what;
    }
    EXPECT_EQ(log.Contains("outside its bounds", engine::LogLevel::kWarning), c.logged != nullptr) << c.what;
    EXPECT_EQ(fired_.size(), c.expectCount >= 6 && c.expectCount <= 8 ? 1u : 0u) << c.what;
    engine::DestroyImmediate(counter->GetGameObject());
  }
}

// The authored 3 survives a stored NaN, and the store is not overwritten with it although saving
// is on. A NaN handed to Count() leaves the count alone too.
TEST_F(GameCounterTest, AStoredCountThatIsNoNumberIsLoggedAndLeftAsItWas) {
  engine::PlayerPrefs::SetFloat("GameCounter_stars", std::numeric_limits<float>::quiet_NaN());
  GameCounter* c = Make(0, 10, 3, true);
  engine::LogCapture log;
  Step();
  EXPECT_EQ(c->currentCount, 3);
  EXPECT_EQ(c->counterText->Text(), "3");
  EXPECT_TRUE(log.Contains("is not a number", engine::LogLevel::kError));
  EXPECT_TRUE(std::isnan(engine::PlayerPrefs::GetFloat("GameCounter_stars")));
  c->Count(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(c->currentCount, 3);
}

TEST_F(GameCounterTest, DisplayOffsetEqualBoundsAndTheEmptyIdentifier) {
  GameCounter* c = Make(0, 10, 0, true);
  c->counterID = "";
  c->offsetCountDisplay = 1;
  c->prefixCounterText = "x";
  c->afterFixCounterText = "!";
  Step();
  // The offset is added for display only: 2.5 + 1 is shown as 3.5, while the store keeps 2.5 and
  // the bar shows 2.5 / 10 = 0.25.
  c->SetCount(2.5f);
  EXPECT_EQ(c->counterText->Text(), "x3.5!");
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("GameCounter_"), 2.5f);
  EXPECT_EQ(c->progressBar->FillAmount(), 0.25f);

  // With both bounds at 4, a count of 100 is clamped to 4. There is no span to fill, so the bar's
  // object is inactive.
  GameCounter* flat = Make(4, 4, 0);
  Step();
  flat->SetCount(100);
  EXPECT_EQ(flat->currentCount, 4);
  EXPECT_FALSE(flat->progressBar->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tapline
