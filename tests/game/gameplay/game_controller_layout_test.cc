// Where the tap line stands, and how scroll-speed changes re-place the notes on screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/menus/home/setting_controller.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Speeds in these tests are written as multiples of this one, so they hold whatever the configured
// default is.
const float kBase = GameConfig::DEFAULT_BOX_SPEED;

// One row of the settings table: the stored option, the banner and the note direction go in, and
// the line's height comes out.
struct TapLineCase {
  int stored;  // "tap_area_position"; -99: none stored
  bool banner;
  bool noteUp;
  float expected;  // NAN: the banner's top edge plus the margin
};

class TapLineTest : public GameplayTest, public ::testing::WithParamInterface<TapLineCase> {
 protected:
  TapLineTest() {
    // The fake ads go in after the reset and before the test first asks for AdsManager.
    engine::Services::Reset();
    engine::Services::SetAds(std::make_shared<engine::FakeAds>());
    // The expected banner height below divides by this 1280, so the two numbers must change
    // together.
    engine::Screen::SetResolution(720, 1280);
    engine::Screen::SetSafeArea({0, 0, 720, 1280});
    controller_->mainCamera = scene_.camera;
  }
  // The world is torn down first, while the services and the screen it was built on are still set.
  ~TapLineTest() override {
    world_.reset();
    engine::Services::Reset();
    engine::Screen::Reset();
  }
};

TEST_P(TapLineTest, SettingBannerAndLayoutChooseTheHeight) {
  const TapLineCase& c = GetParam();
  // With -99 the key is left unwritten, so the row covers a player who has never chosen an option.
  if (c.stored != -99) engine::PlayerPrefs::SetInt("tap_area_position", c.stored);
  controller_->isNoteDownToUp = c.noteUp;
  AdsManager* ads = AdsManager::Instance();
  if (c.banner) ads->showBannerView(false);
  // The banner's state is read only after a frame has passed, and the assertion stops a row whose
  // banner did not come up as planned.
  Step();
  ASSERT_EQ(ads->IsBannerDisplayed(), c.banner);

  float expected = c.expected;
  // NAN never compares equal, even to itself, so isnan is the only way to spot the marker.
  if (std::isnan(expected)) {
    const float m = GameSceneLayout::kCameraSize;
    // Turns banner pixels into world units. The screen's 1280 pixels span 2 * m, with the bottom
    // edge at -m, so a 128 pixel banner would have its top edge at -0.8 * m, and the margin is
    // added to that.
    expected =
        static_cast<float>(ads->GetBannerHeight()) / 1280 * 2 * m - m + GameConfig::LINE_POS_Y_OFFSET_LOW;
    // If the banner were too low to reach the low line, this row could not tell a lifted line from
    // a plain one.
    ASSERT_GT(expected, GameConfig::LINE_POS_Y_LOW) << "the banner is tall enough to lift the line";
  }
  // Called last, since the stored option, the banner and the note direction all decide the result.
  controller_->LoadTapAreaPositionConfig();
  EXPECT_FLOAT_EQ(controller_->tapAreaPositionY, expected);
  // The second line stays at the perfect height in each row; only the first one follows the
  // settings.
  EXPECT_FLOAT_EQ(controller_->tapArea2PositionY, GameConfig::PERFECT_LINE_POS_Y);
  // A bad stored option is read as the default, never rewritten.
  if (c.stored != -99) {
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tap_area_position", -1), c.stored);
  }
}

