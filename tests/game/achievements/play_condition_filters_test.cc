// The play-condition filters: mode, difficulty, song, day and hour, lanes and action events, their
// descriptions and placeholders, and the payloads they refuse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/date_time.h"
#include "game/achievements/filters/action_event_filter.h"
#include "game/achievements/filters/conditions/difficulty_mode_filter.h"
#include "game/achievements/filters/conditions/game_mode_filter.h"
#include "game/achievements/filters/conditions/limit_lane_filter.h"
#include "game/achievements/filters/conditions/play_at_day_of_week_filter.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/core/action_event.h"
#include "tests/game/achievements/achievement_test_world.h"

namespace tapline::testing {
namespace {

class PlayConditions : public AchievementWorldTest {};

// The filters keep their default settings, because a refused payload has to be turned down before
// any setting matters.
TEST_F(PlayConditions, EveryConditionRefusesAMissingOrForeignPayload) {
  const SongPtr song = AddSong("ember", 1);
  GameModeFilter mode;
  DifficultyModeFilter difficulty;
  SongFilter byPlace;
  PlayAtDayOfWeekFilter day;
  LimitLaneFilter lanes;
  ActionEventFilter action;
  // The action filter is left out: it accepts the very payload that the others must refuse, so it
  // is checked separately below.
  const std::vector<BaseAchievementFilter*> plays = {&mode, &difficulty, &byPlace, &day, &lanes};
  ActionEvent jump("jump");
  action.eventId = "jump";
  for (BaseAchievementFilter* filter : plays) {
    EXPECT_FALSE(filter->IsMatch(nullptr));
    EXPECT_FALSE(filter->IsMatch(ActionEventActivity(&jump).CreatePayload().get()));
    EXPECT_FALSE(filter->IsMatch(ChallengePlayActivity(PlayOf(*song)).CreatePayload().get()))
        << "a running challenge's holder is no finished play";
    EXPECT_EQ(filter->Progress().Target() + filter->Progress().Current(), 0);
    EXPECT_EQ(filter->IsAvatarAchievementFilter(), filter == &byPlace) << "only the song lends a picture";
  }
  EXPECT_FALSE(action.IsMatch(nullptr));
  EXPECT_FALSE(action.IsMatch(FinishedSongActivity(PlayOf(*song)).CreatePayload().get()));
  // The one accepted payload, which shows that the refusals around it don't come from a filter
  // that turns down everything.
  EXPECT_TRUE(action.IsMatch(ActionEventActivity(&jump).CreatePayload().get()));
  ActionEvent spin("spin");
  EXPECT_FALSE(action.IsMatch(ActionEventActivity(&spin).CreatePayload().get()));
  // An activity may carry no event at all; the filter must answer false instead of reading its id.
  EXPECT_FALSE(action.IsMatch(ActionEventActivity(nullptr).CreatePayload().get()));
}

TEST_F(PlayConditions, GameModeMatchesTheRecordsOwnModeOrAnyOther) {
  const SongPtr song = AddSong("ember", 1);
  struct Case {
    GameMode filter;
    // False turns the condition round: FreePlay with false matches a StoryMode play and refuses a
    // FreePlay one.
    bool playedInMode;
    GameMode played;
    bool twoPlayer;
    bool matches;
  };
  const Case cases[] = {
      {GameMode::FreePlay, true, GameMode::FreePlay, false, true},
      {GameMode::FreePlay, true, GameMode::StoryMode, false, false},
      {GameMode::FreePlay, false, GameMode::StoryMode, false, true},
      {GameMode::FreePlay, false, GameMode::FreePlay, false, false},
      // The two-player record reports its mode whatever was set.
      {GameMode::TwoMarlix, true, GameMode::FreePlay, true, true},
      {GameMode::FreePlay, true, GameMode::FreePlay, true, false},
  };
  for (const Case& c : cases) {
    GameModeFilter filter;
    filter.gameMode = c.filter;
    filter.playedInMode = c.playedInMode;
    // Both branches end up as a pointer to the base record, so the filter has just the record's
    // virtual mode to go by.
    std::shared_ptr<MatchRecorder> play =
        c.twoPlayer ? std::make_shared<TwoPlayerMatchRecorder>() : PlayOf(*song, c.played);
    // The two-player record ignores this. With FreePlay set, it still matches a TwoMarlix filter
    // and fails a FreePlay one.
    play->SetGameMode(c.played);
    EXPECT_EQ(Judge(filter, play), c.matches)
        << engine::EnumToName(c.filter) << " in mode " << c.playedInMode << " two-player " << c.twoPlayer;
  }
}

TEST_F(PlayConditions, GameModeShowsTheModesNameInDescriptionAndPlaceholder) {
  struct Case {
    GameMode mode;
    std::string name;
  };
  const Case cases[] = {{GameMode::FreePlay, "Free Play"},
                        {GameMode::StoryModeNoteUp, "Story Note Up"},
                        {GameMode::TwoMarlix, "Two Marlix"},
                        {static_cast<GameMode>(77), ""}};
  // The last case is a value outside the enum: its name is empty, but the colour tags and the
  // sentence around it stay.
  for (const Case& c : cases) {
    GameModeFilter filter;
    filter.gameMode = c.mode;
    EXPECT_EQ(filter.Description(), "Finish song in <color=#00FF00>" + c.name + "</color> mode");
    // The placeholder appears twice and both are filled, while "~week~" is not this filter's and
    // passes through.
    EXPECT_EQ(filter.ReplaceKeywords("~mode~ and ~mode~, ~week~"),
              "<color=#00FF00>" + c.name + "</color> and <color=#00FF00>" + c.name + "</color>, ~week~");
  }
  // Switched on after the untranslated checks. The stub marks what went through translation with
  // "[tr]", so the position of the mark shows which part was translated.
  TranslateWithStub();
  GameModeFilter story;
  story.gameMode = GameMode::StoryMode;
  EXPECT_EQ(story.Description(), "[tr]Finish song in <color=#00FF00>Story</color> mode")
      << "the format is translated, the mode's name is not";
  EXPECT_EQ(story.ReplaceKeywords("~mode~"), "<color=#00FF00>Story</color>");
}

TEST_F(PlayConditions, DifficultyPresetsMatchOnlyTheirDifficulty) {
  const SongPtr song = AddSong("ember", 1);
  std::vector<std::unique_ptr<DifficultyModeFilter>> presets;
  presets.push_back(DifficultyModeFilter::Easy());
  presets.push_back(DifficultyModeFilter::Normal());
  presets.push_back(DifficultyModeFilter::Hard());
  presets.push_back(DifficultyModeFilter::Hell());
  // The order must follow both the presets above and the enum's values, because the index i or
  // played stands for all three.
  const std::vector<std::string> names = {"easy", "normal", "hard", "hell"};
  for (size_t i = 0; i < presets.size(); ++i) {
    EXPECT_EQ(presets[i]->Description(), "Play in " + names[i] + " mode");
    // Plays every preset against every difficulty, 16 pairs, of which the four with equal indexes
    // match.
    for (size_t played = 0; played < presets.size(); ++played) {
      std::shared_ptr<MatchRecorder> play = PlayOf(*song);
      play->difficulty = static_cast<DifficultMode>(played);
      EXPECT_EQ(Judge(*presets[i], play), i == played) << names[i] << " on " << names[played];
    }
  }
  // Both objects exist during the comparison, so different addresses do mean different objects.
  EXPECT_NE(DifficultyModeFilter::Hell().get(), presets[3].get()) << "a new preset per read";
  TranslateWithStub();
  EXPECT_EQ(presets[3]->Description(), "[tr]Play in hell mode");
}

TEST_F(PlayConditions, SongFilterNamesItsSongByIdOrPlaceInTheCurrentList) {
  const SongPtr first = AddSong("ember", 1), second = AddSong("tide", 2), third = AddSong("glow", 3);
  SongFilter byPlace;
  // Places count from 0, so 1 is the second song.
  byPlace.songIndex = 1;
  EXPECT_EQ(byPlace.TargetSong(), second);
  EXPECT_TRUE(Judge(byPlace, PlayOf(*second)));
  EXPECT_FALSE(Judge(byPlace, PlayOf(*first)));
  EXPECT_EQ(byPlace.Description(), "Play tide tune song");
  EXPECT_EQ(byPlace.ReplaceKeywords("~songName~ by ~singer~ in week ~week~ (~mode~)"),
            "tide tune by tide voice in week 2 (~mode~)");

  // The list follows the mode: the same place names another song once the list changes.
  level_->listSong = {third, first};
  // The filter is unchanged, but place 1 of the new list is "ember". The song is looked up on each
  // call, so a filter must not be expected to hold on to its earlier one.
  EXPECT_EQ(byPlace.TargetSong(), first);
  EXPECT_TRUE(Judge(byPlace, PlayOf(*first)));

  SongFilter byId;
  // This flag makes songId decide instead of the place in the list.
  byId.targetSpecificSong = true;
  byId.songId = "glow";
  byId.songIndex = 0;
  EXPECT_EQ(byId.TargetSong(), third);
  EXPECT_TRUE(Judge(byId, PlayOf(*third)));
  TranslateWithStub();
  EXPECT_EQ(byId.Description(), "[tr]Play glow tune song") << "the song's name is not translated";
}

TEST_F(PlayConditions, ASongIndexPastTheListLogsEachTimeAndStandsForTheLastSong) {
  AddSong("ember", 1);
  AddSong("tide", 2);
  const SongPtr last = AddSong("glow", 3);
  SongFilter filter;
  // The list has three songs, places 0 to 2, so 5 is past its end.
  filter.songIndex = 5;
  // Must exist before the first lookup, or that lookup's error line would be missed.
  const engine::LogCapture log;
  EXPECT_EQ(filter.TargetSong(), last);
  EXPECT_TRUE(Judge(filter, PlayOf(*last)));
  int errors = 0;
  // Counts by level and text, so unrelated log lines don't disturb the total. The index follows
  // the words without a space, hence "range5".
  for (const engine::LogCapture::Line& line : log.Lines())
    errors += line.level == engine::LogLevel::kError &&
              line.message.find("has index is out of range5") != std::string::npos;
  // TargetSong looks the song up once and the match looks it up again, which makes two.
  EXPECT_EQ(errors, 2) << "one line per lookup";
}

TEST_F(PlayConditions, ASongFilterWithNoSongNeverMatchesAndLendsNothing) {
  const SongPtr song = AddSong("ember", 1);
  SongFilter missing;
  missing.targetSpecificSong = true;
  missing.songId = "gone";
  SongFilter emptyList;
  for (SongFilter* filter : {&missing, &emptyList}) {
    // Cleared for the second round only, so the first one shows an unknown id failing while the
    // list still holds a song.
    if (filter == &emptyList) level_->listSong.clear();
    EXPECT_EQ(filter->TargetSong(), nullptr);
    EXPECT_FALSE(Judge(*filter, PlayOf(*song)));
    EXPECT_EQ(filter->Icon(), nullptr);
    // The two spaces are left by the empty name between "Play " and " song".
    EXPECT_EQ(filter->Description(), "Play  song");
    EXPECT_EQ(filter->ReplaceKeywords("~songName~ ~week~"), "~songName~ ~week~");
  }
  // Comes last, because the checks above go through the level controller.
  LevelController::ins = {};
  EXPECT_FALSE(Judge(missing, PlayOf(*song))) << "no level controller at all";
}

TEST_F(PlayConditions, DayAndHourBoundsAreInclusiveWholeHours) {
  const SongPtr song = AddSong("ember", 1);
  // 2027-01-04 is a Monday, 2027-01-03 a Sunday.
  struct Case {
    float from, to;
    // A day of the month; the filter itself holds a day of the week, where 1 is Monday and 6
    // Saturday.
    int day, hour, minute;
    bool matches;
  };
  const Case cases[] = {
      {18, 20, 4, 18, 0, true},  {18, 20, 4, 20, 59, true},  {18, 20, 4, 21, 0, false},
      {18, 20, 3, 19, 0, false}, {7.5f, 9, 4, 7, 59, false}, {7.5f, 9, 4, 8, 0, true},
      {22, 2, 4, 23, 0, false},  {22, 2, 4, 1, 0, false},
  };
  // The play's whole hour is compared and its minutes dropped. At 20:59 the hour is 20, which is
  // within 18 to 20. From 7.5, 7:59 counts as 7 and fails, while 8:00 passes. For 22 to 2 no hour
  // is both at least 22 and at most 2, so a range across midnight matches nothing.
  for (const Case& c : cases) {
    PlayAtDayOfWeekFilter filter;
    filter.dayOfWeek = 1;
    filter.fromHour = c.from;
    filter.toHour = c.to;
    std::shared_ptr<MatchRecorder> play = PlayOf(*song);
    play->date = engine::DateTime::FromParts(2027, 1, c.day, c.hour, c.minute).Value();
    EXPECT_EQ(Judge(filter, play), c.matches)
        << c.from << "-" << c.to << " day " << c.day << " at " << c.hour << ":" << c.minute;
  }
  PlayAtDayOfWeekFilter filter;
  filter.dayOfWeek = 6;
  filter.fromHour = 7.5f;
  filter.toHour = 18;
  // Whole hours print without decimals and half hours keep theirs.
  EXPECT_EQ(filter.Description(), "Playing from 7.5 to 18 on Saturday");
  TranslateWithStub();
  EXPECT_EQ(filter.Description(), "[tr]Playing from 7.5 to 18 on Saturday");
}

TEST_F(PlayConditions, LanesCountDistinctLanesNotPresses) {
  const SongPtr song = AddSong("ember", 1);
  struct Case {
    std::vector<int> presses;
    bool matches;
  };
  // The number of lanes must equal the limit, not just stay under it: five presses on lanes 0 and
  // 2 match 2, while one lane, three lanes and no press at all fail.
  const Case cases[] = {{{0, 2, 0, 2, 2}, true}, {{1}, false}, {{0, 1, 3}, false}, {{}, false}};
  LimitLaneFilter filter;
  filter.limitLane = 2;
  for (const Case& c : cases) {
    std::shared_ptr<MatchRecorder> play = PlayOf(*song);
    for (int lane : c.presses) play->AddPressedLane(lane);
    EXPECT_EQ(Judge(filter, play), c.matches) << c.presses.size() << " presses";
  }
  EXPECT_EQ(filter.Description(), "Only press on 2 lanes");
  ActionEventFilter action;
  action.eventId = "jump";
  EXPECT_EQ(action.Description(), "Hit jump");
  // Turned on only now, so the same two filters are read first without and then with translation.
  TranslateWithStub();
  EXPECT_EQ(filter.Description(), "[tr]Only press on 2 lanes");
  EXPECT_EQ(action.Description(), "[tr]Hit jump");
}

}  // namespace
}  // namespace tapline::testing
