// The achievement records: their texts per language and placeholders, summed progress, second picture,
// which activities each kind judges, and the built-in mode unlocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/achievements/filters/combinators/multiple_filter.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/achievements/general_achievement.h"
#include "game/achievements/hidden_achievement.h"
#include "game/achievements/lost_game_achievement.h"
#include "game/core/action_event.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/achievement_test_world.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

// Builds achievement records around probe filters, hands them game activities, and checks the
// texts, progress, pictures and stored collected state that come out. Record() makes a record with
// a given id and filters. A successful IsMatch stores that id as collected, and Collected() reads
// it back from the storage registry. The store is keyed by id alone, so two records with one id
// share their state, and cases that must stay apart need different ids. Songs come from the level
// controller's current list, so a test adds them before it asks a week filter for texts or
// pictures.
class AchievementRecords : public AchievementWorldTest {
 protected:
  // The fixture owns the record through Make, and the record holds only handles to its filters.
  // Filters passed in must therefore also come from Make, or they could die before the record is
  // asked.
  template <class Kind>
  Kind* Record(const std::string& id, std::initializer_list<BaseAchievementFilter*> filters = {}) {
    auto* record = Make<Kind>();
    record->id = id;
    for (BaseAchievementFilter* filter : filters) record->filters.emplace_back(filter);
    return record;
  }
  // Asks the storage by id instead of asking the record, so a test can tell that the state was
  // really stored.
  static bool Collected(const std::string& id) {
    return StorageRegistry::Instance().Achievements().IsCollected(id);
  }
  // Only the song id is filled in, since that is what tells an ordinary play from the tutorial;
  // the other fields keep their defaults.
  std::shared_ptr<MatchRecorder> Won(const std::string& songId) {
    auto play = std::make_shared<MatchRecorder>();
    play->songId = songId;
    return play;
  }
};

TEST_F(AchievementRecords, ContentFollowsTheLanguageWhileLanguagesAreOn) {
  struct Case {
    int enabled;
    int language;
    std::string content;
  };
  // The language is an index into the record's contents. With two entries, index 2 is past the end
  // and falls back to the default content, and enabled 0 ignores the index altogether. Enabled -1
  // with language 1 still gives "second", so a value other than 1 can switch languages on.
  const Case cases[] = {
      {0, 1, "default"}, {1, 0, "first"}, {1, 1, "second"}, {1, 2, "default"}, {-1, 1, "second"}};
  auto* record = Record<GeneralAchievement>("texts");
  record->content = "default";
  record->contents = {"first", "second"};
  record->title = "title";
  for (const Case& c : cases) {
    const ConfigOverride<int> enabled(GameConfig::SETTING_LANGUAGE_ENABLE, c.enabled);
    SettingsStore::SetCurrentLanguage(c.language);
    EXPECT_EQ(record->Content(), c.content) << c.enabled << " " << c.language;
    EXPECT_EQ(record->Title(), "title") << "the title has one form";
  }
  // The language is still 1 from the last case, yet the original text is the default one.
  EXPECT_EQ(record->ContentOriginal(), "default");
}

TEST_F(AchievementRecords, PlaceholdersAreFilledByTheKeywordFiltersInOrder) {
  AddSong("ember", 3)->singer = "Kesh";
  auto* week = Make<WeekFilter>();
  week->week = 3;
  // The probe stands first and offers no keywords, so it must be passed over. The week filter then
  // supplies 3 for ~week~ and, through the song added for week 3, "Kesh" for ~singer~.
  auto* weekly = Record<GeneralAchievement>("weekly", {Make<ProbeFilter>(true), week});
  weekly->title = "Clear week ~week~ with ~singer~ in ~mode~";
  weekly->content = "~singer~!";
  EXPECT_EQ(weekly->Title(), "Clear week 3 with Kesh in ~mode~") << "unknown placeholders stay";
  EXPECT_EQ(weekly->Content(), "Kesh!");
  // Without a keyword filter the same title comes back unchanged, markers included.
  auto* plain = Record<GeneralAchievement>("plain", {Make<ProbeFilter>(true)});
  plain->title = weekly->title;
  EXPECT_EQ(plain->Title(), weekly->title);
}

