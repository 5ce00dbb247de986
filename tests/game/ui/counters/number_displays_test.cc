/*
 * Checks three number displays: a text that runs from one number to another, a row of digit
 * images, and a countdown. Each fixture builds its component on a new UI object, and the tests
 * feed it exact frame times through Step(). The running number follows scaled time and stands
 * still at time scale 0, whereas the countdown follows real time. The countdown fixture gathers
 * callbacks and text changes in one list, events_, so that their order can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/storage/player_data_store.h"
#include "game/ui/counters/number_running.h"
#include "game/ui/counters/number_sprite.h"
#include "game/ui/counters/time_count_down.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class NumberRunningTest : public engine::testing::WorldTest {
 protected:
  NumberRunning* Make() {
    auto* go = engine::CreateUiObject("number");
    label_ = go->AddComponent<engine::UiText>();
    auto* running = go->AddComponent<NumberRunning>();
    Step(1, 0);
    return running;
  }
  // The texts of frame steps of 0.125 s until the run ends (at most `limit`).
  std::vector<std::string> Texts(NumberRunning* running, int limit = 200) {
    // The limit turns a run that never ends into a failed comparison instead of an endless loop.
    // The text of the step that ends the run is still included, because IsRunning() is asked
    // before the step.
    std::vector<std::string> texts;
    while (running->IsRunning() && limit-- > 0) {
      Step(1, 0.125);
      texts.push_back(label_->Text());
    }
    return texts;
  }
  engine::UiText* label_ = nullptr;
  int finished_ = 0;
};

// 80 in 2 s is 40 per second, or 5 per step of 0.125 s, which gives the 16 texts 5, 10, … 80.
// These values are exact in binary, so no rounding disturbs the comparison.
TEST_F(NumberRunningTest, ARunReachesItsTargetWithoutPassingItAndReportsOnce) {
  NumberRunning* running = Make();
  running->startRun(0, 80, 2, [this] { ++finished_; });
  EXPECT_EQ(label_->Text(), "") << "the first frame step writes the text";
  std::vector<std::string> expected;
  for (int v = 5; v <= 80; v += 5) expected.push_back(std::to_string(v));
  EXPECT_EQ(Texts(running), expected);
  EXPECT_EQ(finished_, 1);
  Step(5, 0.125);
  EXPECT_EQ(finished_, 1);
}

TEST_F(NumberRunningTest, TheEndSpeedCountsFromTheNextStep) {
  NumberRunning* running = Make();
  running->isSlowDownAtEnd = true;
  running->startRun(0, 100, 10, [this] { ++finished_; });
  const std::vector<std::string> texts = Texts(running);
  ASSERT_GE(texts.size(), 3u);
  // ... 95, 96.25, then 97.5 still at the old speed, then the end speed's 6.25 would pass 100.
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
            (std::vector<std::string>{"96", "97", "100"}));
  // 100 in 10 s is 1.25 per step. 78 steps reach 97.5, and step 79 ends the run on 100 exactly
  // rather than at 103.75.
  EXPECT_EQ(texts.size(), 79u);
  // The run clears the flag itself, so a later run that wants the end speed has to set it again.
  EXPECT_FALSE(running->isSlowDownAtEnd);
  EXPECT_EQ(finished_, 1);
}

TEST_F(NumberRunningTest, ZeroSpeedReportsInsideStartRunAndZeroDurationAtTheFirstStep) {
  NumberRunning* running = Make();
  // With nothing to count, the callback comes before startRun() returns and before any text is
  // written. The run still counts as running for one more step, which writes the 5 without
  // reporting again.
  running->startRun(5, 5, 1, [this] { ++finished_; });
  EXPECT_EQ(finished_, 1) << "inside startRun";
  EXPECT_EQ(Texts(running), (std::vector<std::string>{"5"}));
  EXPECT_EQ(finished_, 1);

  for (double to : {80.0, -80.0, 0.0}) {
    finished_ = 0;
    running->startRun(0, to, 0, [this] { ++finished_; });
    EXPECT_EQ(Texts(running), (std::vector<std::string>{std::to_string(static_cast<int>(to))})) << to;
    EXPECT_EQ(finished_, 1) << to;
  }
}

TEST_F(NumberRunningTest, TimeScaleZeroHoldsTheCount) {
  NumberRunning* running = Make();
  running->startRun(0, 10, 1);
  engine::Time::SetTimeScale(0);
  Step(10, 0.125);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(label_->Text(), "0");
  EXPECT_TRUE(running->IsRunning());
}

// Plain format cuts the fraction off towards zero, so -3.7 becomes -3 and not -4. Dot format
// rounds to the nearest whole number, so the same 1234.6 gives 1234 in one and 1,235 in the other.
TEST_F(NumberRunningTest, NumbersAreWrittenWholeOrInThousands) {
  NumberRunning* running = Make();
  EXPECT_EQ(running->FormatNumber(1234.6), "1234");
  EXPECT_EQ(running->FormatNumber(-3.7), "-3");
  running->isDotFormat = true;
  EXPECT_EQ(running->FormatNumber(1234.4), "1,234");
  EXPECT_EQ(running->FormatNumber(1234.6), "1,235");
}

class NumberSpriteTest : public engine::testing::WorldTest {
 protected:
  NumberSpriteTest() {
    for (int d = 0; d < 10; ++d) sprites_.push_back(engine::Sprite::Create(&texture_));
    auto* go = engine::CreateUiObject("digits");
    display_ = go->AddComponent<NumberSprite>();
    for (const auto& sprite : sprites_) display_->numberSprites.emplace_back(sprite.get());
    for (int i = 0; i < 3; ++i)
      display_->numberImages.emplace_back(
          engine::CreateUiObject("d", go->GetTransform())->AddComponent<engine::UiImage>());
  }
  // The digits shown, "." for a hidden place.
  std::string Shown() const {
    // A visible image whose sprite is none of the ten adds no character, so the string comes out
    // too short and the comparison fails.
    std::string shown;
    for (const auto& image : display_->numberImages) {
      if (!image->GetGameObject()->ActiveSelf()) {
        shown += '.';
        continue;
      }
      for (size_t d = 0; d < sprites_.size(); ++d)
        if (image->GetSprite() == sprites_[d].get()) shown += static_cast<char>('0' + d);
    }
    return shown;
  }
  // Declared before sprites_ so that it is destroyed after the sprites, which were created with
  // its address.
  engine::Texture2D texture_{2, 2};
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  NumberSprite* display_ = nullptr;
};

// Digits start at the first image and unused places are hidden. 1500 needs four places where there
// are three, so it shows 999. 0 and negative numbers hide every place, and 40 afterwards shows
// that hidden places come back.
TEST_F(NumberSpriteTest, DigitsFillThePlacesAndWideNumbersCapAtNines) {
  const std::vector<std::pair<int, std::string>> cases = {{7, "7.."}, {785, "785"}, {1500, "999"},
                                                          {0, "..."}, {-12, "..."}, {40, "40."}};
  for (const auto& [number, shown] : cases) {
    display_->SetNumber(number);
    EXPECT_EQ(Shown(), shown) << number;
  }
}

TEST_F(NumberSpriteTest, MissingImagesOrSpritesAreLoggedAndChangeNothing) {
  PlayerDataStore::IsDebugMode = true;
  engine::LogCapture log;
  display_->SetNumber(12);
  display_->numberSprites.clear();
  display_->SetNumber(3);
  EXPECT_EQ(Shown(), "12.");
  EXPECT_TRUE(log.Contains("NumberSprite: numberSprites is empty", engine::LogLevel::kError));
  // Cleared so that the sprite error logged above cannot be mistaken for one from the next call.
  // With both lists empty, only the missing images are reported.
  log.Clear();
  display_->numberImages.clear();
  display_->SetNumber(3);
  EXPECT_TRUE(log.Contains("NumberSprite: numberImages is empty", engine::LogLevel::kError));
  EXPECT_FALSE(log.Contains("numberSprites is empty"));
  PlayerDataStore::IsDebugMode = false;
}

class TimeCountDownTest : public engine::testing::WorldTest {
 protected:
  TimeCountDown* Make() {
    auto* go = engine::CreateUiObject("countdown");
    label_ = go->AddComponent<engine::UiText>();
    auto* countdown = go->AddComponent<TimeCountDown>();
    Step(1, 0);
    return countdown;
  }
  void Start(TimeCountDown* countdown, int seconds) {
    countdown->StartRun(
        seconds, [this](bool value) { events_.push_back(value ? "end" : "end false"); },
        [this](int w) { events_.push_back("tick " + std::to_string(w)); });
    events_.push_back("show " + label_->Text());
  }
  // Steps frames of `dt` real seconds, noting each new text.
  void Run(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
      const std::string before = label_->Text();
      Step(1, dt);
      if (label_->Text() != before) events_.push_back("show " + label_->Text());
    }
  }
  engine::UiText* label_ = nullptr;
  std::vector<std::string> events_;
};

// The shown value is the remaining time rounded up, and the end follows in a frame after the time
// has fallen below 0. Three steps of 1.01 s from 3 leave 1.99, 0.98 and -0.03, shown as 2, 1 and
// 0, and a 0.01 s frame then brings the end. From 2, steps of 1 s hit 0 exactly, so one more tick
// to -1 comes first. In the last case 19.5 still shows 20, so the 0.5 s frame adds no event.
TEST_F(TimeCountDownTest, CountdownTable) {
  struct Case {
    const char* what;
    int seconds;
    std::vector<double> frames;
    std::vector<std::string> events;
  };
  // The exact case first, while the real clock still counts in whole seconds.
  const std::vector<Case> cases = {
      {"an exact 0 is not yet below 0",
       2,
       {1, 1, 1, 0.01, 0.01},
       {"show 2", "tick 1", "show 1", "tick 0", "show 0", "tick -1", "show -1", "end"}},
      {"three steps of a little over a second",
       3,
       {1.01, 1.01, 1.01, 0.01, 0.01},
       {"show 3", "tick 2", "show 2", "tick 1", "show 1", "tick 0", "show 0", "end"}},
      {"a 10 s gap ticks once, straight to the new value", 30, {10, 0.5}, {"show 30", "tick 20", "show 20"}},
  };
  for (const Case& c : cases) {
    TimeCountDown* countdown = Make();
    events_.clear();
    Start(countdown, c.seconds);
    for (double dt : c.frames) Run(1, dt);
    EXPECT_EQ(events_, c.events) << c.what;
    engine::DestroyImmediate(countdown->GetGameObject());
  }
}

TEST_F(TimeCountDownTest, RealTimeRunsThroughAPauseAndStopIsSilent) {
  TimeCountDown* countdown = Make();
  engine::Time::SetTimeScale(0);
  Start(countdown, 2);
  Run(3, 1);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"show 2", "tick 1", "show 1", "tick 0", "show 0", "tick -1",
                                               "show -1"}));
  // Stopped after the time has fallen below 0 but before the end is reported. The three frames
  // that follow would otherwise deliver it.
  countdown->Stop();
  Run(3, 1);
  EXPECT_EQ(events_.back(), "show -1") << "no end after Stop";
  EXPECT_EQ(countdown->GetTime(), -1);
}

TEST_F(TimeCountDownTest, AnAuthoredTimeStartsAtStartWithTranslatedTextsAndTimeFormat) {
  auto* go = engine::CreateUiObject("countdown");
  label_ = go->AddComponent<engine::UiText>();
  // Built by hand because Make() already steps a frame, and the authored fields must be set before
  // the component starts.
  auto* countdown = go->AddComponent<TimeCountDown>();
  countdown->time = 75.9f;
  countdown->isTimeFormat = true;
  countdown->prefixTxt = "Ends in ";
  countdown->updateInterval = 0;
  Step(1, 0);
  EXPECT_TRUE(countdown->IsRunning());
  EXPECT_EQ(label_->Text(), "Ends in 1m 15sec");
  Step(1, 0.5);
  EXPECT_EQ(label_->Text(), "Ends in 1m 15sec") << "74.5 rounds up";
  // The text and GetTime() round differently: with 74.5 s left the text still says 75 s, that is
  // 1m 15sec, while GetTime() drops the fraction.
  EXPECT_EQ(countdown->GetTime(), 74);
}

}  // namespace
}  // namespace tapline