// Options 0 and 3 give the low line, 1 the default and 2 the high line, while 7 and -1 fall back
// to the default. A banner lifts the line only in the row with option 0. With notes moving up, the
// rows expect the default height whatever is stored or shown.
INSTANTIATE_TEST_SUITE_P(Settings, TapLineTest,
                         ::testing::Values(TapLineCase{-99, false, false, GameConfig::LINE_POS_Y},
                                           TapLineCase{0, false, false, GameConfig::LINE_POS_Y_LOW},
                                           TapLineCase{1, false, false, GameConfig::LINE_POS_Y},
                                           TapLineCase{2, false, false, GameConfig::LINE_POS_Y_HIGH},
                                           TapLineCase{3, false, false, GameConfig::LINE_POS_Y_LOW},
                                           TapLineCase{7, false, false, GameConfig::LINE_POS_Y},
                                           TapLineCase{-1, false, false, GameConfig::LINE_POS_Y},
                                           TapLineCase{0, true, false, NAN},
                                           TapLineCase{1, true, false, GameConfig::LINE_POS_Y},
                                           TapLineCase{2, true, false, GameConfig::LINE_POS_Y_HIGH},
                                           TapLineCase{7, true, false, GameConfig::LINE_POS_Y},
                                           TapLineCase{0, true, true, GameConfig::LINE_POS_Y},
                                           TapLineCase{2, false, true, GameConfig::LINE_POS_Y}));

// Notes on screen with the frame loop's clocks held where the test puts them.
class ScrollSpeedTest : public GameplayTest {
 protected:
  // The travel distance is set before ChangeSpeed, which derives timeMoving from it, and the speed
  // before the notes are spawned. The four notes start at 0.5, 1, 1.5 and 2 seconds, one in each
  // lane.
  ScrollSpeedTest() {
    controller_->baseBoxSpeed = kBase;
    controller_->distanceMoving = kTravel;
    controller_->elapsedPlayTime = 1;
    controller_->spawnClock = 1.5f;
    controller_->ChangeSpeed(kBase);
    for (int lane = 0; lane < 4; ++lane) Spawn(lane, 0.5f * static_cast<float>(lane + 1));
  }
  // The time scale is global, so a test that changes the game speed would otherwise pass it on to
  // the next one.
  ~ScrollSpeedTest() override { engine::Time::SetTimeScale(1); }

  BoxBase* Spawn(int lane, float start) {
    // SpawnNote gets a raw pointer, so the record is stored here first and must not be moved or
    // freed while its note is in use.
    records_.push_back(std::make_unique<BoxBaseData>());
    records_.back()->note_id = lane;
    return controller_->SpawnNote(records_.back().get(), start, 0, GameConfig::DEFAULT_BOX_SIZE, true, lane,
                                  true, "", 0);
  }
  // Where a note of `start` belongs at `speed` with the clocks as they are.
  float HeightAt(float start, float speed) const {
    // Distance is time multiplied by speed, so two notes half a second apart stand 0.5 * speed
    // apart, and doubling the speed doubles that gap.
    return kPerfectY + kTravel + (controller_->GetSpawnTimeOffset() + start) * speed;
  }
  void ExpectNotesAt(float speed) const {
    // The 1 is the elapsedPlayTime set in the constructor: the container has scrolled down by one
    // second of travel, and the notes are placed relative to it.
    EXPECT_FLOAT_EQ(scene_.container->GetTransform()->LocalPosition().y, -speed * 1);
    for (BoxBase* note : InUseNotes())
      EXPECT_NEAR(note->GetTransform()->LocalPosition().y, HeightAt(note->noteStartTime, speed), 1e-4f)
          << note->noteStartTime;
  }
  // Steps whole seconds of tween time (the controller itself stays paused, so only the tweens move).
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

  // Owns the notes' records. Each sits in its own allocation, so its address stays the same when
  // the vector grows.
  std::vector<std::unique_ptr<BoxBaseData>> records_;
};