TEST_F(AchievementRecords, ProgressSumsEveryFilterAskedWithTheId) {
  auto* counted = Make<ProbeFilter>(true);
  counted->current = 2;
  counted->target = 5;
  auto* empty = Make<ProbeFilter>(true);
  // The sum is 2 + 0 of 5 + 0, so a filter without a count of its own leaves the total as it was.
  auto* record = Record<HiddenAchievement>("summed", {counted, empty});
  const FilterProgress progress = record->Progress();
  EXPECT_EQ(progress.Current(), 2);
  EXPECT_EQ(progress.Target(), 5);
  // Asking for progress is enough to hand each filter the record's id; no activity has been judged
  // here.
  EXPECT_EQ(counted->AchievementId(), "summed");
  EXPECT_EQ(empty->AchievementId(), "summed");
  // A record without filters adds up to 0 of 0, so code that divides by the target must expect
  // zero.
  EXPECT_EQ(Record<HiddenAchievement>("none")->Progress().Target(), 0);
}

TEST_F(AchievementRecords, TheSecondPictureNeedsTheFlagAndAnAvatarFilter) {
  // The texture and sprite are owned by this test body, and the song is only pointed at the
  // sprite. Both stay alive until the last picture is read.
  engine::Texture2D texture(2, 2);
  const std::unique_ptr<engine::Sprite> face = engine::Sprite::Create(&texture);
  AddSong("ember", 3)->opCharacterIcon = face.get();
  auto* week = Make<WeekFilter>();
  week->week = 3;
  auto* record = Record<GeneralAchievement>("faces", {Make<ProbeFilter>(true), week});
  EXPECT_FALSE(record->UseAvatarAchievementFilter()) << "off without the flag, whatever the filters";
  // The refusal is an error result whose message names the record, not a null sprite. The
  // assertion stops the test here if a picture is returned, because the next line reads the error.
  const engine::Result<engine::Sprite*> refused = record->SecondaryIcon();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.ErrorMessage(), "Achievement faces doesn't have any avatar achievement filter");
  // The flag is read at the time of the call, so setting it on a finished record takes effect at
  // once.
  record->usedSongOrWeekSprite = true;
  EXPECT_TRUE(record->UseAvatarAchievementFilter());
  EXPECT_EQ(record->SecondaryIcon().Value(), face.get());
  // Counting and multiple filters lend their first avatar target's picture.
  auto* counting = Make<NoneVolatineCountableFilter>();
  // The first target is a probe without a picture, so the search has to go on to the second target
  // to find the week's face.
  counting->targets = {Make<ProbeFilter>(true), week};
  auto* multiple = Make<MultipleFilter>();
  multiple->targets = {week};
  for (BaseAchievementFilter* lender : std::initializer_list<BaseAchievementFilter*>{counting, multiple}) {
    // The lender stands behind a probe as well, so the search is needed at two levels: among the
    // record's filters, then among the lender's targets.
    auto* lent = Record<GeneralAchievement>("lent", {Make<ProbeFilter>(true), lender});
    lent->usedSongOrWeekSprite = true;
    EXPECT_EQ(lent->SecondaryIcon().Value(), face.get());
  }
  // The flag alone is not enough when none of the filters can lend a picture.
  auto* noAvatar = Record<GeneralAchievement>("no-face", {Make<ProbeFilter>(true)});
  noAvatar->usedSongOrWeekSprite = true;
  EXPECT_FALSE(noAvatar->UseAvatarAchievementFilter());
}

