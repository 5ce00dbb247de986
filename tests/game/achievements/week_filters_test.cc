// The week filters: weeks by number and by id, their pictures, placeholders and descriptions, the mode
// unlock weeks, and the story-week runs kept in storage across plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/core/game_config.h"
#include "game/storage/achievement_storage.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/achievement_test_world.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using Ids = std::vector<std::string>;

// Judges plays against week filters built by hand, and checks the pictures and texts those filters
// draw from the song list. A plain WeekFilter answers from the play and the current list alone.
// StoryModeWeekFilter joins a week filter and a miss filter and also remembers, in storage, which
// songs of the week were played within the miss limit. A story week therefore clears through a
// series of plays whose order matters, and StoryWeekRuns drives such a series through Play() and
// looks at the remembered set in between.
class WeekFilters : public AchievementWorldTest {};

TEST_F(WeekFilters, AWeekByNumberOrIdMatchesPlaysOfItsWeekWhileTheListHasIt) {
  const SongPtr ember = AddSong("ember", 2, "embers"), tide = AddSong("tide", 3, "tides");
  WeekFilter two;
  two.week = 2;
  EXPECT_TRUE(Judge(two, PlayOf(*ember)));
  EXPECT_FALSE(Judge(two, PlayOf(*tide)));
  WeekFilter byId;
  byId.useWeekId = true;
  byId.weekId = "tides";
  EXPECT_EQ(byId.Week(), 3);
  std::shared_ptr<MatchRecorder> renumbered = PlayOf(*tide);
  renumbered->week = 9;
  EXPECT_TRUE(Judge(byId, renumbered)) << "the id decides, not the number";
  EXPECT_FALSE(Judge(byId, PlayOf(*ember)));
  EXPECT_FALSE(byId.IsMatch(nullptr));

  WeekFilter unknownId;
  unknownId.useWeekId = true;
  unknownId.weekId = "gone";
  EXPECT_EQ(unknownId.Week(), 0);
  EXPECT_FALSE(Judge(unknownId, PlayOf(*ember)));

  // `two` accepted this same play above. It now refuses it, so the filter has to consult the list
  // on each judgement and not keep an earlier answer.
  level_->listSong = {tide};
  EXPECT_FALSE(Judge(two, PlayOf(*ember))) << "week 2 has no song in the current list";
  EXPECT_EQ(two.Icon(), nullptr);
  EXPECT_EQ(two.ReplaceKeywords("~singer~ ~week~"), "~singer~ ~week~");
}

TEST_F(WeekFilters, TheFirstSongLendsPictureAndPlaceholders) {
  // Declared before the sprite that is created on it, so that it is destroyed after the sprite.
  engine::Texture2D texture(2, 2);
  const std::unique_ptr<engine::Sprite> face = engine::Sprite::Create(&texture);
  const SongPtr first = AddSong("ember", 4);
  first->singer = "Kesh";
  first->opCharacterIcon = face.get();
  // A second song in week 4 with another singer: "Kesh" in the result shows that the first song of
  // the week is the one used. ~songName~ is not a placeholder this filter knows, so it stays in
  // the text.
  AddSong("tide", 4)->singer = "Lumi";
  WeekFilter four;
  four.week = 4;
  EXPECT_TRUE(four.IsAvatarAchievementFilter());
  EXPECT_EQ(four.Icon(), face.get());
  EXPECT_EQ(four.ReplaceKeywords("~singer~ sings ~week~, again ~singer~ (~songName~)"),
            "Kesh sings 4, again Kesh (~songName~)");
}

TEST_F(WeekFilters, DescriptionsShowOrdinalsIdsAndPlainNumbersBelowOne) {
  struct Case {
    int week;
    bool byId;
    std::string shown;
  };
  // A week of 0 or below is shown as a bare number without an ending. With `byId` set, the id
  // takes the place of the number, so the 5 in the last case does not appear.
  const Case cases[] = {{1, false, "1st"}, {2, false, "2sd"}, {3, false, "3rd"},  {21, false, "21th"},
                        {0, false, "0"},   {-2, false, "-2"}, {5, true, "embers"}};
  for (const Case& c : cases) {
    WeekFilter filter;
    filter.week = c.week;
    filter.useWeekId = c.byId;
    filter.weekId = "embers";
    EXPECT_EQ(filter.Description(), "Play at " + c.shown + " week");
    StoryModeWeekFilter story;
    story.weekFilter = &filter;
    EXPECT_EQ(story.Description(), "Play at " + c.shown + " week and unlock it in the Story Mode");
  }
  TranslateWithStub();
  WeekFilter three;
  three.week = 3;
  StoryModeWeekFilter story;
  story.weekFilter = &three;
  EXPECT_EQ(story.Description(), "[tr][tr]Play at 3rd week and unlock it in the Story Mode")
      << "both formats are translated, the filled-in week is not";
}