// A duration of 0 applies the speed within the call; a longer one starts a tween that re-places
// the notes as it runs.
TEST_F(ScrollSpeedTest, ChangeScrollSpeedAtOnceOrGliding) {
  ExpectNotesAt(kBase);
  controller_->ChangeScrollSpeed(2, 0);
  EXPECT_FLOAT_EQ(controller_->boxSpeed, 2 * kBase);
  EXPECT_FLOAT_EQ(controller_->timeMoving, kTravel / (2 * kBase));
  EXPECT_FALSE(controller_->isScrollSpeedTweening);
  ExpectNotesAt(2 * kBase);

  // The target is the start speed × multiplier, not the current speed ×.
  controller_->ChangeScrollSpeed(1, 1);
  EXPECT_TRUE(controller_->isScrollSpeedTweening);
  StepSeconds(0.5f);
  // Halfway from 2 to 1 times the base is 1.5 times. The tolerance leaves room for about a frame
  // of tween time.
  EXPECT_NEAR(controller_->boxSpeed, 1.5f * kBase, 0.15f);
  // Checked against the actual speed, not the nominal one, to show that the notes keep up in the
  // middle of a tween.
  ExpectNotesAt(controller_->boxSpeed);
  EXPECT_TRUE(controller_->isScrollSpeedTweening);
  // 1.1 seconds in all, just past the one-second tween, so the exact end value and the cleared
  // flag can be checked.
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(controller_->boxSpeed, kBase);
  EXPECT_FALSE(controller_->isScrollSpeedTweening);
  ExpectNotesAt(kBase);
}

TEST_F(ScrollSpeedTest, AddScrollSpeedGlidesWithoutHoldingTheContainer) {
  // The amount is added to the speed, not multiplied: -1 over two seconds gives -0.5 after one.
  // Unlike ChangeScrollSpeed, this leaves the tweening flag unset during the glide.
  controller_->AddScrollSpeed(-1, 2);
  EXPECT_FALSE(controller_->isScrollSpeedTweening);
  StepSeconds(1);
  EXPECT_NEAR(controller_->boxSpeed, kBase - 0.5f, 0.05f);
  EXPECT_FALSE(controller_->isScrollSpeedTweening);
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(controller_->boxSpeed, kBase - 1);
  ExpectNotesAt(kBase - 1);
}

TEST_F(ScrollSpeedTest, TwoTweensBothRunAndTheLaterEndWins) {
  controller_->ChangeScrollSpeed(2, 2);
  controller_->ChangeScrollSpeed(1.5f, 1);
  StepSeconds(1.1f);
  // The short tween ended at 1.5 times the base after one second, while the long one is at about 1
  // + 1.1 / 2 = 1.55 times. Had the second call cancelled the first, the speed would rest at 1.5.
  EXPECT_GT(controller_->boxSpeed, 1.5f * kBase) << "the longer tween still drives the speed";
  StepSeconds(1);
  EXPECT_FLOAT_EQ(controller_->boxSpeed, 2 * kBase);
  ExpectNotesAt(2 * kBase);
}

TEST_F(ScrollSpeedTest, ASpeedOfZeroOrLessIsRefusedAndNothingMoves) {
  // Starts away from the base speed, so that a refusal which fell back to the base would show.
  controller_->ChangeScrollSpeed(2, 0);
  const float speed = controller_->boxSpeed;
  const float travelTime = controller_->timeMoving;
  controller_->ChangeScrollSpeed(0, 0);
  controller_->ChangeScrollSpeed(-1, 1);
  // For an added amount it is the sum that counts: this one comes to exactly zero, the next to a
  // negative speed.
  controller_->AddScrollSpeed(-speed, 0);
  controller_->AddScrollSpeed(-2 * speed, 1);
  controller_->ChangeSpeed(0);
  EXPECT_FALSE(controller_->isScrollSpeedTweening);
  // Lets time pass, so that a tween wrongly started by one of the timed calls would have moved the
  // speed by now.
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(controller_->boxSpeed, speed);
  EXPECT_FLOAT_EQ(controller_->timeMoving, travelTime);
  ExpectNotesAt(speed);
}

TEST_F(ScrollSpeedTest, NotesMovingUpArePlacedFromTheirTopEdge) {
  BoxBase* up = InUseNotes().front();
  up->isNoteDownToUp = true;
  controller_->ChangeSpeed(2 * kBase);
  const float travel = (controller_->GetSpawnTimeOffset() + up->noteStartTime) * 2 * kBase;
  // The travel is subtracted here, where notes moving down add it. The height is then lowered by
  // however much the note is longer than the default box, so a note of default size gets no shift.
  EXPECT_NEAR(up->GetTransform()->LocalPosition().y,
              kPerfectY + kTravel - travel - up->sizeY + GameConfig::DEFAULT_BOX_SIZE, 1e-4f);
}

