// A finished play kept for judging: read back as it was stored, whatever the mode, and refused (logged)
// when the stored text does not read.
#include "game/achievements/play_to_judge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace tapline {
namespace {

// Keeps one finished play as text in the player preferences and reads it back, expecting equal
// figures for a one-player and a two-player mode, and null plus a logged error for damaged text.
// The text lies under PlayToJudge::kPrefKey, which the second test reads and overwrites directly.
// Because that storage is shared, the fixture calls PlayerPrefs::Use(nullptr) on both sides of a
// test.
class PlayToJudgeTest : public ::testing::Test {
 protected:
  PlayToJudgeTest() { engine::PlayerPrefs::Use(nullptr); }
  ~PlayToJudgeTest() override { engine::PlayerPrefs::Use(nullptr); }
};

TEST_F(PlayToJudgeTest, AStoredPlayReadsBackWithEveryFigureTheFiltersJudge) {
  for (const GameMode mode : {GameMode::StoryMode, GameMode::TwoMarlix}) {
    SCOPED_TRACE(static_cast<int>(mode));
    MatchRecorder play;
    play.SetGameMode(mode);
    play.score = 48210;
    play.perfectCount = 301;
    play.goodCount = 12;
    play.coolCount = 4;
    play.missCount = 2;
    play.topPercent = 7;
    play.date = engine::DateTime(638'712'345'678'901'234, engine::DateTimeKind::kLocal);
    play.difficulty = DifficultMode::hell;
    play.week = 3;
    play.weekId = "week3";
    play.isClearWeek = true;
    play.songId = "lantern-drift";
    play.accuracy = 97.25f;
    play.isWin = false;
    // The lanes are out of order on purpose: a read that sorted them would give 0, 2, 3 and fail
    // below.
    for (const int lane : {2, 0, 3}) play.AddPressedLane(lane);
    PlayToJudge::Store(play);

    const std::shared_ptr<MatchRecorder> read = PlayToJudge::Stored();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToString(), play.ToString());
    EXPECT_EQ(read->GetGameMode(), mode) << "a two-player play reads back as one";
    EXPECT_EQ(read->date.Ticks(), play.date.Ticks());
    EXPECT_EQ(read->PressedLanes(), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(read->score + read->perfectCount + read->goodCount + read->coolCount, 48210 + 301 + 12 + 4);
    EXPECT_FALSE(read->isWin);
    EXPECT_FALSE(read->isTryWeek);
  }
  PlayToJudge::Forget();
  EXPECT_EQ(PlayToJudge::Stored(), nullptr);
}

TEST_F(PlayToJudgeTest, AStoredTextThatDoesNotReadIsNoPlay) {
  MatchRecorder play;
  PlayToJudge::Store(play);
  const std::string good = engine::PlayerPrefs::GetString(PlayToJudge::kPrefKey);
  // If the stored form changes and `from` is no longer in it, find gives npos and replace throws,
  // so a case cannot pass on unchanged text.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  for (const std::string& text :
       {std::string("{not json"), std::string("[]"), replaced("\"FreePlay\"", "\"Nope\""),
        replaced("\"score\":0", "\"score\":\"lots\""), replaced("\"win\":true", "\"win\":1"),
        replaced("\"date_kind\":0", "\"date_kind\":9")}) {
    SCOPED_TRACE(text);
    engine::PlayerPrefs::SetString(PlayToJudge::kPrefKey, text);
    // A new capture per text, so an error logged for an earlier one does not satisfy this check.
    const engine::LogCapture log;
    EXPECT_EQ(PlayToJudge::Stored(), nullptr);
    EXPECT_TRUE(log.Contains("does not read", engine::LogLevel::kError));
  }
}

}  // namespace
}  // namespace tapline