TEST_F(WeekFilters, UnlockWeeksAreHeldToTheLastWeekOfTheList) {
  // Makes 3 the last week of the list, which is the ceiling for the presets below.
  for (int week : {1, 2, 3}) AddSong("song" + std::to_string(week), week);
  struct Case {
    int* config;
    std::unique_ptr<WeekFilter> (*preset)();
  };
  const Case cases[] = {{&GameConfig::CHALLENGE_UNLOCK_WEEK, &WeekFilter::ChallengeWeekFilter},
                        {&GameConfig::SHOTTING_GAME_MODE_UNLOCK_WEEK, &WeekFilter::ShootingWeekFilter},
                        {&GameConfig::RIDUZ_IVU_MODE_UNLOCK_WEEK, &WeekFilter::RiduzIvuWeekFilter},
                        {&GameConfig::NODE_UP_MODE_UNLOCK_WEEk, &WeekFilter::NoteUpWeekFilter},
                        {&GameConfig::TWO_MARLIX_MODE_UNLOCK_WEEK, &WeekFilter::TwoMarlixWeekFilter}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.preset()->week, 0) << "the default";
    // 5 lies past the last week, so the preset is held to 3. The 2 set further down is within the
    // list and comes through as it is, which also shows that the setting is read anew on each
    // call.
    const ConfigOverride<int> configured(*c.config, 5);
    const std::unique_ptr<WeekFilter> filter = c.preset();
    EXPECT_EQ(filter->week, 3);
    EXPECT_FALSE(filter->useWeekId);
    // `filter` is still alive here, so two separate objects must have different addresses;
    // comparing with one already freed would prove nothing.
    EXPECT_NE(c.preset().get(), filter.get()) << "a new filter per read";
    *c.config = 2;
    EXPECT_EQ(c.preset()->week, 2);
  }
}

// A story week of three songs, played in order through one story-week filter.
class StoryWeekRuns : public AchievementWorldTest {
 protected:
  // "other" is added last because a later test picks it up as the back of the song list. The limit
  // is fewer than 3 misses, so a song with 2 still counts as clean and one with 3 does not.
  StoryWeekRuns() {
    for (const char* id : {"ember", "tide", "glow"}) songs_.push_back(AddSong(id, 2));
    AddSong("other", 3);
    week_.week = 2;
    miss_.totalMiss = 3;
    miss_.compareModes = ComparisonKind::LESS_THAN;
    filter_.weekFilter = &week_;
    filter_.missFilter = &miss_;
    filter_.SetAchievementId("clear-two");
  }

  // A story-mode play of the week's song `index`; the last song clears the week.
  bool Play(size_t index, GameMode mode = GameMode::StoryMode, bool tryWeek = false) {
    // Only index 2 sets isClearWeek, as 2 + 1 equals the three songs. The misses come from
    // misses_, which a test changes between plays.
    std::shared_ptr<MatchRecorder> play = PlayOf(*songs_[index], mode);
    play->isClearWeek = index + 1 == songs_.size();
    play->isTryWeek = tryWeek;
    play->missCount = misses_;
    return Judge(filter_, play);
  }
  // The first argument can be empty because the set is kept per week: its key ends in the week
  // number and holds no achievement id.
  static Ids Stored() { return StorageRegistry::Instance().Achievements().GetNoMissedSongs("", 2); }

  std::vector<SongPtr> songs_;
  WeekFilter week_;
  MissFilter miss_;
  int misses_ = 0;
  // Declared after week_ and miss_, which it points to, so it is destroyed before them.
  StoryModeWeekFilter filter_;
};

TEST_F(StoryWeekRuns, AWeekPlayedCleanInStoryModeClearsOnItsLastSong) {
  EXPECT_FALSE(Play(0));
  EXPECT_FALSE(Play(1));
  EXPECT_EQ(Stored(), (Ids{"ember", "tide"}));
  EXPECT_TRUE(Play(2));
  EXPECT_EQ(engine::PlayerPrefs::GetString("NoMissedSongsInWeekKey_2", ""), "ember,tide,glow");
  EXPECT_TRUE(Play(2)) << "replaying the last song clears it again";
}