TEST_F(AchievementRecords, EachKindJudgesItsOwnActivitiesAndAsksEveryFilter) {
  // The activity takes the address of this event, so the event is declared outside the loop and
  // outlives each message.
  ActionEvent jump("jump");
  const std::shared_ptr<MatchRecorder> song = Won("ember"), tutorial = Won("tutorial");
  struct Case {
    const char* kind;
    const char* activity;
    bool judged;
  };
  // The tutorial is left out for won songs but not for lost games, so "lost tutorial" is judged
  // while "tutorial" is not. Action events count for the general kind only.
  const Case cases[] = {
      {"general", "won", true},        {"general", "tutorial", false}, {"general", "action", true},
      {"general", "lost", false},      {"hidden", "won", true},        {"hidden", "tutorial", false},
      {"hidden", "action", false},     {"hidden", "lost", false},      {"lost", "lost", true},
      {"lost", "lost tutorial", true}, {"lost", "won", false},         {"lost", "action", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives each case its own id, from "general1" to "lost12". With a shared id, a
    // collect from an earlier case would still be stored when a later case expects none.
    const std::string kind = c.kind, activity = c.activity, id = kind + std::to_string(++n);
    auto* first = Make<ProbeFilter>(true);
    auto* second = Make<ProbeFilter>(true);
    // One of the three branches must fit. A kind added to the table without a branch leaves this
    // null, and the call below would go through a null pointer.
    BaseAchievement* record = nullptr;
    if (kind == "general") record = Record<GeneralAchievement>(id, {first, second});
    if (kind == "hidden") record = Record<HiddenAchievement>(id, {first, second});
    if (kind == "lost") record = Record<LostGameAchievement>(id, {first, second});
    // An activity name without a branch leaves the message null, which is judged false. A misspelt
    // name in a row that expects false would therefore pass unnoticed.
    std::unique_ptr<IGameActivity> message;
    if (activity == "won") message = std::make_unique<FinishedSongActivity>(song);
    if (activity == "tutorial") message = std::make_unique<FinishedSongActivity>(tutorial);
    if (activity == "action") message = std::make_unique<ActionEventActivity>(&jump);
    if (activity == "lost") message = std::make_unique<GameFinishedActivity>(song);
    if (activity == "lost tutorial") message = std::make_unique<GameFinishedActivity>(tutorial);
    EXPECT_EQ(record->IsMatch(message.get()), c.judged) << c.kind << " " << c.activity;
    EXPECT_EQ(Collected(id), c.judged) << c.kind << " " << c.activity;
    // A judged activity asks both filters once, making 2. An activity of the wrong kind is turned
    // away before any filter is asked, making 0.
    EXPECT_EQ(first->asked + second->asked, c.judged ? 2 : 0) << c.kind << " " << c.activity;
    EXPECT_FALSE(record->IsMatch(nullptr));
  }
}

TEST_F(AchievementRecords, AFailingFilterDoesNotStopTheOthersButBlocksTheCollect) {
  auto* fails = Make<ProbeFilter>(false);
  auto* after = Make<ProbeFilter>(true);
  auto* record = Record<GeneralAchievement>("strict", {fails, after});
  EXPECT_FALSE(record->IsMatch(std::make_unique<FinishedSongActivity>(Won("ember")).get()));
  // The second filter is asked although the first has already failed, so judging must not stop
  // early. A filter that counts would otherwise miss plays.
  EXPECT_EQ(after->asked, 1);
  EXPECT_EQ(after->AchievementId(), "strict");
  EXPECT_FALSE(Collected("strict"));
  // A failed match leaves no key at all, not a key holding 0.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("AchievementStorage_Collected_strict"));

  auto* missing = Record<GeneralAchievement>("missing", {after});
  // Adds an empty handle after a filter that holds, so only the missing one can cause the refusal.
  missing->filters.emplace_back();
  EXPECT_FALSE(missing->IsMatch(std::make_unique<FinishedSongActivity>(Won("ember")).get()));
  EXPECT_FALSE(Collected("missing")) << "a missing filter cannot hold";

  // With no filters there is nothing to fail, so any activity of the right kind collects the
  // record.
  auto* free = Record<LostGameAchievement>("no-filters");
  EXPECT_TRUE(free->IsMatch(std::make_unique<GameFinishedActivity>(Won("ember")).get()));
  EXPECT_TRUE(Collected("no-filters"));
}

TEST_F(AchievementRecords, AHiddenOneShowsOnlyOnceCollected) {
  auto* hidden = Record<HiddenAchievement>("secret", {Make<ProbeFilter>(true)});
  auto* listed = Record<LostGameAchievement>("listed");
  // The hidden kind follows the stored collected state, while the listed one follows its own show
  // flag, which starts as true.
  EXPECT_FALSE(hidden->Show());
  EXPECT_TRUE(listed->Show());
  listed->show = false;
  EXPECT_FALSE(listed->Show());
  // The match stores the collect, and that alone turns Show() to true; no field of the record is
  // set here.
  EXPECT_TRUE(hidden->IsMatch(std::make_unique<FinishedSongActivity>(Won("ember")).get()));
  EXPECT_TRUE(hidden->Show());
  EXPECT_TRUE(hidden->Collected());
}

TEST_F(AchievementRecords, ModeUnlocksAreNewUnlistedRecordsOfTheirUnlockWeek) {
  for (int week = 1; week <= 4; ++week) AddSong("song" + std::to_string(week), week);
  struct Case {
    std::shared_ptr<GeneralAchievement> (*make)();
    int* unlockWeek;
    std::string id, title, content;
  };
  // Some ids are spelt differently from the mode names in the texts, as in
  // "ShottingModeAchievement" and "Shooting mode". The collected state is stored under the id, so
  // changing an id would lose what players have already collected.
  const Case cases[] = {
      {&GeneralAchievement::TwoMarlixModeAchievement, &GameConfig::TWO_MARLIX_MODE_UNLOCK_WEEK,
       "TwoMarlixModeAchievement", "Two Marlix mode is unlocked", "You unlock Two Marlix mode! Let's enjoy!"},
      {&GeneralAchievement::ShottingModeAchievement, &GameConfig::SHOTTING_GAME_MODE_UNLOCK_WEEK,
       "ShottingModeAchievement", "Shooting mode is unlocked", "You unlock Shooting mode! Let's enjoy!"},
      {&GeneralAchievement::RiduzIvuModeAchievement, &GameConfig::RIDUZ_IVU_MODE_UNLOCK_WEEK,
       "RiduzIvuModeAchievement", "Riduz Ivu mode is unlocked", "You unlock Riduz Ivu mode! Let's enjoy!"},
      {&GeneralAchievement::ChallengeAchievement, &GameConfig::CHALLENGE_UNLOCK_WEEK, "ChallengeAchievement",
       "Challenge mode is unlocked", "You unlock Challenge mode! Let's enjoy!"},
      {&GeneralAchievement::NodeUpModeAchievement, &GameConfig::NODE_UP_MODE_UNLOCK_WEEk,
       "NodeUpModeAchievement", "Note Up mode is unlocked", "You unlock Note Up mode! Let's enjoy!"},
  };
  for (const Case& c : cases) {
    // The override comes before the factory call, so the week filter inside the new record is
    // built from 4.
    const ConfigOverride<int> unlock(*c.unlockWeek, 4);
    const std::shared_ptr<GeneralAchievement> record = c.make();
    EXPECT_EQ(record->Id(), c.id);
    EXPECT_EQ(record->Title(), c.title);
    EXPECT_EQ(record->Content(), c.content);
    EXPECT_FALSE(record->Show());
    EXPECT_TRUE(record->Rewards().empty());
    EXPECT_FALSE(record->UseAvatarAchievementFilter());
    // Asserted because the next line reads the first filter, which must exist.
    ASSERT_EQ(record->Filters().size(), 1u);
    const auto* story = dynamic_cast<const StoryModeWeekFilter*>(record->Filters()[0].Get());
    ASSERT_NE(story, nullptr) << c.id;
    EXPECT_EQ(story->WeekFilter()->Week(), 4);
    // Compares addresses. The first record is still held, so its address cannot be reused by the
    // second.
    EXPECT_NE(c.make(), record) << "a new record per call";
  }

  // Collected is the id's stored state, shared by every copy; it clears the unlock week in story mode.
  const ConfigOverride<int> unlock(GameConfig::SHOTTING_GAME_MODE_UNLOCK_WEEK, 4);
  const std::shared_ptr<GeneralAchievement> first = GeneralAchievement::ShottingModeAchievement();
  // The last song added is "song4" of week 4, which matches the unlock week set above.
  std::shared_ptr<MatchRecorder> clear = PlayOf(*level_->listSong.back(), GameMode::StoryMode);
  clear->isClearWeek = true;
  clear->missCount = 40;
  EXPECT_TRUE(first->IsMatch(std::make_unique<FinishedSongActivity>(clear).get())) << "any number of misses";
  // This is a fresh record that has judged nothing; it counts as collected through the shared id.
  EXPECT_TRUE(GeneralAchievement::ShottingModeAchievement()->Collected());
}

}  // namespace
}  // namespace tapline::testing