TEST_F(ScrollSpeedTest, SpeedRateTruncatesToOneDecimalAndGameSpeedNeedsAChange) {
  const struct {
    // 6.2 is the telling row: it lies just under the base, so rounding would give 1 where cutting
    // off gives 0.9.
    float speed, rate;
  } rates[] = {{9.375f, 1.5f}, {7, 1.1f}, {kBase, 1}, {6.2f, 0.9f}};
  for (const auto& r : rates) {
    controller_->ChangeSpeed(r.speed);
    EXPECT_FLOAT_EQ(controller_->GetSpeedRate(), r.rate) << r.speed;
  }

  // The speed is already 1, so nothing changes and the call returns false; 0 is refused in the
  // same way and leaves the time scale alone.
  EXPECT_FALSE(controller_->changeGameSpeed(1));
  EXPECT_FALSE(controller_->changeGameSpeed(0));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(controller_->changeGameSpeed(1.5f));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.5f);
  EXPECT_FLOAT_EQ(controller_->gameSpeed, 1.5f);
}

TEST_F(ScrollSpeedTest, StartSpeedTakesChartSongBoostAndTheStageFloor) {
  StartSong(SectionChart({{1, 0}}), 4);
  music_->levelData->offsetSpeed = 0.75f;
  music_->currentSong.speedMultiple = 2;
  BoostItemState::isSpeedActive = true;
  BoostItemState::speedMultiplier = 1.5f;
  // The song's offset is added to the base before the multipliers apply, so the sum here is scaled
  // by 2 * 1.5 = 3.
  EXPECT_FLOAT_EQ(controller_->GetStartSpeed(), (kBase + 0.75f) * 2 * 1.5f);
  // The boost is static state. Left on, it would also keep the speed at 3 * (kBase + 0.75), above
  // the floor tested next, and hide it.
  BoostItemState::ResetAll();

  // The stage's floor, as a multiple of the base speed, for the current (normal) difficulty.
  map_->mapDataConfigV2.difficultyConfigs = {MapConfig{}, MapConfig{-1, -1, 3}};
  // Without the boost the song asks for 2 * kBase + 1.5, which is less than three times the base,
  // so the floor wins.
  EXPECT_FLOAT_EQ(controller_->GetStartSpeed(), 3 * kBase);
  controller_->resetSpeed();
  EXPECT_FLOAT_EQ(controller_->boxSpeed, 3 * kBase);
}

TEST_F(ScrollSpeedTest, TapAreasSlideToTheirScaledHeightsAndTheTravelFollows) {
  engine::Transform* tap = controller_->tTapArea.Get();
  ASSERT_NE(tap, nullptr);
  tap->SetPosition({0, kPerfectY, -0.5f});
  controller_->tapAreaPositionY = -2;
  controller_->sizeChangeRatio = 1.21875f;
  controller_->UpdateTapAreaPosition(0);
  // The lanes take the tap area's depth during the call itself, before any frame has run.
  for (const auto& lane : controller_->defaulBoxPos) EXPECT_FLOAT_EQ(lane->Position().z, -0.5f);
  // Even a slide of zero duration is checked only after a frame.
  Step();
  EXPECT_FLOAT_EQ(tap->LocalPosition().y, -2 * 1.21875f);
  // Notes enter at kPerfectY + kTravel, so moving the line changes how far they travel, and at an
  // unchanged speed the travel time changes with it.
  const float distance = std::fabs(kPerfectY + kTravel - tap->Position().y);
  EXPECT_FLOAT_EQ(controller_->distanceMoving, distance);
  EXPECT_FLOAT_EQ(controller_->timeMoving, distance / kBase);
}

}  // namespace
}  // namespace tapline::testing