TEST_F(StoryWeekRuns, PlaysThatDoNotCountLeaveTheSetAlone) {
  struct Case {
    const char* name;
    GameMode mode;
    bool tryWeek;
  };
  const Case cases[] = {{"note-up story", GameMode::StoryModeNoteUp, false},
                        {"free play", GameMode::FreePlay, false},
                        {"try of a locked week", GameMode::StoryMode, true}};
  // Two of the three songs are in the set beforehand, so if one of the cases wrongly counted,
  // "glow" would join the set and the week would clear.
  Play(0);
  Play(1);
  for (const Case& c : cases) {
    EXPECT_FALSE(Play(2, c.mode, c.tryWeek)) << c.name;
    EXPECT_EQ(Stored(), (Ids{"ember", "tide"})) << c.name;
  }
  std::shared_ptr<MatchRecorder> otherWeek = PlayOf(*level_->listSong.back(), GameMode::StoryMode);
  EXPECT_FALSE(Judge(filter_, otherWeek));
  EXPECT_EQ(Stored(), (Ids{"ember", "tide"}));
}

TEST_F(StoryWeekRuns, AFailedSongLeavesTheSetUntilItIsReplayedClean) {
  Play(0);
  Play(1);
  // Three misses break the "fewer than 3" rule, and the failed replay takes "tide" out of the set
  // again. The last song then finds two of three songs and does not clear the week.
  misses_ = 3;
  EXPECT_FALSE(Play(1));
  EXPECT_EQ(Stored(), (Ids{"ember"}));
  misses_ = 2;
  EXPECT_FALSE(Play(2)) << "tide is missing";
  EXPECT_EQ(Stored(), (Ids{"ember", "glow"}));
  // This replay completes the set, yet it gives false: the week clears on a play of its last song,
  // so that one has to be played again.
  EXPECT_FALSE(Play(1));
  EXPECT_TRUE(Play(2));
}

TEST_F(StoryWeekRuns, TheSetOutlivesTheStorageAndIsSharedButStaleIdsBlock) {
  Play(0);
  Play(1);
  EXPECT_EQ(AchievementStorage().GetNoMissedSongs("any", 2), (Ids{"ember", "tide"}))
      << "a new storage reads it";
  // Another filter of the same week, for another achievement.
  StoryModeWeekFilter other;
  other.weekFilter = &week_;
  other.missFilter = &miss_;
  other.SetAchievementId("another");
  std::shared_ptr<MatchRecorder> last = PlayOf(*songs_[2], GameMode::StoryMode);
  last->isClearWeek = true;
  EXPECT_TRUE(Judge(other, last)) << "the earlier plays count for every filter of the week";

  // Playing the last song adds "glow", which makes four stored ids against three songs in the
  // week. The week stays closed although its own three songs are all present, and the stale id is
  // not dropped.
  engine::PlayerPrefs::SetString("NoMissedSongsInWeekKey_2", "ember,gone,tide");
  EXPECT_FALSE(Play(2)) << "an id no longer in the week makes the counts differ";
  EXPECT_EQ(Stored(), (Ids{"ember", "gone", "tide", "glow"}));
}

TEST_F(StoryWeekRuns, AMissingPartOrAForeignPayloadMatchesNothing) {
  StoryModeWeekFilter noMiss;
  noMiss.weekFilter = &week_;
  StoryModeWeekFilter noWeek;
  noWeek.missFilter = &miss_;
  std::shared_ptr<MatchRecorder> last = PlayOf(*songs_[2], GameMode::StoryMode);
  last->isClearWeek = true;
  // A filter lacking one part still has to answer without failing. The one with a week filter
  // fills in "2" for ~week~; the one without leaves the text as it was.
  for (StoryModeWeekFilter* filter : {&noMiss, &noWeek}) {
    EXPECT_FALSE(Judge(*filter, last));
    EXPECT_EQ(filter->Icon(), nullptr);
    EXPECT_EQ(filter->ReplaceKeywords("~week~"), filter == &noMiss ? "2" : "~week~");
  }
  EXPECT_FALSE(filter_.IsMatch(nullptr));
  EXPECT_FALSE(filter_.IsMatch(ChallengePlayActivity(last).CreatePayload().get()));
  // Checked after the refused plays above, so it also shows that none of them wrote a song into
  // the week's set.
  EXPECT_TRUE(Stored().empty());
  EXPECT_TRUE(filter_.IsAvatarAchievementFilter());
}

}  // namespace
}  // namespace tapline::testing
